/*
 * Turns a .vok2 XML document into entries. A streaming pass first refuses documents nested too
 * deep, then a DOM parse walks the significant children of the document element, skipping the
 * first, and reads up to five significant child nodes of each as fields. Every field text goes
 * through vok2_encodeText, so each byte outside ASCII becomes a hexadecimal code; the comment
 * field is cut at its first "###" before that. Whitespace-only text between elements is skipped,
 * so indentation never shifts a field to another position.
 */
#include "exchange/vok2_reader.h"

#include <QDomDocument>
#include <QIODevice>
#include <QXmlStreamReader>

namespace {

// Index into Fields of the comment, the fifth field.
constexpr int kCommentField = 4;

// Elements and text that says something; formatting between elements is not
// part of the data.
bool isSignificant(const QDomNode& node) {
  if (node.isElement()) return true;
  // A text or CDATA node counts only when something remains after trimming, so "\n  " between two
  // field elements is not taken as a field.
  if (node.isText() || node.isCDATASection()) return !node.nodeValue().trimmed().isEmpty();
  return false;
}

QString textContent(const QDomNode& node) {
  // An element yields the joined text of all its descendants; a text or CDATA node yields its own
  // value.
  return node.isElement() ? node.toElement().text() : node.nodeValue();
}

std::vector<QDomNode> significantChildren(const QDomNode& parent) {
  std::vector<QDomNode> nodes;
  for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling())
    if (isSignificant(child)) nodes.push_back(child);
  return nodes;
}

}  // namespace

QString vok2_encodeText(const QString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = text.toUtf8();
  QString result;
  // Each byte gives at least one character (four for a non-ASCII byte), so the byte count is a
  // lower bound for the result.
  result.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128) {
      result += QLatin1Char(c);
    } else {
      result += QLatin1String("0x");
      // High nibble first, then low nibble: byte 195 gives 195 >> 4 = 12 ("C") and 195 & 0x0F = 3
      // ("3"), so "0xC3".
      result += QLatin1Char(kHex[byte >> 4]);
      result += QLatin1Char(kHex[byte & 0x0F]);
    }
  }
  return result;
}

namespace {

// Real files nest four levels; the DOM parser needs time that grows with the
// cube of the depth (20,000 levels: minutes), so deeper documents are
// refused after a quick streaming pass.
constexpr int kMaxElementDepth = 64;

bool isNestedTooDeep(const QByteArray& bytes) {
  QXmlStreamReader reader(bytes);
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        // depth counts the elements open at this point; the 65th nested start element returns
        // true. A malformed document makes atEnd() true at the error, so it ends the pass with
        // false and setContent rejects it below.
        if (++depth > kMaxElementDepth) return true;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

std::optional<TVok2EntryArray> vok2_read(QIODevice& device) {
  const QByteArray bytes = device.readAll();
  // Runs before setContent so the DOM parser never sees a deeply nested document.
  if (isNestedTooDeep(bytes)) return std::nullopt;
  QDomDocument document;
  if (!document.setContent(bytes)) return std::nullopt;

  const std::vector<QDomNode> children = significantChildren(document.documentElement());
  TVok2EntryArray entries;
  // Without the guard, an empty document element would make size() - 1 wrap around to a huge
  // unsigned value.
  if (children.size() > 1) entries.reserve(children.size() - 1);
  for (std::size_t i = 1; i < children.size(); ++i) {
    TVok2Entry entry;
    const std::vector<QDomNode> fields = significantChildren(children[i]);
    // An entry with fewer than five field nodes keeps the rest of its fields empty; nodes beyond
    // the fifth are ignored.
    for (int field = 0; field < TVok2Entry::kFieldCount && field < static_cast<int>(fields.size()); ++field) {
      QString text = textContent(fields[static_cast<std::size_t>(field)]);
      if (field == kCommentField) {
        const qsizetype cut = text.indexOf(QLatin1String("###"));
        // "note###x" becomes "note"; a comment that starts with "###" becomes empty.
        if (cut >= 0) text.truncate(cut);
      }
      entry.Fields[static_cast<std::size_t>(field)] = vok2_encodeText(text);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}
