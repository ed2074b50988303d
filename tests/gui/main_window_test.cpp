/*
 * Tests the main window's pages, opening and refusing files, recent files, quitting, window
 * geometry, function keys, help links, retranslation and starts with command-line arguments. Each
 * MainWindowTest builds a fresh window in SetUp, in a temporary user directory with scripted
 * messages and a fixture file. TearDown destroys the window before db_free so the database is
 * freed last. Questions and file dialogs take their answers from m_messages' answer lists, and its
 * shown list records each message's title, icon and text in order. Expectations compare these
 * records, not real dialogs.
 */
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "gui/widget_lookup.h"
#include "base/preferences.h"
#include "data/start_lists.h"
#include "app/ui/form_main.h"
#include "app/ui/start_page.h"
#include "dashboard/ui/dashboard_page.h"
#include "editing/ui/editor_page.h"
#include "learning/ui/learning_page.h"
#include "data/database.h"
#include "data/file_infos.h"
#include "data/settings.h"
#include "resources/resource_strings.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/unprivileged_scope.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

// Records the addresses the program hands to the desktop.
class UrlRecorder final : public QObject {
  Q_OBJECT

public:
  // Filled by open, which QDesktopServices calls by the name given to setUrlHandler; Q_INVOKABLE
  // makes it callable by that name.
  QStringList urls;
  Q_INVOKABLE void open(const QUrl& url) { urls << url.toString(); }
};

namespace {

template <typename T>
T* child(const QWidget& parent, const char* name) {
  return findNamed<T>(parent, name);
}

// start is also called again in one test: assigning a new window destroys the old one, and each
// window reads the preferences current at that moment.
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override { start(); }
  void TearDown() override {
    m_window.reset();
    db_free();
  }
  void start() {
    m_window = std::make_unique<TFormMain>();
    m_window->initAtFirstStart();
  }
  TFormMain& window() { return *m_window; }
  // Panel 0 shows the open file's path and panel 1 its item count.
  QString statusPanel(int panel) { return child<QLabel>(window(), panel == 0 ? "StatusBarPanel0" : "StatusBarPanel1")->text(); }
  bool mergeEnabled() { return child<QAction>(window(), "MenuItemMergeFiles")->isEnabled(); }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_file{QStringLiteral("Main"), QStringLiteral("English"), QStringLiteral("German")};
  std::unique_ptr<TFormMain> m_window;
};

// A fresh start: the recent-files list holds only its placeholder entry, there are no favourites,
// and no message is shown.
TEST_F(MainWindowTest, StartsOnTheStartPageWithNothingOpen) {
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);
  EXPECT_EQ(window().windowTitle(), "Wortholm 5.0 alpha 24");
  EXPECT_TRUE(mergeEnabled());
  auto* recent = child<QComboBox>(window(), "ComboBoxMRUVocabularyFiles");
  ASSERT_EQ(recent->count(), 1);
  EXPECT_EQ(recent->itemText(0), "Recently opened vocabulary files");
  EXPECT_EQ(child<QTableWidget>(window(), "StringGridFav")->rowCount(), 0);
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(MainWindowTest, OpeningAValidFileShowsTheDashboard) {
  VocabularyBuilder builder(m_file);
  const int lesson = builder.lesson(QStringLiteral("L1"));
  // The third item points at lesson + 7, yet the count is 2, so that item is not counted.
  builder.items({testItem(lesson, "a", "b"), testItem(lesson, "c", "d"), testItem(lesson + 7, "orphan", "item")});
  EXPECT_TRUE(window().openVocabularyFile(m_file.path(), 0));
  EXPECT_EQ(window().currentPage(), TFormMain::PageDashboard);
  EXPECT_EQ(statusPanel(0), m_file.path());
  EXPECT_EQ(statusPanel(1), "2 vocabulary items");
  EXPECT_FALSE(mergeEnabled());
  EXPECT_TRUE(db_isOpen());
  EXPECT_EQ(getMRUVocabularyFiles(), QStringList{m_file.path()});
  EXPECT_TRUE(m_messages.shown.empty());

  // Closing returns to the start page, where the recent-files list now shows the file after the
  // placeholder.
  window().closeVocabularyFile();
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);
  EXPECT_FALSE(db_isOpen());
  EXPECT_TRUE(statusPanel(0).isEmpty());
  EXPECT_TRUE(statusPanel(1).isEmpty());
  EXPECT_TRUE(mergeEnabled());
  auto* recent = child<QComboBox>(window(), "ComboBoxMRUVocabularyFiles");
  ASSERT_EQ(recent->count(), 2);
  EXPECT_EQ(recent->itemText(1), m_file.path());
}

TEST_F(MainWindowTest, VocabularyCountWording) {
  VocabularyBuilder builder(m_file);
  const int lesson = builder.lesson(QStringLiteral("L1"));
  ASSERT_TRUE(window().openVocabularyFile(m_file.path(), 0));
  const std::vector<std::pair<int, QString>> cases = {{0, "0 vocabulary items"}, {1, "1 vocabulary item"},
                                                      {3, "3 vocabulary items"}};
  int added = 0;
  for (const auto& [count, text] : cases) {
    // added carries over between cases, so each case adds only the difference: none, then one,
    // then two more to reach 3.
    for (; added < count; ++added) builder.item(testItem(lesson, QStringLiteral("w%1").arg(added), "x"));
    window().updateVocabularyCountInStatusBar();
    EXPECT_EQ(statusPanel(1), text);
  }
}

TEST_F(MainWindowTest, RefusedFilesKeepTheStartPage) {
  // Text repeated 20 times, so the file has enough bytes for the database to look at and reject as
  // not a database.
  const QString notVocabulary = m_user.filePath(QStringLiteral("notes.vok5"));
  writeTextFile(notVocabulary, QByteArray("This is not a database, just some text.\n").repeated(20));
  const QString wrongTables = m_user.filePath(QStringLiteral("other.vok5"));
  execOnFile(wrongTables, QStringLiteral("CREATE TABLE Something (a TEXT)"));
  // A name of 300 letters plus the extension, refused before any database is opened.
  const QString tooLong = m_user.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".vok5"));
  struct Case {
    const char* what;
    QString file;
    QStringList titles;
    QStringList texts;  // empty entries are not compared (library messages)
  };
  const std::vector<Case> cases = {
      {"missing", m_user.filePath(QStringLiteral("absent.vok5")), {"Error"}, {"The file does not exist."}},
      {"folder", m_user.path(), {"Error"}, {"\"" + m_user.path() + "\" is a folder, not a file."}},
      {"name too long",
       tooLong,
       {"Error"},
       {"The name \"" + tooLong + "\" is longer than the system allows for a file."}},
      {"not a database", notVocabulary, {"Database error"}, {"The vocabulary file is damaged: file is not a database"}},
      {"no vocabulary tables",
       wrongTables,
       {"Database error", "Error"},
       {"The table Lessons is missing in the vocabulary file.", "The file cannot be loaded. The database has errors."}},
  };
  // Messages are cleared per case and then compared in order: the same number, each with an error
  // icon, a title and, where given, a text. Every refusal leaves the start page, no open database,
  // nothing in the status bar and no recent file.
  for (const Case& c : cases) {
    m_messages.clear();
    EXPECT_FALSE(window().openVocabularyFile(c.file, 0)) << c.what;
    ASSERT_EQ(m_messages.shown.size(), static_cast<size_t>(c.titles.size())) << c.what;
    for (qsizetype i = 0; i < c.titles.size(); ++i) {
      EXPECT_EQ(m_messages.shown[i].title, c.titles.at(i)) << c.what;
      EXPECT_EQ(m_messages.shown[i].icon, MessageInterface::Icon::Error) << c.what;
      if (!c.texts.at(i).isEmpty()) {
        EXPECT_EQ(m_messages.shown[i].text, c.texts.at(i)) << c.what;
      }
    }
    EXPECT_EQ(window().currentPage(), TFormMain::PageStart) << c.what;
    EXPECT_FALSE(db_isOpen()) << c.what;
    EXPECT_TRUE(statusPanel(0).isEmpty()) << c.what;
    EXPECT_TRUE(getMRUVocabularyFiles().isEmpty()) << c.what;
  }
}

TEST_F(MainWindowTest, ReadOnlyFileIsRefused) {
  // Checked right away so the test stops if the scope could not be set up; the refusals below
  // depend on these permissions taking effect.
  const UnprivilegedScope unprivileged({m_file.directory(), m_file.path(), m_user.path()});
  ASSERT_TRUE(unprivileged.ok());
  ASSERT_TRUE(isWritableVocabularyFile(m_file.path()));  // refused below for its permissions alone
  // Read permission only, for owner, group and others; the check above shows the file was writable
  // before.
  QFile::setPermissions(m_file.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  EXPECT_FALSE(window().openVocabularyFile(m_file.path(), 0));
  EXPECT_EQ(m_messages.texts(),
            QStringList{"The file is read-only.\rWortholm needs to write to the file, so this file cannot be opened."});
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);
  EXPECT_FALSE(db_isOpen());
}

TEST_F(MainWindowTest, WritableFileInAReadOnlyFolderIsRefused) {
  const UnprivilegedScope unprivileged({m_file.directory(), m_file.path(), m_user.path()});
  ASSERT_TRUE(unprivileged.ok());
  ASSERT_TRUE(isWritableVocabularyFile(m_file.path()));
  // Runs once in the default journal mode and once in WAL mode; the folder must block both.
  for (const bool wal : {false, true}) {
    if (wal) m_file.exec("PRAGMA journal_mode=WAL");
    const QString folder = QFileInfo(m_file.path()).absolutePath();
    // The folder keeps read and search rights but loses write, and is made writable again right
    // after the attempt, so the next round and cleanup can write.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    m_messages.clear();
    EXPECT_FALSE(window().openVocabularyFile(m_file.path(), 0)) << wal;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(m_messages.texts(),
              QStringList{"The file is read-only.\rWortholm needs to write to the file, so this file cannot be opened."});
    EXPECT_FALSE(db_isOpen());
  }
}

// A damaged file is refused with the one message that says so; a file that
// is not a vocabulary file keeps its reason followed by the general refusal.
TEST_F(MainWindowTest, RefusedFilesSayWhyOnce) {
  // One file damaged as a database, and one intact database lacking the Lessons table.
  const QString damaged = m_user.filePath("damaged.vok5");
  ASSERT_TRUE(writeDamagedCopy(m_file, damaged));
  const QString noLessons = m_user.filePath("no-lessons.vok5");
  ASSERT_TRUE(QFile::copy(m_file.path(), noLessons));
  execOnFile(noLessons, "DROP TABLE Lessons");

  EXPECT_FALSE(window().openVocabularyFile(damaged, 0));
  ASSERT_EQ(m_messages.texts().size(), 1) << m_messages.texts().join('|').toStdString();
  EXPECT_TRUE(m_messages.texts()[0].startsWith("The vocabulary file is damaged: "));
  m_messages.clear();
  EXPECT_FALSE(window().openVocabularyFile(noLessons, 0));
  EXPECT_EQ(m_messages.texts(), (QStringList{"The table Lessons is missing in the vocabulary file.",
                                             "The file cannot be loaded. The database has errors."}));
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);
  EXPECT_FALSE(db_isOpen());
}

TEST_F(MainWindowTest, RecentFileEntriesOpenAndResetTheList) {
  const QString vanishing = m_user.filePath(QStringLiteral("vanishing.vok5"));
  writeTextFile(vanishing, "x");
  addVocabularyFileToMRU(vanishing);
  addVocabularyFileToMRU(m_file.path());
  StartPage* start = window().startPage();
  start->start_fillMRUComboBox();
  auto* recent = child<QComboBox>(window(), "ComboBoxMRUVocabularyFiles");
  // Placeholder plus two files; the file added last comes first, at index 1, and the vanishing
  // file is at index 2.
  ASSERT_EQ(recent->count(), 3);
  EXPECT_GE(recent->width(), 200);

  // Choosing the placeholder opens nothing and shows no message.
  recent->setCurrentIndex(0);
  EXPECT_TRUE(m_messages.shown.empty());
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);

  QFile::remove(vanishing);
  // The entry now names a deleted file: one message, the choice falls back to the placeholder, and
  // the start page stays.
  recent->setCurrentIndex(2);
  EXPECT_EQ(m_messages.texts(), QStringList{"The file does not exist."});
  EXPECT_EQ(recent->currentIndex(), 0);
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);

  // A file that opens also returns the choice to the placeholder.
  recent->setCurrentIndex(1);
  EXPECT_EQ(recent->currentIndex(), 0);
  EXPECT_EQ(window().currentPage(), TFormMain::PageDashboard);
  EXPECT_EQ(statusPanel(0), m_file.path());
}

TEST_F(MainWindowTest, OpenButtonUsesTheFileDialog) {
  // An empty path stands for a cancelled dialog, so nothing opens; the second answer, the
  // fixture's path, is used by the next click.
  m_messages.fileAnswers.push_back(QString());
  QTest::mouseClick(child<QPushButton>(window(), "BitBtnStartOpen"), Qt::LeftButton);
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);
  m_messages.fileAnswers.push_back(m_file.path());
  QTest::mouseClick(child<QPushButton>(window(), "BitBtnStartOpen"), Qt::LeftButton);
  EXPECT_EQ(window().currentPage(), TFormMain::PageDashboard);
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(MainWindowTest, MultiEditorPageIsEnteredAndLeftByItsButtons) {
  QTest::mouseClick(child<QPushButton>(window(), "BitBtnMultiEditor"), Qt::LeftButton);
  EXPECT_EQ(window().currentPage(), TFormMain::PageMultiEditor);
  EXPECT_FALSE(mergeEnabled());
  QTest::mouseClick(child<QToolButton>(window(), "ToolButtonMultiEditorExit"), Qt::LeftButton);
  EXPECT_EQ(window().currentPage(), TFormMain::PageStart);
  EXPECT_TRUE(mergeEnabled());
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(MainWindowTest, QuitQuestionOnEveryPageButTheStart) {
  struct Case {
    TFormMain::Page page;
    int answer;  // 0 "Yes", 1 "No"
    bool asked;
    bool closes;
  };
  // The start page closes without a question; every other page asks, and only "Yes" closes.
  const std::vector<Case> cases = {
      {TFormMain::PageStart, 1, false, true},       {TFormMain::PageDashboard, 1, true, false},
      {TFormMain::PageDashboard, 0, true, true},    {TFormMain::PageEditor, 1, true, false},
      {TFormMain::PageLearning, 1, true, false},    {TFormMain::PageLearning, 0, true, true},
      {TFormMain::PageMultiEditor, 1, true, false}, {TFormMain::PageMultiEditor, 0, true, true},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    m_messages.questionAnswers = {c.answer};
    window().showPage(c.page);
    // close returns whether the window closed, which here depends on the scripted answer.
    EXPECT_EQ(window().close(), c.closes) << c.page;
    if (c.asked) {
      ASSERT_EQ(m_messages.shown.size(), 1u) << c.page;
      EXPECT_EQ(m_messages.shown[0].title, "Question");
      EXPECT_EQ(m_messages.shown[0].text, "Really quit program?");
    } else {
      EXPECT_TRUE(m_messages.shown.empty()) << c.page;
    }
    if (!c.closes) {
      EXPECT_EQ(window().currentPage(), c.page);
    }
    // Cleared so that no answer left unused carries into the next case.
    m_messages.questionAnswers.clear();
  }
}

TEST_F(MainWindowTest, ClosingWithoutQuestionStoresWhatClosingStores) {
  ASSERT_TRUE(window().openVocabularyFile(m_file.path(), 0));
  // The size that closing should store.
  window().resize(1010, 800);
  // Counts formClosing emissions, so the test sees that closing without a question still sends the
  // signal once.
  QSignalSpy closing(&window(), &TFormMain::formClosing);
  window().closeWithoutQuestion();
  EXPECT_TRUE(m_messages.shown.empty()) << m_messages.texts().join('|').toStdString();
  EXPECT_EQ(closing.count(), 1);
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(readPreference(QStringLiteral("FormMainWidth")), "1010");
}

TEST_F(MainWindowTest, WindowGeometryIsRestoredWithTheMinimum) {
  struct Case {
    QString left, top, width, height;
    QSize size;
    std::optional<QPoint> position;
  };
  // Empty, too small and unreadable values: 640 by 600 is raised to 900 by 750; "wide" leaves the
  // width at 900 while the height 900 is used; only the second case gives a position.
  const std::vector<Case> cases = {
      {"", "", "640", "600", {900, 750}, std::nullopt},
      {"40", "30", "1200", "800", {1200, 800}, QPoint(40, 30)},
      {"abc", "", "wide", "900", {900, 900}, std::nullopt},
  };
  for (const Case& c : cases) {
    writePreference(QStringLiteral("FormMainLeft"), c.left);
    writePreference(QStringLiteral("FormMainTop"), c.top);
    writePreference(QStringLiteral("FormMainWidth"), c.width);
    writePreference(QStringLiteral("FormMainHeight"), c.height);
    start();
    // A known position, so a case that sets no position can be seen to keep it.
    window().move(7, 9);
    window().restoreFormMainGeometry();
    EXPECT_EQ(window().size(), c.size) << c.width.toStdString();
    EXPECT_EQ(window().pos(), c.position.value_or(QPoint(7, 9))) << c.left.toStdString();
  }
  // Closing stores the current size and position in all four preferences.
  window().resize(1111, 777);
  window().move(12, 34);
  ASSERT_TRUE(window().close());
  EXPECT_EQ(readPreference(QStringLiteral("FormMainWidth")), "1111");
  EXPECT_EQ(readPreference(QStringLiteral("FormMainHeight")), "777");
  EXPECT_EQ(readPreference(QStringLiteral("FormMainLeft")), "12");
  EXPECT_EQ(readPreference(QStringLiteral("FormMainTop")), "34");
}

TEST_F(MainWindowTest, FunctionKeysActOnTheVisiblePage) {
  // Buttons created on the pages with the names the window's keys press; each click is counted per
  // name.
  auto addButton = [&](QWidget* page, const char* name) {
    auto* b = new QPushButton(page);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  std::map<QString, int> clicks;
  std::map<QString, QPushButton*> buttons;
  const std::vector<std::pair<QWidget*, const char*>> placed = {
      {window().dashboardPage(), "SpeedButtonQAAuto"},
      {window().dashboardPage(), "SpeedButtonQARandom"},
      {window().dashboardPage(), "SpeedButtonQAPepper"},
      {window().learningPage(), "ToolButtonCorrectCurrentVocabulary"},
      {window().editorPage(), "SpeedButton1"},
      {window().editorPage(), "SpeedButton2"},
  };
  for (const auto& [page, name] : placed) {
    QPushButton* b = addButton(page, name);
    buttons[QString::fromLatin1(name)] = b;
    QObject::connect(b, &QPushButton::clicked, [&clicks, name] { ++clicks[QString::fromLatin1(name)]; });
  }
  // An editor slider with range 1 to 9, which F1 and F4 move to the ends.
  auto* track = new QSlider(window().editorPage());
  track->setObjectName(QStringLiteral("TrackBarEditor"));
  track->setRange(1, 9);
  track->setValue(5);

  struct Case {
    TFormMain::Page page;
    Qt::Key key;
    const char* button;  // expected to be clicked, or nullptr
    bool disable = false;
    bool hide = false;
  };
  // Disabled or hidden buttons are not pressed, and keys with no button on the visible page press
  // nothing.
  const std::vector<Case> cases = {
      {TFormMain::PageDashboard, Qt::Key_F5, "SpeedButtonQAAuto"},
      {TFormMain::PageDashboard, Qt::Key_F6, "SpeedButtonQARandom"},
      {TFormMain::PageDashboard, Qt::Key_F7, "SpeedButtonQAPepper"},
      {TFormMain::PageDashboard, Qt::Key_F5, nullptr, true, false},
      {TFormMain::PageDashboard, Qt::Key_F5, nullptr, false, true},
      {TFormMain::PageLearning, Qt::Key_F5, "ToolButtonCorrectCurrentVocabulary"},
      {TFormMain::PageLearning, Qt::Key_F6, nullptr},
      {TFormMain::PageEditor, Qt::Key_F2, "SpeedButton1"},
      {TFormMain::PageEditor, Qt::Key_F3, "SpeedButton2"},
      {TFormMain::PageEditor, Qt::Key_F5, nullptr},
      {TFormMain::PageEditor, Qt::Key_F6, nullptr},
      {TFormMain::PageStart, Qt::Key_F5, nullptr},
  };
  for (const Case& c : cases) {
    clicks.clear();
    // Each case sets all buttons enabled or disabled and shown or hidden, so a case never inherits
    // the state of the one before.
    for (auto& [name, b] : buttons) {
      b->setEnabled(!c.disable);
      b->setHidden(c.hide);
    }
    window().showPage(c.page);
    QTest::keyClick(&window(), c.key);
    int total = 0;
    for (const auto& [name, count] : clicks) total += count;
    if (c.button) {
      EXPECT_EQ(clicks[QString::fromLatin1(c.button)], 1) << c.page << " " << c.button;
      EXPECT_EQ(total, 1) << c.page;
    } else {
      EXPECT_EQ(total, 0) << c.page << " key " << c.key;
    }
  }
  // F1 moves the slider to its minimum 1 and F4 to its maximum 9 only on the editor page; on the
  // dashboard F1 leaves it at 9.
  window().showPage(TFormMain::PageEditor);
  QTest::keyClick(&window(), Qt::Key_F1);
  EXPECT_EQ(track->value(), 1);
  QTest::keyClick(&window(), Qt::Key_F4);
  EXPECT_EQ(track->value(), 9);
  window().showPage(TFormMain::PageDashboard);
  QTest::keyClick(&window(), Qt::Key_F1);
  EXPECT_EQ(track->value(), 9);
}

TEST_F(MainWindowTest, HelpMenu) {
  UrlRecorder recorder;
  // https links go to the recorder rather than a browser; the handler is removed before the
  // assertions so a failure cannot leave it set.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
  child<QAction>(window(), "MenuItemWebsite")->trigger();
  child<QAction>(window(), "MenuItemDocGerman")->trigger();
  child<QAction>(window(), "MenuItemDocEnglish")->trigger();
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  const QString site = QString::fromLatin1(kWebsiteUrl);
  EXPECT_EQ(recorder.urls, (QStringList{site, site + "dokuwiki/doku.php?id=de:wh5:doc:start",
                                        site + "dokuwiki/doku.php?id=en:wh5:doc:start"}));

  child<QAction>(window(), "MenuItemShortcuts")->trigger();
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].title, "Information");
  EXPECT_EQ(m_messages.shown[0].icon, MessageInterface::Icon::Information);
  EXPECT_TRUE(m_messages.shown[0].text.startsWith("Keyboard shortcuts\r\rEditor\rF1: first vocabulary item"));
}

// Translates a few texts, as a loaded catalogue would.
class FakeCatalogue final : public QTranslator {
public:
  // An empty result means no translation, so every other text stays in its English source.
  QString translate(const char*, const char* source, const char*, int) const override {
    const QString text = QString::fromUtf8(source);
    if (text == "Recently opened vocabulary files") return QStringLiteral("Zuletzt geöffnete Dateien");
    if (text == "Extras") return QStringLiteral("Extras!");
    if (text == "Create new vocabulary file") return QStringLiteral("Neue Vokabeldatei anlegen");
    return {};
  }
  // Reported as not empty so that installing it sends the language change; Qt skips that for an
  // empty translator.
  bool isEmpty() const override { return false; }
};

TEST_F(MainWindowTest, LanguageChangeRetranslatesTheWindow) {
  FakeCatalogue catalogue;
  // Events are processed after installing and after removing, so the window sees each language
  // change before the texts are read.
  QCoreApplication::installTranslator(&catalogue);
  QCoreApplication::processEvents();
  auto* recent = child<QComboBox>(window(), "ComboBoxMRUVocabularyFiles");
  EXPECT_EQ(recent->itemText(0), "Zuletzt geöffnete Dateien");
  EXPECT_EQ(child<QMenu>(window(), "MenuItemExtras")->title(), "Extras!");
  EXPECT_EQ(child<QPushButton>(window(), "BitBtnStartNew")->text(), "Neue Vokabeldatei anlegen");
  QCoreApplication::removeTranslator(&catalogue);
  QCoreApplication::processEvents();
  EXPECT_EQ(recent->itemText(0), "Recently opened vocabulary files");
}

class CommandLineStartTest : public ::testing::Test {
protected:
  void TearDown() override { db_free(); }
  ScriptedMessages m_messages;
  VocabularyFixture m_file;
};

TEST_F(CommandLineStartTest, FileNamedFirstIsOpenedThenHelpShown) {
  // Arguments as on a command line: the file first, then the help switch.
  TemporaryUserDirectory user({m_file.path(), QStringLiteral("-h")});
  TFormMain window;
  window.initAtFirstStart();
  EXPECT_EQ(window.currentPage(), TFormMain::PageDashboard);
  // The window is in the same state as after opening the file by hand: merging is disabled and the
  // status bar is filled.
  EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("MenuItemMergeFiles"))->isEnabled());
  // The status bar names the file and its items, as after opening it by hand.
  EXPECT_EQ(child<QLabel>(window, "StatusBarPanel0")->text(), m_file.path());
  EXPECT_EQ(child<QLabel>(window, "StatusBarPanel1")->text(), "0 vocabulary items");
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].title, "Wortholm");
  EXPECT_TRUE(m_messages.shown[0].text.startsWith("Wortholm 5.0 alpha 24\n\nUsage: wortholm5"));
}

TEST_F(CommandLineStartTest, MissingFileIsIgnoredSilently) {
  // Names a file that does not exist in the fixture's folder; the start page stays and no message
  // appears.
  TemporaryUserDirectory user({m_file.directory() + QStringLiteral("/absent.vok5")});
  TFormMain window;
  window.initAtFirstStart();
  EXPECT_EQ(window.currentPage(), TFormMain::PageStart);
  EXPECT_TRUE(m_messages.shown.empty());
}

}  // namespace

#include "main_window_test.moc"
