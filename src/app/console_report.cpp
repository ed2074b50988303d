/*
 * Prints a fixed header line and then checks that the name is a regular file. If it is not, it
 * prints the name and a message and returns false. Otherwise it prints the file's size, item
 * count, count of [X] marks, and the queue and unlearned figures for each direction, one line at a
 * time to standard output, and frees the database. The overload without a file name reports on the
 * first program argument.
 */
#include "app/console_report.h"

#include <QFileInfo>

#include <cstdio>

#include "base/command_line.h"
#include "data/file_infos.h"
#include "base/formatting.h"
#include "data/database.h"

namespace {

void writeLine(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  // Each line is flushed at once, so it is out before the next step runs.
  std::fflush(stdout);
}

}  // namespace

bool printConsoleReport(bool showMessages) { return printConsoleReport(firstArgumentAsFileName(), showMessages); }

bool printConsoleReport(const QString& fileName, bool showMessages) {
  writeLine(QStringLiteral("Wortholm 5.0 alpha 24 -- ") + formatDate(2026, 3, 14) +
            QStringLiteral(" -- console only version"));
  // A directory is no file: the window refuses it as missing too.
  if (!QFileInfo(fileName).isFile()) {
    writeLine(QStringLiteral("File name: ") + fileName);
    writeLine(QStringLiteral("File does not exist! Please enter a valid file name!"));
    return false;
  }
  TVocabularyFileInfos infos;
  setVocabularyFileInfos(fileName, infos, showMessages);
  const QString arrow = QStringLiteral(" -> ");
  writeLine(QStringLiteral("Size in bytes:          ") + QString::number(infos.FileSize));
  writeLine(QStringLiteral("Total vocabulary items: ") + QString::number(infos.TotalItems));
  writeLine(QStringLiteral("Total [X]: ") + QString::number(infos.TotalMarked));
  writeLine(QStringLiteral("1 -> 2 (") + infos.Language1Name + arrow + infos.Language2Name + QStringLiteral("):"));
  writeLine(QStringLiteral("   In Queue:  ") + QString::number(infos.InQueue12));
  // The unlearned figures are appended as text, unlike the queue counts.
  writeLine(QStringLiteral("   Unlearned: ") + infos.Unlearned12);
  writeLine(QStringLiteral("2 -> 1 (") + infos.Language2Name + arrow + infos.Language1Name + QStringLiteral("):"));
  writeLine(QStringLiteral("   In Queue:  ") + QString::number(infos.InQueue21));
  writeLine(QStringLiteral("   Unlearned: ") + infos.Unlearned21);
  db_free();
  // A negative item count counts as failure; the database is freed before either result.
  return infos.TotalItems >= 0;
}
