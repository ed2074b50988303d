#pragma once

// Resource strings of the application shell and shared message boxes.
#define WH_RS_APP(X)                                                                                   \
  X(rsmessageboxerror, "Error")                                                                                  \
  X(rsmessageboxdatabaseerror, "Database error")                                                                 \
  X(rsmessageboxinfo, "Information")                                                                             \
  X(rsmessageboxquestion, "Question")                                                                            \
  X(rsmessageboxwarning, "Warning")                                                                              \
  X(rsmessageboxok, "OK")                                                                                        \
  X(rsmessageboxyes, "Yes")                                                                                      \
  X(rsmessageboxno, "No")                                                                                        \
  X(rsmessageboxcancel, "Cancel")                                                                                \
  X(rsmessageboxreallyquit, "Really quit program?")                                                              \
  X(rserroroccurredprogramexit, "An error occurred. The program will exit.")                                     \
  X(rsmessageboxfiledoesnotexist, "The file does not exist.")                                                    \
  X(rsmiscfileisreadonly, "The file is read-only.\rWortholm needs to write to the file, so this file cannot be opened.") \
  X(rsmessageboxfiledatabaseerror, "The file cannot be loaded. The database has errors.")                        \
  X(rsformatdate, "yyyy\"/\"mm\"/\"dd")                                                                          \
  X(rsformatdatetime, "yyyy\"/\"mm\"/\"dd hh\":\"mm\":\"ss")                                                     \
  X(rsmiscabbreviationhour, "h")                                                                                 \
  X(rsmiscabbreviationminute, "min")                                                                             \
  X(rsmiscabbreviationsecond, "s")                                                                               \
  X(rsmisclanguage1, "Language 1")                                                                               \
  X(rsmisclanguage2, "Language 2")                                                                               \
  X(rsvocopendialogtitle, "Load vocabulary file")                                                                \
  X(rsvocopendialogfilter, "Wortholm file (*.vok5)|*.vok5")
