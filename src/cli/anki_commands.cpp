// The import of Anki packages on the command line.
#include "cli/cli.h"
#include "cli/foreign_commands.h"
#include "exchange/anki_package.h"

namespace cli {

int importApkg(const QStringList& args) {
  return importForeignCommand("import-apkg", args,
                              [](const QString& path, QString* error) { return readApkgFile(path, error); });
}

}  // namespace cli
