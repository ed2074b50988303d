#include "exchange/export_csv.h"

#include <QIODevice>

QString export_csvValue(const QString& value, QChar separator) {
  const auto special = [separator](QChar c) {
    return c == QLatin1Char(',') || c == QLatin1Char(';') || c == separator || c == QLatin1Char('"') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\n');
  };
  if (std::none_of(value.cbegin(), value.cend(), special)) return value;
  QString quoted = value;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString export_csvLine(const QStringList& values, QChar separator) {
  QString line;
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) line.append(separator);
    line.append(export_csvValue(values.at(i), separator));
  }
  return line;
}

bool export_writeCsv(QIODevice& device, const std::vector<QStringList>& rows, QChar separator) {
  if (!device.isOpen() && !device.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Lines are gathered in one text and turned into UTF-8 some thousands at a
  // time (a line ends with its line feed, so no character is cut in two).
  QByteArray bytes;
  QString lines;
  for (const QStringList& row : rows) {
    for (qsizetype i = 0; i < row.size(); ++i) {
      if (i > 0) lines += separator;
      lines += export_csvValue(row.at(i), separator);
    }
    lines += QLatin1Char('\n');
    if (lines.size() >= (1 << 16)) {
      bytes += lines.toUtf8();
      lines.resize(0);
    }
  }
  bytes += lines.toUtf8();
  return device.write(bytes) == bytes.size();
}
