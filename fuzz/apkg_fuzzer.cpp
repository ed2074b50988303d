// Bytes read as an Anki package. Input that starts as a zip archive does is
// the package itself; any other input is taken as the parts of a package,
// separated by "\n@@\n" (collection, media list, media "0", "1", ...), and
// zipped here, so mutations reach the collection and the media list rather
// than the archive's checksums. The collection is read as a compressed one
// when it starts with the zstd magic.
// Properties: a refusal has a message; a read package names only files of
// its own folder, lists each item's lesson, counts what it skipped line by
// line, and gives texts without markup blanks at their ends.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "exchange/anki_package.h"
#include "exchange/zip_archive.h"
#include "fuzz_support.h"
#include "support/anki_package_builder.h"
#include "support/scripted_messages.h"

namespace {

QString packageFromParts(const QByteArray& input) {
  QList<QByteArray> parts;
  qsizetype from = 0;
  for (qsizetype at = input.indexOf("\n@@\n"); at >= 0; at = input.indexOf("\n@@\n", from)) {
    parts << input.mid(from, at - from);
    from = at + 4;
  }
  parts << input.mid(from);
  std::vector<AnkiZipEntry> entries;
  const bool compressed = zstd_hasMagic(parts.front());
  entries.push_back({QString::fromLatin1(compressed ? "collection.anki21b" : "collection.anki2"), parts.front(), false});
  if (parts.size() > 1) entries.push_back({QStringLiteral("media"), parts.at(1), false});
  for (qsizetype i = 2; i < parts.size(); ++i) entries.push_back({QString::number(i - 2), parts.at(i), false});
  const QString path = fuzz::writeTemporaryFile(QStringLiteral("parts.apkg"), QByteArray());
  if (!writeZip(path, entries)) fuzz::fail("writing the zip archive", __FILE__, __LINE__);
  return path;
}

bool trimmed(const QString& text) {
  for (const QChar end : {QChar(u' '), QChar(u'\n')})
    if (text.startsWith(end) || text.endsWith(end)) return false;
  return !text.contains(u'\r') && !text.contains(u'\t');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  const QString path = input.startsWith("PK") ? fuzz::writeTemporaryFile(QStringLiteral("fuzz.apkg"), input)
                                              : packageFromParts(input);
  ScriptedMessages messages;
  AnkiPackageLimits limits;
  limits.totalBytes = 64 * 1024 * 1024;
  limits.mediaListBytes = 1024 * 1024;
  QString error;
  const std::optional<ForeignVocabulary> read = readApkgFile(path, &error, limits);
  FUZZ_CHECK(messages.shown.empty());
  if (!read) {
    FUZZ_CHECK(!error.isEmpty());
    return 0;
  }
  FUZZ_CHECK(error.isEmpty());
  FUZZ_CHECK(read->unpacked);
  const QString root = QFileInfo(read->unpacked->path()).canonicalFilePath() + QLatin1Char('/');
  const QSet<QString> lessons(read->lessons.begin(), read->lessons.end());
  FUZZ_CHECK(lessons.size() == read->lessons.size());
  for (const ForeignItem& item : read->items) {
    FUZZ_CHECK(lessons.contains(item.lesson));
    FUZZ_CHECK(trimmed(item.item.Language1) && trimmed(item.item.Language2));
    for (const QString& source : {item.imageSource, item.soundSource1, item.soundSource2}) {
      if (source.isEmpty()) continue;
      const QFileInfo info(source);
      FUZZ_CHECK(info.isFile() && !info.isSymLink());
      FUZZ_CHECK(info.canonicalFilePath().startsWith(root));
      FUZZ_CHECK(!info.fileName().startsWith(u'.'));
    }
  }
  FUZZ_CHECK(!QFileInfo::exists(root + QStringLiteral("collection.sqlite")));
  qint64 counted = 0;
  static const QRegularExpression count(QStringLiteral(": (\\d+)$"));
  for (const QString& line : read->skippedWhy) {
    const QRegularExpressionMatch match = count.match(line);
    FUZZ_CHECK(match.hasMatch());
    counted += match.captured(1).toLongLong();
  }
  FUZZ_CHECK(counted == read->skipped);
  return 0;
}
