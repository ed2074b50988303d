/*
 * Tests importing a ForeignVocabulary into the open database. Lessons are matched or created by
 * name, and items are inserted with or without their learning progress. Media files are copied
 * into the vocabulary's folders, and a failed write rolls everything back. The fixture writes a
 * starting box preference and opens a temporary database per test; items and lessons read the
 * result back as joined strings, and ScriptedMessages collects the messages shown.
 */
#include <gtest/gtest.h>

#include "base/preferences.h"
#include "data/database.h"
#include "exchange/foreign_vocabulary.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fails the test at once when the file cannot be opened; the write result itself is not checked.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// A marker instead of an empty array for a missing file keeps a missing copy from looking like an
// empty one.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets only the lesson and both language texts; everything else keeps ForeignItem's defaults.
ForeignItem entry(const QString& lesson, const QString& language1, const QString& language2) {
  ForeignItem item;
  item.lesson = lesson;
  item.item.Language1 = language1;
  item.item.Language2 = language2;
  return item;
}

class ForeignImport : public ::testing::Test {
 protected:
  // StartingBox is written before the database opens; the expected strings show it as 4 in both
  // boxes wherever progress is not kept.
  void SetUp() override {
    writePreference(QStringLiteral("StartingBox"), QStringLiteral("4"));
    ASSERT_TRUE(db_openDatabase(file.path()));
  }
  void TearDown() override { db_free(); }

  // Joins each item as lesson:language1=language2/box12 box21/last
  // learned/counter/image/sound1/sound2, in insertion order, separated by bars. In SQLite,
  // concatenating a NULL gives NULL, so the expected empty fields mean these columns hold empty
  // texts, not NULL.
  QString items() const {
    return file
        .queryValue(
            "SELECT group_concat(t, '|') FROM (SELECT l.Name || ':' || v.Language1 || '=' || v.Language2 || '/' || "
            "v.Box12 || v.Box21 || '/' || v.LastLearned12 || '/' || v.Counter21 || '/' || v.ImageFilename || '/' || "
            "v.PronunciationFilename1 || '/' || v.PronunciationFilename2 AS t FROM Vocabulary v JOIN Lessons l ON "
            "v.LessonsID = l.LessonsID ORDER BY v.VocabularyID)")
        .toString();
  }
  QString lessons() const {
    return file.queryValue("SELECT group_concat(Name, '|') FROM (SELECT Name FROM Lessons ORDER BY LessonsID)")
        .toString();
  }

  TemporaryUserDirectory user;
  VocabularyFixture file;
  ScriptedMessages messages;
  QTemporaryDir source;
};

TEST_F(ForeignImport, ItemsLessonsAndProgressAsChosen) {
  file.addLesson(QStringLiteral("Animals"));
  ForeignVocabulary vocabulary;
  // "Animals " with its trailing blank matches the existing Animals lesson, so only the other two
  // lessons are created, one of them with no items.
  vocabulary.lessons = {QStringLiteral("Animals "), QStringLiteral("Unit / Empty"), QStringLiteral("Home")};
  vocabulary.items.push_back(entry(QStringLiteral("Animals"), QStringLiteral("cat"), QStringLiteral("Katze")));
  ForeignItem learned = entry(QStringLiteral("Home"), QStringLiteral("house"), QStringLiteral("Haus"));
  learned.hasProgress = true;
  learned.item.Box12 = 2;
  learned.item.Box21 = 9;  // out of range: starts anew in that direction
  learned.item.LastLearned12 = QStringLiteral("2026-01-02 03:04:05");
  learned.item.Counter21 = 7;
  vocabulary.items.push_back(learned);

  // Keep takes box 2, the date and the counter, but the out-of-range box 9 falls back to the
  // starting box 4. StartFresh gives both directions the starting box, no date and a zero counter.
  const struct {
    ForeignProgress choice;
    const char* expected;
  } cases[] = {
      {ForeignProgress::Keep, "Animals:cat=Katze/44//0///|Home:house=Haus/24/2026-01-02 03:04:05/7///"},
      {ForeignProgress::StartFresh, "Animals:cat=Katze/44//0///|Home:house=Haus/44//0///"},
  };
  for (const auto& c : cases) {
    // Each case starts from the same state: no items and only the lesson that existed before.
    file.exec("DELETE FROM Vocabulary");
    file.exec("DELETE FROM Lessons WHERE Name <> 'Animals'");
    std::vector<int> seen;
    // Reported permille values must rise and end at 1000.
    const auto result = importForeignVocabulary(vocabulary, c.choice, [&](int p) { seen.push_back(p); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(items(), QString::fromUtf8(c.expected));
    EXPECT_EQ(lessons(), QStringLiteral("Animals|Unit / Empty|Home")) << "empty lessons are kept, names joined";
    EXPECT_EQ(result->items, 2);
    EXPECT_EQ(result->lessonsCreated, 2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1000);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ForeignImport, MediaAreCopiedOnceUnderFreeNamesAndNeverOutsideTheFolders) {
  // Sets the image folder setting whether or not its row exists: the update changes an existing
  // row, and the insert adds one only when none is there.
  file.exec("UPDATE Settings SET Value = 'pictures' WHERE Name = 'ImageSubdirectory'");
  file.exec(
      "INSERT INTO Settings (Name, Value) SELECT 'ImageSubdirectory', 'pictures' WHERE NOT EXISTS "
      "(SELECT 1 FROM Settings WHERE Name = 'ImageSubdirectory')");
  const QString pictures = file.directory() + QStringLiteral("/pictures");
  ASSERT_TRUE(QDir().mkpath(pictures));
  // cat.png is taken by other bytes, so the import must pick the free name cat (2).png. The
  // existing same.ogg holds the very same bytes and is reused, not copied.
  writeFile(pictures + QStringLiteral("/cat.png"), "other picture");  // taken by other bytes
  writeFile(file.directory() + QStringLiteral("/same.ogg"), "meow");  // the very bytes: reused
  writeFile(source.filePath(QStringLiteral("cat.png")), "cat picture");
  writeFile(source.filePath(QStringLiteral("same.ogg")), "meow");
  writeFile(source.filePath(QStringLiteral("..hidden")), "dots");

  ForeignVocabulary vocabulary;
  vocabulary.lessons = {QStringLiteral("L")};
  ForeignItem first = entry(QStringLiteral("L"), QStringLiteral("cat"), QStringLiteral("Katze"));
  first.imageSource = source.filePath(QStringLiteral("cat.png"));
  first.soundSource1 = source.filePath(QStringLiteral("same.ogg"));
  first.soundSource2 = source.filePath(QStringLiteral("missing.ogg"));
  ForeignItem second = entry(QStringLiteral("L"), QStringLiteral("kitten"), QStringLiteral("Kätzchen"));
  second.imageSource = first.imageSource;  // one copy for both
  // A name that starts with two dots is still a plain file in the folder and is copied under that
  // name.
  second.soundSource2 = source.filePath(QStringLiteral("..hidden"));
  vocabulary.items = {first, second};

  const auto result = importForeignVocabulary(vocabulary, ForeignProgress::Keep);
  ASSERT_TRUE(result.has_value());
  // Both items share one image copy, and the missing sound leaves its field empty. Sounds land in
  // the vocabulary's own directory, not the picture folder. The copies are the image and the
  // dotted file, and the missing sound is the only problem.
  EXPECT_EQ(items(),
            QStringLiteral("L:cat=Katze/44//0/cat (2).png/same.ogg/|L:kitten=Kätzchen/44//0/cat (2).png//..hidden"));
  EXPECT_EQ(readFile(pictures + QStringLiteral("/cat.png")), "other picture");
  EXPECT_EQ(readFile(pictures + QStringLiteral("/cat (2).png")), "cat picture");
  EXPECT_EQ(readFile(file.directory() + QStringLiteral("/..hidden")), "dots");
  EXPECT_EQ(result->filesCopied, 2);
  ASSERT_EQ(result->problems.size(), 1);
  EXPECT_TRUE(result->problems.front().contains(QStringLiteral("missing.ogg")))
      << result->problems.front().toStdString();
}

TEST_F(ForeignImport, AFailedWriteKeepsNoLessonsItemsOrCopies) {
  writeFile(source.filePath(QStringLiteral("dog.png")), "dog");
  ForeignVocabulary vocabulary;
  vocabulary.lessons = {QStringLiteral("New")};
  ForeignItem item = entry(QStringLiteral("New"), QStringLiteral("dog"), QStringLiteral("Hund"));
  item.imageSource = source.filePath(QStringLiteral("dog.png"));
  // Identical items make the second insert break the unique index, so the whole import must fail
  // and leave no lesson, item or copied image.
  vocabulary.items = {item, item};
  // The second insert breaks a constraint: nothing of the import may stay.
  file.exec("CREATE UNIQUE INDEX OnePair ON Vocabulary (Language1, Language2)");

  EXPECT_FALSE(importForeignVocabulary(vocabulary, ForeignProgress::Keep).has_value());
  EXPECT_EQ(file.queryValue("SELECT count(*) FROM Vocabulary").toInt(), 0);
  EXPECT_EQ(lessons(), QString());
  EXPECT_FALSE(QFile::exists(file.directory() + QStringLiteral("/dog.png")));
  EXPECT_EQ(messages.shown.size(), 1u) << "the data layer reports the failed write once";
}

TEST(ForeignSummary, CountsLessonsItemsProgressAndDistinctMedia) {
  ForeignVocabulary vocabulary;
  vocabulary.lessons = {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Empty")};
  ForeignItem one = entry(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("y"));
  one.imageSource = QStringLiteral("/m/p.png");
  one.soundSource1 = QStringLiteral("/m/s.ogg");
  ForeignItem two = one;
  two.lesson = QStringLiteral("B");
  two.hasProgress = true;
  two.soundSource2 = QStringLiteral("/m/t.ogg");
  ForeignItem three = entry(QStringLiteral("Unlisted"), QStringLiteral("u"), QStringLiteral("v"));
  vocabulary.items = {one, two, one, three};

  // Lessons come in listed order, followed by those named only by items. Media are counted once
  // per distinct path over all items, here one image and two sounds, and withProgress counts items
  // flagged hasProgress.
  const ForeignSummary summary = summarizeForeignVocabulary(vocabulary);
  ASSERT_EQ(summary.lessons.size(), 4u);
  const std::pair<const char*, int> expected[] = {{"B", 1}, {"A", 2}, {"Empty", 0}, {"Unlisted", 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(summary.lessons[i].name, QString::fromUtf8(expected[i].first));
    EXPECT_EQ(summary.lessons[i].items, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(summary.items, 4);
  EXPECT_EQ(summary.withProgress, 1);
  EXPECT_EQ(summary.images, 1);
  EXPECT_EQ(summary.sounds, 2);
}

}  // namespace
