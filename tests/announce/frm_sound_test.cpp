// The flight window on the offscreen window system and virtual time: its start sequence
// (first and later flights, no simulator, no sound, resume), its heartbeat, its window
// position, and its end during a group.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "announce/engine_program.h"
#include "announce/frm_sound.h"
#include "announce/group_table.h"
#include "announce/sound_slots.h"
#include "mainfiles/flight_restart.h"
#include "mainwindow/command_keys.h"
#include "platform/key_hook.h"
#include "platform/sim_ipc_client.h"
#include "platform/sim_variable_area.h"
#include "simlink/channels.h"
#include "simlink/simulator_link.h"
#include "ui/file_dialog.h"
#include "ui/popup_menu.h"
#include "ui/ui_env.h"

namespace vx::announce {
namespace {

using namespace std::chrono_literals;
using FF = FlightForm;

// The groups that ran, and what the user does while the next one runs.
std::vector<GroupId> ran;
// Shared by every test in this file, so ListenToKeys clears it. Record takes it with
// std::exchange, so it runs for one group only, and a group started from inside it does not run it
// again.
std::function<void()> duringGroup;

// The runner put in place of group `id`. It notes that the group ran, then does what the user does
// while that group plays, as set in duringGroup.
template <GroupId id>
void Record(state::ProContext&) {
  ran.push_back(id);
  if (auto what = std::exchange(duringGroup, nullptr)) what();
}

template <std::size_t... I>
GroupTable RecordingGroups(std::index_sequence<I...>) {
  GroupTable t = BuiltInGroups();
  ((t[I].runner = Record<static_cast<GroupId>(I)>), ...);
  return t;
}

// The flight window on virtual time, with an in-process simulator link. `p` is declared first and
// `window` after everything it uses, so members are built in the order their references need.
class FrmSoundTest : public ::testing::Test {
 protected:
  // Qt events are handled on each pump so the offscreen widgets act. The finder knows a simulator
  // window (4711), so a flight can connect. The Ocumo control file, the aircraft type "04 …",
  // runway "34L" and GroundStep 5 are set up so the first test can see the start delete, derive or
  // reset them.
  FrmSoundTest() {
    p.alsoOnPump = [] { QCoreApplication::processEvents(); };
    dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    popups.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    finder.windows["FS98MAIN"] = 4711;
    p.pro.svc.sim = &client;
    p.pro.svc.simWindows = &finder;
    p.pro.engine.BgmMode = "OFF";
    p.File("\\ExePro\\VexlorEXP", "#!/bin/sh\n");
    p.File("\\Ocumo.cfg");
    p.Wav("\\Wav\\Etc\\スイッチ音\\-ss1.wav", 0.2);
    p.pro.engine.SoundWindowPosition = {1200, 2400, 0, 0};
    p.pro.files.RouteAirports[0].slot = "1";
    p.pro.files.RouteAirports[1].slot = "2";
    p.pro.briefing.TobBriefing.AircraftTypeText = "04 B75/76 2 Engines";
    p.pro.flight.LandingBriefing.LandingRunway = "34L";
    p.pro.flight.GroundStep = 5;
  }
  // The body runs before any member is destroyed, so the flight's end still has the hook, the
  // groups, the environment and the program it uses.
  ~FrmSoundTest() override {
    if (window.Loaded()) window.Unload();
  }
  // Reads the stab channel into v; -1 stays if nothing is read. The first test writes 1 before the
  // start and expects 0 after it.
  std::int32_t Stab() const {
    std::int32_t v = -1;
    simlink::ReadLongFromChannel(v, p.pro.sim.ChannelHandles.stab);
    return v;
  }

  test::EngineProgram p;
  ui::ScriptedFileDialogs dialogs;
  ui::ScriptedPopupMenus popups;
  // Refers to p's clock, pump, timers and boxes and to the scripted dialogs and popups above, so
  // it must come after all of them.
  ui::UiEnv env{p.clock, p.pump, p.timers, p.boxes, dialogs, popups, "VexlorPro"};
  platform::SimVariableArea area;
  platform::InProcessSimIpcClient client{area};
  platform::InProcessSimWindowFinder finder;
  // Built last of these members: its flight start uses env, the client and the finder through
  // p.pro.svc, which the constructor body sets before any test opens it.
  FrmSound window{env, p.pro};

  // The flight's keys: the desktop's key hook to the main window's key handler, the groups
  // recorded.
  void ListenToKeys() {
    // The recorded groups only take effect once groupTable points at this fixture's table, which
    // lives as long as the test.
    ran.clear();
    duringGroup = nullptr;
    p.pro.engine.groupTable = groups.data();
    hook.SetHandler([this](const platform::KeyEvent& e) { return mainwindow::HandleDesktopKey(p.pro, e); });
    hook.Enable();
  }
  // Keys as the user types them, `gapMs` apart.
  void TypeKeys(std::initializer_list<int> keys, int gapMs = 300) {
    for (int k : keys) {
      p.clock.Advance(std::chrono::milliseconds(gapMs));
      hook.Type(k);
    }
  }
  platform::RecordingKeyHook hook;
  GroupTable groups = RecordingGroups(std::make_index_sequence<kGroupCount>());
};

TEST_F(FrmSoundTest, TheFirstFlightConnectsAndStartsEverythingInOrder) {
  simlink::WriteLongToChannel(1, p.pro.sim.ChannelHandles.stab);
  p.pro.engine.FlightWindowClosed = true;  // the flight before
  window.OpenFlightWindow();
  ASSERT_TRUE(window.Loaded());
  EXPECT_TRUE(window.Visible());
  EXPECT_TRUE(window.Topmost());
  auto& e = p.pro.engine;
  EXPECT_TRUE(e.FlightWindowReady);
  // Two lookups for one connection. The later tests count on that base of 2.
  EXPECT_EQ(finder.lookups.size(), 2u);
  EXPECT_EQ(client.startedWindows, std::vector<std::int64_t>{4711});
  EXPECT_EQ(window.Top(), 1200);
  EXPECT_EQ(window.Left(), 2400);
  // The call-out program's window goes to the right of this one: left 2400 plus this window's
  // width.
  EXPECT_EQ(e.SoundWindowPosition.expLeft, 2400 + window.Width());
  EXPECT_EQ(window.キャレット消用.Left(), -2000);
  // The cabin strip first, then the take-off briefing sheet of a fresh flight.
  EXPECT_EQ(p.forms.shown, (std::vector<FF>{FF::frmCabin, FF::frmTOB}));
  EXPECT_EQ(p.pro.main.KeyInputMode, 2);
  EXPECT_FALSE(p.Exists("\\Ocumo.cfg"));
  EXPECT_TRUE(p.sound.Started());
  EXPECT_NE(e.SoundSlotBuffer[0], 0);
  EXPECT_EQ(e.LastLoadedSlot, 6);
  EXPECT_EQ(e.BgmEngine, 0);
  EXPECT_EQ(p.pro.flight.GroundStep, 0);
  EXPECT_EQ(p.pro.flight.AirStep, 1);
  EXPECT_TRUE(p.Exists("\\vexlorEXP.cfg"));
  EXPECT_TRUE(p.Exists("\\vexlorSD.cfg"));
  ASSERT_EQ(p.processes.started.size(), 1u);
  EXPECT_EQ(p.processes.started[0].program, p.paths.Under("\\ExePro\\VexlorEXP"));
  EXPECT_FALSE(p.processes.started[0].takeFocus);
  EXPECT_EQ(p.pro.flight.AtcChatterState, 2);
  EXPECT_EQ(window.tbxKey.Text(), "音大");
  EXPECT_EQ(p.mainWindow.sequencesCleared, 1);
  EXPECT_EQ(Stab(), 0);
  EXPECT_TRUE(window.Timer2.Running());
  EXPECT_EQ(window.Timer2.Interval(), 490);
  EXPECT_EQ(p.pro.flight.LandingBriefing.LandingRunway, "16R");
  EXPECT_EQ(p.pro.briefing.TobBriefing.AircraftTypeCode, 4);
  EXPECT_TRUE(p.pro.sim.AddonSessionOpen);
  EXPECT_TRUE(p.boxes.shown.empty());
}

// The second opening finds no new window and starts no new simulator client, but it does start a
// second call-out program and numbers the flight 2.
TEST_F(FrmSoundTest, ALaterFlightOfTheRunDoesNotConnectAgainButStartsTheRest) {
  window.OpenFlightWindow();
  window.buttonExit.PerformClick();
  ASSERT_FALSE(window.Loaded());
  EXPECT_TRUE(p.pro.engine.FlightWindowClosed);
  EXPECT_FALSE(p.Exists("\\vexlorEXP.cfg")) << "the call-out program is told to end";
  EXPECT_EQ(p.mainWindow.restored, 1);

  window.OpenFlightWindow();
  ASSERT_TRUE(window.Loaded());
  EXPECT_EQ(finder.lookups.size(), 2u);
  EXPECT_EQ(client.startedWindows.size(), 1u);
  EXPECT_EQ(p.processes.started.size(), 2u);
  EXPECT_TRUE(window.Timer2.Running());
  EXPECT_EQ(p.pro.engine.FlightId, 2u);
}

// With no simulator window found, only the box is shown. No timer is left, and the main window is
// restored once.
TEST_F(FrmSoundTest, WithoutASimulatorNothingStartsAndTheWindowClosesItself) {
  finder.windows.clear();
  p.boxes.Expect("VexlorPro", ui::Answer::Ok, "ＦＳが実行されていません");
  window.OpenFlightWindow();
  EXPECT_EQ(p.boxes.shown.at(0).icon, ui::Icon::Exclamation);
  EXPECT_FALSE(window.Loaded());
  EXPECT_FALSE(p.pro.engine.FlightWindowReady);
  EXPECT_TRUE(p.processes.started.empty());
  EXPECT_EQ(p.sound.CallsOf({platform::RecordingSoundDevice::Op::Init}).size(), 1u) << "the fixture's own only";
  EXPECT_FALSE(window.Timer2.Running());
  EXPECT_EQ(p.timers.Count(), 0u);
  EXPECT_EQ(p.mainWindow.restored, 1);
}

TEST_F(FrmSoundTest, WithoutSoundTheStartStopsThere) {
  p.sound.failInit = true;
  p.boxes.Expect("VexlorPro", ui::Answer::Ok, "DirectSoundは使えません。");
  window.OpenFlightWindow();
  EXPECT_FALSE(window.Loaded());
  EXPECT_TRUE(p.processes.started.empty()) << "no call-out program";
  EXPECT_FALSE(p.Exists("\\vexlorEXP.cfg"));
  EXPECT_EQ(p.timers.Count(), 0u) << "no heartbeat";
  // The flight's windows (the cabin strip, the prompts that may still ask) close with it.
  EXPECT_EQ(p.forms.flightWindowsUnloaded, 1);
  EXPECT_EQ(p.boxes.shown.size(), 1u);
}

// With MIDI but an empty playlist, no music engine is chosen. Then one playlist path makes the
// engine 1 even though the call-out program fails to start.
TEST_F(FrmSoundTest, MidiWithoutFilesOpensNoMusicAndTheCallOutProgramMayHaveItsExtension) {
  p.pro.engine.BgmMode = "MIDI";
  p.File("\\ExePro\\VexlorEXP.exe", "");
  window.OpenFlightWindow();
  EXPECT_EQ(p.pro.engine.BgmEngine, 0);
  const auto musicInits = p.music.CallsOf(platform::RecordingMusicDevice::Op::Init).size();
  EXPECT_EQ(musicInits, 1u) << "the fixture's own only";
  EXPECT_EQ(p.processes.started.at(0).program, p.paths.Under("\\ExePro\\VexlorEXP.exe"));
  window.Unload();

  p.pro.engine.BgmPlaylist.count = 1;
  p.pro.engine.BgmPlaylist.paths[0] = "/music/a.mid";
  p.processes.failStart = true;
  p.boxes.Expect("VexlorPro", ui::Answer::Ok, "ファイルが見つかりません。");
  window.OpenFlightWindow();
  EXPECT_EQ(p.pro.engine.BgmEngine, 1);
  EXPECT_EQ(p.music.CallsOf(platform::RecordingMusicDevice::Op::Init).size(), musicInits + 1);
  EXPECT_TRUE(window.Timer2.Running()) << "the flight goes on without call-outs";
}

// The snapshot is saved with one airline and then overwritten in memory. A declined resume leaves
// "other" and BEGIN.cfg in place; an accepted one brings back the saved airline, shows only the
// cabin strip and deletes BEGIN.cfg.
TEST_F(FrmSoundTest, AResumeDeclinedOpensTheBriefingSheetAndOneAcceptedLoadsTheSnapshot) {
  p.pro.briefing.TobBriefing.AirlineName = "resumed airline";
  ASSERT_TRUE(mainfiles::SaveFlightRestart(p.pro));
  p.pro.briefing.TobBriefing.AirlineName = "other";
  p.File("\\BEGIN.cfg");
  p.pro.main.ResumeRequested = false;
  window.OpenFlightWindow();
  EXPECT_EQ(p.forms.shown.back(), FF::frmTOB);
  EXPECT_EQ(p.pro.briefing.TobBriefing.AirlineName, "other");
  EXPECT_TRUE(p.Exists("\\BEGIN.cfg"));
  window.Unload();

  p.forms.shown.clear();
  p.pro.main.ResumeRequested = true;
  window.OpenFlightWindow();
  EXPECT_EQ(p.forms.shown, std::vector<FF>{FF::frmCabin});
  EXPECT_EQ(p.pro.briefing.TobBriefing.AirlineName, "resumed airline");
  EXPECT_FALSE(p.Exists("\\BEGIN.cfg"));
}

TEST_F(FrmSoundTest, TheHeartbeatServesARequestOnItsNextTickAndFollowsTheWindowsPlace) {
  window.OpenFlightWindow();
  p.pump.RunFor(600ms);
  // The position file is removed after the first heartbeats, so any later write must come from a
  // move.
  p.paths.DeleteIfExists("\\vexlorSD.cfg");
  p.pump.RunFor(1000ms);
  EXPECT_FALSE(p.Exists("\\vexlorSD.cfg")) << "an unmoved window writes nothing";

  p.pro.engine.AnnounceRequest = 17;  // the ground's empty step
  const auto t0 = p.Now();
  ASSERT_TRUE(p.pump.RunUntil([&] { return p.pro.engine.AnnounceRequest == 0; }, 2s));
  // Now() is in nanoseconds: 490'000'000 ns is one Timer2 interval of 490 ms, so the request was
  // served by the first tick after it was set.
  EXPECT_LE(p.Now() - t0, 490'000'000);
  EXPECT_EQ(p.pro.flight.GroundStep, 8);

  window.Move(3000, 900);
  // 500 ms is longer than one 490 ms interval, so at least one heartbeat sees the moved place and
  // writes it.
  p.pump.RunFor(500ms);
  EXPECT_TRUE(p.Exists("\\vexlorSD.cfg"));
  EXPECT_EQ(p.pro.engine.SoundWindowPosition.top, 900);
  EXPECT_EQ(p.pro.engine.SoundWindowPosition.left, 3000);
  EXPECT_EQ(p.pro.engine.SoundWindowPosition.expTop, 900);
  EXPECT_EQ(p.pro.engine.SoundWindowPosition.expLeft, 3000 + window.Width());
}

// The simulator goes away mid-flight: told once, however many heartbeats follow; when it
// answers again (another window on the same link) the flight takes it up and reads it.
TEST_F(FrmSoundTest, ALostSimulatorIsToldOnceAndTakenUpAgainWhenItAnswers) {
  window.OpenFlightWindow();
  p.pump.RunFor(1s);
  ASSERT_TRUE(p.boxes.shown.empty());
  client.dead = true;
  finder.windows.clear();
  p.boxes.Expect("VexlorPro", ui::Answer::Ok, "ＦＳが実行されていません");
  p.pump.RunFor(20s);
  ASSERT_EQ(p.boxes.shown.size(), 1u) << "one box, not one a heartbeat";
  EXPECT_EQ(p.boxes.shown[0].text, "ＦＳが実行されていません");
  EXPECT_EQ(p.boxes.shown[0].icon, ui::Icon::Exclamation);
  const std::size_t lookupsWhileGone = finder.lookups.size();
  // Over 20 s, besides the 2 lookups of the opening, the bounds allow 7 to 11 rounds counted at
  // two lookups each. That is about one round per two seconds.
  EXPECT_GE(lookupsWhileGone, 2u + 2 * 7) << "looked for again every two seconds or so";
  EXPECT_LE(lookupsWhileGone, 2u + 2 * 11) << "not on every heartbeat";

  client.dead = false;
  finder.windows["FS98MAIN"] = 4712;
  p.pump.RunFor(3s);
  EXPECT_EQ(client.startedWindows, (std::vector<std::int64_t>{4711, 4712}));
  EXPECT_EQ(p.pro.sim.SimWindow, 4712);
  // 21 * 256 = 5376 at 0x11D0, read back as 21 degrees.
  area.Set(0x11D0, 2, 21 * 256);
  simlink::ReadSimulatorState(p.pro);
  EXPECT_EQ(p.pro.sim.OutsideTemperature, 21) << "values flow again";

  // Gone a second time: told again, once.
  client.dead = true;
  p.boxes.Expect("VexlorPro", ui::Answer::Ok, "ＦＳが実行されていません");
  p.pump.RunFor(5s);
  EXPECT_EQ(p.boxes.shown.size(), 2u);
}

// The main window's close stops the link while the flight window still runs: no loss.
TEST_F(FrmSoundTest, ALinkTheProgramStopsIsNoLoss) {
  window.OpenFlightWindow();
  p.pump.RunFor(1s);
  // Stopped by the program itself, so the heartbeats that follow neither tell a loss nor start the
  // client again.
  simlink::StopSimulatorLink(p.pro);
  p.pump.RunFor(5s);
  EXPECT_TRUE(p.boxes.shown.empty());
  EXPECT_EQ(client.startedWindows.size(), 1u) << "not started again";
}

// The call-out program of the flight ends by itself during it: told once, and not started
// again. One told to end (its control file deleted, as the main window's close does while
// the flight window still runs) is not told.
TEST_F(FrmSoundTest, TheCallOutProgramEndingByItselfDuringTheFlightIsToldOnce) {
  window.OpenFlightWindow();
  p.pump.RunFor(1s);
  ASSERT_EQ(p.processes.started.size(), 1u);
  // The first call-out program stops without its control file being deleted, which counts as
  // ending by itself.
  p.processes.started[0].running = false;
  p.boxes.Expect("VexlorPro", ui::Answer::Ok, "VexlorEXPが終了しました。");
  p.pump.RunFor(5s);
  ASSERT_EQ(p.boxes.shown.size(), 1u);
  EXPECT_EQ(p.boxes.shown[0].icon, ui::Icon::Exclamation);
  EXPECT_EQ(p.processes.started.size(), 1u) << "not started again";
  EXPECT_FALSE(p.pro.main.CallOutProcess);

  window.buttonExit.PerformClick();
  window.OpenFlightWindow();  // the next flight starts its own
  p.pump.RunFor(1s);
  ASSERT_EQ(p.processes.started.size(), 2u);
  // Deleting the control file before the process stops marks it as told to end, so the box count
  // stays at 1.
  p.paths.DeleteIfExists("\\vexlorEXP.cfg");
  p.processes.started[1].running = false;
  p.pump.RunFor(2s);
  EXPECT_EQ(p.boxes.shown.size(), 1u);
}

// A 30 s recording is long enough that the exit at 5 s falls while it plays. The landing file is
// removed and the aircraft is put at 9000 ft above ground.
TEST_F(FrmSoundTest, ClosingDuringAGroupSilencesItAndDeletesTheHandoverFilesButEyeRet) {
  p.Wav("\\Wav\\CA1\\15分前.wav", 30);
  p.pro.briefing.CabinAttendantChoice = 1;
  window.OpenFlightWindow();
  for (const char* f : {"\\EyeCheck.cfg", "\\EyeView.cfg", "\\EyeDoor.cfg", "\\EyeCargo.cfg", "\\vexlorPB.cfg",
                        "\\vexlorLND.cfg", "\\EyeRet.cfg"})
    p.File(f);
  p.paths.DeleteIfExists("\\vexlorLND.cfg");
  p.pro.flight.LandingCallState = 2;
  p.WriteFlightData(9000);
  p.pump.After(5s, [&] { window.buttonExit.PerformClick(); });
  p.pump.RunFor(6s);
  ASSERT_FALSE(window.Loaded());
  for (const char* f : {"\\Ocumo.cfg", "\\EyeCheck.cfg", "\\EyeView.cfg", "\\EyeDoor.cfg", "\\EyeCargo.cfg",
                        "\\vexlorEXP.cfg", "\\vexlorPB.cfg", "\\vexlorSD.cfg", "\\vexlorLND.cfg"})
    EXPECT_FALSE(p.Exists(f)) << f;
  EXPECT_TRUE(p.Exists("\\EyeRet.cfg"));
  const auto played = p.Timeline();
  ASSERT_EQ(played.size(), 1u);
  // The one sound ends before the close is over, so the close cut it short instead of letting its
  // 30 s run out.
  EXPECT_LT(played[0].endMs, p.Ms(p.Now()));
  EXPECT_EQ(p.sound.LiveBuffers(), 0);
  EXPECT_FALSE(p.sound.Started());
  EXPECT_FALSE(p.pro.engine.DispatcherBusy);
  EXPECT_EQ(p.pro.main.KeyInputMode, 0);
  EXPECT_EQ(p.timers.Count(), 0u);
  EXPECT_EQ(p.forms.flightWindowsUnloaded, 1);
  EXPECT_EQ(p.mainWindow.restored, 1);
  EXPECT_FALSE(p.pro.sim.AddonSessionOpen);
  // The add-on link records a session when it opens and another when it closes.
  EXPECT_EQ(p.addon.sessions.size(), 2u) << "opened and closed";
}

// The heartbeat falls due while the key handler is at the last key of C A 1: the group
// runs from the heartbeat's own tick, not inside the handler, so the keys typed while it
// plays are taken, and a group they ask for runs after it.
TEST_F(FrmSoundTest, KeysTypedWhileAGroupPlaysActAfterIt) {
  window.OpenFlightWindow();
  ListenToKeys();
  p.WriteFlightData(0);
  p.pump.RunFor(1s);
  duringGroup = [this] { TypeKeys({'C', 'A', '3'}); };
  TypeKeys({'C', 'A'});
  // The 600 ms gap lets the 490 ms heartbeat fall due inside the handler's pump for the last key.
  // The group still runs from the tick, and the keys typed while it plays ask for G3 after it.
  TypeKeys({'1'}, 600);  // the heartbeat is due in the handler's pump
  ASSERT_TRUE(p.pump.RunUntil([&] { return ran.size() >= 2; }, 5s)) << "ran " << ran.size();
  EXPECT_EQ(ran, (std::vector<GroupId>{GroupId::G1, GroupId::G3}));
  EXPECT_EQ(p.pro.flight.GroundStep, 4);
}

// C A 3 typed in the pump that takes the landing signal file: the landing brings G5, and the
// typed group comes after it.
TEST_F(FrmSoundTest, TheLandingBringsItsGroupAndAKeyTypedAsItIsTakenComesAfter) {
  window.OpenFlightWindow();
  ListenToKeys();
  p.WriteFlightData(0);
  p.pump.RunFor(1s);
  // Shared so the std::function that stores the lambda and the test both see the same flag.
  const auto typed = std::make_shared<bool>(false);
  // The previous pump work is captured by copy before alsoOnPump is replaced, so Qt events are
  // still handled. The keys are typed once, on the pump where the landing file has been taken but
  // no group has run yet.
  p.alsoOnPump = [this, typed, pumpBefore = p.alsoOnPump] {
    pumpBefore();
    if (*typed || p.Exists("\\vexlorLND.cfg") || !ran.empty()) return;
    *typed = true;
    TypeKeys({'C', 'A', '3'});
  };
  p.File("\\vexlorLND.cfg");
  ASSERT_TRUE(p.pump.RunUntil([&] { return ran.size() >= 2; }, 5s)) << "ran " << ran.size();
  EXPECT_TRUE(*typed);
  EXPECT_EQ(ran, (std::vector<GroupId>{GroupId::G5, GroupId::G3}));
}

// Help from the flight marks where it came from, and the command panel is both shown and asked
// for.
TEST_F(FrmSoundTest, HelpOpensTheCommandPanelOnTop) {
  window.OpenFlightWindow();
  window.buttonHelp.PerformClick();
  EXPECT_TRUE(p.pro.main.HelpFromFlight);
  EXPECT_EQ(p.forms.shown.back(), FF::frmHelp);
  EXPECT_EQ(p.forms.asked.back(), FF::frmHelp);
}

}  // namespace
}  // namespace vx::announce
