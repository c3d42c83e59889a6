// The real flight window on the offscreen window system, the real clock and event pump,
// SDL sound, against a running fs-standin: the flight starts, a request is served on the
// next heartbeat, and the flight ends; the heartbeat does not run again under its own box.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "announce/group_table.h"
#include "announce/sound_slots.h"
#include "simlink/channels.h"
#include "simlink/simulator_link.h"
#include "support/real_flight_program.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"

namespace vx::announce {
namespace {

using namespace std::chrono_literals;

// One application object for the process, kept to its end (the window system's own
// objects go first at exit).
QApplication& App() {
  static int argc = 1;
  static char name[] = "flight_window_integration_test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Counts the heartbeats of the flight window: each one turns the refresh of the progress
// text on or off, and the test looks after every pump of the loop.
struct Heartbeats {
  explicit Heartbeats(const state::EngineState& e) : e(e), last(e.ProgressRefreshToggle) {}
  int Seen() {
    if (e.ProgressRefreshToggle != last) {
      last = e.ProgressRefreshToggle;
      ++seen;
    }
    return seen;
  }
  const state::EngineState& e;
  bool last;
  int seen = 0;
};

// Built-in groups whose runners play nothing: they run on virtual time in their own tests.
GroupTable SilentGroups() {
  GroupTable groups = BuiltInGroups();
  for (GroupId id : {GroupId::G1, GroupId::A1, GroupId::A2, GroupId::A3, GroupId::A4, GroupId::A5, GroupId::A6,
                     GroupId::A7, GroupId::A8, GroupId::A9})
    groups[static_cast<std::size_t>(id)].runner = nullptr;
  return groups;
}

TEST(FlightWindowIntegration, AgainstTheStandInTheHeartbeatServesEachRequestOnItsNextTick) {
  App();
  test::StandinProcess standin({"--start", "2024-05-01 09:30:00"});
  ASSERT_TRUE(standin.Running());
  test::TempDir base;
  test::RealFlightProgram program(standin, base.Path());
  auto& pro = program.pro;
  auto& e = pro.engine;
  program.boxes.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };

  program.window->OpenFlightWindow();
  ASSERT_TRUE(program.window->Loaded());
  EXPECT_TRUE(e.FlightWindowReady);
  EXPECT_EQ(pro.sim.SimWindow, standin.Pid());
  EXPECT_TRUE(program.window->Timer2.Running());
  EXPECT_TRUE(program.tob.Loaded()) << "the briefing sheet of a fresh flight";
  EXPECT_TRUE(base.ReadBytes("vexlorEXP.cfg").size() > 0);

  // A request on the ground: served by the next heartbeat. Its group (the take-off
  // briefing, whose timed rows take a minute and a half) plays nothing here, nor do the
  // in-flight groups that "next" runs below.
  GroupTable groups = SilentGroups();
  e.groupTable = groups.data();
  e.AnnounceRequest = 11;
  Heartbeats beats(e);
  ASSERT_TRUE(program.RunUntil([&] { return beats.Seen() > 0 && e.AnnounceRequest == 0; }, 5000ms));
  EXPECT_EQ(beats.Seen(), 1) << "served by the first heartbeat after the request";
  EXPECT_EQ(pro.flight.GroundStep, 2);

  // The call-out program's flight data record says the aircraft climbs: "next" runs the
  // first in-flight step and saves the flight for a resume.
  state::FlightDataRecord record;
  record.heightAboveGroundFt = 3000;
  record.altitudeFt = 3200;
  ASSERT_TRUE(simlink::WriteDataChannel(record, pro.sim.ChannelHandles.data));
  e.AnnounceRequest = 20;
  Heartbeats next(e);
  ASSERT_TRUE(program.RunUntil([&] { return next.Seen() > 0 && e.AnnounceRequest == 0; }, 5000ms));
  EXPECT_EQ(next.Seen(), 1) << "served by the first heartbeat after the request";
  EXPECT_EQ(pro.sim.HeightAboveGround, 3000);
  EXPECT_EQ(pro.flight.AirStep, 3);
  EXPECT_TRUE(std::filesystem::exists(base.Path() / "FlightRestart.cfg"));

  // The landing signal file of the call-out program, back on the ground.
  record.heightAboveGroundFt = 0;
  simlink::WriteDataChannel(record, pro.sim.ChannelHandles.data);
  base.WriteBytes("vexlorLND.cfg", ";\r\n");
  ASSERT_TRUE(program.RunUntil([&] { return pro.flight.GroundStep == 6; }, 5000ms));
  EXPECT_FALSE(std::filesystem::exists(base.Path() / "vexlorLND.cfg"));

  program.window->buttonExit.PerformClick();
  EXPECT_FALSE(program.window->Loaded());
  EXPECT_FALSE(std::filesystem::exists(base.Path() / "vexlorEXP.cfg"));
  EXPECT_FALSE(program.cabin.Loaded());
  EXPECT_TRUE(e.FlightWindowClosed);
  EXPECT_TRUE(program.boxes.shown.empty());
}

// The stand-in is killed mid-flight: the flight window tells it once over many heartbeats;
// a stand-in started again on the same socket is taken up, and its values are read.
TEST(FlightWindowIntegration, ALostStandInIsToldOnceAndOneOnTheSameSocketIsTakenUp) {
  App();
  test::TempDir folders;
  test::StandinProcess first(folders.Path() / "sim", "again_", {"--start", "2024-05-01 09:30:00"});
  test::TempDir base;
  test::RealFlightProgram program(first, base.Path());
  auto& pro = program.pro;
  program.boxes.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
  program.window->OpenFlightWindow();
  ASSERT_TRUE(program.window->Loaded());
  ASSERT_EQ(pro.sim.SimWindow, first.Pid());
  Heartbeats linked(pro.engine);
  ASSERT_TRUE(program.RunUntil([&] { return linked.Seen() >= 2; }, 5000ms)) << "the heartbeat follows the link";

  first.Kill();
  program.boxes.Expect("VexlorPro", ui::Answer::Ok, "ＦＳが実行されていません");
  ASSERT_TRUE(program.RunUntil([&] { return !program.boxes.shown.empty(); }, 5000ms)) << "the loss is told";
  Heartbeats after(pro.engine);
  ASSERT_TRUE(program.RunUntil([&] { return after.Seen() >= 6; }, 10000ms)) << "the heartbeat goes on";
  ASSERT_EQ(program.boxes.shown.size(), 1u) << "once, not on every heartbeat";
  EXPECT_EQ(program.boxes.shown[0].text, "ＦＳが実行されていません");

  test::StandinProcess second(folders.Path() / "sim", "again_", {"--start", "2024-05-01 11:00:00"});
  ASSERT_EQ(second.Ctl({"set", "0x11D0", "2", "5376"}).exitCode, 0);  // 21 C
  ASSERT_TRUE(program.RunUntil([&] { return pro.sim.SimWindow == second.Pid(); }, 10000ms));
  simlink::ReadSimulatorState(pro);
  EXPECT_EQ(pro.sim.OutsideTemperature, 21);
  EXPECT_EQ(pro.sim.SimRawValues.Get(state::SimVar::Temperature), 5376);

  program.window->buttonExit.PerformClick();
  EXPECT_EQ(program.boxes.shown.size(), 1u);
}

// The box that tells the lost stand-in comes from a heartbeat. While the user has not yet
// answered it, the heartbeat does not run again, however many heartbeats fall due: a
// request made meanwhile (a key of the user's) is not served under the box, but by the
// heartbeat that showed it, once it is answered.
TEST(FlightWindowIntegration, TheHeartbeatDoesNotRunAgainUnderItsOwnBox) {
  App();
  test::TempDir folders;
  test::StandinProcess standin(folders.Path() / "sim", "held_", {"--start", "2024-05-01 09:30:00"});
  test::TempDir base;
  test::RealFlightProgram program(standin, base.Path());
  auto& pro = program.pro;
  auto& e = pro.engine;
  GroupTable groups = SilentGroups();
  e.groupTable = groups.data();
  program.boxes.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
  program.window->OpenFlightWindow();
  ASSERT_TRUE(program.window->Loaded());
  Heartbeats linked(e);
  ASSERT_TRUE(program.RunUntil([&] { return linked.Seen() >= 2; }, 5000ms)) << "the heartbeat follows the link";

  // A timer of the program's own pace that no box holds: three of its ticks under the box
  // and the heartbeat has fallen due at least twice meanwhile.
  auto& timers = program.env.timers;
  int paced = 0;
  const auto pace = timers.Create([&] { ++paced; });
  timers.SetInterval(pace, kHeartbeatMs);
  timers.SetEnabled(pace, true);
  bool servedUnderTheBox = false, paceRan = false;
  program.boxes.Expect("VexlorPro", ui::Answer::Ok, "ＦＳが実行されていません");
  program.boxes.whileOpen = [&](const ui::ScriptedMessageBoxes::Shown&) {
    e.AnnounceRequest = 11;
    const int from = paced;
    paceRan = program.RunUntil([&] { return paced >= from + 3 || e.AnnounceRequest == 0; }, 10000ms);
    servedUnderTheBox = e.AnnounceRequest == 0;
  };
  standin.Kill();
  ASSERT_TRUE(program.RunUntil([&] { return !program.boxes.shown.empty(); }, 5000ms)) << "the loss is told";
  program.boxes.whileOpen = nullptr;
  timers.Destroy(pace);
  EXPECT_TRUE(paceRan) << "heartbeats fell due under the box";
  EXPECT_FALSE(servedUnderTheBox) << "the heartbeat ran again under its own box";
  EXPECT_TRUE(program.RunUntil([&] { return e.AnnounceRequest == 0; }, 5000ms)) << "served once the box is answered";
  EXPECT_EQ(pro.flight.GroundStep, 2);
  EXPECT_EQ(program.boxes.shown.size(), 1u);

  program.window->buttonExit.PerformClick();
  EXPECT_FALSE(program.window->Loaded());
}

}  // namespace
}  // namespace vx::announce
