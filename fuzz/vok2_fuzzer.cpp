// Old .vok2 XML files, converted to the CSV the import reads.
#include <QBuffer>

#include "exchange/conversion_rules.h"
#include "exchange/csv_reader.h"
#include "exchange/vok2_csv_writer.h"
#include "exchange/vok2_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QBuffer input;
  input.setData(fuzz::bytes(data, size));
  input.open(QIODevice::ReadOnly);
  std::optional<TVok2EntryArray> entries = vok2_read(input);
  if (!entries) return 0;

  const TConversionRuleArray rules = rules_defaultTable();
  for (TVok2Entry& entry : *entries) {
    for (QString& field : entry.Fields) {
      for (const QChar c : field) FUZZ_CHECK(c.unicode() < 128);  // every other byte as a code
      field = rules_apply(field, rules);
    }
  }
  QBuffer output;
  output.open(QIODevice::WriteOnly);
  FUZZ_CHECK(vok2_writeCsv(output, *entries));
  output.close();

  // The CSV import reads every entry back as its five fields.
  output.open(QIODevice::ReadOnly);
  const std::optional<CsvTable> table = csv_readDevice(output, QLatin1Char(';'));
  FUZZ_CHECK(table.has_value());
  FUZZ_CHECK(table->records.size() == entries->size());
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const QStringList& record = table->records[i];
    FUZZ_CHECK(record.size() == TVok2Entry::kFieldCount);
    for (int field = 0; field < TVok2Entry::kFieldCount; ++field)
      FUZZ_CHECK(record.at(field) == (*entries)[i].Fields[static_cast<std::size_t>(field)]);
  }
  return 0;
}
