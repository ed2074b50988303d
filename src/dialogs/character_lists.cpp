/*
 * Reads character list files and turns their four-digit hexadecimal codes into characters, Unicode
 * names and display text, and works out the grid size a list needs. Codes come from
 * characterTable_loadCodes, which passes the file text to characterTable_parseCodes. Each code is
 * then handed to the per-code helpers. The name lookup searches a table built into the program.
 */
#include "dialogs/character_lists.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <iterator>

namespace {

// Maps a UTF-16 code unit to its name. characterTable_unicodeName binary-searches an array of
// these, so the entries must be sorted by code.
struct UnicodeName {
  char16_t code;
  const char* name;
};

// Names of the characters the shipped lists and their neighbours use, made
// from Debian's unicode-data by tools/make_unicode_names.py.
constexpr UnicodeName kNames[] = {
#include "dialogs/unicode_names_table.inc"
};

// Accepts only upper-case hex letters, so characterTable_parseCodes upper-cases each head before
// testing it.
bool isHexDigit(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

QStringList characterTable_parseCodes(const QString& content) {
  QStringList codes;
  for (const QString& rawLine : content.split(QLatin1Char('\n'))) {
    if (rawLine.size() < 4) continue;
    // Upper-casing first lets "00e9" pass as "00E9". A trailing carriage return lies beyond the
    // first four characters and has no effect.
    const QString head = rawLine.left(4).toUpper();
    if (std::all_of(head.begin(), head.end(), isHexDigit)) codes << head;
  }
  return codes;
}

QStringList characterTable_loadCodes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return characterTable_parseCodes(QString::fromUtf8(file.readAll()));
}

QString characterTable_character(const QString& code) {
  bool ok = false;
  const uint value = code.toUInt(&ok, 16);
  // Only a single UTF-16 unit is built, so 0 and any value above FFFF give "".
  if (!ok || value == 0 || value > 0xFFFF) return {};
  return QString(QChar(static_cast<char16_t>(value)));
}

QString characterTable_unicodeName(const QString& code) {
  bool ok = false;
  const uint value = code.toUInt(&ok, 16);
  if (!ok || code.size() != 4) return {};
  const auto* found = std::lower_bound(std::begin(kNames), std::end(kNames), value,
                                       [](const UnicodeName& entry, uint v) { return entry.code < v; });
  return found != std::end(kNames) && found->code == value ? QString::fromLatin1(found->name) : QString();
}

QString characterTable_codeText(const QString& code) { return QStringLiteral("U+") + code; }

QStringList characterTable_listNames(const QString& folder) {
  QStringList names = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  names.sort();
  return names;
}

// Rounds up, so 31 codes in 15 columns give (31 + 14) / 15 = 3 rows. Zero or negative columns give
// 0.
int characterTable_rowCount(int count, int columns) {
  return columns > 0 ? (count + columns - 1) / columns : 0;
}

int characterTable_columnCount(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  // "0", negative numbers and empty text also fall back to 15.
  return ok && n > 0 ? n : 15;
}
