/*
 * Loads and stores the program settings record through the preference functions, with one key per
 * field. The kFlags table drives both directions for the plain flags, so a flag added there is
 * read and written in the same order. On loading, the font size goes through
 * settingsFontSizeIndex, which drops stored values outside the offered range.
 */
#include "dialogs/program_settings.h"

#include "base/helper_functions.h"
#include "base/preferences.h"
#include "data/start_lists.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// The flags in the order they are written.
struct Flag {
  const char* key;
  // Pointer to the bool member of ProgramSettings that this flag's key is read into and written
  // from.
  bool ProgramSettings::*member;
};
constexpr Flag kFlags[] = {
    {pref::CheckForUpdates, &ProgramSettings::checkForUpdates},
    {pref::NoFavDetails, &ProgramSettings::noFavDetails},
    {pref::MultiEditorShowStatusUpdates, &ProgramSettings::multiEditorShowStatusUpdates},
    {pref::RenameLessonsSuggestYMD, &ProgramSettings::renameLessonsSuggestYMD},
    {pref::DashboardDontShowFileInformation, &ProgramSettings::dashboardDontShowFileInformation},
    {pref::NoPreview, &ProgramSettings::noPreview},
    {pref::AcceptSynonyms, &ProgramSettings::acceptSynonyms},
    {pref::CommentAfterInput, &ProgramSettings::commentAfterInput},
    {pref::IgnoreUpperLowerCase, &ProgramSettings::ignoreUpperLowerCase},
    {pref::DeactivateCountdown, &ProgramSettings::deactivateCountdown},
};

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

int settingsFontSizeIndex(const QString& storedSize) {
  bool ok = false;
  const int size = storedSize.toInt(&ok);
  if (!ok || size < kSettingsFontSizeMin || size > kSettingsFontSizeMax) return 0;
  // Index 0 stands for the default, so "12" gives 12 - 10 + 1 = 3, while "9", "17" or "abc" give
  // 0.
  return size - kSettingsFontSizeMin + 1;
}

ProgramSettings loadProgramSettings() {
  ProgramSettings s;
  s.languagesDirectory = readPreference(key(pref::LanguagesDirectory));
  s.deactivateSound = readPreferenceFlag(key(pref::DeactivateSound));
  s.startingBox = getStartingBox();
  for (const Flag& flag : kFlags) s.*flag.member = readPreferenceFlag(key(flag.key));
  const QString option = readPreference(key(pref::PlayPronunciationOption));
  // Any stored text other than "2", "3" or "4", including an empty one, becomes option 1.
  s.playPronunciationOption = option == QLatin1String("2")   ? 2
                              : option == QLatin1String("3") ? 3
                              : option == QLatin1String("4") ? 4
                                                             : 1;
  s.quickCheckQueryTypeAtStart = readPreferenceFlag(key(pref::QuickCheckQueryTypeAtStart));
  s.favourites = getFavouriteFiles();
  const int sizeIndex = settingsFontSizeIndex(readPreference(key(pref::FontSize)));
  // Turns the index back into a size: index 3 gives "12". Index 0 gives "", so an invalid stored
  // size is dropped rather than kept.
  s.fontSize = sizeIndex == 0 ? QString() : QString::number(kSettingsFontSizeMin + sizeIndex - 1);
  s.fontName = readPreference(key(pref::FontName));
  return s;
}

void writeProgramSettings(const ProgramSettings& s) {
  writePreference(key(pref::LanguagesDirectory), trimText(s.languagesDirectory));
  writePreference(key(pref::DeactivateSound), flagText(s.deactivateSound));
  writePreference(key(pref::StartingBox), QString::number(s.startingBox));
  for (const Flag& flag : kFlags) writePreference(key(flag.key), flagText(s.*flag.member));
  writePreference(key(pref::PlayPronunciationOption), QString::number(s.playPronunciationOption));
  writePreference(key(pref::QuickCheckQueryTypeAtStart), flagText(s.quickCheckQueryTypeAtStart));
  int count = 0;
  // The rows "a", "" and "b" are written under the keys numbered 1 and 2, and the empty key
  // numbered 3 follows them.
  for (const QString& row : s.favourites) {
    const QString file = trimText(row);
    if (!file.isEmpty()) writePreference(key(pref::FavFile) + QString::number(++count), file);
  }
  // Keys beyond the empty one may stay in the file; reading stops here.
  writePreference(key(pref::FavFile) + QString::number(count + 1), QString());
  writePreference(key(pref::FontSize), s.fontSize);
  writePreference(key(pref::FontName), s.fontName);
}
