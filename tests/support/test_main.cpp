// Entry point of every test program: headless Qt and silent audio, set here
// so the tests behave the same when started by hand or by ctest.
#include <QStandardPaths>
#include <QtGlobal>

#include <gtest/gtest.h>

#ifdef WH_TEST_WITH_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include "base/command_line.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  // The same English interface whatever the machine's locale; tests that
  // need another language set it themselves. WH_TEST_LANG runs a suite under
  // a locale that still means English, such as C.UTF-8 of fresh systems.
  const QByteArray lang = qEnvironmentVariableIsSet("WH_TEST_LANG") ? qgetenv("WH_TEST_LANG") : "en_US.UTF-8";
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(variable);
  qputenv("LANG", lang);
  qputenv("LC_NUMERIC", "C");
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  TestApplication app(argc, argv);
  TestApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  return RUN_ALL_TESTS();
}
