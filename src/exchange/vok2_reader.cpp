#include "exchange/vok2_reader.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include "base/safe_files.h"

namespace {

constexpr int kCommentField = 4;

// Whether the DOM the format was first read with keeps a run of characters:
// text that is only blanks between elements is dropped unless it is CDATA.
bool keptAsNode(const QXmlStreamReader& reader) {
  return reader.isCDATA() || !(reader.isWhitespace() || reader.text().trimmed().isEmpty());
}

// Elements and text that says something count as nodes; formatting between
// elements is not part of the data.
bool isSignificantText(const QXmlStreamReader& reader) { return !reader.text().trimmed().isEmpty(); }

}  // namespace

QString vok2_encodeText(const QString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = text.toUtf8();
  QString result;
  result.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 128) {
      result += QLatin1Char(c);
    } else {
      result += QLatin1String("0x");
      result += QLatin1Char(kHex[byte >> 4]);
      result += QLatin1Char(kHex[byte & 0x0F]);
    }
  }
  return result;
}

// Read as a stream, in one pass: a tree of a deeply nested file took
// seconds to build and walk. Levels: 1 inside the document element, 2 inside
// one of its children (an entry from the second on), 3 and deeper inside a
// field, whose whole text content is collected.
std::optional<TVok2EntryArray> vok2_read(QIODevice& device, bool* fieldTooLong) {
  if (fieldTooLong) *fieldTooLong = false;
  QXmlStreamReader reader(&device);
  reader.setNamespaceProcessing(false);
  TVok2EntryArray entries;
  qsizetype depth = 0;
  qsizetype rootChildren = 0;
  bool inEntry = false;
  int entryFields = 0;
  int field = -1;  // the field being collected, -1 for none
  QString text;
  bool tooLong = false;
  const auto store = [&](int index, QString value) {
    if (index == kCommentField) {
      const qsizetype cut = value.indexOf(QLatin1String("###"));
      if (cut >= 0) value.truncate(cut);
    }
    QString& target = entries.back().Fields[static_cast<std::size_t>(index)];
    target = vok2_encodeText(value);
    if (target.size() > kLongestInputField) tooLong = true;
  };
  const auto startChild = [&] {
    // The first child of the document element is a header.
    if (++rootChildren < 2) return false;
    entries.emplace_back();
    return true;
  };
  while (!reader.atEnd() && !tooLong) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        if (depth == 2) {
          inEntry = startChild();
          entryFields = 0;
        } else if (depth == 3 && inEntry && ++entryFields <= TVok2Entry::kFieldCount) {
          field = entryFields - 1;
          text.clear();
        }
        break;
      case QXmlStreamReader::EndElement:
        if (depth == 3 && field >= 0) {
          store(field, text);
          field = -1;
        }
        if (depth == 2) inEntry = false;
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (!keptAsNode(reader)) break;
        if (depth == 1 && isSignificantText(reader)) {
          startChild();  // text as an entry has no fields
        } else if (depth == 2 && inEntry && isSignificantText(reader)) {
          if (++entryFields <= TVok2Entry::kFieldCount) store(entryFields - 1, reader.text().toString());
        } else if (depth >= 3 && field >= 0) {
          text += reader.text();
          if (text.size() > kLongestInputField) tooLong = true;
        }
        break;
      default:
        break;
    }
  }
  if (tooLong) {
    if (fieldTooLong) *fieldTooLong = true;
    return std::nullopt;
  }
  if (reader.hasError()) return std::nullopt;
  return entries;
}
