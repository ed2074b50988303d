/*
 * Tests the lesson commands add, rename, merge, delete and split against a real vocabulary file
 * that each test opens. ScriptedMessages replaces the dialogs. A command reads typed answers from
 * inputAnswers and button choices from questionAnswers, and the recorder keeps every prompt and
 * message shown. The tests then compare those records, and the Lessons, Vocabulary and Statistics
 * rows read back as compact strings, with the expected values.
 */
#include <gtest/gtest.h>

#include <optional>

#include "base/preferences.h"
#include "data/database.h"
#include "editing/lesson_operations.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// Builds an SQL string literal and doubles each single quote, so a name that contains a quote
// cannot end the literal early.
QString quoted(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

class LessonOperations : public ::testing::Test {
protected:
  // The members are built before SetUp runs, so the fixture file exists when the data layer opens
  // it. TearDown closes it with db_free.
  void SetUp() override { ASSERT_TRUE(db_openDatabase(file.path())); }
  void TearDown() override { db_free(); }

  // Adds a lesson with `items` items named "<lesson> 1", "<lesson> 2", ...
  // whose boxes are 1..5 in turn, so moved items can be recognised.
  int lessonWithItems(const QString& name, int items) {
    const int id = file.addLesson(name);
    // All inserts go into one transaction and one exec call. Item i gets box12 1 + i % 5 and box21
    // 5 - i % 5, so item 1 is 2/4 and item 2 is 3/3.
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 1; i <= items; ++i)
      sql += QStringLiteral(
                 "INSERT INTO Vocabulary (LessonsID, Language1, Language2, Synonyms1, Synonyms2, Pronunciation1, "
                 "Pronunciation2, Comment, ImageFilename, PronunciationFilename1, PronunciationFilename2, Box12, "
                 "Box21, LastLearned12, LastLearned21, Counter12, Counter21) VALUES (%1, %2, 'x', '', '', '', '', "
                 "'', '', '', '', %3, %4, '', '', 0, 0);")
                 .arg(id)
                 .arg(quoted(name + QLatin1Char(' ') + QString::number(i)))
                 .arg(1 + i % 5)
                 .arg(5 - i % 5);
    file.exec(sql + QStringLiteral("COMMIT;"));
    return id;
  }
  // Every row has the same fixed values; the tests only count rows per lesson.
  void addStatistics(int lessonId, int rows) {
    for (int i = 0; i < rows; ++i)
      file.exec(QStringLiteral("INSERT INTO Statistics (LessonsID, Datetime, Duration, NumberTotal, NumberCorrect, "
                               "NumberWrong, NumberAccepted, Method, Type, QueryType, Direction) VALUES "
                               "(%1, '2024-01-01 10:00:00', 60, 3, 2, 1, 0, 1, 1, 1, 1)")
                    .arg(lessonId));
  }
  // All lesson names, sorted and joined with "|". With no rows group_concat yields NULL, which
  // reads back as an empty string.
  QString lessons() const {
    return file.queryValue("SELECT group_concat(Name, '|') FROM (SELECT Name FROM Lessons ORDER BY Name)").toString();
  }
  // Items of the lesson as "text:box12/box21" in item order.
  QString itemsOf(const QString& lesson) const {
    return file
        .queryValue(QStringLiteral("SELECT group_concat(t, '|') FROM (SELECT v.Language1 || ':' || v.Box12 || '/' || "
                                   "v.Box21 AS t FROM Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID "
                                   "WHERE l.Name = %1 ORDER BY v.VocabularyID)")
                        .arg(quoted(lesson)))
        .toString();
  }
  // Counts statistics rows by lesson ID, so rows of a deleted lesson are counted too.
  int statisticsOf(int lessonId) const {
    return file.queryValue(QStringLiteral("SELECT COUNT(*) FROM Statistics WHERE LessonsID=%1").arg(lessonId)).toInt();
  }
  int itemCount() const { return file.queryValue("SELECT COUNT(*) FROM Vocabulary").toInt(); }

  TemporaryUserDirectory user;
  VocabularyFixture file;
  // The recorder is shared by the cases of a test, so each case clears it before queueing its
  // answers.
  ScriptedMessages messages;
};

TEST_F(LessonOperations, Add) {
  struct Case {
    const char* existing;  // lessons before, "|"-separated
    const char* selected;
    std::optional<QString> answer;
    const char* prefilled;
    std::optional<QString> result;
    const char* message;  // "" when none
    const char* after;
  };
  // The selected name is prefilled trimmed and the answer is stored trimmed. An exact duplicate or
  // a blank answer is refused with a message. A name that differs only in case is a new lesson. A
  // cancel (nullopt) shows no message.
  const Case cases[] = {
      {"Verbs", "  Verbs ", " \t Nouns  ", "Verbs", "Nouns", "", "Nouns|Verbs"},
      {"Nouns", "", "Nouns", "", std::nullopt, "The lesson already exists!", "Nouns"},
      {"Nouns", "Nouns", "nouns", "Nouns", "nouns", "", "Nouns|nouns"},  // names are case-sensitive
      {"Nouns", "Nouns", "   ", "Nouns", std::nullopt, "You have entered an empty lesson title!", "Nouns"},
      {"Nouns", "Nouns", std::nullopt, "Nouns", std::nullopt, "", "Nouns"},  // cancelled
  };
  for (const Case& c : cases) {
    // Each case starts from exactly the lessons it lists.
    file.exec("DELETE FROM Lessons");
    for (const QString& name : QString::fromUtf8(c.existing).split('|')) file.addLesson(name);
    messages.clear();
    messages.inputs.clear();
    // One answer is queued for the single input box.
    messages.inputAnswers = {c.answer};

    EXPECT_EQ(lessons_add(QString::fromUtf8(c.selected)), c.result) << c.existing << " + " << qPrintable(c.answer.value_or("-"));
    ASSERT_EQ(messages.inputs.size(), 1u);
    EXPECT_EQ(messages.inputs[0].title, "Add lesson");
    EXPECT_EQ(messages.inputs[0].detail, "Please enter a title for the new lesson:");
    EXPECT_EQ(messages.inputs[0].value, c.prefilled);
    // The first recorded text belongs to the input box, so anything after it is an error message.
    const QStringList errors = messages.texts().mid(1);  // after the input box
    EXPECT_EQ(errors.join(""), c.message);
    EXPECT_EQ(lessons(), c.after);
  }
}

TEST_F(LessonOperations, Rename) {
  struct Case {
    const char* preference;  // "RenameLessonsSuggestYMD"
    const char* selected;
    std::optional<QString> answer;
    const char* proposal;  // "" when no box may appear
    const char* message;
    const char* after;
  };
  // With the preference "1" the box is prefilled with the yyyy-MM-dd proposal; with "0" or unset
  // it shows the name as it is. Blank, duplicate or differently cased answers follow the same
  // rules as in Add. A blank selection gives a message and no box.
  const Case cases[] = {
      {"1", "24.12.2023 Xmas", "2023-12-24 Xmas", "2023-12-24 Xmas", "", "2023-12-24 Xmas|Nouns"},
      {"1", "2023-12-24 Xmas", std::nullopt, "2023-12-24 Xmas", "", "2023-12-24 Xmas|Nouns"},
      {"1", "31.02.2021 x", std::nullopt, "31.02.2021 x", "", "31.02.2021 x|Nouns"},
      {"0", "24.12.2023 Xmas", std::nullopt, "24.12.2023 Xmas", "", "24.12.2023 Xmas|Nouns"},
      {"", "24.12.2023 Xmas", std::nullopt, "24.12.2023 Xmas", "", "24.12.2023 Xmas|Nouns"},
      {"0", "Verbs", "  Words ", "Verbs", "", "Nouns|Words"},
      {"0", "Verbs", "Verbs", "Verbs", "The lesson already exists! Please enter a new lesson name.", "Nouns|Verbs"},
      {"0", "Verbs", "Nouns", "Verbs", "The lesson already exists! Please enter a new lesson name.", "Nouns|Verbs"},
      {"0", "Verbs", "verbs", "Verbs", "", "Nouns|verbs"},
      // A nameless lesson could never be selected again for renaming or splitting.
      {"0", "Verbs", "  ", "Verbs", "You have entered an empty lesson title!", "Nouns|Verbs"},
      {"0", "", "Other", "", "No lesson selected!", "Nouns|Verbs"},
      {"0", "   ", "Other", "", "No lesson selected!", "Nouns|Verbs"},
  };
  for (const Case& c : cases) {
    file.exec("DELETE FROM Lessons; DELETE FROM Vocabulary");
    const QString selected = QString::fromUtf8(c.selected);
    // Even for a blank selection a lesson "Verbs" is created, so a wrongful rename would show in
    // the lesson list.
    const bool real = !selected.trimmed().isEmpty();
    const int id = file.addLesson(real ? selected : QStringLiteral("Verbs"));
    // One item, so the last check can confirm that items keep the lesson ID through a rename.
    file.addItem(id, "kept", "kept");
    file.addLesson("Nouns");
    writePreference(pref::RenameLessonsSuggestYMD, c.preference);
    messages.clear();
    messages.inputs.clear();
    messages.inputAnswers = {c.answer};

    const std::optional<QString> result = lessons_rename(selected);
    const QString proposal = QString::fromUtf8(c.proposal);
    if (proposal.isEmpty()) {
      EXPECT_TRUE(messages.inputs.empty()) << c.selected;
    } else {
      ASSERT_EQ(messages.inputs.size(), 1u) << c.selected;
      EXPECT_EQ(messages.inputs[0].title, "Rename lesson");
      EXPECT_EQ(messages.inputs[0].detail, "Please enter a new name for the lesson:");
      EXPECT_EQ(messages.inputs[0].value, proposal);
    }
    // A rename is expected only when a box appeared, an answer was given and no message followed
    // it.
    const bool renamed = QString::fromUtf8(c.message).isEmpty() && c.answer && !proposal.isEmpty();
    EXPECT_EQ(result.has_value(), renamed) << c.selected << " -> " << qPrintable(c.answer.value_or("-"));
    EXPECT_EQ(messages.texts().mid(proposal.isEmpty() ? 0 : 1).join(""), c.message) << c.selected;
    EXPECT_EQ(lessons(), c.after) << c.selected;
    // The items follow their lesson.
    EXPECT_EQ(file.queryValue(QStringLiteral("SELECT LessonsID FROM Vocabulary")).toInt(), id);
  }
}

TEST_F(LessonOperations, MergeRefusals) {
  lessonWithItems("A", 2);
  lessonWithItems("B", 1);
  struct Case {
    int lessonCount;
    QStringList checked;
    std::optional<QString> name;
    const char* message;
  };
  const Case cases[] = {
      {0, {}, std::nullopt, "There are no lessons to be merged!"},
      {2, {}, std::nullopt, "Select at least two lessons!"},
      {2, {"A"}, std::nullopt, "Select at least two lessons!"},
      {2, {"A", "B"}, "   ", "Please enter a lesson name!"},
      {2, {"A", "B"}, " A ", "The lesson already exists! Please enter a new lesson name!"},
      {2, {"A", "B"}, std::nullopt, ""},  // cancelled
  };
  for (const Case& c : cases) {
    messages.clear();
    messages.inputAnswers = {c.name};
    EXPECT_EQ(lessons_merge(c.lessonCount, c.checked), std::nullopt);
    const QStringList texts = messages.texts();
    // After a refusal the last text is its message. After a cancel it is the input prompt itself.
    EXPECT_EQ(texts.isEmpty() ? QString() : texts.last(),
              QString::fromUtf8(c.message).isEmpty() ? QString("Enter a (new) lesson name for the selected lessons:")
                                                     : QString::fromUtf8(c.message));
  }
  EXPECT_EQ(lessons(), "A|B");
  EXPECT_EQ(itemsOf("A"), "A 1:2/4|A 2:3/3");
}

TEST_F(LessonOperations, MergeAsksAndNoIsTheDefault) {
  lessonWithItems("A", 1);
  lessonWithItems("B", 1);
  messages.inputAnswers = {QString("C")};  // no answer to the question: its default button
  EXPECT_EQ(lessons_merge(2, {"A", "B"}), std::nullopt);
  ASSERT_EQ(messages.questionButtons.size(), 1u);
  // The buttons are recorded in order. Without a queued answer the default reply, "No", is taken
  // and nothing is merged.
  EXPECT_EQ(messages.questionButtons[0], QStringList({"Yes, merge the selected lessons!", "No"}));
  EXPECT_EQ(messages.shown.back().title, "Question");
  EXPECT_EQ(messages.shown.back().text,
            "Merge the selected lessons into a new lesson? This will delete all learning statistics.");
  EXPECT_EQ(lessons(), "A|B");
}

TEST_F(LessonOperations, MergeMovesItemsAndDropsStatistics) {
  const int a = lessonWithItems("A", 3);
  const int b = lessonWithItems("B", 2);
  const int d = lessonWithItems("D", 1);
  addStatistics(a, 2);
  addStatistics(b, 1);
  addStatistics(d, 1);
  messages.inputAnswers = {QString("  C ")};
  // 0 picks the first button, "Yes, merge the selected lessons!".
  messages.questionAnswers = {0};

  // Success returns an empty string, not nullopt. The first argument is the number of lessons in
  // the file.
  EXPECT_EQ(lessons_merge(3, {"A", "B"}), QString());
  EXPECT_EQ(lessons(), "C|D");
  // C holds the items of A and then B in their item order, with their boxes. A and B are gone,
  // their statistics are deleted, C starts without any and D keeps its one.
  EXPECT_EQ(itemsOf("C"), "A 1:2/4|A 2:3/3|A 3:4/2|B 1:2/4|B 2:3/3");  // boxes kept
  EXPECT_EQ(itemsOf("D"), "D 1:2/4");
  EXPECT_EQ(statisticsOf(a), 0);
  EXPECT_EQ(statisticsOf(b), 0);
  EXPECT_EQ(statisticsOf(d), 1);
  EXPECT_EQ(file.queryValue("SELECT COUNT(*) FROM Statistics s JOIN Lessons l ON s.LessonsID = l.LessonsID "
                            "WHERE l.Name = 'C'")
                .toInt(),
            0);
  EXPECT_EQ(itemCount(), 6);
}

TEST_F(LessonOperations, Delete) {
  const int a = lessonWithItems("A", 3);
  const int b = lessonWithItems("B", 2);
  const int c = lessonWithItems("C", 1);
  addStatistics(a, 1);
  addStatistics(b, 2);
  addStatistics(c, 1);

  // An empty selection gives only a message, with no question.
  EXPECT_EQ(lessons_delete({}), std::nullopt);
  EXPECT_EQ(messages.texts(), QStringList({"No lessons are selected!"}));

  messages.clear();
  messages.questionAnswers = {1};  // "No"
  EXPECT_EQ(lessons_delete({"A", "C"}), std::nullopt);
  EXPECT_EQ(messages.texts(),
            QStringList({"Number of selected lessons: 2\n\nDelete all selected lessons (including vocabulary and "
                         "stats)?"}));
  EXPECT_EQ(lessons(), "A|B|C");

  messages.questionAnswers = {-1};  // box closed
  EXPECT_EQ(lessons_delete({"A", "C"}), std::nullopt);
  EXPECT_EQ(lessons(), "A|B|C");

  // 0 confirms. A and C go with their items and statistics, and B's two items and two statistics
  // rows stay.
  messages.questionAnswers = {0};
  EXPECT_EQ(lessons_delete({"A", "C"}), QString());
  EXPECT_EQ(lessons(), "B");
  EXPECT_EQ(itemCount(), 2);
  EXPECT_EQ(statisticsOf(a), 0);
  EXPECT_EQ(statisticsOf(c), 0);
  EXPECT_EQ(statisticsOf(b), 2);
}

TEST_F(LessonOperations, SplitNeedsALessonOfTwoItems) {
  lessonWithItems("One", 1);
  lessonWithItems("Two", 2);
  file.addLesson("Empty");
  struct Case {
    const char* selected;
    std::optional<int> count;
    const char* message;
  };
  // The selection is trimmed, so " Two " finds Two. The item count is returned only when there are
  // at least two items; an empty lesson and a one-item lesson get the same message.
  const Case cases[] = {
      {"", std::nullopt, "No lesson selected!"},
      {"Empty", std::nullopt, "The lesson must consist of at least two vocabulary items!"},
      {"One", std::nullopt, "The lesson must consist of at least two vocabulary items!"},
      {" Two ", 2, ""},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(lessons_countForSplit(c.selected), c.count) << c.selected;
    EXPECT_EQ(messages.texts().join(""), c.message) << c.selected;
  }
}

TEST_F(LessonOperations, Split) {
  struct Case {
    int count;
    int size;
    const char* existingPart;  // a lesson that exists before the split, with one item
    const char* parts;         // "name=items" per part
    // A default member value, so only the last case gives its own text after the number.
    const char* after = ")";   // the text after the part number
  };
  // Parts are filled in item order, size items each, and the last part takes the rest; for example
  // 3 items in twos give 2 and 1. A part that already exists is reused, and its old item sorts
  // last in itemsOf.
  const Case cases[] = {
      {2, 1, "", "V (Part 1)=V 1:2/4|V (Part 2)=V 2:3/3"},
      {2, 2, "", "V (Part 1)=V 1:2/4|V 2:3/3"},
      {3, 2, "", "V (Part 1)=V 1:2/4|V 2:3/3|V (Part 2)=V 3:4/2"},
      // the part that exists already receives its items beside its own
      {4, 2, "V (Part 2)", "V (Part 1)=V 1:2/4|V 2:3/3|V (Part 2)=V 3:4/2|V 4:5/1|old:5/5"},
      // a blank typed after the number: the parts are stored trimmed and still receive their items
      {2, 1, "", "V (Part 1)=V 1:2/4|V (Part 2)=V 2:3/3", ")  "},
  };
  for (const Case& c : cases) {
    file.exec("DELETE FROM Lessons; DELETE FROM Vocabulary; DELETE FROM Statistics");
    const int id = lessonWithItems("V", c.count);
    addStatistics(id, 2);
    const QString existing = QString::fromUtf8(c.existingPart);
    // The extra item is inserted after V's items, so it has the highest ID and comes last in
    // itemsOf.
    if (!existing.isEmpty()) file.addItem(file.addLesson(existing), "old", "x");

    // The plan's names are already trimmed, so the itemsOf lookup by exact name finds the stored
    // parts even when blanks follow the number.
    const SplitPlan plan = planSplit("V", c.count, c.size, " (Part ", c.after);
    lessons_split("V", plan);
    QStringList parts;
    for (const QString& name : plan.names) parts << name + QLatin1Char('=') + itemsOf(name);
    EXPECT_EQ(parts.join('|'), c.parts) << c.count << "/" << c.size;
    // The source lesson is emptied but not deleted, and its statistics stay.
    EXPECT_EQ(itemsOf("V"), "");
    EXPECT_EQ(statisticsOf(id), 2);  // the emptied lesson stays with its statistics
    EXPECT_TRUE(messages.shown.empty());
  }
}

TEST_F(LessonOperations, SplitSixtyItemsInTwentyFives) {
  lessonWithItems("Verbs", 60);
  const SplitPlan plan = planSplit("Verbs", 60, 25, " (Part ", ")");
  lessons_split("Verbs", plan);
  EXPECT_EQ(lessons(), "Verbs|Verbs (Part 1)|Verbs (Part 2)|Verbs (Part 3)");
  struct Case {
    const char* lesson;
    int items;
  };
  // 60 items in twenty-fives give 25, 25 and 10, so the third part starts with item 51.
  const Case cases[] = {{"Verbs", 0}, {"Verbs (Part 1)", 25}, {"Verbs (Part 2)", 25}, {"Verbs (Part 3)", 10}};
  for (const Case& c : cases)
    EXPECT_EQ(file.queryValue(QStringLiteral("SELECT COUNT(*) FROM Vocabulary v JOIN Lessons l ON v.LessonsID = "
                                             "l.LessonsID WHERE l.Name = %1")
                                  .arg(quoted(c.lesson)))
                  .toInt(),
              c.items)
        << c.lesson;
  EXPECT_TRUE(itemsOf("Verbs (Part 3)").startsWith("Verbs 51:"));
}

}  // namespace
