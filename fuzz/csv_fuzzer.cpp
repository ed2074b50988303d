// CSV files and clipboard text, read with each of the three separators.
#include <QBuffer>

#include "exchange/csv_reader.h"
#include "exchange/export_csv.h"
#include "fuzz_support.h"

namespace {

void checkFile(const QByteArray& bytes, QChar separator) {
  QBuffer buffer;
  buffer.setData(bytes);
  const std::optional<CsvTable> table = csv_readDevice(buffer, separator);
  FUZZ_CHECK(table.has_value());
  int widest = 0;
  for (const QStringList& record : table->records) {
    FUZZ_CHECK(!(record.size() == 1 && record.front().isEmpty()));
    widest = std::max(widest, static_cast<int>(record.size()));
  }
  FUZZ_CHECK(table->columnCount == widest);

  // What the export writes reads back as the same records.
  QString exported;
  for (const QStringList& record : table->records) exported += export_csvLine(record, separator) + QLatin1Char('\n');
  const std::optional<CsvTable> again = csv_parse(exported, separator);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->records == table->records);
}

void checkClipboard(const QString& text, QChar separator) {
  const CsvTable table = csv_splitClipboard(text, separator);
  // One record per line, split at every separator: joining gives the text
  // back with its line ends as line feeds and without a final one.
  QString lines = text;
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
  const qsizetype expectedRecords = text.isEmpty() ? 0 : lines.count(QLatin1Char('\n')) + 1;
  FUZZ_CHECK(static_cast<qsizetype>(table.records.size()) == expectedRecords);
  QStringList joined;
  for (const QStringList& record : table.records) joined << record.join(separator);
  FUZZ_CHECK(joined.join(QLatin1Char('\n')) == lines);
  FUZZ_CHECK(table.records.empty() ? table.columnCount == 0
                                   : table.columnCount == static_cast<int>(table.records.front().size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::bytes(data, size);
  const QString text = csv_decode(bytes);
  for (const int position : {0, 1, 2}) {
    const QChar separator = csv_separatorFromPosition(position);
    checkFile(bytes, separator);
    checkClipboard(text, separator);
  }
  return 0;
}
