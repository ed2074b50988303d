#include <QApplication>
#include <QCoreApplication>

#include "app/command_line.h"
#include "app/console_report.h"
#include "app/messages.h"
#include "app/ui/form_main.h"
#include "app/ui/icon_theme.h"
#include "app/ui/message_boxes.h"

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  setProgramArguments(arguments);
  // The title is also the name the default user directory is derived from.
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));

  if (isConsoleMode()) {
    // No display is needed: the report runs on a plain core application and
    // every message goes to standard error.
    QCoreApplication app(argc, argv);
    printConsoleReport(true);
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
  pinIconTheme();
  MessageBoxes boxes;
  setMessageInterface(&boxes);
  TFormMain formMain;
  formMain.show();
  const int status = app.exec();
  setMessageInterface(nullptr);
  return status;
}
