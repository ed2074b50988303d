#pragma once

// Shared by the benchmark programs: the files they run on come from the
// environment the run scripts set, and any message box ends the run.

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "base/messages.h"

namespace bench {

// The path a run script put into the environment variable; throws when unset.
inline QString environmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) throw std::runtime_error(std::string(name) + " is not set");
  return QString::fromLocal8Bit(value);
}

class FailingMessages final : public MessageInterface {
public:
  FailingMessages() { setMessageInterface(this); }
  ~FailingMessages() override { setMessageInterface(nullptr); }
  FailingMessages(const FailingMessages&) = delete;
  FailingMessages& operator=(const FailingMessages&) = delete;

  void showMessage(Icon, const QString& title, const QString& text) override {
    throw std::runtime_error(QString(title + QStringLiteral(": ") + text).toStdString());
  }
  int askQuestion(const QString&, const QString&, const QStringList&, int defaultButton) override {
    return defaultButton;
  }
  std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseDirectory(const QString&, const QString&) override { return {}; }
};

// The main function of a benchmark program on the core: a plain Qt
// application, every box a failure of the run.
inline int runCoreBenchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  FailingMessages messages;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
