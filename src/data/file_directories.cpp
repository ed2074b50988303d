/*
 * Finds the folders for the open vocabulary file's images and pronunciation files. Each folder is
 * the file's own folder, plus the subdirectory named in its settings, made absolute and cleaned.
 */
#include "data/file_directories.h"

#include <QDir>
#include <QFileInfo>

#include "base/helper_functions.h"
#include "data/database.h"
#include "data/settings.h"

namespace {

QString fileDirectory(const QString& settingKey) {
  const QString base = QFileInfo(db_getFileName()).absolutePath();
  const QString sub = db_getSetting(settingKey);
  // An empty setting means the file's own folder. A setting such as "img/../pics" is joined and
  // then collapsed by cleanPath to base/pics.
  const QString joined = sub.isEmpty() ? base : base + QLatin1Char('/') + sub;
  return QDir::cleanPath(QDir(joined).absolutePath());
}

}  // namespace

QString getImageDirectory() { return fileDirectory(QStringLiteral("ImageSubdirectory")); }

QString getPronunciationDirectory() { return fileDirectory(QStringLiteral("PronunciationSubdirectory")); }

bool existsPronunciationFile(const QString& fileName) {
  const QFileInfo info(trimText(getPronunciationDirectory() + QLatin1Char('/') + fileName));
  // A directory with that name does not count as a file.
  return info.exists() && !info.isDir();
}
