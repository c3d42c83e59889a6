/*
 * Tests the link between the call-out program and the simulator: which simulator window is chosen,
 * which variable offsets each read asks for and in what order, how raw values become feet, knots,
 * degrees and display texts, and what the pushback and slew commands write. Every test runs on the
 * ExpProgram fixture's in-process area and client. Values placed with area.Set are what the reads
 * see, and the client records every batch and write for checking. Most tests call Connect first,
 * because reads and writes work from the table that connecting fills in.
 */
#include "callout/exp_link.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "callout/exp_fixture.h"
#include "callout/eye_view.h"
#include "simlink/channels.h"

namespace vx::callout {
namespace {

using test::ExpProgram;

// Adds to the shared fixture a standard connection and a helper that lists just the offsets of a
// recorded batch.
class ExpLinkTest : public ::testing::Test, public ExpProgram {
 protected:
  void Connect() {
    // Only the FS98 window is registered, so connecting picks FS98 and fills both variable tables.
    finder.windows["FS98MAIN"] = 77;
    ASSERT_TRUE(ConnectSimulatorExp(exp));
  }
  std::vector<std::int32_t> Offsets(const std::vector<platform::SimBatchEntry>& batch) const {
    std::vector<std::int32_t> out;
    for (const auto& e : batch) out.push_back(e.offset);
    return out;
  }
};

// The finder is tried for FS6MAIN before FS98MAIN. When both windows exist, FS6 wins and both
// tables stay empty. Removing it lets the next connect fall back to FS98, and each connect starts
// the client on the window it picked.
TEST_F(ExpLinkTest, Fs98FillsTheTableFs6LeavesItEmptyNoneGivesFalse) {
  EXPECT_FALSE(ConnectSimulatorExp(exp));
  EXPECT_EQ(finder.lookups, (std::vector<std::string>{"FS6MAIN", "FS98MAIN"}));
  finder.windows["FS98MAIN"] = 77;
  finder.windows["FS6MAIN"] = 66;
  ASSERT_TRUE(ConnectSimulatorExp(exp));
  EXPECT_EQ(exp.sim.SimWindow, 66);
  EXPECT_EQ(exp.sim.SimKind, "FS6");
  EXPECT_EQ(exp.sim.ExpVarTable, state::ExpVarPairs{});
  EXPECT_EQ(exp.view.eye.EyeVarTable, state::EyeVarPairs{}) << "nor the view layer's";
  finder.windows.erase("FS6MAIN");
  ASSERT_TRUE(ConnectSimulatorExp(exp));
  EXPECT_EQ(exp.sim.SimKind, "FS98");
  EXPECT_EQ(exp.sim.ExpVarTable, state::kFs98ExpVarTable);
  EXPECT_EQ(exp.view.eye.EyeVarTable, kFs98EyeVarTable);
  for (const auto& pair : kFs98EyeVarTable) EXPECT_NE(pair.size, 0) << "every view variable has its pair";
  for (const auto& pair : state::kFs98ExpVarTable) EXPECT_NE(pair.size, 0) << "every variable has its pair";
  EXPECT_EQ(client.startedWindows, (std::vector<std::int64_t>{66, 77}));
}

// A refused start shows a critical box with the error code, stops the client once, and ends the
// program by throwing ProgramEnding instead of returning false.
TEST_F(ExpLinkTest, ARefusedStartShowsTheMessageStopsAndEnds) {
  finder.windows["FS98MAIN"] = 77;
  client.refuseStart = true;
  boxes.Expect("VexlorEXP", ui::Answer::Ok, "Morplin ERROR  (CODE : 001)");
  EXPECT_THROW(ConnectSimulatorExp(exp), platform::ProgramEnding);
  EXPECT_EQ(client.stops, 1);
  EXPECT_EQ(boxes.shown.at(0).icon, ui::Icon::Critical);
}

// Pins the exact offset order of all three reads. The fast read sends 33 offsets in one batch, the
// full read 24 (with the weather offsets from 0x11D0 onward), and the heading read 6.
TEST_F(ExpLinkTest, FastReadAsksItsVariablesInOneBatchInOrder) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ReadFlightStateFast(exp);
  ASSERT_EQ(client.sentBatches.size(), 1u);
  EXPECT_EQ(Offsets(client.sentBatches[0]),
            (std::vector<std::int32_t>{0x0238, 0x0239, 0x023A, 0x023B, 0x023C, 0x0246, 0x0BD0, 0x0574,
                                       0x0570, 0x0B4C, 0x0842, 0x11C6, 0x02B4, 0x02B8, 0x02BC, 0x0BE8,
                                       0x0BEC, 0x0BF0, 0x0BF4, 0x0366, 0x080C, 0x088C, 0x0898, 0x05DC,
                                       0x0C48, 0x0C49, 0x3300, 0x0560, 0x0564, 0x0568, 0x056C, 0x0580,
                                       0x02A0}));
  ReadFlightStateFull(exp);
  EXPECT_EQ(Offsets(client.sentBatches[1]),
            (std::vector<std::int32_t>{0x0BD0, 0x0574, 0x0570, 0x0B4C, 0x05DC, 0x02B4, 0x02B8, 0x02BC,
                                       0x0BE8, 0x0BEC, 0x0BF0, 0x0BF4, 0x0366, 0x088C, 0x080C, 0x0898,
                                       0x11D0, 0x0E90, 0x0E92, 0x0EC0, 0x0EF0, 0x0EF2, 0x04CB, 0x04CC}));
  ReadHeadingAndPosition(exp);
  EXPECT_EQ(Offsets(client.sentBatches[2]),
            (std::vector<std::int32_t>{0x0580, 0x02A0, 0x0560, 0x0564, 0x0568, 0x056C}));
}

// One fast-read case: the raw value put at an offset of a given byte width, and the converted
// value a lambda takes from the state.
struct Conversion {
  const char* what;
  std::int32_t offset, size;
  std::int64_t raw;
  std::int64_t want;
  std::int64_t (*value)(const state::ExpSimState&);
};

// Worked conversions: 1000.5 m becomes 3282 ft, a raw -300 vertical speed becomes +984 (the sign
// is reversed), 100 m/s becomes 360 km/h, raw/128 knots round half to even (250.5 to 250, 251.5 to
// 252), and raw 512 is Mach 0.025, so 2.5 rounds to 2. Gear 17000/163 gives 104, with no clip at
// 100.
TEST_F(ExpLinkTest, ConversionsOfTheFastRead) {
  const Conversion cases[] = {
      {"altitude: a fraction of half a metre counts", 0x0570, 4, 0x80000000, 3282,
       [](const state::ExpSimState& s) -> std::int64_t { return s.AltitudeFt; }},
      {"climb is positive", 0x0842, 2, -300, 984,
       [](const state::ExpSimState& s) -> std::int64_t { return static_cast<std::int64_t>(s.VerticalSpeedFpm); }},
      {"descent is negative", 0x0842, 2, 300, -984,
       [](const state::ExpSimState& s) -> std::int64_t { return static_cast<std::int64_t>(s.VerticalSpeedFpm); }},
      {"ground speed 100 m/s", 0x02B4, 4, 100 * 65536, 360,
       [](const state::ExpSimState& s) -> std::int64_t { return s.GroundSpeedKmh; }},
      {"TAS half a knot to even", 0x02B8, 4, 250 * 128 + 64, 250,
       [](const state::ExpSimState& s) -> std::int64_t { return s.TasKt; }},
      {"IAS half a knot to even", 0x02BC, 4, 251 * 128 + 64, 252,
       [](const state::ExpSimState& s) -> std::int64_t { return s.IasKt; }},
      {"Mach 0.025 to even", 0x11C6, 2, 512, 2, [](const state::ExpSimState& s) -> std::int64_t { return s.MachX100; }},
      {"gear over 163 x 100 is not clipped", 0x0BF0, 4, 17000, 104,
       [](const state::ExpSimState& s) -> std::int64_t { return s.GearExtensionPct; }},
      {"gear up", 0x0BF0, 4, 0, 0, [](const state::ExpSimState& s) -> std::int64_t { return s.GearExtensionPct; }},
      {"ground elevation 10 m", 0x0B4C, 2, 10, 33,
       [](const state::ExpSimState& s) -> std::int64_t { return s.GroundElevationFt; }},
      {"a runaway ground elevation stays within its width", 0x0B4C, 2, 32767, 32767,
       [](const state::ExpSimState& s) -> std::int64_t { return s.GroundElevationFt; }},
  };
  ASSERT_NO_FATAL_FAILURE(Connect());
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a cleared area with 1000 m of altitude, so only that case's raw value
    // differs from case to case.
    area = {};
    area.Set(0x0574, 4, 1000);  // 1000 m
    area.Set(c.offset, c.size, c.raw);
    ReadFlightStateFast(exp);
    EXPECT_EQ(c.value(exp.sim), c.want);
  }
}

// The low half is taken as unsigned and added as a fraction of 2^32 to the signed high half. So
// 0x80000000 adds 0.5 and 0x40000000 adds 0.25, even when the high half is negative.
TEST_F(ExpLinkTest, HalvesJoinWithAnUnsignedLowHalf) {
  struct Case {
    std::int32_t high;
    std::uint32_t low;
    double want;
  } cases[] = {
      {12, 0x80000000u, 12.5},   // low half at or above 2^31
      {-1, 0x80000000u, -0.5},   // south or west
      {-100, 0x40000000u, -99.75},
      {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(JoinSimHalves(c.high, c.low), c.want) << c.high << " " << c.low;
}

// One fast read fills the shared-memory flight record and three display texts from the values set
// below. The data channel is opened first so the read has a record to write into.
TEST_F(ExpLinkTest, TheFastReadWritesTheRecordAndTheTexts) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(simlink::OpenDataChannel(exp.svc.sharedMemoryPrefix, exp.sim.data));
  exp.sd.DepartureElevationFt = 35;
  exp.sd.ArrivalElevationFt = 82;
  area.Set(0x0238, 1, 9), area.Set(0x0239, 1, 41), area.Set(0x023A, 1, 7);
  area.Set(0x023B, 1, 0), area.Set(0x023C, 1, 41);
  area.Set(0x0246, 2, -540);
  // A high half of -1000000 plus a low half of 0x80000000 joins to -999999.5 before the latitude
  // scale is applied.
  area.Set(0x0560, 4, 0x80000000), area.Set(0x0564, 4, -1000000);   // south
  area.Set(0x0568, 4, 0), area.Set(0x056C, 4, -100000000);           // west
  area.Set(0x0574, 4, 3048), area.Set(0x0570, 4, 0);                 // 10000.0 ft
  area.Set(0x0B4C, 2, 10);
  area.Set(0x02B4, 4, 200 * 65536);
  area.Set(0x02B8, 4, 300 * 128), area.Set(0x02BC, 4, 250 * 128);
  area.Set(0x11C6, 2, 10240);
  ReadFlightStateFast(exp);

  // The ground height of 33 ft comes from 10 m. The arrival text 9918 is 10000 ft minus the
  // arrival elevation of 82.
  state::FlightDataRecord want;
  want.latitude = (-1000000 + 0.5) * 8.9984275577e-6;
  want.longitude = -100000000 * 8.381903171539e-8;
  want.altitudeFt = 10000;  // 3048 x 3.28084 = 10000.0003
  want.heightAboveGroundFt = 10000 - 33;
  want.groundSpeedKmh = 720;
  want.indicatedAirspeedKt = 250;
  want.trueAirspeedKt = 300;
  want.machTimes100 = 50;
  want.localHour = 9, want.localMinute = 41, want.second = 7;
  want.gmtHour = 0, want.gmtMinute = 41;
  want.gmtAheadOfLocalMinutes = -540;
  state::FlightDataRecord got;
  // The channel read is expected to return 54 before the records are compared.
  ASSERT_EQ(simlink::ReadDataChannel(got, exp.sim.data), 54);
  EXPECT_EQ(got, want);

  EXPECT_EQ(Text(ExpBox::Tbx3), "GS：720 km/h");
  EXPECT_EQ(Text(ExpBox::Tbx2), "TAS：300");
  EXPECT_EQ(Text(ExpBox::Tbx1), "対到着Alt：9918") << "above 1000 ft over ground and arrival";
  EXPECT_EQ(exp.sim.ShowArrivalHeight, 1);

  // During a pushback the run owns the texts; the full read writes no record.
  exp.frame.PushbackFilePresent = -1;
  // With the pushback flag set, a fast read showing 0 ground speed leaves the old text in place.
  area.Set(0x02B4, 4, 0);
  ReadFlightStateFast(exp);
  EXPECT_EQ(Text(ExpBox::Tbx3), "GS：720 km/h");
  area.Set(0x0564, 4, 0);
  ReadFlightStateFull(exp);
  EXPECT_EQ(Text(ExpBox::Tbx3), "GS：0 km/h") << "the full read always sets them";
  // The latitude still holds the fast read's value even though 0x0564 was cleared before the full
  // read.
  ASSERT_EQ(simlink::ReadDataChannel(got, exp.sim.data), 54);
  EXPECT_EQ(got.groundSpeedKmh, 0) << "from the fast read";
  EXPECT_EQ(got.latitude, (-1000000 + 0.5) * 8.9984275577e-6);
}

// Temperatures are raw/256 rounded half away from zero: 15.5 gives 16 and -15.5 gives -16.
// Directions count 65536 per turn, so 0x4000 is 090, -0x4000 is 270, 0x7FFF shows 180, and 0 shows
// 360. Intensity and precipitation pick the weather words, with 0 and 0 shown as --/--.
TEST_F(ExpLinkTest, FullReadWeatherTexts) {
  struct Case {
    std::int32_t temperature, windDir, windKt, surfaceDir, surfaceKt, intensity, precipitation;
    const char* altWind;
    const char* groundWind;
  } cases[] = {
      {15 * 256, 0, 5, 0x4000, 12, 3, 1, "15℃ 風：360/05", "地上：雨/中　風：090/12"},
      {-3 * 256, -0x4000, 25, 0, 0, 0, 0, "-3℃ 風：270/25", "地上：--/--　風：360/00"},
      {14 * 256, 0x7FFF, 7, 0x2000, 3, 5, 2, "14℃ 風：180/07", "地上：雪/暴　風：045/03"},
      {16 * 256, 0, 5, 0, 0, 0, 0, "16℃ 風：360/05", "地上：--/--　風：360/00"},
      {-15 * 256, 0, 5, 0, 0, 0, 0, "-15℃ 風：360/05", "地上：--/--　風：360/00"},
      {15 * 256 + 128, 0, 5, 0, 0, 0, 0, "16℃ 風：360/05", "地上：--/--　風：360/00"},
      {-15 * 256 - 128, 0, 5, 0, 0, 0, 0, "-16℃ 風：360/05", "地上：--/--　風：360/00"},
  };
  ASSERT_NO_FATAL_FAILURE(Connect());
  for (const Case& c : cases) {
    area.Set(0x11D0, 2, c.temperature);
    area.Set(0x0E92, 2, c.windDir), area.Set(0x0E90, 2, c.windKt);
    area.Set(0x0EF2, 2, c.surfaceDir), area.Set(0x0EF0, 2, c.surfaceKt);
    area.Set(0x04CB, 1, c.intensity), area.Set(0x04CC, 1, c.precipitation);
    ReadFlightStateFull(exp);
    EXPECT_EQ(Text(ExpBox::AltWind), c.altWind);
    EXPECT_EQ(Text(ExpBox::GroundWind), c.groundWind);
  }
}

// The magnetic heading is true minus variation: 10 with a variation of 20 gives 350, and 200 with
// -7 gives 207. 359.6 rounds up to 360 while 0.2 rounds to 0, so north is shown as 0 or 360
// depending on the side it is approached from.
TEST_F(ExpLinkTest, HeadingIsMagneticAndRoundsUpTo360) {
  struct Case {
    double trueDeg;
    double variationDeg;
    std::int16_t want;
  } cases[] = {{359.6, 0, 360}, {10, 20, 350}, {200, -7, 207}, {0.2, 0, 0}};
  ASSERT_NO_FATAL_FAILURE(Connect());
  for (const Case& c : cases) {
    const double t = c.trueDeg > 180 ? c.trueDeg - 360 : c.trueDeg;  // the word is signed
    // The true heading is written as a fraction of a full turn times 2^32, and the variation as
    // degrees times 65536/360.
    area.Set(0x0580, 4, static_cast<std::int64_t>(t / 360.0 * 4294967296.0));
    area.Set(0x02A0, 2, static_cast<std::int64_t>(c.variationDeg * 65536 / 360));
    ReadHeadingAndPosition(exp);
    EXPECT_EQ(exp.sim.HeadingDeg, c.want) << c.trueDeg;
    // The fast read keeps the same heading for the landing-course sectors, and leaves
    // the pushback's heading alone.
    exp.sim.HeadingDeg = -1;
    // HeadingDeg is set to -1 beforehand, so its surviving value shows the fast read wrote only
    // SectorHeadingDeg.
    ReadFlightStateFast(exp);
    EXPECT_EQ(exp.sim.SectorHeadingDeg, c.want) << c.trueDeg;
    EXPECT_EQ(exp.sim.HeadingDeg, -1);
  }
}

// Mode 1 turns by an angle to one side, wrapping past north: 30 left 90 gives 300, 300 right 90
// gives 30, and 300 right 60 gives 0, not 360. Mode 2 maps a compass word to degrees, and mode 3
// takes the fixed heading.
TEST_F(ExpLinkTest, PushbackTurnTargets) {
  struct Case {
    std::int16_t mode;
    const char* side;
    std::int16_t angle;
    const char* word;
    std::int16_t fixed;
    std::int16_t heading;
    std::int16_t want;
  } cases[] = {
      {1, "左", 90, "", 0, 30, 300}, {1, "右", 90, "", 0, 300, 30}, {1, "右", 60, "", 0, 300, 0},
      {2, "", 0, "東", 0, 0, 90},    {2, "", 0, "西", 0, 0, 270},   {3, "", 0, "", 145, 0, 145},
  };
  for (const Case& c : cases) {
    exp.pushback.PushbackTurnMode = c.mode;
    exp.pushback.PushbackSide = c.side;
    exp.pushback.PushbackTurnAngle = c.angle;
    exp.pushback.PushbackCompassWord = c.word;
    exp.pushback.PushbackFixedHeading = c.fixed;
    exp.sim.HeadingDeg = c.heading;
    ComputePushbackTurnTarget(exp);
    EXPECT_EQ(exp.sim.PushbackTargetHeading, c.want) << c.mode << c.side << c.word;
  }
}

// The three pushback calls write 0, 1 and 3 to 0x31F4 in call order. Starting the slew writes its
// fixed setup values, then the low byte 5 of 0x105 and the turn byte 3 to 0x05EB. The turn rate
// writes SlewTurnValue 12 as -120.
TEST_F(ExpLinkTest, PushbackAndSlewWrites) {
  using W = platform::InProcessSimIpcClient::Write;
  ASSERT_NO_FATAL_FAILURE(Connect());
  exp.pushback.PushbackSide = "右";
  exp.pushback.SlewStartByte = 0x105;  // its low byte goes
  exp.pushback.SlewTurnValue = 12;
  exp.pushback.SlewTurnByte = 3;
  StartSimPushbackStraight(exp);
  StartSimPushbackTurn(exp);
  StopSimPushback(exp);
  EXPECT_EQ(client.writes, (std::vector<W>{{0x31F4, 4, 0}, {0x31F4, 4, 1}, {0x31F4, 4, 3}}));
  client.writes.clear();
  StartSlewPush(exp);
  SetSlewPushTurnRate(exp);
  EXPECT_EQ(client.writes, (std::vector<W>{{0x05E4, 2, 0},
                                           {0x05E6, 2, 0},
                                           {0x05E8, 2, 16384},
                                           {0x05EB, 1, 0},
                                           {0x05ED, 1, 0},
                                           {0x05EE, 2, 16384},
                                           {0x05DC, 2, 1},
                                           {0x05E8, 2, 25000},
                                           {0x05EB, 1, 5},
                                           {0x05EB, 1, 3},
                                           {0x05E6, 2, -120}}));
  client.writes.clear();
  // The batch count is saved so the reads made while stopping can be counted: more than three
  // between the first and last writes.
  const int before = client.batches;
  StopSlewPush(exp);
  EXPECT_EQ(client.writes.front(), (W{0x05E4, 2, 0}));
  EXPECT_EQ(client.writes.back(), (W{0x05E8, 2, 16384})) << "after half a second of reads";
  EXPECT_GT(client.batches - before, 3);
  client.writes.clear();
  WriteStateFlag(exp, 1);
  EXPECT_EQ(client.writes, (std::vector<W>{{0x2F80, 1, 1}}));
}

// One second of waiting returns true after more than five batches, one fast read each round. A
// quit raised by a timer after 200 ms makes a five-second wait return false in under 400 ms.
TEST_F(ExpLinkTest, WaitReadsEachRoundAndEndsWhenTheProgramEnds) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  const auto start = clock.MonotonicNanos();
  EXPECT_TRUE(WaitSeconds(exp, 1.0f));
  EXPECT_GE(clock.MonotonicNanos() - start, 1'000'000'000);
  EXPECT_GT(client.batches, 5) << "a fast read each round";
  pump.After(std::chrono::milliseconds(200), [this] { exp.frame.QuitRequested = 1; });
  const auto second = clock.MonotonicNanos();
  EXPECT_FALSE(WaitSeconds(exp, 5.0f));
  EXPECT_LT(clock.MonotonicNanos() - second, 400'000'000);
}

// With FS6 the tables are empty, so the reads take nothing from the area. The altitude stays 0 and
// the wind text shows zero values despite the 1000 m set.
TEST_F(ExpLinkTest, Fs6ReadsLeaveTheStateAtRest) {
  finder.windows["FS6MAIN"] = 66;
  ASSERT_TRUE(ConnectSimulatorExp(exp));
  area.Set(0x0574, 4, 1000);
  ReadFlightStateFast(exp);
  ReadFlightStateFull(exp);
  EXPECT_EQ(exp.sim.AltitudeFt, 0);
  EXPECT_EQ(Text(ExpBox::AltWind), "0℃ 風：360/00");
}

}  // namespace
}  // namespace vx::callout
