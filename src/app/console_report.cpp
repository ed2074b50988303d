#include "app/console_report.h"

#include <QFileInfo>

#include <cstdio>

#include "app/command_line.h"
#include "app/formatting.h"

namespace {

void writeLine(const QString& line) {
  std::fputs(line.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

void printConsoleReport(bool /*showMessages*/) {
  writeLine(QStringLiteral("Wortholm 5.0 alpha 24 -- ") + formatDate(2026, 3, 14) +
            QStringLiteral(" -- console only version"));
  const QString fileName = firstArgumentAsFileName();
  if (!QFileInfo::exists(fileName)) {
    writeLine(QStringLiteral("File name: ") + fileName);
    writeLine(QStringLiteral("File does not exist! Please enter a valid file name!"));
  }
  std::fflush(stdout);
}
