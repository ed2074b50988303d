/*
 * Tests the KVTML exchange. readKvtml and readKvtmlFile turn a KVTML 1 or 2 document into a
 * ForeignVocabulary of lessons and items. The grade, box and date helpers convert learning
 * progress. kvtml_loadExport, kvtml_write and writeKvtmlFile export lessons from the open
 * database. Helpers build KVTML 2 documents from entry, lesson and extra snippets, and flatten
 * results into comparable strings. KvtmlMedia builds a course folder with media files and a link
 * that leads out of it. KvtmlExportTest fills a fixture file and opens it as the database. The
 * round-trip test reimports an export into a second fixture and compares the stored rows.
 */
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include "base/preferences.h"
#include "base/safe_files.h"
#include "data/database.h"
#include "data/lessons.h"
#include "exchange/foreign_vocabulary.h"
#include "exchange/kvtml.h"
#include "resources/resource_strings.h"
#include "support/qt_printers.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// Reads KVTML from bytes through an in-memory device and names the source "words.kvtml", which is
// the name that refusal messages then carry. When error is given, it receives the reader's
// message. folder is passed on as the base for media references.
std::optional<ForeignVocabulary> readBytes(const QByteArray& bytes, QString* error = nullptr,
                                           const QString& folder = {}) {
  // QBuffer needs a pointer to a modifiable array, so the const input is copied first.
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QString message;
  auto result = readKvtml(buffer, folder, QStringLiteral("words.kvtml"), &message);
  if (error) *error = message;
  return result;
}

// A KVTML 2 document with the two identifiers English (0) and German (1).
QByteArray kvtml2(const QString& entries, const QString& lessons = {}, const QString& extra = {}) {
  // The entries and lessons sections are always written, possibly empty. extra lands after the
  // lessons and before the closing tag, which is where tests put a synonyms section.
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
                         "<kvtml version=\"2.0\">\n"
                         " <information><generator>hand</generator><title>Animals</title>"
                         "<author>A. Teacher</author></information>\n"
                         " <identifiers>\n"
                         "  <identifier id=\"0\"><name>English</name><locale>en</locale></identifier>\n"
                         "  <identifier id=\"1\"><name>German</name><locale>de</locale></identifier>\n"
                         " </identifiers>\n <entries>\n") +
          entries + QStringLiteral(" </entries>\n <lessons>\n") + lessons + QStringLiteral(" </lessons>\n") + extra +
          QStringLiteral("</kvtml>\n"))
      .toUtf8();
}

QString pair(int id, const QString& english, const QString& german) {
  // Texts are inserted unescaped, so callers pass text that is already valid inside XML. The
  // two-argument arg fills %2 and %3 in one pass, so a text holding "%3" is not replaced a second
  // time.
  return QStringLiteral(
             "  <entry id=\"%1\"><translation id=\"0\"><text>%2</text></translation>"
             "<translation id=\"1\"><text>%3</text></translation></entry>\n")
      .arg(id)
      .arg(english, german);
}

// lesson|Language1|Language2|Synonyms1|Synonyms2|Pronunciation1|Pronunciation2|Comment
QStringList texts(const ForeignVocabulary& vocabulary) {
  QStringList lines;
  // Empty fields keep their place, so an item with only two languages reads "Book|four|vier|||||".
  for (const ForeignItem& f : vocabulary.items) {
    const TVocabularyItem& i = f.item;
    lines << QStringList{f.lesson,    i.Language1,      i.Language2,      i.Synonyms1,
                         i.Synonyms2, i.Pronunciation1, i.Pronunciation2, i.Comment}
                 .join(u'|');
  }
  return lines;
}

// box/last learned/counter of 1->2, then of 2->1, "-" without progress.
QString progress(const ForeignItem& f) {
  // For example, a German grade of 3, counted 4 times on a given date, reads "3/2024-05-01
  // 10:20:30/4 0//0". The untouched direction shows box 0, no date and counter 0.
  if (!f.hasProgress) return QStringLiteral("-");
  const TVocabularyItem& i = f.item;
  return QStringLiteral("%1/%2/%3 %4/%5/%6")
      .arg(i.Box12)
      .arg(i.LastLearned12)
      .arg(i.Counter12)
      .arg(i.Box21)
      .arg(i.LastLearned21)
      .arg(i.Counter21);
}

void writeFile(const QString& path, const QByteArray& bytes) {
  // Missing parent folders are created first. A failed open records a test failure but returns
  // from this helper only.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

TEST(KvtmlProgress, GradesAndBoxesMapBothWays) {
  const struct {
    int grade;
    bool practised;
    int box;
  } cases[] = {{0, false, 0}, {0, true, 5}, {1, false, 5}, {2, true, 4}, {3, true, 3},
               {4, true, 2},  {5, true, 1}, {6, true, 1},  {7, false, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(kvtml_boxFromGrade(c.grade, c.practised), c.box) << c.grade << " practised " << c.practised;
  // Every box from 1 to 5 must survive the trip to a grade and back.
  for (int box = 1; box <= 5; ++box) EXPECT_EQ(kvtml_boxFromGrade(kvtml_gradeFromBox(box), true), box);
}

TEST(KvtmlProgress, DatesBecomeLocalLastLearnedTexts) {
  // The expected text for a UTC time depends on the machine's time zone, so it is computed with
  // the same local conversion instead of being written out.
  const QString fromUtc =
      QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), QTimeZone::utc()).toLocalTime().toString("yyyy-MM-dd hh:mm:ss");
  // File dates written with T or a blank, with surrounding blanks or with fractions of a second,
  // keep their local time to the second. A bare date becomes midnight. Impossible dates, words and
  // empty text all give an empty stored date.
  const struct {
    const char* file;
    QString stored;
  } cases[] = {
      {"2024-05-01T10:20:30", "2024-05-01 10:20:30"},
      {" 2024-05-01T10:20:30.250 ", "2024-05-01 10:20:30"},
      {"2024-05-01 10:20:30", "2024-05-01 10:20:30"},
      // Written as it stands, even in an hour a clock change may skip.
      {"2024-03-31T02:30:00", "2024-03-31 02:30:00"},
      {"2024-05-01T10:20:30Z", fromUtc},
      {"2024-05-01", "2024-05-01 00:00:00"},
      {"2024-02-30T10:00:00", ""},
      {"yesterday", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(kvtml_storedDate(QString::fromLatin1(c.file)), c.stored) << c.file;
  // kvtml_fileDate turns the stored form back into the file form with T, and gives empty text for
  // empty or unreadable input.
  EXPECT_EQ(kvtml_fileDate(QStringLiteral("2024-03-31 02:30:00")), QStringLiteral("2024-03-31T02:30:00"));
  EXPECT_EQ(kvtml_fileDate(QString()), QString());
  EXPECT_EQ(kvtml_fileDate(QStringLiteral("garbage")), QString());
}

TEST(KvtmlReader, FlattensNestedContainersInTheOrderOfTheFile) {
  // Six entries with ids 0 to 5. The lessons below place ids 0 to 4, id 2 twice, and leave id 5
  // unplaced.
  const QString entries = pair(0, "one", "eins") + pair(1, "two", "zwei") + pair(2, "three", "drei") +
                          pair(3, "four", "vier") + pair(4, "five", "fünf") + pair(5, "six", "sechs");
  // Lesson names join the names of the enclosing containers with " / ". A container whose name
  // follows its entries still gets that name. One without any name gets the unnamed-lesson text.
  // The container named Empty is listed although it places nothing.
  const QString lessons = QStringLiteral(
      "  <container><name>Book</name>\n"
      "   <container><name>Unit 1</name><entry id=\"1\"/><entry id=\"0\"/></container>\n"
      "   <container><name>Unit 2</name>\n"
      "    <container><name>Verbs</name><entry id=\"2\"/></container>\n"
      "    <container><name>Empty</name><inpractice>true</inpractice></container>\n"
      "   </container>\n"
      "   <entry id=\"3\"/>\n"
      "  </container>\n"
      "  <container><entry id=\"2\"/><entry id=\"4\"/><name>Late name</name></container>\n"
      "  <container><inpractice>true</inpractice></container>\n");
  QString error;
  const auto read = readBytes(kvtml2(entries, lessons), &error);
  ASSERT_TRUE(read.has_value()) << error.toStdString();
  EXPECT_EQ(read->format, QStringLiteral("KVTML 2"));
  EXPECT_EQ(read->title, QStringLiteral("Animals"));
  EXPECT_EQ(read->author, QStringLiteral("A. Teacher"));
  EXPECT_EQ(read->language1, QStringLiteral("English"));
  EXPECT_EQ(read->language2, QStringLiteral("German"));
  // "Book" and "Unit 2" hold only containers besides, so only Book's own entry
  // makes it a lesson; an entry named twice stays in its first container; an
  // entry in no container goes into the lesson for such entries.
  EXPECT_EQ(read->lessons, (QStringList{"Book", "Book / Unit 1", "Book / Unit 2 / Verbs", "Book / Unit 2 / Empty",
                                        "Late name", rs::rskvtmlunnamedlesson(), rs::rskvtmlimportedlesson()}));
  // Items come lesson by lesson in the order of the lessons list. Within a lesson they follow the
  // order in which its container names them, so Unit 1 yields two before one.
  EXPECT_EQ(texts(*read),
            (QStringList{"Book|four|vier|||||", "Book / Unit 1|two|zwei|||||", "Book / Unit 1|one|eins|||||",
                         "Book / Unit 2 / Verbs|three|drei|||||", QStringLiteral("Late name|five|fünf|||||"),
                         rs::rskvtmlimportedlesson() + "|six|sechs|||||"}));
  EXPECT_EQ(read->skipped, 0);
}

TEST(KvtmlReader, AnEntryIdNamesTheFirstEntryWithThatId) {
  // Ids are mostly positions, but need not be: swapped, repeated, padded.
  const QString entries = pair(3, "first three", "a") + pair(0, "zero", "b") +
                          QStringLiteral(
                              "<entry id=\"007\"><translation id=\"0\"><text>padded</text></translation>"
                              "</entry>") +
                          pair(3, "second three", "c") +
                          QStringLiteral(
                              "<entry id=\"x\"><translation id=\"0\"><text>x one</text></translation>"
                              "</entry><entry id=\"x\"><translation id=\"0\"><text>x two</text>"
                              "</translation></entry>");
  // Ids are matched as text: "007" finds the padded entry, while "7" and "2" find nothing. Of two
  // entries sharing id 3 or id x, only the first is placed.
  const QString lessons = QStringLiteral(
      "<container><name>A</name><entry id=\"3\"/><entry id=\"x\"/><entry id=\"7\"/></container>"
      "<container><name>B</name><entry id=\"0\"/><entry id=\"007\"/><entry id=\"2\"/></container>");
  const auto read = readBytes(kvtml2(entries, lessons));
  ASSERT_TRUE(read.has_value());
  QStringList placed;
  for (const ForeignItem& item : read->items) placed << item.lesson + ":" + item.item.Language1;
  const QString none = rs::rskvtmlimportedlesson();
  // The entries that no container reached, second three and x two, go to the imported lesson in
  // file order.
  EXPECT_EQ(placed,
            (QStringList{"A:first three", "A:x one", "B:zero", "B:padded", none + ":second three", none + ":x two"}));
}

TEST(KvtmlReader, DeepNestingJoinsTheLessonAtTheDeepestLevelKept) {
  QString open;
  QString close;
  QStringList names;
  // Forty containers are nested around the entry, but only the names of the first 32 levels are
  // expected. An entry below that depth therefore joins the lesson at level 31.
  for (int level = 0; level < 40; ++level) {
    open += QStringLiteral("<container><name>L%1</name>").arg(level);
    close += QStringLiteral("</container>");
    if (level < 32) names << QStringLiteral("L%1").arg(level);
  }
  const auto read = readBytes(kvtml2(pair(0, "deep", "tief"), open + "<entry id=\"0\"/>" + close));
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->items.size(), 1u);
  EXPECT_EQ(read->items[0].lesson, names.join(" / "));
  // Only that deepest kept level becomes a lesson, because the enclosing levels hold no entries of
  // their own.
  EXPECT_EQ(read->lessons, QStringList{names.join(" / ")});
}

TEST(KvtmlReader, ReadsEveryFieldAndCopesWithMissingOnes) {
  // Translation 0 fills the first-language fields and translation 1 the second. Translation 2 and
  // the example are not stored, and &amp; is decoded. Comments of both translations are joined
  // with a line break, but two equal comments, as in entry 8, appear only once.
  const QString entries = QStringLiteral(
      "  <entry id=\"7\"><deactivated>false</deactivated>\n"
      "   <translation id=\"0\"><text>to run</text><comment>irregular</comment>"
      "<pronunciation>rʌn</pronunciation><synonym>to race</synonym><example>I run.</example></translation>\n"
      "   <translation id=\"1\"><text>laufen &amp; rennen</text><comment>stark</comment>"
      "<pronunciation>ˈlaʊ̯fn̩</pronunciation></translation>\n"
      "   <translation id=\"2\"><text>courir</text></translation>\n"
      "  </entry>\n"
      "  <entry id=\"8\"><translation id=\"0\"><text>only English</text><comment>same</comment></translation>"
      "<translation id=\"1\"><comment>same</comment></translation></entry>\n"
      "  <entry id=\"9\"><translation id=\"1\"><text>nur Deutsch</text><comment>de</comment></translation></entry>\n"
      "  <entry id=\"10\"><translation id=\"0\"><text>  </text></translation></entry>\n"
      "  <entry id=\"11\"/>\n"
      "  <entry id=\"12\"><translation id=\"0\"><text>fast</text></translation>"
      "<translation id=\"1\"><text>schnell</text></translation></entry>\n"
      "  <entry id=\"13\"><translation id=\"0\"><text>quick</text></translation>"
      "<translation id=\"1\"><text>rasch</text></translation></entry>\n");
  // The first pair makes entries 12 and 13 each other's first-language synonyms. The second pair
  // names entry 99, which does not exist, so entry 12's second-language synonyms stay empty.
  const QString synonyms = QStringLiteral(
      " <synonyms><pair><entry id=\"12\"><translation id=\"0\"/></entry>"
      "<entry id=\"13\"><translation id=\"0\"/></entry></pair>"
      "<pair><entry id=\"12\"><translation id=\"1\"/></entry><entry id=\"99\"><translation id=\"1\"/></entry></pair>"
      "</synonyms>\n");
  const auto read = readBytes(kvtml2(entries, {}, synonyms));
  ASSERT_TRUE(read.has_value());
  const QString lesson = rs::rskvtmlimportedlesson();
  EXPECT_EQ(texts(*read),
            (QStringList{lesson + QStringLiteral("|to run|laufen & rennen|to race||rʌn|ˈlaʊ̯fn̩|irregular\nstark"),
                         lesson + "|only English||||||same", lesson + "||nur Deutsch|||||de",
                         lesson + "|fast|schnell|quick||||", lesson + "|quick|rasch|fast||||"}));
  EXPECT_EQ(read->lessons, QStringList{lesson});
  // Entries 10 and 11 have no usable text and are skipped; a single message carries their count.
  EXPECT_EQ(read->skipped, 2);
  EXPECT_EQ(read->skippedWhy, QStringList{rs::format(rs::rskvtmlskippedempty(), {"2"})});
  // Without grade elements no item has progress.
  for (const ForeignItem& item : read->items) EXPECT_FALSE(item.hasProgress);
}

TEST(KvtmlReader, IdentifiersChooseTheLanguagesByTheirOrder) {
  // The first identifier in document order gives language 1 and the second gives language 2,
  // whatever their ids, here 5 and then 2. A missing name falls back to the locale. Translation id
  // 0 belongs to the third identifier, so logos is dropped.
  const QByteArray bytes = QByteArrayLiteral(
      "<kvtml version=\"2.0\"><identifiers>"
      "<identifier id=\"5\"><locale>fr</locale></identifier>"
      "<identifier id=\"2\"><name>Latin</name></identifier>"
      "<identifier id=\"0\"><name>Greek</name></identifier></identifiers>"
      "<entries><entry id=\"a\"><translation id=\"0\"><text>logos</text></translation>"
      "<translation id=\"2\"><text>verbum</text></translation><translation id=\"5\"><text>mot</text></translation>"
      "</entry></entries></kvtml>");
  const auto read = readBytes(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->language1, QStringLiteral("fr"));
  EXPECT_EQ(read->language2, QStringLiteral("Latin"));
  EXPECT_EQ(texts(*read), QStringList{rs::rskvtmlimportedlesson() + "|mot|verbum|||||"});
}

TEST(KvtmlReader, GradesBecomeBoxesDatesAndCounters) {
  // Builds a grade element; a null from leaves out the fromid attribute.
  const auto grade = [](const char* from, const char* body) {
    return QStringLiteral("<grade%1>%2</grade>")
        .arg(from ? QStringLiteral(" fromid=\"%1\"").arg(QString::fromLatin1(from)) : QString(),
             QString::fromLatin1(body));
  };
  // When a translation holds a grade from the other language and one without fromid, the one with
  // the matching fromid decides, in either order. A grade from a third language is passed over for
  // the one without fromid. Grade 99 is treated like any grade above 5, giving box 1. A negative
  // count becomes 0 and an unreadable date stays empty.
  const struct {
    QString english;  // grades of the English translation (asked from German: 2->1)
    QString german;   // grades of the German translation (asked from English: 1->2)
    const char* expected;
  } cases[] = {
      {"", "", "-"},
      {"",
       grade("0",
             "<currentgrade>3</currentgrade><count>4</count><errorcount>1</errorcount>"
             "<date>2024-05-01T10:20:30</date>"),
       "3/2024-05-01 10:20:30/4 0//0"},
      {grade("1", "<currentgrade>7</currentgrade><count>12</count>"), "", "0//0 1//12"},
      // Never practised: no progress in that direction.
      {grade("1", "<currentgrade>0</currentgrade>"), "", "-"},
      // Practised but failed back to the start: the entry box.
      {grade(nullptr, "<currentgrade>0</currentgrade><count>2</count>"), "", "0//0 5//2"},
      // A grade from a third language does not count; one without fromid does.
      {"", grade("2", "<currentgrade>5</currentgrade>") + grade(nullptr, "<currentgrade>2</currentgrade>"),
       "4//0 0//0"},
      {"", grade(nullptr, "<currentgrade>2</currentgrade>") + grade("0", "<currentgrade>5</currentgrade>"),
       "1//0 0//0"},
      // Out of range and broken values.
      {grade("1", "<currentgrade>99</currentgrade><count>-3</count><date>never</date>"), "", "0//0 1//0"},
  };
  for (const auto& c : cases) {
    // Each case puts its grades into one cat/Katze entry, and the result is compared in the form
    // the progress helper writes.
    const QString entry = QStringLiteral(
                              "<entry id=\"0\"><translation id=\"0\"><text>cat</text>%1</translation>"
                              "<translation id=\"1\"><text>Katze</text>%2</translation></entry>")
                              .arg(c.english, c.german);
    const auto read = readBytes(kvtml2(entry));
    ASSERT_TRUE(read.has_value()) << c.expected;
    ASSERT_EQ(read->items.size(), 1u);
    EXPECT_EQ(progress(read->items[0]), QString::fromLatin1(c.expected)) << QString(c.english + c.german).toStdString();
  }
}

TEST(KvtmlReader, ReadsTheOlderFlatFormat) {
  // The seconds are taken from a local date, so the expected last-learned text matches in any time
  // zone.
  const qint64 seconds = QDateTime(QDate(2003, 9, 2), QTime(18, 12, 26)).toSecsSinceEpoch();
  // Version 1 keeps title and author as attributes of the root, lists lessons as desc elements
  // numbered from 1, and marks an entry's lesson with m. o holds the first language and the first
  // t the second; r, p and y are read as comment, pronunciation and synonym. The g, c and d pairs
  // hold grade, count and date in seconds: first for asking 1 to 2, then for 2 to 1. A date of 0
  // leaves no date.
  const QByteArray bytes =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
          "<kvtml encoding=\"UTF-8\" generator=\"hand\" cols=\"2\" lines=\"3\" title=\"Old words\" author=\"Me\">\n"
          " <lesson width=\"100\"><desc no=\"1\" query=\"0\">Food</desc><desc no=\"2\">Unused</desc></lesson>\n"
          " <e m=\"1\"><o l=\"en\" r=\"a remark\" p=\"brɛd\" y=\"loaf\">bread</o>"
          "<t l=\"de\" g=\"3;1\" c=\"5;2\" d=\"%1;0\" y=\"Laib\">Brot</t><t l=\"fr\">pain</t></e>\n"
          " <e><o>water</o><t>Wasser</t></e>\n"
          " <e m=\"1\"><t g=\"0;0\">nur</t></e>\n"
          "</kvtml>\n")
          .arg(seconds)
          .toUtf8();
  QString error;
  const auto read = readBytes(bytes, &error);
  ASSERT_TRUE(read.has_value()) << error.toStdString();
  EXPECT_EQ(read->format, QStringLiteral("KVTML 1"));
  EXPECT_EQ(read->title, QStringLiteral("Old words"));
  EXPECT_EQ(read->author, QStringLiteral("Me"));
  EXPECT_EQ(read->language1, QStringLiteral("en"));
  EXPECT_EQ(read->language2, QStringLiteral("de"));
  // The unused lesson is still listed, and the imported lesson comes last, for the entry without
  // m.
  EXPECT_EQ(read->lessons, (QStringList{"Food", "Unused", rs::rskvtmlimportedlesson()}));
  // Items come lesson by lesson, so nur follows bread and comes before water. The l attributes of
  // o and of the first t give the language names.
  EXPECT_EQ(texts(*read), (QStringList{QStringLiteral("Food|bread|Brot|loaf|Laib|brɛd||a remark"), "Food||nur|||||",
                                       rs::rskvtmlimportedlesson() + "|water|Wasser|||||"}));
  ASSERT_EQ(read->items.size(), 3u);
  EXPECT_EQ(progress(read->items[0]), QStringLiteral("3/2003-09-02 18:12:26/5 5//2"));
  // nur has grades 0;0 and no counts or dates, so it carries no progress.
  EXPECT_EQ(progress(read->items[1]), QStringLiteral("-"));
}

TEST(KvtmlReader, RefusesWhatIsNoKvtmlOrBrokenWithOneMessage) {
  const QString notKvtml = rs::format(rs::rskvtmlnotkvtml(), {"words.kvtml"});
  const auto malformed = [](int line) {
    return rs::format(rs::rskvtmlmalformed(), {"words.kvtml", QString::number(line)});
  };
  // The text is one character longer than kLongestInputField.
  const QByteArray longText = "<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\"><text>" +
                              QByteArray(kLongestInputField + 1, 'x') +
                              "</text></translation></entry></entries></kvtml>";
  QByteArray names = "<kvtml version=\"2.0\"><entries>" + pair(0, "a", "b").toUtf8() + "</entries><lessons>";
  const QByteArray longName(kLongestInputField, 'n');
  // Each of the 31 outer names is exactly kLongestInputField long, so no single name is refused,
  // but the joined lesson name of the leaves exceeds the limit.
  for (int level = 0; level < 31; ++level) names += "<container><name>" + longName + "</name>";
  for (int leaf = 0; leaf < 2; ++leaf) names += "<container><name>x</name><entry id=\"0\"/></container>";
  for (int level = 0; level < 31; ++level) names += "</container>";
  names += "</lessons></kvtml>";
  // Each pair copies the long text once more into the other entry's synonyms.
  const QByteArray pairOfTwo =
      "<pair><entry id=\"0\"><translation id=\"0\"/></entry>"
      "<entry id=\"1\"><translation id=\"0\"/></entry></pair>";
  // The long text is three fifths of the limit, so one copy fits. The two pairs put two copies
  // into entry 1's synonyms, six fifths of the limit.
  const QByteArray pairs =
      "<kvtml version=\"2.0\"><entries>" + pair(0, QString(kLongestInputField * 3 / 5, 'p'), "x").toUtf8() +
      pair(1, "b", "y").toUtf8() + "</entries><synonyms>" + pairOfTwo + pairOfTwo + "</synonyms></kvtml>";
  const struct {
    const char* why;
    QByteArray bytes;
    QString message;
  } cases[] = {
      {"empty", "", notKvtml},
      {"another document", "<?xml version=\"1.0\"?><vocabulary><e/></vocabulary>", notKvtml},
      {"binary", QByteArray("PK\x03\x04\x00\x01zip", 10), notKvtml},
      {"cut off", "<kvtml version=\"2.0\">\n<entries>\n<entry id=\"0\">", malformed(3)},
      {"crossed tags", "<kvtml version=\"2.0\">\n<entries></information>\n</kvtml>", malformed(2)},
      {"garbage after the end", "<kvtml version=\"2.0\"></kvtml>\n<kvtml>", malformed(2)},
      {"undefined entity", "<kvtml version=\"2.0\"><information><title>&nope;</title></information></kvtml>",
       malformed(1)},
      {"a text over the limit", longText, rs::format(rs::rsfieldtoolong(), {"words.kvtml"})},
      {"names nested too long", names, rs::format(rs::rskvtmllessonnamestoolong(), {"words.kvtml"})},
      {"synonyms copied too often", pairs, rs::format(rs::rsfieldtoolong(), {"words.kvtml"})},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(readBytes(c.bytes, &error).has_value()) << c.why;
    EXPECT_EQ(error, c.message) << c.why;
  }
}

class KvtmlMedia : public ::testing::Test {
 protected:
  // Builds course/ with a picture, two sounds (one with a blank in its name) and a directory whose
  // name ends in .png. It also adds a link inside pictures that points to secret.png, which lies
  // outside the course folder.
  void SetUp() override {
    folder = root.filePath(QStringLiteral("course"));
    writeFile(folder + "/pictures/cat.png", "cat");
    writeFile(folder + "/sounds/my cat.ogg", "meow");
    writeFile(folder + "/sounds/katze.ogg", "miau");
    writeFile(root.filePath("secret.png"), "outside");
    QDir().mkpath(folder + "/a folder.png");
    QFile::link(root.filePath("secret.png"), folder + "/pictures/link.png");
  }
  // Writes words.kvtml into the course folder and reads it by path, so media references resolve
  // against that folder. On failure it returns an empty item so the calling loop can go on. It
  // keeps skippedWhy for the caller.
  ForeignItem readOne(const QString& translations) {
    writeFile(folder + "/words.kvtml", kvtml2("<entry id=\"0\">" + translations + "</entry>"));
    QString error;
    const auto read = readKvtmlFile(folder + "/words.kvtml", &error);
    EXPECT_TRUE(read.has_value()) << error.toStdString();
    if (!read || read->items.size() != 1) return {};
    lastWhy = read->skippedWhy;
    return read->items.front();
  }

  QTemporaryDir root;
  QString folder;
  QStringList lastWhy;
};

TEST_F(KvtmlMedia, OnlyRegularFilesInsideTheFilesFolderAreNamed) {
  // Paths are compared in canonical form, because a temporary folder may lie behind a link.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  const QString picture = canonical + "/pictures/cat.png";
  const struct {
    QString reference;
    QString expected;
  } cases[] = {
      {"pictures/cat.png", picture},
      {"./pictures/../pictures/cat.png", picture},
      {"pictures\\cat.png", picture},
      {"file:pictures/cat.png", picture},
      {QUrl::fromLocalFile(folder + "/pictures/cat.png").toString(), picture},
      {folder + "/pictures/cat.png", picture},
      {"../secret.png", ""},
      {"pictures/../../secret.png", ""},
      {root.filePath("secret.png"), ""},
      {QUrl::fromLocalFile(root.filePath("secret.png")).toString(), ""},
      {"pictures/link.png", ""},  // a link inside that leads out
      {"a folder.png", ""},
      {"pictures/missing.png", ""},
      {"http://example.org/cat.png", ""},
  };
  // Accepted forms are relative paths, dot segments that stay inside, backslashes, a relative
  // file: URL, and an absolute URL or path inside the folder. Every other reference gives an empty
  // source and one refusal message counting 1. References are HTML-escaped so they remain valid
  // XML text.
  for (const auto& c : cases) {
    const ForeignItem item = readOne("<translation id=\"0\"><text>cat</text><image>" + c.reference.toHtmlEscaped() +
                                     "</image></translation>");
    EXPECT_EQ(item.imageSource, c.expected) << c.reference.toStdString();
    EXPECT_EQ(lastWhy, c.expected.isEmpty() ? QStringList{rs::format(rs::rskvtmlmediarefused(), {"1"})} : QStringList{})
        << c.reference.toStdString();
  }
}

TEST_F(KvtmlMedia, SoundsOfBothLanguagesAndTheSecondLanguagesPicture) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  // %20 in a sound reference is decoded to a blank, and the picture of translation 1 becomes the
  // item's image.
  const ForeignItem item = readOne(
      "<translation id=\"0\"><text>cat</text><sound>sounds/my%20cat.ogg</sound></translation>"
      "<translation id=\"1\"><text>Katze</text><image>pictures/cat.png</image><sound>sounds/katze.ogg</sound>"
      "</translation>");
  EXPECT_EQ(item.soundSource1, canonical + "/sounds/my cat.ogg");
  EXPECT_EQ(item.soundSource2, canonical + "/sounds/katze.ogg");
  EXPECT_EQ(item.imageSource, canonical + "/pictures/cat.png");
  EXPECT_TRUE(lastWhy.isEmpty());
}

TEST(KvtmlFile, RefusesWhatIsNoRegularFile) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("missing.kvtml");
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {missing, rs::format(rs::rskvtmlfiledoesnotexist(), {missing})},
      {dir.path(), inputProblemMessage(InputProblem::NotRegular, dir.path())},
  };
  // A missing path and a directory each give their own message.
  for (const auto& c : cases) {
    QString error;
    EXPECT_FALSE(readKvtmlFile(c.path, &error).has_value()) << c.path.toStdString();
    EXPECT_EQ(error, c.message);
  }
}

// Export and the way back, on a vocabulary file.
class KvtmlExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Builds six lessons and five items. The "to be" item carries XML-special characters, CR LF, a
    // tab, an emoji and progress in both directions. Its LastLearned12 falls in the hour a clock
    // change may skip.
    const int verbs = file.addLesson(QStringLiteral("Verbs"));
    const int nouns = file.addLesson(QStringLiteral("Nouns / Animals"));
    file.addLesson(QStringLiteral("Empty"));
    file.addLesson(QStringLiteral("Left out"));
    file.addItem(nouns, QStringLiteral("cat"), QStringLiteral("Katze"));
    file.addItem(verbs, QStringLiteral("to go"), QStringLiteral("gehen"));
    const int learned = file.addItem(verbs, QStringLiteral("to be <&> \"it\""), QStringLiteral("sein\r\nwar\tgewesen"));
    file.exec(QStringLiteral(
                  "UPDATE Vocabulary SET Synonyms1 = 'to exist', Synonyms2 = 'existieren', Pronunciation1 = 'biː', "
                  "Pronunciation2 = 'zaɪ̯n', Comment = 'irregular 😀 [X]', Box12 = 1, LastLearned12 = "
                  "'2024-03-31 02:30:00', Counter12 = 9, Box21 = 3, Counter21 = 0 WHERE VocabularyID = %1")
                  .arg(learned));
    const int seen = file.addItem(nouns, QStringLiteral("dog"), QStringLiteral("Hund"));
    file.exec(QStringLiteral("UPDATE Vocabulary SET Box21 = 5, LastLearned21 = '2025-12-24 18:00:00', Counter21 = 1 "
                             "WHERE VocabularyID = %1")
                  .arg(seen));
    // x is created in Other and then moved into Left out 2, so Other stays as an empty lesson.
    file.addItem(file.addLesson(QStringLiteral("Other")), QStringLiteral("x"), QStringLiteral("y"));
    file.exec(
        QStringLiteral("UPDATE Vocabulary SET LessonsID = %1 WHERE Language1 = 'x'").arg(file.addLesson("Left out 2")));
    // The database is opened only after the fixture has written everything.
    ASSERT_TRUE(db_openDatabase(file.path()));
  }
  void TearDown() override { db_free(); }

  // The lesson grid: every lesson, checked unless named in `unchecked`.
  KvtmlExport load(const QStringList& unchecked, const std::vector<char>* items = nullptr) {
    // Lesson names come in the database's order, and each is looked up for its id. When items is
    // given, it holds one check per item of the checked lessons.
    QStringList names;
    db_getLessonNames(names);
    std::vector<std::int64_t> ids;
    std::vector<char> checked;
    for (const QString& name : names) {
      ids.push_back(db_getLessonID(name));
      checked.push_back(unchecked.contains(name) ? 0 : 1);
    }
    return kvtml_loadExport(ids, names, checked, items);
  }

  // Every item as stored, lesson by lesson, ordered as the export orders them.
  QString rows(const VocabularyFixture& of) const {
    // The Left out lessons are excluded because the export omits them. Rows are separated by
    // char(10), and the progress columns are included so the round trip compares them too.
    return of
        .queryValue(
            "SELECT group_concat(t, char(10)) FROM (SELECT l.Name || '|' || v.Language1 || '|' || v.Language2 || '|' "
            "|| "
            "v.Synonyms1 || '|' || v.Synonyms2 || '|' || v.Pronunciation1 || '|' || v.Pronunciation2 || '|' || "
            "v.Comment || '|' || v.Box12 || v.Box21 || '|' || v.LastLearned12 || '|' || v.LastLearned21 || '|' || "
            "v.Counter12 || '/' || v.Counter21 AS t FROM Vocabulary v JOIN Lessons l ON v.LessonsID = l.LessonsID "
            "WHERE l.Name NOT LIKE 'Left out%' ORDER BY l.Name, v.VocabularyID)")
        .toString();
  }

  TemporaryUserDirectory user;
  VocabularyFixture file{QStringLiteral("My words"), QStringLiteral("English"), QStringLiteral("German")};
  ScriptedMessages messages;
};

TEST_F(KvtmlExportTest, ChosenLessonsAndItemsAreWritten) {
  // With Left out and Left out 2 unchecked, four lessons come back sorted by name; Empty and Other
  // have no items.
  const KvtmlExport all = load({QStringLiteral("Left out"), QStringLiteral("Left out 2")});
  EXPECT_EQ(all.title, QStringLiteral("My words"));
  EXPECT_EQ(all.language1, QStringLiteral("English"));
  ASSERT_EQ(all.lessons.size(), 4u);
  QStringList shape;
  for (const auto& lesson : all.lessons) shape << QStringLiteral("%1:%2").arg(lesson.name).arg(lesson.items.size());
  EXPECT_EQ(shape, (QStringList{"Empty:0", "Nouns / Animals:2", "Other:0", "Verbs:2"}));

  // The item checks of the grid (ordered by lesson name, then ID) leave out "dog".
  const std::vector<char> items = {1, 0, 1, 1};
  const KvtmlExport some = load({QStringLiteral("Left out"), QStringLiteral("Left out 2")}, &items);
  ASSERT_EQ(some.lessons.size(), 4u);
  ASSERT_EQ(some.lessons[1].items.size(), 1u);
  EXPECT_EQ(some.lessons[1].items[0].Language1, QStringLiteral("cat"));
  // A check list that does not fit the items is not applied.
  const std::vector<char> wrong = {0};
  // With no lesson unchecked and the short list ignored, all five items count, x in Left out 2
  // among them.
  const KvtmlExport unfiltered = load({}, &wrong);
  size_t count = 0;
  for (const auto& lesson : unfiltered.lessons) count += lesson.items.size();
  EXPECT_EQ(count, 5u);
  // Unchecking every lesson leaves no lesson at all.
  EXPECT_TRUE(load({"Empty", "Nouns / Animals", "Other", "Verbs", "Left out", "Left out 2"}).lessons.empty());
}

TEST_F(KvtmlExportTest, OurImportReadsTheExportBackExactly) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A CR inside text would be turned into a plain line feed by any XML parser, so it has to be
  // written as a character reference.
  ASSERT_TRUE(kvtml_write(buffer, load({QStringLiteral("Left out"), QStringLiteral("Left out 2")})));
  EXPECT_TRUE(bytes.contains("&#13;")) << "a carriage return survives as a reference";

  QString error;
  const auto read = readBytes(bytes, &error);
  ASSERT_TRUE(read.has_value()) << error.toStdString();
  EXPECT_EQ(read->title, QStringLiteral("My words"));
  EXPECT_EQ(read->language1, QStringLiteral("English"));
  EXPECT_EQ(read->language2, QStringLiteral("German"));
  EXPECT_EQ(read->lessons, (QStringList{"Empty", "Nouns / Animals", "Other", "Verbs"}));
  EXPECT_EQ(read->skipped, 0);

  // The source database is freed before the copy is opened, and the copy is freed before both
  // files are read directly.
  db_free();
  VocabularyFixture copy;
  ASSERT_TRUE(db_openDatabase(copy.path()));
  // ForeignProgress::Keep carries boxes, dates and counters over, so the stored rows, progress
  // included, match those of the source.
  ASSERT_TRUE(importForeignVocabulary(*read, ForeignProgress::Keep).has_value());
  db_free();
  EXPECT_EQ(rows(copy), rows(file));
  // The CR LF and the tab reach the copy unchanged.
  EXPECT_TRUE(rows(file).contains(QStringLiteral("sein\r\nwar\tgewesen")));
  EXPECT_EQ(copy.queryValue("SELECT group_concat(Name, '|') FROM (SELECT Name FROM Lessons ORDER BY Name)").toString(),
            QStringLiteral("Empty|Nouns / Animals|Other|Verbs"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST(KvtmlWriter, CharactersXmlCannotCarryAreLeftOut) {
  // Control characters, U+FFFF and an unpaired surrogate are dropped from the lesson name and the
  // texts. A surrogate pair such as the emoji stays. The export data is built by hand, without a
  // database.
  KvtmlExport data;
  data.lessons.push_back({QStringLiteral("L\x01"), {}});
  TVocabularyItem item;
  item.Language1 = QStringLiteral(
                       "a\x02"
                       "b") +
                   QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("c😀");
  item.Language2 = QStringLiteral(
      "\x1F"
      "d");
  data.lessons[0].items.push_back(item);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(kvtml_write(buffer, data));
  const auto read = readBytes(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(texts(*read), QStringList{QStringLiteral("L|abc😀|d|||||")});
}

TEST_F(KvtmlExportTest, TheFileIsReplacedWholeAndNeverTheVocabularyFile) {
  // Every lesson is checked, so all five items are written.
  const KvtmlExport data = load({});
  const QString target = file.directory() + "/out.kvtml";
  // The existing file is replaced, and afterwards no part file is left in the folder.
  writeFile(target, "old");
  QString error;
  ASSERT_TRUE(writeKvtmlFile(target, data, &error)) << error.toStdString();
  const auto read = readKvtmlFile(target, &error);
  ASSERT_TRUE(read.has_value()) << error.toStdString();
  EXPECT_EQ(read->items.size(), 5u);
  EXPECT_EQ(QDir(file.directory()).entryList(QDir::Files | QDir::Hidden).filter("wortholm-part"), QStringList{});

  // The open vocabulary file and a folder are refused with the message outputFileProblem gives for
  // each, and the vocabulary still holds its five items.
  const struct {
    QString path;
    QString message;
  } refused[] = {
      {file.path(), outputFileProblem(file.path(), {file.path()})},
      {file.directory(), outputFileProblem(file.directory(), {})},
  };
  for (const auto& c : refused) {
    ASSERT_FALSE(c.message.isEmpty());
    EXPECT_FALSE(writeKvtmlFile(c.path, data, &error)) << c.path.toStdString();
    EXPECT_EQ(error, c.message);
  }
  EXPECT_EQ(file.queryValue("SELECT count(*) FROM Vocabulary").toInt(), 5) << "the vocabulary file is untouched";
}

}  // namespace
