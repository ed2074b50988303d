#include <QApplication>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ui/form_main.h"
#include "data/database.h"
#include "data/start_lists.h"
#include "app/ui/start_page.h"
#include "dashboard/ui/dashboard_page.h"
#include "support/scripted_messages.h"
#include "support/test_environment.h"
#include "support/vocabulary_fixture.h"

namespace {

// Counts the paints of one widget.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

class QuitAfterPaintTest : public ::testing::Test {
 protected:
  void TearDown() override {
    qunsetenv("WORTHOLM_QUIT_AFTER_PAINT");
    db_free();
  }
  ScriptedMessages m_messages;
  VocabularyFixture m_file;
  VocabularyFixture m_recent{QStringLiteral("Recent")};
};

// The program runs its event loop until it ends itself or the guard ends it
// with kGuard; the preferences and the recent files stay as they were. What
// start-up puts off until the first page has been painted (the audio, the
// window icon) runs after that paint, and not at all in a run that ends there.
TEST_F(QuitAfterPaintTest, QuitsAfterTheFirstPaintBeforeTheWorkPutOffAndWritesNothing) {
  constexpr int kGuard = 7;
  const struct {
    const char* what;
    const char* variable;
    bool fileNamed;
    TFormMain::Page page;
    int exitCode;
    bool deferredWorkRuns;  // what start-up puts off until after the first paint
  } cases[] = {
      {"start page", "1", false, TFormMain::PageStart, 0, false},
      {"file named on the command line", "1", true, TFormMain::PageDashboard, 0, false},
      {"variable not 1", "0", false, TFormMain::PageStart, kGuard, true},
  };
  for (const auto& c : cases) {
    TemporaryUserDirectory user(c.fileNamed ? QStringList{m_file.path()} : QStringList{});
    addVocabularyFileToMRU(m_recent.path());
    const QByteArray preferences = [&] {
      QFile file(user.preferencesFile());
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(preferences.isEmpty()) << c.what;
    qputenv("WORTHOLM_QUIT_AFTER_PAINT", c.variable);
    {
      TFormMain window;
      PaintCounter painted(c.page == TFormMain::PageStart ? static_cast<QWidget*>(window.startPage())
                                                          : static_cast<QWidget*>(window.dashboardPage()));
      int deferredRuns = 0;
      window.afterStartupPaint([&] {
        EXPECT_GE(painted.paints, 1) << c.what;
        ++deferredRuns;
      });
      window.show();
      QTimer guard;
      guard.setSingleShot(true);
      QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kGuard); });
      guard.start(c.exitCode == kGuard ? 1500 : 30000);
      EXPECT_EQ(QApplication::exec(), c.exitCode) << c.what;
      EXPECT_EQ(window.currentPage(), c.page) << c.what;
      EXPECT_GE(painted.paints, 1) << c.what;
      EXPECT_EQ(deferredRuns, c.deferredWorkRuns ? 1 : 0) << c.what;
    }
    QFile file(user.preferencesFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what;
    EXPECT_EQ(file.readAll(), preferences) << c.what;
    EXPECT_EQ(getMRUVocabularyFiles(), QStringList{m_recent.path()}) << c.what;
    EXPECT_TRUE(m_messages.shown.empty()) << c.what;
    db_free();
  }
}

}  // namespace
