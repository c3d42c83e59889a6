#include "platform/qt_event_pump.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "support/time_limits.h"

namespace vx::platform {
namespace {

using namespace std::chrono_literals;

// The original's timers fired again inside a nested pump while their own handler ran;
// the window system's timers do not, so the program's timers must.
TEST(QtEventPump, TimerFiresAgainInsideNestedPumpWhileItsHandlerRuns) {
  SystemClock clock;
  TimerScheduler timers(clock);
  QtEventPump pump(clock, timers);
  pump.AttachMainLoop();
  int entered = 0, depth = 0, maxDepth = 0;
  auto id = timers.Create([&] {
    ++entered;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (entered == 1) {
      // Pumps until the timer has fired inside (or the loop's limit below has passed).
      while (maxDepth < 2) pump.Idle(20ms);
    }
    --depth;
    if (entered >= 4) QCoreApplication::quit();
  });
  timers.SetInterval(id, 50);
  timers.SetEnabled(id, true);
  QTimer::singleShot(static_cast<int>(vx::test::Limit(10s).count()), [&] {
    maxDepth = std::max(maxDepth, 99);  // ends the wait above too
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_GE(entered, 4);
  EXPECT_EQ(maxDepth, 2);
  timers.Destroy(id);
}

TEST(QtEventPump, IdleWakesForAPostedEventBeforeItsLimit) {
  SystemClock clock;
  TimerScheduler timers(clock);
  QtEventPump pump(clock, timers);
  bool delivered = false;
  QTimer::singleShot(20, [&] { delivered = true; });
  const double start = clock.MonotonicSeconds();
  while (!delivered && clock.MonotonicSeconds() - start < 30.0) pump.Idle(60s);
  EXPECT_TRUE(delivered);
  EXPECT_LT(clock.MonotonicSeconds() - start, 30.0) << "woke for the event, not at the end of its 60 s";
}

}  // namespace
}  // namespace vx::platform
