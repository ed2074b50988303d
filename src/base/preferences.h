#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class IniFile;

// Keys of the section "Wortholm" of the preferences file.
namespace pref {
inline constexpr const char* kSection = "Wortholm";
inline constexpr const char* GUILanguage = "GUILanguage";
inline constexpr const char* LanguagesDirectory = "LanguagesDirectory";
inline constexpr const char* FontSize = "FontSize";
inline constexpr const char* FontName = "FontName";
inline constexpr const char* FormMainLeft = "FormMainLeft";
inline constexpr const char* FormMainTop = "FormMainTop";
inline constexpr const char* FormMainWidth = "FormMainWidth";
inline constexpr const char* FormMainHeight = "FormMainHeight";
inline constexpr const char* MRUVocFile = "MRUVocFile";  // + 1..10
inline constexpr const char* FavFile = "FavFile";        // + 1, 2, ...
inline constexpr const char* StartingBox = "StartingBox";
inline constexpr const char* DeactivateSound = "DeactivateSound";
inline constexpr const char* CheckForUpdates = "CheckForUpdates";
inline constexpr const char* NoFavDetails = "NoFavDetails";
inline constexpr const char* MultiEditorShowStatusUpdates = "MultiEditorShowStatusUpdates";
inline constexpr const char* RenameLessonsSuggestYMD = "RenameLessonsSuggestYMD";
inline constexpr const char* DashboardDontShowFileInformation = "DashboardDontShowFileInformation";
inline constexpr const char* NoPreview = "NoPreview";
inline constexpr const char* AcceptSynonyms = "AcceptSynonyms";
inline constexpr const char* CommentAfterInput = "CommentAfterInput";
inline constexpr const char* IgnoreUpperLowerCase = "IgnoreUpperLowerCase";
inline constexpr const char* DeactivateCountdown = "DeactivateCountdown";
inline constexpr const char* PlayPronunciationOption = "PlayPronunciationOption";
inline constexpr const char* QuickCheckQueryTypeAtStart = "QuickCheckQueryTypeAtStart";
inline constexpr const char* LastCharacterList = "LastCharacterList";
inline constexpr const char* Vok2Directory = "Vok2Directory";
inline constexpr const char* RulesDirectory = "RulesDirectory";
}  // namespace pref

// Directories. Every call decides anew; the result ends with "/".
QString getUserDirectory();
QString getPreferencesFileName();
// Creates the user directory (one level) when it is missing; false when that fails.
bool ensureUserDirectory();
QString getProgramDirectory();  // ends with "/"
// The folder that holds "languages", "characterlists" and "rules": the program's
// own folder when one of them is there (build tree, portable copies), else the
// shared data folder relative to the program ("../share/wortholm5/" in the
// installed layout: a package, or an unpacked copy of one), else the program's folder.
// Ends with "/".
QString findDataDirectory(const QString& programDirectory);
QString getDataDirectory();
// getDataDirectory() + name.
QString getProgramSubdirectory(const QString& name);
QString getLanguagesDirectory();

// Preferences of section "Wortholm", read and written key by key: every call
// opens the file and closes it again, so a change is on disk at once.
QString readPreference(const QString& key);
void writePreference(const QString& key, const QString& value);
// Flags are on only for the exact text "1".
bool readPreferenceFlag(const QString& key);
void writePreferenceFlag(const QString& key, bool on);

// Whole-file access for the "Group:" sections and lists.
IniFile openPreferencesFile();
bool savePreferencesFile(const IniFile& file);

int getStartingBox();
double getScaleFactor();
int getFontSize();
int getDefaultRowHeight();
QString getFontName();
// Value "1".."4", "1" when absent or invalid.
int getPlayPronunciationOption();

// Main-window geometry: each edge only when its stored value is a valid
// integer other than -1; width and height raised to the minimum.
struct WindowGeometry {
  std::optional<int> left;
  std::optional<int> top;
  QSize size;
};
WindowGeometry readWindowGeometry(QSize minimumSize);
void writeWindowGeometry(const QRect& geometry);
