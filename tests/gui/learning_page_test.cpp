/*
 * Runs learning phases in the whole main window on a temporary vocabulary file and then reads the
 * file's tables to see what each phase stored. SetUp puts one lesson and a few settings into the
 * file. addItem adds items and records each question's answer in m_answers, which the loops use to
 * answer whatever question is shown. Each test adds items and writes preferences before
 * openMainWindow opens the file on the dashboard. Keys always go to the focused widget, so the
 * tests also check where the page moves the focus after each step.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

#include "gui/widget_lookup.h"
#include "base/preferences.h"
#include "app/ui/form_main.h"
#include "learning/ui/form_preview.h"
#include "learning/ui/learning_page.h"
#include "learning/ui/shape_widget.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// The whole program window on a fixture file, driven by keys as a learner
// would: the learning page is reached from the dashboard's buttons.
class LearningPageTest : public ::testing::Test {
protected:
  // Every item joins this one lesson. Sound is switched off for all tests, and the synonym list in
  // CheckedStatesAndCancel is separated with the ';' written here.
  void SetUp() override {
    m_lesson = m_file.addLesson(QStringLiteral("Kitchen"));
    m_file.exec(QStringLiteral("INSERT INTO Settings (Name, Value) VALUES ('Separator', ';'), ('LastDirection', '1')"));
    writePreference(QString::fromLatin1(pref::DeactivateSound), QStringLiteral("1"));
  }
  // Destroys the window at the end of each test, while the file and user directory it uses still
  // exist.
  void TearDown() override { m_main.reset(); }

  // Gives the item the same box in both directions and optional synonyms, then records question l1
  // with answer l2. Tests show l1 as the question and type the recorded l2 back.
  int addItem(const QString& l1, const QString& l2, int box, const QString& synonyms2 = {}) {
    const int id = m_file.addItem(m_lesson, l1, l2);
    m_file.exec(QStringLiteral("UPDATE Vocabulary SET Box12=%1, Box21=%1, Synonyms2='%2' WHERE VocabularyID=%3")
                    .arg(box)
                    .arg(synonyms2)
                    .arg(id));
    m_answers[l1] = l2;
    return id;
  }

  // The window is shown and made active before the file is opened, so key events and focus reach
  // its widgets. Opening must land on the dashboard, where F5 and the lesson grid are.
  void openMainWindow() {
    m_main = std::make_unique<TFormMain>();
    m_main->show();
    QApplication::setActiveWindow(m_main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    m_main->initAtFirstStart();
    ASSERT_TRUE(m_main->openVocabularyFile(m_file.path(), 0));
    ASSERT_EQ(m_main->currentPage(), TFormMain::PageDashboard);
  }

  template <typename T>
  T* child(const char* name) {
    return findNamed<T>(*m_main, name);
  }
  bool shown(const char* name) { return child<QWidget>(name)->isVisible(); }
  QString text(const char* name) { return child<QLabel>(name)->text(); }
  QWidget* focus() { return QApplication::focusWidget(); }
  // Sends the key to the focused widget, not to a fixed one; it fails if nothing has focus.
  void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(focus(), nullptr);
    QTest::keyClick(focus(), static_cast<Qt::Key>(k), modifiers);
  }
  // Each character is sent as a press and release carrying its text, so letters like "ü" arrive as
  // typed. The answer is then submitted with Return; an empty answer sends Return alone.
  void type(const QString& answer) {
    ASSERT_EQ(focus(), child<QWidget>("MemoVocabularyEnter"));
    // Letters beyond ASCII arrive as key events carrying their text.
    for (const QChar c : answer) {
      QTest::sendKeyEvent(QTest::Press, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    key(Qt::Key_Return);
  }
  bool learning() { return m_main->currentPage() == TFormMain::PageLearning; }
  int value(const QString& sql) { return m_file.queryValue(sql).toInt(); }
  // Joins the Statistics columns with commas in this order using SQL's || operator, so expected
  // rows below read field by field in the same order.
  QString statisticsRow() {
    return m_file
        .queryValue(QStringLiteral(
            "SELECT LessonsID||','||NumberTotal||','||NumberCorrect||','||NumberWrong||','||NumberAccepted||','||"
            "Method||','||Type||','||QueryType||','||Direction FROM Statistics"))
        .toString();
  }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_file;
  int m_lesson = 0;
  std::map<QString, QString> m_answers;  // question -> expected answer
  std::unique_ptr<TFormMain> m_main;
};

// Three items in box 3 and no preview, so F5 goes straight from the dashboard into the phase.
TEST_F(LearningPageTest, ClassicKeyboardPhaseByKeysAlone) {
  const int a = addItem("house", "das Haus", 3);
  const int b = addItem("kitchen", "die Küche", 3);
  const int c = addItem("spoon", "der Löffel", 3);
  writePreference(QString::fromLatin1(pref::NoPreview), QStringLiteral("1"));
  openMainWindow();

  // F5 on the dashboard: the wizard, straight into the phase.
  key(Qt::Key_F5);
  ASSERT_TRUE(learning());
  EXPECT_EQ(text("LabelLearningType"), QStringLiteral("Lesson selection: Wizard"));
  EXPECT_EQ(text("LabelLesson"), QStringLiteral("All lessons"));
  EXPECT_EQ(text("LabelLearningMethod"), QStringLiteral("Classic method"));
  EXPECT_EQ(child<QStackedWidget>("NotebookLearning")->currentIndex(), 0);

  // The first question asked is answered wrong and repeated, the second wrong
  // and accepted with Alt+A, everything else right.
  std::map<QString, int> asked;
  QString repeated;
  QString accepted;
  int question = 0;
  // Stops after 10 questions so a phase that never ends cannot loop forever; the phase should end
  // after 4.
  while (learning() && question < 10) {
    SCOPED_TRACE(question);
    const QString given = text("LabelVocabularyGiven");
    ++asked[given];
    EXPECT_FALSE(shown("BitBtnLearningOkay"));
    EXPECT_FALSE(shown("ScrollBoxVocabularyToBeGiven"));
    // Accepted and right answers finish an item; the repeated one stays.
    const int remaining[] = {3, 3, 2, 1};
    // Count before each answer: question 0 shows 3, question 1 still 3 because the repeated item
    // stays, question 2 shows 2 after the accepted one, question 3 shows 1, and its right answer
    // ends the phase.
    if (question < 4) {
      EXPECT_EQ(text("LabelClassicRemaining").toInt(), remaining[question]);
    }
    // Both wrong answers get the same state: the right answer shown and the focus on the repeat
    // button.
    if (question == 0 || question == 1) {
      type(QStringLiteral("falsch"));
      EXPECT_EQ(text("LabelLearningComment"), QStringLiteral("Wrong!"));
      EXPECT_EQ(text("LabelVocabularyToBeGiven"), m_answers[given]);
      EXPECT_EQ(focus(), child<QWidget>("BitBtnLearningRepeatQCorrect"));
      EXPECT_TRUE(shown("ShapeRepeatVocabularyQCorrect"));
      EXPECT_FALSE(shown("ShapeAcceptVocabularyQWrong"));
      if (question == 0) {
        repeated = given;
        // An arrow moves the marker over and back; Enter then repeats.
        key(Qt::Key_Right);
        EXPECT_EQ(focus(), child<QWidget>("BitBtnLearningAcceptQWrong"));
        EXPECT_TRUE(shown("ShapeAcceptVocabularyQWrong"));
        key(Qt::Key_Up);
        EXPECT_TRUE(shown("ShapeRepeatVocabularyQCorrect"));
        key(Qt::Key_Return);
      } else {
        accepted = given;
        // The accelerator clicks after the button's short press animation.
        key(Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !child<QWidget>("BitBtnLearningAcceptQWrong")->isVisible(); }));
      }
    } else {
      type(m_answers[given]);
      EXPECT_EQ(text("LabelLearningComment"), QStringLiteral("Correct!"));
      EXPECT_EQ(focus(), child<QWidget>("BitBtnLearningOkay"));
      key(Qt::Key_Return);
    }
    ++question;
  }
  // Four questions: one per item, plus the repeated item asked again.
  EXPECT_FALSE(learning());
  EXPECT_EQ(question, 4);
  EXPECT_EQ(asked[repeated], 2);
  EXPECT_EQ(m_main->currentPage(), TFormMain::PageDashboard);
  EXPECT_TRUE(m_messages.texts().contains(QStringLiteral("Learning phase completed!")));

  // Total 3, correct 1, wrong 1, accepted 1: only the item answered right at the first try counts
  // as correct, even though the repeated item is later answered right.
  EXPECT_EQ(statisticsRow(), QStringLiteral("-1,3,1,1,1,1,16,1,1"));
  const std::map<QString, int> ids = {{"house", a}, {"kitchen", b}, {"spoon", c}};
  for (const auto& [word, id] : ids) {
    // The accepted item and the item answered right both move from box 3 to 2; the repeated one
    // ends in box 5.
    const int expectedBox = word == repeated ? 5 : 2;
    EXPECT_EQ(value(QStringLiteral("SELECT Box12 FROM Vocabulary WHERE VocabularyID=%1").arg(id)), expectedBox)
        << word.toStdString();
  }
  // Each item was counted once in the first direction and Box21 keeps the 3 that addItem set, so
  // only that direction was asked.
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Vocabulary WHERE Counter12=1 AND Box21=3")), 3);
}

TEST_F(LearningPageTest, PatienceQuickCheckThroughThePreview) {
  const int a = addItem("cup", "die Tasse", 4);
  const int b = addItem("plate", "der Teller", 2);
  openMainWindow();
  // Picks the second entries of both lists before selecting the lesson row; the labels below show
  // that this selects the patience method.
  child<QComboBox>("ComboBoxLearningMethod")->setCurrentIndex(1);
  child<QComboBox>("ComboBoxQueryType")->setCurrentIndex(1);
  auto* grid = child<QTableWidget>("StringGridLessonsDashboard");
  grid->selectRow(0);

  // The preview lists the items; "Start to learn!" begins the phase.
  int previewRows = -1;
  // Queued before the click: a zero timer fires only when an event loop runs, so previewRows stays
  // -1 unless the click below runs one while the preview is open. The timer reads the preview's
  // row count and presses its continue button.
  QTimer::singleShot(0, [&] {
    auto* preview = m_main->findChild<TFormPreview*>();
    ASSERT_NE(preview, nullptr);
    previewRows = preview->findChild<QTableView*>(QStringLiteral("StringGridPreview"))->model()->rowCount();
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("BitBtnContinue")), Qt::LeftButton);
  });
  QTest::mouseClick(child<QToolButton>("SpeedButtonBoxTotalRange"), Qt::LeftButton);
  EXPECT_EQ(previewRows, 2);
  // The main window takes the focus back once it is active again.
  EXPECT_TRUE(QTest::qWaitFor([this] { return focus() == child<QWidget>("MemoVocabularyEnter"); }));
  ASSERT_TRUE(learning());
  EXPECT_EQ(text("LabelLearningMethod"), QStringLiteral("Patience method"));
  EXPECT_EQ(text("LabelLesson"), QStringLiteral("Kitchen"));
  EXPECT_EQ(child<QStackedWidget>("NotebookLearning")->currentIndex(), 1);
  EXPECT_EQ(text("LabelPatienceP4"), QStringLiteral("2"));

  // Enter is ignored while the countdown runs.
  EXPECT_EQ(text("LabelCountdown"), QStringLiteral("3"));
  // Return while the countdown shows 3 does nothing: the answer area stays hidden.
  type(QString());
  EXPECT_FALSE(shown("ScrollBoxVocabularyToBeGiven"));
  LearningEngine& engine = m_main->learningPage()->engine();
  // Three ticks on the engine take the countdown from 3 to an empty label.
  for (int i = 0; i < 3; ++i) engine.tickCountdown();
  EXPECT_EQ(text("LabelCountdown"), QString());
  // Written before the loop, whose questions are then answered straight away without further
  // ticks.
  writePreference(QString::fromLatin1(pref::DeactivateCountdown), QStringLiteral("1"));

  int questions = 0;
  while (learning() && questions < 20) {
    // An empty answer is submitted each time; the learner then judges it, and Return presses the
    // focused "Correct" button.
    type(QString());
    EXPECT_EQ(text("LabelLearningComment"), QStringLiteral("My answer was ..."));
    EXPECT_TRUE(shown("ScrollBoxVocabularyToBeGiven"));
    EXPECT_FALSE(shown("ToolButtonCorrectCurrentVocabulary"));
    EXPECT_EQ(child<QPushButton>("BitBtnLearningRepeatQCorrect")->text(), QStringLiteral("Correct"));
    EXPECT_EQ(focus(), child<QWidget>("BitBtnLearningRepeatQCorrect"));
    key(Qt::Key_Return);  // "Correct"
    ++questions;
  }
  EXPECT_EQ(questions, 8);  // four correct answers per item
  EXPECT_FALSE(learning());
  EXPECT_EQ(statisticsRow(), QStringLiteral("%1,2,-1,-1,-1,2,7,2,1").arg(m_lesson));
  // The quick check leaves both boxes as addItem set them, 4 and 2.
  EXPECT_EQ(value(QStringLiteral("SELECT Box12 FROM Vocabulary WHERE VocabularyID=%1").arg(a)), 4);
  EXPECT_EQ(value(QStringLiteral("SELECT Box12 FROM Vocabulary WHERE VocabularyID=%1").arg(b)), 2);
}

// The item's picture is shown whole at its scaled size beside the question,
// also in the smallest main window.
TEST_F(LearningPageTest, ThePictureIsShownWhole) {
  // The image file is looked up in the subfolder named in Settings, next to the vocabulary file.
  const int a = addItem("meadow", "die Wiese", 3);
  m_file.exec(QStringLiteral("INSERT INTO Settings (Name, Value) VALUES ('ImageSubdirectory', 'images')"));
  const QString images = QFileInfo(m_file.path()).absolutePath() + QStringLiteral("/images");
  ASSERT_TRUE(QDir().mkpath(images));
  // A 320 by 200 picture of one colour, named in the item's ImageFilename.
  QImage picture(320, 200, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(images + QStringLiteral("/meadow.png")));
  m_file.exec(QStringLiteral("UPDATE Vocabulary SET ImageFilename='meadow.png' WHERE VocabularyID=%1").arg(a));
  writePreference(QString::fromLatin1(pref::NoPreview), QStringLiteral("1"));
  openMainWindow();
  // expandedTo takes the larger of the window's minimum and 900 by 750 in each dimension.
  m_main->resize(m_main->minimumSize().expandedTo(QSize(900, 750)));
  key(Qt::Key_F5);
  ASSERT_TRUE(learning());
  // Lets the learning page lay out before the label and its pixmap are read.
  QApplication::processEvents();
  auto* image = child<QLabel>("ImageLearning");
  const QPixmap shown = image->pixmap();
  ASSERT_FALSE(shown.isNull());
  // 320 by 200 shown at 240 by 150, three quarters in each dimension, so the ratio of 1.6 is kept;
  // the label must be at least that large.
  EXPECT_EQ(shown.size(), QSize(240, 150));
  EXPECT_GE(image->width(), shown.width());
  EXPECT_GE(image->height(), shown.height());
}

TEST_F(LearningPageTest, CheckedStatesAndCancel) {
  // Answer "automobile", synonyms "auto" and "Wagen"; with AcceptSynonyms on, "Wagen" counts as
  // right.
  addItem("car", "automobile", 5, QStringLiteral("auto; Wagen"));
  writePreference(QString::fromLatin1(pref::NoPreview), QStringLiteral("1"));
  writePreference(QString::fromLatin1(pref::AcceptSynonyms), QStringLiteral("1"));
  openMainWindow();
  key(Qt::Key_F5);
  ASSERT_TRUE(learning());
  // The synonyms label stays hidden until the answer has been checked.
  EXPECT_FALSE(shown("LabelVocabularyToBeGivenSynonyms"));

  // Shift+Enter is a line break in the answer, not a check.
  QTest::keyClicks(focus(), QStringLiteral("Wa"));
  key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(child<QPlainTextEdit>("MemoVocabularyEnter")->toPlainText(), QStringLiteral("Wa\n"));
  child<QPlainTextEdit>("MemoVocabularyEnter")->clear();

  // After the correct answer the answer field is disabled, OK replaces the repeat button, and the
  // correct entry can be edited.
  type(QStringLiteral("Wagen"));
  EXPECT_EQ(text("LabelLearningComment"), QStringLiteral("Correct!"));
  EXPECT_TRUE(shown("BitBtnLearningOkay"));
  EXPECT_TRUE(shown("ShapeVocabularyOK"));
  EXPECT_FALSE(shown("BitBtnLearningRepeatQCorrect"));
  EXPECT_TRUE(shown("ScrollBoxVocabularyToBeGiven"));  // matched through a synonym
  EXPECT_TRUE(shown("LabelVocabularyToBeGivenSynonyms"));
  EXPECT_TRUE(shown("ToolButtonCorrectCurrentVocabulary"));
  EXPECT_FALSE(child<QWidget>("MemoVocabularyEnter")->isEnabled());
  EXPECT_EQ(child<ShapeWidget>("ShapeCorrectWrong")->brushColour(), QColor(200, 255, 198));
  // Arrows keep the focus on OK.
  key(Qt::Key_Left);
  EXPECT_EQ(focus(), child<QWidget>("BitBtnLearningOkay"));

  // Cancel asks; "Yes" leaves without storing.
  m_messages.questionAnswers = {0};
  // questionAnswers holds 0, the first button, which answers "Yes" to the cancel question.
  QTest::mouseClick(child<QToolButton>("ToolButtonTeachingCancel"), Qt::LeftButton);
  EXPECT_FALSE(learning());
  EXPECT_EQ(m_messages.shown.back().text, QStringLiteral("Cancel learning?"));
  // No statistics row and Counter12 still 0: cancelling stores nothing of the answer just given.
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Statistics")), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT Counter12 FROM Vocabulary")), 0);
}

}  // namespace
