// The real VexlorPro's groups that hand work to VexlorEXP (G0's inspection view, G1's cargo
// and boarding doors, G2's pushback), flown on the sample installation with the real
// VexlorEXP and fs-standin, while what they depend on fails: the simulator ended and
// started again in the middle of the hand-over, VexlorEXP closed by the user before the
// group or in the middle of the hand-over, VexlorEXP killed or hung. Each row: the group goes on to
// its end (or is cancelled with C B), the user is told, and no hand-over file is left
// waiting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mainfiles/settings_file.h"
#include "mainfiles/settings_loader.h"
#include "platform/shared_memory.h"
#include "platform/text_file.h"
#include "state/pro_context.h"
#include "support/briefing_sheet.h"
#include "support/processes.h"
#include "support/standin_process.h"
#include "support/start_up_window.h"
#include "support/temp_dir.h"
#include "support/time_limits.h"
#include "support/x11_desktop.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Await;

constexpr int kStartX = 212, kStartY = 300;  // frmMain.buttonStart, below the menu bar
constexpr int kExpCloseX = 10, kExpCloseY = 8;  // frmExp.buttonExit, "×"
constexpr const char* kChannels[] = {"VEXLORPRO_EYE", "VEXLORPRO_VOL", "VEXLORPRO_STAB", "VEXLORPRO_DATA"};
constexpr const char* kHandOverFiles[] = {"vexlorPB.cfg", "EyeCheck.cfg", "EyeCargo.cfg", "EyeDoor.cfg", "EyeView.cfg"};

// What fails around the group.
enum class Trouble {
  SimulatorRestartedDuringTheHandOver,  // fs-standin killed and started again
  CallOutClosedBefore,                  // VexlorEXP's × before the group's keys
  CallOutClosedDuringTheHandOver,       // VexlorEXP's × while it does the group's work
  CallOutHung,                          // VexlorEXP stopped before the group's keys
  CallOutKilledDuringTheHandOver,       // VexlorEXP killed (no end of its own) during its work
  CallOutHungDuringTheHandOver,         // VexlorEXP stopped during its work
};

// The group, its keys' digit, its caption, and the file it hands over first.
struct Group {
  const char* name;
  const char* digit;
  const char* caption;
  const char* file;
};
constexpr Group kBoarding{"G0", "0", "Ｇ０：空港案内", "EyeCheck.cfg"};
constexpr Group kTakeoffBriefing{"G1", "1", "Ｇ１：ＴＯＢ１１", "EyeCargo.cfg"};
constexpr Group kPushback{"G2", "2", "Ｇ２：プッシュバック", "vexlorPB.cfg"};

struct Row {
  const char* name;
  Trouble trouble;
  Group group;
  std::vector<std::string> told;  // captions of the flight window or box texts, each shown
  bool cancelled;                 // the wait is ended with C B
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

const std::string kExpEnded = "VexlorEXPが終了しました。";
const std::string kSimulatorGone = "ＦＳが実行されていません";
const std::string kPushStoppedAtExpEnd = "プッシュバックの途中だったため、プッシュバックを中止しました。";
const std::string kPushGivenUp = "プッシュバックの途中でＦＳとの接続が切れたため、プッシュバックを中止しました。";

const Row kRows[] = {
    // The simulator ends and starts again: the push is given up with its stop writes, and
    // VexlorEXP says so; the views go on.
    {"SimulatorRestartG0", Trouble::SimulatorRestartedDuringTheHandOver, kBoarding, {}, false},
    {"SimulatorRestartG1", Trouble::SimulatorRestartedDuringTheHandOver, kTakeoffBriefing, {}, false},
    {"SimulatorRestartG2", Trouble::SimulatorRestartedDuringTheHandOver, kPushback, {kPushGivenUp}, false},
    // VexlorEXP closed by the user first: nothing is handed to it, and the caption says why.
    {"ClosedBeforeG0", Trouble::CallOutClosedBefore, kBoarding, {kExpEnded, "Ｇ０：視点切替なし（VexlorEXPなし）"}, false},
    {"ClosedBeforeG1", Trouble::CallOutClosedBefore, kTakeoffBriefing, {kExpEnded, "Ｇ１：視点切替なし（VexlorEXPなし）"},
     false},
    {"ClosedBeforeG2", Trouble::CallOutClosedBefore, kPushback, {kExpEnded, "Ｇ２：プッシュバックなし（VexlorEXPなし）"},
     false},
    // VexlorEXP closed in the middle of the work: a wait for it ends, its file taken away;
    // a group that does not wait for it hears of its end at the next heartbeat.
    {"ClosedDuringG0", Trouble::CallOutClosedDuringTheHandOver, kBoarding, {kExpEnded}, false},
    {"ClosedDuringG1", Trouble::CallOutClosedDuringTheHandOver, kTakeoffBriefing,
     {kExpEnded, "Ｇ１：視点切替なし（VexlorEXPなし）"}, false},
    {"ClosedDuringG2", Trouble::CallOutClosedDuringTheHandOver, kPushback,
     {kExpEnded, "Ｇ２：プッシュバックなし（VexlorEXPなし）"}, false},
    // VexlorEXP hangs: the wait says what it waits for and that C B cancels it.
    {"HungG0", Trouble::CallOutHung, kBoarding, {}, false},
    {"HungG1", Trouble::CallOutHung, kTakeoffBriefing, {"Ｇ１：貨物室の扉待ち　C-Bで取消"}, true},
    {"HungG2", Trouble::CallOutHung, kPushback, {"Ｇ２：プッシュバック待ち　C-Bで取消"}, true},
    // VexlorEXP gone in the middle of the push without stopping it, or hung there and the
    // wait cancelled: VexlorPro stops the push through its own link.
    {"KilledDuringG2", Trouble::CallOutKilledDuringTheHandOver, kPushback,
     {kExpEnded, kPushStoppedAtExpEnd, "Ｇ２：プッシュバックなし（VexlorEXPなし）"}, false},
    {"HungDuringG2", Trouble::CallOutHungDuringTheHandOver, kPushback, {"Ｇ２：プッシュバック待ち　C-Bで取消"}, true},
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProHandOverTest : public testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    const char* build = std::getenv("VX_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path sample = fs::path(build) / "sample-installation";
    if (!fs::exists(sample / "ExePro" / "VexlorPro")) GTEST_SKIP() << "no sample installation in " << sample;
    // One connection for all the rows: a display whose last client goes resets itself.
    static const std::unique_ptr<test::X11Desktop> shared = test::X11Desktop::Open();
    desktop = shared.get();
    ASSERT_NE(desktop, nullptr) << "display without XTEST";

    work.emplace();
    run.emplace();
    base = work->Path() / "base";
    test::CopyInstallation(sample, base);
    WriteSettings();
    channelPrefix = test::UniqueName("vxho") + "_";
    standin.emplace(StandinFolder(), "", StandinOptions());
    StartVexlorPro();
  }

  void TearDown() override {
    if (proPid > 0) {
      kill(proPid, SIGKILL);
      waitpid(proPid, nullptr, 0);
    }
    if (!base.empty()) {
      for (const pid_t pid : test::ProcessesUnder(base / "ExePro")) kill(pid, SIGKILL);
    }
    for (const char* name : kChannels) platform::SharedMemory::Remove(channelPrefix, name);
    if (HasFailure() && work) {
      std::cout << "--- timeline\n" << ReadAll(Timeline()) << "--- VexlorPro's output\n" << Output();
    }
    if (work) {
      EXPECT_EQ(test::SanitizerReports(work->Path() / "vexlorpro.out"), "");
    }
    second.reset();
    standin.reset();
    run.reset();
    work.reset();
  }

  // The sample's settings, with the cockpit's talk at the engine start left out (the
  // pushback comes sooner) and VexlorEXP's window beside the flight window.
  void WriteSettings() {
    state::ProContext settings;
    mainfiles::ApplyDefaultSettings(settings);
    settings.briefing.PushbackSettings.cockpitConversation = 0;
    settings.engine.SoundWindowPosition.expTop = 8400;
    settings.engine.SoundWindowPosition.expLeft = 9600;
    platform::WriteTextLinesAtomic(base / "VexlorPro.cfg", mainfiles::SettingsFileLines(settings, mainfiles::SettingsForm::Save));
  }

  fs::path StandinFolder() const { return run->Path() / "vexlor-sim"; }
  std::vector<std::string> StandinOptions() const {
    return {"--start", "2024-05-01 10:05:00", "--script", (base / "flight" / "parked-at-gate.txt").string()};
  }
  fs::path Timeline() const { return work->Path() / "timeline.jsonl"; }
  std::string Output() const { return ReadAll(work->Path() / "vexlorpro.out"); }

  void StartVexlorPro() {
    const std::map<std::string, std::string> overrides = {
        {"XDG_RUNTIME_DIR", run->Str()},    {"SDL_AUDIODRIVER", "dummy"},  {"QT_QPA_PLATFORM", "xcb"},
        {"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_SCALE_FACTOR", "1"},      {"VX_CHANNEL_PREFIX", channelPrefix},
        {"VX_TIMELINE", Timeline().string()}, {"VOVU_STANDIN_LOG", (work->Path() / "board.log").string()},
    };
    proPid = test::StartProgram(base / "ExePro" / "VexlorPro", overrides, work->Path() / "vexlorpro.out");
    ASSERT_GT(proPid, 0);
  }

  // The main window, Start, the briefing sheet signed: the flight's keys work, VexlorEXP runs.
  void StartFlight() {
    const auto main = test::PassStartUpWindow(*desktop, "VEXLOR-PRO  v3.02", 10s, "Yamada");
    ASSERT_NE(main, 0u) << "no main window";
    std::this_thread::sleep_for(300ms);
    test::X11Desktop::WindowId sheet = 0;
    for (int attempt = 0; attempt < 3 && !sheet; ++attempt) {
      desktop->Raise(main);
      desktop->Click(main, kStartX, kStartY);
      sheet = desktop->WaitForWindow("Takeoff Briefing", 30s);
    }
    ASSERT_NE(sheet, 0u) << "no briefing sheet";
    exp = desktop->WaitForWindow("VexlorEXP", 30s);
    ASSERT_NE(exp, 0u) << "no call-out window";
    expPid = Started("VexlorEXP");
    ASSERT_GT(expPid, 0);
    ASSERT_TRUE(test::SignBriefingSheet(*desktop)) << "the briefing sheet stayed open";
  }

  pid_t Started(const std::string& name) const {
    const std::vector<pid_t> pids = test::ProcessesUnder(base / "ExePro" / name);
    return pids.empty() ? 0 : pids.front();
  }

  // Keys handed on by the stand-in, as the simulator's window would have them; again when
  // VexlorPro did not take them all (a box of its own up just then has them: answered), as
  // the user types again what did nothing.
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::size_t before = HandedOnKeys().size();
      const auto typed = Standin().Ctl(args);
      ASSERT_EQ(typed.exitCode, 0) << typed.err;
      std::vector<std::string> answered;
      // Each key is logged, pressed and released, once VexlorPro has answered it.
      ASSERT_TRUE(Await(
          [&] {
            answered = HandedOnKeys();
            return answered.size() >= before + 2 * keys.size();
          },
          30s))
          << "VexlorPro did not answer the keys";
      bool taken = true;
      for (std::size_t i = before; i < answered.size(); ++i)
        taken = taken && answered[i].find("\"delivered\":true") != std::string::npos;
      if (taken) return;
      // A box that came up late (a busy machine maps it after its text is out) had them: it
      // is answered first, once it shows, as the user would.
      Await([&] { return desktop->FindBox("VexlorPro") || desktop->FindBox("VEXLOR-EXP"); }, 5s);
      AnswerBoxes();
    }
    FAIL() << "VexlorPro did not take the keys";
  }
  std::vector<std::string> HandedOnKeys() const {
    std::vector<std::string> lines;
    std::istringstream log(Standin().Ctl({"log"}).out);
    for (std::string line; std::getline(log, line);)
      if (line.find("\"kind\":\"hook-key\"") != std::string::npos) lines.push_back(line);
    return lines;
  }

  const test::StandinProcess& Standin() const { return second ? *second : *standin; }
  long long PushbackState() const { return std::stoll(Standin().Ctl({"get", "0x31F4", "4"}).out); }

  // VexlorEXP's × as the user presses it; the program ends.
  void CloseCallOutProgram() {
    for (int attempt = 0; attempt < 3 && test::ProcessState(expPid) != 0 && test::ProcessState(expPid) != 'Z';
         ++attempt) {
      desktop->Raise(exp);
      std::this_thread::sleep_for(200ms);
      desktop->Click(exp, kExpCloseX, kExpCloseY);
      Await([&] { return test::ProcessState(expPid) == 0 || test::ProcessState(expPid) == 'Z'; }, 5s);
    }
    ASSERT_TRUE(test::ProcessState(expPid) == 0 || test::ProcessState(expPid) == 'Z') << "VexlorEXP runs on";
  }

  // Pumps the test's eyes until `done`: every box of the two programs that comes up is
  // answered (OK) as the user would, once it has been seen.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return Await(
        [&] {
          AnswerBoxes();
          return done();
        },
        limit, 200ms);
  }
  void AnswerBoxes() {
    for (const char* title : {"VexlorPro", "VEXLOR-EXP"}) {
      if (const auto box = desktop->FindBox(title)) desktop->Answer(box, XK_Return);
    }
  }

  // Whether the hand-over under way has reached its point of trouble: the push moving the
  // aircraft, or the view's file there long enough for VexlorEXP to have taken it up. The
  // span is VexlorEXP's, unscaled: the view it then shows lasts a set time, which a longer
  // span on a slow machine would let pass between two looks at the file.
  bool HandOverUnderWay(const Group& group) {
    if (std::string(group.file) == "vexlorPB.cfg") return PushbackState() == 0;
    if (!fs::exists(base / group.file)) {
      fileSeenAt.reset();
      return false;
    }
    if (!fileSeenAt) fileSeenAt = std::chrono::steady_clock::now();
    return std::chrono::steady_clock::now() - *fileSeenAt > 2500ms;
  }

  // The timeline from the group's caption on.
  std::string GroupRun(const Group& group) const {
    const std::string timeline = ReadAll(Timeline());
    const auto at = timeline.find("\"kind\":\"caption\",\"text\":\"" + std::string(group.caption) + "\"");
    return at == std::string::npos ? std::string() : timeline.substr(at);
  }
  // How often the caption has been emptied since the group began.
  std::size_t CaptionEmptied(const Group& group) const {
    const std::string run = GroupRun(group);
    std::size_t n = 0;
    for (auto at = run.find(kEmptied); at != std::string::npos; at = run.find(kEmptied, at + 1)) ++n;
    return n;
  }
  // Whether the group has ended: its caption emptied as its last, once more than the cancel
  // command emptied it (which the group goes on after).
  bool GroupEnded(const Group& group) const {
    const std::string run = GroupRun(group);
    const auto emptied = run.rfind(kEmptied);
    return emptied != std::string::npos && run.find("\"kind\":\"caption\"", emptied + 1) == std::string::npos &&
           CaptionEmptied(group) > emptiedByTheCancel;
  }
  static constexpr const char* kEmptied = "\"kind\":\"caption\",\"text\":\"\"";
  std::size_t emptiedByTheCancel = 0;

  test::X11Desktop* desktop = nullptr;
  std::optional<test::TempDir> work, run;
  fs::path base;
  std::string channelPrefix;
  std::optional<test::StandinProcess> standin, second;
  pid_t proPid = -1;
  pid_t expPid = 0;
  test::X11Desktop::WindowId exp = 0;
  std::optional<std::chrono::steady_clock::time_point> fileSeenAt;
};

TEST_P(ProHandOverTest, TheFlightGoesOnAndSaysWhy) {
  const Row& row = GetParam();
  StartFlight();
  if (HasFatalFailure()) return;

  if (row.trouble == Trouble::CallOutClosedBefore) {
    CloseCallOutProgram();
    if (HasFatalFailure()) return;
    // Told, and the box answered: keys typed while a box is up are the box's.
    ASSERT_TRUE(Until([&] { return Output().find(kExpEnded) != std::string::npos && !desktop->FindBox("VexlorPro"); },
                      30s))
        << "VexlorPro did not tell the end";
  }
  if (row.trouble == Trouble::CallOutHung) {
    ASSERT_EQ(kill(expPid, SIGSTOP), 0);
  }

  Keys({"C", "A", row.group.digit});
  ASSERT_TRUE(Until([&] { return !GroupRun(row.group).empty(); }, 30s)) << "the group did not start";

  // The hand-over files that were there while the group ran.
  std::set<std::string> seen;
  const auto look = [&] {
    for (const char* file : kHandOverFiles)
      if (fs::exists(base / file)) seen.insert(file);
  };
  switch (row.trouble) {
    case Trouble::SimulatorRestartedDuringTheHandOver:
      ASSERT_TRUE(Until([&] { return HandOverUnderWay(row.group); }, 180s)) << "the hand-over did not begin";
      standin->Kill();
      second.emplace(StandinFolder(), "", StandinOptions());
      break;
    case Trouble::CallOutClosedDuringTheHandOver:
      ASSERT_TRUE(Until([&] { return HandOverUnderWay(row.group); }, 180s)) << "the hand-over did not begin";
      CloseCallOutProgram();
      if (HasFatalFailure()) return;
      break;
    case Trouble::CallOutKilledDuringTheHandOver:
      ASSERT_TRUE(Until([&] { return HandOverUnderWay(row.group); }, 180s)) << "the hand-over did not begin";
      ASSERT_EQ(kill(expPid, SIGKILL), 0);
      // Stopped at once, while the group still plays its welcome before the wait for the
      // push (which would find the end too, 17 s and more later).
      ASSERT_TRUE(Until([&] { return PushbackState() == 3; }, 120s)) << "the push goes on";
      EXPECT_EQ(GroupRun(row.group).find("\"text\":\"Ｇ２：挨拶１\""), std::string::npos)
          << "the push was stopped only when the group came to its wait";
      break;
    case Trouble::CallOutHungDuringTheHandOver:
      ASSERT_TRUE(Until([&] { return HandOverUnderWay(row.group); }, 180s)) << "the hand-over did not begin";
      ASSERT_EQ(kill(expPid, SIGSTOP), 0);
      [[fallthrough]];
    case Trouble::CallOutHung: {
      const std::string waiting = row.told.empty() ? std::string() : row.told.front();
      if (row.cancelled) {
        ASSERT_TRUE(Until([&] { return GroupRun(row.group).find(waiting) != std::string::npos; }, 180s))
            << "the wait did not say what it waits for";
        look();
        const std::size_t before = CaptionEmptied(row.group);
        Keys({"C", "B"});
        ASSERT_TRUE(Until([&] { return CaptionEmptied(row.group) > before; }, 30s)) << "C B was not taken";
        // The cancel empties the caption once; counted from before it, as the group may
        // have ended (and emptied it again) by the time this test looks.
        emptiedByTheCancel = before + 1;
      }
      break;
    }
    case Trouble::CallOutClosedBefore:
      break;
  }

  EXPECT_TRUE(Until(
      [&] {
        look();
        return GroupEnded(row.group);
      },
      400s))
      << "the group did not end";
  // Told: on the flight window's caption or in a box (each box is written to the output too).
  for (const std::string& words : row.told) {
    EXPECT_TRUE(Until(
        [&] {
          return GroupRun(row.group).find("\"text\":\"" + words + "\"") != std::string::npos ||
                 Output().find(words) != std::string::npos;
        },
        15s))
        << "not told: " << words;
  }
  // Nothing is left for a call-out program that will not take it.
  for (const char* file : kHandOverFiles) {
    EXPECT_FALSE(fs::exists(base / file)) << file << " left waiting";
  }
  switch (row.trouble) {
    case Trouble::SimulatorRestartedDuringTheHandOver:
      if (std::string(row.group.file) == "vexlorPB.cfg") {
        // The simulator that came back has been told the push's stop.
        const std::string log = second->Ctl({"log"}).out;
        EXPECT_NE(log.find("\"offset\":\"0x31F4\",\"size\":4,\"value\":3"), std::string::npos) << log;
        EXPECT_EQ(PushbackState(), 3);
      }
      break;
    case Trouble::CallOutClosedBefore:
      EXPECT_EQ(seen, std::set<std::string>{}) << "handed to a program that had ended";
      break;
    case Trouble::CallOutClosedDuringTheHandOver:
    case Trouble::CallOutKilledDuringTheHandOver:
    case Trouble::CallOutHungDuringTheHandOver:
      if (std::string(row.group.file) == "vexlorPB.cfg") {
        EXPECT_EQ(PushbackState(), 3) << "the push goes on";
      }
      break;
    case Trouble::CallOutHung:
      if (row.cancelled) {
        EXPECT_TRUE(seen.count(row.group.file)) << "nothing was handed over to cancel";
      }
      break;
  }
  EXPECT_NE(test::ProcessState(proPid), 0) << "VexlorPro ended";
}

INSTANTIATE_TEST_SUITE_P(Rows, ProHandOverTest, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
