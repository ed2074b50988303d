/*
 * Compares db_findDuplicates with db_findDuplicatesBySelfJoin, which the tests use as the
 * reference: both must list the same records for either language, with or without the learned-only
 * filter. A text counts as a duplicate when it matches another under SQL LIKE in either direction.
 * The tests cover hand-picked texts, the layout of each record, randomly generated files, and
 * values that are not plain UTF-8 text. Each case builds a fresh file, opens it through
 * OpenedVocabularyFile, and requires that no message box appears.
 */
#include <gtest/gtest.h>

#include <random>

#include "data/duplicates.h"
#include "data/lessons.h"
#include "support/scripted_messages.h"
#include "support/vocabulary_builder.h"

namespace {

// The first text of each record, in result order; with the second language searched, this field
// holds language 2's text.
QStringList firstTexts(const TDuplicateItemArray& items) {
  QStringList texts;
  for (const TDuplicateItem& item : items) texts << item.Language1;
  return texts;
}

TEST(Duplicates, MatchLikeEitherWayRound) {
  struct Case {
    QStringList texts;
    QStringList expected;  // listed texts, in order
  };
  // Each texts list becomes one file. "a%" matches "abc" as a pattern, and "_bc" matches "abc",
  // but neither matches the other in reverse. A lone "%" is not listed, so a row never pairs with
  // itself. "%" matches the empty text, and "50% off" matches "50 off". The expected lists run in
  // ascending byte order, for example "House" before "house" and " " before "%".
  const Case cases[] = {
      {{"house", "House", "home"}, {"House", "house"}},
      {{"Ärger", "ärger"}, {}},  // only ASCII letters ignore case
      {{"a%", "abc", "xyz"}, {"a%", "abc"}},
      {{"abc", "_bc", "abcd"}, {"_bc", "abc"}},
      {{"%", "anything"}, {"%", "anything"}},
      {{"%"}, {}},
      {{"", "%"}, {"", "%"}},
      {{"", ""}, {"", ""}},
      {{"50% off", "50% OFF", "50 off"}, {"50 off", "50% OFF", "50% off"}},
      {{"a_c", "a%c"}, {"a%c", "a_c"}},
      {{"x", "y", "z"}, {}},
  };
  for (const Case& c : cases) {
    VocabularyFixture file;
    VocabularyBuilder build{file};
    const int l = build.lesson("L");
    // Every Language2 is the same, so only the Language1 texts decide.
    for (const QString& text : c.texts) build.item({.lesson = l, .language1 = text, .language2 = "same"});
    ScriptedMessages messages;
    OpenedVocabularyFile open(file.path());
    TDuplicateItemArray fast, reference;
    db_findDuplicates(true, false, fast);
    db_findDuplicatesBySelfJoin(true, false, reference);
    EXPECT_EQ(firstTexts(fast), c.expected) << c.texts.join('|').toStdString();
    // Beyond the texts, every field of every record must agree with the reference.
    EXPECT_EQ(fast, reference) << c.texts.join('|').toStdString();
    EXPECT_TRUE(messages.shown.empty());
  }
}

TEST(Duplicates, RecordsOfBothLanguagesAndTheLearnedFilter) {
  VocabularyFixture file;
  VocabularyBuilder build{file};
  const int l = build.lesson("Lesson");
  // The third item points at lesson 99, which does not exist.
  const std::vector<int> ids = build.items({
      {.lesson = l, .language1 = "one", .language2 = "Eins", .learnedSecondsAgo21 = 60, .comment = "c1",
       .synonyms1 = "s1", .synonyms2 = "t1"},
      {.lesson = l, .language1 = "ONE", .language2 = "eins", .comment = "c2"},
      {.lesson = 99, .language1 = "one", .language2 = "EINS", .learnedSecondsAgo12 = 60},  // no lesson
  });
  ScriptedMessages messages;
  OpenedVocabularyFile open(file.path());
  TDuplicateItemArray items;
  db_findDuplicates(true, false, items);
  // Fields are id, lesson name, searched text and its synonyms, the other text and its synonyms,
  // then the comment. The item without a lesson matches but is not listed itself.
  EXPECT_EQ(items, (TDuplicateItemArray{{ids[1], "Lesson", "ONE", "", "eins", "", "c2"},
                                        {ids[0], "Lesson", "one", "s1", "Eins", "t1", "c1"}}));
  // Language 2 comes first in the record.
  db_findDuplicates(false, false, items);
  EXPECT_EQ(items, (TDuplicateItemArray{{ids[0], "Lesson", "Eins", "t1", "one", "s1", "c1"},
                                        {ids[1], "Lesson", "eins", "", "ONE", "", "c2"}}));
  // Only learned: the learned item pairs with the learned item without lesson.
  db_findDuplicates(true, true, items);
  // ids[1] has never been learned, so the filter drops it.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].VocabularyID, ids[0]);
  TDuplicateItemArray reference;
  db_findDuplicatesBySelfJoin(true, true, reference);
  EXPECT_EQ(items, reference);
}

// Random files over a tiny alphabet, so that equal texts, case variants,
// wildcards and non-ASCII letters meet often.
TEST(Duplicates, SameRowsAsTheSelfJoinOnGeneratedFiles) {
  // Includes case pairs, both LIKE wildcards, non-ASCII letters, a space and a two-letter token.
  const QStringList tokens{"a", "A", "b", "B", "%", "_", "ä", "Ä", " ", "xy", "€"};
  // Fixed seeds make any failure reproducible.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto text = [&] {
      QString t;
      // Zero to three tokens, so empty texts are common.
      for (int n = pick(4); n > 0; --n) t += tokens[pick(tokens.size())];
      return t;
    };
    VocabularyFixture file;
    VocabularyBuilder build{file};
    // 999 has no Lessons row, giving items without a lesson.
    const int lessons[] = {build.lesson("one"), build.lesson("two"), 999};
    std::vector<VocabularyBuilder::Item> items;
    for (int i = 0; i < 250; ++i) {
      VocabularyBuilder::Item item{.lesson = lessons[pick(3)], .language1 = text(), .language2 = text()};
      // Each direction is marked learned for about a third of the items, independently.
      if (pick(3) == 0) item.learnedSecondsAgo12 = 100;
      if (pick(3) == 0) item.learnedSecondsAgo21 = 100;
      items.push_back(item);
    }
    build.items(items);
    // A NULL text matches nothing.
    file.exec("UPDATE Vocabulary SET Language1 = NULL WHERE VocabularyID % 50 = 0");
    ScriptedMessages messages;
    OpenedVocabularyFile open(file.path());
    for (bool language1 : {true, false}) {
      for (bool onlyLearned : {false, true}) {
        TDuplicateItemArray fast, reference;
        db_findDuplicates(language1, onlyLearned, fast);
        db_findDuplicatesBySelfJoin(language1, onlyLearned, reference);
        // Guards against both functions agreeing on an empty result.
        EXPECT_FALSE(reference.empty());
        EXPECT_EQ(fast, reference) << "seed " << seed << " language1 " << language1 << " learned " << onlyLearned;
      }
    }
    EXPECT_TRUE(messages.shown.empty());
  }
}

// Values that are not plain UTF-8 text: LIKE reads malformed bytes as U+FFFD
// or as themselves, stops at a NUL byte, compares numbers as their text and
// (in Debian's SQLite) never matches a BLOB. Each case is a list of SQL
// literals stored as Language1.
TEST(Duplicates, SameRowsAsTheSelfJoinForBytesNumbersAndBlobs) {
  struct Case {
    QStringList values;
    int listed;  // rows the self-join gives
  };
  const Case cases[] = {
      {{"cast(x'61c080' as text)", "cast(x'61efbfbd' as text)"}, 2},    // overlong NUL and U+FFFD
      {{"cast(x'e0808062' as text)", "cast(x'c0af62' as text)"}, 2},    // two malformed forms
      {{"cast(x'80' as text)", "cast(x'c280' as text)"}, 2},            // stray byte reads as U+0080
      {{"cast(x'610062' as text)", "cast(x'610063' as text)", "'a'"}, 3},  // NUL ends the text
      {{"cast(x'ff41' as text)", "cast(x'ff61' as text)"}, 2},
      {{"cast(x'c0' as text)", "'_'"}, 2},
      {{"x'616263'", "'abc'", "x'616263'"}, 0},  // BLOBs
      {{"x'616263'", "'abc'", "'ABC'"}, 2},
      {{"5", "'5'", "5.0", "'5.0'", "'5_0'"}, 5},
      {{"12", "'%2'", "x'3132'", "3"}, 2},
  };
  for (const Case& c : cases) {
    VocabularyFixture file;
    const int l = file.addLesson("L");
    // Each value is inserted as a raw SQL literal into both languages, so both language settings
    // test the same values.
    for (const QString& value : c.values)
      file.exec(QString("INSERT INTO Vocabulary (LessonsID, Language1, Language2, LastLearned12, LastLearned21) "
                        "VALUES (%1, %2, %2, '', '')")
                    .arg(l)
                    .arg(value));
    ScriptedMessages messages;
    OpenedVocabularyFile open(file.path());
    for (bool language1 : {true, false}) {
      TDuplicateItemArray fast, reference;
      db_findDuplicates(language1, false, fast);
      db_findDuplicatesBySelfJoin(language1, false, reference);
      // The reference count pins down the self-join's result, and the fast search must reproduce
      // it row for row.
      EXPECT_EQ(static_cast<int>(reference.size()), c.listed) << c.values.join('|').toStdString();
      EXPECT_EQ(fast, reference) << c.values.join('|').toStdString() << " language1 " << language1;
    }
    EXPECT_TRUE(messages.shown.empty());
  }
}

}  // namespace
