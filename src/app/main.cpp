#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

#include "base/command_line.h"
#include "base/file_names.h"
#include "app/console_report.h"
#include "app/termination_signals.h"
#include "base/messages.h"
#include "app/ui/form_main.h"
#include "app/ui/language_menu.h"
#include "base/ui/icon_theme.h"
#include "base/ui/message_boxes.h"

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << fileNameFromArgument(QByteArray(argv[i]));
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
  language_prefetchCatalogue();
  // The desktop entry's name, so the desktop ties the window to its menu
  // entry and icon; the icon itself comes from the installed theme.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.wortholm.wortholm5"));
  pinIconTheme();
  MessageBoxes boxes;
  setMessageInterface(&boxes);
  TFormMain formMain;
  // The program's icon lives in the fallback theme, whose index alone takes
  // longer to read than the whole start page: it is looked up once the first
  // page has been painted.
  formMain.afterStartupPaint(
      [] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.wortholm.wortholm5"))); });
  // Logout, shutdown and kill end the program as closing the window does.
  TerminationSignals terminationSignals;
  QObject::connect(&terminationSignals, &TerminationSignals::received, &formMain, &TFormMain::closeWithoutQuestion);
  formMain.show();
  const int status = app.exec();
  setMessageInterface(nullptr);
  return status;
}
