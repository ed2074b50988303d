/*
 * Holds an INI file as a list of raw byte lines, each with its own line ending, and reads or edits
 * keys by scanning that list, so lines no edit touches are saved byte for byte. The constructor
 * splits the file into lines. findSection and sectionEnd mark a section as its header line up to
 * the next header, and the readers and writers work within that span. Section and key names match
 * without regard to case, and the first match wins. Changes stay in memory until save writes the
 * byte-order marks and then each line with its ending.
 */
#include "base/ini_file.h"

#include <QFile>
#include <QSaveFile>

IniFile::IniFile(QString path) : m_path(std::move(path)) {
  QFile file(m_path);
  // A missing or unreadable file leaves no lines and no marks, so save later creates the file from
  // whatever was written.
  if (!file.open(QIODevice::ReadOnly)) return;
  QByteArray data = file.readAll();
  // Byte-order marks before the first line (an editor may have added a second
  // one) are kept for the save but are no part of the first line.
  while (data.startsWith("\xEF\xBB\xBF")) {
    m_marks += data.left(3);
    data.remove(0, 3);
  }
  if (data.isEmpty()) return;
  // Each line keeps its own ending (LF, CR LF or a lone CR), so lines the
  // writer leaves alone are written back byte for byte.
  qsizetype start = 0;
  for (qsizetype i = 0; i < data.size(); ++i) {
    if (data[i] != '\n' && data[i] != '\r') continue;
    // A CR directly followed by LF is one two-byte ending; any other CR is an ending of its own.
    // For "a\r\nb\rc" this gives "a" ended by CR LF, "b" ended by CR, and "c" with no ending.
    const qsizetype endLength = data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n' ? 2 : 1;
    m_lines.push_back({data.mid(start, i - start), data.mid(i, endLength), false});
    // Steps over the LF of a CR LF pair so it does not become an extra empty line.
    i += endLength - 1;
    start = i + 1;
  }
  // Bytes after the last ending form a final line flagged unended, so save adds no ending after
  // it.
  if (start < data.size()) m_lines.push_back({data.mid(start), QByteArray(), true});
  // New lines take the ending of the file's first line.
  if (!m_lines.empty() && !m_lines.front().eol.isEmpty()) m_eol = m_lines.front().eol;
}

// The name between the brackets is not trimmed, so "[ A ]" is named " A ", and "[]" is a header
// with an empty name.
QString IniFile::headerName(const QByteArray& line, bool* isHeader) {
  const QByteArray t = line.trimmed();
  *isHeader = t.startsWith('[') && t.endsWith(']') && t.size() >= 2;
  return *isHeader ? QString::fromUtf8(t.mid(1, t.size() - 2)) : QString();
}

bool IniFile::splitKeyValue(const QByteArray& line, QString* key, QString* value) {
  const QByteArray t = line.trimmed();
  if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) return false;
  // The first '=' splits the line, so a value may itself hold '='. A line with no '=', or with '='
  // as its very first byte, holds no key.
  const qsizetype eq = line.indexOf('=');
  if (eq <= 0) return false;
  *key = QString::fromUtf8(line.left(eq).trimmed());
  if (value) *value = QString::fromUtf8(line.mid(eq + 1).trimmed());
  return !key->isEmpty();
}

// Only the first header of a given name is found; later sections with the same name are reached
// through the index-based methods.
int IniFile::findSection(const QString& section) const {
  for (size_t i = 0; i < m_lines.size(); ++i) {
    bool isHeader = false;
    const QString name = headerName(m_lines[i].bytes, &isHeader);
    if (isHeader && name.compare(section, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::sectionEnd(int header) const {
  size_t i = static_cast<size_t>(header) + 1;
  for (; i < m_lines.size(); ++i) {
    bool isHeader = false;
    headerName(m_lines[i].bytes, &isHeader);
    if (isHeader) break;
  }
  return static_cast<int>(i);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
  const int header = findSection(section);
  if (header < 0) return defaultValue;
  const int end = sectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    QString k, v;
    // An empty stored value is returned as empty; defaultValue is used only when the key or
    // section is missing.
    if (splitKeyValue(m_lines[i].bytes, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) return v;
  }
  return defaultValue;
}

bool IniFile::isWritableText(const QString& text) {
  return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  if (!isWritableText(section) || !isWritableText(key) || !isWritableText(value)) return false;
  const QByteArray newLine = key.toUtf8() + '=' + value.toUtf8();
  int header = findSection(section);
  // A new line takes the ending of the line before it: with the file's first
  // ending, a lone CR before a line that starts with its LF would join the
  // two into one CR LF, and the line after it would be lost.
  const auto endingAfter = [this](std::size_t line) { return line < m_lines.size() ? m_lines[line].eol : QByteArray(); };
  // A new section goes at the end, after one blank line when the last line has content. Its lines
  // copy the last line's ending; an empty ending (unended last line, or no lines at all) makes
  // save use m_eol for them.
  if (header < 0) {
    const QByteArray eol = m_lines.empty() ? QByteArray() : endingAfter(m_lines.size() - 1);
    if (!m_lines.empty() && !m_lines.back().bytes.trimmed().isEmpty()) m_lines.push_back({QByteArray(), eol, false});
    m_lines.push_back({'[' + section.toUtf8() + ']', eol, false});
    m_lines.push_back({newLine, eol, false});
    return true;
  }
  const int end = sectionEnd(header);
  int lastContent = header;
  // lastContent tracks the section's last non-blank line, so a new key goes after it and before
  // the blank lines that separate the next section.
  for (int i = header + 1; i < end; ++i) {
    QString k;
    if (splitKeyValue(m_lines[i].bytes, &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0) {
      // Keep the key as the file spells it; only the value changes.
      const QByteArray& line = m_lines[i].bytes;
      // Everything up to and including the first '=' is kept, so "Key = old" becomes "Key =new".
      m_lines[i].bytes = line.left(line.indexOf('=') + 1) + value.toUtf8();
      return true;
    }
    if (!m_lines[i].bytes.trimmed().isEmpty()) lastContent = i;
  }
  // If lastContent is an unended last line, both it and the new line have empty endings, and save
  // writes m_eol after each.
  m_lines.insert(m_lines.begin() + lastContent + 1, Line{newLine, endingAfter(static_cast<std::size_t>(lastContent)), false});
  return true;
}

// Duplicates are kept, so positions in this list are the indexes that sectionValuesAt and
// eraseSectionAt take.
QStringList IniFile::sectionNames() const {
  QStringList names;
  for (const Line& line : m_lines) {
    bool isHeader = false;
    const QString name = headerName(line.bytes, &isHeader);
    if (isHeader) names << name;
  }
  return names;
}

QStringList IniFile::sectionKeys(const QString& section) const {
  QStringList keys;
  const int header = findSection(section);
  if (header < 0) return keys;
  const int end = sectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    QString k;
    if (splitKeyValue(m_lines[i].bytes, &k, nullptr)) keys << k;
  }
  return keys;
}

QStringList IniFile::sectionValuesAt(int sectionIndex) const {
  QStringList values;
  int seen = -1;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    bool isHeader = false;
    headerName(m_lines[i].bytes, &isHeader);
    // ++seen runs only for header lines, counting from 0, so sectionIndex 2 picks the third
    // header. An index beyond the last header gives an empty list.
    if (!isHeader || ++seen != sectionIndex) continue;
    const int end = sectionEnd(static_cast<int>(i));
    for (int j = static_cast<int>(i) + 1; j < end; ++j) {
      QString k, v;
      if (splitKeyValue(m_lines[j].bytes, &k, &v)) values << v;
    }
    break;
  }
  return values;
}

void IniFile::eraseSectionAt(int sectionIndex) {
  int seen = -1;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    bool isHeader = false;
    headerName(m_lines[i].bytes, &isHeader);
    if (!isHeader || ++seen != sectionIndex) continue;
    const int end = sectionEnd(static_cast<int>(i));
    m_lines.erase(m_lines.begin() + static_cast<long>(i), m_lines.begin() + end);
    return;
  }
}

void IniFile::eraseSection(const QString& section) {
  // Searches again after each erase because the indexes shift; every section with a matching name
  // goes.
  for (int header = findSection(section); header >= 0; header = findSection(section)) {
    const int end = sectionEnd(header);
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + end);
  }
}

bool IniFile::save() const {
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(m_marks);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    file.write(line.bytes);
    // A line without its own ending gets m_eol, except an unended last line, which stays as it was
    // read.
    if (!(line.unended && i + 1 == m_lines.size())) file.write(line.eol.isEmpty() ? m_eol : line.eol);
  }
  return file.commit();
}
