#pragma once

#include <QCursor>
#include <QGuiApplication>

// Shows the hourglass while a long operation runs and restores the previous
// cursor when it ends, also on an early return.
class WaitCursor final {
public:
  WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      m_active = true;
    }
  }
  ~WaitCursor() {
    if (m_active) QGuiApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

private:
  bool m_active = false;
};
