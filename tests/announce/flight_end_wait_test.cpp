// The flight's end awaits its companion programs told to end: a program that hangs is
// closed once its limit has passed from the moment it was told (its control file deleted),
// however long the rest of the end takes before the wait (the sound's stop on a busy
// machine) and whatever other program is awaited first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

#include "announce/engine_program.h"
#include "announce/flight_lifecycle.h"
#include "datafiles/exp_settings_file.h"
#include "datafiles/ocumo_files.h"

namespace vx::announce {
namespace {

using namespace std::chrono_literals;

// The process launcher that notes when each program is closed; every program hangs.
class TimedCloses final : public platform::ProcessLauncher {
 public:
  TimedCloses(platform::RecordingProcessLauncher& inner, platform::VirtualClock& clock) : inner_(inner), clock_(clock) {}
  std::optional<int> Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                           bool takeFocus) override {
    return inner_.Start(program, args, takeFocus);
  }
  bool IsRunning(int pid) override { return inner_.IsRunning(pid); }
  void Close(int pid) override {
    closedAt[pid] = clock_.MonotonicNanos();
    inner_.Close(pid);
  }
  std::map<int, std::int64_t> closedAt;

 private:
  platform::RecordingProcessLauncher& inner_;
  platform::VirtualClock& clock_;
};

struct EndWaitRow {
  const char* name;
  std::chrono::nanoseconds soundStopTakes;
  bool viewpointProgram;  // Ocumo runs and hangs as well, awaited before VexlorEXP
};
void PrintTo(const EndWaitRow& r, std::ostream* os) { *os << r.name; }

class FlightEndWaitTest : public ::testing::TestWithParam<EndWaitRow> {};

TEST_P(FlightEndWaitTest, AHungCompanionIsClosedAtItsLimitFromTheTell) {
  const EndWaitRow& row = GetParam();
  test::EngineProgram p;
  p.StartFlight();
  p.wakingSound.onQuit = [&] { p.clock.Advance(row.soundStopTakes); };
  TimedCloses processes(p.processes, p.clock);
  p.pro.svc.processes = &processes;
  if (row.viewpointProgram) {
    p.File("\\Ocumo.cfg");
    p.pro.main.OcumoProcess = p.processes.Start(p.paths.Under("\\ExePro\\Ocumo"), {}, false);
  }
  const int callOut = *p.pro.main.CallOutProcess;
  const std::optional<int> viewpoint = p.pro.main.OcumoProcess;
  ASSERT_TRUE(p.Exists("\\vexlorEXP.cfg"));

  p.SetOrigin();
  EndFlight(p.pro);

  EXPECT_FALSE(p.Exists("\\vexlorEXP.cfg"));
  EXPECT_FALSE(p.pro.main.CallOutProcess);
  // Told at the end's start: closed at its limit from then, a round of the wait at most
  // beyond it, or as soon as the sound has stopped when that took longer.
  const auto expectClosed = [&](int pid, int limitMs, const char* what) {
    ASSERT_EQ(processes.closedAt.count(pid), 1u) << what << " was not closed";
    const double due = std::max<double>(limitMs, std::chrono::duration<double, std::milli>(row.soundStopTakes).count());
    EXPECT_GE(p.Ms(processes.closedAt[pid]), due) << what;
    EXPECT_LE(p.Ms(processes.closedAt[pid]), due + 50.0) << what;
  };
  expectClosed(callOut, datafiles::kVexlorExpEndWaitMs, "VexlorEXP");
  if (viewpoint) expectClosed(*viewpoint, datafiles::kOcumoEndWaitMs, "Ocumo");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FlightEndWaitTest,
    ::testing::Values(EndWaitRow{"Quickly", 0ns, false}, EndWaitRow{"SoundSlowToStop", 4s, false},
                      EndWaitRow{"SoundSlowerThanTheLimit", 12s, false}, EndWaitRow{"OcumoHangsToo", 0ns, true},
                      EndWaitRow{"OcumoHangsAndSoundSlowToStop", 4s, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::announce
