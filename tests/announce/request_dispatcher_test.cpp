// The dispatcher's request tables as a table of cases, "next", the landing signal file,
// the departure clock and the progress text.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "announce/background_music.h"
#include "announce/departure_clock.h"
#include "announce/engine_program.h"
#include "announce/group_table.h"
#include "announce/request_dispatcher.h"
#include "simlink/channels.h"

namespace vx::announce {
namespace {

// Each group id the recording runners were called with, in call order. It is a global because the
// runners are plain functions, so each test clears it after setup and before serving.
std::vector<GroupId> ran;

// A runner that only appends its own id, so a test sees which group the dispatcher chose without
// playing any recording.
template <GroupId id>
void Record(state::ProContext&) {
  ran.push_back(id);
}

template <std::size_t... I>
GroupTable RecordingGroups(std::index_sequence<I...>) {
  GroupTable t = BuiltInGroups();
  ((t[I].runner = Record<static_cast<GroupId>(I)>), ...);
  return t;
}

// One request row. Rows are built positionally, so the defaulted fields after airAfter must be
// given in order: the international A4 row spells out all four flags to reach arrivalSlot.
struct Case {
  const char* name;
  std::int32_t heightFt;
  std::int16_t groundStep;
  std::int16_t airStep;
  std::int16_t request;
  std::optional<GroupId> group;  // the group run
  std::int16_t groundAfter;
  std::int16_t airAfter;
  bool saved = false;         // FlightRestart.cfg written after the group
  bool takeoff = false;       // 1 written to VEXLORPRO_STAB
  bool musicStopped = false;  // the music stopped before the group
  bool resumeDeleted = false;
  // Route airport 1's slot. The A4 rows show that "12" sends the air step to 7 and "120" sends it
  // to 6.
  std::string arrivalSlot = "12";
};
// Lets gtest print a row by its name in failure output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RequestTableTest : public ::testing::TestWithParam<Case> {};

TEST_P(RequestTableTest, RunsTheGroupAndMovesTheSteps) {
  const Case& c = GetParam();
  test::EngineProgram p;
  p.StartFlight();
  // The engine keeps only a pointer to this table's data, so the table must live until the request
  // has been served.
  const GroupTable groups = RecordingGroups(std::make_index_sequence<kGroupCount>());
  p.pro.engine.groupTable = groups.data();
  p.pro.files.RouteAirports[0].slot = "5";
  p.pro.files.RouteAirports[1].slot = c.arrivalSlot;
  // The "old" contents let the check below tell a freshly written FlightRestart.cfg from the
  // untouched one.
  p.File("\\FlightRestart.cfg", "old");
  p.File("\\FlightRestart内容.cfg", "old");
  auto& e = p.pro.engine;
  // One 600 s track started here makes BgmPlaying true before the request, so rows with
  // musicStopped expect it to be false afterwards.
  e.BgmEngine = 1;
  e.BgmPlaylist.count = 1;
  e.BgmPlaylist.paths[0] = "/music/a.mid";
  p.music.lengthMs["/music/a.mid"] = 600000;
  StartBgmByMode(p.pro);
  p.pro.flight.GroundStep = c.groundStep;
  p.pro.flight.AirStep = c.airStep;
  p.WriteFlightData(c.heightFt);
  // 7 is a marker: rows with takeoff expect the group to overwrite it with 1, and the rest expect
  // 7 still there.
  simlink::WriteLongToChannel(7, p.pro.sim.ChannelHandles.stab);
  ran.clear();

  e.AnnounceRequest = c.request;
  ServiceAnnouncementRequest(p.pro);

  if (c.group) {
    EXPECT_EQ(ran, std::vector<GroupId>{*c.group});
  } else {
    EXPECT_TRUE(ran.empty());
  }
  EXPECT_EQ(p.pro.flight.GroundStep, c.groundAfter);
  EXPECT_EQ(p.pro.flight.AirStep, c.airAfter);
  // saved holds only if the file still exists and its bytes are no longer "old".
  EXPECT_EQ(p.dir.ReadBytes("FlightRestart.cfg") != "old" && p.Exists("\\FlightRestart.cfg"), c.saved);
  EXPECT_EQ(!p.Exists("\\FlightRestart.cfg"), c.resumeDeleted);
  EXPECT_EQ(!p.Exists("\\FlightRestart内容.cfg"), c.resumeDeleted);
  std::int32_t stab = 0;
  simlink::ReadLongFromChannel(stab, p.pro.sim.ChannelHandles.stab);
  EXPECT_EQ(stab, c.takeoff ? 1 : 7);
  EXPECT_EQ(p.pro.flight.BgmPlaying, !c.musicStopped);
  // Every row, whatever it ran, consumes the request and leaves the dispatcher idle.
  EXPECT_EQ(e.AnnounceRequest, 0);
  EXPECT_FALSE(e.DispatcherBusy);
}

using G = GroupId;
// Request 20 picks the next group by height: at 200 ft, ground step 0 runs G0; at 201 ft the air
// table's A1 runs. Requests 11 to 18 run the group of their number at either height and set the
// step, e.g. A3 sends air step 3 to 2 and A5 sends 5 to 4. Ground 17 and 18 run nothing yet move
// the step. Request 10 in the air resets the air step to 1. Request 58 leaves the steps and stops
// the music.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestTableTest,
    ::testing::Values(
        Case{"next_at_200ft_is_the_ground_step", 200, 0, 1, 20, G::G0, 1, 1},
        Case{"next_at_201ft_is_the_air_step", 201, 0, 1, 20, G::A1, 0, 3, true},
        Case{"G1", 0, 1, 1, 11, G::G1, 2, 1},
        Case{"G2_saves", 0, 2, 1, 12, G::G2, 3, 1, true},
        Case{"G3_saves", 0, 3, 1, 13, G::G3, 4, 1, true},
        Case{"G4_stops_music_triggers_takeoff_saves", 0, 4, 1, 14, G::G4, 5, 1, true, true, true},
        Case{"G5", 0, 5, 1, 15, G::G5, 6, 1},
        // G6 deletes the resume files itself, with the flight's recording (arrival tests).
        Case{"G6", 0, 6, 1, 16, G::G6, 7, 1},
        Case{"ground_17_only_steps", 0, 7, 1, 17, std::nullopt, 8, 1},
        Case{"ground_18_only_steps", 0, 8, 1, 18, std::nullopt, 9, 1},
        Case{"next_after_the_empty_ground_steps_is_G9", 0, 9, 1, 20, G::G9, 9, 1},
        Case{"air_10_runs_nothing_and_resets", 5000, 3, 7, 10, std::nullopt, 3, 1},
        Case{"A1_saves", 5000, 5, 1, 11, G::A1, 5, 3, true},
        Case{"A2", 5000, 5, 3, 12, G::A2, 5, 5},
        Case{"A3", 5000, 5, 3, 13, G::A3, 5, 2},
        Case{"A4_domestic_goes_to_A7", 5000, 5, 6, 14, G::A4, 5, 7, true},
        Case{"A4_international_goes_to_A6", 5000, 5, 6, 14, G::A4, 5, 6, true, false, false, false, "120"},
        Case{"A5", 5000, 5, 5, 15, G::A5, 5, 4},
        Case{"A6", 5000, 5, 6, 16, G::A6, 5, 7},
        Case{"A7", 5000, 5, 7, 17, G::A7, 5, 8},
        Case{"A8_stops_music", 5000, 5, 8, 18, G::A8, 5, 9, false, false, true},
        Case{"next_at_A9_repeats_A9", 5000, 5, 9, 20, G::A9, 5, 9},
        Case{"sound_command_leaves_the_steps", 5000, 5, 4, 58, std::nullopt, 5, 4, false, false, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The engine is pointed at the member table, so a test that swaps a runner in groups after
// construction has the dispatcher call the new runner.
class DispatcherTest : public ::testing::Test {
 protected:
  DispatcherTest() {
    p.StartFlight();
    p.pro.engine.groupTable = groups.data();
    p.pro.files.RouteAirports[0].slot = "5";
    p.pro.files.RouteAirports[1].slot = "12";
    ran.clear();
  }
  test::EngineProgram p;
  GroupTable groups = RecordingGroups(std::make_index_sequence<kGroupCount>());
};

TEST_F(DispatcherTest, TheLandingSignalRequestsArrivalOnTheGroundAndA5DuringAClimb) {
  p.WriteFlightData(3000);
  p.File("\\vexlorLND.cfg");
  p.pro.engine.AnnounceRequest = 12;  // served after the landing's group
  ServiceAnnouncementRequest(p.pro);
  // The landing file wins over the waiting request 12. This call runs only A5, sets the air step
  // to 4 and deletes the file, leaving 12 for the next call.
  EXPECT_EQ(ran, std::vector<GroupId>{GroupId::A5});
  EXPECT_FALSE(p.Exists("\\vexlorLND.cfg"));
  EXPECT_EQ(p.pro.flight.AirStep, 4);
  // Still at 3000 ft, the waiting 12 is served as A2.
  ServiceAnnouncementRequest(p.pro);
  EXPECT_EQ(ran, (std::vector<GroupId>{GroupId::A5, GroupId::A2}));

  p.WriteFlightData(0);
  p.File("\\vexlorLND.cfg");
  ServiceAnnouncementRequest(p.pro);
  // The second call finds neither the file nor a request, so only G5 is added. Ground step 6
  // matches the G5 row of the table.
  ServiceAnnouncementRequest(p.pro);
  EXPECT_EQ(ran, (std::vector<GroupId>{GroupId::A5, GroupId::A2, GroupId::G5}));
  EXPECT_EQ(p.pro.flight.GroundStep, 6);
}

TEST_F(DispatcherTest, ARequestWrittenDuringAGroupIsServedByTheNextTick) {
  // The swapped G1 runner writes request 13 while the group runs.
  groups[static_cast<std::size_t>(GroupId::G1)].runner = [](state::ProContext& pro) {
    state::PutRequest(pro.engine, 13);  // the key hook during the group
  };
  p.pro.engine.AnnounceRequest = 11;
  ServiceAnnouncementRequest(p.pro);
  EXPECT_EQ(p.pro.flight.GroundStep, 2);
  // 13 survives the call, so the served request 11 is taken before the group runs; clearing it
  // afterwards would lose 13.
  EXPECT_EQ(p.pro.engine.AnnounceRequest, 13);
  ServiceAnnouncementRequest(p.pro);
  // G3 moves the ground step from 2 to 4, the same value its table row reaches from 3.
  EXPECT_EQ(p.pro.flight.GroundStep, 4);
  EXPECT_EQ(p.pro.engine.AnnounceRequest, 0);
}

TEST_F(DispatcherTest, ABusyOrClosedDispatcherOnlyRefreshesTheProgressTextEveryOtherCall) {
  p.pro.sim.ProgressText = "距離 100Km";
  p.pro.sim.ProgressColour = 9;
  p.pro.engine.DispatcherBusy = true;
  p.pro.engine.AnnounceRequest = 11;
  // The first call while busy copies the progress text and colour to the destination box.
  ServiceAnnouncementRequest(p.pro);
  EXPECT_EQ(p.strip.Text(simlink::CabinBox::tbxDest), "距離 100Km");
  EXPECT_EQ(p.strip.fore[simlink::CabinBox::tbxDest], 9);
  p.pro.sim.ProgressText = "later";
  // The second call skips the refresh, so "later" is not shown.
  ServiceAnnouncementRequest(p.pro);
  EXPECT_EQ(p.strip.Text(simlink::CabinBox::tbxDest), "距離 100Km");
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(p.pro.engine.AnnounceRequest, 11) << "a busy dispatcher leaves the request";

  p.pro.engine.DispatcherBusy = false;
  p.pro.engine.FlightWindowClosed = true;
  // With the flight window closed, the dispatcher runs no group either.
  ServiceAnnouncementRequest(p.pro);
  EXPECT_TRUE(ran.empty());
}

// Worked clock: the record puts GMT 540 minutes behind local (local 00:06, GMT 15:06). The
// scheduled 23:55 local becomes 14:55 GMT. The actual time is 00:06 local, 15:06 GMT, which is 11
// minutes late, so the flight is marked delayed and then G2 runs.
TEST_F(DispatcherTest, GroundRequest12TakesTheDepartureClockAndJudgesTheDelay) {
  state::FlightDataRecord r;
  r.localHour = 0;
  r.localMinute = 6;
  r.gmtHour = 15;
  r.gmtMinute = 6;
  r.gmtAheadOfLocalMinutes = -540;
  simlink::WriteDataChannel(r, p.pro.sim.ChannelHandles.data);
  auto& times = p.pro.briefing.BriefingTimes;
  times.events[0].localHour = 23;
  times.events[0].localMinute = 55;
  p.pro.sim.FlightMaxima.altitudeFt = 35000;
  p.pro.engine.AnnounceRequest = 12;
  ServiceAnnouncementRequest(p.pro);
  EXPECT_EQ(times.events[0].gmtHour, 14);
  EXPECT_EQ(times.events[0].gmtMinute, 55);
  EXPECT_EQ(times.events[2].localHour, 0);
  EXPECT_EQ(times.events[2].gmtMinute, 6);
  EXPECT_EQ(times.departureTimeDifference, -540);
  EXPECT_TRUE(p.pro.engine.DepartureDelayed);
  EXPECT_EQ(ran, std::vector<GroupId>{GroupId::G2});
}

TEST_F(DispatcherTest, Request19MarksTheDepartureDelayedAndKeepsTheStep) {
  p.pro.flight.GroundStep = 5;
  p.pro.engine.AnnounceRequest = 19;
  ServiceAnnouncementRequest(p.pro);
  EXPECT_TRUE(p.pro.engine.DepartureDelayed);
  EXPECT_EQ(p.pro.flight.GroundStep, 5);
}

// delayed is an int, 1 or 0, compared with the engine's bool flag.
struct DelayCase {
  int scheduledGmtHour, scheduledGmtMinute, actualGmtHour, actualGmtMinute;
  int delayed;
};
void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << "scheduled " << c.scheduledGmtHour << ":" << c.scheduledGmtMinute << " GMT, off " << c.actualGmtHour << ":"
      << c.actualGmtMinute;
}

class DepartureDelayTest : public ::testing::TestWithParam<DelayCase> {};

// Only the scheduled (event 0) and actual (event 2) GMT times are set. 11 minutes late counts,
// exactly 10 does not. 23:55 to 00:10 is 15 minutes late across midnight, 00:05 to 23:50 is 15
// minutes early, and 10:00 to 22:00 is 720 minutes and counts as late.
TEST_P(DepartureDelayTest, MoreThanTenMinutesLateCountsAcrossMidnight) {
  const DelayCase& c = GetParam();
  test::EngineProgram p;
  auto& ev = p.pro.briefing.BriefingTimes.events;
  ev[0].gmtHour = static_cast<std::int16_t>(c.scheduledGmtHour);
  ev[0].gmtMinute = static_cast<std::int16_t>(c.scheduledGmtMinute);
  ev[2].gmtHour = static_cast<std::int16_t>(c.actualGmtHour);
  ev[2].gmtMinute = static_cast<std::int16_t>(c.actualGmtMinute);
  JudgeDepartureDelay(p.pro);
  EXPECT_EQ(p.pro.engine.DepartureDelayed, c.delayed);
}

INSTANTIATE_TEST_SUITE_P(Departures, DepartureDelayTest,
                         ::testing::Values(DelayCase{14, 55, 15, 6, 1}, DelayCase{14, 55, 15, 5, 0},
                                           DelayCase{23, 55, 0, 10, 1},   // 15 minutes late, past midnight
                                           DelayCase{23, 55, 0, 5, 0},    // 10 minutes
                                           DelayCase{0, 5, 23, 50, 0},    // early, before midnight
                                           DelayCase{10, 0, 9, 0, 0}, DelayCase{10, 0, 22, 0, 1}),
                         [](const auto& info) {
                           // Writes the hour and minute as two digits each, so names read like
                           // Scheduled1455_Off1506; gtest names allow no colon.
                           const auto hhmm = [](int h, int m) {
                             return std::to_string(h / 10) + std::to_string(h % 10) + std::to_string(m / 10) +
                                    std::to_string(m % 10);
                           };
                           const DelayCase& c = info.param;
                           return "Scheduled" + hhmm(c.scheduledGmtHour, c.scheduledGmtMinute) + "_Off" +
                                  hhmm(c.actualGmtHour, c.actualGmtMinute);
                         });

// An offset of -540 takes 23:55 to 14:55 and 08:30 to 23:30 of the day before. An offset of +600
// takes 20:00 past midnight to 06:00. FoldMinuteDifference turns -1425 into 15 and 1425 into -15,
// and keeps 720 as it is.
TEST(DepartureClock, TheScheduledGmtWrapsOnceEachWay) {
  test::EngineProgram p;
  auto& times = p.pro.briefing.BriefingTimes;
  times.events[0].localHour = 23;
  times.events[0].localMinute = 55;
  p.pro.sim.SimTimeOffset = -540;
  TakeDepartureClock(p.pro);
  EXPECT_EQ(times.events[0].gmtHour, 14);
  EXPECT_EQ(times.events[0].gmtMinute, 55);
  times.events[0].localHour = 8;
  times.events[0].localMinute = 30;
  TakeDepartureClock(p.pro);
  EXPECT_EQ(times.events[0].gmtHour, 23);
  EXPECT_EQ(times.events[0].gmtMinute, 30);
  p.pro.sim.SimTimeOffset = 600;
  times.events[0].localHour = 20;
  times.events[0].localMinute = 0;
  TakeDepartureClock(p.pro);
  EXPECT_EQ(times.events[0].gmtHour, 6);
  EXPECT_EQ(times.events[0].gmtMinute, 0);
  EXPECT_EQ(FoldMinuteDifference(-1425), 15);
  EXPECT_EQ(FoldMinuteDifference(1425), -15);
  EXPECT_EQ(FoldMinuteDifference(720), 720);
}

}  // namespace
}  // namespace vx::announce
