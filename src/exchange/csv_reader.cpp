/*
 * Turns CSV bytes or clipboard text into a CsvTable of string records. csv_decode picks the
 * encoding from the first bytes. csv_parse then walks the decoded text once, field by field, while
 * tracking the widest record and the longest field. csv_readDevice and csv_readFile chain decoding
 * and parsing, and csv_readFile adds the input-file checks and error messages. csv_splitClipboard
 * is a simpler splitter that ignores quotes.
 */
#include "exchange/csv_reader.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>

#include "base/file_names.h"
#include "base/safe_files.h"
#include "resources/resource_strings.h"

QChar csv_separatorFromPosition(int position) {
  if (position == 1) return QLatin1Char(',');
  if (position == 2) return QLatin1Char('\t');
  return QLatin1Char(';');
}

QString csv_decode(const QByteArray& bytes) {
  // Past the end, byte() returns -1, so the tests below never read out of range, and one-byte
  // input matches none of the two-byte patterns.
  const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : -1; };
  // Only the first mark tells the encoding; a second one is text and stays
  // in the first field (the decoders would drop it as well).
  const auto decode = [&](QStringConverter::Encoding encoding, qsizetype skip) {
    // The whole buffer is decoded in one call. ConvertInitialBom keeps a mark that follows the
    // skipped one as a character in the text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return static_cast<QString>(decoder(QByteArrayView(bytes).sliced(skip)));
  };
  if (byte(0) == 0xFF && byte(1) == 0xFE) return decode(QStringConverter::Utf16LE, 2);
  if (byte(0) == 0xFE && byte(1) == 0xFF) return decode(QStringConverter::Utf16BE, 2);
  // Without a mark, a nonzero byte followed by a zero byte is read as an ASCII character in UTF-16
  // LE, e.g. "A" as 41 00.
  if (byte(0) > 0 && byte(1) == 0) return decode(QStringConverter::Utf16LE, 0);
  if (byte(0) == 0 && byte(1) > 0) return decode(QStringConverter::Utf16BE, 0);
  const qsizetype skip = (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) ? 3 : 0;
  return decode(QStringConverter::Utf8, skip);
}

namespace {

bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

}  // namespace

std::optional<CsvTable> csv_parse(QStringView text, QChar separator, const CsvProgress& progress) {
  CsvTable table;
  const qsizetype size = text.size();
  const QChar quote = QLatin1Char('"');
  const QChar space = QLatin1Char(' ');
  qsizetype i = 0;
  qsizetype nextReport = 0;
  QString quoted;
  while (i < size) {
    if (progress && i >= nextReport) {
      // Progress is the permille of characters consumed: at i = 500000 of 2000000 it is 500000 *
      // 1000 / 2000000 = 250. It is reported again only after another 256 K characters, and only
      // at the start of a record.
      if (!progress(static_cast<int>(i * 1000 / size))) return std::nullopt;
      nextReport = i + 256 * 1024;
    }
    QStringList record;
    bool recordEnded = false;
    while (!recordEnded) {
      // Blanks before an opening quote are skipped; in an unquoted field
      // they stay (trimming removes them later).
      qsizetype j = i;
      while (j < size && text[j] == space) ++j;
      if (j < size && text[j] == quote) {
        // Most quoted fields hold no quote: their text is taken as it stands.
        qsizetype close = j + 1;
        while (close < size && text[close] != quote) ++close;
        qsizetype after = close + 1;
        while (after < size && text[after] == space) ++after;
        // The fast path holds only when a closing quote exists and nothing but blanks lies between
        // it and a separator, a line end or the end of the input. For "a""b" the first quote found
        // is followed by another quote, so the field is rescanned below, where doubling is
        // handled.
        if (close < size && (after >= size || text[after] == separator || isLineEnd(text[after]))) {
          table.longestField = std::max(table.longestField, close - j - 1);
          record.append(text.sliced(j + 1, close - j - 1).toString());
          i = after;
        } else {
          quoted.clear();
          i = j + 1;
          bool closed = false;
          while (i < size) {
            const QChar c = text[i];
            if (c != quote) {
              // Copy the run up to the next quote in one go.
              qsizetype end = i + 1;
              while (end < size && text[end] != quote) ++end;
              quoted.append(text.sliced(i, end - i));
              i = end;
              continue;
            }
            // A doubled quote stands for one quote character in the value.
            if (i + 1 < size && text[i + 1] == quote) {
              quoted.append(quote);
              i += 2;
              continue;
            }
            qsizetype k = i + 1;
            while (k < size && text[k] == space) ++k;
            // A quote followed, after blanks, by the separator, a line end or the end closes the
            // field; those blanks are dropped.
            if (k >= size || text[k] == separator || isLineEnd(text[k])) {
              i = k;
              closed = true;
              break;
            }
            quoted.append(quote);  // a lone quote inside the value
            ++i;
          }
          if (!closed) i = size;  // an unclosed field takes the rest of the input
          table.longestField = std::max(table.longestField, quoted.size());
          record.append(quoted);
        }
      } else {
        // An unquoted field runs to the next separator or line end; any quotes inside it are kept
        // as text.
        qsizetype end = i;
        while (end < size && text[end] != separator && !isLineEnd(text[end])) ++end;
        table.longestField = std::max(table.longestField, end - i);
        record.append(text.sliced(i, end - i).toString());
        i = end;
      }
      if (i >= size) {
        recordEnded = true;
      } else if (text[i] == separator) {
        ++i;
        // A separator at the very end still opens one last, empty field.
        if (i >= size) {
          record.append(QString());
          recordEnded = true;
        }
      } else {
        // CR, LF or CR LF ends the record.
        if (text[i] == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n')) ++i;
        ++i;
        recordEnded = true;
      }
    }
    // A line holding only a separator gives two empty fields and is kept; only a record of a
    // single empty field is dropped.
    if (record.size() == 1 && record.front().isEmpty()) continue;  // empty line
    // The column count grows to the longest record; shorter records are left as they are.
    table.columnCount = std::max(table.columnCount, static_cast<int>(record.size()));
    table.records.push_back(std::move(record));
  }
  if (progress && !progress(1000)) return std::nullopt;
  return table;
}

std::optional<CsvTable> csv_readDevice(QIODevice& device, QChar separator, const CsvProgress& progress) {
  // A device that is already open is used as it is; otherwise it is opened read-only. An open
  // device that cannot be read is refused.
  if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) return std::nullopt;
  if (!device.isReadable()) return std::nullopt;
  const QByteArray bytes = device.readAll();
  const QString text = csv_decode(bytes);
  return csv_parse(text, separator, progress);
}

std::optional<CsvTable> csv_readFile(const QString& path, QChar separator, QString* error,
                                     const CsvProgress& progress) {
  // Cleared first, so a cancelled read returns with an empty message.
  error->clear();
  QFile file;
  if (const InputProblem problem = openInputFile(file, path); problem != InputProblem::None) {
    *error = inputProblemMessage(problem, path);
    return std::nullopt;
  }
  std::optional<CsvTable> table = csv_readDevice(file, separator, progress);
  // Only a file error sets a message, so a cancel and a failed read are told apart by whether
  // *error is empty.
  if (!table) {
    // Cancelled, or the read failed.
    if (file.error() != QFileDevice::NoError) *error = rs::rsmiscfileerrormaybeopen();
    return std::nullopt;
  }
  // The field length is checked only after the whole parse, from the longest field the parser
  // recorded.
  if (table->longestField > kLongestInputField) {
    *error = rs::format(rs::rsfieldtoolong(), {shownFileName(path)});
    return std::nullopt;
  }
  return table;
}

CsvTable csv_splitClipboard(const QString& text, QChar separator) {
  CsvTable table;
  QStringView rest(text);
  while (!rest.isEmpty()) {
    qsizetype end = 0;
    while (end < rest.size() && !isLineEnd(rest[end])) ++end;
    QStringList fields;
    for (QStringView field : rest.first(end).split(separator)) fields.append(field.toString());
    // Only the first line sets the column count; later lines may have more or fewer fields.
    if (table.records.empty()) table.columnCount = static_cast<int>(fields.size());
    table.records.push_back(std::move(fields));
    // CR LF counts as one line end, so its LF does not start an extra empty line.
    if (end < rest.size() && rest[end] == QLatin1Char('\r') && end + 1 < rest.size() &&
        rest[end + 1] == QLatin1Char('\n'))
      ++end;
    // After the last line end, rest is empty and the loop stops, so a final line end adds no
    // record. "a\n\nb" still keeps the middle line as a record of one empty field.
    rest = end < rest.size() ? rest.sliced(end + 1) : QStringView();
  }
  return table;
}

// Only LF is counted, so a text broken by lone CRs counts as one line.
int csv_lineCount(QStringView value) { return static_cast<int>(value.count(QLatin1Char('\n'))) + 1; }
