/*
 * Drives the main window's vocabulary editor page with simulated keys and mouse clicks, then
 * checks both what the widgets show and what lands in the SQLite file. Tests build lessons and
 * items with VocabularyBuilder on a VocabularyFixture file. enter() then opens that file in a
 * fresh TFormMain and shows the editor for one lesson. Widgets are found by object name, most
 * dialogs are answered from the ScriptedMessages queue, and stored values are read back with SQL
 * through the fixture. EditorFilesTest adds a two-item lesson and covers pictures and
 * pronunciation files, the latter through a recording audio backend.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string_view>

#include "base/helper_functions.h"
#include "base/preferences.h"
#include "base/ui/message_boxes.h"
#include "app/ui/form_main.h"
#include "audio/audio_backend.h"
#include "audio/playback.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/settings.h"
#include "editing/lesson_table_model.h"
#include "editing/ui/editor_page.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_builder.h"
#include "support/vocabulary_fixture.h"

namespace {

// Remembers what the editor asks the audio library to play and stop.
class RecordingAudio final : public AudioBackend {
public:
  // Holds references to the test's list and counter, so both must outlive the backend;
  // PronunciationFiles removes the backend before its locals go away.
  explicit RecordingAudio(QStringList& loaded, int& stops) : m_loaded(loaded), m_stops(stops) {}
  bool load() override { return true; }
  void unload() override {}
  // Places kRequiredAudioMajorVersion in the upper 16 bits of the reported version, with zeros
  // below.
  std::uint32_t getVersion() override { return kRequiredAudioMajorVersion << 16; }
  bool init(int) override { return true; }
  int errorGetCode() override { return 0; }
  QString errorText() override { return {}; }
  void free() override {}
  // Each load appends the path and returns the new list length as the handle, so the first sample
  // is 1, the second 2, and no handle is 0.
  std::uint32_t sampleLoad(const QString& path) override {
    m_loaded << path;
    return static_cast<std::uint32_t>(m_loaded.size());
  }
  // Uses the sample handle itself as the channel number.
  std::uint32_t sampleGetChannel(std::uint32_t sample) override { return sample; }
  void channelPlay(std::uint32_t) override {}
  void channelStop(std::uint32_t) override {}
  // Only stopping a sample is counted; channelStop leaves the counter untouched.
  void sampleStop(std::uint32_t) override { ++m_stops; }
  bool isPlaying(std::uint32_t) override { return false; }

private:
  QStringList& m_loaded;
  int& m_stops;
};

// Each test gets a temporary user directory, a scripted message interface, a vocabulary file with
// the language names English and German, and a freshly initialised main window; the file is opened
// only when a test calls enter().
class EditorPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_window = std::make_unique<TFormMain>();
    // The window is built in SetUp, before the test body adds lessons, so the builders write to
    // the file before openVocabularyFile in enter() loads it.
    m_window->initAtFirstStart();
  }
  void TearDown() override {
    // The window is released before db_free, so its destruction runs while the database is still
    // in place; db_free runs even for tests that never opened the file.
    m_window.reset();
    db_free();
  }

  // Opens the file and enters the editor with the lesson, the window shown
  // and active so that the focus moves as it does for the learner.
  void enter(const QString& lesson) {
    // ASSERT_* inside this helper returns only from enter(), not from the calling test.
    ASSERT_TRUE(m_window->openVocabularyFile(m_file.path(), 0));
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // qWaitForWindowActive blocks until activation is confirmed, so later checks through
    // focusName() and focusWidget() see the editor's own focus moves.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    page().editor_show(lesson);
    // Messages shown while opening the file are dropped, so tests count only those caused by their
    // own steps.
    m_messages.clear();
  }
  EditorPage& page() { return *m_window->editorPage(); }
  template <class T>
  T* widget(const char* name) {
    // Searches the editor page's children recursively by object name; a missing one is reported
    // with that name and nullptr is returned.
    T* found = page().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QPlainTextEdit* memo(const char* name) { return widget<QPlainTextEdit>(name); }
  QString navigation() {
    auto* label = widget<QLabel>("LabelNavigation");
    // Returns the literal hidden for a hidden label, so tests compare one string such as 2/3 or
    // hidden.
    return label->isHidden() ? QStringLiteral("hidden") : label->text();
  }
  bool shown(const char* name) { return !widget<QWidget>(name)->isHidden(); }
  QString emptyState() {
    auto* label = widget<QLabel>("LabelEditorEmptyState");
    return label->isHidden() ? QStringLiteral("hidden") : label->text();
  }
  // Keys go to whatever widget has focus now, so tests either move focus first or rely on the
  // editor moving it.
  void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Falls back to the main window when nothing has focus, as after entering a file without
    // lessons.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(), key, modifiers);
  }
  void click(const char* name) { QTest::mouseClick(widget<QAbstractButton>(name), Qt::LeftButton); }
  // Column name and ID are spliced into the SQL text, and the value comes back as a string, so
  // numbers compare as text such as 3.
  QString stored(int id, const char* column) {
    return m_file.queryValue(QStringLiteral("SELECT %1 FROM Vocabulary WHERE VocabularyID=%2").arg(column).arg(id))
        .toString();
  }
  int count(const QString& sql) { return m_file.queryValue(sql).toInt(); }
  // Empty when no widget has focus.
  QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

  // Members are built in declaration order, which m_builder needs because it takes m_file;
  // m_window is declared last and so would be destroyed first even without TearDown.
  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_file{QStringLiteral("Editor"), QStringLiteral("English"), QStringLiteral("German")};
  VocabularyBuilder m_builder{m_file};
  std::unique_ptr<TFormMain> m_window;
};

TEST_F(EditorPageTest, ItemsAreTypedWithTheKeyboardAlone) {
  // Items created through the editor should start in box 3 in both directions, checked below
  // through Box12 and Box21.
  writePreference(pref::StartingBox, "3");
  m_builder.lesson("Words");
  enter("Words");
  // An empty lesson offers only the add button, and says so.
  EXPECT_TRUE(shown("BitBtnEditorAddNew"));
  EXPECT_FALSE(shown("PanelEditor"));
  EXPECT_FALSE(shown("BitBtnEditorDeleteVocabularyItem"));
  EXPECT_EQ(navigation(), "hidden");
  EXPECT_EQ(emptyState(),
            "This lesson has no vocabulary items yet. Add the first one with \"Add new vocabulary item\".");

  // Adding to the empty lesson shows the fields, counts 1/1 and puts the cursor into the first
  // language field.
  click("BitBtnEditorAddNew");
  EXPECT_EQ(navigation(), "1/1");
  EXPECT_EQ(emptyState(), "hidden");
  EXPECT_EQ(focusName(), "MemoEditorLang1Voc");
  // Leading and trailing blanks are typed here; the stored values below come out trimmed.
  type("  the house ");
  // Return in the first language field only moves focus to the second field.
  key(Qt::Key_Return);
  EXPECT_EQ(focusName(), "MemoEditorLang2Voc");
  type("das Haus  ");
  key(Qt::Key_Return);  // the last item: a new one follows
  EXPECT_EQ(navigation(), "2/2");
  EXPECT_EQ(focusName(), "MemoEditorLang1Voc");
  EXPECT_EQ(memo("MemoEditorLang1Voc")->toPlainText(), "");

  // The lesson started empty, so the smallest VocabularyID belongs to the first item typed.
  const int first = m_file.queryValue("SELECT min(VocabularyID) FROM Vocabulary").toInt();
  EXPECT_EQ(stored(first, "Language1"), "the house");
  EXPECT_EQ(stored(first, "Language2"), "das Haus");
  EXPECT_EQ(stored(first, "Synonyms1"), "");
  EXPECT_EQ(stored(first, "Box12"), "3");
  EXPECT_EQ(stored(first, "Box21"), "3");
  // A new item has no learning history: an empty last-learned value and a zero counter.
  EXPECT_EQ(stored(first, "LastLearned12"), "");
  EXPECT_EQ(stored(first, "Counter21"), "0");

  // Fill the rest of ten items the same way.
  for (int i = 2; i <= 10; ++i) {
    type(QStringLiteral("word %1").arg(i));
    key(Qt::Key_Enter, Qt::KeypadModifier);  // the keypad's Enter works too
    type(QStringLiteral("Wort %1").arg(i));
    key(Qt::Key_Return);
  }
  EXPECT_EQ(navigation(), "11/11");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Vocabulary"), 11);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Vocabulary WHERE Language1 = 'word 10' AND Language2 = 'Wort 10'"), 1);
  // The lesson grid's count for row 0 and the status bar follow the new items without a reload.
  EXPECT_EQ(page().lessonModel()->itemCount(0), 11);
  EXPECT_EQ(m_window->statusText(1), "11 vocabulary items");

  // Enter on an item that is not the last moves on instead of adding.
  key(Qt::Key_F1);
  EXPECT_EQ(navigation(), "1/11");
  // Return in the second field of item 1 of 11 shows item 2, whose first field holds word 2, and
  // the count stays 11.
  memo("MemoEditorLang2Voc")->setFocus();
  key(Qt::Key_Return);
  EXPECT_EQ(navigation(), "2/11");
  EXPECT_EQ(memo("MemoEditorLang1Voc")->toPlainText(), "word 2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Vocabulary"), 11);
}

TEST_F(EditorPageTest, EnterInTheOtherFields) {
  const int lesson = m_builder.lesson("L");
  m_builder.items({testItem(lesson, "one"), testItem(lesson, "two"), testItem(lesson, "three")});
  enter("L");
  // Each case puts the cursor at the end of one field of item 1 of 3, presses Return with the
  // given modifiers, and records where the editor went and what the field holds.
  struct Case {
    const char* field;
    Qt::KeyboardModifiers modifiers;
    const char* navigation;  // after the key
    const char* text;        // the field's text after the key
  };
  // Ctrl+Return and Ctrl+Shift+Return in fields other than the two vocabulary fields move to the
  // next item; in those two the editor stays on item 1, and plain or Shift+Return inside
  // multi-line text inserts a line break.
  const Case cases[] = {
      {"MemoEditorLang1Synonyms", Qt::ControlModifier, "2/3", ""},
      {"MemoEditorComment", Qt::ControlModifier | Qt::ShiftModifier, "2/3", ""},
      {"EditEditorImageFilename", Qt::ControlModifier, "2/3", ""},
      {"EditEditorLang2PronunciationFilename", Qt::ControlModifier, "2/3", ""},
      {"MemoEditorLang1Voc", Qt::ControlModifier, "1/3", "one"},     // nothing happens
      {"MemoEditorLang2Voc", Qt::ControlModifier, "1/3", "x"},
      {"MemoEditorLang1Synonyms", Qt::NoModifier, "1/3", "\n"},      // a new line
      {"MemoEditorLang1Voc", Qt::ShiftModifier, "1/3", "one\n"},
  };
  for (const Case& c : cases) {
    // Every case starts from item 1 of 3, reached through the lesson and the smallest ID and then
    // F1.
    page().editor_showLessonAndItem("L", m_file.queryValue("SELECT min(VocabularyID) FROM Vocabulary").toInt());
    key(Qt::Key_F1);
    QWidget* field = widget<QWidget>(c.field);
    field->setFocus();
    // The cursor goes to the end so that an inserted line break follows the existing text, giving
    // one plus a newline for Shift+Return.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) edit->moveCursor(QTextCursor::End);
    key(Qt::Key_Return, c.modifiers);
    EXPECT_EQ(navigation(), c.navigation) << c.field;
    // Text is compared only when the editor stayed on item 1; after a move, the field shows item
    // 2.
    if (QString(c.navigation) == "1/3") {
      auto* edit = qobject_cast<QPlainTextEdit*>(field);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->toPlainText(), c.text) << c.field;
      // Leave the item unchanged for the next case.
      page().editor_loadVocabularyItem();
    }
  }
  // Item 1 of 3 is never the last, so no Return added an item.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Vocabulary"), 3);
}

TEST_F(EditorPageTest, NavigationAcrossLessons) {
  const int a = m_builder.lesson("A");
  m_builder.lesson("B");  // empty
  const int c = m_builder.lesson("C");
  m_builder.items({testItem(a, "a1"), testItem(a, "a2"), testItem(c, "c1"), testItem(c, "c2"), testItem(c, "c3")});
  enter("A");
  struct Case {
    const char* lesson;
    int position;
    Qt::Key key;
    const char* expectedLesson;
    const char* expectedNavigation;
    const char* expectedText;  // language 1 shown, "" when the fields are hidden
  };
  // Each case selects a lesson, moves the track bar to a position and presses F1 (first), F2
  // (previous), F3 (next) or F4 (last). F2 and F3 cross lesson borders, passing through the empty
  // lesson B, and stop at the ends of the file.
  const Case cases[] = {
      {"A", 1, Qt::Key_F3, "A", "2/2", "a2"},
      {"A", 2, Qt::Key_F3, "B", "hidden", ""},
      {"B", 1, Qt::Key_F3, "C", "1/3", "c1"},
      {"B", 1, Qt::Key_F2, "A", "2/2", "a2"},  // an empty lesson goes back to the previous lesson's last item
      {"C", 1, Qt::Key_F2, "B", "hidden", ""},
      {"C", 3, Qt::Key_F3, "C", "3/3", "c3"},  // the last item of the last lesson
      {"A", 1, Qt::Key_F2, "A", "1/2", "a1"},  // the first item of the first lesson
      {"C", 1, Qt::Key_F4, "C", "3/3", "c3"},
      {"C", 3, Qt::Key_F1, "C", "1/3", "c1"},
      {"A", 2, Qt::Key_F1, "A", "1/2", "a1"},
  };
  for (const Case& c : cases) {
    page().editor_update(c.lesson);
    // The slider position selects the item within the lesson, counting from 1.
    page().findChild<QSlider*>("TrackBarEditor")->setValue(c.position);
    key(c.key);
    // Labels failures with lesson, position and F-key number; the F keys have consecutive key
    // codes, so Key_F3 gives 3.
    const QString where = QStringLiteral("%1/%2 key %3").arg(c.lesson).arg(c.position).arg(c.key - Qt::Key_F1 + 1);
    EXPECT_EQ(page().editor_getSelectedLesson(), c.expectedLesson) << qPrintable(where);
    EXPECT_EQ(navigation(), c.expectedNavigation) << qPrintable(where);
    // An empty expected text marks the case where the lesson is empty and the fields are hidden.
    EXPECT_EQ(shown("PanelEditor"), QString(c.expectedText) != "") << qPrintable(where);
    if (QString(c.expectedText) != "") {
      EXPECT_EQ(memo("MemoEditorLang1Voc")->toPlainText(), c.expectedText) << qPrintable(where);
    }
  }
  // The buttons do what the keys do.
  page().editor_update("A");
  // From item 1 of A: SpeedButton2 steps like F3 to 2/2, the end button stays there, SpeedButton2
  // then crosses into B, SpeedButton1 steps back to A's last item 2/2, and the start button goes
  // to 1/2.
  click("SpeedButton2");
  EXPECT_EQ(navigation(), "2/2");
  click("SpeedButtonEditorEnd");
  click("SpeedButton2");
  EXPECT_EQ(page().editor_getSelectedLesson(), "B");
  click("SpeedButton1");
  EXPECT_EQ(navigation(), "2/2");
  click("SpeedButtonEditorStart");
  EXPECT_EQ(navigation(), "1/2");
}

// Whichever way the lesson changes, the item, the track bar and "n/m" are
// the selected lesson's, and what is typed or added lands in that lesson.
TEST_F(EditorPageTest, TheItemShownBelongsToTheSelectedLesson) {
  const int a = m_builder.lesson("A");
  const int b = m_builder.lesson("B");
  const int c = m_builder.lesson("C");
  const std::vector<int> ids = m_builder.items(
      {testItem(a, "a1"), testItem(a, "a2"), testItem(b, "b1"), testItem(b, "b2"), testItem(b, "b3"), testItem(c, "c1")});
  enter("A");
  auto* grid = widget<QTableView>("StringGridEditorLessons");
  auto* track = widget<QSlider>("TrackBarEditor");
  LessonTableModel* model = page().lessonModel();
  // Checks the selected lesson, the n/m label, the track bar's value and maximum joined the same
  // way, and the first language text; how names the step in failures.
  const auto expectShown = [&](const char* lesson, const char* nav, const char* text, const char* how) {
    EXPECT_EQ(page().editor_getSelectedLesson(), lesson) << how;
    EXPECT_EQ(navigation(), nav) << how;
    EXPECT_EQ(QString(QString::number(track->value()) + "/" + QString::number(track->maximum())), nav) << how;
    EXPECT_EQ(memo("MemoEditorLang1Voc")->toPlainText(), text) << how;
  };
  // Clicks the centre of the name cell in the given grid row; rows 0, 1 and 2 hold the lessons A,
  // B and C.
  const auto clickLesson = [&](int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(row, 0)).center());
  };

  clickLesson(1);
  expectShown("B", "1/3", "b1", "mouse on B");
  // Typed text goes to the item shown, which belongs to B.
  memo("MemoEditorLang1Voc")->setFocus();
  // End and then ! append to b1, the first item of B; switching to C stores it, as the two
  // stored() checks show.
  key(Qt::Key_End);
  type("!");
  clickLesson(2);
  expectShown("C", "1/1", "c1", "mouse on C");
  EXPECT_EQ(stored(ids[2], "Language1"), "b1!");
  EXPECT_EQ(stored(ids[0], "Language1"), "a1");
  clickLesson(0);
  expectShown("A", "1/2", "a1", "mouse on A");
  // Item 2 of A is set through the track bar; clicking A again must not reset it to item 1.
  track->setValue(2);
  clickLesson(0);  // the lesson shown already keeps its item
  expectShown("A", "2/2", "a2", "mouse on A again");

  grid->setFocus();
  // Keys in the grid change lessons too: Down to B, Ctrl+End to the last row C, Up back to B.
  QTest::keyClick(grid, Qt::Key_Down);
  expectShown("B", "1/3", "b1!", "Down");
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  expectShown("C", "1/1", "c1", "Ctrl+End");
  QTest::keyClick(grid, Qt::Key_Up);
  expectShown("B", "1/3", "b1!", "Up");

  // A new item goes to the lesson clicked last.
  clickLesson(2);
  // C had one item, so the new one is 2/2 with empty fields, and B keeps its three.
  click("BitBtnEditorAddNew");
  expectShown("C", "2/2", "", "new item");
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vocabulary WHERE LessonsID=%1").arg(c)), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vocabulary WHERE LessonsID=%1").arg(b)), 3);

  // After a lesson operation the grid rebuilds; the item still follows the selection.
  m_messages.inputAnswers = {QString("B2")};
  // The scripted answer B2 is taken by the rename dialog for the selected lesson B.
  clickLesson(1);
  click("SpeedButtonEditorRenameLesson");
  expectShown("B2", "1/3", "b1!", "after rename");
  clickLesson(0);
  expectShown("A", "1/2", "a1", "mouse after rename");
  // Checks lesson A's mark; the delete button works on checked lessons, and the scripted answer 0
  // confirms.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(model->index(0, LessonTableModel::ColumnCheck)).center());
  m_messages.questionAnswers = {0};
  click("SpeedButtonEditorDeleteLesson");
  // With A gone, B2 is row 0 and stays selected with its item 1/3; row 1 is now C, holding c1 and
  // the item added above.
  expectShown("B2", "1/3", "b1!", "after delete");
  clickLesson(1);
  expectShown("C", "1/2", "c1", "mouse after delete");
}

TEST_F(EditorPageTest, ChangesAreStoredWhenTheEditorLeavesTheItem) {
  const int a = m_builder.lesson("A");
  const int b = m_builder.lesson("B");
  struct Case {
    const char* way;
    std::function<void()> leave;
  };
  // Every way of leaving the item must write the edit first: the next item, another lesson by
  // mouse, the dashboard, adding an item, and closing the window.
  const std::vector<Case> cases = {
      {"next item", [&] { key(Qt::Key_F3); }},
      {"other lesson", [&] {
         auto* grid = widget<QTableView>("StringGridEditorLessons");
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(1, 0)).center());
       }},
      {"dashboard", [&] { click("ToolButtonEditorDashboard"); }},
      {"adding an item", [&] { click("BitBtnEditorAddNew"); }},
      {"quitting", [&] {
         m_messages.questionAnswers = {0};  // "Really quit program?" - Yes
         m_window->close();
       }},
  };
  for (const Case& c : cases) {
    // Items are recreated each round, so the IDs are fresh and the first item again reads old.
    m_file.exec("DELETE FROM Vocabulary");
    const std::vector<int> ids = m_builder.items({testItem(a, "old"), testItem(a, "second"), testItem(b, "b1")});
    enter("A");
    memo("MemoEditorLang1Voc")->setFocus();
    // End puts the cursor after old, and the blank-padded text is stored trimmed as old new.
    key(Qt::Key_End);
    type(" new ");
    c.leave();
    EXPECT_EQ(stored(ids[0], "Language1"), "old new") << c.way;
    EXPECT_EQ(stored(ids[1], "Language1"), "second") << c.way;
    // Shows the window again before the next round, since the quitting case closed it.
    m_window->show();
  }
}

TEST_F(EditorPageTest, AddingAnItemStoresTheEditedOneBeforeInsertingTheNewOne) {
  // Were the new empty item inserted first, ending the program in between
  // would lose the typed pair and leave two empty items.
  const int a = m_builder.lesson("A");
  // A single item with empty text, so the typed word is the only change.
  const int edited = m_builder.items({testItem(a, "")})[0];
  enter("A");
  memo("MemoEditorLang1Voc")->setFocus();
  type("house");
  std::vector<std::pair<int, sqlite3_int64>> writes;  // operation, row of Vocabulary
  // The hook records each row change of table Vocabulary, in order, while the button runs. The
  // callback is a capture-free lambda so it converts to the C function pointer SQLite expects, and
  // writes arrives through the void pointer.
  sqlite3_update_hook(
      dbx::connection().getHandle(),
      [](void* target, int operation, const char*, const char* table, sqlite3_int64 row) {
        if (std::string_view(table) == "Vocabulary")
          static_cast<std::vector<std::pair<int, sqlite3_int64>>*>(target)->push_back({operation, row});
      },
      &writes);
  click("BitBtnEditorAddNew");
  // The hook is removed before writes goes out of scope.
  sqlite3_update_hook(dbx::connection().getHandle(), nullptr, nullptr);
  ASSERT_GE(writes.size(), 2u);
  // First the UPDATE of the edited row, then an INSERT; the inserted row's ID is not checked.
  EXPECT_EQ(writes[0], (std::pair<int, sqlite3_int64>{SQLITE_UPDATE, edited}));
  EXPECT_EQ(writes[1].first, SQLITE_INSERT);
  EXPECT_EQ(stored(edited, "Language1"), "house");
}

// A megabyte in one line without a blank (laid out word by word it froze the
// window for minutes) is shown whole, wrapped anywhere, and stays editable;
// the next ordinary item wraps at word boundaries again. The lesson grid shows
// a name of that length cut with "…" and still finds the lesson by it.
TEST_F(EditorPageTest, TextsOfAMegabyteInOneLineStayEditable) {
  // 1 << 20 gives 1,048,576 x characters with no blank; the same text serves as lesson name and
  // item.
  const QString huge(1 << 20, QLatin1Char('x'));
  const int lesson = m_builder.lesson(huge);
  const std::vector<int> ids = m_builder.items({testItem(lesson, huge), testItem(lesson, "two words")});
  enter(huge);
  QPlainTextEdit* field = memo("MemoEditorLang1Voc");
  EXPECT_EQ(field->toPlainText(), huge);
  EXPECT_EQ(field->wordWrapMode(), QTextOption::WrapAnywhere);
  const auto* grid = widget<QTableView>("StringGridEditorLessons");
  // shownText, a support helper, gives the cut form, while the selected lesson still reports the
  // full name.
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), shownText(huge));
  EXPECT_EQ(page().editor_getSelectedLesson(), huge);

  field->setFocus();
  // Ctrl+End moves to the end of the whole document, so y is appended after the last x.
  key(Qt::Key_End, Qt::ControlModifier);
  type("y");
  key(Qt::Key_F3);
  EXPECT_EQ(stored(ids[0], "Language1"), huge + "y");
  // F3 shows the second item, and the wrap mode returns to word boundaries.
  EXPECT_EQ(field->toPlainText(), "two words");
  EXPECT_EQ(field->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

  // Pasting such a text into an ordinary item chooses the wrapping before the
  // text is laid out.
  QApplication::clipboard()->setText(huge);
  field->setFocus();
  // After pasting, the text is the pasted megabyte plus the 9 characters of two words, wherever
  // the cursor stood.
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->wordWrapMode(), QTextOption::WrapAnywhere);
  EXPECT_EQ(field->toPlainText().size(), huge.size() + QString("two words").size());
}

TEST_F(EditorPageTest, AnUntouchedItemIsNotWritten) {
  const int lesson = m_builder.lesson("A");
  const std::vector<int> ids = m_builder.items({testItem(lesson, "one"), testItem(lesson, "two")});
  // Untrimmed text that only a write through the editor would trim.
  m_file.exec(QStringLiteral("UPDATE Vocabulary SET Comment = ' raw ' WHERE VocabularyID = %1").arg(ids[0]));
  enter("A");
  // F3 and the dashboard both leave item one without a key in any field, so the leading and
  // trailing blanks survive.
  key(Qt::Key_F3);
  click("ToolButtonEditorDashboard");
  EXPECT_EQ(stored(ids[0], "Comment"), " raw ");
  // Leaving for the dashboard leaves no current item, reported as -1.
  EXPECT_EQ(page().currentVocabularyID(), -1);
}

TEST_F(EditorPageTest, DeletingItems) {
  const int a = m_builder.lesson("A");
  const int b = m_builder.lesson("B");
  const std::vector<int> ids = m_builder.items({testItem(a, "a1"), testItem(a, "a2"), testItem(b, "b1")});
  // The phase recorded for lesson A gives the one Statistics row checked below.
  VocabularyBuilder::Phase phase;
  phase.lesson = a;
  m_builder.phase(phase);
  enter("A");

  m_messages.questionAnswers = {1};  // "No"
  click("BitBtnEditorDeleteVocabularyItem");
  // Only one question was shown, and answered No it deleted nothing.
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "Do you really want to delete the current vocabulary item?");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Vocabulary"), 3);

  // Answer 0 confirms; the next item a2 moves up to 1/1.
  m_messages.questionAnswers = {0};
  click("BitBtnEditorDeleteVocabularyItem");
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vocabulary WHERE VocabularyID=%1").arg(ids[0])), 0);
  EXPECT_EQ(navigation(), "1/1");
  EXPECT_EQ(memo("MemoEditorLang1Voc")->toPlainText(), "a2");
  EXPECT_EQ(page().lessonModel()->itemCount(0), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Statistics"), 1);  // statistics stay

  // The only item: the lesson stays, empty.
  m_messages.questionAnswers = {0};
  // Deleting the last item of A leaves A selected and empty with only the add button; b1 of lesson
  // B remains.
  click("BitBtnEditorDeleteVocabularyItem");
  EXPECT_EQ(page().editor_getSelectedLesson(), "A");
  EXPECT_EQ(page().lessonModel()->itemCount(0), 0);
  EXPECT_FALSE(shown("PanelEditor"));
  EXPECT_TRUE(shown("BitBtnEditorAddNew"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Vocabulary"), 1);
}

// The real question boxes: a hurried Enter or Escape deletes nothing.
TEST_F(EditorPageTest, EnterOrEscapeOnADeleteQuestionKeepsEverything) {
  const int a = m_builder.lesson("A");
  m_builder.items({testItem(a, "a1"), testItem(a, "a2")});
  enter("A");
  // Real message boxes replace the scripted ones for this test, and m_messages is put back at its
  // end, so boxes must stay alive until then.
  MessageBoxes boxes;
  setMessageInterface(&boxes);
  auto* grid = widget<QTableView>("StringGridEditorLessons");
  // Checks lesson A so that the delete-lesson button asks its question instead of reporting that
  // nothing is checked.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(page().lessonModel()->index(0, LessonTableModel::ColumnCheck)).center());
  ASSERT_EQ(page().editor_countCheckedLessons(), 1);
  for (const char* button : {"BitBtnEditorDeleteVocabularyItem", "SpeedButtonEditorDeleteLesson"}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      bool asked = false;
      // The zero timer fires once the modal box runs its event loop. It presses the key on the box
      // and rejects a box that is still open, so click() returns in every case.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        QTest::keyClick(box, key);
        if (box->isVisible()) box->reject();
      });
      click(button);
      EXPECT_TRUE(asked) << button;
      // Two buttons times two keys give four questions, after each of which both items and the
      // lesson remain.
      EXPECT_EQ(count("SELECT COUNT(*) FROM Vocabulary"), 2) << button << " key " << key;
      EXPECT_EQ(count("SELECT COUNT(*) FROM Lessons"), 1) << button << " key " << key;
    }
  }
  setMessageInterface(&m_messages);
}

TEST_F(EditorPageTest, AFileWithoutLessons) {
  // An empty lesson name, as the file has no lessons.
  enter("");
  EXPECT_EQ(page().lessonModel()->rowCount(), 0);
  EXPECT_EQ(page().editor_getSelectedLesson(), "");
  EXPECT_FALSE(shown("BitBtnEditorAddNew"));
  EXPECT_FALSE(shown("PanelEditor"));
  EXPECT_EQ(navigation(), "hidden");
  EXPECT_EQ(emptyState(), "This file has no lessons yet. Create one with the button \"Add lesson\" beside the lesson list.");
  // F2 and F3 go to the window, since key() falls back there; with nothing to move to, they show
  // no message.
  key(Qt::Key_F2);
  key(Qt::Key_F3);
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(EditorPageTest, CheckMarksAndTheLessonButtons) {
  const int a = m_builder.lesson("A");
  const int b = m_builder.lesson("B");
  m_builder.lesson("C");
  m_builder.items({testItem(a, "a1"), testItem(a, "a2"), testItem(b, "b1")});
  VocabularyBuilder::Phase phase;
  phase.lesson = a;
  m_builder.phase(phase);
  enter("A");
  LessonTableModel* model = page().lessonModel();
  auto* grid = widget<QTableView>("StringGridEditorLessons");
  auto clickCell = [&](int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(row, column)).center());
  };
  // Column 2 holds the check marks: a header of three blanks and a width of 28 pixels.
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "   ");
  EXPECT_EQ(grid->columnWidth(2), 28);

  // Clicking a check cell toggles its mark: A and C on, then C off.
  clickCell(0, 2);
  clickCell(2, 2);
  EXPECT_EQ(model->checkedLessons(), QStringList({"A", "C"}));
  clickCell(2, 2);
  EXPECT_EQ(model->checkedLessons(), QStringList({"A"}));
  auto* menu = page().findChild<QMenu*>("PopupMenuEditorCheckLessons");
  ASSERT_NE(menu, nullptr);
  QAction* checkAll = nullptr;
  QAction* uncheckAll = nullptr;
  // Finds the menu's actions by object name, so their order does not matter.
  for (QAction* action : menu->actions()) {
    if (action->objectName() == "MenuItemCheckAll") checkAll = action;
    if (action->objectName() == "MenuItemUncheckAll") uncheckAll = action;
  }
  ASSERT_TRUE(checkAll && uncheckAll);
  EXPECT_EQ(checkAll->text(), "Check all lessons");
  checkAll->trigger();
  EXPECT_EQ(page().editor_countCheckedLessons(), 3);
  uncheckAll->trigger();
  EXPECT_EQ(page().editor_countCheckedLessons(), 0);

  // The selected row alone is no check mark.
  click("SpeedButtonEditorDeleteLesson");
  // One message and no question are shown.
  EXPECT_EQ(m_messages.texts(), QStringList({"No lessons are selected!"}));

  // Merge the checked lessons A and B into D through the button.
  clickCell(0, 2);
  clickCell(1, 2);
  m_messages.inputAnswers = {QString("D")};
  m_messages.questionAnswers = {0};
  // The input answer D names the merged lesson and 0 confirms; A and B are replaced by D with
  // their 3 items, listed after C, and the Statistics row of A is gone.
  click("SpeedButtonEditorMergeLessons");
  EXPECT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->lessonName(0), "C");
  EXPECT_EQ(model->lessonName(1), "D");
  EXPECT_EQ(model->itemCount(1), 3);
  EXPECT_EQ(page().editor_countCheckedLessons(), 0);  // marks do not survive a rebuild
  EXPECT_EQ(count("SELECT COUNT(*) FROM Statistics"), 0);

  // Add and rename through the buttons; the new lesson is selected and empty.
  m_messages.inputAnswers = {QString(" 03.11.2021 Verbs ")};
  // The name entered with blanks is stored trimmed and selected; the new lesson has no items, so
  // the fields stay hidden.
  click("SpeedButtonEditorAddLesson");
  EXPECT_EQ(page().editor_getSelectedLesson(), "03.11.2021 Verbs");
  EXPECT_FALSE(shown("PanelEditor"));
  // With this preference the rename dialog proposes the name with its day.month.year prefix turned
  // into year-month-day. The nullopt answer cancels, and only the proposed value in the request is
  // checked.
  writePreference(pref::RenameLessonsSuggestYMD, "1");
  ScriptedMessages& dialogs = m_messages;
  dialogs.clearRequests();
  m_messages.inputAnswers = {std::nullopt};
  click("SpeedButtonEditorRenameLesson");
  ASSERT_EQ(dialogs.inputs.size(), 1u);
  EXPECT_EQ(dialogs.inputs[0].value, "2021-11-03 Verbs");
}

TEST_F(EditorPageTest, ShowLessonAndItem) {
  const int a = m_builder.lesson("A");
  const int b = m_builder.lesson("B");
  const std::vector<int> ids = m_builder.items({testItem(a, "a1"), testItem(b, "b1"), testItem(b, "b2"), testItem(b, "b3")});
  enter("A");
  // ids[2] is b2, the second of B's three items, hence 2/3.
  page().editor_showLessonAndItem("B", ids[2]);
  EXPECT_EQ(page().editor_getSelectedLesson(), "B");
  EXPECT_EQ(navigation(), "2/3");
  EXPECT_EQ(page().currentVocabularyID(), ids[2]);
  EXPECT_EQ(memo("MemoEditorLang1Voc")->toPlainText(), "b2");
}

TEST_F(EditorPageTest, LanguageNamesAndCaptions) {
  m_builder.lesson("A");
  enter("A");
  EXPECT_EQ(widget<QLabel>("LabelEditorLanguage1")->text(), "English");
  EXPECT_EQ(widget<QLabel>("LabelEditorLanguage2")->text(), "German");
  EXPECT_EQ(widget<QLabel>("LabelEditorVocItem")->text(), "Vocabulary item:");
  EXPECT_EQ(widget<QLabel>("LabelEditorImageFile")->text(), "Image file:");
  // A description of blanks only counts as none, and the label falls back to Language 2 after the
  // refresh.
  db_setSetting("DescriptionLanguage2", "   ");
  page().editor_update("");
  EXPECT_EQ(widget<QLabel>("LabelEditorLanguage2")->text(), "Language 2");
}

TEST_F(EditorPageTest, CharacterTableTargetAndTouchedFlag) {
  const int lesson = m_builder.lesson("A");
  m_builder.items({testItem(lesson, "a1")});
  enter("A");
  std::vector<QString> targets;
  QObject receiver;  // ends the connection before `targets` goes away
  QObject::connect(&page(), &EditorPage::characterTableTargetChanged, &receiver, [&](QPlainTextEdit* memo) {
    targets.push_back(memo ? memo->objectName() : QStringLiteral("none"));
  });
  struct Case {
    const char* field;
    bool memo;  // only the seven memos are targets of the character table
  };
  const Case cases[] = {
      {"MemoEditorLang1Voc", true},       {"MemoEditorLang2Synonyms", true},
      {"MemoEditorComment", true},        {"EditEditorImageFilename", false},
      {"EditEditorLang1PronunciationFilename", false}, {"MemoEditorLang2Pronunciation", true},
  };
  // For each field, focus goes from the grid to the field and back. A memo announces itself and
  // then null, recorded as none; a line edit emits nothing.
  for (const Case& c : cases) {
    widget<QWidget>("StringGridEditorLessons")->setFocus();
    targets.clear();
    widget<QWidget>(c.field)->setFocus();
    widget<QWidget>("StringGridEditorLessons")->setFocus();
    const std::vector<QString> expected =
        c.memo ? std::vector<QString>{c.field, "none"} : std::vector<QString>{};
    EXPECT_EQ(targets, expected) << c.field;
  }
  // The character table marks the item as touched when it inserts.
  EXPECT_FALSE(page().vocabularyChanged());
  page().setVocabularyToChanged();
  EXPECT_TRUE(page().vocabularyChanged());
  // So does any key in a field, even one that changes no text.
  page().editor_loadVocabularyItem();
  memo("MemoEditorComment")->setFocus();
  // Left moves the cursor without changing text and still sets the flag on the reloaded item.
  key(Qt::Key_Left);
  EXPECT_TRUE(page().vocabularyChanged());
}

TEST_F(EditorPageTest, PictureHintNamesTheImageDirectory) {
  m_builder.items({testItem(m_builder.lesson("A"), "a1")});
  enter("A");
  auto* picture = widget<QLabel>("ImageEditor");
  // The tooltip is present after an Enter event, so the test sends one directly instead of moving
  // the mouse.
  QEvent enterEvent(QEvent::Enter);
  QApplication::sendEvent(picture, &enterEvent);
  EXPECT_EQ(picture->toolTip(), "Absolute path to image directory:\n" + QDir::cleanPath(m_file.directory()) +
                                    "\nGo to \"File settings\" to change it!");
}

// Adds lesson A with items a1 and a2 after the base SetUp and before any test opens the file;
// m_ids holds their IDs in that order.
class EditorFilesTest : public EditorPageTest {
protected:
  void SetUp() override {
    EditorPageTest::SetUp();
    const int lesson = m_builder.lesson("A");
    m_ids = m_builder.items({testItem(lesson, "a1"), testItem(lesson, "a2")});
  }
  QString directory() const { return m_file.directory(); }
  std::vector<int> m_ids;
};

TEST_F(EditorFilesTest, PictureFromTheClipboard) {
  enter("A");
  QImage red(400, 200, QImage::Format_RGB32);
  red.fill(Qt::red);
  QApplication::clipboard()->setImage(red);
  // The clipboard picture is saved as a JPEG in the file's directory, and its name is stored for
  // item one at once, without leaving the item.
  click("SpeedButtonGetImageFromClipboard");
  const QString name = widget<QLineEdit>("EditEditorImageFilename")->text();
  EXPECT_TRUE(QFileInfo(directory() + "/" + name).isFile()) << qPrintable(name);
  EXPECT_TRUE(name.endsWith(".jpg"));
  EXPECT_EQ(stored(m_ids[0], "ImageFilename"), name);
  ASSERT_FALSE(widget<QLabel>("ImageEditor")->pixmap().isNull());
  // 400 by 200 scaled by 170/400 gives 170 by 85.
  EXPECT_EQ(widget<QLabel>("ImageEditor")->pixmap().size(), QSize(170, 85));  // scaled down, proportions kept
  EXPECT_TRUE(m_messages.shown.empty());

  // Pasted twice: each item keeps its own picture.
  key(Qt::Key_F3);
  QImage blue(40, 40, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  QApplication::clipboard()->setImage(blue);
  // The second picture gets its own file name, so item one's file is not overwritten.
  click("SpeedButtonGetImageFromClipboard");
  const QString second = stored(m_ids[1], "ImageFilename");
  EXPECT_FALSE(second.isEmpty());
  EXPECT_NE(second, name);
  EXPECT_EQ(widget<QLabel>("ImageEditor")->pixmap().size(), QSize(40, 40));  // small pictures are not enlarged
  key(Qt::Key_F1);
  EXPECT_EQ(widget<QLabel>("ImageEditor")->pixmap().size(), QSize(170, 85));  // read back from the JPEG file
}

TEST_F(EditorFilesTest, ClipboardWithoutPicture) {
  enter("A");
  QApplication::clipboard()->setText("no picture");
  click("SpeedButtonGetImageFromClipboard");
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].title, "Information");
  EXPECT_EQ(m_messages.shown[0].text, "The clipboard does not contain a valid image.");
  EXPECT_EQ(widget<QLineEdit>("EditEditorImageFilename")->text(), "");
  EXPECT_EQ(stored(m_ids[0], "ImageFilename"), "");
  // No JPEG was written to the directory.
  EXPECT_TRUE(QDir(directory()).entryList({"*.jpg"}).isEmpty());
}

TEST_F(EditorFilesTest, ChoosingAnImageFile) {
  QTemporaryDir elsewhere;
  QImage tall(100, 340, QImage::Format_RGB32);
  tall.fill(Qt::green);
  // 100 by 340 scaled by 170/340 gives 50 by 170, so both test pictures end up inside a 170-pixel
  // square.
  ASSERT_TRUE(tall.save(directory() + "/tall.png"));
  ASSERT_TRUE(tall.save(elsewhere.filePath("far.png")));
  enter("A");
  ScriptedMessages& dialogs = m_messages;
  dialogs.clearRequests();
  // The scripted file answer picks the picture inside the image directory; only its name is kept.
  m_messages.fileAnswers = {directory() + "/tall.png"};
  click("ButtonEditorSelectImage");
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs[0].title, "Open image file");
  EXPECT_EQ(dialogs.fileDialogs[0].detail, "Image file (*.jpg, *.png)|*.jpg;*.png");
  EXPECT_EQ(widget<QLineEdit>("EditEditorImageFilename")->text(), "tall.png");
  EXPECT_EQ(stored(m_ids[0], "ImageFilename"), "tall.png");
  EXPECT_EQ(widget<QLabel>("ImageEditor")->pixmap().size(), QSize(50, 170));

  // A file outside the image directory is stored by name only and shows nothing.
  m_messages.fileAnswers = {elsewhere.filePath("far.png")};
  click("ButtonEditorSelectImage");
  EXPECT_EQ(stored(m_ids[0], "ImageFilename"), "far.png");
  EXPECT_TRUE(widget<QLabel>("ImageEditor")->pixmap().isNull());

  // Cancelled: nothing changes.
  click("ButtonEditorSelectImage");
  // With the scripted file answers used up, the dialog returns no file and the name stays far.png.
  EXPECT_EQ(stored(m_ids[0], "ImageFilename"), "far.png");
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(EditorFilesTest, PronunciationFiles) {
  QStringList played;
  int stops = 0;
  // The recording backend is set before init, so loads and stops are recorded instead of played.
  // It is removed at the end because it refers to played and stops.
  bass_setBackend(std::make_unique<RecordingAudio>(played, stops));
  bass_init();
  QTemporaryDir elsewhere;
  writeTextFile(elsewhere.filePath("hello.ogg"), "sound");
  enter("A");
  // The subdirectory is set after enter(), and that directory does not exist yet.
  db_setSetting("PronunciationSubdirectory", "sounds");
  const QString sounds = directory() + "/sounds";

  // No pronunciation directory: no dialog.
  ScriptedMessages& dialogs = m_messages;
  dialogs.clearRequests();
  // Without the directory no file dialog opens, and one message names the full missing path.
  click("ButtonEditorSelectPronunciation1");
  EXPECT_TRUE(dialogs.fileDialogs.empty());
  EXPECT_EQ(m_messages.texts(),
            QStringList({"The pronunciation directory " + sounds + " does not exist. Please check the file settings!"}));

  ASSERT_TRUE(QDir(directory()).mkdir("sounds"));
  m_messages.clear();
  m_messages.fileAnswers = {elsewhere.filePath("hello.ogg")};
  // The dialog starts in the pronunciation directory; a file chosen elsewhere keeps only its name.
  click("ButtonEditorSelectPronunciation2");
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs[0].title, "Open pronunciation file");
  EXPECT_EQ(dialogs.fileDialogs[0].detail, "Sound file (*.mp3, *.ogg, *.wav)|*.mp3;*.ogg;*.wav");
  EXPECT_EQ(dialogs.fileDialogs[0].value, sounds);
  EXPECT_EQ(widget<QLineEdit>("EditEditorLang2PronunciationFilename")->text(), "hello.ogg");

  // The name is looked up in the pronunciation directory only.
  click("SpeedButtonEditorPlay2");
  EXPECT_TRUE(played.isEmpty());
  writeTextFile(sounds + "/hello.ogg", "sound");
  click("SpeedButtonEditorPlay2");
  EXPECT_EQ(played, QStringList({sounds + "/hello.ogg"}));
  click("SpeedButtonEditorPlay1");  // empty field
  EXPECT_EQ(played.size(), 1);
  // The stop button reaches the backend's sampleStop, the only member that counts.
  click("SpeedButtonEditorStop1");
  EXPECT_EQ(stops, 1);

  key(Qt::Key_F3);  // the chosen name is stored when the item is left
  EXPECT_EQ(stored(m_ids[0], "PronunciationFilename2"), "hello.ogg");
  EXPECT_TRUE(m_messages.shown.empty());
  bass_setBackend(nullptr);
}

}  // namespace
