// Signals reach the program through its event loop: an ending signal runs the closing
// callback instead of killing the process, and an ended child is reaped at once.
#include "platform/program_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/process.h"
#include "support/processes.h"
#include "support/pump_waits.h"

namespace vx::platform {
namespace {

using namespace std::chrono_literals;

using test::ProcessState;

TEST(ProgramSignals, EndingSignalsRunTheClosingInTheEventLoop) {
  int ends = 0;
  ProgramSignals signals{[&] { ++ends; }, nullptr};
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const int before = ends;
    ASSERT_EQ(raise(signal), 0);  // would end the test program without the handler
    EXPECT_EQ(ends, before) << "nothing runs inside the handler";
    EXPECT_TRUE(test::PumpUntil([&] { return ends == before + 1; }, 5s));
  }
}

// Two that came before the loop could answer the first are two answers, the second also
// while the first one's answer waits in a loop of its own (a box).
TEST(ProgramSignals, EachEndingSignalIsAnsweredAlsoWhenTheyCameTogether) {
  int ends = 0;
  bool secondInsideFirst = false;
  ProgramSignals signals{[&] {
                           if (++ends == 1) secondInsideFirst = test::PumpUntil([&] { return ends == 2; }, 5s);
                         },
                         nullptr};
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_TRUE(test::PumpUntil([&] { return ends == 2; }, 5s)) << ends << " answered";
  EXPECT_TRUE(secondInsideFirst) << "the second waited for the first one's answer";
}

TEST(ProgramSignals, AnEndedChildIsReapedWithoutAnyoneAskingAfterIt) {
  PosixProcessLauncher launcher;
  ProgramSignals signals{nullptr, [&] { launcher.ReapEnded(); }};
  const auto pid = launcher.Start("/bin/true", {}, true);
  ASSERT_TRUE(pid);
  EXPECT_TRUE(test::PumpUntil([&] { return ProcessState(*pid) == 0; }, 5s)) << "state " << ProcessState(*pid);
}

}  // namespace
}  // namespace vx::platform
