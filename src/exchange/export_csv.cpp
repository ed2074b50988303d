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
  QByteArray bytes;
  for (const QStringList& row : rows) {
    bytes.append(export_csvLine(row, separator).toUtf8());
    bytes.append('\n');
  }
  return device.write(bytes) == bytes.size();
}
