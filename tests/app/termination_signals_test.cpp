/*
 * Raises SIGTERM and then SIGINT while a TerminationSignals object exists, and expects exactly one
 * received emission with that signal number from the event loop. Once the object is destroyed, the
 * handler set up before it, here SIG_IGN, must be back in place.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

#include "app/termination_signals.h"

namespace {

TEST(TerminationSignals, ArriveOnTheEventLoopAndOldHandlersReturn) {
  for (const int number : {SIGTERM, SIGINT}) {
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(number, &ignore, &previous);
    {
      TerminationSignals signals;
      QSignalSpy spy(&signals, &TerminationSignals::received);
      ASSERT_EQ(::raise(number), 0);
      ASSERT_TRUE(spy.wait(2000)) << number;
      ASSERT_EQ(spy.count(), 1);
      EXPECT_EQ(spy.at(0).at(0).toInt(), number);
    }
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN) << number;
    ::sigaction(number, &previous, nullptr);
  }
}

}  // namespace
