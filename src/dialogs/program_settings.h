#pragma once

#include <QString>
#include <QStringList>

// The preferences the program settings dialog edits on its first five pages,
// read and written as one record. Groups are stored separately (start_lists).
struct ProgramSettings {
  QString languagesDirectory;
  bool deactivateSound = false;
  int startingBox = 5;  // 1..5
  bool checkForUpdates = false;
  bool noFavDetails = false;
  bool multiEditorShowStatusUpdates = false;
  bool renameLessonsSuggestYMD = false;
  bool dashboardDontShowFileInformation = false;
  bool noPreview = false;
  bool acceptSynonyms = false;
  bool commentAfterInput = false;
  bool ignoreUpperLowerCase = false;
  bool deactivateCountdown = false;
  int playPronunciationOption = 1;  // 1..4
  bool quickCheckQueryTypeAtStart = false;
  // Favourite files as the grid's rows show them; may hold empty rows.
  QStringList favourites;
  QString fontSize;  // "" for the toolkit's size, else "10".."16"
  QString fontName;  // "" for the toolkit's font

  bool operator==(const ProgramSettings&) const = default;
};

ProgramSettings loadProgramSettings();
// Writes every field, the flags as "1"/"0". Favourites are renumbered from 1
// without empty rows, and one empty key after the last ends the list.
void writeProgramSettings(const ProgramSettings& settings);

// Sizes offered besides the default, and the list index of a stored size
// (0, the default, for anything else).
inline constexpr int kSettingsFontSizeMin = 10;
inline constexpr int kSettingsFontSizeMax = 16;
int settingsFontSizeIndex(const QString& storedSize);
