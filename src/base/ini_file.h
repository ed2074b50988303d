#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A small INI reader and writer that keeps a file's bytes as they are.
// Written by hand rather than with QSettings because the preferences file must
// match section and key names without regard to case, store values exactly as
// given (QSettings quotes and escapes them) and leave lines it does not
// understand, including invalid UTF-8, untouched when one key is written.
class IniFile final {
public:
  // Loads the file; a missing or unreadable file gives an empty document.
  explicit IniFile(QString path);

  QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
  // Refuses (false, nothing changed) a section, key or value holding a line
  // break: written as it is, it would end the line and start keys or whole
  // sections of its own. Values are stored exactly, so there is no escaping.
  [[nodiscard]] bool writeString(const QString& section, const QString& key, const QString& value);
  static bool isWritableText(const QString& text);
  QStringList sectionNames() const;
  // Keys of a section in file order.
  QStringList sectionKeys(const QString& section) const;
  void eraseSection(const QString& section);
  // Erases the n-th section (sectionNames order) only, leaving sections whose
  // names differ from it just in case.
  void eraseSectionAt(int sectionIndex);
  // Values of every key of the n-th section (sectionNames order), in file
  // order. Reaches sections whose names differ only in case, which
  // name-based access cannot tell apart.
  QStringList sectionValuesAt(int sectionIndex) const;

  // Writes the document back atomically; false when that fails.
  bool save() const;

private:
  struct Line {
    QByteArray bytes;  // without the line ending
  };
  int findSection(const QString& section) const;  // line index of the header, -1 if none
  int sectionEnd(int header) const;               // first line after the section
  static QString headerName(const QByteArray& line, bool* isHeader);
  static bool splitKeyValue(const QByteArray& line, QString* key, QString* value);

  QString m_path;
  std::vector<Line> m_lines;
  QByteArray m_eol = "\n";
  bool m_byteOrderMark = false;  // written back, so the file's first bytes stay
};
