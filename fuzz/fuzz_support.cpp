/*
 * Shared helpers for the fuzz targets: fail reports a broken property on stderr and aborts,
 * ensureApplication makes one QCoreApplication with test-mode standard paths, and
 * writeTemporaryFile puts each input in a folder that lasts for the whole process.
 */
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

void fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, condition);
  std::abort();
}

void ensureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "wortholm-fuzz";
  static char* argv[] = {name, nullptr};
  // Switched on before the application exists, so any standard path the code asks for points at a
  // test location, not the user's own.
  QStandardPaths::setTestModeEnabled(true);
  static QCoreApplication app(argc, argv);
}

QString writeTemporaryFile(const QString& name, const QByteArray& bytes) {
  // Static, so every call shares one folder, and a second call with the same name overwrites the
  // first file.
  static QTemporaryDir folder;
  const QString path = folder.filePath(name);
  // Removed first, so a journal or WAL file of the last input cannot meet
  // this one.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::abort();
  }
  return path;
}

}  // namespace fuzz
