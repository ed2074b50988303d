#include "app/ui/language_menu.h"

#include <QAction>
#include <QMenu>

#include "app/ui/form_main.h"
#include "app/update_check.h"
#include "base/messages.h"
#include "base/preferences.h"
#include "base/translation.h"
#include "data/database.h"
#include "resources/resource_strings.h"

namespace {

// Checks the entries whose caption is the code, ignoring case; true when one matched.
bool checkEntries(QMenu* menu, const QString& code) {
  bool matched = false;
  for (QAction* action : menu->actions()) {
    const bool match = action->text().compare(code, Qt::CaseInsensitive) == 0;
    action->setChecked(match);
    matched = matched || match;
  }
  return matched;
}

void chooseEntry(QMenu* menu, QAction* chosen) {
  for (QAction* action : menu->actions()) action->setChecked(action == chosen);
  writePreference(QString::fromLatin1(pref::GUILanguage), chosen->text());
  SelectLanguage(chosen->text());
}

// The language asked for (preference, command line, environment) as the
// menu names it; a neutral locale means English.
QString wantedLanguageCode(const QString& wanted) {
  return isNeutralLanguageCode(wanted) ? QStringLiteral("en") : wanted.left(2);
}

}  // namespace

void language_prefetchCatalogue() { prefetchCatalogue(wantedLanguageCode(getGUILanguage())); }

void initLanguageMenu(TFormMain& main) {
  QMenu* menu = main.languageMenu();
  const QString wanted = getGUILanguage();
  const bool neutral = isNeutralLanguageCode(wanted);
  QString code = wantedLanguageCode(wanted);
  menu->clear();
  for (const QString& entry : languageCodesInDirectory(getLanguagesDirectory())) {
    QAction* action = menu->addAction(entry);
    action->setObjectName(QStringLiteral("MenuItemLanguage_") + entry);
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered, menu, [menu, action] { chooseEntry(menu, action); });
  }
  if (!checkEntries(menu, code)) {
    code = QStringLiteral("en");
    // A locale that names no language asked for nothing we lack.
    if (!neutral)
      messageInterface().showMessage(MessageInterface::Icon::Warning, rs::rsmessageboxwarning(),
                                     rs::rsmiscnolanguagefiles());
    checkEntries(menu, code);
  }
  SelectLanguage(code);
}

void language_attachToMainWindow(TFormMain& main) {
  main.setStartupStep(TFormMain::StartupStep::LanguageMenu, [&main] { initLanguageMenu(main); });
  main.setStartupStep(TFormMain::StartupStep::UpdateCheck, [&main] {
    // The check runs after a file named on the command line was opened: it
    // empties the panels of the start page, never the open file's name and
    // count, while an announcement still takes the first panel.
    start_checkForUpdates([&main](int panel, const QString& text) {
      if (text.isEmpty() && db_isOpen()) return;
      main.setStatusText(panel, text);
    });
  });
}
