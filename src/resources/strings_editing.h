#pragma once

// Resource strings of editing: X(identifier, "English text").
#define WH_RS_EDITING(X)                                                                                           \
  X(rsmiscabbreviationid, "ID")                                                                                    \
  X(rsmiscsynonyms, "Synonyms")                                                                                    \
  X(rsmisccomment, "Comment")                                                                                      \
  X(rsmiscstatuseditnote, "Double click into the cells for live editing the entries.")                             \
  X(rsmiscstatusreadonly,                                                                                          \
    "Read-only mode. Open this window in the editor for live editing in the table.")                              \
  X(rsmiscstatusvocabularyitemgotupdated, "The vocabulary item (ID %s) has been updated.")                         \
  X(rssearchfindduplicates, "Find duplicates in language")                                                         \
  X(rssearchnosearchexpression, "You must enter a search expression!")                                             \
  X(rssearchnosearchfieldselected, "You must select at least one search field!")                                   \
  X(rssearchnumberofresults, "Number of results:")                                                                 \
  X(rssearchchooselesson, "Choose lesson!")                                                                        \
  X(rssearchnosourcelesson, "Choose a lesson which should be the source!")                                         \
  X(rssearchnodestinationlesson, "Choose a lesson which should be the destination!")                               \
  X(rssearchidenticallessons, "The source lesson and destination lesson are identical!")                           \
  X(rssearchmoveconfirmation, "Do you really want to move the %s selected vocabulary item(s)?")                    \
  X(rssearchmoveconfirmationyes, "Yes, move the vocabulary item(s)!")                                              \
  X(rscorrectnovocabularyitem, "You have to enter text for both languages!")                                       \
  X(rsmiscprefixvocabularyitem, "Vocabulary item")                                                                 \
  X(rsmiscprefixsynonyms, "Synonyms")                                                                              \
  X(rsmiscprefixpronunciation, "Pronunciation")                                                                    \
  X(rsmiscprefixpronunciationfile, "Pronunciation file")                                                           \
  X(rsmiscprefixcomment, "Comment")                                                                                \
  X(rsmiscprefiximagefile, "Image file")                                                                           \
  X(rseditorerroraddvocabularytolesson,                                                                            \
    "There was an error in adding a new vocabulary item to the selected lesson.")                                  \
  X(rsmessageboxreallydeletevocabularyitem, "Do you really want to delete the current vocabulary item?")           \
  X(rsmessageboxpronunciationdirectorydoesnotexist,                                                                \
    "The pronunciation directory %s does not exist. Please check the file settings!")                              \
  X(rspronunciationdialogtitle, "Open pronunciation file")                                                         \
  X(rspronunciationdialogfilter, "Sound file (*.mp3, *.ogg, *.wav)|*.mp3;*.ogg;*.wav")                             \
  X(rsimagedialogtitle, "Open image file")                                                                         \
  X(rsimagedialogfilter, "Image file (*.jpg, *.png)|*.jpg;*.png")                                                  \
  X(rsmiscimagedirectoryabspath, "Absolute path to image directory:")                                              \
  X(rsmiscimagedirectoryfilesettings, "Go to \"File settings\" to change it!")                                     \
  X(rsmessageboximagedirectorydoesnotexist,                                                                        \
    "The image directory %s does not exist. Please check the file settings!")                                      \
  X(rseditorclipboardnopictureformat, "The clipboard does not contain a valid image.")                             \
  X(rseditorclipboardexception, "There was an error while loading from the clipboard:")                            \
  X(rseditornolessons, "This file has no lessons yet. Create one with the button \"Add lesson\" beside the lesson list.") \
  X(rseditoremptylesson, "This lesson has no vocabulary items yet. Add the first one with \"Add new vocabulary item\".") \
  X(rseditoraddlessontitle, "Add lesson")                                                                          \
  X(rseditoraddlessondescription, "Please enter a title for the new lesson:")                                      \
  X(rseditoraddlessonemptyentry, "You have entered an empty lesson title!")                                        \
  X(rseditoraddlessonalreadyexists, "The lesson already exists!")                                                  \
  X(rseditornolessonselected, "No lesson selected!")                                                               \
  X(rseditorrenamelessontitle, "Rename lesson")                                                                    \
  X(rseditorrenamelessondescription, "Please enter a new name for the lesson:")                                    \
  X(rslessonrenamelessonalreadyexists, "The lesson already exists! Please enter a new lesson name.")               \
  X(rseditormergelessonsempty, "There are no lessons to be merged!")                                               \
  X(rseditormergelessonsatleasttwo, "Select at least two lessons!")                                                \
  X(rseditormergelessonstitle, "Merge lessons")                                                                    \
  X(rseditormergelessonsdescription, "Enter a (new) lesson name for the selected lessons:")                        \
  X(rseditormergelessonsnameempty, "Please enter a lesson name!")                                                  \
  X(rseditormergelessonslessonalreadyexists, "The lesson already exists! Please enter a new lesson name!")         \
  X(rseditormergelessonsconfirmation,                                                                              \
    "Merge the selected lessons into a new lesson? This will delete all learning statistics.")                     \
  X(rseditormergelessonsconfirmationyes, "Yes, merge the selected lessons!")                                       \
  X(rseditornolessonsselected, "No lessons are selected!")                                                         \
  X(rseditorselectedlessonscount, "Number of selected lessons:")                                                   \
  X(rseditordeletelessonsconfirmationquestion, "Delete all selected lessons (including vocabulary and stats)?")     \
  X(rseditorsplitlessonatleasttwo, "The lesson must consist of at least two vocabulary items!")                    \
  X(rseditorsplitlessonbeforepart, "Part")
