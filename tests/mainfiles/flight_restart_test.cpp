// The flight resume snapshot: the settings file under "FlightRestart.cfg" with its summary.
#include <gtest/gtest.h>

#include "support/full_disk.h"
#include "support/refused_writes.h"
#include "support/same_text.h"

#include "datafiles/pro_fixture.h"
#include "mainfiles/flight_restart.h"
#include "mainfiles/settings_file.h"
#include "mainfiles/settings_known_state.h"
#include "platform/text_file.h"

namespace vx::mainfiles::test {
using namespace datafiles;
using namespace datafiles::test;
namespace {

using FlightRestartTest = ProFixture;

// SaveFlightRestart writes the snapshot byte for byte as the settings save of the same known state
// (the golden "settings_saved.cfg"), and the summary file beside it carries the airline and the
// airport texts as "=" value lines of their own.
TEST_F(FlightRestartTest, TheSnapshotIsTheWholeSettingsFileFollowedByItsSummary) {
  SetKnownSettingsState(ctx);
  ASSERT_TRUE(SaveFlightRestart(ctx));
  EXPECT_TRUE(vx::test::SameFileBytes(Bytes("FlightRestart.cfg"), SettingsGoldenBytes("settings_saved.cfg")));
  const auto summary = platform::ReadTextLines(Base("FlightRestart内容.cfg"));
  EXPECT_NE(std::find(summary.begin(), summary.end(), "=ANA 全日空"), summary.end());
  EXPECT_NE(std::find(summary.begin(), summary.end(), "=ホノルル国際空港"), summary.end());
}

// Mileage is set to 10 before loading and is still 10 afterwards, so the snapshot's mileage is not
// taken. The type code 4 becomes 5, following the digits that open the type text "05 B747-400 4
// Engines". The one-comment BEGIN.cfg is deleted by a load that succeeds.
TEST_F(FlightRestartTest, ResumingRestoresEverythingButTheMileage) {
  dir.WriteBytes("FlightRestart.cfg", SettingsGoldenBytes("settings_saved.cfg"));
  dir.WriteBytes("BEGIN.cfg", ";\r\n");
  ctx.files.MileageTotal = 10;
  ctx.briefing.TobBriefing.AircraftTypeCode = 4;
  ASSERT_TRUE(LoadFlightRestart(ctx));
  EXPECT_EQ(ctx.files.MileageTotal, 10);
  EXPECT_EQ(ctx.files.SettingsFileName, "MyFlight.cfg");
  EXPECT_EQ(ctx.briefing.TobBriefing.AircraftTypeText, "05 B747-400 4 Engines");
  EXPECT_EQ(ctx.briefing.TobBriefing.AircraftTypeCode, 5);
  EXPECT_EQ(ctx.briefing.DepartureFuel[10], 56400);
  EXPECT_FALSE(Exists("BEGIN.cfg"));
}

// "B7 unknown" does not begin with digits (the "7" inside does not count), so after saving and
// loading, the code set to 3 just before the load stays 3 instead of being replaced.
TEST_F(FlightRestartTest, ATypeTextWithoutDigitsKeepsTheTypeCode) {
  SetKnownSettingsState(ctx);
  ctx.briefing.TobBriefing.AircraftTypeText = "B7 unknown";
  ASSERT_TRUE(SaveFlightRestart(ctx));
  ctx.briefing.TobBriefing.AircraftTypeCode = 3;
  ASSERT_TRUE(LoadFlightRestart(ctx));
  EXPECT_EQ(ctx.briefing.TobBriefing.AircraftTypeCode, 3);
}

// The letters O make value 79 a non-number, so the load fails with a box that names that value.
// BEGIN.cfg stays, and AirlineName is still the fixture's empty text: no value of the snapshot was
// applied.
TEST_F(FlightRestartTest, ASnapshotThatDoesNotLoadKeepsTheFlightAsItWasAndBeginCfg) {
  auto bytes = SettingsGoldenBytes("settings_saved.cfg");
  bytes.replace(bytes.find("=41000"), 6, "=41OOO");  // letters O, not zeros
  dir.WriteBytes("FlightRestart.cfg", bytes);
  dir.WriteBytes("BEGIN.cfg", ";\r\n");
  boxes.Expect("CFG Read", ui::Answer::Ok, "設定値 79");
  EXPECT_FALSE(LoadFlightRestart(ctx));
  EXPECT_TRUE(Exists("BEGIN.cfg"));
  EXPECT_EQ(ctx.briefing.TobBriefing.AirlineName, "");
}

// A damaged snapshot answered "Yes": the values stay as they were before the attempt (no
// defaults that the exit would then write over "VexlorPro.cfg"), the flight is not resumed
// and the box says so.
struct DamagedSnapshot {
  // Names the case, both in test output through PrintTo and in the instance name that
  // INSTANTIATE_TEST_SUITE_P builds.
  const char* what;
  // Turns the golden saved bytes into the damaged file for this case.
  std::string (*damage)(std::string bytes);
  // Text that the "CFG Read" box must contain for this damage.
  const char* boxPart;
};
// Makes gtest print a failing case by its name rather than by the struct's raw bytes.
void PrintTo(const DamagedSnapshot& s, std::ostream* os) { *os << s.what; }

class DamagedSnapshotTest : public FlightRestartTest, public ::testing::WithParamInterface<DamagedSnapshot> {};

TEST_P(DamagedSnapshotTest, KeepsTheValuesAndDoesNotCountAsResumed) {
  SetKnownSettingsState(ctx);
  ctx.files.MileageTotal = 77;
  // The lines the save would write for this state, mileage 77 included, taken before the attempt;
  // any value that the failed load changed would make them differ at the end.
  const auto before = SettingsFileLines(ctx, SettingsForm::Save);
  const std::string damaged = GetParam().damage(SettingsGoldenBytes("settings_saved.cfg"));
  dir.WriteBytes("FlightRestart.cfg", damaged);
  dir.WriteBytes("BEGIN.cfg", ";\r\n");
  // Set so the test can check that a failed load clears it.
  ctx.main.ResumeRequested = true;
  boxes.Expect("CFG Read", ui::Answer::Ok, GetParam().boxPart);
  EXPECT_FALSE(LoadFlightRestart(ctx));
  EXPECT_EQ(boxes.PendingExpectations(), 0u);
  // Exactly one box: the failure is reported once, with the "new flight" and renamed-file texts
  // checked below.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("新しいフライトとして始めます。"), std::string::npos) << boxes.shown[0].text;
  EXPECT_NE(boxes.shown[0].text.find("FlightRestart.cfg.読込失敗"), std::string::npos) << boxes.shown[0].text;
  EXPECT_EQ(SettingsFileLines(ctx, SettingsForm::Save), before);
  EXPECT_FALSE(ctx.main.ResumeRequested);
  EXPECT_TRUE(Exists("BEGIN.cfg"));
  // The damaged snapshot is moved aside under the ".読込失敗" name with its bytes unchanged, so no
  // later resume is offered from it.
  EXPECT_EQ(Bytes("FlightRestart.cfg.読込失敗"), damaged);
}

// Four damages: a changed version mark in the first line, an empty file, a file cut to its first 9
// bytes, and the bad number of the earlier test. The last lambda names each instance by its what,
// for example ".../Empty".
INSTANTIATE_TEST_SUITE_P(
    Snapshots, DamagedSnapshotTest,
    ::testing::Values(
        DamagedSnapshot{"FirstLineDamaged",
                        [](std::string b) { return b.replace(b.find("V1.11"), 5, "V1.1?"); }, "バージョンが異なるか、壊れています"},
        DamagedSnapshot{"Empty", [](std::string) { return std::string(); }, "「 FlightRestart.cfg 」は空のファイルです。"},
        DamagedSnapshot{"CutInTheFirstLine", [](std::string b) { return b.substr(0, 9); },
                        "バージョンが異なるか、壊れています"},
        DamagedSnapshot{"BadValue", [](std::string b) { return b.replace(b.find("=41000"), 6, "=41OOO"); }, "設定値 79"}),
    [](const auto& info) { return std::string(info.param.what); });

// EndFlightRestart deletes the summary only along with a snapshot: a lone summary survives the
// first call. Once the snapshot exists, even holding just "x", it is offered, and the next call
// removes both files.
TEST_F(FlightRestartTest, TheFilesGoTogetherOnlyWhenTheSnapshotExists) {
  dir.WriteBytes("FlightRestart内容.cfg", "x");
  EndFlightRestart(ctx);
  EXPECT_TRUE(Exists("FlightRestart内容.cfg"));
  dir.WriteBytes("FlightRestart.cfg", "x");
  EXPECT_TRUE(FlightRestartOffered(ctx));
  EndFlightRestart(ctx);
  EXPECT_FALSE(Exists("FlightRestart.cfg"));
  EXPECT_FALSE(Exists("FlightRestart内容.cfg"));
  EXPECT_FALSE(FlightRestartOffered(ctx));
}

// The recorded flight's snapshot in a folder that takes no deletes: a box says it stays and
// is to be deleted, and it is not offered for a resume; once it can be, it is deleted
// then. A snapshot written since (another flight's) is offered.
TEST_F(FlightRestartTest, ARecordedFlightsSnapshotThatCannotBeDeletedIsNotOffered) {
  dir.WriteBytes("FlightRestart.cfg", "x");
  dir.WriteBytes("FlightRestart内容.cfg", "x");
  vx::test::RefusedFolder refused(vx::test::Refusal::ReadOnlyFolder, dir.Path());
  // Skipped where the read-only folder cannot be set up over the snapshot.
  if (!refused.Prepare(0) || !refused.Refuse(Base("FlightRestart.cfg"))) GTEST_SKIP() << vx::test::kNoMountNamespace;
  boxes.Expect("途中データ保存", ui::Answer::Ok, "途中再開の地点「 " + Base("FlightRestart.cfg").string() + " 」を削除できませんでした。");
  EndFlightRestart(ctx);
  EXPECT_EQ(boxes.PendingExpectations(), 0u);
  ASSERT_TRUE(Exists("FlightRestart.cfg"));
  EXPECT_NE(boxes.shown.at(0).text.find("このファイルを削除してください。"), std::string::npos) << boxes.shown[0].text;
  // The snapshot that could not be deleted belongs to the recorded flight, so it is not offered
  // even though the file is still there.
  EXPECT_FALSE(FlightRestartOffered(ctx));
  EXPECT_TRUE(Exists("FlightRestart.cfg"));
  refused.Mend();
  // With deletes allowed again, this query itself removes both leftover files and still answers
  // false.
  EXPECT_FALSE(FlightRestartOffered(ctx));
  EXPECT_FALSE(Exists("FlightRestart.cfg"));
  EXPECT_FALSE(Exists("FlightRestart内容.cfg"));
  dir.WriteBytes("FlightRestart.cfg", "y");
  EXPECT_TRUE(FlightRestartOffered(ctx));
}

}  // namespace
}  // namespace vx::mainfiles::test
