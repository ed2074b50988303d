/*
 * Runs whole learning sessions on a copy of the bundled demo file through the real main window: a
 * wizard phase driven by keys alone, a one-lesson quick check driven by the mouse alone, and a
 * check that each function key opens exactly one preview. SetUp copies the demo file into a
 * temporary directory, makes it writable, turns sound off and reads every Language1 to Language2
 * pair as the answer key. Previews are modal, so they are answered from a zero-delay single-shot
 * timer or by PreviewAnswerer's polling timer, both of which run inside the preview's own event
 * loop. Results are read back from the file with SQLiteCpp and compared with the dashboard.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

#include "gui/widget_lookup.h"
#include "base/preferences.h"
#include "app/ui/form_main.h"
#include "learning/ui/form_preview.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"

namespace {

// The demo file learned as a learner would: one phase by keys alone, one by
// the mouse alone, each from the dashboard back to the dashboard.
class DemoLearningTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_path = m_dir.filePath(QStringLiteral("demo.vok5"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(WH_DEMO_FILE), m_path));
    // QFile::copy carries the source permissions over, so the copy is made readable and writable
    // for its owner before the program writes learning results into it.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    writePreference(QString::fromLatin1(pref::DeactivateSound), QStringLiteral("1"));
    // A separate read-only connection, closed at the end of SetUp, builds the answer map before
    // the program opens the file.
    SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(db, "SELECT Language1, Language2 FROM Vocabulary");
    while (rows.executeStep())
      m_answers[QString::fromUtf8(rows.getColumn(0).getText())] = QString::fromUtf8(rows.getColumn(1).getText());
  }
  void TearDown() override { m_main.reset(); }

  // The window is activated and the test waits for it so that key events reach a focused widget
  // before any file is opened.
  void openMainWindow() {
    m_main = std::make_unique<TFormMain>();
    m_main->show();
    QApplication::setActiveWindow(m_main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    m_main->initAtFirstStart();
    ASSERT_TRUE(m_main->openVocabularyFile(m_path, 0));
    ASSERT_EQ(m_main->currentPage(), TFormMain::PageDashboard);
  }

  template <typename T>
  T* child(const char* name) {
    return findNamed<T>(*m_main, name);
  }
  QString text(const char* name) { return child<QLabel>(name)->text(); }
  QWidget* focus() { return QApplication::focusWidget(); }
  bool learning() { return m_main->currentPage() == TFormMain::PageLearning; }
  // Asserts visibility and enablement first, so a click on a hidden or disabled widget fails with
  // its name instead of silently doing nothing.
  void click(QWidget* widget) {
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
  }

  // Opens a new read-only connection per call so it sees what the program has already written;
  // rows are joined with "|" and no rows give an empty string.
  QString query(const std::string& sql) {
    SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement statement(db, sql);
    QStringList values;
    while (statement.executeStep()) values << QString::fromUtf8(statement.getColumn(0).getText());
    return values.join(QLatin1Char('|'));
  }
  // Box sums of the dashboard grid, "b1,b2,b3,b4,b5".
  QString gridBoxSums() {
    // Columns 2 to 6 hold the counts of boxes 1 to 5, summed over all lesson rows.
    auto* grid = child<QTableWidget>("StringGridLessonsDashboard");
    QStringList sums;
    for (int column = 2; column <= 6; ++column) {
      int sum = 0;
      for (int row = 0; row < grid->rowCount(); ++row) sum += grid->item(row, column)->text().toInt();
      sums << QString::number(sum);
    }
    return sums.join(QLatin1Char(','));
  }
  // Counts only Box12, so it matches gridBoxSums in direction 1, the direction these tests learn
  // in.
  QString fileBoxSums() {
    QStringList sums;
    for (int box = 1; box <= 5; ++box)
      sums << query("SELECT count(*) FROM Vocabulary WHERE Box12=" + std::to_string(box));
    return sums.join(QLatin1Char(','));
  }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  QTemporaryDir m_dir;
  QString m_path;
  std::map<QString, QString> m_answers;  // English -> German
  std::unique_ptr<TFormMain> m_main;
};

TEST_F(DemoLearningTest, WizardByKeysAlone) {
  openMainWindow();
  const QString boxesBefore = fileBoxSums();
  const QString queueBefore = text("LabelHowManyInQueue");

  // F5, then Enter in the preview: "Start to learn!" is its default button.
  int previewRows = -1;
  // Runs inside the preview's modal loop: records its row count, activates it and presses Return
  // on the focused default button; if activation fails the preview is rejected instead.
  QTimer::singleShot(0, [&] {
    auto* preview = m_main->findChild<TFormPreview*>();
    ASSERT_TRUE(preview && preview->isVisible());
    previewRows = preview->findChild<QTableView*>(QStringLiteral("StringGridPreview"))->model()->rowCount();
    QApplication::setActiveWindow(preview);
    if (!QTest::qWaitForWindowActive(preview)) preview->reject();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  // F5 goes to the focused widget, or the window when nothing has focus; the call returns once the
  // preview has been answered.
  QTest::keyClick(focus() ? focus() : m_main.get(), Qt::Key_F5);
  EXPECT_EQ(previewRows, 30);
  // Learning has begun once the answer field holds the focus.
  ASSERT_TRUE(QTest::qWaitFor([this] { return focus() == child<QWidget>("MemoVocabularyEnter"); }));

  int questions = 0;
  // The cap of 40 ends the loop even if learning never finishes; 30 questions are expected.
  while (learning() && questions < 40) {
    const QString given = text("LabelVocabularyGiven");
    ASSERT_EQ(m_answers.count(given), 1u) << given.toStdString();
    // Letters beyond ASCII arrive as key events carrying their text.
    for (const QChar c : m_answers[given]) {
      QTest::sendKeyEvent(QTest::Press, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Return submits the answer, moves the focus to the okay button, and a second Return goes on
    // to the next item.
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_EQ(text("LabelLearningComment"), QStringLiteral("Correct!")) << given.toStdString();
    ASSERT_EQ(focus(), child<QWidget>("BitBtnLearningOkay"));
    QTest::keyClick(focus(), Qt::Key_Return);
    ++questions;
  }
  EXPECT_EQ(questions, 30);
  EXPECT_EQ(m_main->currentPage(), TFormMain::PageDashboard);
  EXPECT_TRUE(m_messages.texts().contains(QStringLiteral("Learning phase completed!")));
  // The newest Statistics row holds the phase just learned: 30 items, all 30 correct.
  EXPECT_EQ(query("SELECT LessonsID||','||NumberTotal||','||NumberCorrect||','||NumberWrong||','||NumberAccepted||','||"
                  "Method||','||Type||','||QueryType||','||Direction FROM Statistics ORDER BY StatisticsID DESC LIMIT 1"),
            QStringLiteral("-1,30,30,0,0,1,16,1,1"));
  // All 30 items must carry a learning time within the last minute, local time.
  EXPECT_EQ(query("SELECT count(*) FROM Vocabulary WHERE LastLearned12 >= datetime('now','localtime','-1 minutes')"),
            QStringLiteral("30"));

  // The dashboard shows the moved boxes and the shorter queue.
  EXPECT_NE(fileBoxSums(), boxesBefore);
  EXPECT_EQ(gridBoxSums(), fileBoxSums());
  EXPECT_LT(text("LabelHowManyInQueue").toInt(), queueBefore.toInt());
  // An item counts as queued when its age in days, rounded to four places, exceeds its box's
  // interval: 1 day for box 5, 3 for box 4, 9 for box 3, 27 for box 2, 81 for box 1. For example a
  // box 4 item learned 3.5 days ago gives 3.5 - 3 = 0.5 > 0.
  EXPECT_EQ(text("LabelHowManyInQueue"),
            query("SELECT count(*) FROM Vocabulary WHERE LastLearned12 <> '' AND "
                  "round((strftime('%s','now','localtime')-strftime('%s',LastLearned12))/86400.0, 4) - "
                  "CASE Box12 WHEN 5 THEN 1 WHEN 4 THEN 3 WHEN 3 THEN 9 WHEN 2 THEN 27 WHEN 1 THEN 81 END > 0"));

  // A second phase starts from the keyboard again.
  writePreference(QString::fromLatin1(pref::NoPreview), QStringLiteral("1"));
  QTest::keyClick(focus() ? focus() : m_main.get(), Qt::Key_F6);
  EXPECT_TRUE(learning());
}

TEST_F(DemoLearningTest, OneLessonQuickCheckByMouseAlone) {
  writePreference(QString::fromLatin1(pref::DeactivateCountdown), QStringLiteral("1"));
  openMainWindow();
  auto* grid = child<QTableWidget>("StringGridLessonsDashboard");
  ASSERT_EQ(grid->item(3, 0)->text(), QStringLiteral("Weather and seasons"));
  // Column 8 of the lesson row is read as the number of phases already learned for that lesson.
  const int phasesBefore = grid->item(3, 8)->text().toInt();

  // The lesson row, then quick check from the drop-down list.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(3, 0)).center());
  EXPECT_EQ(text("LabelDashboardLessonsSelected"), QStringLiteral("1 lesson(s) selected."));
  auto* queryType = child<QComboBox>("ComboBoxQueryType");
  click(queryType);
  QAbstractItemView* list = queryType->view();
  ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
  // The list takes no click as fast as a double click after it opened.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  ASSERT_EQ(queryType->currentIndex(), 1);

  // Confirms the preview from inside its modal loop by clicking its continue button.
  QTimer::singleShot(0, [&] {
    auto* preview = m_main->findChild<TFormPreview*>();
    ASSERT_TRUE(preview && preview->isVisible());
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("BitBtnContinue")), Qt::LeftButton);
  });
  click(child<QToolButton>("SpeedButtonBoxTotalRange"));
  ASSERT_TRUE(learning());
  EXPECT_EQ(text("LabelLesson"), QStringLiteral("Weather and seasons"));

  // The first item is rated wrong once and comes back at the end.
  int questions = 0;
  // Each pass reveals the answer and rates it: the first item wrong, every other item correct; 15
  // passes cover 14 items plus the wrong one coming back at the end.
  while (learning() && questions < 20) {
    click(child<QPushButton>("BitBtnCheckVocabulary"));
    EXPECT_EQ(text("LabelLearningComment"), QStringLiteral("My answer was ..."));
    click(child<QPushButton>(questions == 0 ? "BitBtnLearningAcceptQWrong" : "BitBtnLearningRepeatQCorrect"));
    ++questions;
  }
  EXPECT_EQ(questions, 15);
  EXPECT_EQ(m_main->currentPage(), TFormMain::PageDashboard);
  // The phase records 14 items, 13 correct and 1 wrong.
  EXPECT_EQ(query("SELECT LessonsID||','||NumberTotal||','||NumberCorrect||','||NumberWrong||','||NumberAccepted||','||"
                  "Method||','||Type||','||QueryType||','||Direction FROM Statistics ORDER BY StatisticsID DESC LIMIT 1"),
            QStringLiteral("4,14,13,1,0,1,7,2,1"));

  // The dashboard counts the phase for the lesson and lists it first.
  EXPECT_EQ(grid->item(3, 8)->text().toInt(), phasesBefore + 1);
  EXPECT_EQ(gridBoxSums(), fileBoxSums());
  EXPECT_EQ(text("LabelDashboardLessonsSelected"), QStringLiteral("1 lesson(s) selected."));
  EXPECT_EQ(child<QStackedWidget>("NotebookLearningProgress")->currentIndex(), 1);
  EXPECT_EQ(child<QListWidget>("ListBoxLessonStatistics")->count(), phasesBefore + 1);
}

// Answers every preview that opens, the way a learner would: Escape, a click
// on Cancel, or Enter. Counts the previews and remembers where the focus was.
class PreviewAnswerer {
public:
  // Escape and Enter are sent to the focused widget, ClickCancel clicks the preview's cancel
  // button.
  enum class Answer { Escape, ClickCancel, Enter };
  explicit PreviewAnswerer(QWidget& main) : m_main(main) {
    m_timer.setInterval(10);
    // The 10 ms timer keeps firing inside the preview's modal loop, which is how answers arrive
    // while the test itself waits in keyClick.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
  }
  Answer answer = Answer::Escape;
  int opened = 0;
  QString focusWhenOpened;

private:
  void poll() {
    auto* preview = m_main.findChild<TFormPreview*>();
    // Acts only on a visible preview that is the active modal widget, so a preview that is closing
    // or not yet modal is not counted twice.
    if (!preview || !preview->isVisible() || QApplication::activeModalWidget() != preview) return;
    ++opened;
    QApplication::setActiveWindow(preview);
    QWidget* focus = QApplication::focusWidget();
    // The focus is recorded before answering, so the tests can check which button held it when the
    // preview opened.
    focusWhenOpened = focus ? focus->objectName() : QString();
    switch (answer) {
      case Answer::Escape: QTest::keyClick(focus ? focus : preview, Qt::Key_Escape); break;
      case Answer::Enter: QTest::keyClick(focus ? focus : preview, Qt::Key_Return); break;
      case Answer::ClickCancel:
        QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("BitBtnCancel")), Qt::LeftButton);
        break;
    }
    // A preview left open would hold the test in its modal loop.
    if (preview->isVisible()) preview->reject();
  }
  QWidget& m_main;
  QTimer m_timer;
};

TEST_F(DemoLearningTest, OneKeyOpensOnePreviewWhoseEnterStartsLearning) {
  openMainWindow();
  PreviewAnswerer answerer(*m_main);
  // Each press reactivates the main window, sends the key and waits 50 ms so the poller can open,
  // answer and close the preview before the next step.
  const auto press = [this](Qt::Key key) {
    QApplication::setActiveWindow(m_main.get());
    QTest::keyClick(focus() ? focus() : m_main.get(), key);
    QTest::qWait(50);
  };
  const struct {
    Qt::Key key;
    PreviewAnswerer::Answer answer;
  } closings[] = {
      {Qt::Key_F5, PreviewAnswerer::Answer::Escape},      {Qt::Key_F6, PreviewAnswerer::Answer::Escape},
      {Qt::Key_F7, PreviewAnswerer::Answer::Escape},      {Qt::Key_F5, PreviewAnswerer::Answer::ClickCancel},
      {Qt::Key_F6, PreviewAnswerer::Answer::ClickCancel},
  };
  for (const auto& closing : closings) {
    answerer.opened = 0;
    answerer.answer = closing.answer;
    press(closing.key);
    // The message prints the key as F5 to F7 by its offset from Qt::Key_F1, plus the answer's
    // number.
    EXPECT_EQ(answerer.opened, 1) << "F" << (closing.key - Qt::Key_F1 + 1) << " answer "
                                  << static_cast<int>(closing.answer);
    EXPECT_FALSE(learning());
    // Every preview opens with BitBtnContinue focused, whichever way the previous one was closed.
    EXPECT_EQ(answerer.focusWhenOpened, QStringLiteral("BitBtnContinue"));
  }
  // Cancel was clicked last; Enter still starts.
  answerer.opened = 0;
  answerer.answer = PreviewAnswerer::Answer::Enter;
  press(Qt::Key_F5);
  EXPECT_EQ(answerer.opened, 1);
  EXPECT_EQ(answerer.focusWhenOpened, QStringLiteral("BitBtnContinue"));
  // Enter on the focused continue button starts learning after one preview, even right after a
  // cancelled one.
  EXPECT_TRUE(learning());
}

}  // namespace
