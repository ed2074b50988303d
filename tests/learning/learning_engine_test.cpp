/*
 * Drives LearningEngine through whole learning phases on a real vocabulary file built by
 * VocabularyFixture and checks what ends up in its Vocabulary and Statistics tables.
 * TestEnvironment supplies a clock moved by hand, scripted random numbers and preferences from a
 * map, and records sounds, commands and clipboard text; RecordingView keeps everything the engine
 * shows, and ScriptedMessages answers the message boxes. Each test adds items to the lesson made
 * in SetUp, calls start, which opens the database, and then answers through the engine's
 * learning_* calls. TearDown frees the database, and tests that start one phase per case also call
 * db_free between cases.
 */
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include <sqlite3.h>

#include "base/preferences.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "learning/learning_command.h"
#include "learning/learning_engine.h"
#include "resources/resource_strings.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// The real database and settings of a fixture file, with a hand-moved clock,
// a scripted random source, preferences from a map and recorded side effects.
class TestEnvironment final : public SystemLearningEnvironment {
public:
  QDateTime now() override { return clock; }
  double random() override {
    // When the script runs out the value is 0.9; being above one half, it picks direction 1 in
    // mixed phases.
    if (randoms.empty()) return 0.9;
    const double value = randoms.front();
    randoms.pop_front();
    return value;
  }
  QString preference(const QString& key) override { return preferences.value(key); }
  void play(const QString& path) override { played << path; }
  void stopPlaying() override { ++stops; }
  void startCommand(const QString& program, const QStringList& arguments) override {
    commands.push_back({program, arguments});
  }
  void copyToClipboard(const QString& text) override { clipboard = text; }

  // A fixed starting time; tests move it by adding seconds.
  QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
  std::deque<double> randoms;
  QMap<QString, QString> preferences;
  QStringList played;
  int stops = 0;
  std::vector<std::pair<QString, QStringList>> commands;
  QString clipboard;
};

class RecordingView final : public LearningView {
public:
  void showPhaseStart(const LearningPhaseHeader& h) override { header = h; }
  void showQuestion(const LearningQuestion& q) override { questions.push_back(q); }
  void refreshQuestion(const LearningQuestion& q, const QString& expected) override {
    refreshed.push_back(q);
    refreshedExpected = expected;
  }
  void showChecked(const LearningCheck& c) override { checks.push_back(c); }
  void showCounters(const LearningCounters& c) override { counters = c; }
  void showCountdown(const QString& text) override { countdowns << text; }
  void showTimer(const QString& text) override { timer = text; }
  void setBusy(bool) override {}
  void phaseEnded(bool completed) override { ended.push_back(completed); }

  LearningPhaseHeader header;
  std::vector<LearningQuestion> questions;
  std::vector<LearningQuestion> refreshed;
  QString refreshedExpected;
  std::vector<LearningCheck> checks;
  LearningCounters counters;
  QStringList countdowns;
  QString timer;
  std::vector<bool> ended;
};

class LearningEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_lesson = m_file.addLesson(QStringLiteral("Kitchen"));
    // The ';' separator lets a synonym list such as "auto; Wagen" be split.
    m_file.exec(QStringLiteral("INSERT INTO Settings (Name, Value) VALUES ('Separator', ';')"));
  }
  void TearDown() override { db_free(); }

  // Both boxes default to 5. The boxes are written straight into the table afterwards, so any
  // 64-bit integer, even outside 1..5, can be stored.
  int addItem(const QString& l1, const QString& l2, std::int64_t box12 = 5, std::int64_t box21 = 5) {
    const int id = m_file.addItem(m_lesson, l1, l2);
    m_file.exec(QStringLiteral("UPDATE Vocabulary SET Box12=%1, Box21=%2 WHERE VocabularyID=%3")
                    .arg(box12)
                    .arg(box21)
                    .arg(id));
    return id;
  }

  void start(const std::vector<int>& ids, LearningMethod method, QueryType queryType,
             const QString& direction = QStringLiteral("1"), int type = 7) {
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed open still lets the
    // test go on.
    ASSERT_TRUE(db_openDatabase(m_file.path()));
    TLearningItemArray items(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) items[i].VocabularyID = ids[i];
    LearningSelection selection;
    selection.type = type;
    // Only types up to 7 name the lesson; for the higher types the Statistics row gets -1 as
    // LessonsID.
    selection.lessonName = type <= 7 ? QStringLiteral("Kitchen") : QString();
    selection.direction = direction;
    m_engine.start(std::move(items), method, queryType, selection);
  }

  int askedId() const { return m_view.questions.back().vocabularyId; }

  // Keyboard: type the expected answer or a wrong one, then decide.
  void answer(bool correct) {
    m_engine.learning_checkAnswer(correct ? m_engine.expectedAnswer() : QStringLiteral("???"));
    if (correct)
      m_engine.learning_markCorrect();
    else
      m_engine.learning_markWrong();
  }

  int value(const QString& sql) const { return m_file.queryValue(sql).toInt(); }
  int box12(int id) const { return value(QStringLiteral("SELECT Box12 FROM Vocabulary WHERE VocabularyID=%1").arg(id)); }
  int box21(int id) const { return value(QStringLiteral("SELECT Box21 FROM Vocabulary WHERE VocabularyID=%1").arg(id)); }
  int statisticsRows() const { return value(QStringLiteral("SELECT count(*) FROM Statistics")); }
  // queryValue gives only the first row, so this is used where the phase stored exactly one row.
  QString statisticsRow() const {
    return m_file
        .queryValue(QStringLiteral(
            "SELECT LessonsID||','||Duration||','||NumberTotal||','||NumberCorrect||','||NumberWrong||','||"
            "NumberAccepted||','||Method||','||Type||','||QueryType||','||Direction FROM Statistics"))
        .toString();
  }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_file;
  int m_lesson = 0;
  TestEnvironment m_env;
  RecordingView m_view;
  LearningEngine m_engine{m_env, m_view};
};

TEST_F(LearningEngineTest, ClassicWrongAnswerComesBackAndDecidesTheBox) {
  const int a = addItem("house", "das Haus", 3, 2);
  const int b = addItem("kitchen", "die Küche", 2, 2);
  const int c = addItem("spoon", "der Löffel", 1, 4);
  start({a, b, c}, LearningMethod::Classic, QueryType::Keyboard);

  std::vector<int> asked;
  asked.push_back(askedId());
  // A wrong answer keeps the item in the phase, so three remain.
  answer(false);
  EXPECT_EQ(m_view.counters.wrong, 1);
  EXPECT_EQ(m_view.counters.remaining, 3);
  for (int i = 0; i < 3; ++i) {
    asked.push_back(askedId());
    answer(true);
  }
  // After the wrong answer, a is asked again only once b and c have been asked.
  EXPECT_EQ(asked, (std::vector<int>{a, b, c, a}));
  EXPECT_EQ(m_view.counters.correct, 2);
  EXPECT_EQ(m_view.counters.remaining, 0);
  EXPECT_EQ(m_view.counters.progress, 3);

  ASSERT_EQ(m_view.ended, std::vector<bool>{true});
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown.front().text, QStringLiteral("Learning phase completed!"));
  EXPECT_EQ(m_env.stops, 1);
  // An item whose first answer was wrong goes to box 5 (a: 3 to 5); a correct first answer moves
  // it one box down (b: 2 to 1).
  EXPECT_EQ(box12(a), 5);
  EXPECT_EQ(box12(b), 1);
  EXPECT_EQ(box12(c), 1);  // box 1 stays box 1
  EXPECT_EQ(box21(a), 2);  // the other direction is untouched
  // Each item is counted once, even though a was asked twice.
  EXPECT_EQ(value(QStringLiteral("SELECT sum(Counter12) FROM Vocabulary")), 3);
  EXPECT_EQ(value(QStringLiteral("SELECT sum(Counter21) FROM Vocabulary")), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Vocabulary WHERE LastLearned12 != ''")), 3);
  // The fields are lesson, duration 0 (the clock never moved), 3 items, 2 correct, 1 wrong, 0
  // accepted, method 1, type 7, query type 1 and direction 1.
  EXPECT_EQ(statisticsRow(), QStringLiteral("%1,0,3,2,1,0,1,7,1,1").arg(m_lesson));
}

// Refuses the second item update of a statement run on the connection, so a
// write fails in the middle of storing a phase.
int refuseSecondItemUpdate(void* seen, int action, const char* table, const char* column, const char*, const char*) {
  // Only updates of Counter12 or Counter21 in Vocabulary are counted; every other authorization is
  // allowed.
  if (action != SQLITE_UPDATE || !table || !column || std::string_view(table) != "Vocabulary") return SQLITE_OK;
  const std::string_view name(column);
  if (name != "Counter12" && name != "Counter21") return SQLITE_OK;
  // The second counted column gets SQLITE_DENY, which makes that statement fail to prepare.
  return ++*static_cast<int*>(seen) == 2 ? SQLITE_DENY : SQLITE_OK;
}

TEST_F(LearningEngineTest, AFailedWriteStoresNothingOfThePhase) {
  const int a = addItem("house", "das Haus", 3);
  const int b = addItem("kitchen", "die Küche", 2);
  const int c = addItem("spoon", "der Löffel", 4);
  start({a, b, c}, LearningMethod::Classic, QueryType::Keyboard);
  const QString before = m_file.queryValue(QStringLiteral(
      "SELECT group_concat(Box12||'/'||Counter12||'/'||LastLearned12, ';') FROM Vocabulary")).toString();
  int updates = 0;
  // The authorizer goes on the engine's own connection after start, so only the writes at the end
  // of the phase are affected.
  sqlite3_set_authorizer(dbx::connection().getHandle(), refuseSecondItemUpdate, &updates);
  for (int i = 0; i < 3; ++i) answer(true);
  sqlite3_set_authorizer(dbx::connection().getHandle(), nullptr, nullptr);

  // Exactly two: after the refusal no further item update is tried.
  EXPECT_EQ(updates, 2);
  ASSERT_EQ(m_view.ended, std::vector<bool>{true});
  QStringList titles;
  for (const auto& box : m_messages.shown) titles << box.title;
  // The completion box is shown first, then the database error box.
  EXPECT_EQ(titles, QStringList({"Information", "Database error"}));
  // No Statistics row and unchanged items show that the phase is stored all together or not at
  // all.
  EXPECT_EQ(statisticsRows(), 0);
  EXPECT_EQ(m_file.queryValue(QStringLiteral(
                "SELECT group_concat(Box12||'/'||Counter12||'/'||LastLearned12, ';') FROM Vocabulary")).toString(),
            before);

  // Nothing is left half written: the next phase is stored whole.
  start({a, b}, LearningMethod::Classic, QueryType::Keyboard);
  for (int i = 0; i < 2; ++i) answer(true);
  EXPECT_EQ(statisticsRows(), 1);
  // The second phase applies normally: a goes from 3 to 2 and b from 2 to 1, while c, not in the
  // phase, keeps 4.
  EXPECT_EQ(box12(a), 2);
  EXPECT_EQ(box12(b), 1);
  EXPECT_EQ(box12(c), 4);
}

TEST_F(LearningEngineTest, AcceptedAnswerMovesLikeACorrectOne) {
  const int inBox1 = addItem("a", "x", 1);
  const int inBox4 = addItem("b", "y", 4);
  start({inBox1, inBox4}, LearningMethod::Classic, QueryType::Keyboard, QStringLiteral("1"), 14);
  for (int i = 0; i < 2; ++i) {
    // The check says Wrong, but markAccepted overrides it.
    m_engine.learning_checkAnswer(QStringLiteral("wrong"));
    EXPECT_EQ(m_view.checks.back().verdict, LearningVerdict::Wrong);
    m_engine.learning_markAccepted();
  }
  // An accepted answer moves the item one box down like a correct one: box 1 stays 1, and 4
  // becomes 3.
  EXPECT_EQ(box12(inBox1), 1);
  EXPECT_EQ(box12(inBox4), 3);
  // Types 8..16 store no lesson.
  EXPECT_EQ(statisticsRow(), QStringLiteral("-1,0,2,0,0,2,1,14,1,1"));
}

TEST_F(LearningEngineTest, AnyStoredBoxMovesIntoTheFiveBoxes) {
  // Other tools may store any integer as a box; a known item moves one box
  // down from it, kept inside 1..5, without overflowing on the way.
  const struct {
    std::int64_t stored;
    int expected;
  } cases[] = {{-2147483648LL, 1}, {-4294967296LL, 1}, {0, 1},          {2, 1},
               {3, 2},             {9, 5},             {2147483647, 5}, {4294967297LL, 5}};
  std::vector<int> ids;
  // Language 1 holds the stored number, which keeps the items apart.
  for (const auto& c : cases) ids.push_back(addItem(QString::number(c.stored), "x", c.stored));
  start(ids, LearningMethod::Classic, QueryType::Keyboard);
  for (std::size_t i = 0; i < ids.size(); ++i) answer(true);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(box12(ids[i]), cases[i].expected) << cases[i].stored;
}

TEST_F(LearningEngineTest, DurationAndTimerFollowTheClock) {
  const int a = addItem("a", "x");
  start({a}, LearningMethod::Classic, QueryType::Keyboard);
  EXPECT_EQ(m_view.timer, QStringLiteral("0:00"));
  // 725 s is 12 min 5 s, shown as "12:05".
  m_env.clock = m_env.clock.addSecs(725);
  m_engine.tickTimer();
  EXPECT_EQ(m_view.timer, QStringLiteral("12:05"));
  // The extra 800 ms are dropped: Duration is stored as 725 whole seconds.
  m_env.clock = m_env.clock.addMSecs(800);
  answer(true);
  EXPECT_EQ(value(QStringLiteral("SELECT Duration FROM Statistics")), 725);
}

TEST_F(LearningEngineTest, PatiencePilesBeforeEachQuestion) {
  std::vector<int> ids;
  for (int i = 0; i < 10; ++i) ids.push_back(addItem(QStringLiteral("w%1").arg(i), QStringLiteral("v%1").arg(i), 3, 2));
  start(ids, LearningMethod::Patience, QueryType::Keyboard);

  struct Step {
    std::array<int, 4> piles;  // P 1 .. P 4
    int waiting;
    int pile;
  };
  // Each row is the state before a question: sizes of P 1..P 4, items not yet in a pile, and the
  // pile asked from. From the first row to the second, the correct answer moves the asked item
  // from P 4 to P 3 and a waiting item fills P 4 back to three. In these rows the question comes
  // from P 3 whenever it holds six, and in the last row from P 2 when it holds six.
  const Step steps[] = {
      {{0, 0, 0, 3}, 7, 4}, {{0, 0, 1, 3}, 6, 4}, {{0, 0, 2, 3}, 5, 4}, {{0, 0, 3, 3}, 4, 4},
      {{0, 0, 4, 3}, 3, 4}, {{0, 0, 5, 3}, 2, 4}, {{0, 0, 6, 2}, 2, 3}, {{0, 1, 5, 3}, 1, 4},
      {{0, 1, 6, 2}, 1, 3}, {{0, 2, 5, 3}, 0, 4}, {{0, 2, 6, 2}, 0, 3}, {{0, 3, 5, 2}, 0, 4},
      {{0, 3, 6, 1}, 0, 3}, {{0, 4, 5, 1}, 0, 4}, {{0, 4, 6, 0}, 0, 3}, {{0, 5, 5, 0}, 0, 3},
      {{0, 6, 4, 0}, 0, 2},
  };
  // Right after the start P 4 is red and no caption is green.
  EXPECT_EQ(m_view.counters.pileCaptions, (std::array<PileCaption, 4>{PileCaption::Normal, PileCaption::Normal,
                                                                       PileCaption::Normal, PileCaption::Current}));
  int question = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(question);
    EXPECT_EQ(m_engine.pileSizes(), step.piles);
    EXPECT_EQ(m_engine.waitingCount(), step.waiting);
    EXPECT_EQ(m_engine.currentPile(), step.pile);
    // remaining is always 10 minus progress.
    EXPECT_EQ(m_view.counters.remaining, 10 - m_view.counters.progress);
    // Before question 15 P 4 is empty, shows the Empty caption, and P 3 is the current pile.
    if (question == 15) {
      EXPECT_EQ(m_view.counters.pileCaptions, (std::array<PileCaption, 4>{PileCaption::Normal, PileCaption::Normal,
                                                                           PileCaption::Current, PileCaption::Empty}));
    }
    answer(true);
    ++question;
  }
  // Every item needs four correct answers in a row.
  while (m_engine.isRunning()) {
    answer(true);
    ++question;
  }
  // 40 questions: 10 items, each needing a correct answer on each of the four piles.
  EXPECT_EQ(question, 40);
  EXPECT_EQ(m_view.counters.progress, 10);
  // The last item left from P 1.
  EXPECT_EQ(m_view.counters.pileCaptions, (std::array<PileCaption, 4>{PileCaption::Current, PileCaption::Empty,
                                                                       PileCaption::Empty, PileCaption::Empty}));
  // Patience stores -1 for correct, wrong and accepted, and method 2.
  EXPECT_EQ(statisticsRow(), QStringLiteral("%1,0,10,-1,-1,-1,2,7,1,1").arg(m_lesson));
  // Patience moves no box, but counts and dates every item.
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Vocabulary WHERE Box12=3 AND Box21=2 AND Counter12=1")), 10);
}

TEST_F(LearningEngineTest, PatienceWrongAnswerGoesToTheEndOfP4) {
  std::vector<int> ids;
  for (int i = 0; i < 10; ++i) ids.push_back(addItem(QStringLiteral("w%1").arg(i), QStringLiteral("v%1").arg(i)));
  start(ids, LearningMethod::Patience, QueryType::Keyboard);
  // Sixteen correct answers lead to the state of the last row of the previous test's table.
  for (int i = 0; i < 16; ++i) answer(true);
  ASSERT_EQ(m_engine.currentPile(), 2);
  ASSERT_EQ(m_engine.pileSizes(), (std::array<int, 4>{0, 6, 4, 0}));
  const int fromP2 = askedId();
  // The item asked from P 2 is sent back to P 4.
  answer(false);
  // P 4 now holds only that item, so it is asked next.
  EXPECT_EQ(m_engine.pileSizes(), (std::array<int, 4>{0, 5, 4, 1}));
  EXPECT_EQ(m_engine.currentPile(), 4);
  EXPECT_EQ(askedId(), fromP2);
  // A wrong answer from P 4 keeps the item in P 4, behind the others.
  answer(false);
  EXPECT_EQ(m_engine.pileSizes(), (std::array<int, 4>{0, 5, 4, 1}));
}

TEST_F(LearningEngineTest, MixedDirectionAsksBothWays) {
  const int a = addItem("one", "eins", 3, 3);
  const int b = addItem("two", "zwei", 3, 3);
  const int c = addItem("three", "drei", 3, 3);
  m_env.randoms = {0.9, 0.5, 0.1};  // 0.5 is not above one half: direction 2
  // Direction "3" asks each item in a direction picked from the scripted random numbers.
  start({a, b, c}, LearningMethod::Classic, QueryType::Keyboard, QStringLiteral("3"), 14);
  ASSERT_EQ(m_engine.items()[0].Direction, QStringLiteral("1"));
  ASSERT_EQ(m_engine.items()[1].Direction, QStringLiteral("2"));
  ASSERT_EQ(m_engine.items()[2].Direction, QStringLiteral("2"));
  EXPECT_EQ(m_view.header.directionIcon, 13);

  EXPECT_EQ(m_view.questions.back().given, QStringLiteral("one"));
  // Direction 1 shows language 1 as the question.
  EXPECT_EQ(m_view.questions.back().questionLanguage, QStringLiteral("English"));
  answer(false);
  EXPECT_EQ(m_view.questions.back().given, QStringLiteral("zwei"));
  EXPECT_EQ(m_view.questions.back().questionLanguage, QStringLiteral("German"));
  EXPECT_EQ(m_view.questions.back().answerLanguage, QStringLiteral("English"));
  // The answer in direction 2 is the language 1 text.
  m_engine.learning_checkAnswer(QStringLiteral("two"));
  EXPECT_EQ(m_view.checks.back().verdict, LearningVerdict::Correct);
  m_engine.learning_markCorrect();
  answer(true);
  answer(true);

  // Each direction's box moves only for items asked in that direction: a, asked in direction 1 and
  // first answered wrong, has box12 5 and box21 unchanged; b and c, asked in direction 2, move
  // box21 from 3 to 2.
  EXPECT_EQ(box12(a), 5);
  EXPECT_EQ(box21(a), 3);
  EXPECT_EQ(box12(b), 3);
  EXPECT_EQ(box21(b), 2);
  EXPECT_EQ(box21(c), 2);
  EXPECT_EQ(value(QStringLiteral("SELECT Counter21 FROM Vocabulary WHERE VocabularyID=%1").arg(b)), 1);
  // A mixed phase stores direction 3.
  EXPECT_EQ(value(QStringLiteral("SELECT Direction FROM Statistics")), 3);
}

TEST_F(LearningEngineTest, CancelStoresNothing) {
  const int a = addItem("a", "x", 3);
  const int b = addItem("b", "y", 3);
  start({a, b}, LearningMethod::Classic, QueryType::Keyboard);
  answer(true);

  // "No, keep on learning!" is the default.
  EXPECT_FALSE(m_engine.learning_cancel());
  EXPECT_TRUE(m_engine.isRunning());
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown.back().title, QStringLiteral("Question"));
  EXPECT_EQ(m_messages.shown.back().text, QStringLiteral("Cancel learning?"));

  // Answer 0 picks the first button, which cancels.
  m_messages.questionAnswers = {0};
  EXPECT_TRUE(m_engine.learning_cancel());
  EXPECT_FALSE(m_engine.isRunning());
  EXPECT_EQ(m_view.ended, std::vector<bool>{false});
  EXPECT_EQ(statisticsRows(), 0);
  // Even the item answered before the cancel keeps its box, counter and date.
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Vocabulary WHERE Box12=3 AND Counter12=0 AND LastLearned12=''")),
            2);
  // A cancelled phase takes no more answers.
  m_engine.learning_checkAnswer(QStringLiteral("x"));
  m_engine.learning_markCorrect();
  EXPECT_EQ(statisticsRows(), 0);
}

TEST_F(LearningEngineTest, QuickCheckCountdownBlocksTheCheck) {
  const int a = addItem("a", "x", 4);
  start({a}, LearningMethod::Classic, QueryType::QuickCheck);
  // A QuickCheck phase starts with a countdown, and the check is ignored while it runs.
  EXPECT_TRUE(m_engine.isCountdownRunning());
  m_engine.learning_checkAnswer(QString());
  EXPECT_TRUE(m_view.checks.empty());
  m_engine.tickCountdown();
  m_engine.tickCountdown();
  EXPECT_TRUE(m_engine.isCountdownRunning());
  m_engine.tickCountdown();
  EXPECT_FALSE(m_engine.isCountdownRunning());
  // After the start, three ticks end the countdown; the view is cleared, shown 3, 2 and 1, and
  // cleared again.
  EXPECT_EQ(m_view.countdowns, (QStringList{"", "3", "2", "1", ""}));

  m_engine.learning_checkAnswer(QString());
  ASSERT_EQ(m_view.checks.size(), 1u);
  EXPECT_EQ(m_view.checks.back().verdict, LearningVerdict::QuickCheck);
  EXPECT_TRUE(m_view.checks.back().solutionVisible);
  EXPECT_EQ(m_view.checks.back().expected, QStringLiteral("x"));
  // The "Correct" button counts as a correct first answer.
  m_engine.learning_markCorrect();
  // Box 4 becomes 3, and query type 2 is stored.
  EXPECT_EQ(box12(a), 3);
  EXPECT_EQ(statisticsRow(), QStringLiteral("%1,0,1,1,0,0,1,7,2,1").arg(m_lesson));
}

TEST_F(LearningEngineTest, QuickCheckWithoutCountdown) {
  // With this preference the check works at once.
  m_env.preferences[QString::fromLatin1(pref::DeactivateCountdown)] = QStringLiteral("1");
  const int a = addItem("a", "x", 2);
  start({a}, LearningMethod::Classic, QueryType::QuickCheck);
  EXPECT_FALSE(m_engine.isCountdownRunning());
  m_engine.learning_checkAnswer(QString());
  ASSERT_EQ(m_view.checks.size(), 1u);
  m_engine.learning_markWrong();  // "Wrong": asked again
  EXPECT_TRUE(m_engine.isRunning());
  m_engine.learning_checkAnswer(QString());
  m_engine.learning_markCorrect();
  // Because the first answer was wrong, the item ends in box 5.
  EXPECT_EQ(box12(a), 5);
}

TEST_F(LearningEngineTest, VerdictsAndWhatTheyReveal) {
  // The surrounding spaces are dropped in the hint shown below.
  m_file.exec(QStringLiteral("INSERT INTO Settings (Name, Value) VALUES ('CommandLine2', ' xdg-open https://d/%s ')"));
  const int a = addItem("car", "automobile");
  m_file.exec(QStringLiteral("UPDATE Vocabulary SET Synonyms2='auto; Wagen' WHERE VocabularyID=%1").arg(a));
  m_env.preferences[QString::fromLatin1(pref::AcceptSynonyms)] = QStringLiteral("1");

  struct Case {
    const char* typed;
    LearningVerdict verdict;
    bool solution;
    bool command;
  };
  // An exact answer hides the solution and the command. A synonym with spaces around it is trimmed
  // and accepted, but reveals both. "wagen" is wrong, so matching is case-sensitive.
  const Case cases[] = {{"automobile", LearningVerdict::Correct, false, false},
                        {" Wagen ", LearningVerdict::CorrectBySynonym, true, true},
                        {"wagen", LearningVerdict::Wrong, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    start({a}, LearningMethod::Classic, QueryType::Keyboard);
    // Synonyms of the answer stay hidden until the check.
    EXPECT_FALSE(m_view.questions.back().answerSynonymsVisible);
    m_engine.learning_checkAnswer(QString::fromUtf8(c.typed));
    const LearningCheck& check = m_view.checks.back();
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.solutionVisible, c.solution);
    EXPECT_EQ(check.commandVisible, c.command);
    if (c.command) {
      EXPECT_EQ(check.commandHint, QStringLiteral("Run the following command:\nxdg-open https://d/%s"));
    }
    // Each case's start opens the database again, so it is freed first.
    db_free();
  }
}

TEST_F(LearningEngineTest, AFileCommandRunsOnlyOnceAllowedAndTakesTheAnswerAsOneArgument) {
  m_file.exec(QStringLiteral("INSERT INTO Settings (Name, Value) VALUES ('CommandLine2', 'lookup \"%s\" --x')"));
  start({addItem("go", "gehen")}, LearningMethod::Classic, QueryType::Keyboard);
  // Spaces, quotes and shell characters must reach the program unchanged as one argument.
  const QString hostile = QStringLiteral("a b; rm -rf ~ $(reboot) \"'`x`");
  const QString question = QStringLiteral(
      "This vocabulary file wants to run the following command:\nlookup \"%s\" --x\n\nAllow this command for this file?");
  struct Step {
    const char* what;
    std::deque<int> answers;  // 0 "Yes", 1 "No"; none: the default button
    bool asked;
    bool started;
  };
  // Enter alone takes the default, which refuses. "No" is not remembered, so the next call asks
  // again; "Yes" runs the command and is remembered, so the last call runs without asking.
  const Step steps[] = {{"Enter alone refuses", {}, true, false},
                        {"no is not remembered", {1}, true, false},
                        {"yes starts it", {0}, true, true},
                        {"and is remembered", {}, false, true}};
  for (const Step& step : steps) {
    m_messages.clear();
    m_env.commands.clear();
    m_messages.questionAnswers = step.answers;
    m_engine.learning_runCommand(hostile);
    EXPECT_EQ(m_messages.texts(), step.asked ? QStringList{question} : QStringList{}) << step.what;
    ASSERT_EQ(m_env.commands.size(), step.started ? 1u : 0u) << step.what;
    if (step.started) {
      EXPECT_EQ(m_env.commands[0].first, "lookup");
      // The quotes around %s in the template are gone, and the whole answer is one list element
      // next to "--x".
      EXPECT_EQ(m_env.commands[0].second, (QStringList{hostile, "--x"})) << step.what;
    }
  }
  // Another command of the same file, or the same command of another file,
  // needs its own permission.
  EXPECT_NE(learning_commandPermissionKey(m_file.path(), "lookup \"%s\" --x"),
            learning_commandPermissionKey(m_file.path(), "lookup \"%s\" --y"));
  EXPECT_NE(learning_commandPermissionKey(m_file.path(), "lookup %s"),
            learning_commandPermissionKey(m_file.path() + "2", "lookup %s"));
  // A changed command text needs its own permission, so the question appears again.
  m_file.exec(QStringLiteral("UPDATE Settings SET Value='other %s' WHERE Name='CommandLine2'"));
  m_messages.clear();
  m_engine.learning_runCommand("go");
  EXPECT_EQ(m_messages.shown.size(), 1u);
}

TEST_F(LearningEngineTest, CommandCopyAndReloadUseTheShownItem) {
  m_file.exec(QStringLiteral("INSERT INTO Settings (Name, Value) VALUES ('CommandLine1', 'lookup --word=%s'), "
                             "('WordBeginningsToIgnore1', 'to '), ('CommandLine2', 'other %s')"));
  const int a = addItem("to go", "gehen");
  start({a}, LearningMethod::Classic, QueryType::QuickCheck, QStringLiteral("2"));
  // Three ticks end the countdown so the check is taken.
  m_engine.tickCountdown();
  m_engine.tickCountdown();
  m_engine.tickCountdown();
  m_engine.learning_checkAnswer(QString());
  // The answer language of direction 2 is language 1, so its command runs.
  EXPECT_EQ(m_view.checks.back().commandHint, QStringLiteral("Run the following command:"));
  m_messages.questionAnswers = {0};  // the learner allows the file's command
  m_engine.learning_runCommand(QStringLiteral("to go"));
  ASSERT_EQ(m_env.commands.size(), 1u);
  EXPECT_EQ(m_env.commands.front().first, QStringLiteral("lookup"));
  // The word beginning "to " is removed before the answer is put into the command: "--word=go".
  EXPECT_EQ(m_env.commands.front().second, QStringList{QStringLiteral("--word=go")});
  m_engine.learning_copyAnswer();
  // The clipboard gets the whole answer, beginning included.
  EXPECT_EQ(m_env.clipboard, QStringLiteral("to go"));

  // The row is changed behind the running phase; the reload must pick it up.
  m_file.exec(QStringLiteral("UPDATE Vocabulary SET Language1='to walk', Language2='I {go|went}', Comment='c' "
                             "WHERE VocabularyID=%1")
                  .arg(a));
  m_engine.learning_reloadCurrentItem();
  ASSERT_EQ(m_view.refreshed.size(), 1u);
  // In direction 2 the question is Language2, and "I {go|went}" is shown as "I (go) _____".
  EXPECT_EQ(m_view.refreshed.back().given, QStringLiteral("I (go) _____"));
  EXPECT_EQ(m_view.refreshed.back().comment, QStringLiteral("c"));
  // The expected answer is the new Language1.
  EXPECT_EQ(m_view.refreshedExpected, QStringLiteral("to walk"));
}

TEST_F(LearningEngineTest, PronunciationOfEachSide) {
  const int a = addItem("dog", "der Hund");
  m_file.exec(QStringLiteral("UPDATE Vocabulary SET PronunciationFilename1='dog.wav', PronunciationFilename2='hund.ogg' "
                             "WHERE VocabularyID=%1")
                  .arg(a));
  // Only hund.ogg exists; dog.wav is never written.
  writeTextFile(m_file.directory() + QStringLiteral("/hund.ogg"), "not really audio");
  // The played path is expected in its cleaned form.
  const QString hund = QDir::cleanPath(m_file.directory() + QStringLiteral("/hund.ogg"));

  struct Case {
    const char* direction;
    const char* option;
    bool givenVisible;
    bool answerVisible;
    bool autoPlays;
  };
  // Traced from the rows: option 1 plays the answer side, option 2 the question side, option 3
  // whichever side has an existing file, and option 4 nothing. A play button is shown only for the
  // side whose file exists.
  const Case cases[] = {
      {"1", "1", false, true, true},   // answer side is German
      {"1", "2", false, true, false},  // question side has no file
      {"1", "3", false, true, true},   // the only file there is
      {"1", "4", false, true, false},
      {"2", "1", true, false, false},
      {"2", "2", true, false, true},
      {"2", "3", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + "/" + c.option);
    m_env.played.clear();
    m_env.preferences[QString::fromLatin1(pref::PlayPronunciationOption)] = QString::fromLatin1(c.option);
    start({a}, LearningMethod::Classic, QueryType::Keyboard, QString::fromLatin1(c.direction));
    EXPECT_EQ(m_view.questions.back().givenPlayVisible, c.givenVisible);
    EXPECT_EQ(m_view.questions.back().answerPlayVisible, c.answerVisible);
    // Automatic playing happens at the check.
    m_engine.learning_checkAnswer(QStringLiteral("?"));
    EXPECT_EQ(m_env.played, c.autoPlays ? QStringList{hund} : QStringList{});
    // A button plays only an existing file.
    m_env.played.clear();
    m_engine.learning_playPronunciation(0);
    m_engine.learning_playPronunciation(1);
    EXPECT_EQ(m_env.played, QStringList{hund});
    db_free();
  }
}

}  // namespace
