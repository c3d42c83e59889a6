// How soon the companion programs end once the main program deletes their control file,
// through the real programs and a real fs-standin: the viewpoint program hands its values
// back (EyeRet.cfg) and ends after Ocumo.cfg goes (it polls every 50 ms); the call-out
// program ends after vexlorEXP.cfg goes (a 1007 ms poll, then its 307 ms tick). Each
// iteration starts the program afresh (not timed) and times from the deletion; the
// counters give the median and the maximum in ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "datafiles/ocumo_files.h"
#include "platform/process.h"
#include "simlink/channels.h"
#include "state/channel_records.h"
#include "support/standin_process.h"
#include "spans.h"

namespace {

namespace fs = std::filesystem;
using namespace vx;
using Clock = std::chrono::steady_clock;

using bench::MedianAndMax;
using bench::Ms;

// Waits up to `limit` for `done`, looking every millisecond.
template <class Done>
bool Within(Done done, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// How often the stand-in's view has been set to a preset view (mode 4) so far.
std::size_t PresetViewsSet(const test::StandinProcess& standin) {
  const std::string log = standin.Ctl({"log"}).out;
  std::size_t n = 0;
  for (std::size_t at = 0; (at = log.find("\"kind\":\"eye\",\"mode\":4", at)) != std::string::npos; ++at) ++n;
  return n;
}

// An installation with one program in ExePro, a stand-in where the programs look for the
// simulator, and shared memories of its own.
struct Installation {
  explicit Installation(const char* program, const char* binary)
      : root(fs::temp_directory_path() / ("companion-end-" + std::to_string(getpid()))), base(root / "base") {
    fs::create_directories(base / "ExePro");
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("VX_CHANNEL_PREFIX", prefix.c_str(), 1);
    path = base / "ExePro" / program;
    fs::copy_file(binary, path, fs::copy_options::overwrite_existing);
  }
  ~Installation() {
    standin.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root, base, path;
  std::string prefix = "vxend" + std::to_string(getpid()) + "_";
  std::optional<test::StandinProcess> standin{std::in_place, root / "run" / "vexlor-sim", "",
                                              std::vector<std::string>{"--start", "2024-05-01 09:30:00"}};
};

void BM_ViewpointProgramHandsBackAfterItsFileGoes(benchmark::State& state) {
  Installation inst("Ocumo", VX_OCUMO_BINARY);
  platform::PosixProcessLauncher launcher;
  std::vector<double> handedBack, ended;
  for (auto _ : state) {
    state.PauseTiming();
    datafiles::WriteOcumoCfgFile(inst.base / "Ocumo.cfg", datafiles::DefaultOcumoCfg());
    fs::remove(inst.base / "EyeRet.cfg");
    inst.standin->Ctl({"set", "0x8320", "1", "1"});  // the cockpit view, which its start changes
    const std::size_t before = PresetViewsSet(*inst.standin);
    const auto pid = launcher.Start(inst.path, {}, false);
    // Its start ends with the first preset view.
    const bool started =
        pid && Within([&] { return PresetViewsSet(*inst.standin) > before; }, std::chrono::seconds(20));
    state.ResumeTiming();
    if (!started) {
      state.SkipWithError("the viewpoint program did not start");
      if (pid) launcher.Close(*pid);
      break;
    }
    const auto start = Clock::now();
    fs::remove(inst.base / "Ocumo.cfg");
    const bool back = Within([&] { return fs::exists(inst.base / "EyeRet.cfg"); }, std::chrono::seconds(10));
    handedBack.push_back(Ms(Clock::now() - start));
    const bool gone = Within([&] { return !launcher.IsRunning(*pid); }, std::chrono::seconds(10));
    ended.push_back(Ms(Clock::now() - start));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    launcher.Close(*pid);
    if (!back || !gone) {
      state.SkipWithError("no values handed back, or no end");
      break;
    }
  }
  MedianAndMax(state, "to_EyeRet", handedBack);
  MedianAndMax(state, "to_end", ended);
}
BENCHMARK(BM_ViewpointProgramHandsBackAfterItsFileGoes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CallOutProgramEndsAfterItsFileGoes(benchmark::State& state) {
  Installation inst("VexlorEXP", VX_VEXLOREXP_BINARY);
  platform::PosixProcessLauncher launcher;
  std::vector<double> ended;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path settings = inst.base / "vexlorEXP.cfg";
    fs::remove(settings);
    const auto pid = launcher.Start(inst.path, {}, false);
    // Running once its tick writes the stand-in's time into the flight data record.
    state::Channel data;
    const bool ticking = pid && Within(
                                    [&] {
                                      state::FlightDataRecord record;
                                      return fs::exists(settings) &&
                                             (data.IsOpen() || simlink::OpenDataChannel(inst.prefix, data)) &&
                                             simlink::ReadDataChannel(record, data) && record.localHour == 9;
                                    },
                                    std::chrono::seconds(20));
    simlink::CloseSharedMapping(data);
    state.ResumeTiming();
    if (!ticking) {
      state.SkipWithError("the call-out program did not start");
      if (pid) launcher.Close(*pid);
      break;
    }
    const auto start = Clock::now();
    fs::remove(settings);
    const bool gone = Within([&] { return !launcher.IsRunning(*pid); }, std::chrono::seconds(10));
    ended.push_back(Ms(Clock::now() - start));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    launcher.Close(*pid);
    if (!gone) {
      state.SkipWithError("no end");
      break;
    }
  }
  MedianAndMax(state, "to_end", ended);
}
BENCHMARK(BM_CallOutProgramEndsAfterItsFileGoes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
