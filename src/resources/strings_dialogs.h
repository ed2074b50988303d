#pragma once

// Resource strings of settings and auxiliary dialogs: X(identifier, "English text").
#define WH_RS_DIALOGS(X) \
  X(rsmiscversion, "Version") \
  X(rsaboutcmdlineparameter, "Parameter") \
  X(rsmiscerroropeningpreferencesdirectory, "There was an error while opening the preferences directory.") \
  X(rsmessageboxdirectorydoesnotexist, "The directory does not exist.") \
  X(rsnewhintlanguages, "When you edit vocabulary, you enter \"Language 1\" at first and then \"Language 2\". This order is independent of the direction with which you want to learn the vocabulary.") \
  X(rsnewentertitle, "Please enter title!") \
  X(rsnewenterlanguage1, "Please enter language 1!") \
  X(rsnewenterlanguage2, "Please enter language 2!") \
  X(rsnewtitle, "Title:") \
  X(rsnewlanguage1, "Language 1:") \
  X(rsnewlanguage2, "Language 2:") \
  X(rsvocsavedialogtitle, "Save vocabulary file") \
  X(rsvocsavedialogfilter, "Wortholm file (*.vok5)|*.vok5") \
  X(rsmiscfileexistswhattodo, "The file already exists. What do you want to do?") \
  X(rsmiscfileexistsoverwrite, "Overwrite the file!") \
  X(rsmiscfileexistsdonotoverwrite, "Do not overwrite the file!") \
  X(rsmiscfilesettingsimageexample, "e.g. \"images\"") \
  X(rsmiscfilesettingsimagegoup, "You can use \"../\" to go one directory up, for example \"../images\"!") \
  X(rsmiscfilesettingspronunciationexample, "e.g. \"mp3\"") \
  X(rsmiscfilesettingspronunciationgoup, "You can use \"../\" to go one directory up, for example \"../mp3\"!") \
  X(rsgraphicsdialogtitle, "Open image file (20 x 12 pixel)") \
  X(rsgraphicsdialogfilter, "png file|*.png") \
  X(rsgraphicserrorwrongformat, "The graphics file cannot be loaded. There is an error with the format.") \
  X(rsfilesettingstitle, "Title:") \
  X(rsfilesettingsauthor, "Author:") \
  X(rsfilesettingslanguage1, "Language 1:") \
  X(rsfilesettingslanguage2, "Language 2:") \
  X(rsfilesettingssubdirectoryimagefiles, "Subdirectory for image files:") \
  X(rsfilesettingssubdirectorypronunciationfiles, "Subdirectory for pronunciation files:") \
  X(rsfilesettingsseparator, "Separator:") \
  X(rscharactertablelistsstored, "The lists are stored in the following directory:") \
  X(rscharactertabledoubleclick, "Insert a character by doubleclicking on it.") \
  X(rssettingslearningpronunciationoption1, "only target language") \
  X(rssettingslearningpronunciationoption2, "only source language") \
  X(rssettingslearningpronunciationoption3, "if only one pronunciation file exists, then this one") \
  X(rssettingslearningpronunciationoption4, "none") \
  X(rspreferencesdefault, "(default)") \
  X(rsmiscfontexamplesentence, "The quick brown fox jumps over the lazy dog.") \
  X(rsdialoglanguagesdirectorytitle, "Choose directory with the language files")
