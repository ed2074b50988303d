#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

// One value as the export writes it: enclosed in double quotes, with the
// quotes inside doubled, when it holds a comma, a semicolon, the separator,
// a double quote, a carriage return or a line feed; unchanged otherwise.
// Quoting only commas, semicolons and CR LF would let a lone line feed, a tab
// separator or a leading quote break the record apart when read back.
QString export_csvValue(const QString& value, QChar separator);

// The values joined by the separator (no line end).
QString export_csvLine(const QStringList& values, QChar separator);

// Writes every row as one line ended by a line feed, UTF-8 without a
// byte-order mark, no header line. False when the device refused a write.
bool export_writeCsv(QIODevice& device, const std::vector<QStringList>& rows, QChar separator);
