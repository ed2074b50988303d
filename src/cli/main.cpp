// wortholm-cli: the vocabulary file on the command line, on the same core as
// the windowed program.
#include <QCoreApplication>
#include <QFile>

#include "cli/cli.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("wortholm-cli"));
  QStringList args;
  // File names are decoded as file names, not as text of the locale.
  for (int i = 1; i < argc; ++i) args << QFile::decodeName(argv[i]);
  return cli::run(args);
}
