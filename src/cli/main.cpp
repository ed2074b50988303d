// wortholm-cli: the vocabulary file on the command line, on the same core as
// the windowed program.
#include <QCoreApplication>

#include "base/file_names.h"
#include "cli/cli.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("wortholm-cli"));
  QStringList args;
  // File names that are not valid UTF-8 are reached through a link.
  for (int i = 1; i < argc; ++i) args << fileNameFromArgument(QByteArray(argv[i]));
  return cli::run(args);
}
