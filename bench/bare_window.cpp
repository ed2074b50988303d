// The start-up reference: a bare Qt Widgets window of the given size that
// quits right after its first paint, as wortholm5 does under
// WORTHOLM_QUIT_AFTER_PAINT=1.
//   bare_window [WIDTH HEIGHT]

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

namespace {

class BareWindow final : public QWidget {
 protected:
  bool event(QEvent* event) override {
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
      m_painted = true;
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return result;
  }

 private:
  bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.resize(argc > 2 ? std::atoi(argv[1]) : 900, argc > 2 ? std::atoi(argv[2]) : 750);
  window.show();
  return app.exec();
}
