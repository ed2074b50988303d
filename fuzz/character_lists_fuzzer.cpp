// Character list files (four hexadecimal digits at the start of a line).
#include "dialogs/character_lists.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString content = QString::fromUtf8(fuzz::bytes(data, size));
  const QStringList codes = characterTable_parseCodes(content);
  // Codes come one per line, so there can be no more codes than line feeds plus one; text without
  // a line feed gives at most one.
  FUZZ_CHECK(codes.size() <= content.count(QLatin1Char('\n')) + 1);
  for (const QString& code : codes) {
    FUZZ_CHECK(code.size() == 4);
    for (const QChar c : code) FUZZ_CHECK(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
    const QString character = characterTable_character(code);
    // The code "0000" gives an empty string and every other code gives exactly one UTF-16 unit.
    FUZZ_CHECK(character.size() == (code == QLatin1String("0000") ? 0 : 1));
    // Names are only looked up, not compared, so the property is just that neither case crashes.
    characterTable_unicodeName(code);
    characterTable_unicodeName(code.toLower());
    FUZZ_CHECK(characterTable_codeText(code) == QStringLiteral("U+") + code);
  }
  // Only the first 12 characters are passed, and even an empty prefix must give at least one
  // column.
  const int columns = characterTable_columnCount(content.left(12));
  FUZZ_CHECK(columns > 0);
  const int rows = characterTable_rowCount(static_cast<int>(codes.size()), columns);
  // The product is taken in qint64 so that a large row count cannot overflow int.
  FUZZ_CHECK(static_cast<qint64>(rows) * columns >= codes.size());
  return 0;
}
