// Merge dialog after a merge, and every page of the program settings dialog.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>

#include "base/preferences.h"
#include "controls/ui/file_action_list_view.h"
#include "data/start_lists.h"
#include "dialogs/ui/form_settings.h"
#include "exchange/ui/form_merge.h"
#include "gallery.h"
#include "support/vocabulary_fixture.h"

namespace {

const gallery::Registration mergeDialog("merge_dialog", [](gallery::Context& c) {
  const QString first = c.copyOfDemo(QStringLiteral("German basics.vok5"));
  const QString second = c.copyOfDemo(QStringLiteral("German travel.vok5"));
  // Lesson names must differ between the files.
  execOnFile(second, QStringLiteral("UPDATE Lessons SET Name = Name || ' (travel)'"));
  TFormMerge dialog;
  dialog.prepare();
  // The controls are reached by object name and dereferenced at once, so this shot depends on the
  // form keeping the names FileActionListView1 and EditOutputFile.
  dialog.findChild<TFileActionListView*>(QStringLiteral("FileActionListView1"))->SetFiles({first, second});
  dialog.findChild<QLineEdit*>(QStringLiteral("EditOutputFile"))
      ->setText(c.workDirectory() + QStringLiteral("/German merged.vok5"));
  dialog.show();
  // The start handler is called directly rather than through the button, and the first shot shows
  // the dialog as it is when the handler returns.
  dialog.BitBtnStartMergeClick();
  c.save(QStringLiteral("merge_dialog"), &dialog);
  // The same dialog, resized to 800 x 600, is saved a second time under its own name.
  dialog.resize(800, 600);
  c.save(QStringLiteral("merge_dialog_minimum"), &dialog);
});

// Writes the same preferences before every page: two favourite files, font size 12, and two groups
// of two files and one file. It then opens the settings dialog for the demo file, clicks the page
// button named by button and saves the dialog as shot. Both names are Latin-1 C strings.
void settingsPage(gallery::Context& c, const char* button, const char* shot) {
  writePreference(QStringLiteral("FavFile1"), c.copyOfDemo(QStringLiteral("Everyday German.vok5")));
  writePreference(QStringLiteral("FavFile2"), c.copyOfDemo(QStringLiteral("Travel phrases.vok5")));
  writePreference(QStringLiteral("FontSize"), QStringLiteral("12"));
  saveGroup(QStringLiteral("Group:German"), {c.copyOfDemo(QStringLiteral("Everyday German.vok5")),
                                             c.copyOfDemo(QStringLiteral("Travel phrases.vok5"))});
  saveGroup(QStringLiteral("Group:Kitchen"), {c.copyOfDemo(QStringLiteral("Kitchen words.vok5"))});
  TFormSettings dialog;
  dialog.prepare(c.demoFile());
  dialog.show();
  dialog.findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
  c.save(QString::fromLatin1(shot), &dialog);
}

// The settings registrations differ only in the page button they click and the name their shot is
// saved under.
const gallery::Registration settingsGeneral("settings_general", [](gallery::Context& c) {
  settingsPage(c, "SpeedButtonGeneral", "settings_general");
});
const gallery::Registration settingsLearning("settings_learning", [](gallery::Context& c) {
  settingsPage(c, "SpeedButtonLearning", "settings_learning");
});
const gallery::Registration settingsFavorites("settings_favorites", [](gallery::Context& c) {
  settingsPage(c, "SpeedButtonFavorites", "settings_favorites");
});
const gallery::Registration settingsFont("settings_font", [](gallery::Context& c) {
  settingsPage(c, "SpeedButtonFont", "settings_font");
});
const gallery::Registration settingsDashboard("settings_dashboard", [](gallery::Context& c) {
  settingsPage(c, "SpeedButtonDashboard", "settings_dashboard");
});
const gallery::Registration settingsGroups("settings_groups", [](gallery::Context& c) {
  settingsPage(c, "SpeedButtonGroups", "settings_groups");
});

}  // namespace
