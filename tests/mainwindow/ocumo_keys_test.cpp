// Keys of the viewpoint mode from the main program's key handler to the viewpoint program,
// both in this process on one virtual clock, with the stand-in's simulator behind the
// viewpoint program: every key typed reaches it, in its order, however fast they come.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "announce/flight_window_opener.h"
#include "mainwindow/command_keys.h"
#include "mainwindow/key_mode.h"
#include "mainwindow/key_sequence.h"
#include "mainwindow/pro_program.h"
#include "mainwindow/vexlor_pro.h"
#include "platform/instance_lock.h"
#include "simlink/eye_keys.h"
#include "support/standin_in_process.h"
#include "viewpoint/ocumo_in_process.h"

namespace vx::mainwindow {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kTab = simlink::kVkTab, kEsc = simlink::kVkEsc, kQ = 81;
constexpr int KP(int n) { return simlink::kVkKeypad0 + n; }

class OcumoKeysTest : public ::testing::Test {
 protected:
  OcumoKeysTest() {
    simlink::OpenMainChannels(p.pro);
    p.pro.main.KeyInputMode = kKeyModeFlight;
    StartOcumo(first);
  }
  // The main window's 視点設定 starts the viewpoint program and enters the viewpoint mode;
  // the program loads its window.
  void StartOcumo(vx::test::OcumoInProcess& ocumo) {
    StartViewpointProgram(p.pro);
    ocumo.Start();
  }
  // Esc ends the viewpoint program; its process is gone.
  void EndOcumo(viewpoint::FrmOcumo& window) {
    Burst({kEsc});
    ASSERT_TRUE(p.ui.pump.RunUntil([&] { return !window.Loaded(); }, 1s));
    p.processes.started.back().running = false;
  }
  // The keys typed one after the other, with no time between them.
  void Burst(std::initializer_list<int> keys) {
    for (int k : keys) EXPECT_TRUE(p.hook.Type(k)) << k;
  }
  std::int32_t EyeWord() const { return test::ReadEyeChannel(p.pro.svc.sharedMemoryPrefix); }

  test::ProProgram p;
  vx::test::InProcessStandin standin{p.ui.clock};
  vx::test::OcumoInProcess first{p.ui, standin, p.pro.svc.sharedMemoryPrefix};
  state::OcumoContext& ocumo = first.ctx;
  viewpoint::FrmOcumo& form = first.form;
};

// Tab, 8, 8, 6, 9 in one burst: preset 1, two steps forward, one to the right, zoom in.
TEST_F(OcumoKeysTest, FiveKeysInOneBurstAllReachTheViewpointProgramInOrder) {
  ASSERT_TRUE(form.Loaded());
  ASSERT_EQ(ocumo.view.CurrentViewPreset, 0);
  Burst({kTab, KP(8), KP(8), KP(6), KP(9)});
  p.ui.pump.RunFor(1s);
  EXPECT_EQ(ocumo.view.CurrentViewPreset, 1);
  EXPECT_EQ(form.tbx距離(1).Text(), "28");
  EXPECT_EQ(form.tbx角度(1).Text(), "339");
  EXPECT_EQ(form.tbxズーム(1).Text(), "51");
  EXPECT_EQ(EyeWord(), 88);
  EXPECT_TRUE(p.pro.sim.EyeKeysWaiting.empty());

  // A held key's repeats are not stored up behind it: it stops when it is let go.
  p.hook.Send(platform::KeyPress(KP(8)));
  for (int i = 0; i < 5; ++i) p.hook.Send(platform::KeyRepeat(KP(8)));
  p.hook.Send(platform::KeyRelease(KP(8)));
  p.ui.pump.RunFor(1s);
  EXPECT_EQ(form.tbx距離(1).Text(), "27");
}

// The viewpoint program stops taking keys for a while (as under a box of its own): the
// keys typed meanwhile wait for it, however many, in their order, and the main program's
// handler neither waits for it nor stops passing the keys that are not the viewpoint
// program's. Taking again, it acts on every one of them, and each is told taken as it is
// taken; none is told before.
TEST_F(OcumoKeysTest, AStoppedViewpointProgramActsOnEveryKeyTypedMeanwhileOnceItTakesAgain) {
  ASSERT_TRUE(form.Loaded());
  form.Timer1.SetEnabled(false);
  const auto start = p.ui.clock.MonotonicNanos();
  std::vector<std::string> told;
  for (int i = 0; i < 40; ++i) {
    for (const platform::KeyEvent& e : {platform::KeyPress(KP(2)), platform::KeyRelease(KP(2))}) {
      HandOnForwardedKey(p.pro, p.hook, e, platform::KeyFate([&told, e](std::string_view dropped) {
                           if (!e.release) told.push_back(dropped.empty() ? "taken" : std::string(dropped));
                         }));
    }
  }
  EXPECT_FALSE(p.hook.Type(kQ));
  EXPECT_LT(p.ui.clock.MonotonicNanos() - start, 200'000'000) << "the handler waited";
  p.ui.pump.RunFor(10s);
  EXPECT_EQ(EyeWord(), KP(2));
  EXPECT_EQ(p.pro.sim.EyeKeysWaiting.size(), 39u);
  EXPECT_TRUE(told.empty()) << told.front();

  form.Timer1.SetEnabled(true);
  p.ui.pump.RunFor(4s);
  EXPECT_EQ(form.tbx距離(0).Text(), "80");  // 40 steps back from 40
  EXPECT_EQ(told, std::vector<std::string>(40, "taken"));
  EXPECT_EQ(EyeWord(), 88);
  Burst({KP(8), KP(8), KP(8)});
  p.ui.pump.RunFor(500ms);
  EXPECT_EQ(form.tbx距離(0).Text(), "77");
}

// Esc ends the viewpoint program, and the key typed right after it is written into the
// channel once Esc has been taken, where no viewpoint program takes it. The main window
// drops it when it starts the next viewpoint program ten seconds later: that one does not
// act on it.
TEST_F(OcumoKeysTest, AKeyLeftInTheChannelByAViewpointProgramThatEndedMovesNoOtherEye) {
  ASSERT_TRUE(form.Loaded());
  Burst({kEsc, KP(8)});
  ASSERT_TRUE(p.ui.pump.RunUntil([&] { return !form.Loaded(); }, 1s));
  p.processes.started.back().running = false;
  p.ui.pump.RunFor(1s);
  ASSERT_EQ(EyeWord(), KP(8)) << "the key is left in the channel";

  p.ui.pump.RunFor(10s);
  vx::test::OcumoInProcess next{p.ui, standin, p.pro.svc.sharedMemoryPrefix};
  StartOcumo(next);
  ASSERT_TRUE(next.form.Loaded());
  p.ui.pump.RunFor(1s);
  EXPECT_EQ(next.form.tbx距離(0).Text(), "40");
  EXPECT_EQ(EyeWord(), 88);
  // Its own keys it takes.
  Burst({KP(8)});
  p.ui.pump.RunFor(200ms);
  EXPECT_EQ(next.form.tbx距離(0).Text(), "39");
}

// A key typed right after the click, while the new viewpoint program is still loading, is
// that program's: it is in the channel when the program loads, and the program acts on it.
TEST_F(OcumoKeysTest, AKeyTypedRightAfterTheClickActsInTheNewViewpointProgram) {
  ASSERT_NO_FATAL_FAILURE(EndOcumo(form));
  vx::test::OcumoInProcess next{p.ui, standin, p.pro.svc.sharedMemoryPrefix};
  StartViewpointProgram(p.pro);
  ASSERT_EQ(p.processes.started.size(), 2u);
  Burst({KP(8)});
  ASSERT_EQ(EyeWord(), KP(8));
  next.Start();
  ASSERT_TRUE(next.form.Loaded());
  p.ui.pump.RunFor(200ms);
  EXPECT_EQ(next.form.tbx距離(0).Text(), "39");
  EXPECT_EQ(EyeWord(), 88);
}

// The main window's 視点設定 button and its half-second watch of the viewpoint program,
// with the viewpoint program the click starts.
class NoFlightWindow final : public announce::FlightWindowOpener {
 public:
  bool FlightWindowOpen() const override { return false; }
  void OpenFlightWindow() override {}
};

// What happens in the pumps of the click, before the new program's process is known
// (writing Ocumo.cfg pumps the events).
struct ClickPumpCase {
  const char* name;
  bool watchFallsDue;  // each pump of the click outlasts the watch's interval
  bool keyTyped;       // keypad 8 is typed in the first of them
};
void PrintTo(const ClickPumpCase& c, std::ostream* os) { *os << c.name; }

class ViewpointButtonTest : public ::testing::TestWithParam<ClickPumpCase> {
 protected:
  ViewpointButtonTest() { main.Show(); }

  test::ProProgram p;
  platform::ScriptedInstanceLock lock;
  NoFlightWindow flight;
  VexlorProWindows windows{p.ui.env, p.pro, flight, lock, p.dir.Path() / "ExePro"};
  FrmMain& main = windows.frmMain;
  vx::test::InProcessStandin standin{p.ui.clock};
  vx::test::OcumoInProcess ocumo{p.ui, standin, p.pro.svc.sharedMemoryPrefix};
};

// The viewpoint mode holds from the click for as long as the program it starts runs:
// keypad 8 moves the new program's eye whether typed in the click's pumps or 0.7 s later,
// and Esc ends the program; once it has ended, the mode ends with it.
TEST_P(ViewpointButtonTest, TheModeHoldsFromTheClickForAsLongAsTheProgramItStartsRuns) {
  const ClickPumpCase& c = GetParam();
  ASSERT_TRUE(main.Loaded());
  if (c.watchFallsDue) p.ui.pump.SetPumpStep(std::chrono::milliseconds(main.TimerOcumo.Interval() + 1));
  bool clicking = false, typedInTheClick = false;
  if (c.keyTyped) {
    p.ui.pump.After(0ns, [&] {
      typedInTheClick = clicking;
      EXPECT_TRUE(p.hook.Type(KP(8)));
    });
  }
  clicking = true;
  main.buttonOcumo.PerformClick();
  clicking = false;
  p.ui.pump.SetPumpStep(1ms);
  EXPECT_EQ(typedInTheClick, c.keyTyped);
  ASSERT_EQ(p.processes.started.size(), 1u);
  EXPECT_EQ(p.pro.main.KeyInputMode, kKeyModeViewpoint);

  ocumo.Start();
  ASSERT_TRUE(ocumo.form.Loaded());
  p.ui.pump.RunFor(700ms);
  if (!c.keyTyped) {
    EXPECT_TRUE(p.hook.Type(KP(8)));
  }
  p.ui.pump.RunFor(200ms);
  EXPECT_EQ(ocumo.form.tbx距離(0).Text(), "39");

  EXPECT_TRUE(p.hook.Type(kEsc));
  ASSERT_TRUE(p.ui.pump.RunUntil([&] { return !ocumo.form.Loaded(); }, 1s));
  p.processes.started.back().running = false;
  EXPECT_TRUE(p.ui.pump.RunUntil([&] { return p.pro.main.KeyInputMode == kKeyModeNone; }, 1s));
  EXPECT_FALSE(p.hook.Type(KP(8)));
}

INSTANTIATE_TEST_SUITE_P(ClickPumps, ViewpointButtonTest,
                         ::testing::Values(ClickPumpCase{"TheWatchFallsDue", true, false},
                                           ClickPumpCase{"AKeyIsTyped", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::mainwindow
