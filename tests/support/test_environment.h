#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary directory that serves as the user directory (through "-u") for
// the lifetime of the object, so no test touches the real preferences. The
// program arguments are restored afterwards.
class TemporaryUserDirectory final {
public:
  explicit TemporaryUserDirectory(const QStringList& extraArguments = {});
  ~TemporaryUserDirectory();
  TemporaryUserDirectory(const TemporaryUserDirectory&) = delete;
  TemporaryUserDirectory& operator=(const TemporaryUserDirectory&) = delete;

  QString path() const { return m_dir.path(); }
  QString filePath(const QString& name) const { return m_dir.filePath(name); }
  QString preferencesFile() const;

private:
  QTemporaryDir m_dir;
  QStringList m_savedArguments;
};

// Reads a whole file as UTF-8 text (tests compare file contents).
QString readTextFile(const QString& path);
void writeTextFile(const QString& path, const QByteArray& bytes);
