/*
 * Tests vok2_read, which parses a VOK2 XML document from an open device into entries, and
 * vok2_encodeText. vok2_encodeText replaces each byte of a non-ASCII character's UTF-8 form with
 * "0x" and two upper-case hex digits. The reader skips the document element's first child element,
 * then takes the first five child nodes of each further child as lesson, two languages, synonym
 * and comment. The comment field is cut at "###". The declared encoding is decoded first, and
 * malformed or deeply nested input yields nullopt.
 */
#include <QBuffer>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include "exchange/vok2_reader.h"

namespace {

// QBuffer needs a non-const array, so the bytes are copied before the buffer opens read-only.
std::optional<TVok2EntryArray> readVok2(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return vok2_read(buffer);
}

TVok2Entry entry(const QString& lesson, const QString& l1, const QString& l2, const QString& syn,
                 const QString& comment) {
  return TVok2Entry{{lesson, l1, l2, syn, comment}};
}

TEST(Vok2Text, EveryByteOutsideAsciiBecomesAHexCode) {
  const struct {
    QString text;
    QString expected;
  } cases[] = {
      {"plain ASCII ~\t\n", "plain ASCII ~\t\n"},
      {QStringLiteral("café"), "caf0xC30xA9"},
      {QStringLiteral("€"), "0xE20x820xAC"},
      {QStringLiteral("\u00ff"), "0xC30xBF"},
      {"", ""},
  };
  // "€" has three UTF-8 bytes and so three codes, while tabs, newlines and "~" pass unchanged.
  for (const auto& c : cases) EXPECT_EQ(vok2_encodeText(c.text), c.expected) << c.text.toStdString();
}

// A document as the old program wrote it: a header element, then entries.
QString document(const QString& entries) {
  // The info element is the header child that the reader skips.
  return QStringLiteral("<vokabeln>\n  <info><version>4.3</version></info>\n") + entries +
         QStringLiteral("</vokabeln>\n");
}

QString entryXml(const QString& lesson, const QString& l1, const QString& l2, const QString& syn,
                 const QString& comment) {
  // The arguments go in without escaping, so callers write "&amp;" themselves.
  return QStringLiteral("  <v>\n    <l>%1</l>\n    <a>%2</a>\n    <b>%3</b>\n    <s>%4</s>\n    <k>%5</k>\n  </v>\n")
      .arg(lesson, l1, l2, syn, comment);
}

TEST(Vok2Reader, SkipsTheFirstChildAndReadsFiveFields) {
  // "&amp;" reads back as "&", the comment loses everything from "###" on, and é is encoded.
  const QByteArray bytes =
      (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
       document(entryXml("Food", QStringLiteral("café"), "coffee", "", "hot &amp; black") +
                entryXml("Verbs", "gehen", "to go", "laufen", "irregular###private note")))
          .toUtf8();
  const auto entries = readVok2(bytes);
  ASSERT_TRUE(entries.has_value());
  const TVok2EntryArray expected = {entry("Food", "caf0xC30xA9", "coffee", "", "hot & black"),
                                    entry("Verbs", "gehen", "to go", "laufen", "irregular")};
  EXPECT_EQ(*entries, expected);
}

TEST(Vok2Reader, NodeShapes) {
  const struct {
    const char* name;
    QString body;
    // Every body has r as its document element, with h or info as the skipped header.
    // "a##b###c###d" keeps only "a##b", because the cut happens at the first "###" and only in the
    // comment field. Nested markup contributes its concatenated text, XML comments are neither
    // children nor fields, loose text counts as a field node, and CDATA is read literally.
    TVok2EntryArray expected;
  } cases[] = {
      {"only the header child", "<r><info/></r>", {}},
      {"empty document element", "<r/>", {}},
      {"fewer than five fields", "<r><h/><v><l>L</l><a>x</a></v></r>", {entry("L", "x", "", "", "")}},
      {"further fields ignored", "<r><h/><v><l>L</l><a>1</a><b>2</b><s>3</s><k>4</k><x>5</x></v></r>",
       {entry("L", "1", "2", "3", "4")}},
      {"whole text content of a field", "<r><h/><v><l>A<i>B</i>C</l></v></r>", {entry("ABC", "", "", "", "")}},
      {"comments between elements not counted",
       "<r><!-- c --><h/><!-- c --><v><!-- c --><l>L</l><a>x</a></v></r>", {entry("L", "x", "", "", "")}},
      {"text directly in an entry is a field", "<r><h/><v>loose<a>x</a></v></r>",
       {entry("loose", "x", "", "", "")}},
      {"comment cut only at three hashes", "<r><h/><v><l/><a/><b/><s/><k>a##b###c###d</k></v></r>",
       {entry("", "", "", "", "a##b")}},
      {"hashes kept outside the comment", "<r><h/><v><l>###</l><a/><b/><s/><k/></v></r>",
       {entry("###", "", "", "", "")}},
      {"CDATA and entities", "<r><h/><v><l><![CDATA[a<b]]></l><a>&lt;&quot;&#233;</a></v></r>",
       {entry("a<b", "<\"0xC30xA9", "", "", "")}},
      {"line breaks kept", "<r><h/><v><l>L</l><a>one\ntwo</a></v></r>", {entry("L", "one\ntwo", "", "", "")}},
  };
  for (const auto& c : cases) {
    const auto entries = readVok2(c.body.toUtf8());
    ASSERT_TRUE(entries.has_value()) << c.name;
    EXPECT_EQ(*entries, c.expected) << c.name;
  }
}

QByteArray utf16le(const QString& text) {
  QStringEncoder encoder(QStringEncoder::Utf16LE);
  // The little-endian byte-order mark FF FE goes before the encoded text.
  return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
}

TEST(Vok2Reader, DecodesTheDeclaredEncoding) {
  const QString text = QStringLiteral("<r><h/><v><l>Café</l><a>Straße</a><b>€ niño</b></v></r>");
  // Every case spells the same characters, so every decoding must give the same encoded entries.
  const TVok2EntryArray expected = {entry("Caf0xC30xA9", "Stra0xC30x9Fe", "0xE20x820xAC ni0xC30xB1o", "", "")};
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"no declaration, UTF-8", text.toUtf8()},
      {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text.toUtf8()},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>" + text.toUtf8()},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><h/><v><l>Caf\xE9</l><a>Stra\xDF"
                       "e</a><b>\x80 ni\xF1o</b></v></r>"},
      {"UTF-16 LE with byte-order mark",
       utf16le(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + text)},
  };
  for (const auto& c : cases) {
    const auto entries = readVok2(c.bytes);
    ASSERT_TRUE(entries.has_value()) << c.name;
    EXPECT_EQ(*entries, expected) << c.name;
  }
  // ISO-8859-1 has no euro sign; its letters are enough to show the decoding.
  const auto latin1 =
      readVok2("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><h/><v><l>Caf\xE9</l><a>Stra\xDF" "e</a></v></r>");
  ASSERT_TRUE(latin1.has_value());
  EXPECT_EQ(*latin1, TVok2EntryArray{entry("Caf0xC30xA9", "Stra0xC30x9Fe", "", "", "")});
}

TEST(Vok2Reader, RefusesWhatIsNotWellFormedXml) {
  // The cases are an empty input, non-XML text, mismatched tags, a second root element and a bare
  // ampersand.
  const char* cases[] = {
      "",
      "plain text",
      "<r><h/><v><l>open</v></r>",
      "<r><h/></r><second/>",
      "<r><h/><v><l>a & b</l></v></r>",
  };
  for (const char* bytes : cases) EXPECT_FALSE(readVok2(bytes).has_value()) << bytes;
}

// The DOM parser's time grows with the cube of the nesting depth (a 120 KB
// file of 20,000 levels took minutes), so deep documents are refused before
// it runs; markup inside a field a few levels deep still reads.
TEST(Vok2Reader, RefusesDocumentsNestedDeeperThanAnyRealFile) {
  // The nesting depth is r, v and l plus the requested number of b elements. 62 gives 65 levels
  // and is refused, while 61 gives 64 and reads, so 64 levels is the deepest accepted. The
  // innermost "x" becomes the lesson.
  const auto nested = [](int depth) -> QByteArray {
    return "<r><h/><v><l>" + QByteArray("<b>").repeated(depth) + "x" + QByteArray("</b>").repeated(depth) +
           "</l></v></r>";
  };
  EXPECT_FALSE(readVok2(nested(3000)).has_value());
  EXPECT_FALSE(readVok2(nested(62)).has_value());  // 65 levels with r, v and l
  const std::optional<TVok2EntryArray> shallow = readVok2(nested(61));
  ASSERT_TRUE(shallow.has_value());
  EXPECT_EQ(*shallow, TVok2EntryArray{entry("x", "", "", "", "")});
}

}  // namespace
