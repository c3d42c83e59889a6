// The two groups that close a flight, on virtual time, for one known flight: JAL (airline
// 0) flight 1234 from slot 1 to slot 5, arrival gate 105. G6 with the view switch and the
// board on: its played timeline, captions, hand-over files, board program and report
// viewer on one timeline, and what it leaves (the three records, the delay class, the
// mileage and its window, the saved settings); with both call-out options off, an arrival
// marked for the AES add-on, no FlightReport folder, two runs in one minute, and the
// flight window closing in its waits. G5 with its parts and with the hidden set.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "announce/arrival_phase.h"
#include "announce/flight_lifecycle.h"
#include "announce/group_fixture.h"
#include "announce/mileage.h"
#include "announce/sound_slots.h"
#include "mainfiles/flight_report.h"
#include "mainfiles/flight_restart.h"
#include "platform/sim_focus.h"
#include "platform/text_viewer.h"
#include "runtime/cp932.h"
#include "runtime/runtime_error.h"
#include "support/another_user.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

namespace vx::announce {
namespace {

using test::ExpectMarks;
using test::Mark;
using test::Played;

// Into the marks in order of time, after those of the same time (a hand-over file is
// seen at the pump after the caption written with it).
void InsertMark(std::vector<Mark>& marks, const Mark& mark) {
  auto at = std::find_if(marks.begin(), marks.end(), [&](const Mark& m) { return m.atMs > mark.atMs; });
  marks.insert(at, mark);
}

constexpr int kVolume = -600;  // volume setting 8

// The process launcher of the test, noting when it starts and closes a program.
class TimedLauncher final : public platform::ProcessLauncher {
 public:
  explicit TimedLauncher(test::EngineProgram& p) : p_(p) {}
  std::optional<int> Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                           bool takeFocus) override {
    const auto pid = inner.Start(program, args, takeFocus);
    if (pid) marks.push_back({p_.Ms(p_.clock.MonotonicNanos()), "start " + std::to_string(*pid)});
    return pid;
  }
  // The flight's call-out program runs, beside what the group starts, until it is closed.
  static constexpr int kCallOutProgram = 1;
  bool IsRunning(int pid) override { return pid == kCallOutProgram ? callOutRunning : inner.IsRunning(pid); }
  void Close(int pid) override {
    if (pid == kCallOutProgram) {
      callOutRunning = false;
      return;
    }
    inner.Close(pid);
    marks.push_back({p_.Ms(p_.clock.MonotonicNanos()), "close " + std::to_string(pid)});
  }
  platform::RecordingProcessLauncher inner;
  std::vector<Mark> marks;
  bool callOutRunning = true;

 private:
  test::EngineProgram& p_;
};

// The report viewer of the test, noting when it shows which file.
class TimedViewer final : public platform::TextViewer {
 public:
  explicit TimedViewer(test::EngineProgram& p) : p_(p) {}
  void Show(const std::filesystem::path& file, bool onTop) override {
    shown.push_back({file, onTop});
    marks.push_back({p_.Ms(p_.clock.MonotonicNanos()), "show " + file.filename().string()});
  }
  std::vector<platform::RecordingTextViewer::Shown> shown;
  std::vector<Mark> marks;

 private:
  test::EngineProgram& p_;
};

constexpr char kChime[] = "\\Wav\\Lob\\chitose.wav";
constexpr char kMurmur[] = "\\Wav\\Lob\\zawazawa_m.wav";
constexpr char kMurmurEnd[] = "\\Wav\\Lob\\zawazawa_e.wav";
const test::Recording kRecordings[] = {
    // G6
    {kChime, 2.0},
    {"\\Wav\\Lob\\到着便のお知らせ.wav", 3.0},
    {"\\Wav\\Lob\\到着しました.wav", 1.5},
    {"\\Wav\\Lob\\繰返しご案内.wav", 2.0},
    {"\\Wav\\Lob\\NumDelay\\10分遅れ.wav", 1.0},
    {kMurmur, 5.0},
    {kMurmurEnd, 4.0},
    {"\\Wav\\Lob\\Cmp\\Japan\\LCOMP_00.wav", 1.0},
    {"\\Wav\\Lob\\Apt1\\Japan\\LAPT_01.wav", 1.0},
    {"\\Wav\\Lob\\NumJ\\lo_nk1.wav", 0.5},
    {"\\Wav\\Lob\\NumJ\\lo_nh2.wav", 0.5},
    {"\\Wav\\Lob\\NumJ\\lo_nj3.wav", 0.5},
    {"\\Wav\\Lob\\NumBin\\lo_bs4.wav", 0.5},
    {"\\Wav\\Lob\\NumJ\\lo_nh1.wav", 0.5},
    {"\\Wav\\Lob\\NumJ\\lo_nj0.wav", 0.5},  // the gate's tens place, 0: not spoken
    {"\\Wav\\Lob\\NumGate\\lo_gs5.wav", 0.5},
    {"\\Wav\\CP\\G6_0.wav", 1.0},
    {"\\Wav\\CA1\\G6_1.wav", 2.0},
    {"\\Wav\\CA1\\G6_2.wav", 2.0},
    {"\\Wav\\CA1\\Cmp\\Japan\\SCOMP_00.wav", 1.0},
    {"\\Wav\\CP\\G6_3.wav", 1.0},
    // G5
    {"\\Wav\\CA1\\G5_1.wav", 3.0},
    {"\\Wav\\CA1\\G5_2.wav", 2.0},
    {"\\Wav\\CA1\\G5_3.wav", 2.5},
    {"\\Wav\\CA1\\Apt\\Japan\\SAPT_05.wav", 1.0},
    {"\\Wav\\himitu\\nw057\\G5到着アナウンス.wav", 12.0},
};

class ArrivalTest : public test::GroupTest {
 protected:
  ArrivalTest() : GroupTest(kRecordings) {
    p.pro.svc.processes = &launcher;
    p.pro.main.CallOutProcess = TimedLauncher::kCallOutProgram;
    p.pro.svc.textViewer = &viewer;
    VolumeSetting(5, 8);
    VolumeSetting(6, 8);
    std::filesystem::create_directories(p.dir.Path() / "FlightReport");

    auto& tob = p.pro.briefing.TobBriefing;
    tob.FlightNumber = "1234";
    tob.FlipBoardOn = 1;
    tob.ArrivalAesFlag = 0;
    p.pro.briefing.CabinAttendantChoice = 1;
    p.pro.briefing.SelectedAirlineIndex = "0";
    p.pro.main.ArrivalGate = 105;
    p.pro.main.ViewSwitchOption = "ON";
    p.pro.main.SpeedCallOption = "ON";
    p.pro.main.AltitudeCallOption = "OFF";
    // Scheduled 12:10 local, 03:10 GMT.
    p.pro.briefing.BriefingTimes.events[1] = {0, 0, 3, 10};
    auto& files = p.pro.files;
    files.RouteAirports[0].slot = "1";
    files.RouteAirports[1].slot = "5";
    files.AirportTable[1].ICAO = "RJTT";
    files.AirportTable[1].空港名パタパタ = "東京";
    files.AirportTable[5].ICAO = "RJFF";
    files.AirportTable[5].チャイム = "chitose.wav";
    files.AirportTable[5].空港名パタパタ = "福岡";
    files.AirportTable[5].緯度 = 100000;  // about 100 km north of slot 1
    files.MileageTotal = 4990;
    p.pro.flight.GroundStep = 6;

    // At the gate at 12:25 local, GMT nine hours behind: 15 minutes late.
    OnTheGroundAt(p, 12, 25, -540);
    p.pro.sim.SimClock = {12, 25, 0, 3, 25};
    p.pro.sim.SimTimeOffset = -540;
    p.pro.sim.FlightMaxima.altitudeFt = 37000;

    std::filesystem::create_directories(p.dir.Path() / "vovu030");
    p.File("\\vovu030\\Vovu", "#!/bin/sh\n");
    MusicRunning();
    p.Watch({"\\EyeCargo.cfg", "\\EyeDoor.cfg"});
    p.SetOrigin();
  }

  // The call-out program: takes each view file three seconds after it appears.
  void CallOutProgramTakesViews() {
    p.alsoOnPump = [this] {
      for (const char* literal : {"\\EyeCargo.cfg", "\\EyeDoor.cfg"}) {
        auto& seen = seenAt[literal];
        if (!p.Exists(literal)) {
          seen = 0;
        } else if (seen == 0) {
          seen = p.clock.MonotonicNanos();
        } else if (p.clock.MonotonicNanos() - seen >= 3'000'000'000) {
          p.paths.DeleteIfExists(literal);
        }
      }
    };
  }

  // Airline, flight number, origin, delay, gate, second notice (7.5 s; 5.5 s without the
  // flight number's digits).
  test::ExpectedRun Details(bool flightDigits = true) const {
    auto run = Expect(0, kVolume);
    run.Part("\\Wav\\Lob\\Cmp\\Japan\\LCOMP_00.wav", "Ｇ６：航空会社名");
    if (flightDigits)
      run.Parts({"\\Wav\\Lob\\NumJ\\lo_nk1.wav", "\\Wav\\Lob\\NumJ\\lo_nh2.wav", "\\Wav\\Lob\\NumJ\\lo_nj3.wav",
                 "\\Wav\\Lob\\NumBin\\lo_bs4.wav"});
    run.Part("\\Wav\\Lob\\Apt1\\Japan\\LAPT_01.wav", "Ｇ６：出発空港")
        .Part("\\Wav\\Lob\\NumDelay\\10分遅れ.wav", "Ｇ６：到着遅れ")
        .Parts({"\\Wav\\Lob\\NumJ\\lo_nh1.wav", "\\Wav\\Lob\\NumGate\\lo_gs5.wav"})
        .Part("\\Wav\\Lob\\到着しました.wav", "Ｇ６：到着案内２");
    return run;
  }

  // From the murmur at 1 s: 5 s, the guidance (chime, notice, details, 1 s, the board's
  // 1 s, 3 s, repeat, details, chime) to 35 s (31 s without the flight number's digits).
  test::ExpectedRun Guidance(bool flightDigits = true) const {
    auto run = Expect(6000, kVolume);
    run.Part(kChime, "Ｇ６：チャイム").Part("\\Wav\\Lob\\到着便のお知らせ.wav", "Ｇ６：到着案内１").Then(Details(flightDigits));
    run.Pause(5).Part("\\Wav\\Lob\\繰返しご案内.wav", "Ｇ６：繰返し").Then(Details(flightDigits)).Part(kChime, "Ｇ６：チャイム");
    return run;
  }

  // The finals from `at`: the captain, the attendant, the airline, the second part and
  // (unless the arrival is marked for AES) the captain's last part.
  test::ExpectedRun Finals(double at, bool captainLast = true) const {
    auto run = Expect(at, kVolume);
    run.Part("\\Wav\\CP\\G6_0.wav").Part("\\Wav\\CA1\\G6_1.wav");
    run.Part("\\Wav\\CA1\\Cmp\\Japan\\SCOMP_00.wav", "Ｇ６：航空会社名").Part("\\Wav\\CA1\\G6_2.wav", "Ｇ６：最終放送２");
    if (captainLast) run.Part("\\Wav\\CP\\G6_3.wav");
    return run;
  }

  // The murmur under the guidance that ends at `guidanceEnd`, its end for 4 s, the finals.
  static std::vector<Played> WithMurmur(std::vector<Played> lobby, const std::vector<Played>& finals,
                                        double guidanceEnd = 35000) {
    lobby.insert(lobby.begin(), {kMurmur, 1000, guidanceEnd, kVolume, 0, true});
    lobby.push_back({kMurmurEnd, guidanceEnd, guidanceEnd + 4000, kVolume, 0, false});
    lobby.insert(lobby.end(), finals.begin(), finals.end());
    return lobby;
  }

  std::vector<std::string> Reports() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(p.dir.Path() / "FlightReport"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TimedLauncher launcher{p};
  TimedViewer viewer{p};
  std::map<std::string, std::int64_t> seenAt;
};

TEST_F(ArrivalTest, TheEndOfTheFlightWithViewsAndBoard) {
  CallOutProgramTakesViews();
  platform::FakeSimFocus focus;
  focus.inFront = false;
  p.pro.svc.simFocus = &focus;
  p.pro.sim.SimWindow = 4242;
  p.Serve(16);

  const auto finals = Finals(39000);
  test::ExpectTimeline(p.Timeline(), WithMurmur(Guidance().played, finals.played), 20);
  std::vector<Mark> marks = Guidance().Captions("Ｇ６：最終放送１", 0);
  marks.pop_back();  // the caption is emptied after the finals
  for (const Mark& m : finals.captions) marks.push_back(m);
  marks.push_back({46000, ""});
  // The cargo view after the first details' 1 s and 3 s; the door view after the last
  // chime; each taken by the call-out program 3 s later.
  for (const Mark& m : std::initializer_list<Mark>{
           {23500, "+\\EyeCargo.cfg"}, {26500, "-\\EyeCargo.cfg"}, {35000, "+\\EyeDoor.cfg"}, {38000, "-\\EyeDoor.cfg"}})
    InsertMark(marks, m);
  ExpectMarks(p.Marks(), marks, 20);
  ExpectMarks(launcher.marks, {{1000, "start 1000"}, {20500, "close 1000"}}, 20);
  EXPECT_EQ(launcher.inner.started.at(0).args,
            std::vector<std::string>{(p.dir.Path() / "vovu030" / "到着.pdt").string()});
  EXPECT_EQ(p.pro.files.BoardOriginName, "東京");
  ExpectMarks(viewer.marks, {{46000, "show Report_20000101_1200.txt"}}, 20);
  EXPECT_TRUE(viewer.shown.at(0).onTop);
  ASSERT_EQ(p.MusicLevels().size(), 2u);
  EXPECT_NEAR(p.MusicLevels()[1].first, 47000, 20);

  // What the flight's end leaves.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"FlightReport.csv", "FlightReport.txt", "Report_20000101_1200.txt"}));
  const auto& times = p.pro.briefing.BriefingTimes;
  EXPECT_EQ(times.events[3].localHour, 12);
  EXPECT_EQ(times.events[3].localMinute, 25);
  EXPECT_EQ(times.arrivalTimeDifference, -540);
  EXPECT_EQ(times.events[1].localHour, 12);
  EXPECT_EQ(times.events[1].localMinute, 10);
  EXPECT_EQ(p.pro.files.ArrivalDelayClass, 10);
  EXPECT_EQ(p.pro.sim.FlightMaxima.altitudeFt, 0);
  EXPECT_EQ(p.pro.engine.FlightNumberDigitMask, "1111");
  EXPECT_EQ(p.pro.engine.GateDigitMask, "101");
  EXPECT_EQ(p.pro.flight.FlightStage, 2);
  EXPECT_NEAR(p.pro.files.MileageTotal, 4990 + p.pro.files.RouteDistance / 1.852, 1e-9);
  EXPECT_GT(p.pro.files.RouteDistance, 90);
  EXPECT_EQ(p.pro.files.MileageMilestone, 5000);
  EXPECT_EQ(p.forms.shown, std::vector<FlightForm>{FlightForm::frmマイル達成});
  EXPECT_TRUE(p.Exists("\\VexlorPro.cfg"));
  EXPECT_EQ(p.pro.flight.GroundStep, 7);
  GroupTest::ExpectGroupDone(7, 27);
  // The simulator (another program's window) is brought back in front through its link.
  EXPECT_EQ(focus.broughtToFront, std::vector<std::int64_t>{4242});
}

// A flight number that is no number, or beyond four places, is not spoken: the flight
// still ends with the guidance, the finals, one report line, the mileage and the save,
// and the ground step moves on.
class ArrivalFlightNumberTest : public ArrivalTest, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(NotSpoken, ArrivalFlightNumberTest, ::testing::Values("JL123", "", "40000"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "Empty"); });

TEST_P(ArrivalFlightNumberTest, TheFlightEndsWithoutTheFlightNumber) {
  p.pro.briefing.TobBriefing.FlightNumber = GetParam();
  p.pro.main.ViewSwitchOption = "OFF";
  p.Serve(16);
  const auto guidance = Guidance(false);
  const auto finals = Finals(35000);
  test::ExpectTimeline(p.Timeline(), WithMurmur(guidance.played, finals.played, 31000), 20);
  ExpectMarks(viewer.marks, {{42000, "show Report_20000101_1200.txt"}}, 20);
  EXPECT_EQ(p.pro.engine.FlightNumberDigitMask, "0000");
  const std::string csv = p.dir.ReadBytes("FlightReport/FlightReport.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << "the header and this flight's line";
  EXPECT_EQ(p.pro.files.MileageMilestone, 5000);
  EXPECT_TRUE(p.Exists("\\VexlorPro.cfg"));
  EXPECT_EQ(p.pro.flight.GroundStep, 7);
  GroupTest::ExpectGroupDone(7, 27);
}

TEST_F(ArrivalTest, BothCallOptionsOffLeaveOutTheFinalsButNotTheReport) {
  p.pro.main.SpeedCallOption = "OFF";
  p.pro.main.ViewSwitchOption = "OFF";
  p.Serve(16);
  test::ExpectTimeline(p.Timeline(), WithMurmur(Guidance().played, {}), 20);
  ExpectMarks(viewer.marks, {{39000, "show Report_20000101_1200.txt"}}, 20);
  EXPECT_FALSE(p.Exists("\\EyeCargo.cfg"));
  EXPECT_FALSE(p.Exists("\\EyeDoor.cfg"));
  ExpectMarks(p.Marks(), Guidance().Captions("Ｇ６：最終放送１", 39000), 20);
  EXPECT_TRUE(p.Exists("\\VexlorPro.cfg"));
}

TEST_F(ArrivalTest, AnArrivalMarkedForTheAddOnSkipsTheCaptainsLastPartAndTheViewerStaysBehind) {
  p.pro.briefing.TobBriefing.ArrivalAesFlag = 1;
  p.pro.main.ViewSwitchOption = "OFF";
  p.Serve(16);
  test::ExpectTimeline(p.Timeline(), WithMurmur(Guidance().played, Finals(39000, false).played), 20);
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_FALSE(viewer.shown[0].onTop);
}

TEST_F(ArrivalTest, WithoutTheReportFolderOneBoxNoViewerAndTheMileageIsStillSaved) {
  std::filesystem::remove_all(p.dir.Path() / "FlightReport");
  p.pro.main.ViewSwitchOption = "OFF";
  p.boxes.Expect("フライトレポート", ui::Answer::Ok, "Report_20000101_1200.txt");
  p.Serve(16);
  ASSERT_EQ(p.boxes.shown.size(), 1u);
  EXPECT_NE(p.boxes.shown[0].text.find("FlightReport.txt"), std::string::npos);
  EXPECT_NE(p.boxes.shown[0].text.find("FlightReport.csv"), std::string::npos);
  test::ExpectTimeline(p.Timeline(), WithMurmur(Guidance().played, Finals(39000).played), 20);
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_EQ(p.pro.files.MileageMilestone, 5000);
  EXPECT_TRUE(p.Exists("\\VexlorPro.cfg"));
  EXPECT_EQ(p.pro.flight.GroundStep, 7);
}

// The flight's end asked for again (C-A-6 typed once more, in the same minute) is answered
// as B-B answers a finished flight: a box, and nothing runs or is written: no second report
// or log line, the mileage counted once, nothing played.
TEST_F(ArrivalTest, AskedForAgainItIsAnsweredAsAFinishedFlightAndNothingIsWritten) {
  p.pro.main.ViewSwitchOption = "OFF";
  p.pro.briefing.TobBriefing.FlipBoardOn = 0;
  p.pro.main.SpeedCallOption = "OFF";
  p.Serve(16);
  const double once = p.pro.files.MileageTotal;
  const std::string csv = p.dir.ReadBytes("FlightReport/FlightReport.csv");
  const std::size_t played = p.Timeline().size();
  p.clock.SetWallClock({2000, 1, 1, 12, 0, 0, 0});
  p.boxes.Expect("再出発", ui::Answer::Ok, "再出発する場合は VexlorPro を一旦終了させ、再スタートしてください。");
  p.Serve(16);
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"FlightReport.csv", "FlightReport.txt", "Report_20000101_1200.txt"}));
  EXPECT_EQ(p.dir.ReadBytes("FlightReport/FlightReport.csv"), csv);
  EXPECT_EQ(p.pro.files.MileageTotal, once);
  EXPECT_NEAR(once, 4990 + p.pro.files.RouteDistance / 1.852, 1e-9);
  EXPECT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(p.Timeline().size(), played);
  EXPECT_EQ(p.pro.flight.GroundStep, 7);
  EXPECT_FALSE(p.pro.engine.DispatcherBusy);
}

// The flight's end typed before the flight flew (C-A-6 at the gate for C-A-0, say) records
// what there is; a flight begun after it (its boarding, its take-off briefing, its arrival)
// is recorded again at its own end: a second report and log line, the mileage counted twice.
TEST_F(ArrivalTest, AFlightBegunAfterAnEarlyEndIsRecordedAtItsOwnEnd) {
  const std::pair<const char*, std::int16_t> begun[] = {{"boarding", 10}, {"take-off briefing", 11}, {"arrival", 15}};
  p.pro.main.ViewSwitchOption = "OFF";
  p.pro.briefing.TobBriefing.FlipBoardOn = 0;
  p.pro.main.SpeedCallOption = "OFF";
  int minute = 0;
  p.clock.SetWallClock({2000, 1, 1, 12, minute++, 0, 0});
  p.Serve(16);
  for (const auto& [name, request] : begun) {
    SCOPED_TRACE(name);
    const std::size_t reports = Reports().size();
    const std::string csv = p.dir.ReadBytes("FlightReport/FlightReport.csv");
    const double mileage = p.pro.files.MileageTotal;
    p.Serve(request);
    p.clock.SetWallClock({2000, 1, 1, 12, minute++, 0, 0});
    p.Serve(16);
    EXPECT_EQ(Reports().size(), reports + 1) << "no report of the flight flown";
    const std::string after = p.dir.ReadBytes("FlightReport/FlightReport.csv");
    EXPECT_TRUE(after.starts_with(csv) && after.size() > csv.size()) << "no log line of the flight flown";
    EXPECT_NEAR(p.pro.files.MileageTotal, mileage + p.pro.files.RouteDistance / 1.852, 1e-9);
  }
}

// The flight log as an editor or a spreadsheet leaves it: its last line without a line end,
// saved again in UTF-8 (with or without the byte-order mark). The flight's line starts a
// line of its own, in the file's own encoding. A log that holds two encodings (or one that
// reads both ways) is not written: the box says why and how to save it again, the file stays
// as it was, and the line waits for the next chance.
struct UserLog {
  const char* name;
  std::string bytes;
  enum { Cp932, Utf8, Refused } written;
};
void PrintTo(const UserLog& log, std::ostream* os) { *os << log.name; }
// A header and a line as an editor keeps them, in UTF-8 and in CP932.
const std::string kUtf8Log = "フライト実日時,機材,便名,\r\n2000/01/01 09:00,B767,1205,";
const std::string kCp932Log = runtime::Utf8ToCp932(kUtf8Log);
const UserLog kUserLogs[] = {
    {"NoLineEndAtTheEnd", kCp932Log, UserLog::Cp932},
    {"OnlyACrAtTheEnd", kCp932Log + "\r", UserLog::Cp932},
    {"SavedAsUtf8", kUtf8Log + "\r\n", UserLog::Utf8},
    {"SavedAsUtf8WithTheMarkNoLineEnd", "\xEF\xBB\xBF" + kUtf8Log, UserLog::Utf8},
    {"TwoEncodings", kUtf8Log + "\r\n" + kCp932Log + "\r\n", UserLog::Refused},
    {"TwoEncodingsCp932First", kCp932Log + "\r\n" + kUtf8Log + "\r\n", UserLog::Refused},
    {"ReadsBothWays", "caf\xC3\xA9,\r\n", UserLog::Refused},  // café in UTF-8, cafﾃｩ in CP932
};
class ArrivalUserLogTest : public ArrivalTest, public ::testing::WithParamInterface<UserLog> {};
INSTANTIATE_TEST_SUITE_P(AsTheUserLeftIt, ArrivalUserLogTest, ::testing::ValuesIn(kUserLogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ArrivalUserLogTest, TheFlightsLineIsWholeInTheFilesEncodingOrWaits) {
  const UserLog& log = GetParam();
  p.pro.main.ViewSwitchOption = "OFF";
  p.pro.briefing.TobBriefing.FlipBoardOn = 0;
  p.dir.WriteBytes("FlightReport/FlightReport.csv", log.bytes);
  if (log.written == UserLog::Refused) {
    p.boxes.Expect("フライトレポート", ui::Answer::Ok,
                   (p.dir.Path() / "FlightReport" / "FlightReport.csv").string() + "\nファイルの ");
  }
  p.Serve(16);
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  const std::string after = p.dir.ReadBytes("FlightReport/FlightReport.csv");
  if (log.written == UserLog::Refused) {
    ASSERT_EQ(p.boxes.shown.size(), 1u);
    EXPECT_NE(p.boxes.shown[0].text.find("Shift-JIS (CP932) か UTF-8 のどちらか一つで保存し直してください。"),
              std::string::npos)
        << p.boxes.shown[0].text;
    EXPECT_EQ(after, log.bytes) << "the file stays as it was";
    ASSERT_EQ(p.pro.files.UnwrittenFlightRecords.size(), 1u);
    EXPECT_TRUE(p.pro.files.UnwrittenFlightRecords[0].log) << "the line waits";
    EXPECT_FALSE(p.pro.files.UnwrittenFlightRecords[0].report);
    return;
  }
  EXPECT_TRUE(p.boxes.shown.empty());
  ASSERT_EQ(after.substr(0, log.bytes.size()), log.bytes);
  std::string added = after.substr(log.bytes.size());
  const std::string lineEnd = log.bytes.ends_with("\r\n") ? "" : log.bytes.ends_with('\r') ? "\n" : "\r\n";
  ASSERT_EQ(added.substr(0, lineEnd.size()), lineEnd) << "a line end first";
  added.erase(0, lineEnd.size());
  ASSERT_TRUE(added.ends_with("\r\n"));
  added.resize(added.size() - 2);
  EXPECT_EQ(added.find_first_of("\r\n"), std::string::npos) << "one line";
  EXPECT_EQ(std::count(added.begin(), added.end(), ','), 81) << added;
  if (log.written == UserLog::Utf8) {
    EXPECT_NE(runtime::FirstNonAsciiOfUtf8Text(added), std::string::npos) << "written in UTF-8";
    EXPECT_NE(added.find("2000/01/01 12:00,"), std::string::npos);
  } else {
    EXPECT_EQ(runtime::FirstNonAsciiOfUtf8Text(added), std::string::npos) << "written in CP932";
    EXPECT_EQ(runtime::FirstNonCp932Byte(added), std::string::npos);
  }
}

// The flight's end on a full disk: none of its records can be written. The box names each
// with why, says that the flight's values are kept, when they will be written and to make
// room on the disk, and no report is shown. With room made, the next flight's end writes
// them first, with the first flight's own values (its time, its highest altitude), then its
// own, the log in the order flown, and says that the records it had kept are written.
TEST_F(ArrivalTest, OnAFullDiskTheRecordsAreKeptAndWrittenOnceThereIsRoom) {
  vx::test::FullDisk disk(p.dir.Path() / "FlightReport");
  if (!disk.Mounted()) GTEST_SKIP() << vx::test::kNoMountNamespace;
  p.pro.main.ViewSwitchOption = "OFF";
  p.pro.briefing.TobBriefing.FlipBoardOn = 0;
  p.pro.main.SpeedCallOption = "OFF";
  const std::string folder = (p.dir.Path() / "FlightReport").string();
  p.boxes.Expect("フライトレポート", ui::Answer::Ok,
                 "フライトの記録を書き込めませんでした。\n\n" + folder + "/Report_20000101_1200.txt\nディスクの空き容量が不足しています。");
  p.Serve(16);
  ASSERT_EQ(p.boxes.shown.size(), 1u);
  const std::string told = p.boxes.shown[0].text;
  for (const char* file : {"/FlightReport.txt", "/FlightReport.csv"})
    EXPECT_NE(told.find(folder + file + "\nディスクの空き容量が不足しています。"), std::string::npos) << told;
  EXPECT_NE(told.find("\n\n書き込めなかった記録の内容は VexlorPro の中に残してあります。\nディスクの空きを作ってください。\n"
                      "書き込めるようになれば、次のフライトの終わり、設定の保存（上書き保存、名前を付けて保存）、Start、"
                      "VexlorPro の終了のいずれかのときに書き込みます。"),
            std::string::npos)
      << told;
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_EQ(p.pro.sim.FlightMaxima.altitudeFt, 0) << "the next flight's maxima start afresh";
  EXPECT_TRUE(p.Exists("\\VexlorPro.cfg")) << "the mileage is saved as always";

  disk.MakeRoom();
  p.boxes.shown.clear();
  BeginNewFlight(p.pro);  // the next flight's window
  p.pro.flight.GroundStep = 6;
  p.clock.SetWallClock({2000, 1, 1, 12, 30, 0, 0});
  p.pro.sim.FlightMaxima.altitudeFt = 12000;  // the next flight flies lower
  p.boxes.Expect("フライトレポート", ui::Answer::Ok,
                 "書き込めずに残してあったフライトの記録を書き込みました。\n\n" + folder + "/Report_20000101_1200.txt\n\n" +
                     folder + "/FlightReport.csv");  // the values file holds the last flight's values only
  p.Serve(16);
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  std::vector<std::string> reports = Reports();
  std::erase(reports, ".filler");
  EXPECT_EQ(reports, (std::vector<std::string>{"FlightReport.csv", "FlightReport.txt", "Report_20000101_1200.txt",
                                               "Report_20000101_1230.txt"}));
  const auto text = [&](const std::string& file) { return runtime::Cp932ToUtf8(p.dir.ReadBytes("FlightReport/" + file)); };
  const std::string first = text("Report_20000101_1200.txt");
  EXPECT_NE(first.find("2000年 01月 01日　12：00"), std::string::npos) << "dated at the first flight's end";
  EXPECT_NE(first.find("最高高度        37,000 フィート"), std::string::npos) << first;
  EXPECT_NE(text("Report_20000101_1230.txt").find("最高高度        12,000 フィート"), std::string::npos);
  const std::string csv = text("FlightReport.csv");
  const auto firstLine = csv.find("2000/01/01 12:00,");
  const auto secondLine = csv.find("2000/01/01 12:30,");
  ASSERT_NE(firstLine, std::string::npos) << csv;
  ASSERT_NE(secondLine, std::string::npos) << csv;
  EXPECT_LT(firstLine, secondLine) << "in the order flown";
  EXPECT_NE(csv.find(",37000,", firstLine), std::string::npos);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << "the header and both flights' lines";
  EXPECT_NE(text("FlightReport.txt").find(";巡航高度（最高高度）\r\n=12000\r\n"), std::string::npos) << "the last flight's values";
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].file.filename(), "Report_20000101_1230.txt");
}

// The flight's end saves "VexlorPro.cfg" unasked: one that this run could not load
// (it has not been loaded here) keeps the user's values, and a box says so and how to keep
// the run's; the mileage is still credited, kept in the run.
TEST_F(ArrivalTest, AVexlorProCfgThisRunDidNotLoadIsNotWrittenAtTheEndAndTheBoxSaysSo) {
  p.pro.main.ViewSwitchOption = "OFF";
  p.dir.WriteBytes("VexlorPro.cfg", ";VexlorPro.cfg V1.11\r\n=user's own\r\n");
  p.boxes.Expect("設定値の保存", ui::Answer::Ok,
                 "設定ファイル「 VexlorPro.cfg 」は上書きしません。\nこの起動で読み込めていないファイルです。\n"
                 "ファイルの内容はそのまま残っています。\n\n今の設定値は VexlorPro の中に残っています。\n"
                 "ファイルに残すには「名前を付けて保存」を使ってください。");
  p.Serve(16);
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  ASSERT_EQ(p.boxes.shown.size(), 1u);
  EXPECT_EQ(p.dir.ReadBytes("VexlorPro.cfg"), ";VexlorPro.cfg V1.11\r\n=user's own\r\n");
  EXPECT_GT(p.pro.files.MileageTotal, 4990);
  p.boxes.shown.clear();  // the one box told; the group is otherwise done as always
  GroupTest::ExpectGroupDone(7, 27);
}

// The flight log kept as a link that is not followed (another user's link, or one in a
// folder others may write to) to a file: the flight's end says that the log cannot be
// written, keeps its line, and never touches the file the link points to: nothing cuts it
// back by the log's name, not even to its own length.
enum class LogLink { AnotherUsersLink, OwnLinkInAFolderOthersMayWrite };
class ArrivalLogLinkTest : public ArrivalTest, public ::testing::WithParamInterface<LogLink> {};
INSTANTIATE_TEST_SUITE_P(NotFollowed, ArrivalLogLinkTest,
                         ::testing::Values(LogLink::AnotherUsersLink, LogLink::OwnLinkInAFolderOthersMayWrite),
                         [](const auto& info) {
                           return info.param == LogLink::AnotherUsersLink ? "AnotherUsersLink"
                                                                          : "OwnLinkInAFolderOthersMayWrite";
                         });

TEST_P(ArrivalLogLinkTest, TheFileItPointsToIsNeverTouched) {
  if (GetParam() == LogLink::AnotherUsersLink && ::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
  vx::test::TempDir elsewhere;
  const std::string theirs = "someone's log\r\n";
  elsewhere.WriteBytes("their.csv", theirs);
  const std::filesystem::path log = p.dir.Path() / "FlightReport" / "FlightReport.csv";
  std::filesystem::create_symlink(elsewhere.Path() / "their.csv", log);
  if (GetParam() == LogLink::AnotherUsersLink) {
    ASSERT_EQ(::lchown(log.c_str(), vx::test::kNobody, vx::test::kNobody), 0);
  } else {
    ::chmod(log.parent_path().c_str(), 0777);
  }
  // Every change to the file, a cut to its own length among them, is a modification.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, (elsewhere.Path() / "their.csv").c_str(), IN_MODIFY | IN_ATTRIB), 0);
  p.pro.main.ViewSwitchOption = "OFF";
  p.boxes.Expect("フライトレポート", ui::Answer::Ok, (log.parent_path() / "FlightReport.csv").string());
  p.Serve(16);
  alignas(inotify_event) char events[4096];
  const ssize_t got = ::read(watch, events, sizeof events);
  ::close(watch);
  EXPECT_LE(got, 0) << "the file the link points to was changed";
  EXPECT_EQ(elsewhere.ReadBytes("their.csv"), theirs);
  EXPECT_EQ(std::filesystem::read_symlink(log), elsewhere.Path() / "their.csv") << "the link stays";
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  ::chmod(log.parent_path().c_str(), 0755);
}

// The flight is recorded whole before the guidance: its records and its mileage, so that
// whatever ends the program afterwards saves the mileage that the log holds.
TEST_F(ArrivalTest, TheWindowClosingInItsWaitsEndsItBeforeTheSaveWithTheFlightRecorded) {
  p.pump.At(p.origin + 20'000'000'000, [&] { EndFlight(p.pro); });
  p.Serve(16);
  EXPECT_NEAR(p.pro.files.MileageTotal, 4990 + p.pro.files.RouteDistance / 1.852, 1e-9);
  EXPECT_EQ(p.pro.flight.FlightStage, 2);
  EXPECT_FALSE(p.Exists("\\VexlorPro.cfg"));
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_EQ(p.pro.flight.GroundStep, 6);
  EXPECT_EQ(p.pro.files.BoardTaskId, 0);
  EXPECT_EQ(p.sound.LiveBuffers(), 0);
  // The records were written before the guidance.
  EXPECT_EQ(Reports().size(), 3u);
}

// A write of the records that wait comes in a pump of G6's own, after the report and
// before the log line: the close's last chance (Exit, the close box, an ending signal)
// or a save's or a Start's. It takes over what is left, and G6's write stops: the flight
// is recorded once in each file, and nothing waits or is told.
class ArrivalWriteInTheWriteTest : public ArrivalTest, public ::testing::WithParamInterface<mainfiles::RecordsChance> {};
INSTANTIATE_TEST_SUITE_P(Chances, ArrivalWriteInTheWriteTest,
                         ::testing::Values(mainfiles::RecordsChance::Last, mainfiles::RecordsChance::NotTheLast),
                         [](const auto& info) { return info.param == mainfiles::RecordsChance::Last ? "TheClose" : "ASave"; });

TEST_P(ArrivalWriteInTheWriteTest, TheFlightIsRecordedOnceInEachFile) {
  p.pro.main.ViewSwitchOption = "OFF";
  p.pro.briefing.TobBriefing.FlipBoardOn = 0;
  const std::filesystem::path folder = p.dir.Path() / "FlightReport";
  bool came = false;
  p.alsoOnPump = [&] {
    if (came || !std::filesystem::exists(folder / "Report_20000101_1200.txt") ||
        std::filesystem::exists(folder / "FlightReport.csv"))
      return;
    came = true;
    mainfiles::WriteWaitingFlightRecords(p.pro, GetParam());
  };
  p.Serve(16);
  EXPECT_TRUE(came);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"FlightReport.csv", "FlightReport.txt", "Report_20000101_1200.txt"}));
  const std::string csv = runtime::Cp932ToUtf8(p.dir.ReadBytes("FlightReport/FlightReport.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << "the header and the flight's one line\n" << csv;
  EXPECT_TRUE(p.pro.files.UnwrittenFlightRecords.empty());
  EXPECT_FALSE(p.pro.files.FlightRecordsWriting.underWay);
  EXPECT_TRUE(p.boxes.shown.empty());
  EXPECT_TRUE(p.pro.files.LostAtTheEnd.empty());
}

// G6 ended after the flight is recorded, before its own end: an error in one of its steps
// (told in a box by the tick) or the flight window closing in one of its waits. The ground
// step stays where it was, but the flight's resume snapshot went with its recording: the
// next Start does not offer to resume (and record again) a flight already recorded.
enum class EndedAfterRecording { AnError, TheWindowClosing };
class ArrivalEndedAfterRecordingTest : public ArrivalTest, public ::testing::WithParamInterface<EndedAfterRecording> {};
INSTANTIATE_TEST_SUITE_P(Ends, ArrivalEndedAfterRecordingTest,
                         ::testing::Values(EndedAfterRecording::AnError, EndedAfterRecording::TheWindowClosing),
                         [](const auto& info) {
                           return info.param == EndedAfterRecording::AnError ? "AnError" : "TheWindowClosing";
                         });

TEST_P(ArrivalEndedAfterRecordingTest, TheFlightsSnapshotIsNotOfferedForAResume) {
  p.pro.main.ViewSwitchOption = "OFF";
  p.pro.briefing.TobBriefing.FlipBoardOn = 0;
  p.File("\\FlightRestart.cfg", ";VexlorPro.cfg V1.11\r\n");
  p.File("\\FlightRestart内容.cfg", ";\r\n");
  ASSERT_TRUE(mainfiles::FlightRestartOffered(p.pro));
  bool ended = false;
  p.alsoOnPump = [&] {
    if (ended || !p.Exists("\\FlightReport\\FlightReport.csv") || !p.pro.files.UnwrittenFlightRecords.empty()) return;
    ended = true;
    if (GetParam() == EndedAfterRecording::AnError) throw runtime::RuntimeError(7, "メモリが不足しています。");
    EndFlight(p.pro);
  };
  if (GetParam() == EndedAfterRecording::AnError) p.boxes.Expect("VexlorPro", ui::Answer::Ok, "メモリが不足しています。");
  p.Serve(16);
  EXPECT_TRUE(ended);
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.pro.flight.FlightStage, 2);
  EXPECT_EQ(p.pro.flight.GroundStep, 6);
  EXPECT_FALSE(p.Exists("\\FlightRestart.cfg"));
  EXPECT_FALSE(p.Exists("\\FlightRestart内容.cfg"));
  EXPECT_FALSE(mainfiles::FlightRestartOffered(p.pro));
  if (GetParam() != EndedAfterRecording::AnError) return;
  // "next" answers as for a finished flight.
  p.boxes.Expect("再出発", ui::Answer::Ok);
  p.Serve(state::kNextRequest);
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"FlightReport.csv", "FlightReport.txt", "Report_20000101_1200.txt"}));
}

TEST_F(ArrivalTest, AnAbortInTheGuidanceStillEndsTheMurmurAndTakesTheBoardDown) {
  p.pro.main.ViewSwitchOption = "OFF";
  p.pump.At(p.origin + 7'000'000'000, [&] { p.pro.engine.AnnounceAbort = true; });
  p.Serve(16);
  test::ExpectTimeline(p.Timeline(), {{kMurmur, 1000, 7000, kVolume, 0, true},
                                      {kChime, 6000, 7000, kVolume, 0, false},
                                      {kMurmurEnd, 7000, 7000, kVolume, 0, false}},
                       20);
  ExpectMarks(launcher.marks, {{1000, "start 1000"}, {7000, "close 1000"}}, 20);
  EXPECT_EQ(viewer.shown.size(), 1u);
  EXPECT_TRUE(p.Exists("\\VexlorPro.cfg"));
  GroupTest::ExpectGroupDone(7, 27);
}

TEST_F(ArrivalTest, ABoardOrViewFileThatCannotBeHadIsReportedInTheCaptionAndTheGroupGoesOn) {
  std::filesystem::remove_all(p.dir.Path() / "vovu030");
  std::filesystem::create_directories(p.dir.Path() / "EyeDoor.cfg");  // a folder in the file's place
  CallOutProgramTakesViews();
  p.boxes.Expect("視点切替", ui::Answer::Ok, "ファイル「 " + (p.dir.Path() / "EyeDoor.cfg").string() + " 」を書き込めませんでした。");
  p.Serve(16);
  std::vector<std::string> captions;
  for (const Mark& m : p.Marks()) captions.push_back(m.what);
  const auto has = [&](const std::string& text) {
    return std::find(captions.begin(), captions.end(), text) != captions.end();
  };
  EXPECT_TRUE(has("Ｇ６：パタパタ表示なし（vovu030 フォルダがありません）"));
  bool viewReported = false;
  for (const std::string& c : captions) viewReported = viewReported || c.rfind("Ｇ６：視点切替なし（", 0) == 0;
  EXPECT_TRUE(viewReported);
  EXPECT_TRUE(has("+\\EyeCargo.cfg")) << "the cargo view still runs";
  EXPECT_TRUE(launcher.marks.empty());
  EXPECT_EQ(viewer.shown.size(), 1u);
  EXPECT_TRUE(p.Exists("\\VexlorPro.cfg"));
  EXPECT_EQ(p.boxes.PendingExpectations(), 0u);
  ASSERT_EQ(p.boxes.shown.size(), 1u) << "told once";
  p.boxes.shown.clear();
  GroupTest::ExpectGroupDone(7, 27);
}

TEST_F(ArrivalTest, G5SpeaksTheArrivalAirportAndTheAirline) {
  p.Serve(15);
  auto run = Expect(1000, kVolume);
  run.Part("\\Wav\\CA1\\G5_1.wav")
      .Part("\\Wav\\CA1\\Apt\\Japan\\SAPT_05.wav", "Ｇ５：到着空港")
      .Part("\\Wav\\CA1\\G5_2.wav", "Ｇ５：到着放送２")
      .Part("\\Wav\\CA1\\Cmp\\Japan\\SCOMP_00.wav", "Ｇ５：航空会社名")
      .Part("\\Wav\\CA1\\G5_3.wav", "Ｇ５：到着放送３");
  test::ExpectTimeline(p.Timeline(), run.played, 20);
  ExpectMarks(p.Marks(), run.Captions("Ｇ５：到着放送１", run.Now()), 20);
  EXPECT_EQ(p.pro.flight.FlightStage, 1);
  GroupTest::ExpectGroupDone(7, 11);
}

TEST_F(ArrivalTest, G5TheHiddenSetReplacesItsParts) {
  p.pro.engine.SpecialVoiceOn = true;
  p.Serve(15);
  test::ExpectTimeline(p.Timeline(), {{"\\Wav\\himitu\\nw057\\G5到着アナウンス.wav", 1000, 13000, 0, 0, false}}, 20);
  ExpectMarks(p.Marks(), {{0, "Ｇ５：到着放送１"}, {13000, ""}}, 20);
}

TEST_F(ArrivalTest, TheDelayFileOfEachClass) {
  const std::pair<int, const char*> cases[] = {{-1, "00"}, {0, "00"}, {10, "10"}, {50, "50"}, {60, "60"}, {35, "60"}};
  for (const auto& [delayClass, minutes] : cases) {
    p.pro.files.ArrivalDelayClass = static_cast<std::int16_t>(delayClass);
    PrepareFinalAnnouncement(p.pro);
    EXPECT_EQ(p.Literal(p.pro.engine.SoundSlotFile[15]), std::string("\\Wav\\Lob\\NumDelay\\") + minutes + "分遅れ.wav");
    StopAllAnnouncementSounds(p.pro);
  }
}

TEST(Mileage, Milestones) {
  struct Case {
    double before, after;
    std::int32_t milestone;
  };
  const Case cases[] = {{4990, 5010, 5000}, {24000, 41000, 40000}, {220001, 221000, 0}, {5000, 5100, 0},
                        {0, 4999.9, 0},     {209999, 230000, 220000}};
  for (const Case& c : cases) EXPECT_EQ(MileageMilestoneFor(c.before, c.after), c.milestone) << c.before;
}

}  // namespace
}  // namespace vx::announce
