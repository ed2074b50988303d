#pragma once

// Resource strings of the KVTML reader and writer: X(identifier, "English text").
#define WH_RS_KVTML(X) \
  X(rskvtmlfiledoesnotexist, "The KVTML file %s does not exist.") \
  X(rskvtmlfilenotreadable, "The KVTML file %s cannot be read.") \
  X(rskvtmlmalformed, "The file %s cannot be read: its XML is not well-formed (line %s).") \
  X(rskvtmlnotkvtml, "The file %s is not a KVTML vocabulary file.") \
  X(rskvtmllessonnamestoolong, "The lessons of %s are nested under names too long to be read.") \
  X(rskvtmlimportedlesson, "Imported") \
  X(rskvtmlunnamedlesson, "Unnamed lesson") \
  X(rskvtmlskippedempty, "Entries without text in either language: %s") \
  X(rskvtmlmediarefused, "Pictures and sounds missing or outside the file's folder, left out: %s") \
  X(rskvtmlexportcompleted, "The KVTML export is completed.") \
  X(rskvtmlsavedialogtitle, "Save KVTML file") \
  X(rskvtmlsavedialogfilter, "KVTML file|*.kvtml")
