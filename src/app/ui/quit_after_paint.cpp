#include "app/ui/quit_after_paint.h"

#include <QCoreApplication>
#include <QStackedWidget>

#include "app/ui/after_paint.h"
#include "app/ui/form_main.h"

bool quitAfterPaintRequested() { return qEnvironmentVariableIntValue("WORTHOLM_QUIT_AFTER_PAINT") == 1; }

void quitAfterPaint_attachToMainWindow(TFormMain& main) {
  if (!quitAfterPaintRequested()) return;
  QObject::connect(&main, &TFormMain::startupFinished, &main, [&main] {
    auto* notebook = main.findChild<QStackedWidget*>(QStringLiteral("Notebook"));
    QWidget* page = notebook ? notebook->currentWidget() : &main;
    // exit(), not quit(): quit() would close the window first, which asks and
    // stores its geometry.
    afterNextPaint(page, [] { QCoreApplication::exit(0); });
    page->update();
  });
}
