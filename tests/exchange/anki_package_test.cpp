// Anki packages: fields, deck names and card progress in our terms, and whole
// packages written here (old and new collection forms, both media lists)
// read back, refused or stopped.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <climits>
#include <functional>

#include <SQLiteCpp/Database.h>

#include "exchange/anki_notes.h"
#include "exchange/anki_package.h"
#include "exchange/html_text.h"
#include "resources/resource_strings.h"
#include "support/anki_package_builder.h"
#include "support/qt_printers.h"
#include "support/test_environment.h"

namespace {

// Whether a message is the resource string with its placeholders filled.
bool isMessage(const QString& text, const QString& resourceString) {
  // Builds a regex from the resource string: each piece between "%s" placeholders is escaped and
  // the pieces are joined with ".*". For example, "Cannot open %s." gives \ACannot open .*\. \z
  // without the space, so any filled-in path matches but other text does not.
  QStringList parts = resourceString.split(QStringLiteral("%s"));
  for (QString& part : parts) part = QRegularExpression::escape(part);
  // \A and \z anchor the whole message, and DotMatchesEverythingOption lets a filled-in value
  // contain line breaks and still match.
  const QRegularExpression pattern(QStringLiteral("\\A") + parts.join(QStringLiteral(".*")) + QStringLiteral("\\z"),
                                   QRegularExpression::DotMatchesEverythingOption);
  return pattern.match(text).hasMatch();
}

// Returns "<missing>" when the file cannot be opened. A comparison against expected bytes then
// fails visibly instead of matching an empty result.
QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// "lesson|language1|language2|comment" per item, then the lessons.
QString describe(const ForeignVocabulary& vocabulary) {
  // One line per item in reading order, then the lesson list. A single string comparison then
  // checks fields, lessons and their order together.
  QStringList lines;
  for (const ForeignItem& item : vocabulary.items)
    lines << QStringList{item.lesson, item.item.Language1, item.item.Language2, item.item.Comment}.join(u'|');
  lines << QStringLiteral("lessons: ") + vocabulary.lessons.join(QStringLiteral(", "));
  return lines.join(u'\n');
}

}  // namespace

// Each case gives the HTML of one field, the plain text expected after tags and entities are
// resolved, and the sound and image file names pulled out of it, in order of appearance.
TEST(AnkiFieldTest, TextAndMediaOfAField) {
  const struct {
    const char* html;
    const char* text;
    QStringList sounds;
    QStringList images;
  } cases[] = {
      {"dog", "dog", {}, {}},
      {"<b>big</b> <i>dog</i>", "big dog", {}, {}},
      {"a<br>b<BR/>c<br />d", "a\nb\nc\nd", {}, {}},
      {"a<br><br>b", "a\n\nb", {}, {}},
      {"<div>one</div><div>two</div>three", "one\ntwo\nthree", {}, {}},
      {"<ul><li>x</li><li>y</li></ul>", "x\ny", {}, {}},
      {"<table><tr><td>a</td><td>b</td></tr></table>", "a b", {}, {}},
      {"x &amp; y &lt;z&gt; &quot;q&quot; &#39;s&apos; &#65;&#x42;&#X43;", "x & y <z> \"q\" 's' ABC", {}, {}},
      {"caf&eacute;&nbsp;&euro;&hellip; &Omega;&omega;&sigmaf;", "café €… Ωως", {}, {}},
      {"&unknown; &amp &#; &#xZZ; &#12", "&unknown; &amp &#; &#xZZ; &#12", {}, {}},
      {"&#0;&#x110000;&#xD800;&#99999999999999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD", {}, {}},
      {"&#x1F600;<b>&#128512;</b>", "\U0001F600\U0001F600", {}, {}},
      {"  a \n\t b&nbsp; ", "a b", {}, {}},
      {"a < b and c <3", "a < b and c <3", {}, {}},
      {"<!-- note --><!DOCTYPE html>x<style>p { x: 1 }</style><script>if (a<b) {}</script>y", "xy", {}, {}},
      {"<p>para</p><p>graph", "para\ngraph", {}, {}},
      {"<b unclosed", "", {}, {}},
      {"<span title=\"a > b\">t</span>", "t", {}, {}},
      {"[sound:dog.mp3]dog", "dog", {"dog.mp3"}, {}},
      {"[sound:a.mp3] x [sound:b&amp;c.mp3]", "x", {"a.mp3", "b&c.mp3"}, {}},
      {"[sound:unclosed", "[sound:unclosed", {}, {}},
      {"<img src=\"a b.png\">cat<img alt=x src='c&amp;d.jpg'/><img src=e.gif>", "cat", {}, {"a b.png", "c&d.jpg", "e.gif"}},
      {"<IMG SRC=\"x.png\"><img>", "", {}, {"x.png"}},
  };
  // Each case's HTML is streamed after a failing check, so the message shows which field went
  // wrong.
  for (const auto& c : cases) {
    const AnkiField field = anki_readField(QString::fromUtf8(c.html));
    EXPECT_EQ(field.text, QString::fromUtf8(c.text)) << c.html;
    EXPECT_EQ(field.sounds, c.sounds) << c.html;
    EXPECT_EQ(field.images, c.images) << c.html;
  }
}

// Deck separators, both "::" and the 0x1f character, become " / ". Blanks around parts are trimmed
// and empty parts are dropped, so "A::::B" gives "A / B" and "::" gives an empty name. A single
// colon is kept.
TEST(AnkiDeckTest, DeckNamesBecomeLessonNames) {
  const struct {
    const char* deck;
    const char* lesson;
  } cases[] = {
      {"Default", "Default"},         {"A::B", "A / B"},         {"A\x1f" "B\x1f" "C", "A / B / C"},
      {" A :: B ", "A / B"},          {"A::::B", "A / B"},       {"a:b", "a:b"},
      {"::", ""},                     {"Unit 1::Verbs::", "Unit 1 / Verbs"},
  };
  // Each expectation is labelled with its deck name, so a failure shows which case broke.
  for (const auto& c : cases) EXPECT_EQ(anki_lessonName(QString::fromUtf8(c.deck)), QString::fromUtf8(c.lesson)) << c.deck;
}

// The table expects review cards (type 2) to be boxed by interval: above 80 days box 1, 27 to 80
// box 2, 9 to 26 box 3, 3 to 8 box 4, below 3 box 5. Learning and relearning cards go to box 5.
// The counter is the card's third value, capped at INT_MAX.
TEST(AnkiProgressTest, CardsGoIntoTheBoxOfTheirInterval) {
  // A fixed local answer time in seconds. Every learned case must report exactly this as its
  // last-learned text; unlearned cases must report an empty string.
  const std::int64_t answered = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)).toSecsSinceEpoch();
  const struct {
    AnkiCardState card;
    bool learned;
    int box;
    int counter;
  } cases[] = {
      {{0, 0, 0, answered}, false, 0, 0},      // new
      {{2, 400, 9, answered}, true, 1, 9},     {{2, 81, 1, answered}, true, 1, 1},
      {{2, 80, 1, answered}, true, 2, 1},      {{2, 27, 1, answered}, true, 2, 1},
      {{2, 26, 1, answered}, true, 3, 1},      {{2, 9, 1, answered}, true, 3, 1},
      {{2, 8, 1, answered}, true, 4, 1},       {{2, 3, 1, answered}, true, 4, 1},
      {{2, 2, 1, answered}, true, 5, 1},       {{2, -5, 1, answered}, true, 5, 1},
      {{1, 0, 2, answered}, true, 5, 2},       // learning
      {{3, 50, 7, answered}, true, 5, 7},      // relearning after a lapse
      {{2, 30, 3, 0}, false, 0, 0},            // never answered as far as anyone knows
      {{2, 30, 3, 400000000000}, false, 0, 0}, // beyond our dates
      {{7, 30, 3, answered}, false, 0, 0},     // no type we know
      {{2, 30, 5000000000, answered}, true, 2, INT_MAX},
  };
  // The card type and interval form the failure label. Several cases share an interval, so the
  // type tells them apart.
  for (const auto& c : cases) {
    // Unknown types, a zero answer time and times outside the supported date range all count as
    // not learned, with box 0 and counter 0.
    const AnkiDirectionProgress progress = anki_directionProgress(c.card);
    const std::string name = std::to_string(c.card.type) + "/" + std::to_string(c.card.intervalDays);
    EXPECT_EQ(progress.learned, c.learned) << name;
    EXPECT_EQ(progress.box, c.box) << name;
    EXPECT_EQ(progress.counter, c.counter) << name;
    EXPECT_EQ(progress.lastLearned, c.learned ? QStringLiteral("2025-03-04 05:06:07") : QString()) << name;
  }
}

namespace {

// Packages are written into a folder of their own; TMPDIR points at another,
// so what the reader unpacks (and leaves behind) can be seen.
class AnkiPackageTest : public ::testing::Test {
 protected:
  // Points TMPDIR at a fixture folder so that whatever the reader unpacks lands there and
  // leftInTemp can inspect it. The old value is kept for TearDown.
  void SetUp() override {
    m_savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_unpackRoot.path().toUtf8());
  }
  // qgetenv gives a null array for an unset variable. Checking isNull lets TearDown remove TMPDIR
  // again instead of leaving it set to an empty value.
  void TearDown() override {
    if (m_savedTemp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", m_savedTemp);
  }

  // Packages go in their own folder, away from the unpack folder, so they never show up in
  // leftInTemp.
  QString packagePath(const QString& name = QStringLiteral("deck.apkg")) const { return m_packages.filePath(name); }
  // Hidden entries are listed too, so a leftover dot file or journal counts as something left
  // behind.
  QStringList leftInTemp() const {
    return QDir(m_unpackRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  // The collection most tests read: three decks, standard notes with HTML
  // and missing fields, and notes of other kinds.
  static AnkiCollectionBuilder sampleCollection(AnkiCollectionBuilder::Schema schema) {
    // Built afresh on each call. The returned builder's bytes() is the collection in the chosen
    // schema.
    AnkiCollectionBuilder c(schema);
    // Basic's two field names are what the reader is expected to report as the package's two
    // languages.
    const auto basic = c.noteType(QStringLiteral("Basic"), 0, {QStringLiteral("English"), QStringLiteral("German")});
    const auto extended =
        c.noteType(QStringLiteral("With example"), 0, {"Front", "Back", "Example", "Picture"});
    const auto cloze = c.noteType(QStringLiteral("Cloze"), 1, {"Text", "Extra"});
    // Both cloze-kind types are dropped when read. Each gets its own skip message, with the note
    // type name and a count.
    const auto occlusion = c.noteType(QStringLiteral("Image Occlusion"), 1, {"Occlusion", "Image"}, 6);
    const auto verbs = c.deck(QStringLiteral("Spanish::Verbs"));
    const auto animals = c.deck(QStringLiteral("Animals"));
    // Notes are added in this order, and the expected item list follows it rather than the decks.
    c.note(basic, animals, {"<b>dog</b>", "Hund"});
    c.note(basic, verbs, {"to go", "gehen<br>laufen"});
    c.note(basic, animals, {"cat"});  // the second field is missing
    c.note(extended, verbs, {"to see", "sehen", "I see&nbsp;you", "<img src=\"x.png\">"});
    c.note(basic, animals, {"", "<br>"});  // nothing to learn
    c.note(cloze, verbs, {"{{c1::go}}", ""});
    c.note(cloze, verbs, {"{{c1::see}}", ""});
    c.note(occlusion, animals, {"{{c1::image-occlusion:rect}}", "<img src=\"y.png\">"});
    // 4242 is not the id of any note type created above.
    c.note(4242, animals, {"orphan", "Waise"});  // its note type is missing
    c.note(basic, 1, {"house", "Haus"}, {});  // no card: the default deck
    return c;
  }

  // Both temporary folders are created when the fixture is built, so they already exist before
  // SetUp reads m_unpackRoot's path. They are removed when the fixture is destroyed.
  QTemporaryDir m_packages;
  QTemporaryDir m_unpackRoot;
  QByteArray m_savedTemp;
};

}  // namespace

// Every package form and collection schema must give the same items, lessons and skip messages.
// This includes a newer form paired with an older schema and the other way round.
TEST_F(AnkiPackageTest, NotesDecksAndSkippedNotesInEveryForm) {
  const struct {
    AnkiPackage::Form form;
    AnkiCollectionBuilder::Schema schema;
  } cases[] = {
      {AnkiPackage::Form::Anki2, AnkiCollectionBuilder::Schema::Json},
      {AnkiPackage::Form::Anki21, AnkiCollectionBuilder::Schema::Json},
      {AnkiPackage::Form::Anki21b, AnkiCollectionBuilder::Schema::Tables},
      {AnkiPackage::Form::Anki21b, AnkiCollectionBuilder::Schema::Json},
      {AnkiPackage::Form::Anki2, AnkiCollectionBuilder::Schema::Tables},
  };
  // Five of the ten sample notes remain. The extended note keeps its third field as the comment,
  // with &nbsp; turned into a space, and the note without cards lands in the Default lesson.
  const QString expected = QStringLiteral(
      "Animals|dog|Hund|\n"
      "Spanish / Verbs|to go|gehen\nlaufen|\n"
      "Animals|cat||\n"
      "Spanish / Verbs|to see|sehen|I see you\n"
      "Default|house|Haus|\n"
      "lessons: Animals, Default, Spanish / Verbs");
  // The order of these messages is checked, not just their presence.
  const QStringList skipped = {
      rs::format(rs::rsankiskippedcloze(), {"Cloze", "2"}),
      rs::format(rs::rsankiskippedocclusion(), {"Image Occlusion", "1"}),
      rs::format(rs::rsankiskippedunknowntype(), {"1"}),
      rs::format(rs::rsankiskippedempty(), {"1"}),
      // x.png is named in a further field; the package has no media at all.
      rs::format(rs::rsankiskippedmediaextra(), {"1"}),
  };
  // The numeric form and schema form the failure label, because the same expectations are checked
  // for every pairing.
  for (const auto& c : cases) {
    const std::string name = std::to_string(static_cast<int>(c.form)) + "/" + std::to_string(static_cast<int>(c.schema));
    AnkiPackage package;
    package.form = c.form;
    package.collection = sampleCollection(c.schema).bytes();
    // Each iteration overwrites the same package path.
    ASSERT_TRUE(writeAnkiPackage(packagePath(), package)) << name;
    QString error;
    const std::optional<ForeignVocabulary> read = readApkgFile(packagePath(), &error);
    ASSERT_TRUE(read) << name << ": " << error.toStdString();
    EXPECT_EQ(describe(*read), expected) << name;
    EXPECT_EQ(read->skippedWhy, skipped) << name;
    // Six is 2 cloze + 1 occlusion + 1 unknown type + 1 empty note + 1 note with an extra image.
    // The count covers the media loss as well as the five dropped notes.
    EXPECT_EQ(read->skipped, 6) << name;
    EXPECT_EQ(read->format, rs::rsankiformat());
    EXPECT_EQ(read->language1, QStringLiteral("English")) << name;
    EXPECT_EQ(read->language2, QStringLiteral("German")) << name;
    EXPECT_TRUE(read->title.isEmpty()) << name;  // three decks, no common one
    // The sample collection has no reviewed cards, so no item may carry progress.
    for (const ForeignItem& item : read->items) EXPECT_FALSE(item.hasProgress) << name;
  }
}

// A package holding both a newer collection and a stub "collection.anki2" must be read from the
// newer one. Reading the stub would yield its single "Please update" note.
TEST_F(AnkiPackageTest, NewerPackagesArePreferredToTheOlderCollectionBesideThem) {
  // Newer versions put a stub collection beside the real one for old readers.
  AnkiCollectionBuilder stub;
  // The stub uses the default deck, so its note would show up as lesson Default if it were read.
  stub.note(stub.noteType("Basic", 0, {"Front", "Back"}), 1, {"Please update", "stub"});
  AnkiCollectionBuilder real(AnkiCollectionBuilder::Schema::Tables);
  const auto spanish = real.deck(QStringLiteral("Spanish::Unit 1"));
  real.note(real.noteType("Basic", 0, {"Front", "Back"}), spanish, {"uno", "eins"});
  // A note type name that is not exactly "Basic" still gives a regular two-sided item here.
  real.note(real.noteType("Basic (and reversed card)", 0, {"Front", "Back"}), real.deck("Spanish"), {"dos", "zwei"});
  AnkiPackage package;
  package.form = AnkiPackage::Form::Anki21b;
  package.collection = real.bytes();
  package.extraEntries.push_back({QStringLiteral("collection.anki2"), stub.bytes()});
  // The stub is added as an extra entry, beside the collection the form names.
  ASSERT_TRUE(writeAnkiPackage(packagePath(), package));
  QString error;
  const std::optional<ForeignVocabulary> read = readApkgFile(packagePath(), &error);
  ASSERT_TRUE(read) << error.toStdString();
  // Lessons are sorted by name even though the notes were added Unit 1 first.
  EXPECT_EQ(describe(*read), QStringLiteral("Spanish / Unit 1|uno|eins|\nSpanish|dos|zwei|\nlessons: Spanish, Spanish / Unit 1"));
  // Both decks start with "Spanish", so that is expected as the package title.
  EXPECT_EQ(read->title, QStringLiteral("Spanish"));
}

// Each card direction of a reversed note carries its own box, counter and last-learned time. The
// note's lesson comes from the deck of its ord-0 card, or that card's home deck when it sits in a
// filtered deck.
TEST_F(AnkiPackageTest, ProgressOfBothDirectionsAndTheDeckOfTheFirstCard) {
  AnkiCollectionBuilder c;
  const auto reversed = c.noteType("Basic (and reversed card)", 0, {"Front", "Back"});
  const auto first = c.deck("First");
  const auto second = c.deck("Second");
  const auto filtered = c.deck("Filtered");
  // Answer log times are in milliseconds while card modification times are in seconds, so the two
  // are made with different conversions.
  const std::int64_t answer = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)).toMSecsSinceEpoch();
  const std::int64_t modified = QDateTime(QDate(2024, 6, 7), QTime(8, 9, 10)).toSecsSinceEpoch();
  // Review card forward (answers in the log), learning card backward
  // (no log: its modification time counts), in different decks.
  c.note(reversed, first, {"one", "eins"},
         {{.ord = 1, .deck = second, .type = 1, .reps = 2, .modified = modified},
          {.ord = 0, .deck = first, .type = 2, .interval = 30, .reps = 5, .modified = modified,
           .answers = {answer - 86400000, answer}}});
  // New cards only; the first card sits in a filtered deck, its home is Second.
  c.note(reversed, second, {"two", "zwei"}, {{.ord = 0, .deck = filtered, .homeDeck = second}, {.ord = 1}});
  AnkiPackage package;
  package.collection = c.bytes();
  ASSERT_TRUE(writeAnkiPackage(packagePath(), package));
  QString error;
  const std::optional<ForeignVocabulary> read = readApkgFile(packagePath(), &error);
  ASSERT_TRUE(read) << error.toStdString();
  ASSERT_EQ(read->items.size(), 2u);
  // ord 0 maps to the 12 fields and ord 1 to the 21 fields, whatever order the cards were given
  // in.
  const ForeignItem& learned = read->items[0];
  EXPECT_EQ(learned.lesson, QStringLiteral("First"));
  EXPECT_TRUE(learned.hasProgress);
  EXPECT_EQ(learned.item.Box12, 2);
  EXPECT_EQ(learned.item.LastLearned12, QStringLiteral("2025-01-02 03:04:05"));
  EXPECT_EQ(learned.item.Counter12, 5);
  EXPECT_EQ(learned.item.Box21, 5);
  EXPECT_EQ(learned.item.LastLearned21, QStringLiteral("2024-06-07 08:09:10"));
  EXPECT_EQ(learned.item.Counter21, 2);
  // New cards give no progress and empty last-learned texts in both directions.
  const ForeignItem& fresh = read->items[1];
  EXPECT_EQ(fresh.lesson, QStringLiteral("Second"));
  EXPECT_FALSE(fresh.hasProgress);
  EXPECT_EQ(fresh.item.LastLearned12, QString());
  EXPECT_EQ(fresh.item.LastLearned21, QString());
}

// Runs once with the older media list and once with the newer one. Media must come out as files
// under names of the reader's choosing, inside its own folder, whatever names the package uses.
TEST_F(AnkiPackageTest, MediaAreUnpackedUnderNamesOfOurOwnInBothListForms) {
  AnkiCollectionBuilder c;
  const auto basic = c.noteType("Basic", 0, {"Front", "Back"});
  // dog%20face.png in the HTML must resolve to the media entry named "dog face.png". extra.png in
  // the second field is the one extra-image skip.
  c.note(basic, 1, {"[sound:dog.mp3]<img src=\"dog%20face.png\">dog", "[sound:hund.ogg]Hund<img src=\"extra.png\">"});
  // gone.mp3 has no media entry, which is the one missing-media skip.
  c.note(basic, 1, {"cat<img src=\"../../../../../../../../tmp/escape.png\">", "[sound:gone.mp3]Katze"});
  c.note(basic, 1, {"[sound:dog.mp3]dog again", "[sound:/abs/olute.wav]"});
  // The contents are repeated so the files are large enough to be compressed and so each is
  // distinct.
  const QByteArray bark = QByteArray("RIFF-bark-").repeated(100);
  const QByteArray face = QByteArray("\x89PNG face").repeated(50);
  const QByteArray hund = QByteArray("OggS hund");
  const QByteArray escape = QByteArray("escape");
  const QByteArray absolute = QByteArray("absolute");
  for (const bool newer : {false, true}) {
    AnkiPackage package;
    package.form = newer ? AnkiPackage::Form::Anki21b : AnkiPackage::Form::Anki2;
    package.collection = c.bytes();
    package.newerMedia = newer;
    package.media = {{"dog.mp3", bark},
                     {"dog face.png", face},
                     {"hund.ogg", hund},
                     {"extra.png", "x"},
                     {"../../../../../../../../tmp/escape.png", escape},
                     {"/abs/olute.wav", absolute}};
    // Entries the reader never asks for: it unpacks only what it names itself.
    package.extraEntries = {{QStringLiteral("../outside.txt"), "out"}, {QStringLiteral("/tmp/absolute.txt"), "abs"}};
    ASSERT_TRUE(writeAnkiPackage(packagePath(), package));
    QString error;
    const std::optional<ForeignVocabulary> read = readApkgFile(packagePath(), &error);
    ASSERT_TRUE(read) << newer << ": " << error.toStdString();
    ASSERT_EQ(read->items.size(), 3u);
    // An empty source means nothing was unpacked and compares as empty bytes. readBytes would
    // instead give "<missing>".
    const auto content = [](const QString& path) { return path.isEmpty() ? QByteArray() : readBytes(path); };
    const ForeignItem& dog = read->items[0];
    EXPECT_EQ(dog.item.Language1, QStringLiteral("dog"));
    EXPECT_EQ(dog.item.Language2, QStringLiteral("Hund"));
    EXPECT_EQ(content(dog.soundSource1), bark) << newer;
    EXPECT_EQ(content(dog.imageSource), face) << newer;
    EXPECT_EQ(content(dog.soundSource2), hund) << newer;
    EXPECT_EQ(QFileInfo(dog.imageSource).fileName(), QStringLiteral("dog face.png"));
    const ForeignItem& cat = read->items[1];
    // The escaping name is still read, but its file must lie inside the unpack folder, as checked
    // below.
    EXPECT_EQ(content(cat.imageSource), escape) << newer;
    EXPECT_TRUE(cat.soundSource2.isEmpty());
    // Both dog notes name dog.mp3, and both items must point to the same unpacked file.
    EXPECT_EQ(read->items[2].soundSource1, dog.soundSource1);  // unpacked once
    EXPECT_EQ(content(read->items[2].soundSource2), absolute) << newer;
    // Every file lies inside the reader's folder, under a name without
    // separators or a leading dot.
    const QString root = QFileInfo(read->unpacked->path()).canonicalFilePath() + QLatin1Char('/');
    for (const ForeignItem& item : read->items) {
      for (const QString& source : {item.imageSource, item.soundSource1, item.soundSource2}) {
        if (source.isEmpty()) continue;
        EXPECT_TRUE(QFileInfo(source).canonicalFilePath().startsWith(root)) << source.toStdString();
        EXPECT_FALSE(QFileInfo(source).fileName().startsWith(u'.')) << source.toStdString();
      }
    }
    // Neither the escaping media name nor the extra entries outside the package may create a file
    // at the place their names point to.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/escape.png")));
    EXPECT_FALSE(QFile::exists(m_packages.filePath(QStringLiteral("../outside.txt"))));
    // Counts files in the unpack folder, hidden ones and subfolders included.
    QDirIterator files(read->unpacked->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int count = 0;
    for (; files.hasNext(); files.next()) ++count;
    // bark, face, hund, escape and absolute are named by items. extra.png is skipped and the
    // collection itself must not remain.
    EXPECT_EQ(count, 5) << newer;  // the five files the items name, no collection
    EXPECT_EQ(read->skippedWhy, (QStringList{rs::format(rs::rsankiskippedmediamissing(), {"1"}),
                                             rs::format(rs::rsankiskippedmediaextra(), {"1"})}))
        << newer;
  }
}

// A media list that is truncated JSON, a JSON array, or cut-off zstd data loses every media
// reference, but the note itself is still read.
TEST_F(AnkiPackageTest, AnUnreadableMediaListCostsTheMediaNotTheNotes) {
  AnkiCollectionBuilder c;
  c.note(c.noteType("Basic", 0, {"Front", "Back"}), 1, {"[sound:a.mp3]a", "<img src=b.png>b"});
  const struct {
    const char* name;
    QByteArray list;
  } cases[] = {{"not JSON", "{\"0\": "}, {"an array", "[\"a.mp3\"]"}, {"broken zstd", zstdCompress("x").left(6)}};
  for (const auto& c2 : cases) {
    AnkiPackage package;
    package.collection = c.bytes();
    package.media = {{"a.mp3", "a"}, {"b.png", "b"}};
    // The entries are built as for a normal package, and only the one named "media" is swapped for
    // the broken list.
    std::vector<AnkiZipEntry> entries = ankiPackageEntries(package);
    for (AnkiZipEntry& entry : entries)
      if (entry.name == QStringLiteral("media")) entry.bytes = c2.list;
    ASSERT_TRUE(writeZip(packagePath(), entries));
    QString error;
    const std::optional<ForeignVocabulary> read = readApkgFile(packagePath(), &error);
    ASSERT_TRUE(read) << c2.name << ": " << error.toStdString();
    ASSERT_EQ(read->items.size(), 1u);
    EXPECT_TRUE(read->items[0].soundSource1.isEmpty());
    EXPECT_TRUE(read->items[0].imageSource.isEmpty());
    // Two references are lost, a.mp3 and b.png. They are counted once in the message and once in
    // skipped.
    EXPECT_EQ(read->skippedWhy, QStringList{rs::format(rs::rsankiskippedmedialist(), {"2"})}) << c2.name;
    EXPECT_EQ(read->skipped, 2);
  }
}

// Write-ahead logging, as recorded in the SQLite header, must not stop the collection from being
// read once it is copied out of the package without its -wal file.
TEST_F(AnkiPackageTest, ACollectionLeftInWalModeReads) {
  AnkiCollectionBuilder c;
  c.note(c.noteType("Basic", 0, {"Front", "Back"}), 1, {"wal", "WAL"});
  const QString file = m_packages.filePath(QStringLiteral("wal.anki2"));
  ASSERT_TRUE(c.write(file));
  {
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA journal_mode=WAL");
  }
  const QByteArray bytes = readBytes(file);
  // Byte 18 of the SQLite header is the write version. A value of 2 confirms the file is marked
  // for WAL.
  ASSERT_EQ(bytes.at(18), 2);
  AnkiPackage package;
  package.collection = bytes;
  ASSERT_TRUE(writeAnkiPackage(packagePath(), package));
  QString error;
  const std::optional<ForeignVocabulary> read = readApkgFile(packagePath(), &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(describe(*read), QStringLiteral("Default|wal|WAL|\nlessons: Default"));
}

namespace {

// Sets the uncompressed size an archive declares for an entry, in its local
// header and in the central directory alike.
void declareSize(QByteArray& zip, const QByteArray& name, quint32 size) {
  // Writes a little-endian 32-bit value, the byte order ZIP headers use. For example, 4096 becomes
  // 00 10 00 00.
  const auto put = [&zip](qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  };
  // Reads a little-endian 16-bit value, used for file name lengths.
  const auto u16 = [&zip](qsizetype at) {
    return static_cast<quint8>(zip.at(at)) | (static_cast<quint8>(zip.at(at + 1)) << 8);
  };
  // In each local file header, the name length is at offset 26 and the name at 30. The
  // uncompressed size at 22 is rewritten when the name matches. The search resumes past the
  // signature it just found.
  for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
    if (zip.mid(at + 30, u16(at + 26)) == name) put(at + 22, size);
  // In each central directory header, the name length is at offset 28 and the name at 46. The
  // uncompressed size at 24 is rewritten too, so both records declare the same false size.
  for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
    if (zip.mid(at + 46, u16(at + 28)) == name) put(at + 24, size);
}

}  // namespace

// Every broken package must fail with exactly its expected message, which must name the package
// path, and nothing may be left in the unpack folder.
TEST_F(AnkiPackageTest, BrokenPackagesAreRefusedWithOneMessage) {
  AnkiCollectionBuilder c;
  c.note(c.noteType("Basic", 0, {"Front", "Back"}), 1, {"a", "b"});
  const QByteArray collection = c.bytes();
  AnkiPackage good;
  good.collection = collection;
  ASSERT_TRUE(writeAnkiPackage(packagePath(QStringLiteral("good.apkg")), good));
  // The bytes of a valid package, which several cases below cut or alter.
  const QByteArray goodBytes = readBytes(packagePath(QStringLiteral("good.apkg")));
  AnkiCollectionBuilder empty;  // no note types
  AnkiPackage zstdBroken;
  zstdBroken.form = AnkiPackage::Form::Anki21b;
  zstdBroken.collection = collection;
  std::vector<AnkiZipEntry> truncatedZstd = ankiPackageEntries(zstdBroken);
  // 10 bytes are chopped from the end of the first entry's data, and the test expects this to read
  // as damage.
  truncatedZstd[0].bytes.chop(10);

  const struct {
    const char* name;
    std::function<bool(const QString&)> make;
    QString message;
  } cases[] = {
      {"text file", [](const QString& p) { writeTextFile(p, "front;back\n"); return true; }, rs::rsankinotazip()},
      {"empty file", [](const QString& p) { writeTextFile(p, ""); return true; }, rs::rsankinotazip()},
      {"cut in half",
       [&](const QString& p) { writeTextFile(p, goodBytes.left(goodBytes.size() / 2)); return true; },
       rs::rsankinotazip()},
      {"CRC wrong",
       [&](const QString& p) {
         // The CRC sits at offset 16 of the central directory header and 14 of the local header.
         // Flipping both with 0x55 keeps the headers in agreement, so only the check against the
         // data can fail.
         QByteArray bytes = goodBytes;
         // Only the first header of each kind is altered.
         const qsizetype central = bytes.indexOf("PK\x01\x02");
         bytes[central + 16] = static_cast<char>(bytes.at(central + 16) ^ 0x55);
         const qsizetype local = bytes.indexOf("PK\x03\x04");
         bytes[local + 14] = static_cast<char>(bytes.at(local + 14) ^ 0x55);
         writeTextFile(p, bytes);
         return true;
       },
       rs::rsankidamaged()},
      {"no collection", [](const QString& p) { return writeZip(p, {{QStringLiteral("media"), "{}"}}); },
       rs::rsankinocollection()},
      {"collection in a folder",
       [&](const QString& p) { return writeZip(p, {{QStringLiteral("sub/collection.anki2"), collection}}); },
       rs::rsankinocollection()},
      {"collection no database",
       [](const QString& p) { return writeZip(p, {{QStringLiteral("collection.anki2"), QByteArray(5000, 'x')}}); },
       rs::rsankicollectionunreadable()},
      {"collection without note types",
       [&](const QString& p) { return writeZip(p, {{QStringLiteral("collection.anki21"), empty.bytes()}}); },
       rs::rsankicollectionunknown()},
      {"compressed collection cut short", [&](const QString& p) { return writeZip(p, truncatedZstd); },
       rs::rsankidamaged()},
      {"compressed collection not compressed",
       [&](const QString& p) { return writeZip(p, {{QStringLiteral("collection.anki21b"), collection}}); },
       rs::rsankidamaged()},
  };
  // Each case reuses one path, removed first, so the previous case's file cannot be read instead.
  for (const auto& c2 : cases) {
    const QString path = packagePath(QStringLiteral("broken.apkg"));
    QFile::remove(path);
    ASSERT_TRUE(c2.make(path)) << c2.name;
    QString error;
    EXPECT_FALSE(readApkgFile(path, &error)) << c2.name;
    EXPECT_TRUE(isMessage(error, c2.message)) << c2.name << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << c2.name << ": " << error.toStdString();
    // A refused package must leave nothing behind, not even a partly unpacked collection.
    EXPECT_EQ(leftInTemp(), QStringList()) << c2.name;
  }

  // Not a package at all.
  QString error;
  // A missing file gets its own message, filled with the path exactly.
  EXPECT_FALSE(readApkgFile(packagePath(QStringLiteral("missing.apkg")), &error));
  EXPECT_EQ(error, rs::format(rs::rsankifilemissing(), {packagePath(QStringLiteral("missing.apkg"))}));
  // A folder passed as the package must also fail, with its path in the message.
  EXPECT_FALSE(readApkgFile(m_packages.path(), &error));
  EXPECT_TRUE(error.contains(m_packages.path())) << error.toStdString();
}

// Size checks must refuse a package before its content is written out. Each case sets a limit
// below what the entries would take and expects a size error with nothing left in the unpack
// folder.
TEST_F(AnkiPackageTest, BombsAreStoppedBeforeTheyFillTheDisk) {
  AnkiCollectionBuilder c;
  const auto basic = c.noteType("Basic", 0, {"Front", "Back"});
  // Text that compresses well, so the collection is far larger than its entry.
  for (int i = 0; i < 200; ++i) c.note(basic, 1, {QString(500, u'a'), QStringLiteral("[sound:s.mp3]x")});
  const QByteArray collection = c.bytes();
  ASSERT_GT(collection.size(), 100000);
  AnkiPackageLimits small;
  // 64 KiB is below the over-100000-byte collection, so declaring or inflating it must exceed this
  // limit.
  small.totalBytes = 64 * 1024;

  const struct {
    const char* name;
    std::function<bool(const QString&)> make;
    AnkiPackageLimits limits;
    QString message;
  } cases[] = {
      {"declares less than it inflates to",
       [&](const QString& p) {
         if (!writeZip(p, {{QStringLiteral("collection.anki2"), collection}})) return false;
         QByteArray bytes = readBytes(p);
         // Declares 4096 bytes for a collection over 100000, under default limits, so the mismatch
         // is found while inflating rather than from the declared size.
         declareSize(bytes, "collection.anki2", 4096);
         writeTextFile(p, bytes);
         return true;
       },
       AnkiPackageLimits(), rs::rsankisizemismatch()},
      {"declares more than allowed",
       [&](const QString& p) { return writeZip(p, {{QStringLiteral("collection.anki2"), collection}}); }, small,
       rs::rsankitoolarge()},
      {"compressed collection without its size",
       [&](const QString& p) {
         // zstd data written with false for zstdCompress's second argument, as the case name
         // describes it without its size. The 64 KiB limit must still stop the inflation.
         return writeZip(p, {{QStringLiteral("collection.anki21b"), zstdCompress(collection, false), false}});
       },
       small, rs::rsankitoolarge()},
      {"compressed collection with its size",
       [&](const QString& p) { return writeZip(p, {{QStringLiteral("collection.anki21b"), zstdCompress(collection)}}); },
       small, rs::rsankitoolarge()},
      {"media beyond what is left",
       [&](const QString& p) {
         AnkiPackage package;
         package.collection = collection;
         package.media = {{QStringLiteral("s.mp3"), QByteArray(4 * 1024 * 1024, 's')}};
         return writeAnkiPackage(p, package);
       },
       AnkiPackageLimits{.totalBytes = collection.size() + 1024 * 1024}, rs::rsankitoolarge()},
      {"compressed media beyond their declared size",
       [&](const QString& p) {
         AnkiPackage package;
         package.form = AnkiPackage::Form::Anki21b;
         package.collection = collection;
         package.newerMedia = true;
         package.media = {{QStringLiteral("s.mp3"), QByteArray(100, 's')}};
         std::vector<AnkiZipEntry> entries = ankiPackageEntries(package);
         // The last entry is replaced with 4 MiB of compressed data, while the package was built
         // with a 100-byte file.
         entries.back().bytes = zstdCompress(QByteArray(4 * 1024 * 1024, 's'), false);
         return writeZip(p, entries);
       },
       AnkiPackageLimits{.totalBytes = collection.size() + 1024 * 1024}, rs::rsankitoolarge()},
  };
  // Each case reuses one path, removed first, so the previous case's file cannot be read instead.
  for (const auto& c2 : cases) {
    const QString path = packagePath(QStringLiteral("bomb.apkg"));
    QFile::remove(path);
    ASSERT_TRUE(c2.make(path)) << c2.name;
    QString error;
    // Each case's own limits are passed to the reader.
    EXPECT_FALSE(readApkgFile(path, &error, c2.limits)) << c2.name;
    EXPECT_TRUE(isMessage(error, c2.message)) << c2.name << ": " << error.toStdString();
    EXPECT_EQ(leftInTemp(), QStringList()) << c2.name;
  }
}
