/*
 * Builds expected timelines for group tests and sets up and checks the program under test.
 * ExpectedRun keeps a millisecond clock, now_, that Part, Pause and Then move forward, and it
 * looks up recording lengths in recordings_ by literal. GroupTest registers each recording as a
 * wav file before starting the flight. The free helpers fill in a fixed take-off briefing, put the
 * aircraft on the ground at a given clock time, start music, rebuild the volume table, check that
 * a group ended cleanly and compare mark lists within a tolerance.
 */
#include "announce/group_fixture.h"

#include "announce/background_music.h"
#include "announce/sound_slots.h"
#include "datafiles/volume_table.h"
#include "simlink/channels.h"

namespace vx::announce::test {

// Searches the list by literal. An unknown literal records a non-fatal failure and counts as 0 s,
// so its part takes no time and the test keeps running.
double ExpectedRun::Seconds(std::string_view literal) const {
  for (const Recording& r : recordings_)
    if (literal == r.literal) return r.seconds;
  ADD_FAILURE() << "no recording " << literal;
  return 0;
}

ExpectedRun& ExpectedRun::Part(std::string_view literal, std::string_view caption) {
  // Converts seconds to ms. A 2.0 s recording with now_ at 1001 ends at 3001, and the next part
  // starts there.
  const double end = now_ + Seconds(literal) * 1000;
  played.push_back({std::string(literal), now_, end, volume_, 0, false});
  // An empty caption adds no mark. Any other caption is stamped at the part's start.
  if (!caption.empty()) captions.push_back({now_, std::string(caption)});
  now_ = end;
  return *this;
}

ExpectedRun& ExpectedRun::Parts(std::initializer_list<std::string_view> literals) {
  for (std::string_view literal : literals) Part(literal);
  return *this;
}

ExpectedRun& ExpectedRun::Pause(double seconds) {
  now_ += seconds * 1000;
  return *this;
}

ExpectedRun& ExpectedRun::Note(std::string_view what) {
  captions.push_back({now_, std::string(what)});
  return *this;
}

// Appends other's run, shifted so that its first played part starts at this run's now_. Other must
// hold at least one played part. For example, with now_ at 5000 and other's first start at 1001,
// the shift is 3999, and other's now_ of 3001 becomes 7000.
ExpectedRun& ExpectedRun::Then(const ExpectedRun& other) {
  const double shift = now_ - other.played.front().startMs;
  for (Played p : other.played) {
    p.startMs += shift;
    p.endMs += shift;
    played.push_back(p);
  }
  for (Mark m : other.captions) {
    m.atMs += shift;
    captions.push_back(m);
  }
  // Taking other's clock rather than its last end carries over any pause after its last part.
  now_ = other.now_ + shift;
  return *this;
}

// Frames the captions as a group shows them: its title at 0 ms first and an empty caption at endMs
// last.
std::vector<Mark> ExpectedRun::Captions(std::string_view groupCaption, double endMs) const {
  std::vector<Mark> out = {{0, std::string(groupCaption)}};
  out.insert(out.end(), captions.begin(), captions.end());
  out.push_back({endMs, ""});
  return out;
}

// recordings_ is a span, so the caller's array must outlive the test. Each file exists before
// StartFlight loads anything.
GroupTest::GroupTest(std::span<const Recording> recordings) : recordings_(recordings) {
  for (const Recording& r : recordings) p.Wav(r.literal, r.seconds);
  p.StartFlight();
}

void KnownTakeoffBriefing(EngineProgram& p) {
  auto& t = p.pro.briefing.TobBriefing;
  t.TakeoffRunwayDigit1 = "3";
  t.TakeoffRunwayDigit2 = "4";
  t.TakeoffRunwaySide = "ライト(R)";
  t.TakeoffRunway = "34R";
  t.WindDirectionText = "340";
  t.WindSpeedText = "7";
  t.WindWordText = "やや右よりの風";
  t.TemperatureText = "18";
  t.DewPointText = "11";
  t.QnhInHgText = "2992";
  t.TakeoffFlap = 5;
  t.TakeoffThrust = "Take1";
  t.ClimbThrust = "Climb1";
  t.ClimbMode = "LNAV/VNAV";
  t.TakeoffV1 = 140;
  t.TakeoffVr = 145;
  t.TakeoffV2 = 150;
  t.CruiseAltitude = 35000;
  t.EngineOutAccelerationHeight = 1500;
  t.AccelerationHeight = 3000;
  t.ReductionHeight = 1500;
  t.TroubleReturnAltitude = 3000;
  t.ReturnPattern = "ワイドパターン";
  t.ReturnApproach = "レーダーベクター";
  p.pro.sim.FuelTotals.FuelTotalLbs = 42000;
  p.pro.sim.ZeroFuelWeightLbs = 260000;
}

void OnTheGroundAt(EngineProgram& p, int localHour, int localMinute, int gmtAheadOfLocalMinutes) {
  // The double modulo keeps the result in 0..1439. At 9:40 local with -540, 580-540 gives 00:40.
  // At 1:00 local, 60-540 is -480, which wraps to 960, or 16:00.
  const int gmt = ((localHour * 60 + localMinute + gmtAheadOfLocalMinutes) % 1440 + 1440) % 1440;
  state::FlightDataRecord r;
  r.localHour = localHour;
  r.localMinute = localMinute;
  r.gmtHour = gmt / 60;
  r.gmtMinute = gmt % 60;
  r.gmtAheadOfLocalMinutes = gmtAheadOfLocalMinutes;
  simlink::WriteDataChannel(r, p.pro.sim.ChannelHandles.data);
  // A height of 0 with the clock record written puts the flight on the ground.
  p.pro.sim.HeightAboveGround = 0;
}

void GroupTest::MusicRunning() {
  auto& e = p.pro.engine;
  e.BgmEngine = 1;
  e.BgmPlaylist.count = 1;
  e.BgmPlaylist.paths[0] = "/music/a.mid";
  // A single ten-minute track, so the music outlasts any group.
  p.music.lengthMs["/music/a.mid"] = 600000;
  StartBgmByMode(p.pro);
}

void GroupTest::VolumeSetting(int index, int setting) {
  p.pro.briefing.VolumeSettings[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(setting);
  // Rebuilds the volume table so the new setting takes effect. Index must lie within
  // VolumeSettings.
  datafiles::BuildVolumeTable(p.pro.engine, p.pro.briefing.VolumeSettings);
}

void GroupTest::ExpectGroupDone(int firstSlot, int lastSlot) const {
  const state::EngineState& e = p.pro.engine;
  EXPECT_FALSE(e.DispatcherBusy);
  EXPECT_FALSE(e.AnnounceAbort);
  EXPECT_FALSE(e.groupOpen);
  EXPECT_FALSE(p.pro.flight.BgmLowered);
  // Every slot from firstSlot to lastSlot inclusive must be freed. The slot number is streamed to
  // name the one that is not.
  for (int slot = firstSlot; slot <= lastSlot; ++slot) EXPECT_EQ(SlotBuffer(p.pro, slot), 0) << slot;
  EXPECT_TRUE(p.boxes.shown.empty());
}

void ExpectMarks(const std::vector<Mark>& actual, const std::vector<Mark>& expected, double toleranceMs) {
  std::string listed;
  // Lists the actual marks with rounded ms first, so a size mismatch prints them all.
  for (const Mark& m : actual) listed += std::to_string(std::lround(m.atMs)) + " " + m.what + "\n";
  // ASSERT ends the check on a size mismatch before the loop indexes both lists.
  ASSERT_EQ(actual.size(), expected.size()) << "the marks:\n" << listed;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].what, expected[i].what) << i;
    EXPECT_NEAR(actual[i].atMs, expected[i].atMs, toleranceMs) << i << " " << expected[i].what;
  }
}

}  // namespace vx::announce::test
