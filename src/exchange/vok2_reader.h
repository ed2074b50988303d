#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QIODevice;

// One entry of a version-4.3 file, with every byte outside ASCII shown as a
// hexadecimal code: lesson name, language 1, language 2, synonyms, comment.
struct TVok2Entry {
  static constexpr int kFieldCount = 5;
  std::array<QString, kFieldCount> Fields;
  bool operator==(const TVok2Entry&) const = default;
};
using TVok2EntryArray = std::vector<TVok2Entry>;

// The text as UTF-8 bytes, every byte of 128 or more replaced by "0x" and its
// value in two upper-case hexadecimal digits ("é" gives "0xC30xA9").
QString vok2_encodeText(const QString& text);

// Reads a .vok2 XML document in the encoding its declaration names. The first
// child of the document element is a header and skipped; every further child
// is one entry whose first five child nodes are the fields; in the comment
// everything from the first "###" on is dropped. Comments, processing
// instructions and whitespace-only text between elements are not counted as
// nodes. std::nullopt when the document cannot be parsed or nests elements
// more than 64 levels deep.
std::optional<TVok2EntryArray> vok2_read(QIODevice& device);
