#pragma once

// Resource strings of the application shell and shared message boxes.
#define WH_RS_APP(X)                                                                                   \
  X(rsmessageboxinformation, "Information") \
  X(rsmisckeyboardshortcuts, "Keyboard shortcuts\r\rEditor\rF1: first vocabulary item\rF2: previous vocabulary item\rF3: next vocabulary item\rF4: last vocabulary item\rF5: go to comment (when language 2 vocabulary has the focus)") \
  X(rsmrulastvocfiles, "Recently opened vocabulary files") \
  X(rsstartnofavourites, "No favourite files yet. To see the files you learn with most often here, add them under Extras > Settings > Favorites.") \
  X(rsstartfavouritemissing, "%s: the file is missing") \
  X(rsmiscnolanguagefiles, "Warning: No languages files (*.po) could be found! Please check the settings.") \
  X(rsmiscupdatecheckerror, "An error occurred while checking for updates:") \
  X(rsmiscupdateavailable, "An update is available:") \
  X(rsmiscupdatechecktimeout, "The update server did not answer within %s seconds.") \
  X(rsmiscclicktochangedirection, "Click to change direction") \
  X(rsmiscfilename, "Filename") \
  X(rsmisctotalnumber, "Total number") \
  X(rsmisctotalx, "Number of markings") \
  X(rsmisclearningtime24hours, "learning time during last 24 hours") \
  X(rsmisclearningtime72hours, "learning time during last 72 hours") \
  X(rsmischowmanyunlearned, "How many vocabulary items are unlearned?") \
  X(rsmischowmanyinqueue, "How many vocabulary items are in the queue?") \
  X(rsgroupsaddgroup, "Add a new group") \
  X(rsgroupsaddgroupentername, "Enter a name for the new group:") \
  X(rsgroupsgroupalreadyexists, "This group already exists.") \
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
  X(rsfilenotregular, "\"%s\" is not a regular file (a folder, a device, a pipe or a link loop).")           \
  X(rsfiletoolarge, "\"%s\" is larger than 256 MB and is not read.")                                          \
  X(rsfieldtoolong, "\"%s\" holds a text longer than 1 MB and is not read.")                                   \
  X(rsfileoutputisinput, "\"%s\" is a file being read or the open vocabulary file and cannot be written. Please choose another file name.") \
  X(rsfilenametoolong, "The name \"%s\" is longer than the system allows for a file.") \
  X(rsfileisfolder, "\"%s\" is a folder, not a file.") \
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
