/*
 * Checks the pure text builders of the learning code by comparing whole strings, so any change of
 * spacing, case or word order in their output fails here. learning_buildQuery turns a learning
 * type, a limit flag, a direction code, one lesson ID and a lesson filter into a SELECT statement,
 * or into empty text when the combination has no query. learning_lessonFilter builds the filter
 * text that the selection types place after WHERE. learning_wizardQuery builds the ranking
 * statement, and small helpers map type codes to captions, icon indexes and direction codes. No
 * database is opened.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "learning/learning_query.h"
#include "learning/learning_types.h"

namespace {

// One row of the query table: the five builder inputs and the exact text expected back, where
// empty expected text marks a combination the builder refuses.
struct QueryCase {
  const char* name;
  // In these cases codes 1 to 7 read the single lesson ID, 8 to 15 read the filter, and 16 ignores
  // both and builds the wizard text.
  int type;
  // When true the builder appends " LIMIT 30" after ORDER BY RANDOM(); when false it adds nothing.
  bool limitTo30;
  // "1" picks the Box12 column and "2" the Box21 column. With "3" the all-boxes types drop the box
  // condition, while single-box and box-4-and-5 types give empty text.
  const char* direction;
  int lessonId;
  // Spliced verbatim after WHERE, so its trailing space is the only thing that separates it from
  // the following AND or ORDER BY.
  QString filter;
  QString expected;
};
// The case's name where GoogleTest and CTest print the parameter.
void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.name; }

// The form learning_lessonFilter returns for lessons 4, 7 and 9, trailing space included, shared
// by the table and the filter test.
const QString kFilter479 = QStringLiteral("(LessonsID=4 OR LessonsID=7 OR LessonsID=9) ");

class QueryTextTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryTextTest, BuildsTheExactText) {
  const QueryCase& c = GetParam();
  // Converting the raw bytes keeps odd directions such as "x" and "" unchanged on their way into
  // the builder.
  EXPECT_EQ(learning_buildQuery(c.type, c.limitTo30, QString::fromLatin1(c.direction), c.lessonId, c.filter),
            c.expected);
}

// One-lesson types write "Box12" while selection types write "BOX12". The exact comparison pins
// both spellings. The name lambda makes each case name a test name, so names must stay unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Types, QueryTextTest,
    ::testing::Values(
        QueryCase{"OneLessonBox3NoLimit", 3, false, "1", 4, {},
                  "SELECT * FROM Vocabulary WHERE LessonsID=4 AND Box12=3 ORDER BY RANDOM()"},
        QueryCase{"OneLessonBox1Direction2Limit", 1, true, "2", 12, {},
                  "SELECT * FROM Vocabulary WHERE LessonsID=12 AND Box21=1 ORDER BY RANDOM() LIMIT 30"},
        QueryCase{"OneLessonBox5", 5, false, "1", 2, {},
                  "SELECT * FROM Vocabulary WHERE LessonsID=2 AND Box12=5 ORDER BY RANDOM()"},
        QueryCase{"OneLessonPepper", 6, true, "1", 4, {},
                  "SELECT * FROM Vocabulary WHERE LessonsID=4 AND (Box12=4 OR Box12=5) ORDER BY RANDOM() LIMIT 30"},
        QueryCase{"OneLessonPepperDirection2", 6, false, "2", 4, {},
                  "SELECT * FROM Vocabulary WHERE LessonsID=4 AND (Box21=4 OR Box21=5) ORDER BY RANDOM()"},
        QueryCase{"OneLessonAllBoxesMixed", 7, false, "3", 4, {},
                  "SELECT * FROM Vocabulary WHERE LessonsID=4 ORDER BY RANDOM()"},
        QueryCase{"UnknownLesson", 7, false, "1", -1, {},
                  "SELECT * FROM Vocabulary WHERE LessonsID=-1 ORDER BY RANDOM()"},
        QueryCase{"SelectionBox1TwoRanges", 8, true, "1", 0, kFilter479,
                  "SELECT * FROM Vocabulary WHERE (LessonsID=4 OR LessonsID=7 OR LessonsID=9) AND BOX12=1 ORDER BY "
                  "RANDOM() LIMIT 30"},
        QueryCase{"AllLessonsBox2Direction2", 9, true, "2", 0, QStringLiteral("1=1 "),
                  "SELECT * FROM Vocabulary WHERE 1=1 AND BOX21=2 ORDER BY RANDOM() LIMIT 30"},
        QueryCase{"SelectionBox5", 12, false, "1", 0, kFilter479,
                  "SELECT * FROM Vocabulary WHERE (LessonsID=4 OR LessonsID=7 OR LessonsID=9) AND BOX12=5 ORDER BY "
                  "RANDOM()"},
        QueryCase{"SelectionPepper", 13, true, "2", 0, QStringLiteral("1=1 "),
                  "SELECT * FROM Vocabulary WHERE 1=1 AND (BOX21=4 OR BOX21=5) ORDER BY RANDOM() LIMIT 30"},
        QueryCase{"SelectionAllBoxesMixed", 14, false, "3", 0, kFilter479,
                  "SELECT * FROM Vocabulary WHERE (LessonsID=4 OR LessonsID=7 OR LessonsID=9) ORDER BY RANDOM()"},
        QueryCase{"RandomUnknownDirection", 15, true, "x", 0, QStringLiteral("1=1 "),
                  "SELECT * FROM Vocabulary WHERE 1=1 ORDER BY RANDOM() LIMIT 30"},
        QueryCase{"NoSelectedRow", 14, false, "1", 0, QStringLiteral(") "),
                  "SELECT * FROM Vocabulary WHERE ) ORDER BY RANDOM()"},
        QueryCase{"BoxTypeMixedHasNone", 3, true, "3", 4, {}, ""},
        QueryCase{"PepperMixedHasNone", 6, true, "3", 4, {}, ""},
        QueryCase{"SelectionBoxUnknownDirection", 10, true, "", 0, kFilter479, ""},
        QueryCase{"SelectionPepperMixed", 13, true, "3", 0, kFilter479, ""},
        QueryCase{"WizardMixedHasNone", 16, true, "3", 0, {}, ""},
        QueryCase{"UnknownType", 17, true, "1", 0, kFilter479, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With the first argument false, each ID becomes one "LessonsID=n" term, joined by OR in the given
// order.
TEST(LessonFilterTest, JoinsRangesInOrder) {
  EXPECT_EQ(learning_lessonFilter(false, {4, 7, 9}), kFilter479);
  EXPECT_EQ(learning_lessonFilter(false, {3}), QStringLiteral("(LessonsID=3) "));
  // A row in two ranges is named twice; the query still finds it once.
  EXPECT_EQ(learning_lessonFilter(false, {3, 3}), QStringLiteral("(LessonsID=3 OR LessonsID=3) "));
  // A lesson name that resolved to no row arrives as -1 and is written as is, so the statement
  // matches nothing.
  EXPECT_EQ(learning_lessonFilter(false, {-1}), QStringLiteral("(LessonsID=-1) "));
  // Keys beyond 32 bits, as other tools may write them, are not cut down.
  EXPECT_EQ(learning_lessonFilter(false, {4294967297}), QStringLiteral("(LessonsID=4294967297) "));
  // Empty input leaves only the closing part, and the builder splices it in unchanged, as the
  // NoSelectedRow case shows.
  EXPECT_EQ(learning_lessonFilter(false, {}), QStringLiteral(") "));
  // With the first argument true the IDs are ignored and the filter is always true.
  EXPECT_EQ(learning_lessonFilter(true, {4, 7}), QStringLiteral("1=1 "));
}

// The whole text, written out: each box's interval (1, 3, 9, 27, 81 days
// for boxes 5 down to 1) subtracted from the days since the last learning.
TEST(WizardQueryTest, TextForBothDirections) {
  // The inner select scores each row, takes the 30 highest scores and joins them back, shuffled. A
  // box 2 row last learned 40 days ago scores 40 - 27 = 13. A never-learned box 5 row scores
  // -99999 - 1 = -100000, the same as a row in any other box. A never-learned box 4 row scores
  // -99999 - 3 = -100002.
  const QString expected12 = QStringLiteral(
      "select * from Vocabulary as a left join (select case(Box12) "
      "when 5 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), "
      "-99999.0)-1 "
      "when 4 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), "
      "-99999.0)-3 "
      "when 3 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), "
      "-99999.0)-9 "
      "when 2 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), "
      "-99999.0)-27 "
      "when 1 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned12))/86400.0, 4), "
      "-99999.0)-81 "
      "else -100000 end as daysdifference, VocabularyID from Vocabulary order by daysdifference desc, random() "
      "limit 30) as b on a.VocabularyID = b.VocabularyID where b.VocabularyID is not null order by random()");
  const QString expected21 = QStringLiteral(
      "select * from Vocabulary as a left join (select case(Box21) "
      "when 5 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned21))/86400.0, 4), "
      "-99999.0)-1 "
      "when 4 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned21))/86400.0, 4), "
      "-99999.0)-3 "
      "when 3 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned21))/86400.0, 4), "
      "-99999.0)-9 "
      "when 2 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned21))/86400.0, 4), "
      "-99999.0)-27 "
      "when 1 then coalesce(round((strftime(\"%s\",\"now\",\"localtime\")-strftime(\"%s\",LastLearned21))/86400.0, 4), "
      "-99999.0)-81 "
      "else -100000 end as daysdifference, VocabularyID from Vocabulary order by daysdifference desc, random() "
      "limit 30) as b on a.VocabularyID = b.VocabularyID where b.VocabularyID is not null order by random()");
  // Direction "1" swaps in the Box12 and LastLearned12 columns; "2" the Box21 and LastLearned21
  // ones.
  EXPECT_EQ(learning_wizardQuery(QStringLiteral("1")), expected12);
  EXPECT_EQ(learning_wizardQuery(QStringLiteral("2")), expected21);
  // Through the general builder, type 16 ignores the lesson ID and filter but still takes the
  // limit flag, so a second LIMIT follows the wizard text.
  EXPECT_EQ(learning_buildQuery(16, true, QStringLiteral("2"), 0, {}), expected21 + QStringLiteral(" LIMIT 30"));
}

// Unknown codes have no caption (a null QString) and icon -1. Icons are not the type codes: 6 maps
// to 8 and 15 to 9.
TEST(LearningTypeTest, TextsIconsAndCodes) {
  EXPECT_EQ(learning_typeText(1), QStringLiteral("1 Lesson: Box 1"));
  EXPECT_EQ(learning_typeText(13), QStringLiteral("Lesson selection: Boxes 4 and 5"));
  EXPECT_EQ(learning_typeText(16), QStringLiteral("Lesson selection: Wizard"));
  EXPECT_EQ(learning_typeText(0), QString());
  EXPECT_EQ(learning_typeIcon(6), 8);
  EXPECT_EQ(learning_typeIcon(7), 7);
  EXPECT_EQ(learning_typeIcon(15), 9);
  EXPECT_EQ(learning_typeIcon(16), 10);
  EXPECT_EQ(learning_typeIcon(17), -1);
  // Type 7 is the last of the one-lesson types and 8 the first selection type.
  EXPECT_TRUE(learning_isOneLessonType(7));
  EXPECT_FALSE(learning_isOneLessonType(8));
  EXPECT_EQ(learning_directionCode(QStringLiteral("3")), 3);
  // Only a whole known code is accepted: "12" is not read as direction 1 or 2, and empty text also
  // gives -1.
  EXPECT_EQ(learning_directionCode(QStringLiteral("12")), -1);
  EXPECT_EQ(learning_directionCode(QString()), -1);
}

}  // namespace
