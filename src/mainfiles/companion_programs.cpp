#include "mainfiles/companion_programs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datafiles/exp_settings_file.h"
#include "datafiles/ocumo_files.h"
#include "mainfiles/files.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "runtime/runtime_error.h"
#include "state/pro_context.h"
#include "ui/scope_guard.h"
#include "ui/steps_that_go_on.h"

namespace vx::mainfiles {
namespace {

constexpr auto kEndRound = std::chrono::milliseconds(20);

struct CompanionOfRun {
  std::optional<int>& process;
  state::CompanionEndWait& wait;
  std::string_view controlFile;
  std::int64_t limitNanos;
};

CompanionOfRun Of(state::ProContext& pro, Companion which) {
  if (which == Companion::Viewpoint) {
    return {pro.main.OcumoProcess, pro.main.OcumoEndWait, "\\Ocumo.cfg", std::int64_t{datafiles::kOcumoEndWaitMs} * 1'000'000};
  }
  return {pro.main.CallOutProcess, pro.main.CallOutEndWait, "\\vexlorEXP.cfg", std::int64_t{datafiles::kVexlorExpEndWaitMs} * 1'000'000};
}

// The companion's wait is counted from the moment it is told to end: what the end does
// between the tell and the wait (the other files, the sound's stop) is the companion's time
// to end as well. A wait already under way for the same process keeps its count.
void CountWaitFromTheTell(state::ProContext& pro, Companion which) {
  CompanionOfRun c = Of(pro, which);
  if (!c.process || c.wait.pid == *c.process) return;
  c.wait = {*c.process, 0, pro.svc.clock->MonotonicNanos()};
}

}  // namespace

bool EndCompanionProgram(state::ProContext& pro, Companion which) {
  CompanionOfRun c = Of(pro, which);
  if (!c.process || !pro.svc.processes) return true;
  platform::ProcessLauncher& processes = *pro.svc.processes;
  const platform::Paths& paths = *pro.svc.paths;
  platform::EventPump& pump = *pro.svc.pump;
  const platform::Clock& clock = *pro.svc.clock;
  // A file that cannot be deleted is told by the deletion of the hand-over files; the
  // program is then closed when the wait is over.
  const auto deleteControlFile = [&] {
    try {
      paths.DeleteIfExists(c.controlFile);
    } catch (const runtime::RuntimeError&) {
    }
  };
  if (c.wait.pid != *c.process) c.wait = {*c.process, 0, std::nullopt};
  // Taken up inside a round of an earlier wait for the same process (the program's close
  // begun while the flight's end waits), or after the tell: the time so far is awaited time too.
  if (c.wait.roundSince) {
    c.wait.awaitedNanos += clock.MonotonicNanos() - *c.wait.roundSince;
    c.wait.roundSince.reset();
  }
  // The process is looked at each round: an end run inside this wait may have ended it.
  while (c.process && c.wait.awaitedNanos < c.limitNanos && processes.IsRunning(*c.process)) {
    deleteControlFile();
    const bool eventsOver = pump.Ended();
    c.wait.roundSince = clock.MonotonicNanos();
    // Counted however the round ends, the program's end unwinding through it included,
    // unless a wait taken up inside it has counted it already.
    const ui::ScopeGuard count([&] {
      if (!c.wait.roundSince) return;
      const std::int64_t elapsed = clock.MonotonicNanos() - *c.wait.roundSince;
      c.wait.roundSince.reset();
      c.wait.awaitedNanos += eventsOver ? std::max<std::int64_t>(elapsed, std::chrono::nanoseconds(kEndRound).count())
                                        : elapsed;
    });
    if (eventsOver) {
      processes.AwaitEnd(*c.process, kEndRound);
    } else {
      pump.Idle(kEndRound);
    }
  }
  if (!c.process) return true;
  const int pid = *c.process;
  const bool endedByItself = !processes.IsRunning(pid);
  if (!endedByItself) processes.Close(pid);
  c.process.reset();
  c.wait = {};
  deleteControlFile();
  // Closed in the middle of a push, or gone without its stop, it has not stopped it: this
  // program's link does.
  if (which == Companion::CallOut) CallOutProgramEnded(pro);
  return endedByItself;
}

void TellCompanionProgramsToEnd(state::ProContext& pro, ui::StepsThatGoOn& steps) {
  platform::EventPump& pump = *pro.svc.pump;
  for (std::string_view file : kHandOverFiles) {
    for (Companion which : {Companion::Viewpoint, Companion::CallOut}) {
      if (file == Of(pro, which).controlFile) CountWaitFromTheTell(pro, which);
    }
    steps.Run(std::string(file.substr(1)) + " の削除", [&] {
      const bool deleted = WithdrawHandOverFile(pro, file);
      if (deleted) pump.PumpIfRunning();
    });
  }
}

void AwaitCompanionPrograms(state::ProContext& pro, ui::StepsThatGoOn& steps) {
  steps.Run("視点設定の終了", [&] { EndCompanionProgram(pro, Companion::Viewpoint); });
  steps.Run("VexlorEXP の終了", [&] { EndCompanionProgram(pro, Companion::CallOut); });
}

void EndCompanionPrograms(state::ProContext& pro, ui::StepsThatGoOn& steps) {
  TellCompanionProgramsToEnd(pro, steps);
  AwaitCompanionPrograms(pro, steps);
}

}  // namespace vx::mainfiles
