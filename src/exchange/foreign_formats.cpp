#include "exchange/foreign_formats.h"

#include <QFile>

#include <limits>

#include "base/safe_files.h"

#include "exchange/anki_package.h"
#include "exchange/kvtml.h"

std::optional<ForeignVocabulary> readForeignFile(const QString& path, QString* error) {
  // The name may lie (a package saved as .zip, a .xml export): the first
  // bytes decide. Each reader refuses a file that is not its own clearly.
  // Only a regular file is looked into (a FIFO would never answer); any other
  // is left to the KVTML reader, which refuses it with its reason.
  QFile file(path);
  QByteArray start;
  if (openInputFile(file, path, std::numeric_limits<qint64>::max()) == InputProblem::None) start = file.read(4);
  if (start == QByteArrayLiteral("PK\x03\x04")) return readApkgFile(path, error);
  return readKvtmlFile(path, error);
}
