/*
 * Writes the entries as semicolon-separated UTF-8 lines, each field in double quotes, stopping
 * with false at the first line the device does not take whole.
 */
#include "exchange/vok2_csv_writer.h"

#include <QIODevice>

bool vok2_writeCsv(QIODevice& device, const TVok2EntryArray& entries) {
  QByteArray line;
  for (const TVok2Entry& entry : entries) {
    line.clear();
    for (int field = 0; field < TVok2Entry::kFieldCount; ++field) {
      if (field > 0) line += ';';
      line += '"';
      line += entry.Fields[static_cast<std::size_t>(field)].toUtf8();
      line += '"';
    }
    line += '\n';
    if (device.write(line) != line.size()) return false;
  }
  return true;
}
