/*
 * TemporaryUserDirectory swaps the program arguments for ones that point "-u" at a fresh temporary
 * directory, and puts the saved arguments back on destruction. Small helpers read and write whole
 * files for content checks.
 */
#include "support/test_environment.h"

#include <QFile>

#include "base/command_line.h"

TemporaryUserDirectory::TemporaryUserDirectory(const QStringList& extraArguments)
    : m_savedArguments(programArguments()) {
  // m_dir is declared first, so it already exists when its path is passed. "-u" comes after any
  // extra arguments.
  setProgramArguments(extraArguments + QStringList{QStringLiteral("-u"), m_dir.path()});
}

TemporaryUserDirectory::~TemporaryUserDirectory() { setProgramArguments(m_savedArguments); }

QString TemporaryUserDirectory::preferencesFile() const {
  return m_dir.filePath(QStringLiteral("wortholm-preferences.ini"));
}

QString readTextFile(const QString& path) {
  QFile file(path);
  // A missing or unreadable file reads as empty text, the same as an empty file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

void writeTextFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A file that cannot be opened is left unwritten without any report.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}
