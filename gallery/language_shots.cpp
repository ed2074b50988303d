// The About dialog's tabs and the German interface.
#include <QTabWidget>

#include "app/ui/form_main.h"
#include "base/preferences.h"
#include "base/translation.h"
#include "dialogs/ui/form_about.h"
#include "gallery.h"

namespace {

const gallery::Registration aboutTabs("about_tabs", [](gallery::Context& c) {
  TFormAbout* about = c.mainWindow().formAbout();
  about->prepare();
  auto* tabs = about->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  // Each tab is saved as "about_" plus its page's object name from the ninth character on,
  // lowercased. For example, a page named "TabSheetCredits" would give "about_credits".
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    c.save(QStringLiteral("about_") + tabs->widget(i)->objectName().mid(8).toLower(), about);
  }
  about->hide();
});

// German from the start, as after choosing it in the Language menu and
// starting again.
void germanShot(gallery::Context& c, bool dashboard) {
  // The preference is written before the first mainWindow() call creates the window, so the window
  // starts up with it.
  writePreference(QString::fromLatin1(pref::GUILanguage), QStringLiteral("de"));
  TFormMain& window = c.mainWindow();
  if (dashboard) window.openVocabularyFile(c.demoFile(), 1);
  c.save(dashboard ? QStringLiteral("german_dashboard") : QStringLiteral("german_start_page"), &window);
  TFormAbout* about = window.formAbout();
  // Only the start-page shot also grabs the About dialog in German.
  if (!dashboard) {
    about->prepare();
    c.save(QStringLiteral("german_about"), about);
    about->hide();
  }
  // Both shots end by selecting "en" again.
  SelectLanguage(QStringLiteral("en"));
}

const gallery::Registration germanStart("german_start_page", [](gallery::Context& c) { germanShot(c, false); });
const gallery::Registration germanDashboard("german_dashboard", [](gallery::Context& c) { germanShot(c, true); });

}  // namespace
