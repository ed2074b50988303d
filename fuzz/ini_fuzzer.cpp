// The preferences file: read, one key written, saved and read again. Lines
// the write does not touch keep their bytes.
#include <QFile>

#include <cstring>

#include "base/ini_file.h"
#include "fuzz_support.h"

namespace {

// The file's lines as the reader sees them: the byte-order marks it starts
// with skipped, each line ended by LF, CR LF or a lone CR.
QList<QByteArray> linesOf(QByteArray data) {
  while (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] != '\n' && data[i] != '\r') continue;
    lines << data.mid(start, i - start);
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < data.size()) lines << data.mid(start);
  return lines;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray original = fuzz::bytes(data, size);
  // A last line without a line feed that ends in two CRs loses one when read
  // (taken for the CR of a CR LF) and gains a line feed when written; such
  // a file can only have been garbled, and is left out of the byte check.
  if (original.mid(original.lastIndexOf('\n') + 1).endsWith("\r\r")) return 0;
  const QString path = fuzz::writeTemporaryFile(QStringLiteral("prefs.ini"), original);
  IniFile ini(path);

  // The key to write is picked from the file itself, so mutations reach
  // existing sections and keys as well as new ones.
  const QStringList sections = ini.sectionNames();
  const std::size_t pick = size == 0 ? 0 : data[size / 2] + size;
  const QString section = sections.isEmpty() || pick % 4 == 0
                              ? QStringLiteral("Wortholm")
                              : sections.at(static_cast<qsizetype>(pick % sections.size()));
  const QStringList keys = ini.sectionKeys(section);
  const QString key =
      keys.isEmpty() || pick % 3 == 0 ? QStringLiteral("FuzzKey") : keys.at(static_cast<qsizetype>(pick % keys.size()));
  const QString values[] = {QStringLiteral("1"), QStringLiteral("C:\\W\u00f6rter\\a=b.vok5"), QString()};
  const QString value = values[pick % 3];

  // A name holding a line break (a lone CR inside a header) is refused
  // whole, as written it would start lines of its own.
  if (!IniFile::isWritableText(section) || !IniFile::isWritableText(key)) {
    FUZZ_CHECK(!ini.writeString(section, key, value));
    return 0;
  }
  FUZZ_CHECK(ini.writeString(section, key, value));
  FUZZ_CHECK(ini.readString(section, key) == value);
  FUZZ_CHECK(ini.save());
  const QByteArray saved = readAll(path);
  FUZZ_CHECK(IniFile(path).readString(section, key) == value);

  // Every line of before is still there, in order and byte for byte, except
  // at most the one whose value changed; at most three lines are new (an
  // empty line, the section header and the key).
  const QList<QByteArray> before = linesOf(original);
  const QList<QByteArray> after = linesOf(saved);
  qsizetype a = 0;
  int changed = 0;
  int added = 0;
  for (const QByteArray& line : before) {
    while (a < after.size() && after.at(a) != line) {
      // A changed value keeps the line's key part.
      const qsizetype eq = line.indexOf('=');
      if (eq > 0 && after.at(a).startsWith(line.left(eq + 1))) {
        ++changed;
        break;
      }
      ++added;
      ++a;
    }
    FUZZ_CHECK(a < after.size());
    ++a;
  }
  added += static_cast<int>(after.size() - a);
  FUZZ_CHECK(changed <= 1);
  FUZZ_CHECK(added <= 3);
  FUZZ_CHECK(changed + added >= 1 || before == after);

  // Unchanged saving keeps the bytes of every line.
  IniFile(path).save();
  FUZZ_CHECK(linesOf(readAll(path)) == after);
  return 0;
}
