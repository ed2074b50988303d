// The Language menu, switching languages at run time and the update check of
// the main window.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/ui/form_main.h"
#include "base/preferences.h"
#include "base/translation.h"
#include "dialogs/ui/form_about.h"
#include "support/local_http_server.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

// Entries are sorted so that tests compare them regardless of menu order. With checkedOnly, only
// the checked entry or entries are returned.
QStringList menuEntries(const TFormMain& window, bool checkedOnly = false) {
  QStringList entries;
  for (const QAction* action : window.languageMenu()->actions())
    if (!checkedOnly || action->isChecked()) entries << action->text();
  entries.sort();
  return entries;
}

// Looks an entry up by its shown text, which is the language code. An unknown code records a test
// failure and returns nullptr.
QAction* menuEntry(const TFormMain& window, const QString& code) {
  for (QAction* action : window.languageMenu()->actions())
    if (action->text() == code) return action;
  ADD_FAILURE() << "no menu entry " << code.toStdString();
  return nullptr;
}

class LanguageTest : public ::testing::Test {
 protected:
  // Switching languages changes state shared by the whole application, so every test ends in
  // English to leave the next one unaffected.
  void TearDown() override { SelectLanguage(QStringLiteral("en")); }
  // initAtFirstStart() is where the language is chosen from the command line, preference or
  // environment, so each test sets those up before calling start().
  void start() {
    m_window = std::make_unique<TFormMain>();
    m_window->initAtFirstStart();
  }
  QString startButtonText() { return findNamed<QPushButton>(*m_window, "BitBtnStartNew")->text(); }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  std::unique_ptr<TFormMain> m_window;
};

}  // namespace

TEST_F(LanguageTest, ShippedCataloguesAreListedAndThePreferenceChoosesGerman) {
  // A full locale name as preference is reduced to its language, "de", which is also the entry
  // that ends up checked.
  writePreference(QString::fromLatin1(pref::GUILanguage), QStringLiteral("de_DE.UTF-8"));
  start();
  EXPECT_EQ(menuEntries(*m_window), (QStringList{"de", "en"}));
  EXPECT_EQ(menuEntries(*m_window, true), QStringList{"de"});
  EXPECT_TRUE(m_messages.shown.empty());
  EXPECT_EQ(currentLanguage(), QStringLiteral("de"));
  EXPECT_EQ(startButtonText(), QStringLiteral("Neue Vokabeldatei erstellen"));
  EXPECT_EQ(m_window->languageMenu()->title(), QStringLiteral("Sprache"));
}

TEST_F(LanguageTest, CommandLineOverridesThePreferenceWithoutChangingIt) {
  // This directory carries "--lang de" as command line. It must win over the "en" preference for
  // the session without writing to that preference.
  TemporaryUserDirectory user({QStringLiteral("--lang"), QStringLiteral("de")});
  writePreference(QString::fromLatin1(pref::GUILanguage), QStringLiteral("en"));
  start();
  EXPECT_EQ(menuEntries(*m_window, true), QStringList{"de"});
  EXPECT_EQ(startButtonText(), QStringLiteral("Neue Vokabeldatei erstellen"));
  EXPECT_EQ(readPreference(QString::fromLatin1(pref::GUILanguage)), QStringLiteral("en"));
}

TEST_F(LanguageTest, UnmatchedLanguageWarnsAndStaysEnglish) {
  // LANG pt_BR.UTF-8 gives "pt", which the pt_BR catalogue does not match;
  // a one-letter code gives no entry at all.
  const QDir languages(m_user.path());
  // The "x" file has a one-letter code and yields no menu entry, so the menu holds only de and
  // pt_BR.
  for (const char* name : {"wortholm5.pt_BR.po", "wortholm5.x.po", "wortholm5.de.po"})
    writeTextFile(languages.filePath(QString::fromLatin1(name)), "msgid \"Language\"\nmsgstr \"Sprache\"\n");
  // Pointing the languages directory at these files replaces the shipped catalogues; the menu
  // below lists no "en".
  writePreference(QString::fromLatin1(pref::LanguagesDirectory), m_user.path());
  const QByteArray savedLang = qgetenv("LANG");
  qputenv("LANG", "pt_BR.UTF-8");
  start();
  // LANG is only read during start(), so it is restored right after the window is built.
  qputenv("LANG", savedLang);
  EXPECT_EQ(menuEntries(*m_window), (QStringList{"de", "pt_BR"}));
  EXPECT_TRUE(menuEntries(*m_window, true).isEmpty());
  // Exactly one warning is shown, and the language stays English.
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].icon, MessageInterface::Icon::Warning);
  EXPECT_EQ(m_messages.shown[0].text,
            QStringLiteral("Warning: No languages files (*.po) could be found! Please check the settings."));
  EXPECT_EQ(currentLanguage(), QStringLiteral("en"));
  EXPECT_EQ(m_window->languageMenu()->title(), QStringLiteral("Language"));
}

TEST_F(LanguageTest, LocalesThatNameNoLanguageStartInEnglishWithoutAWarning) {
  // Fresh systems, containers and ssh sessions run with the C locale; the
  // start must not stop on a warning there. LC_ALL and LC_MESSAGES are only
  // asked when LANG is empty.
  const QByteArray savedLang = qgetenv("LANG");
  const QByteArray savedAll = qgetenv("LC_ALL");
  const QByteArray savedMessages = qgetenv("LC_MESSAGES");
  // The empty string covers an unset-looking LANG. Clearing LC_ALL and LC_MESSAGES makes sure no
  // other variable supplies a language.
  for (const char* lang : {"", "C", "C.UTF-8", "C.utf8", "POSIX"}) {
    SCOPED_TRACE(lang);
    qputenv("LANG", lang);
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    // Cleared for each locale, so a warning is blamed on the locale that caused it.
    m_messages.shown.clear();
    start();
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_EQ(menuEntries(*m_window, true), QStringList{"en"});
    EXPECT_EQ(currentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(startButtonText(), QStringLiteral("Create new vocabulary file"));
  }
  qputenv("LANG", savedLang);
  qputenv("LC_ALL", savedAll);
  qputenv("LC_MESSAGES", savedMessages);
  // qgetenv gives an empty array both for unset and for empty variables. Restoring an empty value
  // with qputenv would leave the variable set, so such variables are removed instead.
  if (savedAll.isEmpty()) qunsetenv("LC_ALL");
  if (savedMessages.isEmpty()) qunsetenv("LC_MESSAGES");
}

TEST_F(LanguageTest, ChoosingEntriesSwitchesVisiblePageAndLaterDialogsAndIsStored) {
  writePreference(QString::fromLatin1(pref::GUILanguage), QStringLiteral("en"));
  start();
  EXPECT_EQ(startButtonText(), QStringLiteral("Create new vocabulary file"));

  // Triggering the entry is expected to switch the check mark, the stored preference and the shown
  // texts at once.
  menuEntry(*m_window, QStringLiteral("de"))->trigger();
  EXPECT_EQ(menuEntries(*m_window, true), QStringList{"de"});
  EXPECT_EQ(readPreference(QString::fromLatin1(pref::GUILanguage)), QStringLiteral("de"));
  EXPECT_EQ(startButtonText(), QStringLiteral("Neue Vokabeldatei erstellen"));
  // The About dialog is prepared only after the switch, so it shows that dialogs made later also
  // come up in German.
  TFormAbout* about = m_window->formAbout();
  about->prepare();
  EXPECT_EQ(about->windowTitle(), QStringLiteral("Über"));
  EXPECT_EQ(findNamed<QTabWidget>(*about, "PageControl")->tabText(1), QStringLiteral("Einstellungsdatei"));
  // The translator credit is shown only while a catalogue with translation infos is active, and it
  // is hidden again in English.
  EXPECT_TRUE(findNamed<QLabel>(*about, "LabelTranslationInfos")->isVisibleTo(about));
  EXPECT_EQ(findNamed<QLabel>(*about, "LabelTranslationInfos")->text(), QStringLiteral("Deutsches Wortholm-Team"));

  menuEntry(*m_window, QStringLiteral("en"))->trigger();
  EXPECT_EQ(menuEntries(*m_window, true), QStringList{"en"});
  EXPECT_EQ(readPreference(QString::fromLatin1(pref::GUILanguage)), QStringLiteral("en"));
  EXPECT_EQ(startButtonText(), QStringLiteral("Create new vocabulary file"));
  about->prepare();
  EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
  EXPECT_FALSE(findNamed<QLabel>(*about, "LabelTranslationInfos")->isVisibleTo(about));
  EXPECT_FALSE(findNamed<QLabel>(*about, "LabelTranslator")->isVisibleTo(about));
}

TEST_F(LanguageTest, ShownDashboardIsTranslatedToo) {
  VocabularyFixture file;
  writePreference(QString::fromLatin1(pref::GUILanguage), QStringLiteral("en"));
  start();
  ASSERT_TRUE(m_window->openVocabularyFile(file.path(), 0));
  auto* close = findNamed<QToolButton>(*m_window, "ToolButtonDashboardSave");
  EXPECT_EQ(close->toolTip(), QStringLiteral("Close vocabulary file"));
  menuEntry(*m_window, QStringLiteral("de"))->trigger();
  // The switch must keep the dashboard as the current page while its tooltips are translated in
  // place.
  EXPECT_EQ(m_window->currentPage(), TFormMain::PageDashboard);
  EXPECT_EQ(close->toolTip(), QStringLiteral("Vokabeldatei schließen"));
}

TEST_F(LanguageTest, StartUpChecksForUpdatesOnceAndAnnouncesANewerBuild) {
  writePreference(QString::fromLatin1(pref::CheckForUpdates), QStringLiteral("1"));
  // The local server answers every request with these two lines as the update file.
  LocalHttpServer server(LocalHttpServer::ok("5.0 beta 1\n106\n"));
  // The update URL is read only during start-up, so the variable is removed right after start().
  qputenv("WORTHOLM_UPDATE_URL", server.url().toUtf8());
  start();
  qunsetenv("WORTHOLM_UPDATE_URL");
  EXPECT_EQ(m_window->statusText(0), QStringLiteral("An update is available: 5.0 beta 1"));
  // The file must be fetched exactly once during start-up.
  EXPECT_EQ(server.request().count("GET /whver.txt"), 1);
  EXPECT_TRUE(m_messages.shown.empty());
}

namespace {

// Texts a window still shows in English although the catalogue translates
// them: the sign of a window that does not re-translate.
QStringList englishLeft(const QWidget& root, const PoCatalogue& catalogue) {
  QStringList left;
  // A text is reported when the catalogue maps it to something different. E.g. "Language" mapped
  // to "Sprache" means a widget still showing "Language" was not re-translated. Texts the
  // catalogue lacks or maps to themselves are ignored.
  auto check = [&](const QObject* owner, const QString& text) {
    if (text.isEmpty()) return;
    const QString translated = catalogue.lookup(text);
    if (!translated.isEmpty() && translated != text) left << owner->objectName() + QStringLiteral(": ") + text;
  };
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  // findChildren() leaves out the object itself, so the root is added to check its own tooltip and
  // title.
  widgets.prepend(const_cast<QWidget*>(&root));
  for (const QWidget* widget : widgets) {
    check(widget, widget->toolTip());
    if (widget->isWindow()) check(widget, widget->windowTitle());
    if (auto* label = qobject_cast<const QLabel*>(widget)) check(widget, label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) check(widget, button->text());
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) check(widget, group->title());
    if (auto* menu = qobject_cast<const QMenu*>(widget)) check(widget, menu->title());
    if (auto* tabs = qobject_cast<const QTabWidget*>(widget))
      for (int i = 0; i < tabs->count(); ++i) check(widget, tabs->tabText(i));
    for (const QAction* action : widget->actions()) {
      check(action, action->text());
      // An action whose tooltip just repeats its text is checked only once.
      check(action, action->toolTip() == action->text() ? QString() : action->toolTip());
    }
  }
  // Several widgets can show one action, which would otherwise list it once per widget.
  left.removeDuplicates();
  return left;
}

}  // namespace

TEST_F(LanguageTest, NoWindowKeepsEnglishTextsAfterSwitchingToGerman) {
  VocabularyFixture file;
  writePreference(QString::fromLatin1(pref::GUILanguage), QStringLiteral("en"));
  start();
  // An open file makes the dashboard and its pages exist, so their texts are checked too.
  ASSERT_TRUE(m_window->openVocabularyFile(file.path(), 0));
  menuEntry(*m_window, QStringLiteral("de"))->trigger();
  // The texts are compared with the same German catalogue the switch loaded.
  const std::optional<PoCatalogue> german = PoCatalogue::read(cataloguePath(QStringLiteral("de")));
  ASSERT_TRUE(german);
  // The main window with every page and every dialog it owns.
  const QStringList left = englishLeft(*m_window, *german);
  EXPECT_TRUE(left.isEmpty()) << "Still English:\n" << left.join(u'\n').toStdString();
}
