// The view step the main program orders through VEXLORPRO_VOL, through the real call-out
// program and a real fs-standin: from the command word 73 written to the program's answer
// 88, and to the stand-in's `eye` line (the view written into the simulator). Each
// iteration is one of 50 steps; the counters give the median and the maximum of each, in
// ms. The program serves the word on its 307 ms tick, so both follow the tick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "datafiles/exp_settings_file.h"
#include "platform/process.h"
#include "platform/sim_wire.h"
#include "platform/standin_link.h"
#include "simlink/channel_layout.h"
#include "simlink/channels.h"
#include "state/channel_records.h"
#include "support/standin_process.h"
#include "spans.h"

namespace {

namespace fs = std::filesystem;
using namespace vx;
using Clock = std::chrono::steady_clock;

constexpr std::int16_t kViewStep = 73, kViewStepTaken = 88;

// The stand-in's log from byte offset `from` on (whole lines) into `text`, and the offset
// after them in `next`. False when the log could not be read: the stand-in refused the
// request or has gone.
bool LogFrom(platform::StandinConnection& link, std::uint64_t from, std::string& text, std::uint64_t& next) {
  std::vector<std::uint8_t> request, reply;
  platform::simwire::Writer w(request);
  w.Header(platform::simwire::Type::Log, link.NextSeq());
  w.U64(from);
  if (!link.Transact(request, reply, 2000)) return false;
  platform::simwire::Reader r(reply);
  r.SkipHeader();
  next = r.U64();
  r.U64();
  text = r.Str();
  return r.Ok();
}

using bench::MedianAndMax;
using bench::Ms;

void BM_ViewStepThroughTheCallOutProgram(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("exp-view-step-" + std::to_string(getpid()));
  const fs::path base = root / "base";
  const fs::path runtime = root / "run";
  fs::create_directories(base / "ExePro");
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string channels = "viewstepbench_" + std::to_string(getpid()) + "_";  // not the programs' own names
  setenv("VX_CHANNEL_PREFIX", channels.c_str(), 1);
  fs::copy_file(VX_VEXLOREXP_BINARY, base / "ExePro" / "VexlorEXP", fs::copy_options::overwrite_existing);
  {
    test::StandinProcess standin(runtime / "vexlor-sim", "", {"--time-scale", "0"});
    platform::StandinConnection log;
    if (!log.Connect(platform::StandinSocketPath(standin.Folder(), standin.Prefix(), "FS98MAIN"), 2000)) {
      state.SkipWithError("no stand-in");
      return;
    }
    // Six presets that all differ, so that every step changes the view.
    datafiles::VexlorExpCfg settings = datafiles::DefaultVexlorExpCfg();
    for (std::size_t i = 0; i < settings.ViewPresets.size(); ++i) {
      settings.ViewPresets[i][0] = std::to_string(2 + i);
      settings.ViewPresets[i][1] = std::to_string(30 + 10 * i);
    }
    datafiles::WriteVexlorExpCfgFile(base / "vexlorEXP.cfg", settings);
    state::Channel vol;
    simlink::OpenVolChannel(channels, vol);
    platform::PosixProcessLauncher launcher;
    const auto pid = launcher.Start(base / "ExePro" / "VexlorEXP", {}, false);
    std::this_thread::sleep_for(std::chrono::seconds(3));  // started, ticking

    std::vector<double> taken, written;
    std::string text;
    std::uint64_t logged = 0;
    bool logRead = true;
    int step = 0;
    for (auto _ : state) {
      // The lines of the last step (a view switched by keys logs twice) are not this one's.
      while (logRead && (logRead = LogFrom(log, logged, text, logged)) && !text.empty()) {
      }
      const auto start = Clock::now();
      simlink::WriteVolWord(simlink::kVolCommandWordOffset, kViewStep, vol);
      bool answered = false, shown = false;
      while (logRead && !(answered && shown) && Clock::now() - start < std::chrono::seconds(3)) {
        state::VolChannelRecord record;
        if (!answered && simlink::ReadVolChannel(record, vol) && record.VolCommandCode == kViewStepTaken) {
          taken.push_back(Ms(Clock::now() - start));
          answered = true;
        }
        if (!shown && (logRead = LogFrom(log, logged, text, logged)) &&
            text.find("\"kind\":\"eye\"") != std::string::npos) {
          written.push_back(Ms(Clock::now() - start));
          shown = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
      if (!logRead) {
        state.SkipWithError("the stand-in's log could not be read");
        break;
      }
      // The next step starts at another point of the program's 307 ms tick.
      std::this_thread::sleep_for(std::chrono::milliseconds(50 + (++step * 97) % 307));
    }
    fs::remove(base / "vexlorEXP.cfg");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    if (pid) launcher.Close(*pid);
    simlink::CloseSharedMapping(vol);
    if (logRead && (taken.size() < 50 || written.size() < 50)) {
      const std::string counts = "steps without an answer or a view write: " + std::to_string(taken.size()) +
                                 " answered, " + std::to_string(written.size()) + " views written of 50";
      state.SkipWithError(counts.c_str());
    }
    MedianAndMax(state, "to_88", taken);
    MedianAndMax(state, "to_view_write", written);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_ViewStepThroughTheCallOutProgram)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
