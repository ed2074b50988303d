#include "app/ui/quit_after_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStackedWidget>

#include "app/ui/form_main.h"

namespace {

// Quits once the watched page has been painted: the event loop ends when
// the turn that delivers the paint is over, with the picture on the screen.
// Work put off until after the first paint (afterNextPaint) would come in a
// later turn and is not part of such a run.
class QuitOnPaint final : public QObject {
 public:
  explicit QuitOnPaint(QWidget* page) : QObject(page) { page->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // exit(), not quit(): quit() would close the window first, which asks and
      // stores its geometry.
      QCoreApplication::exit(0);
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

bool quitAfterPaintRequested() { return qEnvironmentVariableIntValue("WORTHOLM_QUIT_AFTER_PAINT") == 1; }

void quitAfterPaint_attachToMainWindow(TFormMain& main) {
  if (!quitAfterPaintRequested()) return;
  QObject::connect(&main, &TFormMain::startupFinished, &main, [&main] {
    auto* notebook = main.findChild<QStackedWidget*>(QStringLiteral("Notebook"));
    QWidget* page = notebook ? notebook->currentWidget() : &main;
    new QuitOnPaint(page);
    page->update();
  });
}
