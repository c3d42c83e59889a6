#include "simulator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "options.h"

namespace vx::standin {
namespace {

// gmtMinusLocal -540 puts local time nine hours ahead of GMT, so a 9:30 local start reads 0:30
// GMT.
SimulatorSettings Settings(CivilTime start, int gmtMinusLocal = -540, double scale = 1) {
  SimulatorSettings s;
  s.localStart = start;
  s.gmtMinusLocalMinutes = gmtMinusLocal;
  s.timeScale = scale;
  return s;
}

// Gives the little-endian bytes of the two's-complement value; callers pass only the first size
// bytes on.
std::array<std::uint8_t, 4> Bytes(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

struct ClockReading {
  int localHour, localMinute, second, gmtHour, gmtMinute, zone, dayOfYear, year;
  bool operator==(const ClockReading&) const = default;
};

// The local hour, minute and second and the GMT hour and minute are single bytes from 0x0238; the
// zone, day of year and year are signed 2-byte fields.
ClockReading ReadClock(Simulator& sim) {
  auto& a = sim.Area();
  return {static_cast<int>(a.GetUnsigned(0x0238, 1)), static_cast<int>(a.GetUnsigned(0x0239, 1)),
          static_cast<int>(a.GetUnsigned(0x023A, 1)), static_cast<int>(a.GetUnsigned(0x023B, 1)),
          static_cast<int>(a.GetUnsigned(0x023C, 1)), static_cast<int>(a.GetSigned(0x0246, 2)),
          static_cast<int>(a.GetSigned(0x023E, 2)),   static_cast<int>(a.GetSigned(0x0240, 2))};
}

TEST(SimulatorClockTest, LocalAndGmtFieldsAtTheStart) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  // 1 May 2024 is day 122: 31+29+31+30 days precede it in the leap year.
  EXPECT_EQ(ReadClock(sim), (ClockReading{9, 30, 0, 0, 30, -540, 122, 2024}));
}

TEST(SimulatorClockTest, RunsAtItsScaleAcrossMidnight) {
  Simulator sim(Settings({2024, 12, 31, 23, 59, 50}, 300, 2));
  // The first Update only sets the real-time base; the second adds 10 real seconds, which are 20
  // sim seconds at scale 2, so local time reads 00:00:10 on day 1 of 2025 and GMT reads 05:00.
  sim.Update(1000.0);
  sim.Update(1010.0);  // 10 real seconds at twice the speed
  EXPECT_EQ(ReadClock(sim), (ClockReading{0, 0, 10, 5, 0, 300, 1, 2025}));
}

TEST(SimulatorClockTest, PauseFreezesClockAndScript) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  std::string message;
  ASSERT_TRUE(sim.LoadScript("climb", "at 0 ias=100\nat 100 ias=200\n", message)) << message;
  sim.Update(0.0);
  sim.Update(20.0);
  // ias runs from 100 to 200 over 100 s, so 20 s in it is 120, at 128 units per knot.
  EXPECT_EQ(sim.Area().GetSigned(0x02BC, 4), 120 * 128);

  const auto one = Bytes(1);
  // Writing 1 to this 2-byte field pauses, so the 60 real seconds up to Update(80) count neither
  // for the clock nor for the script.
  sim.Write("client 1", 0x0262, 2, std::span(one.data(), 2));
  sim.Update(80.0);
  EXPECT_EQ(ReadClock(sim).second, 20);
  EXPECT_EQ(sim.Area().GetSigned(0x02BC, 4), 120 * 128);

  const auto zero = Bytes(0);
  sim.Write("client 1", 0x0262, 2, std::span(zero.data(), 2));
  sim.Update(90.0);  // runs on from where it stopped
  // Only the 10 s after unpausing count: the clock reads 30 s and ias 130.
  EXPECT_EQ(ReadClock(sim).second, 30);
  EXPECT_EQ(sim.Area().GetSigned(0x02BC, 4), 130 * 128);
}

TEST(SimulatorScriptTest, TheLogSaysOnceWhenAScriptHasPlayedOut) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  std::string message;
  // Re-reads LogLines on each call and keeps only the script-end lines.
  auto ends = [&sim] {
    std::vector<std::string> out;
    for (const std::string& line : sim.LogLines()) {
      if (line.find("\"kind\":\"script-end\"") != std::string::npos) out.push_back(line);
    }
    return out;
  };
  ASSERT_TRUE(sim.LoadScript("taxi", "at 0 gs=0\nat 30 gs=15\n", message)) << message;
  sim.Update(0.0);
  sim.Update(29.0);
  EXPECT_TRUE(ends().empty());
  // taxi's last keyframe is at 30; the updates at 30 and at 60 together must give exactly one end
  // line.
  sim.Update(30.0);
  sim.Update(60.0);
  ASSERT_EQ(ends().size(), 1u);
  EXPECT_NE(ends()[0].find("\"name\":\"taxi\""), std::string::npos) << ends()[0];
  // The next script is followed afresh.
  ASSERT_TRUE(sim.LoadScript("takeoff", "at 0 gs=0\nat 10 gs=150\n", message)) << message;
  // takeoff's time starts where it was loaded, at 60, so at 65 it is 5 s in and at 71 it is past
  // its 10 s end.
  sim.Update(65.0);
  EXPECT_EQ(ends().size(), 1u);
  sim.Update(71.0);
  ASSERT_EQ(ends().size(), 2u);
  EXPECT_NE(ends()[1].find("\"name\":\"takeoff\""), std::string::npos) << ends()[1];
}

TEST(SimulatorClockTest, AdvanceAndScaleFromControl) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  sim.Update(0.0);
  std::string message;
  // Advancing 90 s from 09:30:00 gives 09:31:30.
  EXPECT_TRUE(sim.AdvanceTime(90, message));
  EXPECT_EQ(ReadClock(sim).localMinute, 31);
  EXPECT_EQ(ReadClock(sim).second, 30);
  // Scale 0 stops the clock: 1000 real seconds later the second still reads 30.
  EXPECT_TRUE(sim.SetTimeScale(0, message));
  sim.Update(1000.0);
  EXPECT_EQ(ReadClock(sim).second, 30);
}

TEST(SimulatorClockTest, ScaleAndAdvanceBeyondTheirRangeAreRefusedAndTheLogStaysJson) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  sim.Update(0.0);
  std::string message;
  // 1e300, a negative value and NaN are each refused, and the clock stays at 09:30.
  EXPECT_FALSE(sim.AdvanceTime(1e300, message));
  EXPECT_EQ(message, "the clock moves on by 0 to 31622400 seconds (one year) at a time");
  EXPECT_FALSE(sim.AdvanceTime(-1, message));
  EXPECT_FALSE(sim.AdvanceTime(std::nan(""), message));
  EXPECT_FALSE(sim.SetTimeScale(1e300, message));
  EXPECT_EQ(message, "the time scale is a number from 0 to 1000");
  EXPECT_EQ(ReadClock(sim).localMinute, 30);
  // 31622400 s is 366 days, the largest step allowed; from 1 May 2024 it lands in 2025.
  EXPECT_TRUE(sim.AdvanceTime(31622400, message));
  EXPECT_EQ(ReadClock(sim).year, 2025);
  // Every line, including those for refused requests, must still end with its closing brace.
  for (const auto& line : sim.LogLines()) EXPECT_EQ(line.back(), '}') << line;
}

// The log lives in its file: read back in parts, whole lines where one fits, and a line
// longer than a part comes whole in several.
TEST(SimulatorLogTest, TheLogIsReadBackInPartsWithoutCuttingALine) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  sim.Update(0.0);
  std::string message;
  // A 300000-byte name makes the script's log line longer than one 65536-byte part.
  const std::string longName(300000, 'x');
  ASSERT_TRUE(sim.LoadScript(longName, "at 0 gs=1\n", message));
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(sim.AdvanceTime(1, message));
  std::string all;
  // ReadLog returns the part starting at `at` and sets `next` past it; each part must move
  // forward, its size must equal next minus at, and a short part before the end must stop at a
  // line end.
  for (std::uint64_t at = 0, next = 0; at < sim.LogSize(); at = next) {
    const std::string part = sim.ReadLog(at, 65536, next);
    ASSERT_GT(next, at);
    ASSERT_EQ(next - at, part.size());
    if (next < sim.LogSize() && part.size() < 65536) {
      EXPECT_EQ(part.back(), '\n');
    }
    all += part;
  }
  const auto lines = sim.LogLines();
  ASSERT_EQ(lines.size(), 52u);  // the script, its end, and 50 advances
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_EQ(line.front(), '{');
    EXPECT_EQ(line.back(), '}');
    joined += line + "\n";
  }
  EXPECT_EQ(all, joined);
  EXPECT_NE(lines[0].find("\"name\":\"" + longName + "\""), std::string::npos);
  EXPECT_EQ(lines[51].rfind("{\"n\":52,\"sim\":50.000,\"clock\":\"09:30:50\",\"kind\":\"time\",", 0), 0u) << lines[51];
}

TEST(SimulatorWriteTest, TankLevelWrittenWhileTheScriptBurnsFuel) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  std::string message;
  ASSERT_TRUE(sim.LoadScript("burn", "at 0 fuel=60\nat 100 fuel=40\n", message));
  sim.Update(0.0);
  const auto full = Bytes(8388608);
  // A client fills this tank to 8388608, which is 100 %, at t=0.
  EXPECT_EQ(sim.Write("client 1", 0x0B7C, 4, full), platform::SimEntryStatus::Ok);
  EXPECT_EQ(sim.Area().GetSigned(0x0B7C, 4), 8388608);
  sim.Update(50.0);
  // The written tank burns on from its new level: 100 % - 10 %; the others follow the script.
  EXPECT_EQ(sim.Area().GetSigned(0x0B7C, 4), std::llround(0.9 * 8388608));
  EXPECT_EQ(sim.Area().GetSigned(0x0B94, 4), std::llround(0.5 * 8388608));
}

TEST(SimulatorWriteTest, TankLevelWriteWithoutAScriptStays) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  sim.Update(0.0);
  const auto level = Bytes(1234567);
  // With no script, nothing overwrites the written level over 500 s.
  sim.Write("client 1", 0x0B94, 4, level);
  sim.Update(500.0);
  EXPECT_EQ(sim.Area().GetSigned(0x0B94, 4), 1234567);
}

TEST(SimulatorWriteTest, RejectedEntriesChangeNothingAndAreLogged) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  const auto v = Bytes(5);
  std::uint8_t out[4] = {9, 9, 9, 9};
  // Size 3 is not a variable size, and a 1-byte span for size 2 is also a size error; 2 bytes at
  // 65535 run past the area, and a negative read offset is outside too.
  EXPECT_EQ(sim.Write("ctl 1", 0x0100, 3, std::span(v.data(), 3)), platform::SimEntryStatus::BadSize);
  EXPECT_EQ(sim.Write("ctl 1", 0x0100, 2, std::span(v.data(), 1)), platform::SimEntryStatus::BadSize);
  EXPECT_EQ(sim.Write("ctl 1", 65535, 2, std::span(v.data(), 2)), platform::SimEntryStatus::OutsideArea);
  EXPECT_EQ(sim.Read("ctl 1", -4, 4, out), platform::SimEntryStatus::OutsideArea);
  // A refused read leaves the caller's buffer as it was.
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(sim.Area().GetSigned(0x0100, 4), 0);
  // Each refusal logs one reject line; a negative offset prints as -0x0004.
  ASSERT_EQ(sim.LogLines().size(), 4u);
  EXPECT_EQ(sim.LogLines()[0],
            "{\"n\":1,\"sim\":0.000,\"clock\":\"09:30:00\",\"kind\":\"reject\",\"op\":\"write\",\"from\":\"ctl 1\","
            "\"offset\":\"0x0100\",\"size\":3,\"reason\":\"size\"}");
  EXPECT_EQ(sim.LogLines()[3],
            "{\"n\":4,\"sim\":0.000,\"clock\":\"09:30:00\",\"kind\":\"reject\",\"op\":\"read\",\"from\":\"ctl 1\","
            "\"offset\":\"-0x0004\",\"size\":4,\"reason\":\"outside\"}");
}

TEST(SimulatorWriteTest, WritesAndKeysAreLoggedAsJsonLines) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  std::vector<std::string> sunk;
  // The sink gets each line as it is logged, the same lines LogLines keeps.
  sim.SetLogSink([&](const std::string& line) { sunk.push_back(line); });
  const auto v = Bytes(-2);
  sim.Write("client 2", 0x31F4, 4, v);
  sim.Key("client 2", 69, true);
  // HookKey logs delivered true unless given a reason, which is then logged as dropped.
  sim.HookKey("ctl 3", 67, false);
  sim.HookKey("ctl 3", 48, true, "not taken");
  ASSERT_EQ(sim.LogLines().size(), 4u);
  EXPECT_EQ(sim.LogLines()[0],
            "{\"n\":1,\"sim\":0.000,\"clock\":\"09:30:00\",\"kind\":\"write\",\"from\":\"client 2\","
            "\"offset\":\"0x31F4\",\"size\":4,\"value\":-2}");
  EXPECT_EQ(sim.LogLines()[1],
            "{\"n\":2,\"sim\":0.000,\"clock\":\"09:30:00\",\"kind\":\"key\",\"from\":\"client 2\",\"vk\":69,"
            "\"down\":true}");
  EXPECT_EQ(sim.LogLines()[2],
            "{\"n\":3,\"sim\":0.000,\"clock\":\"09:30:00\",\"kind\":\"hook-key\",\"from\":\"ctl 3\",\"vk\":67,"
            "\"down\":false,\"delivered\":true}");
  EXPECT_EQ(sim.LogLines()[3],
            "{\"n\":4,\"sim\":0.000,\"clock\":\"09:30:00\",\"kind\":\"hook-key\",\"from\":\"ctl 3\",\"vk\":48,"
            "\"down\":true,\"delivered\":false,\"dropped\":\"not taken\"}");
  EXPECT_EQ(sunk, sim.LogLines());
}

TEST(SimulatorWriteTest, RefusedStart) {
  SimulatorSettings s = Settings({2024, 5, 1, 9, 30, 0});
  s.refuseStart = true;
  Simulator sim(s);
  EXPECT_FALSE(sim.StartLink("client 1", 65536));
}

// Keys typed into the simulator: "S" a press of S, "+S" Shift+S, "A-V" Alt+V, "SCB"
// Shift+Ctrl+Backspace; each changes the view mode or angle as given.
void Type(Simulator& sim, const std::vector<int>& modifiers, int key) {
  // Modifiers go down in order and come up in reverse, around one press and release of the key.
  for (int m : modifiers) sim.Key("client 1", m, true);
  sim.Key("client 1", key, true);
  sim.Key("client 1", key, false);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) sim.Key("client 1", *it, false);
}

TEST(SimulatorViewTest, KeysMoveTheViewModeAndAngle) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  // The view mode starts at 1.
  auto mode = [&] { return static_cast<int>(sim.Area().GetUnsigned(0x8320, 1)); };
  auto angle = [&] { return static_cast<int>(sim.Area().GetUnsigned(0x833C, 2)); };
  EXPECT_EQ(mode(), 1);
  struct Step {
    std::vector<int> modifiers;
    int key;
    int mode, angle;
  };
  // Key codes: 83 S, 8 Backspace, 86 V, 65 A, 77 M, 67 C, 16 Shift, 17 Ctrl, 18 Alt. S steps the
  // mode through 1 to 4 and back to 1, Shift+S steps backward, and Shift+Ctrl+Backspace turns the
  // angle by 2048 in mode 4 but not in mode 3. C takes mode 3 to 1, and the other keys change
  // nothing in the modes the steps reach.
  const Step steps[] = {
      {{}, 83, 2, 0},        {{}, 83, 3, 0},        {{}, 83, 4, 0},      {{16, 17}, 8, 4, 2048},
      {{16, 17}, 8, 4, 4096}, {{}, 83, 1, 4096},    {{16}, 83, 4, 4096}, {{16}, 83, 3, 4096},
      {{16, 17}, 8, 3, 4096}, {{18}, 86, 3, 4096},  {{}, 77, 3, 4096},   {{}, 67, 1, 4096},
      {{}, 77, 1, 4096},      {{}, 67, 1, 4096},    {{16}, 83, 4, 4096}, {{18}, 86, 4, 4096},
      {{}, 65, 4, 4096},      {{}, 77, 4, 4096},    {{}, 67, 4, 4096},   {{17}, 83, 4, 4096},
  };
  int i = 0;
  for (const Step& step : steps) {
    Type(sim, step.modifiers, step.key);
    EXPECT_EQ(mode(), step.mode) << "step " << i;
    EXPECT_EQ(angle(), step.angle) << "step " << i;
    ++i;
  }
  // The angle wraps at a full circle.
  sim.Area().Set(0x833C, 2, 65536 - 1024);
  // In mode 4: 65536 - 1024 + 2048 wraps to 1024.
  Type(sim, {16, 17}, 8);
  EXPECT_EQ(angle(), 1024);
}

TEST(SimulatorViewTest, KeysDoNothingWhileTheWindowIsNotInFront) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  EXPECT_TRUE(sim.InFront());
  sim.SetInFront("ctl 1", false);
  sim.Key("client 1", 16, true);  // modifiers are tracked all the same
  // S with Shift held does nothing while the window is not in front.
  Type(sim, {}, 83);
  EXPECT_EQ(sim.Area().GetUnsigned(0x8320, 1), 1u);
  sim.SetInFront("client 1", true);
  Type(sim, {}, 83);  // Shift is still down
  // With Shift still held, S steps backward from 1 to 4.
  EXPECT_EQ(sim.Area().GetUnsigned(0x8320, 1), 4u);
  const auto& log = sim.LogLines();
  // SetInFront logs a focus line, here the first line of the log.
  EXPECT_NE(log[0].find("\"kind\":\"focus\",\"from\":\"ctl 1\",\"front\":false"), std::string::npos) << log[0];
}

TEST(SimulatorViewTest, EyeLineAfterEachChangeOfTheView) {
  Simulator sim(Settings({2024, 5, 1, 9, 30, 0}));
  auto write = [&](std::int32_t offset, std::int32_t size, std::int32_t value) {
    const auto b = Bytes(value);
    sim.Write("client 1", offset, size, std::span(b.data(), static_cast<std::size_t>(size)));
  };
  // Keeps the fields after the 13 characters of "kind":"eye", and drops the closing brace.
  auto eyeLines = [&] {
    std::vector<std::string> out;
    for (const auto& line : sim.LogLines()) {
      const auto at = line.find("\"kind\":\"eye\",");
      if (at != std::string::npos) out.push_back(line.substr(at + 13, line.size() - at - 14));
    }
    return out;
  };
  // One batch: the preset view and the mode; one line after it.
  write(0x8334, 2, 51);
  write(0x833C, 2, 34588);
  // Distance and altitude are in units of 1/256: 20*256 reads 20 and 3*256+128 reads 3.5.
  write(0x8340, 4, 20 * 256);
  write(0x8348, 4, 3 * 256 + 128);
  write(0x8345, 1, 1);
  write(0x8320, 1, 4);
  // Logs one eye line for the whole batch of writes.
  sim.NoteViewChange();
  sim.NoteViewChange();  // nothing changed since
  // The tower eye point at 35.5 N, 139.75 E (low halves above 2^31), south of the equator after.
  const auto lat = std::llround(35.5 / 8.9984275577e-6 * 4294967296.0);
  const auto lon = std::llround(139.75 / 8.381903171539e-8 * 4294967296.0);
  // Each 64-bit value goes in as its low word at the lower offset and its high word 4 bytes above.
  write(0x0D50, 4, static_cast<std::int32_t>(lat & 0xFFFFFFFF));
  write(0x0D54, 4, static_cast<std::int32_t>(lat >> 32));
  write(0x0D58, 4, static_cast<std::int32_t>(lon & 0xFFFFFFFF));
  write(0x0D5C, 4, static_cast<std::int32_t>(lon >> 32));
  write(0x0D64, 4, 30);
  write(0x8330, 2, 64);
  write(0x8320, 1, 3);
  sim.NoteViewChange();
  Type(sim, {}, 83);  // 3 -> 4
  Type(sim, {}, 65);  // no change, no line
  // Three lines: the first batch with the tower point still zero, then the tower batch in mode 3,
  // then mode 4 after S.
  EXPECT_EQ(eyeLines(),
            (std::vector<std::string>{
                "\"mode\":4,\"preset\":{\"altitude\":3.5,\"distance\":20,\"zoom\":51,\"angle\":34588,\"code\":1},"
                "\"tower\":{\"lat\":0.0000000,\"lon\":0.0000000,\"alt\":0,\"zoom\":0}",
                "\"mode\":3,\"preset\":{\"altitude\":3.5,\"distance\":20,\"zoom\":51,\"angle\":34588,\"code\":1},"
                "\"tower\":{\"lat\":35.5000000,\"lon\":139.7500000,\"alt\":30,\"zoom\":64}",
                "\"mode\":4,\"preset\":{\"altitude\":3.5,\"distance\":20,\"zoom\":51,\"angle\":34588,\"code\":1},"
                "\"tower\":{\"lat\":35.5000000,\"lon\":139.7500000,\"alt\":30,\"zoom\":64}",
            }));
  // EyeFields gives the same fields as the latest eye line.
  EXPECT_EQ("{" + sim.EyeFields() + "}", "{" + eyeLines().back() + "}");
}

TEST(StandinOptionsTest, DefaultsAndChoices) {
  Options o;
  std::string error;
  // With no arguments, the start hour comes from the clock passed in, 3 here.
  ASSERT_TRUE(ParseOptions({}, {2024, 1, 2, 3, 4, 5}, o, error));
  EXPECT_EQ(o.sim.windowClass, "FS98MAIN");
  EXPECT_EQ(o.sim.gmtMinusLocalMinutes, -540);
  EXPECT_EQ(o.sim.localStart.hour, 3);
  EXPECT_FALSE(o.ctl);

  // Everything from "ctl" onward passes through as ctlArgs.
  ASSERT_TRUE(ParseOptions({"--class", "FS6MAIN", "--refuse-start", "--start", "2024-05-01 23:10:00", "--time-scale",
                            "4", "--gmt-minus-local", "300", "ctl", "get", "0x0238", "1"},
                           {}, o, error));
  EXPECT_EQ(o.sim.windowClass, "FS6MAIN");
  EXPECT_TRUE(o.sim.refuseStart);
  EXPECT_EQ(o.sim.localStart.hour, 23);
  EXPECT_EQ(o.sim.timeScale, 4);
  EXPECT_EQ(o.sim.gmtMinusLocalMinutes, 300);
  EXPECT_TRUE(o.ctl);
  EXPECT_EQ(o.ctlArgs, (std::vector<std::string>{"get", "0x0238", "1"}));

  // An unknown class, a start without a date, a negative scale, an unknown option and a bare
  // --prefix are each refused.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--class", "FS2000"}, {"--start", "9:30"}, {"--time-scale", "-1"}, {"--bogus", "1"}, {"--prefix"}}) {
    EXPECT_FALSE(ParseOptions(bad, {}, o, error)) << bad[0];
  }
}

}  // namespace
}  // namespace vx::standin
