#pragma once

// Resource strings of the vocabulary file and data access: X(identifier, "English text").
#define WH_RS_DATA(X) \
  X(rsdatabasetablemissing, "The table %s is missing in the vocabulary file.") \
  X(rsdatabasecolumnunnecessary, "The column %s is unnecessary in the table %s.") \
  X(rsdatabasecolumnmissing, "The column %s is missing in the table %s.") \
  X(rsdatabaseambiguouslessonnames, "There are ambiguous lesson names!") \
  X(rsdatabasefiledamaged, "The vocabulary file is damaged: %s") \
  X(rsdatabasefilelocked, "The vocabulary file is locked by another program. Please try again later.") \
  X(rsdatabasefilefull, "No more items can be added to the vocabulary file \"%s\": it has used up its numbers for new entries.") \
  X(rslessonsgridname, "Name") \
  X(rslessonsgridcount, "Count")
