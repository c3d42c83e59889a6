// The flight's three records for one known flight, against golden files typed from the
// layouts; the shared rules as tables; the records that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datafiles/flight_report.h"
#include "datafiles/pro_fixture.h"
#include "platform/paths.h"
#include "platform/virtual_time.h"
#include "runtime/cp932.h"
#include "support/same_text.h"
#include "support/temp_dir.h"

namespace vx::datafiles {
namespace {

// JAL 1234 from Haneda to New Chitose on 1 May 2024: a scheduled 1:40, flown in 1:50
// (GMT times), nine hours ahead of GMT at both ends; rain at departure, clouds at the
// arrival; the centre tanks refuelled on the way.
FlightReportInputs KnownFlight() {
  // Each times.events entry holds local hour, local minute, GMT hour and GMT minute. Events 0 and
  // 1 are the schedule, 01:30 to 03:10 GMT (1:40). Events 2 and 3 are the flight, 01:35 to 03:25
  // GMT (1:50). Time differences are in minutes, so −540 prints as -09：00.
  FlightReportInputs in;
  in.captainName = "山田太郎";
  in.tob.FsYear = 2024;
  in.tob.FsMonth = 5;
  in.tob.FsDay = 1;
  in.tob.ShipName = "JA8089";
  in.tob.AirlineName = "日本航空";
  in.tob.FlightNumber = "1234";
  in.tob.CruiseAltitude = 28000;
  // Stored with blanks and an N suffix. The Runways table shows RunwayText trimming blanks and
  // dropping a trailing N.
  in.tob.TakeoffRunway = " 16N ";
  in.tob.WeatherWordText = "雨";
  in.tob.RainRateText = "強";
  in.tob.LowCloudCoverText = "3/8";
  in.tob.HighCloudCoverText = "7/8";
  in.tob.TemperatureText = "15";
  in.tob.WindDirectionText = "340";
  in.tob.WindSpeedText = "12";
  in.times.events[0] = {10, 30, 1, 30};
  in.times.events[1] = {12, 10, 3, 10};
  in.times.events[2] = {10, 35, 1, 35};
  in.times.events[3] = {12, 25, 3, 25};
  in.times.departureTimeDifference = -540;
  in.times.arrivalTimeDifference = -540;
  in.route[0].icao = "RJTT";
  in.route[0].name = "東京国際空港";
  in.route[1].icao = "RJCC";
  in.route[1].name = "新千歳空港";
  in.routeDistanceKm = 1000.6;
  in.departureFuel = {90, 13400, 2000, 91, 13467, 2010, 50, 15410, 2300, 70, 42277, 6310};
  in.fuel = {.leftPercent = 60, .rightPercent = 61, .centrePercent = 55, .totalPercent = 40,
             .leftGallons = 1333, .rightGallons = 1343, .centreGallons = 2530, .totalGallons = 5206,
             .leftLbs = 8931, .rightLbs = 9000, .centreLbs = 16950, .FuelTotalLbs = 34881};
  in.clouds.low.cover = 3;
  in.clouds.high.cover = 7;
  in.outsideTemperature = 8;
  in.wind = {5, 7};
  in.landingRunway = "34L";
  in.approachType = "ILS";
  in.approachVariant = "Y";
  in.maxima = {37000, 320, 480, 910, 84};
  in.timeDiffCorrection = "ON";
  return in;
}

// Each test gets a fresh temp folder with a FlightReport subfolder, paths rooted there, and a
// virtual clock stopped at 14:05:30 local. Its hour and minute give report names the _1405 suffix.
class FlightReportTest : public ::testing::Test {
 protected:
  FlightReportTest() { std::filesystem::create_directories(dir.Path() / "FlightReport"); }
  std::string Bytes(const std::string& name) const { return dir.ReadBytes("FlightReport/" + name); }

  vx::test::TempDir dir;
  platform::Paths paths{dir.Path()};
  platform::VirtualClock clock{{2026, 12, 10, 14, 5, 30, 0}};
  FlightReportInputs in = KnownFlight();
};

TEST_F(FlightReportTest, TheReportOfTheKnownFlight) {
  const ReportWritten r = WriteFlightReport(paths, clock.Now(), in);
  ASSERT_TRUE(r.Written()) << r.fault;
  EXPECT_EQ(r.path, dir.Path() / "FlightReport" / "Report_20261210_1405.txt");
  EXPECT_TRUE(vx::test::SameFileBytes(Bytes("Report_20261210_1405.txt"), test::GoldenBytes("report/Report.txt")));
}

TEST_F(FlightReportTest, TheValuesFileOfTheKnownFlight) {
  const ReportWritten r = WriteFlightReportValues(paths, clock.Now(), in);
  ASSERT_TRUE(r.Written()) << r.fault;
  EXPECT_EQ(r.path, dir.Path() / "FlightReport" / "FlightReport.txt");
  EXPECT_TRUE(vx::test::SameFileBytes(Bytes("FlightReport.txt"), test::GoldenBytes("report/FlightReport.txt")));
}

TEST_F(FlightReportTest, TheLogIsCreatedWithItsHeaderAndThenGrowsByOneLine) {
  const std::string golden = test::GoldenBytes("report/FlightReport.csv");
  // firstTwo is the golden log up to and including its second CR LF: the header line and one
  // record. The append a minute later must produce the whole golden file, so the header is written
  // only when the file is created.
  const std::string firstTwo = golden.substr(0, golden.find("\r\n", golden.find("\r\n") + 2) + 2);
  ASSERT_TRUE(AppendFlightCsv(paths, clock.Now(), in).Written());
  EXPECT_TRUE(vx::test::SameFileBytes(Bytes("FlightReport.csv"), firstTwo));
  clock.Advance(std::chrono::minutes(1));
  ASSERT_TRUE(AppendFlightCsv(paths, clock.Now(), in).Written());
  EXPECT_TRUE(vx::test::SameFileBytes(Bytes("FlightReport.csv"), golden));
}

TEST_F(FlightReportTest, ACommaInATextBecomesAWideCommaSoItsFieldStaysWhole) {
  in.route[0].name = "Tokyo,Haneda";
  const std::string record = FlightCsvRecord(in, clock.Now());
  // The ASCII comma in the airport name becomes a full-width comma. The record therefore keeps
  // exactly 81 separators, which means 82 fields.
  EXPECT_NE(record.find(",Tokyo，Haneda,"), std::string::npos);
  EXPECT_EQ(std::count(record.begin(), record.end(), ','), 81);
}

TEST_F(FlightReportTest, ASecondReportInTheSameMinuteGetsANumberInsteadOfReplacingTheFirst) {
  // Three writes in one minute: the first takes the plain name and later ones get _2 and _3 rather
  // than overwriting it.
  for (const char* name : {"Report_20261210_1405.txt", "Report_20261210_1405_2.txt", "Report_20261210_1405_3.txt"}) {
    const ReportWritten r = WriteFlightReport(paths, clock.Now(), in);
    ASSERT_TRUE(r.Written()) << r.fault;
    EXPECT_EQ(r.path.filename(), name);
  }
}

// With the folder removed, each of the three writers fails, still reports a path inside the
// folder, and does not create the folder.
TEST_F(FlightReportTest, WithoutTheFolderEachWriterReportsItsFileAndWritesNothing) {
  std::filesystem::remove_all(dir.Path() / "FlightReport");
  const platform::LocalDateTime now = clock.Now();
  for (const ReportWritten& r :
       {WriteFlightReport(paths, now, in), WriteFlightReportValues(paths, now, in), AppendFlightCsv(paths, now, in)}) {
    EXPECT_FALSE(r.Written()) << r.path;
    EXPECT_EQ(r.path.parent_path(), dir.Path() / "FlightReport");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "FlightReport"));
}

TEST_F(FlightReportTest, ALogThatCannotBeOpenedIsReportedAndLeftAlone) {
  // A directory named FlightReport.csv sits where the log should be, so opening it for append
  // fails. The writer reports the failure and leaves the directory in place.
  std::filesystem::create_directory(dir.Path() / "FlightReport" / "FlightReport.csv");
  const ReportWritten r = AppendFlightCsv(paths, clock.Now(), in);
  EXPECT_FALSE(r.Written());
  EXPECT_TRUE(std::filesystem::is_directory(r.path));
}

// Rows give weather type, rain rate, low and high cloud cover, and the expected text. Types 1 and
// 2 give the precipitation word with its rate, and rate 0 prints "--". Types 0 and 3 follow the
// cloud cover: low 2 with high 1 gives 晴, and low 0 with high 3 gives 曇り. The storm layer is 8 in
// every row and never changes the result.
TEST(FlightReportRules, WeatherSummary) {
  struct Case {
    std::uint8_t type, rate;
    std::int16_t low, high;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, 0, 0, "雨 / --"}, {2, 4, 8, 8, "雪 / 強"}, {0, 0, 0, 0, "快晴"},
      {0, 3, 2, 1, "晴"},      {0, 0, 0, 3, "曇り"},    {3, 1, -1, 0, "快晴"},
  };
  for (const Case& c : cases) {
    state::CloudLayerSet clouds;
    clouds.low.cover = c.low;
    clouds.high.cover = c.high;
    clouds.storm.cover = 8;  // never considered
    EXPECT_EQ(WeatherSummaryText(c.type, c.rate, clouds), c.text) << int(c.type) << " " << c.low << " " << c.high;
  }
}

// Minutes become hours and minutes with the given separator. The sign stays even under an hour, so
// −30 gives -00：30 while 45 gives 00：45.
TEST(FlightReportRules, TimeDifferencesKeepTheirSign) {
  const std::pair<int, const char*> cases[] = {
      {-540, "-09：00"}, {0, "00：00"}, {300, "05：00"}, {-330, "-05：30"}, {-30, "-00：30"}, {45, "00：45"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(TimeDifferenceText(minutes, "："), text) << minutes;
  EXPECT_EQ(TimeDifferenceText(-30, ":"), "-00:30");
}

// "ON" measures on the GMT times and "OFF" on the local ones. For Tokyo 9:00 to Bangkok 13:00
// local, GMT 0:00 to 6:00 gives 6 h, while local gives 4 h. Across midnight, 23:30 to 01:10 still
// gives 1:40. Equal durations print 00：00 遅れ, and a shorter flight prints the gap with 早着.
TEST(FlightReportRules, FlightTimesAndTheirDifference) {
  // Local times of events 0 to 3 and their GMT times; the option; planned, actual, result.
  struct Case {
    std::array<state::BriefingEventTime, 4> events;
    const char* correction;
    const char* planned;
    const char* actual;
    const char* result;
  };
  const Case cases[] = {
      // 23:30 to 01:10 across midnight, flown exactly so.
      {{{{23, 30, 14, 30}, {1, 10, 16, 10}, {23, 30, 14, 30}, {1, 10, 16, 10}}}, "ON", "01：40", "01：40", "00：00 遅れ"},
      // Ten minutes late, five minutes early.
      {{{{9, 0, 0, 0}, {10, 0, 1, 0}, {9, 0, 0, 0}, {10, 10, 1, 10}}}, "ON", "01：00", "01：10", "00：10 遅れ"},
      {{{{9, 0, 0, 0}, {10, 0, 1, 0}, {9, 0, 0, 0}, {9, 55, 0, 55}}}, "ON", "01：00", "00：55", "00：05 早着"},
      // Tokyo 9:00 to Bangkok 13:00 local (2 h behind): 6 h on the GMT times, 4 h with "OFF".
      {{{{9, 0, 0, 0}, {13, 0, 6, 0}, {9, 0, 0, 0}, {13, 0, 6, 0}}}, "ON", "06：00", "06：00", "00：00 遅れ"},
      {{{{9, 0, 0, 0}, {13, 0, 6, 0}, {9, 0, 0, 0}, {13, 0, 6, 0}}}, "OFF", "04：00", "04：00", "00：00 遅れ"},
  };
  for (const Case& c : cases) {
    state::BriefingTimesValues times;
    times.events = c.events;
    const FlightDurations d = FlightDurationsOf(times, c.correction);
    EXPECT_EQ(DurationText(d.planned, "："), c.planned);
    EXPECT_EQ(DurationText(d.actual, "："), c.actual);
    EXPECT_EQ(DelayText(d, "："), c.result);
  }
}

// Blanks are trimmed and a trailing N is dropped, while L and C stay. "N" alone leaves an empty
// text.
TEST(FlightReportRules, Runways) {
  const std::pair<const char*, const char*> cases[] = {{"16N", "16"}, {" 34L ", "34L"}, {"", ""}, {"N", ""}, {"09C", "09C"}};
  for (const auto& [stored, printed] : cases) EXPECT_EQ(RunwayText(stored), printed) << stored;
}

}  // namespace
}  // namespace vx::datafiles
