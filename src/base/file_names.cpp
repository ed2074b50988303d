#include "base/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <climits>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Created at the first alias and removed at exit; removing it removes the
// links, not the files.
std::unique_ptr<QTemporaryDir>& aliasFolderHolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}

QTemporaryDir* aliasFolder() {
  std::unique_ptr<QTemporaryDir>& folder = aliasFolderHolder();
  if (!folder) {
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/wortholm-names-XXXXXX"));
    if (!folder->isValid()) folder.reset();
  }
  return folder.get();
}

// Link -> the name as given, decoded.
QHash<QString, QString>& givenNames() {
  static QHash<QString, QString> names;
  return names;
}

// Link -> the bytes of the name it stands for.
QHash<QString, QByteArray>& linkedBytes() {
  static QHash<QString, QByteArray> bytes;
  return bytes;
}

QByteArray absoluteBytes(const QByteArray& path) {
  if (path.startsWith('/')) return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  return QByteArray(cwd) + '/' + path;
}

}  // namespace

QString fileNameFromArgument(const QByteArray& argument) { return fileNameFromBytes(argument); }

QString fileNameFromBytes(const QByteArray& bytes) {
  const QString decoded = QFile::decodeName(bytes);
  if (QFile::encodeName(decoded) == bytes || bytes.isEmpty()) return decoded;
  // A name of no file yet is linked as well: an output written under it must
  // get exactly these bytes, not the decoded name.
  QTemporaryDir* folder = aliasFolder();
  if (!folder) return decoded;
  // One link per argument, named as the learner sees the name.
  static int count = 0;
  const QString link = folder->filePath(QString::number(++count) + QLatin1Char('/') + QFileInfo(decoded).fileName());
  if (!QDir().mkpath(QFileInfo(link).absolutePath())) return decoded;
  const QByteArray target = absoluteBytes(bytes);
  if (symlink(target.constData(), QFile::encodeName(link).constData()) != 0) return decoded;
  givenNames().insert(link, QFile::decodeName(target));
  linkedBytes().insert(link, target);
  return link;
}

QByteArray fileNameBytes(const QString& fileName) {
  const auto found = linkedBytes().constFind(fileName);
  return found != linkedBytes().constEnd() ? found.value() : QFile::encodeName(fileName);
}

QString shownFileName(const QString& fileName) { return givenNames().value(fileName, fileName); }

bool isTemporaryFileNameAlias(const QString& fileName) {
  const std::unique_ptr<QTemporaryDir>& folder = aliasFolderHolder();
  return folder && fileName.startsWith(folder->path() + QLatin1Char('/'));
}

bool isWritableFileInWritableFolder(const QString& fileName) {
  char resolved[PATH_MAX];
  if (!realpath(QFile::encodeName(fileName).constData(), resolved)) return false;
  const QByteArray file(resolved);
  const qsizetype slash = file.lastIndexOf('/');
  const QByteArray folder = slash > 0 ? file.left(slash) : QByteArray("/");
  return access(file.constData(), W_OK) == 0 && access(folder.constData(), W_OK | X_OK) == 0;
}
