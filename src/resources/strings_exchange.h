#pragma once

// Resource strings of the exchange formats: X(identifier, "English text").
#define WH_RS_EXCHANGE(X)                                                                                          \
  X(rsmiscsynonyms, "Synonyms")                                                                                    \
  X(rsmisccomment, "Comment")                                                                                      \
  X(rscsvopendialogtitle, "Open CSV file")                                                                         \
  X(rscsvopendialogfilter, "csv file|*.csv")                                                                       \
  X(rsvok2original, "Original")                                                                                    \
  X(rsvok2converted, "Converted")                                                                                  \
  X(rsvok2opendialogtitle, "Open Wortholm 4.3 file")                                                               \
  X(rsvok2opendialogfilter, "Wortholm 4.3 file (*.vok2)|*.vok2")                                                   \
  X(rsvok2atleastoneentry, "There must remain at least one entry.")                                                \
  X(rsvok2clearrulesquestion, "Do you really want to clear the table with the conversion rules?")                  \
  X(rsvok2filenamevok2empty, "Please enter a filename for the vok2 file.")                                         \
  X(rsvok2filedoesnotexist, "The .vok2 file does not exist.")                                                      \
  X(rsvok2erroropeningxml, "There was an error while loading the XML file.")                                       \
  X(rsvok2filenamecsvempty, "Please enter a filename for the CSV file.")                                           \
  X(rsvok2csvalreadyexists, "CSV file already exists! Overwrite?")                                                 \
  X(rsvok2exportfilenotsaved, "Output file not saved.")                                                            \
  X(rsvok2errorwritingcsvfile, "There was an error while writing the CSV file.")                                   \
  X(rsvok2exportfilesuccessfullysaved, "Output file successfully saved.")                                          \
  X(rsrulesopendialogtitle, "Select conversion rules file")                                                        \
  X(rsrulesopendialogfilter, "Conversion rules (*.rules)|*.rules")                                                 \
  X(rsrulesfilealreadyexistsoverwrite, "Conversion rules file already exists! Overwrite?")                         \
  X(rsrulesfilenotsaved, "Conversion rules not saved.")                                                            \
  X(rsrulesfilesaved, "Conversion rules successfully saved.")
