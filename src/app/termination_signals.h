#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (logout, shutdown, kill, Ctrl+C) into a Qt signal
// on the event loop. The handler only writes the signal's number to a pipe
// (async-signal-safe); a QSocketNotifier reads it, so the program can end as
// a closed window would instead of dying in the middle of a write.
class TerminationSignals final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TerminationSignals)

public:
  // Installs the handlers; at most one instance exists at a time. The old
  // handlers come back when it is destroyed.
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

Q_SIGNALS:
  void received(int signalNumber);

private:
  void readPipe();

  QSocketNotifier* m_notifier = nullptr;
};
