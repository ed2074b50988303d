/*
 * An AfterPaint object, a child of the widget, filters that widget's events. On the first paint it
 * removes itself, moves the action into a queued call and clears its own copy. The queued call
 * then schedules the object's deletion and runs the action.
 */
#include "app/ui/after_paint.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

class AfterPaint final : public QObject {
public:
  AfterPaint(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action)) {
    widget->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && m_action) {
      watched->removeEventFilter(this);
      // Events posted now are delivered in the next turn of the loop.
      QMetaObject::invokeMethod(
          this,
          [this, action = std::move(m_action)] {
            deleteLater();
            action();
          },
          Qt::QueuedConnection);
      m_action = nullptr;
    }
    // The paint event is not swallowed: the base class's result is returned.
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> m_action;
};

}  // namespace

void afterNextPaint(QWidget* widget, std::function<void()> action) { new AfterPaint(widget, std::move(action)); }
