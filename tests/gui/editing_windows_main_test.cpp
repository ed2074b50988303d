/*
 * Tests the correction and search windows as the main window opens them from its learning and
 * editor pages. The fixture builds one lesson with two items, writes settings and preferences,
 * then shows and activates the main window and opens the file. Each test then drives the window
 * with keys and clicks and checks the widgets and the database. A modal dialog is answered through
 * whenShown, which polls until the dialog is visible and then acts from inside the dialog's own
 * loop. The key or click that opened the dialog therefore returns only after that action has
 * finished.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#include "app/ui/form_main.h"
#include "base/preferences.h"
#include "dialogs/ui/form_character_table.h"
#include "editing/ui/editor_page.h"
#include "editing/ui/form_correct.h"
#include "editing/ui/form_search.h"
#include "editing/vocabulary_table_model.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

namespace {

// Acts in a modal window once its own loop shows it.
void whenShown(QWidget* window, std::function<void()> act) {
  // Parented to the window, the timer polls every 5 ms and is deleted along with the window if it
  // never fires its action.
  auto* timer = new QTimer(window);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, window, [timer, window, act] {
    // The timer starts before the dialog is shown, so ticks that come before its loop shows it are
    // skipped.
    if (!window->isVisible()) return;
    // Stopping first keeps act from running a second time while it re-enters the event loop or
    // closes the window.
    timer->stop();
    // The timer is still emitting this signal, so deletion is deferred to the event loop instead
    // of done here.
    timer->deleteLater();
    act();
  });
  timer->start();
}

// The windows as the main window opens them from its pages.
class EditingWindowsFromMain : public ::testing::Test {
protected:
  void SetUp() override {
    lesson = file.addLesson("Kitchen");
    house = file.addItem(lesson, "house", "das Haus");
    spoon = file.addItem(lesson, "spoon", "der Löffel");
    file.exec("INSERT INTO Settings (Name, Value) VALUES ('LastDirection', '1')");
    writePreference(QString::fromLatin1(pref::DeactivateSound), "1");
    writePreference(QString::fromLatin1(pref::NoPreview), "1");
    main = std::make_unique<TFormMain>();
    main->show();
    // An active main window gives QApplication::focusWidget a target for the key clicks in the
    // tests.
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->initAtFirstStart();
    ASSERT_TRUE(main->openVocabularyFile(file.path(), 0));
  }
  // Destroys the main window while the user directory, the messages and the file still exist.
  void TearDown() override { main.reset(); }
  QString value(const QString& sql) const { return file.queryValue(sql).toString(); }

  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  int lesson = 0, house = 0, spoon = 0;
  std::unique_ptr<TFormMain> main;
};

TEST_F(EditingWindowsFromMain, F5CorrectsTheAskedItemAndTheLearningPageShowsTheCorrection) {
  // The first F5 opens the learning page; the second one, further down, opens the correction of
  // the asked item.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);  // the wizard
  ASSERT_EQ(main->currentPage(), TFormMain::PageLearning);
  const QString asked = findNamed<QLabel>(*main, "LabelVocabularyGiven")->text();
  // Which item is asked is not fixed, so the ID is taken from the shown text: "spoon" selects the
  // spoon item, anything else the house item.
  const int id = asked == "house" ? house : spoon;
  auto* memo = findNamed<QPlainTextEdit>(*main, "MemoVocabularyEnter");
  memo->setPlainText("wrong");
  QTest::keyClick(memo, Qt::Key_Return);
  ASSERT_EQ(findNamed<QLabel>(*main, "LabelLearningComment")->text(), "Wrong!");

  // The dialog runs modally: it is answered from inside its loop.
  bool opened = false;
  TFormCorrect* form = main->formCorrect();
  whenShown(form, [&] {
    opened = true;
    findNamed<QPlainTextEdit>(*form, "MemoLanguage2")->setPlainText("  corrected  ");
    findNamed<QPushButton>(*form, "BitBtnSave")->click();
    if (form->isVisible()) form->reject();  // a failed save must not hang the test
  });
  // Returns only after the correction dialog's modal loop has ended, so everything below sees the
  // saved state.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().join('|').toStdString();
  // The text "  corrected  " is stored trimmed, as "corrected".
  EXPECT_EQ(value(QString("SELECT Language2 FROM Vocabulary WHERE VocabularyID=%1").arg(id)), "corrected");
  EXPECT_EQ(findNamed<QLabel>(*main, "LabelVocabularyToBeGiven")->text(), "corrected");
}

TEST_F(EditingWindowsFromMain, EditorToolsOpenTheWindowsAndShowInEditorSelectsTheItem) {
  main->editorPage()->editor_show("Kitchen");
  for (const char* tool : {"ToolButtonEditorFind", "ToolButton3", "ToolButtonEditorCharacterTable"})
    EXPECT_TRUE(findNamed<QToolButton>(*main, tool)->isEnabled()) << tool;

  TFormSearch* form = main->formSearch();
  whenShown(form, [&] {
    EXPECT_TRUE(form->editingMode());
    findNamed<QLineEdit>(*form, "EditSearchExpression")->setText("löffel");
    form->BitBtnSearchBeginClick();
    ASSERT_EQ(form->searchModel()->rowCount(), 1);
    // Showing the item in the editor closes the search window, so the modal click below returns.
    findNamed<QPushButton>(*form, "BitBtnSearchShowInEditor")->click();
  });
  findNamed<QToolButton>(*main, "ToolButtonEditorFind")->click();
  EXPECT_FALSE(main->formSearch()->isVisible());
  // "löffel" only matches "der Löffel" (the match ignores case), so the single result is the spoon
  // item.
  EXPECT_EQ(main->editorPage()->currentVocabularyID(), spoon);
  EXPECT_EQ(findNamed<QPlainTextEdit>(*main, "MemoEditorLang1Voc")->toPlainText(), "spoon");

  // The character table stays open beside the window and writes into the
  // field entered last.
  findNamed<QToolButton>(*main, "ToolButtonEditorCharacterTable")->click();
  TFormCharacterTable* table = main->formCharacterTable();
  EXPECT_TRUE(table->isVisible());
  EXPECT_FALSE(table->isModal());
  auto* comment = findNamed<QPlainTextEdit>(*main, "MemoEditorComment");
  // The main window is activated again and events are processed, so that the focus change reaches
  // the character table before its target is read.
  QApplication::setActiveWindow(main.get());
  comment->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(table->targetMemo(), comment);
}

}  // namespace
