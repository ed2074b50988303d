#include "base/file_checks.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

#include "resources/resource_strings.h"

QString fileProblem(const QString& path, const QString& missingText) {
  struct stat status {};
  // Qt only tells whether a file exists: a name the system refuses as too
  // long would be called missing.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    return errno == ENAMETOOLONG ? rs::format(rs::rsfilenametoolong(), {path}) : missingText;
  if (S_ISDIR(status.st_mode)) return rs::format(rs::rsfileisfolder(), {path});
  if (!S_ISREG(status.st_mode)) return rs::format(rs::rsfilenotregular(), {path});
  return {};
}
