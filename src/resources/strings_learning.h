#pragma once
// Resource strings of learning: X(identifier, "English text").
#define WH_RS_LEARNING(X)                                                                                   \
  X(rslearningsqlerror, "SQL error: no vocabulary, SQL query empty!")                                       \
  X(rsmiscnovocabulary, "There are no vocabulary items in the lesson(s) you have selected!")                \
  X(rsmisclessonname, "Lesson name")                                                                        \
  X(rsmiscabbreviationbox, "B.")                                                                            \
  X(rslearningtypeclassic, "Classic method")                                                                \
  X(rslearningtypepatience, "Patience method")                                                              \
  X(rslearninglessonsnumberall, "All lessons")                                                              \
  X(rslearningcorrect, "Correct!")                                                                          \
  X(rslearningwrong, "Wrong!")                                                                              \
  X(rslearninglabelqpleaserate, "My answer was ...")                                                        \
  X(rslearningbuttonrepeat, "&Repeat vocabulary")                                                           \
  X(rslearningbuttonaccept, "&Accept vocabulary")                                                           \
  X(rslearningbuttoncorrect, "Correct")                                                                     \
  X(rslearningbuttonwrong, "Wrong")                                                                         \
  X(rslearningquestioncancel, "Cancel learning?")                                                           \
  X(rslearningcancelyes, "Yes, cancel learning!")                                                           \
  X(rslearningcancelno, "No, keep on learning!")                                                            \
  X(rsmessageboxlearningphasecompleted, "Learning phase completed!")                                        \
  X(rslearningcommandallow, "This vocabulary file wants to run the following command:\n%s\n\nAllow this command for this file?") \
  X(rslearningcommandline, "Run the following command:")
