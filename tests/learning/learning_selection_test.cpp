/*
 * Runs learning_select and learning_startFromIDs against a real vocabulary file created in a
 * temporary user directory. A recording host stands in for the learning window, and scripted
 * messages capture message boxes. learning_select resolves lesson names to IDs, builds the query
 * and records the current selection. It then shows a preview, loads the items and starts a phase,
 * or shows a message when there is nothing to learn. The fixture writes rows before opening the
 * database and sets the direction setting before any select. On teardown it removes the host
 * before freeing the database.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/preferences.h"
#include "data/database.h"
#include "data/lessons.h"
#include "data/settings.h"
#include "learning/learning_query.h"
#include "learning/learning_selection.h"
#include "resources/resource_strings.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// Counts and keeps each preview and phase start so the tests can check which path learning_select
// took.
class RecordingHost final : public LearningSelectionHost {
public:
  void showPreview(const QString& query) override { previews << query; }
  // Each started phase keeps its items and a copy of the selection that started it, in call order.
  void startPhase(TLearningItemArray items, const LearningSelection& selection) override {
    started.push_back(std::move(items));
    selections.push_back(selection);
  }
  QStringList previews;
  std::vector<TLearningItemArray> started;
  std::vector<LearningSelection> selections;
};

class LearningSelectTest : public ::testing::Test {
protected:
  // The rows are written through the fixture file before db_openDatabase, so the opened database
  // already holds them.
  void SetUp() override {
    // Lessons 1..9 so that the grid can name the IDs of the examples.
    for (int i = 1; i <= 9; ++i) m_file.addLesson(QStringLiteral("Lesson %1").arg(i));
    // Three items each in lessons 4, 7 and 9, with their new IDs kept per lesson for exact-set
    // checks.
    for (int lesson : {4, 7, 9})
      for (int i = 0; i < 3; ++i) m_ids[lesson].push_back(m_file.addItem(lesson, QStringLiteral("w%1").arg(i), "v"));
    // Only lesson 4 starts in box 1, which the box-3 case relies on to find nothing.
    m_file.exec(QStringLiteral("UPDATE Vocabulary SET Box12=1 WHERE LessonsID=4"));
    ASSERT_TRUE(db_openDatabase(m_file.path()));
    // Direction "1" makes every select below use the Box12 columns unless a test overwrites this
    // setting.
    db_setSetting(QStringLiteral("LastDirection"), QStringLiteral("1"));
    learning_setSelectionHost(&m_host);
  }
  void TearDown() override {
    // Detaching the host first means no call after the test reaches the destroyed m_host.
    learning_setSelectionHost(nullptr);
    db_free();
  }

  static QString lesson(int i) { return QStringLiteral("Lesson %1").arg(i); }

  TemporaryUserDirectory m_user;
  ScriptedMessages m_messages;
  VocabularyFixture m_file;
  RecordingHost m_host;
  std::map<int, std::vector<int>> m_ids;
};

// The second argument false turns the selected names into an OR filter, and the third adds the
// 30-row limit.
TEST_F(LearningSelectTest, SelectedRangesBecomeTheLessonFilterAndOpenThePreview) {
  // Lessons 4 and 7 in a first range, 9 in a second; an unknown name finds nothing.
  m_file.exec(QStringLiteral("UPDATE Vocabulary SET Box12=1"));
  const QString query = learning_select(8, false, true, lesson(4), {lesson(4), lesson(7), lesson(9), "gone"});
  EXPECT_EQ(query, QStringLiteral("SELECT * FROM Vocabulary WHERE (LessonsID=4 OR LessonsID=7 OR LessonsID=9 OR "
                                  "LessonsID=-1) AND BOX12=1 ORDER BY RANDOM() LIMIT 30"));
  ASSERT_EQ(m_host.previews.size(), 1);
  EXPECT_EQ(m_host.previews.front(), query);
  EXPECT_TRUE(m_host.started.empty());
  EXPECT_TRUE(m_messages.shown.empty());
  // A selection type records no single lesson name; the direction is taken from the LastDirection
  // setting.
  EXPECT_EQ(learning_currentSelection().type, 8);
  EXPECT_EQ(learning_currentSelection().lessonName, QString());
  EXPECT_EQ(learning_currentSelection().direction, QStringLiteral("1"));
}

TEST_F(LearningSelectTest, OneLessonTypeTakesTheTopRowsLesson) {
  // A one-lesson type uses only the top row's lesson; lesson 5, though selected, is not part of
  // the query.
  const QString query = learning_select(1, false, false, lesson(4), {lesson(4), lesson(5)});
  EXPECT_EQ(query, QStringLiteral("SELECT * FROM Vocabulary WHERE LessonsID=4 AND Box12=1 ORDER BY RANDOM()"));
  EXPECT_EQ(learning_currentSelection().lessonName, QStringLiteral("Lesson 4"));
  EXPECT_FALSE(learning_currentSelection().allLessons);
  EXPECT_EQ(m_host.previews.size(), 1);
}

TEST_F(LearningSelectTest, NoPreviewStartsAtOnceWithTheLoadedItems) {
  // Only "1" skips the preview; "0" and empty text both preview without starting.
  for (const char* value : {"1", "0", ""}) {
    SCOPED_TRACE(value);
    // A fresh host per value, so counts from one iteration do not add to the next.
    m_host = RecordingHost{};
    writePreference(QString::fromLatin1(pref::NoPreview), QString::fromLatin1(value));
    learning_select(7, false, false, lesson(7), {lesson(7)});
    const bool noPreview = QString::fromLatin1(value) == QLatin1String("1");
    EXPECT_EQ(m_host.previews.size(), noPreview ? 0 : 1);
    ASSERT_EQ(m_host.started.size(), noPreview ? 1u : 0u);
    if (!noPreview) continue;
    std::set<int> started;
    for (const TLearningItem& item : m_host.started.front()) {
      started.insert(item.VocabularyID);
      EXPECT_FALSE(item.Done);
    }
    // All-boxes type 7 on lesson 7 loads exactly that lesson's three items and no others.
    EXPECT_EQ(started, std::set<int>(m_ids[7].begin(), m_ids[7].end()));
    EXPECT_EQ(m_host.selections.front().lessonName, QStringLiteral("Lesson 7"));
  }
}

TEST_F(LearningSelectTest, BoxTypeInMixedDirectionShowsTheSqlError) {
  // Mixed direction with a single-box type yields empty query text, so learning_select reports an
  // SQL error and returns empty text.
  db_setSetting(QStringLiteral("LastDirection"), QStringLiteral("3"));
  EXPECT_EQ(learning_select(3, false, true, lesson(4), {lesson(4)}), QString());
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown.front().title, rs::rsmessageboxerror());
  EXPECT_EQ(m_messages.shown.front().text, QStringLiteral("SQL error: no vocabulary, SQL query empty!"));
  EXPECT_TRUE(m_host.previews.isEmpty());

  // All boxes work in mixed direction.
  m_messages.clear();
  // All-boxes type 14 has a query in mixed direction, so it reaches the preview.
  learning_select(14, false, false, lesson(4), {lesson(4)});
  EXPECT_TRUE(m_messages.shown.empty());
  EXPECT_EQ(m_host.previews.size(), 1);
}

TEST_F(LearningSelectTest, NothingToLearnShowsTheInformation) {
  // Lesson 5 has no items; lesson 4's items are in box 1, not box 3.
  for (const auto& [type, top] : std::vector<std::pair<int, int>>{{7, 5}, {3, 4}}) {
    m_messages.clear();
    learning_select(type, false, false, lesson(top), {lesson(top)});
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown.front().title, rs::rsmessageboxinfo());
    EXPECT_EQ(m_messages.shown.front().text,
              QStringLiteral("There are no vocabulary items in the lesson(s) you have selected!"));
  }
  // No selected row: no lesson, and no broken statement either.
  m_messages.clear();
  // With no top lesson the ID is -1. The statement is still returned, but since it finds nothing
  // only the no-vocabulary message is shown.
  EXPECT_EQ(learning_select(7, false, false, QString(), {}),
            QStringLiteral("SELECT * FROM Vocabulary WHERE LessonsID=-1 ORDER BY RANDOM()"));
  EXPECT_EQ(m_messages.texts(), QStringList{rs::rsmiscnovocabulary()});
  EXPECT_TRUE(m_host.previews.isEmpty());
  EXPECT_TRUE(m_host.started.empty());
}

TEST_F(LearningSelectTest, StartFromIdsKeepsTheOrder) {
  // The IDs are deliberately out of lesson order, so the check proves the items follow the given
  // list and not the database order.
  learning_startFromIDs({m_ids[9][2], m_ids[4][0], m_ids[7][1]});
  ASSERT_EQ(m_host.started.size(), 1u);
  const TLearningItemArray& items = m_host.started.front();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].VocabularyID, m_ids[9][2]);
  EXPECT_EQ(items[1].VocabularyID, m_ids[4][0]);
  EXPECT_EQ(items[2].VocabularyID, m_ids[7][1]);
}

// With Box12 set this way, never-learned box 5 rows score -100000 and box 4 rows -100002. The box
// 2 row learned 40 days ago scores 40 - 27 = 13, so it ranks first. That row, all 25 box 5 rows
// and 4 of the 25 box 4 rows fill the 30 places.
TEST(WizardSelectionTest, NeverLearnedItemsRankByBox) {
  TemporaryUserDirectory user;
  ScriptedMessages messages;
  VocabularyFixture file;
  const int lesson = file.addLesson(QStringLiteral("L"));
  std::set<int> box5;
  std::set<int> box4;
  for (int i = 0; i < 25; ++i) box5.insert(file.addItem(lesson, QStringLiteral("a%1").arg(i), "x"));
  for (int i = 0; i < 25; ++i) box4.insert(file.addItem(lesson, QStringLiteral("b%1").arg(i), "x"));
  file.exec(QStringLiteral("UPDATE Vocabulary SET Box12=4 WHERE Language1 LIKE 'b%'"));
  // One item learned 10 days ago in box 2 is overdue and ranks above all.
  const int overdue = file.addItem(lesson, QStringLiteral("c"), QStringLiteral("x"));
  file.exec(QStringLiteral("UPDATE Vocabulary SET Box12=2, LastLearned12=datetime('now','localtime','-40 days') "
                           "WHERE Language1='c'"));
  // The database is opened only after all rows and updates are written to the file.
  ASSERT_TRUE(db_openDatabase(file.path()));
  TVocabularyItemArray rows;
  db_loadVocabularyArray(learning_buildQuery(16, true, QStringLiteral("1"), 0, {}), rows);
  // Freed before the assertions, so a failed ASSERT_EQ cannot leave the database open.
  db_free();
  ASSERT_EQ(rows.size(), 30u);
  int fromBox5 = 0;
  int fromBox4 = 0;
  bool hasOverdue = false;
  for (const TVocabularyItem& row : rows) {
    fromBox5 += box5.count(row.VocabularyID);
    fromBox4 += box4.count(row.VocabularyID);
    hasOverdue = hasOverdue || row.VocabularyID == overdue;
  }
  EXPECT_TRUE(hasOverdue);
  EXPECT_EQ(fromBox5, 25);
  // Which four box 4 rows appear is random, so only their count is checked.
  EXPECT_EQ(fromBox4, 4);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
