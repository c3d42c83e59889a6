/*
 * Tests that PosixProcessLauncher starts real programs (system tools and the process_probe child)
 * and checks how arguments and the focus flag reach them, how Close first asks a program to end
 * and then forces it, and that ended children are reaped. Each test makes its own launcher, and
 * the ids it returns are pids, so Gone can check them with waitpid. Every wait goes through
 * test::Await with a limit, so a hang fails the test instead of blocking it.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "support/processes.h"
#include "support/temp_dir.h"

namespace vx::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// True when `pid` is neither running nor left as a zombie of ours.
bool Gone(int pid) {
  errno = 0;
  // ECHILD means the pid is no unreaped child of ours. A running child returns 0, and a zombie is
  // reaped by this very call but still counts as not gone.
  return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(PosixProcessLauncher, ShortProgramEndsAndIsReaped) {
  PosixProcessLauncher launcher;
  const auto pid = launcher.Start("/bin/true", {}, true);
  ASSERT_TRUE(pid);
  EXPECT_TRUE(test::Await([&] { return !launcher.IsRunning(*pid); }, 5s));
  EXPECT_TRUE(Gone(*pid));
}

TEST(PosixProcessLauncher, ArgumentsReachTheProgramUntouchedByAnyShell) {
  test::TempDir dir;
  const auto out = dir.Path() / "args.txt";
  PosixProcessLauncher launcher;
  // These are spaces, shell metacharacters, a glob, quotes and non-ASCII text. The probe writes
  // only the arguments from its third on, so the expected file starts at "a b".
  const std::vector<std::string> args = {"record", out.string(), "a b", "$HOME;echo x", "*", "\"q\"", "出発"};
  const auto pid = launcher.Start(VX_PROCESS_PROBE, args, true);
  ASSERT_TRUE(pid);
  ASSERT_TRUE(test::Await([&] { return !launcher.IsRunning(*pid); }, 5s));
  EXPECT_EQ(dir.ReadBytes("args.txt"), "a b\n$HOME;echo x\n*\n\"q\"\n出発\nVX_NO_FOCUS=(unset)\n");
}

TEST(PosixProcessLauncher, NoFocusIsPassedInTheEnvironment) {
  test::TempDir dir;
  PosixProcessLauncher launcher;
  ::setenv("VX_NO_FOCUS", "1", 1);  // inherited from our own start: must not leak
  const auto withFocus = launcher.Start(VX_PROCESS_PROBE, {"record", (dir.Path() / "f.txt").string()}, true);
  ::unsetenv("VX_NO_FOCUS");
  // A true flag clears VX_NO_FOCUS in the child even though this process has it set, and false
  // sets it to 1.
  const auto noFocus = launcher.Start(VX_PROCESS_PROBE, {"record", (dir.Path() / "n.txt").string()}, false);
  ASSERT_TRUE(withFocus && noFocus);
  ASSERT_TRUE(test::Await([&] { return !launcher.IsRunning(*withFocus) && !launcher.IsRunning(*noFocus); }, 5s));
  EXPECT_EQ(dir.ReadBytes("f.txt"), "VX_NO_FOCUS=(unset)\n");
  EXPECT_EQ(dir.ReadBytes("n.txt"), "VX_NO_FOCUS=1\n");
}

// The program is asked to end (SIGTERM) and ends of itself, before any kill.
TEST(PosixProcessLauncher, CloseEndsARunningProgram) {
  test::TempDir dir;
  PosixProcessLauncher launcher;
  const auto pid = launcher.Start(VX_PROCESS_PROBE, {"polite", (dir.Path() / "p.txt").string()}, false);
  ASSERT_TRUE(pid);
  // This waits for "ready" so that SIGTERM arrives only after the handler is in place. Otherwise
  // the default action would end the probe and "asked" would never be written.
  ASSERT_TRUE(test::Await([&] { return dir.ReadBytes("p.txt") == "ready\n"; }, 5s));
  EXPECT_TRUE(launcher.IsRunning(*pid));
  launcher.Close(*pid);
  // This is checked right after Close with no wait, so Close must return only once the child has
  // ended and been reaped.
  EXPECT_FALSE(launcher.IsRunning(*pid));
  EXPECT_TRUE(Gone(*pid));
  EXPECT_EQ(dir.ReadBytes("p.txt"), "ready\nasked\n") << "ended by the request, not killed";
}

TEST(PosixProcessLauncher, CloseKillsAProgramThatIgnoresTheRequest) {
  test::TempDir dir;
  PosixProcessLauncher launcher;
  const auto pid = launcher.Start(VX_PROCESS_PROBE, {"stubborn", (dir.Path() / "r.txt").string()}, true);
  ASSERT_TRUE(pid);
  // The probe must already ignore SIGTERM, or the request alone would end it and the kill would go
  // untested.
  ASSERT_TRUE(test::Await([&] { return dir.ReadBytes("r.txt") == "ready\n"; }, 5s));
  launcher.Close(*pid);
  EXPECT_FALSE(launcher.IsRunning(*pid));
  EXPECT_TRUE(Gone(*pid));
}

// A program awaited ends by itself and is reaped; one that runs on past the limit is left
// running.
TEST(PosixProcessLauncher, AwaitEndWaitsForTheProgramsOwnEnd) {
  PosixProcessLauncher launcher;
  const auto quick = launcher.Start("/bin/true", {}, true);
  const auto slow = launcher.Start("/bin/sleep", {"30"}, true);
  ASSERT_TRUE(quick && slow);
  EXPECT_TRUE(launcher.AwaitEnd(*quick, 60s));
  EXPECT_TRUE(Gone(*quick));
  // A 50 ms limit against a 30 s sleep returns false and leaves the child alone. The Close below
  // stops it so it does not outlive the test.
  EXPECT_FALSE(launcher.AwaitEnd(*slow, 50ms));
  EXPECT_TRUE(launcher.IsRunning(*slow));
  launcher.Close(*slow);
}

TEST(PosixProcessLauncher, UnknownIdsAndMissingProgramsAreHarmless) {
  PosixProcessLauncher launcher;
  EXPECT_FALSE(launcher.Start("/nonexistent/program", {}, true));
  // A bare name is looked up on PATH, as the sleep below shows, so a name found nowhere fails like
  // a missing path.
  EXPECT_FALSE(launcher.Start("no-such-program-anywhere", {}, true));
  EXPECT_FALSE(launcher.Start("", {}, true));
  EXPECT_FALSE(launcher.IsRunning(::getpid()));
  launcher.Close(::getpid());  // not one of ours: nothing happens
  launcher.Close(::getppid());
  const auto pid = launcher.Start("sleep", {"30"}, true);  // found on PATH
  ASSERT_TRUE(pid);
  EXPECT_TRUE(launcher.IsRunning(*pid));
  launcher.Close(*pid);
  launcher.Close(*pid);  // a second close of the same id does nothing
  EXPECT_TRUE(Gone(*pid));
}

}  // namespace
}  // namespace vx::platform
