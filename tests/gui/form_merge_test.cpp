/*
 * Tests the dialog that merges several vocabulary files into one output file, plus the main-window
 * menu entry that opens it. The fixture creates two vocabulary files, each with one lesson, and
 * opens the dialog with prepare(). Its helpers look up controls by object name and click them.
 * ScriptedMessages answers file dialogs and questions from queued values and records every message
 * shown, so each test queues its answers before it clicks. The tests cover how the output name is
 * completed, the refusals, the log lines, the overwrite question, joining lessons of the same
 * name, and keeping the open vocabulary file from being overwritten, including through a hard
 * link.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "app/ui/form_main.h"
#include "controls/ui/file_action_list_view.h"
#include "exchange/ui/form_merge.h"
#include "data/database.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"
#include "widget_lookup.h"

#include <unistd.h>

namespace {

// If the file cannot be opened, the result is an empty array, so a missing file reads as empty.
QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Members are built in declaration order, so the temporary user directory and the scripted
// messages exist before the dialog is constructed, and they are destroyed after it.
class MergeDialog : public ::testing::Test {
protected:
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  QTemporaryDir dir;
  TFormMerge dialog;
  VocabularyFixture first;
  VocabularyFixture second;

  // Each file gets one lesson, so both inputs are distinct and neither is empty.
  void SetUp() override {
    first.addLesson("Verbs");
    second.addLesson("Nouns");
    dialog.prepare();
  }
  TFileActionListView* files() { return findNamed<TFileActionListView>(dialog, "FileActionListView1"); }
  QLineEdit* output() { return findNamed<QLineEdit>(dialog, "EditOutputFile"); }
  // An empty memo splits into one empty string, which is why the tests compare against
  // QStringList{""} to mean "nothing logged".
  QStringList log() { return findNamed<QPlainTextEdit>(dialog, "MemoLog")->toPlainText().split('\n'); }
  void start() { QTest::mouseClick(findNamed<QPushButton>(dialog, "BitBtnStartMerge"), Qt::LeftButton); }
  // The queued name answers the file dialog that a double click on the read-only edit opens; an
  // empty QString answers as a cancel.
  void chooseOutput(const QString& name) {
    messages.fileAnswers = {name};
    QTest::mouseDClick(output(), Qt::LeftButton);
  }
};

TEST_F(MergeDialog, OpensEmptyWithItsTexts) {
  EXPECT_EQ(dialog.windowTitle(), "Merge .vok5 files");
  EXPECT_GE(dialog.minimumWidth(), 800);
  EXPECT_EQ(files()->rowCount(), 1);
  EXPECT_EQ(files()->Texts()->OpenDialogTitle(), "Load vocabulary file");
  EXPECT_EQ(files()->Texts()->OpenDialogFilter(), "Wortholm file (*.vok5)|*.vok5");
  EXPECT_EQ(files()->Texts()->ColFileCaption(), "Filename");
  EXPECT_TRUE(output()->isReadOnly());
  EXPECT_EQ(findNamed<QPlainTextEdit>(dialog, "MemoLog")->font().family(), "Monospace");
}

// Spaces are trimmed and any other extension is replaced by .vok5. An existing .VOK5 keeps its
// case, and a dot in a directory name is not taken for an extension.
TEST_F(MergeDialog, OutputNameGetsTheVocabularyExtension) {
  const struct {
    const char* chosen;
    const char* shown;
  } cases[] = {{" /tmp/out ", "/tmp/out.vok5"},
               {"/tmp/out.txt", "/tmp/out.vok5"},
               {"/tmp/out.VOK5", "/tmp/out.VOK5"},
               {"/tmp/my.files/out", "/tmp/my.files/out.vok5"}};
  for (const auto& c : cases) {
    chooseOutput(QString::fromUtf8(c.chosen));
    EXPECT_EQ(output()->text(), c.shown);
  }
  // The output file dialog uses the same title and filter as the file list's open dialog.
  ASSERT_FALSE(messages.fileDialogs.empty());
  EXPECT_EQ(messages.fileDialogs[0].title, "Load vocabulary file");
  EXPECT_EQ(messages.fileDialogs[0].detail, "Wortholm file (*.vok5)|*.vok5");
  chooseOutput(QString());  // cancelled
  // After a cancel, the previously chosen name stays.
  EXPECT_EQ(output()->text(), "/tmp/my.files/out.vok5");
}

TEST_F(MergeDialog, RefusesTooFewInputsAndAMissingOutput) {
  files()->SetFiles({first.path(), first.path()});  // one distinct file
  chooseOutput(dir.filePath("out"));
  start();
  EXPECT_EQ(messages.texts(), QStringList{"Please select at least two distinct files to merge."});
  messages.clear();
  files()->SetFiles({first.path(), second.path()});
  // With two distinct files but no output name, the name check fires. Neither refusal writes to
  // the log.
  output()->clear();
  start();
  EXPECT_EQ(messages.texts(), QStringList{"The output file name can't be empty. Please select a file name."});
  EXPECT_EQ(log(), QStringList{""});
}

TEST_F(MergeDialog, MergesAndLogsEveryStep) {
  files()->SetFiles({first.path(), second.path()});
  chooseOutput(dir.filePath("merged"));
  start();
  const QStringList lines = log();
  // The log needs at least three lines: the input count, one or more steps, and the final line.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.first(), "Input file count: 2");
  EXPECT_EQ(lines.last(), "Done: merge completed successfully.");
  EXPECT_TRUE(QFile::exists(dir.filePath("merged.vok5")));
  EXPECT_TRUE(messages.shown.empty());

  // The output exists now: the learner is asked, and "Do not overwrite" stops.
  const QByteArray before = fileBytes(dir.filePath("merged.vok5"));
  // Answer 1 is the second button, "Do not overwrite the file!".
  messages.questionAnswers = {1};
  start();
  ASSERT_EQ(messages.questionButtons.size(), 1u);
  EXPECT_EQ(messages.questionButtons[0], (QStringList{"Overwrite the file!", "Do not overwrite the file!"}));
  EXPECT_EQ(messages.texts(), QStringList{"The file already exists. What do you want to do?"});
  EXPECT_EQ(log(), QStringList{""});
  // A question closed without a choice keeps the file as well.
  messages.questionAnswers = {-1};
  // An answer of -1 stands for a question closed without a choice.
  start();
  EXPECT_EQ(log(), QStringList{""});
  EXPECT_EQ(fileBytes(dir.filePath("merged.vok5")), before);

  // Overwriting with clashing lesson names stops in the precheck and removes the old output.
  second.addLesson(" Verbs");
  // The leading space in " Verbs" still clashes with "Verbs", and answer 0 picks "Overwrite the
  // file!".
  messages.questionAnswers = {0};
  start();
  const QStringList failed = log();
  // The same precheck message appears twice: first as the Error line, then as the final Stopped
  // line.
  EXPECT_EQ(failed.at(failed.size() - 2), "Error: Precheck failed (1 problem(s)). See log output for details.");
  EXPECT_EQ(failed.last(), "Stopped: Precheck failed (1 problem(s)). See log output for details.");
  // The old output is already removed even though the merge stopped.
  EXPECT_FALSE(QFile::exists(dir.filePath("merged.vok5")));
  EXPECT_TRUE(findNamed<QPushButton>(dialog, "BitBtnStartMerge")->isEnabled());
}

TEST_F(MergeDialog, JoinsLessonsOfTheSameNameWhenTheBoxIsChecked) {
  second.addLesson(" Verbs");
  auto* join = findNamed<QCheckBox>(dialog, "CheckBoxJoinLessons");
  EXPECT_EQ(join->text(), "Join lessons of the same name into one");
  EXPECT_FALSE(join->isChecked());
  files()->SetFiles({first.path(), second.path()});
  chooseOutput(dir.filePath("merged"));
  // The click lands 5 pixels from the left edge at mid-height instead of the widget's centre.
  QTest::mouseClick(join, Qt::LeftButton, {}, QPoint(5, join->height() / 2));
  ASSERT_TRUE(join->isChecked());
  start();
  const QStringList lines = log();
  // The second file holds "Nouns" as LessonsID 1 and " Verbs" as LessonsID 2, so its second lesson
  // is the one joined with file #1's "Verbs".
  EXPECT_TRUE(lines.contains("Precheck: lesson \"Verbs\" of file #2 (LessonsID=2) is joined with the one of the same "
                             "name from file #1 (LessonsID=1)."))
      << lines.join('\n').toStdString();
  EXPECT_EQ(lines.last(), "Done: merge completed successfully.");
  SQLite::Database merged(dir.filePath("merged.vok5").toStdString(), SQLite::OPEN_READONLY);
  // The joined lesson appears only once in the merged file.
  EXPECT_EQ(merged.execAndGet("SELECT group_concat(Name, ',') FROM Lessons").getString(), "Verbs,Nouns");

  // Every opening starts without joining.
  dialog.prepare();
  EXPECT_FALSE(join->isChecked());
}

TEST(MergeMenu, OpensFromTheStartPageOnly) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  TFormMain window;
  window.initAtFirstStart();
  auto* action = findNamed<QAction>(window, "MenuItemMergeFiles");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->isEnabled());
  QString shown;
  // The zero-delay timer fires from the event loop that runs while the triggered dialog is open.
  // It records the active modal widget's name and closes it, so trigger() can return.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
      shown = modal->objectName();
      modal->close();
    }
  });
  action->trigger();
  EXPECT_EQ(shown, "FormMerge");

  // Clearing the name first keeps the earlier "FormMerge" from satisfying the next check.
  shown.clear();
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
      shown = modal->objectName();
      modal->close();
    }
  });
  findNamed<QAction>(window, "MenuItemSettings")->trigger();
  EXPECT_EQ(shown, "FormSettings");
}

TEST_F(MergeDialog, TheOpenVocabularyFileIsNeverTheOutput) {
  VocabularyFixture open;
  // This third file is opened as the vocabulary file, separate from the two inputs.
  ASSERT_TRUE(db_openDatabase(open.path()));
  const QString hardLink = dir.filePath("open.vok5");
  // The hard link reaches the open file under another path, so the refusal is expected both for
  // the path itself and for a different name of the same file.
  ASSERT_EQ(::link(QFile::encodeName(open.path()).constData(), QFile::encodeName(hardLink).constData()), 0);
  const QByteArray before = fileBytes(open.path());
  files()->SetFiles({first.path(), second.path()});
  for (const QString& name : {open.path(), hardLink}) {
    messages.clear();
    output()->setText(name);
    // Overwrite is queued in case a question comes up; the refusal must still be the only message.
    messages.questionAnswers = {0};
    start();
    EXPECT_EQ(messages.texts(), QStringList{"\"" + name + "\" is a file being read or the open vocabulary file and "
                                            "cannot be written. Please choose another file name."});
    EXPECT_EQ(log(), QStringList{""});
  }
  EXPECT_EQ(fileBytes(open.path()), before);
  // Closes the vocabulary file opened above.
  db_free();
}

}  // namespace
