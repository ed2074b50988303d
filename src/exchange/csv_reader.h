#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;

// Rows of text read from a CSV file or split from clipboard text.
struct CsvTable {
  std::vector<QStringList> records;
  int columnCount = 0;  // fields of the longest record (file) or of the first line (clipboard)
  qsizetype longestField = 0;  // characters of the longest field (file)
};

// Called now and then with the share done (0..1000); returning false cancels.
using CsvProgress = std::function<bool(int permille)>;

// Separator of the choice lists: position 1 comma, 2 tab, anything else semicolon.
QChar csv_separatorFromPosition(int position);

// Bytes to text: UTF-16 LE/BE told by a byte-order mark or by a zero byte in
// the first two, the mark skipped; otherwise UTF-8 with its mark skipped.
QString csv_decode(const QByteArray& bytes);

// Splits decoded text into records. Quoted fields may hold the separator and
// line breaks; a record of one empty field (an empty line) is skipped.
// std::nullopt when progress cancelled.
std::optional<CsvTable> csv_parse(QStringView text, QChar separator, const CsvProgress& progress = {});

// Reads the whole device; std::nullopt when it cannot be read or when
// progress cancelled.
std::optional<CsvTable> csv_readDevice(QIODevice& device, QChar separator, const CsvProgress& progress = {});

// Reads a CSV file as an input: a regular file of at most kLargestInputFile
// bytes without a field longer than kLongestInputField (base/safe_files.h).
// std::nullopt with the message (naming the file) in *error when refused or
// unreadable, with an empty *error when progress cancelled. Records are kept
// as long as they are: a short record is not padded to the longest.
std::optional<CsvTable> csv_readFile(const QString& path, QChar separator, QString* error,
                                     const CsvProgress& progress = {});

// Clipboard text: one record per line (CR LF, LF or CR; a final line end
// gives no extra line), split at every separator; quotes mean nothing and
// empty lines stay. The column count is the field count of the first line.
CsvTable csv_splitClipboard(const QString& text, QChar separator);

// Lines a cell shows: its line feeds plus one.
int csv_lineCount(QStringView value);
