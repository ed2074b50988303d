// Writes the catalogue template: wortholm-po-template SOURCE_DIR OUTPUT.pot
#include <QCoreApplication>
#include <QTextStream>

#include "po_sources.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The program name counts as an argument, so exactly a source directory and an output path are
  // expected.
  if (args.size() != 3) {
    QTextStream(stderr) << "usage: wortholm-po-template SOURCE_DIR OUTPUT.pot\n";
    return 2;
  }
  const auto texts = allTranslatableTexts(args.at(1));
  if (!writePoTemplate(args.at(2), texts)) {
    QTextStream(stderr) << "cannot write " << args.at(2) << '\n';
    return 1;
  }
  // The count is the number of merged texts, each English text counted once.
  QTextStream(stdout) << texts.size() << " texts written to " << args.at(2) << '\n';
  return 0;
}
