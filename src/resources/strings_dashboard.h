#pragma once

// Resource strings of the dashboard, pictures and diary: X(identifier, "English text").
// The learning-type, method and query-type names are listed here because the
// dashboard's pictures and choices show them before any learning phase runs.
#define WH_RS_DASHBOARD(X)                                                                                          \
  X(rsdashboardvocabularycountzero, "vocabulary items")                                                          \
  X(rsdashboardvocabularycountone, "vocabulary item")                                                            \
  X(rsdashboardvocabularycountseveral, "vocabulary items")                                                       \
  X(rsdashboardtotalunlearned, "Total number of unlearned vocabulary items")                                      \
  X(rsdashboardtotalnumber, "Total number of learning phases")                                                    \
  X(rsdashboardtotaltime, "Total time")                                                                           \
  X(rsdashboardlearnedlasttime, "Learned at the last time")                                                       \
  X(rsdashboardlearnedlasttimedaysago, "How many days ago")                                                       \
  X(rsdashboardgroupboxisi, "General information")                                                                \
  X(rsdashboardgroupboxiss, "Statistics")                                                                         \
  X(rsdashboardinstructions,                                                                                      \
    "Your vocabulary file is empty. Fill it with vocabulary items so you can start to learn! As a first help, "   \
    "the three most important buttons in the top menu bar are explained below.")                                  \
  X(rsdashboardinstructionseditor,                                                                                \
    "Use the editor to add, edit or delete vocabulary items. A vocabulary file can consist of as many lessons "   \
    "as you like, and every lesson consists of as many vocabulary items as you like.")                            \
  X(rsdashboardinstructionscsvimport,                                                                             \
    "Here you can import CSV (comma-separated values) files (in the toolbox).")                                   \
  X(rsdashboardinstructionsfilesettings,                                                                          \
    "With the file settings you can, for example, name the languages you want to learn with this file (in the "  \
    "toolbox).")                                                                                                   \
  X(rsdashboardnotyetlearned,                                                                                     \
    "You have not learned with this file yet. Select lessons in the list and start with a button under "          \
    "\"Selection\", or press F5 to let the learning wizard choose.")                                               \
  X(rsdashboardpopupfilesettings, "File settings")                                                                \
  X(rsdashboardpopupimportcsv, "Import from CSV file")                                                            \
  X(rsdashboardpopupexportcsv, "Export to CSV file")                                                              \
  X(rsdashboardpopupexporthtml, "Export to HTML file")                                                            \
  X(rsdashboardpopupprint, "Print")                                                                               \
  X(rsdashboardpopupdeletestatistics, "Delete statistics")                                                        \
  X(rsdashboardlessonsselected, "%s lesson(s) selected.")                                                         \
  X(rsdashboardlearnboxalllessonswithlimit, "Learn all lessons with box no. %s (30 vocabulary items max)")        \
  X(rsdashboardlearnboxonelessonwithlimit, "Learn selected lesson with box no. %s (30 vocabulary items max)")     \
  X(rsdashboardlearnboxonelessonnolimit, "Learn selected lesson with box no. %s (all vocabulary items)")          \
  X(rsdashboardlearnboxselectedlessonswithlimit,                                                                  \
    "Learn selected lessons with box no. %s (30 vocabulary items max)")                                           \
  X(rsdashboardlearnboxselectedlessonsnolimit, "Learn selected lessons with box no. %s (all vocabulary items)")   \
  X(rsdashboardlearnonelesson, "Learn selected lesson (all vocabulary items)")                                    \
  X(rsdashboardlearnselectedlessons, "Learn selected lessons (all vocabulary items)")                             \
  X(rsdashboardlearnrandomselectedlessons,                                                                        \
    "Learn random selection of selected lessons with all boxes (30 vocabulary items max)")                        \
  X(rsdashboardlearnpepperonelesson, "Learn selected lesson with boxes 4 and 5 (all vocabulary items)")           \
  X(rsdashboardlearnpepperselectedlessons, "Learn selected lessons with boxes 4 and 5 (30 vocabulary items max)") \
  X(rsdashboardnovocabularynoboxoverview, "There are no statistics available.")                                   \
  X(rsmiscabbreviationnumber, "No.")                                                                              \
  X(rsmiscbox, "Box")                                                                                             \
  X(rsmisccounter, "Counter")                                                                                     \
  X(rsmiscdaysdifference, "Number of days ago")                                                                   \
  X(rsmiscday01short, "Su")                                                                                       \
  X(rsmiscday02short, "Mo")                                                                                       \
  X(rsmiscday03short, "Tu")                                                                                       \
  X(rsmiscday04short, "We")                                                                                       \
  X(rsmiscday05short, "Th")                                                                                       \
  X(rsmiscday06short, "Fr")                                                                                       \
  X(rsmiscday07short, "Sa")                                                                                       \
  X(rsdiaryday01, "Sun")                                                                                          \
  X(rsdiaryday02, "Mon")                                                                                          \
  X(rsdiaryday03, "Tue")                                                                                          \
  X(rsdiaryday04, "Wed")                                                                                          \
  X(rsdiaryday05, "Thu")                                                                                          \
  X(rsdiaryday06, "Fri")                                                                                          \
  X(rsdiaryday07, "Sat")                                                                                          \
  X(rsdiarymonth01, "January")                                                                                    \
  X(rsdiarymonth02, "February")                                                                                   \
  X(rsdiarymonth03, "March")                                                                                      \
  X(rsdiarymonth04, "April")                                                                                      \
  X(rsdiarymonth05, "May")                                                                                        \
  X(rsdiarymonth06, "June")                                                                                       \
  X(rsdiarymonth07, "July")                                                                                       \
  X(rsdiarymonth08, "August")                                                                                     \
  X(rsdiarymonth09, "September")                                                                                  \
  X(rsdiarymonth10, "October")                                                                                    \
  X(rsdiarymonth11, "November")                                                                                   \
  X(rsdiarymonth12, "December")                                                                                   \
  X(rsmiscuhrzeit, "Time")                                                                                        \
  X(rsmiscduration, "Duration")                                                                                   \
  X(rsmisclesson, "Lesson")                                                                                       \
  X(rslearninglessonsnumberselection, "Lesson selection")                                                         \
  X(rslearningtype1lb1, "1 Lesson: Box 1")                                                                        \
  X(rslearningtype1lb2, "1 Lesson: Box 2")                                                                        \
  X(rslearningtype1lb3, "1 Lesson: Box 3")                                                                        \
  X(rslearningtype1lb4, "1 Lesson: Box 4")                                                                        \
  X(rslearningtype1lb5, "1 Lesson: Box 5")                                                                        \
  X(rslearningtype1lb45, "1 Lesson: Boxes 4 and 5")                                                               \
  X(rslearningtype1lb12345, "1 Lesson: All Boxes")                                                                \
  X(rslearningtypelsb1, "Lesson selection: Box 1")                                                                \
  X(rslearningtypelsb2, "Lesson selection: Box 2")                                                                \
  X(rslearningtypelsb3, "Lesson selection: Box 3")                                                                \
  X(rslearningtypelsb4, "Lesson selection: Box 4")                                                                \
  X(rslearningtypelsb5, "Lesson selection: Box 5")                                                                \
  X(rslearningtypelsb45, "Lesson selection: Boxes 4 and 5")                                                       \
  X(rslearningtypelsb12345, "Lesson selection: All Boxes")                                                        \
  X(rslearningtypeatrandom, "Lesson selection: At random")                                                        \
  X(rslearningtypewizard, "Lesson selection: Wizard")                                                             \
  X(rsmisclearningmethodclassic, "Classic")                                                                       \
  X(rsmisclearningmethodpatience, "Patience")                                                                     \
  X(rsmiscquerytypekeyboard, "Keyboard")                                                                          \
  X(rsmiscquerytypequickcheck, "Quick check")                                                                     \
  X(rsdeletestatisticstaskscompleted, "All selected tasks were completed!")
