// The call-out program's window: start-up, file poll, read tick and end, on the
// stand-in's simulator in this process and virtual time.
#include "callout/frm_exp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "callout/callout_tick.h"
#include "callout/exp_fixture.h"
#include "callout/exp_sounds.h"
#include "datafiles/exp_settings_file.h"
#include "datafiles/eye_check_file.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/recording_sound_device.h"
#include "simlink/channels.h"
#include "state/exp_context.h"
#include "support/standin_in_process.h"
#include "support/time_limits.h"
#include "support/temp_dir.h"
#include "ui/form_layout.h"
#include "ui/ui_test_env.h"

namespace vx::callout {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Op = platform::RecordingSoundDevice::Op;

class FrmExpTest : public ::testing::Test {
 protected:
  FrmExpTest() {
    ui.env.programName = "VexlorEXP";
    ui.boxes.programName = "VexlorEXP";
    exp.svc.clock = &ui.clock;
    exp.svc.pump = &ui.pump;
    exp.svc.timers = &ui.timers;
    exp.svc.paths = &paths;
    exp.svc.sim = &standin.client;
    exp.svc.simWindows = &standin.windows;
    exp.svc.keys = &standin.keys;
    exp.svc.sound = &sound;
    exp.svc.sharedMemoryPrefix = test::UniqueName("exp") + "_";
    exp.boxes = &ui.boxes;
    exp.ui = &ui.env;
    exp.engine.InitCallOutWindow = [this] { ++initCalls; };
    exp.engine.ResetCallOutState = [this] { ++resetCalls; };
    fs::create_directories(base.Path() / "ExePro");
  }
  bool Exists(const char* name) const { return fs::exists(base.Path() / name); }
  void Touch(const char* name) { base.WriteBytes(name, ";\r\n"); }
  bool RunUntilEnded(std::chrono::milliseconds limit) {
    return ui.pump.RunUntil([this] { return !form.Loaded() || ui.pump.Ended(); }, limit);
  }

  ui::test::UiTestEnv ui;
  test::TempDir base;
  platform::Paths paths;
  platform::RecordingSoundDevice sound{ui.clock};
  test::InProcessStandin standin{ui.clock};
  platform::ScriptedInstanceLock lock;
  state::ExpContext exp;
  FrmExp form{ui.env, exp, lock, (base.Path() / "ExePro").string()};
  int initCalls = 0;
  int resetCalls = 0;
};

TEST_F(FrmExpTest, StartsReadsAndEndsWhenItsSettingsFileGoes) {
  form.Start();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(exp.frame.BaseFolder, base.Str());
  EXPECT_EQ(exp.frame.SimConnected, -1);
  EXPECT_TRUE(Exists("vexlorEXP.cfg")) << "the defaults, written when missing";
  EXPECT_EQ(form.キャレット消用.Left(), -2000);
  EXPECT_EQ(resetCalls, 1);
  EXPECT_EQ(initCalls, 1);
  EXPECT_EQ(exp.frame.EyeCheckArmed, 1);
  EXPECT_EQ(sound.CallsOf({Op::SetGlobalFocus}).size(), 75u);
  EXPECT_TRUE(form.Timer1.Running());
  EXPECT_EQ(form.Timer1.Interval(), 1007);
  EXPECT_EQ(form.Timer2.Interval(), 307);

  const int before = standin.client.batches;
  ui.pump.RunFor(3100ms);
  EXPECT_GE(standin.client.batches - before, 10) << "one read each 307 ms";
  EXPECT_EQ(form.tbx3.Text().rfind("GS：", 0), 0u);
  EXPECT_EQ(form.tbxAltWind.Text().find("℃ 風："), 2u) << "the full read of the tenth tick";

  Touch("vexlorPB.cfg");
  Touch("vexlorSD.cfg");
  fs::remove(base.Path() / "vexlorEXP.cfg");
  const auto gone = ui.clock.MonotonicNanos();
  ASSERT_TRUE(RunUntilEnded(2s));
  EXPECT_LE(ui.clock.MonotonicNanos() - gone, 1'400'000'000) << "within a poll and a tick";
  EXPECT_FALSE(Exists("vexlorPB.cfg"));
  EXPECT_FALSE(Exists("vexlorSD.cfg"));
  EXPECT_EQ(sound.CallsOf({Op::Quit}).size(), 1u);
  EXPECT_FALSE(exp.sim.data.IsOpen());
}

// VexlorPro's end told while the program starts: vexlorEXP.cfg, there from the start (or
// written by the program started without it), deleted at each step of the start-up. The
// program ends, asking nothing, its default never written again, its timers never run.
// (Under the start's boxes the end watch ends it: the real program's rows in
// tests/apps/companion_programs_test.cpp.)
enum class StartStep {
  UnderTheLockBox,        // the box about a lock that cannot be trusted
  AtTheResetOfTheCalls,   // the call-out engine's flags set at rest, before the simulator link
  AtTheSimulatorLink,     // the simulator's window looked for
  AtTheSoundSystemStart,  // the sound system started
  AtTheFirstCallSound,    // the first of the 75 call sounds loaded
  AtTheLastCallSound,     // the last of them
  AtTheWindowsStart,      // the call-out engine's start of the window
};
struct StartMoment {
  const char* name;
  StartStep step;
  bool fileAtStart;  // false: started without vexlorEXP.cfg, which it writes
};
const StartMoment kStartMoments[] = {
    {"AtTheResetOfTheCalls", StartStep::AtTheResetOfTheCalls, true},
    {"AtTheSimulatorLink", StartStep::AtTheSimulatorLink, true},
    {"AtTheSoundSystemStart", StartStep::AtTheSoundSystemStart, true},
    {"AtTheFirstCallSound", StartStep::AtTheFirstCallSound, true},
    {"AtTheLastCallSound", StartStep::AtTheLastCallSound, true},
    {"AtTheWindowsStart", StartStep::AtTheWindowsStart, true},
    {"WrittenByItself_AtTheSoundSystemStart", StartStep::AtTheSoundSystemStart, false},
    {"WrittenByItself_AtTheFirstCallSound", StartStep::AtTheFirstCallSound, false},
    {"WrittenByItself_AtTheWindowsStart", StartStep::AtTheWindowsStart, false},
};
void PrintTo(const StartMoment& m, std::ostream* os) { *os << m.name; }

class FrmExpToldToEndAtStartTest : public FrmExpTest, public ::testing::WithParamInterface<StartMoment> {};

TEST_P(FrmExpToldToEndAtStartTest, EndsAskingNothingAndWritesNoDefaultAgain) {
  const StartMoment& m = GetParam();
  const fs::path settings = base.Path() / "vexlorEXP.cfg";
  if (m.fileAtStart) datafiles::WriteDefaultVexlorExpCfgFile(settings);
  Touch("vexlorSD.cfg");
  std::int64_t gone = -1;
  const auto endNow = [&] {
    if (gone >= 0) return;
    ASSERT_TRUE(fs::exists(settings)) << "the file is there before the end is told";
    fs::remove(settings);
    gone = ui.clock.MonotonicNanos();
  };
  int sounds = 0;
  switch (m.step) {
    case StartStep::UnderTheLockBox:
      lock.problem = "二重起動の確認に使うロックファイル「 x 」を使えません。";
      ui.boxes.Expect("VexlorEXP", ui::Answer::Ok, lock.problem);
      ui.boxes.whileOpen = [&](const ui::ScriptedMessageBoxes::Shown&) {
        endNow();
        ui.pump.RunUntil([this] { return ui.pump.Ended(); }, 2s);
      };
      break;
    case StartStep::AtTheResetOfTheCalls:
      exp.engine.ResetCallOutState = [&] { endNow(); };
      break;
    case StartStep::AtTheSimulatorLink:
      standin.onFindWindow = [&] { endNow(); };
      break;
    case StartStep::AtTheSoundSystemStart:
    case StartStep::AtTheFirstCallSound:
    case StartStep::AtTheLastCallSound:
      sound.onCall = [&](const platform::RecordingSoundDevice::Call& call) {
        if (m.step == StartStep::AtTheSoundSystemStart && call.op == Op::Init) endNow();
        if (call.op != Op::SetGlobalFocus) return;
        ++sounds;
        if (m.step == StartStep::AtTheFirstCallSound && sounds == 1) endNow();
        if (m.step == StartStep::AtTheLastCallSound && sounds == 75) endNow();
      };
      break;
    case StartStep::AtTheWindowsStart:
      exp.engine.InitCallOutWindow = [&] { endNow(); };
      break;
  }
  try {
    form.Start();
  } catch (const platform::ProgramEnding&) {
  }
  ASSERT_GE(gone, 0) << "the step was not reached";
  ASSERT_TRUE(RunUntilEnded(test::Limit(2s))) << "runs on after its end was told";
  EXPECT_LE(ui.clock.MonotonicNanos() - gone, 1'100'000'000) << "within the end watch's look";
  EXPECT_FALSE(fs::exists(settings)) << "the default written again";
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), m.step == StartStep::UnderTheLockBox ? 1u : 0u) << "asked something";
  EXPECT_FALSE(Exists("vexlorSD.cfg")) << "the end's clean-up";
  EXPECT_FALSE(exp.sim.data.IsOpen());
  EXPECT_EQ(sound.CallsOf({Op::Quit}).size(), sound.CallsOf({Op::Init}).size()) << "the sound system let go";
}

INSTANTIATE_TEST_SUITE_P(EachStep, FrmExpToldToEndAtStartTest, ::testing::ValuesIn(kStartMoments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmExpTest, TheEnginesStartUpPutsTheWindowOnTop) {
  exp.engine.InitCallOutWindow = [this] { InitCallOutWindow(exp); };
  EXPECT_FALSE(form.Topmost());
  form.Start();
  ASSERT_TRUE(form.Loaded());
  EXPECT_TRUE(form.Topmost());
  EXPECT_EQ(exp.view.eye.CurrentViewPreset, 1);
}

TEST_F(FrmExpTest, WithoutASimulatorItSaysSoAndEnds) {
  standin.running = false;
  ui.boxes.Expect("VEXLOR-EXP", ui::Answer::Ok, "ＦＳが実行されていません");
  form.Start();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(ui.boxes.shown.at(0).icon, ui::Icon::Exclamation);
  EXPECT_FALSE(Exists("vexlorEXP.cfg"));
  EXPECT_EQ(initCalls, 0);
  EXPECT_TRUE(sound.CallsOf({Op::Init, Op::Quit}).empty());
}

TEST_F(FrmExpTest, WithoutSoundItSaysSoAndEnds) {
  sound.failInit = true;
  Touch("vexlorSD.cfg");
  ui.boxes.Expect("VexlorEXP", ui::Answer::Ok, "DirectSoundは使えません。");
  form.Start();
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(Exists("vexlorSD.cfg")) << "the unload cleans up";
  EXPECT_EQ(initCalls, 0);
}

TEST_F(FrmExpTest, ASecondCopyEndsAndLeavesTheFilesOfTheFirst) {
  lock.anotherRunning = true;
  Touch("vexlorPB.cfg");
  Touch("vexlorSD.cfg");
  EXPECT_THROW(form.Load(), platform::ProgramEnding);
  EXPECT_TRUE(ui.pump.Ended());
  EXPECT_TRUE(Exists("vexlorPB.cfg"));
  EXPECT_TRUE(Exists("vexlorSD.cfg"));
  EXPECT_EQ(standin.client.batches, 0);
}

TEST_F(FrmExpTest, ALockThatCannotBeTrustedIsToldAndTheProgramStarts) {
  lock.problem = "二重起動の確認に使うロックファイル「 x 」を使えません。";
  ui.boxes.Expect("VexlorEXP", ui::Answer::Ok, lock.problem);
  form.Start();
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(initCalls, 1);
}

TEST_F(FrmExpTest, TheFilePollSetsThePresenceFlags) {
  form.Start();
  ASSERT_TRUE(form.Loaded());
  exp.frame.EyeCheckArmed = 0;
  Touch("EyeView.cfg");
  Touch("EyeCheck.cfg");
  Touch("EyeDoor.cfg");
  Touch("BEGIN.cfg");
  ui.pump.RunFor(1100ms);
  EXPECT_EQ(exp.frame.EyeViewPresent, -1);
  EXPECT_EQ(exp.frame.EyeViewArmed, 1);
  EXPECT_EQ(exp.frame.EyeCheckArmed, 1);
  EXPECT_EQ(exp.frame.EyeDoorPresent, -1);
  EXPECT_EQ(exp.frame.EyeCargoPresent, 0);
  EXPECT_EQ(exp.frame.BeginFilePresent, -1);
  exp.frame.EyeViewArmed = 0;
  ui.pump.RunFor(1100ms);
  EXPECT_EQ(exp.frame.EyeViewArmed, 0) << "armed only when the file newly appears";
  fs::remove(base.Path() / "EyeView.cfg");
  ui.pump.RunFor(1100ms);
  EXPECT_EQ(exp.frame.EyeViewPresent, 0);
}

// A settings file that cannot be made (its name a link into a folder that is not there), or
// a folder in its place, which is told as what it is and left there. Without the file
// nothing would end the program, so it says so and ends at once.
class FrmExpSettingsFileTest : public FrmExpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrmExpSettingsFileTest, ASettingsFileThatCannotBeWrittenOrReadIsToldAndTheProgramEnds) {
  const bool folder = GetParam();
  if (folder) {
    fs::create_directories(base.Path() / "vexlorEXP.cfg");
  } else {
    fs::create_symlink("missing/vexlorEXP.cfg", base.Path() / "vexlorEXP.cfg");
  }
  Touch("vexlorPB.cfg");
  Touch("vexlorSD.cfg");
  const std::string file = "ファイル「 " + (base.Path() / "vexlorEXP.cfg").string() + " 」を";
  ui.boxes.Expect("VEXLOR-EXP", ui::Answer::Ok,
                  folder ? "設定" + file + "読み込めません。\nファイルではなく、フォルダーです。"
                         : file + "書き込めませんでした。\nフォルダーがありません。");
  form.Start();
  EXPECT_TRUE(RunUntilEnded(1s));
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), 1u);
  EXPECT_FALSE(Exists("vexlorPB.cfg"));
  EXPECT_FALSE(Exists("vexlorSD.cfg"));
  EXPECT_TRUE(sound.CallsOf({Op::Quit}).empty()) << "no sound system was started";
  EXPECT_FALSE(exp.sim.data.IsOpen());
  EXPECT_FALSE(form.Timer1.Running());
  EXPECT_EQ(fs::is_directory(base.Path() / "vexlorEXP.cfg"), folder) << "the folder stays";
}

INSTANTIATE_TEST_SUITE_P(InItsPlace, FrmExpSettingsFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AFolder" : "ALinkIntoAMissingFolder"; });

// A settings file saved in UTF-8 is not read as other characters: the box names the file
// and its first line that does not read, the program ends and the file stays as it is.
TEST_F(FrmExpTest, ASettingsFileInUtf8IsRefusedNamingItsLineAndKept) {
  const std::string utf8 = ";\r\n=ON\r\n=右\r\n";
  base.WriteBytes("vexlorEXP.cfg", utf8);
  ui.boxes.Expect("VEXLOR-EXP", ui::Answer::Ok,
                  "ファイル形式が不正です。\n\n設定ファイル「 " + (base.Path() / "vexlorEXP.cfg").string() +
                      " 」を読み込めません。\nUTF-8 で保存されています（3 行目から Shift-JIS (CP932) として読めません）。");
  form.Start();
  EXPECT_TRUE(RunUntilEnded(1s));
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(base.ReadBytes("vexlorEXP.cfg"), utf8);
}

// The airport table in UTF-8: its box names the file and the line, the table is not read
// as other characters and the program goes on without it.
TEST_F(FrmExpTest, AnAirportTableInUtf8IsToldNamingItsLineAndNotRead) {
  const std::string utf8 = "No,音声,チャイム,ICAO\r\n1,1,チャイム羽田.wav,RJTT,羽田\r\n";
  base.WriteBytes("空港db.csv", utf8);
  ui.boxes.Expect(ui.boxes.programName, ui::Answer::Ok,
                  "ファイル形式が不正です。\n\nファイル「 " + (base.Path() / "空港db.csv").string() +
                      " 」を読み込めません。\nUTF-8 で保存されています（1 行目から Shift-JIS (CP932) として読めません）。");
  form.Start();
  ui.pump.RunFor(100ms);
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  ASSERT_FALSE(ui.boxes.shown.empty());
  EXPECT_EQ(ui.boxes.shown[0].icon, ui::Icon::Critical);
  EXPECT_EQ(exp.airports[1].ICAO, "");
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(base.ReadBytes("空港db.csv"), utf8);
}

// A hand-over file VexlorPro would write, saved in UTF-8 by another tool or damaged: one box names the
// file, its line and what is not done; the file stays where it is and the program goes on.
// The box only tells: the poll finds the file every second and the tick every 307 ms while
// it is up, unanswered, and no other box comes while the file stays as it is. Another file
// in its place that does not read either is told again once the box is answered.
TEST_F(FrmExpTest, AHandOverFileThatDoesNotReadIsToldOnceNamingItsLineAndLeftInPlace) {
  struct Case {
    const char* file;
    std::string bytes;
    std::string another;
    const char* reason;
    const char* notDone;
  };
  const Case cases[] = {
      {"vexlorPB.cfg", ";\r\n=1\r\n=0\r\n=5\r\n=3\r\n=2\r\n=80\r\n=右\r\n", ";\r\n=1\r\n=0\r\n=5\r\n=3\r\n=2\r\n=60\r\n=左\r\n=9\r\n",
       "UTF-8 で保存されています（8 行目から Shift-JIS (CP932) として読めません）。",
       "このファイルが読めるまで、プッシュバックは始まりません。"},
      {"EyeCheck.cfg", ";\r\n=ON\r\n=1\r\n=出発\r\n", ";\r\n=OFF\r\n=1\r\n=到着\r\n",
       "UTF-8 で保存されています（4 行目から Shift-JIS (CP932) として読めません）。", "点検視点への切り替えはしません。"},
      {"vexlorSD.cfg", ";\r\n=1\r\n=\x80\r\n", ";\r\n=12\r\n=\x80\r\n", "3 行目が Shift-JIS (CP932) として読めません。",
       "音量と VexlorEXP の窓の位置は前のままです。"},
  };
  InstallCallOutEngine(exp);
  form.Start();
  ASSERT_TRUE(form.Loaded());
  ui.pump.RunFor(1100ms);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::size_t before = ui.boxes.shown.size();
    const auto expect = [&] {
      ui.boxes.Expect("VexlorEXP", ui::Answer::Ok,
                      "ファイル形式が不正です。\n\nファイル「 " + (base.Path() / c.file).string() +
                          " 」を読み込めません。\n" + c.reason + "Shift-JIS (CP932) で保存し直してください。\n\n" +
                          c.notDone + "ファイルはそのまま残っています。");
    };
    expect();
    base.WriteBytes(c.file, c.bytes);
    ui.pump.RunFor(5s);
    EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
    ASSERT_EQ(ui.boxes.shown.size(), before + 1);
    EXPECT_EQ(ui.boxes.shown.back().icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui.boxes.ToldUp(), 1u) << "up, unanswered";
    EXPECT_EQ(ui.boxes.OpenBoxes(), 0) << "nothing waits for it";
    EXPECT_EQ(base.ReadBytes(c.file), c.bytes) << "left as it is";
    EXPECT_TRUE(form.Loaded());
    EXPECT_TRUE(form.Timer2.Running());

    ui.boxes.AnswerTold();
    fs::remove(base.Path() / c.file);
    ui.pump.RunFor(1100ms);
    expect();
    base.WriteBytes(c.file, c.another);
    ui.pump.RunFor(3s);
    EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
    EXPECT_EQ(ui.boxes.shown.size(), before + 2);
    EXPECT_EQ(base.ReadBytes(c.file), c.another);
    ui.boxes.AnswerTold();
    fs::remove(base.Path() / c.file);
    ui.pump.RunFor(1100ms);
  }
  EXPECT_EQ(form.tbx1.Text().find("距離"), std::string::npos) << "no pushback";
  EXPECT_TRUE(form.Loaded());
}

// Told to end while the box of a hand-over file that does not read is up (the poll and
// the tick going on under it): the program sees vexlorEXP.cfg go, the box is closed and
// the program ends with its end's clean-up, within a poll and a tick.
TEST_F(FrmExpTest, ToldToEndUnderItsBoxItEndsAtOnce) {
  InstallCallOutEngine(exp);
  form.Start();
  ASSERT_TRUE(form.Loaded());
  ui.pump.RunFor(1100ms);
  ui.boxes.Expect("VexlorEXP", ui::Answer::Ok, "音量と VexlorEXP の窓の位置は前のままです。");
  base.WriteBytes("vexlorSD.cfg", ";\r\n=1\r\n=\x80\r\n");
  ASSERT_TRUE(ui.pump.RunUntil([this] { return ui.boxes.ToldUp() == 1; }, 2s)) << "the box";
  fs::remove(base.Path() / "vexlorEXP.cfg");
  const std::int64_t gone = ui.clock.MonotonicNanos();
  ASSERT_TRUE(RunUntilEnded(5s));
  const std::int64_t ended = ui.clock.MonotonicNanos();
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_LE(ended - gone, 1'400'000'000) << "within a poll and a tick";
  EXPECT_EQ(ui.boxes.ToldUp(), 0u) << "the box closed";
  EXPECT_FALSE(Exists("vexlorSD.cfg")) << "the end's clean-up";
  EXPECT_EQ(sound.CallsOf({Op::Quit}).size(), 1u);
  EXPECT_FALSE(exp.sim.data.IsOpen());
}

// The flight's EyeCheck.cfg, written whole by VexlorPro under another name and renamed
// over a UTF-8 one the user had placed (told in its box, left in place): the file is there
// all along, yet the new one is read and the inspection runs, showing the departure board.
TEST_F(FrmExpTest, AnEyeCheckFileRenamedOverOneThatDidNotReadIsReadAndTheInspectionRuns) {
  platform::RecordingProcessLauncher processes;
  platform::ScriptedRandom random;
  exp.svc.processes = &processes;
  exp.svc.random = &random;
  exp.svc.simFocus = &standin.focus;
  fs::create_directories(base.Path() / "vovu030");
  base.WriteBytes("vovu030/Vovu", "#!/bin/sh\n");
  InstallCallOutEngine(exp);
  form.Start();
  ASSERT_TRUE(form.Loaded());
  ui.pump.RunFor(1100ms);

  ui.boxes.Expect("VexlorEXP", ui::Answer::Ok, "」を読み込めません。\nUTF-8 で保存されています（3 行目から");
  base.WriteBytes("EyeCheck.cfg", ";\r\n=ON\r\n=出発\r\n");
  ui.pump.RunFor(3s);
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_TRUE(processes.started.empty());

  const state::ExpInspectionValues check = test::BoardInspection(false);
  datafiles::WriteEyeCheckCfgFile(base.Path() / "EyeCheck.cfg", check);
  // The inspection holds until VexlorPro takes its file away, 20 s on.
  const auto takeAway = ui.timers.Create([this] { fs::remove(base.Path() / "EyeCheck.cfg"); });
  ui.timers.SetInterval(takeAway, 20000);
  ui.timers.SetEnabled(takeAway, true);
  ui.pump.RunFor(3s);
  ui.timers.SetEnabled(takeAway, false);
  ASSERT_EQ(processes.started.size(), 1u) << "no inspection for the new file";
  EXPECT_EQ(processes.started[0].program.filename(), "Vovu");
  EXPECT_EQ(exp.inspection.flightNumber, "123");
  EXPECT_EQ(exp.frame.EyeCheckArmed, 2);
  EXPECT_EQ(ui.boxes.shown.size(), 1u);
  EXPECT_EQ(processes.closed, std::vector<int>{processes.started[0].pid}) << "the board closed after its 35 s";
  EXPECT_FALSE(Exists("EyeCheck.cfg"));
  ui.pump.RunFor(3s);
  EXPECT_EQ(processes.started.size(), 1u) << "one inspection for one file";
  EXPECT_TRUE(form.Loaded());
}

// The simulator goes away mid-flight: the flight data record stands still and the loss is
// told once; another simulator on the same link is taken up within two seconds or so, and
// the record follows its clock again.
TEST_F(FrmExpTest, ALostSimulatorIsToldOnceAndTakenUpAgainWhenItAnswers) {
  exp.engine.RunCallOutTick = [this] { RunCallOutTick(exp); };
  const auto record = [this] {
    state::FlightDataRecord r;
    simlink::ReadDataChannel(r, exp.sim.data);
    return r.localHour * 3600 + r.localMinute * 60 + r.second;
  };
  ::testing::internal::CaptureStderr();
  form.Start();
  ASSERT_TRUE(form.Loaded());
  ui.pump.RunFor(2s);
  const int before = record();
  ui.pump.RunFor(2s);
  EXPECT_GE(record() - before, 1) << "the record follows the simulator's clock";

  standin.running = false;
  ui.pump.RunFor(500ms);
  const int gone = record();
  ui.pump.RunFor(15s);
  EXPECT_EQ(record(), gone);
  EXPECT_TRUE(form.Loaded()) << "the program goes on";

  standin.running = true;
  standin.windowHandle = 4343;  // a simulator started again is another process
  ui.pump.RunFor(3s);
  EXPECT_EQ(exp.sim.SimWindow, 4343);
  EXPECT_GE(record() - gone, 15) << "the clock that ran on meanwhile";
  const std::string said = ::testing::internal::GetCapturedStderr();
  auto count = [&said](const std::string& what) {
    std::size_t n = 0;
    for (auto at = said.find(what); at != std::string::npos; at = said.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("link is lost"), 1u) << said;
  EXPECT_EQ(count("link is up again"), 1u) << said;
}

TEST_F(FrmExpTest, TheExitButtonEndsTheProgram) {
  form.Start();
  ASSERT_TRUE(form.Loaded());
  form.buttonExit.PerformClick();
  ui::test::Settle();
  EXPECT_FALSE(form.Loaded());
}

// A display that fails as a fault of the program would.
class FaultyDisplay final : public ExpDisplay {
 public:
  void SetText(ExpBox, std::string_view) override { throw std::out_of_range("tbx3: no such text box"); }
  std::string Text(ExpBox) const override { return {}; }
};

// A fault inside the call-out tick (an error that is not the runtime's), on the window's
// 307 ms timer: one box names it, the ticks that fall due in the 3.4 s it stays up add no
// other, and the program ends as on a close, its files and shared memories gone.
TEST_F(FrmExpTest, AFaultInTheTickIsShownInOneBoxAndEndsTheProgram) {
  InstallCallOutEngine(exp);
  form.Start();
  ASSERT_TRUE(form.Loaded());
  ASSERT_TRUE(exp.sim.data.IsOpen());
  FaultyDisplay faulty;
  exp.display = &faulty;
  Touch("vexlorPB.cfg");
  ui.boxes.Expect("VexlorEXP", ui::Answer::Ok, "tbx3: no such text box");
  ui.boxes.whileOpen = [this](const ui::ScriptedMessageBoxes::Shown&) { ui.pump.RunFor(3400ms); };
  ASSERT_TRUE(RunUntilEnded(2s));
  ASSERT_EQ(ui.boxes.shown.size(), 1u);
  EXPECT_EQ(ui.boxes.shown[0].icon, ui::Icon::Critical);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(form.Timer2.Running());
  EXPECT_FALSE(Exists("vexlorPB.cfg"));
  EXPECT_EQ(sound.CallsOf({Op::Quit}).size(), 1u);
  EXPECT_FALSE(exp.sim.vol.IsOpen());
  EXPECT_FALSE(exp.sim.stab.IsOpen());
  EXPECT_FALSE(exp.sim.data.IsOpen());
}

TEST(ExpSounds, VolumeGroupsAndFiles) {
  state::ExpContext exp;
  exp.sd.CallVolumeLevels = {10, 0, 1, 2, 3, 4, 5};
  BuildExpVolumeTable(exp);
  const auto& t = exp.sound.CallVolumeTable;
  EXPECT_EQ(t[23], 0) << "level 10 is full volume";
  EXPECT_EQ(t[40], 0);
  EXPECT_EQ(t[27], -3000);
  EXPECT_EQ(t[34], -2700);
  EXPECT_EQ(t[38], -2400);
  EXPECT_EQ(t[39], -2100);
  EXPECT_EQ(t[54], -1800);
  EXPECT_EQ(t[63], -1500);
  EXPECT_EQ(t[74], -1500);
  for (int i = 64; i <= 70; ++i) EXPECT_EQ(t[static_cast<std::size_t>(i)], 0) << i;

  const auto& paths = CallSoundPaths();
  EXPECT_EQ(paths[0], "\\Wav\\Etc\\速度読上\\Oh006.wav");
  EXPECT_EQ(paths[10], "\\Wav\\Etc\\高度読上\\-1000.wav");
  EXPECT_EQ(paths[52], "\\Wav\\CP\\Flap\\CP_着陸Flap2.wav");
  EXPECT_EQ(paths[70], "\\Wav\\himitu\\ravikGE.wav");
  EXPECT_EQ(paths[74], "\\Wav\\CP\\ChkList\\CP_LndLightOFF.wav");
}

TEST_F(FrmExpTest, TheLayoutTableIsTheLoadedWindow) {
  const ui::FormLayout layout = FrmExpLayout();
  EXPECT_EQ(layout.form, "frmExp");
  form.Start();
  for (const ui::ControlRow& row : layout.rows) {
    ui::Control* c = ui::FindControl(form, row.name);
    ASSERT_NE(c, nullptr) << row.name;
    if (row.name != "キャレット消用") {
      EXPECT_EQ(c->Left(), row.left) << row.name;
    }
    EXPECT_EQ(c->Width(), row.width) << row.name;
  }
}

}  // namespace
}  // namespace vx::callout
