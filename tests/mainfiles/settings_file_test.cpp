// The main settings file as the save and the defaults writer lay it out, byte for byte.
#include <gtest/gtest.h>

#include "support/same_text.h"

#include "datafiles/ocumo_files.h"
#include "datafiles/pro_fixture.h"
#include "mainfiles/settings_file.h"
#include "mainfiles/settings_known_state.h"
#include "platform/text_file.h"
#include "state/pro_context.h"

#include <functional>
#include <utility>
#include <vector>

namespace vx::mainfiles::test {
using namespace datafiles;
using namespace datafiles::test;
namespace {

using SettingsFileTest = ProFixture;

// A context just made by the fixture, written by WriteDefaultSettingsFile, must equal the defaults
// golden byte for byte.
TEST_F(SettingsFileTest, DefaultsFileOfAFreshProgramMatchesTheGolden) {
  WriteDefaultSettingsFile(ctx, "VexlorPro.cfg");
  EXPECT_TRUE(vx::test::SameFileBytes(Bytes("VexlorPro.cfg"), SettingsGoldenBytes("settings_defaults.cfg")));
}

// Even from a known state where every value differs from its default, the defaults file is the
// golden. The only exception is the line after ";秘密の音声", which carries "=1"; no other known-state
// value may appear.
TEST_F(SettingsFileTest, DefaultsFileKeepsTheFileNameAndTheSpecialEngineSoundAndNothingElse) {
  SetKnownSettingsState(ctx);  // every other value differs from its default
  ctx.files.SettingsFileName = "VexlorPro.cfg";
  WriteDefaultSettingsFile(ctx, "Other.cfg");

  auto expected = SettingsGoldenLines("settings_defaults.cfg");
  ASSERT_EQ(expected.size(), 346u);
  // Stops one short of the end so that i + 1 stays in range.
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
    if (expected[i] == ";秘密の音声") expected[i + 1] = "=1";
  }
  EXPECT_EQ(platform::ReadTextLines(Base("Other.cfg")), expected);
}

TEST_F(SettingsFileTest, SaveOfAKnownStateMatchesTheGolden) {
  SetKnownSettingsState(ctx);
  // The save returns true and shows no box.
  ASSERT_TRUE(SaveSettingsFile(ctx, "MyFlight.cfg"));
  EXPECT_TRUE(vx::test::SameFileBytes(Bytes("MyFlight.cfg"), SettingsGoldenBytes("settings_saved.cfg")));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SettingsFileTest, SaveTakesBackTheViewpointsOfEyeRetAndDeletesIt) {
  SetKnownSettingsState(ctx);
  // Viewpoint 2 and the sound settings in the handed-back file differ from the known state. The
  // save must read them from EyeRet.cfg before writing and then delete that file.
  EyeRetCfg handedBack{ctx.files.ViewTable, {{"無", "右"}, {"3", "4"}}};
  handedBack.ViewPresets[2] = {"7", "8", "9", "10", "11"};
  WriteEyeRetCfgFile(Base("EyeRet.cfg"), handedBack);

  ASSERT_TRUE(SaveSettingsFile(ctx, "FlightRestart.cfg"));
  EXPECT_FALSE(Exists("EyeRet.cfg"));
  auto expected = SettingsGoldenLines("settings_saved.cfg");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Five item lines follow this heading in the golden; the four lines after the APU heading are
    // the positions, then the volumes.
    if (expected[i] == ";＜＜荷物室視点＞＞") {
      for (int k = 0; k < 5; ++k) expected[i + 1 + k] = "=" + handedBack.ViewPresets[2][k];
    }
    if (expected[i] == ";ＡＰＵ音声　位置・音量") {
      expected[i + 1] = "=無";
      expected[i + 2] = "=右";
      expected[i + 3] = "=3";
      expected[i + 4] = "=4";
    }
  }
  EXPECT_EQ(platform::ReadTextLines(Base("FlightRestart.cfg")), expected);
}

// The comma turns full-width and CR LF becomes two spaces, so each text is still one value. The
// file keeps its 345 lines, and the airline, value 48, sits at line index 115.
TEST_F(SettingsFileTest, TextsWithCommasAndLineBreaksStayOneValue) {
  ctx.briefing.TobBriefing.AirlineName = "JAL,=日本航空";
  ctx.briefing.TobBriefing.ShipName = "B747\r\nSR";
  ASSERT_TRUE(SaveSettingsFile(ctx, "VexlorPro.cfg"));
  const auto lines = platform::ReadTextLines(Base("VexlorPro.cfg"));
  ASSERT_EQ(lines.size(), 345u);
  EXPECT_EQ(lines[115], "=JAL，=日本航空");  // value 48
  EXPECT_NE(std::find(lines.begin(), lines.end(), "=B747  SR"), lines.end());
}

TEST_F(SettingsFileTest, MileageIsWrittenInGeneralNumberForm) {
  struct Case {
    double mileage;
    std::string line;
  };
  // Whole numbers are written without a point, and fractions with at most 15 significant digits:
  // 1/3 gives 0.333333333333333, with fifteen 3s.
  for (const Case& c : {Case{0, "=0"}, Case{1234.5, "=1234.5"}, Case{0.25, "=0.25"}, Case{1.0 / 3, "=0.333333333333333"},
                        Case{123456789012.75, "=123456789012.75"}}) {
    ctx.files.MileageTotal = c.mileage;
    ASSERT_TRUE(SaveSettingsFile(ctx, "VexlorPro.cfg"));
    const auto lines = platform::ReadTextLines(Base("VexlorPro.cfg"));
    const auto at = std::find(lines.begin(), lines.end(), ";マイル");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), c.line) << c.mileage;
  }
}

// Refused names are empty, "." or "..", any name with a slash or backslash, a drive-letter colon,
// a comma or a line break, and any name over 255 bytes (255 passes, 256 fails).
// BareSettingsFileName falls back to "VexlorPro.cfg" for each of them.
TEST_F(SettingsFileTest, OnlyBareNamesInTheBaseFolderAreSettingsFiles) {
  struct Case {
    std::string name;
    bool bare;
  };
  for (const Case& c : {Case{"VexlorPro.cfg", true}, Case{"私の設定.cfg", true}, Case{"a b.cfg", true},
                        Case{"", false}, Case{".", false}, Case{"..", false}, Case{"../x.cfg", false},
                        Case{"sub/x.cfg", false}, Case{"sub\\x.cfg", false}, Case{"C:x.cfg", false},
                        Case{"a,b.cfg", false}, Case{"a\nb.cfg", false}, Case{std::string(256, 'a'), false},
                        Case{std::string(255, 'a'), true}}) {
    EXPECT_EQ(IsBareSettingsFileName(c.name), c.bare) << c.name;
    EXPECT_EQ(BareSettingsFileName(c.name), c.bare ? c.name : "VexlorPro.cfg") << c.name;
  }
}

TEST_F(SettingsFileTest, SaveUnderANameWithAFolderWritesVexlorProCfgInTheBaseFolder) {
  std::filesystem::create_directories(Base("sub"));
  // Both names with folders are accepted, but the file is written as VexlorPro.cfg in the base
  // folder, and nothing is written in "sub" or in the parent folder.
  ASSERT_TRUE(SaveSettingsFile(ctx, "..\\escape.cfg"));
  ASSERT_TRUE(SaveSettingsFile(ctx, "sub/inner.cfg"));
  EXPECT_TRUE(Exists("VexlorPro.cfg"));
  EXPECT_FALSE(Exists("sub/inner.cfg"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "escape.cfg"));
}

// SettingsFileNameForOpen keeps the name only of a file directly in the base folder. A subfolder,
// another folder, or a bare relative name all give "VexlorPro.cfg".
TEST_F(SettingsFileTest, FileOpenTakesTheNameOnlyFromTheBaseFolder) {
  std::filesystem::create_directories(Base("sub"));
  EXPECT_EQ(SettingsFileNameForOpen(Base("Mine.cfg"), paths), "Mine.cfg");
  EXPECT_EQ(SettingsFileNameForOpen(Base("sub") / "Mine.cfg", paths), "VexlorPro.cfg");
  EXPECT_EQ(SettingsFileNameForOpen("/tmp/Mine.cfg", paths), "VexlorPro.cfg");
  EXPECT_EQ(SettingsFileNameForOpen("Mine.cfg", paths), "VexlorPro.cfg");
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  // The temporary name beside a 250-byte name is too long for the file system, so the
  // write fails before anything replaces the old file.
  const std::string name(250, 'n');
  dir.WriteBytes(name, "old contents");
  boxes.Expect("設定値の保存", ui::Answer::Ok, " 」を保存できませんでした。");
  // The save returns false and the old bytes are still in place.
  EXPECT_FALSE(SaveSettingsFile(ctx, name));
  EXPECT_EQ(Bytes(name), "old contents");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
  // The name, too long to read whole, is quoted cut.
  EXPECT_EQ(boxes.shown[0].text.rfind("設定ファイル「 " + name.substr(0, 60), 0), 0u);
  EXPECT_NE(boxes.shown[0].text.find(ui::kBoxCutMark), std::string::npos);
  EXPECT_NE(boxes.shown[0].text.find("\n"), std::string::npos);  // the reason follows
  EXPECT_EQ(boxes.PendingExpectations(), 0u);
}

// A save refused for a character CP932 lacks sends the user to the field the value is
// typed into, as the window shows it (a value typed nowhere is named by its number), and
// names the character with its code point, as every refusal does; a character that would
// come back as another (the file name must read back as itself) is named with what it
// would become. The values stay for the user to fix.
TEST_F(SettingsFileTest, ARefusedValueIsNamedByTheFieldItIsTypedIntoAndTheCharacterByItsCodePoint) {
  struct Case {
    // Gives a reference to the field, so one loop can set, check and restore each value.
    std::function<std::string&(state::ProContext&)> field;
    const char* name;
    const char* typed;
    const char* refusal;
  };
  const Case cases[] = {
      {[](state::ProContext& c) -> std::string& { return c.briefing.TobBriefing.ReturnPattern; },
       "Takeoff Briefing の「リターン方式」", "ワイド€", "「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。"},
      {[](state::ProContext& c) -> std::string& { return c.briefing.TobBriefing.BeforeV1Action; },
       "Takeoff Briefing の「V1前」", "ワイド€", "「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。"},
      {[](state::ProContext& c) -> std::string& { return c.flight.LandingBriefing.ApproachType; },
       "Landing Briefing の「アプローチ方式」", "ILS😀", "「😀」は Shift-JIS (CP932) で保存できない文字です（U+1F600）。"},
      {[](state::ProContext& c) -> std::string& { return c.files.ViewTable[0][0]; }, "設定値 95（＜＜点検視点＞＞）",
       "1€", "「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。"},
      {[](state::ProContext& c) -> std::string& { return c.files.SettingsFileName; }, "設定値 0（ファイル名）",
       "東京〜大阪.cfg", "「〜」は Shift-JIS (CP932) で保存すると「～」になる文字です（U+301C）。"},
  };
  SetKnownSettingsState(ctx);
  // Saving the known state first makes a file whose bytes each refused overwrite must leave as
  // they are.
  ASSERT_TRUE(SaveSettingsFile(ctx, "VexlorPro.cfg"));
  const std::string saved = Bytes("VexlorPro.cfg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = c.field(ctx);
    c.field(ctx) = c.typed;
    const std::string expected = std::string("設定ファイル「 VexlorPro.cfg 」を保存できませんでした。\n") + c.name +
                                 "の文字：" + c.refusal +
                                 "\n前に保存した内容はそのまま残っています。\n\n"
                                 "今の設定値は VexlorPro の中に残っています。\n"
                                 "この文字を使わない内容に直してから保存してください。";
    boxes.Expect("設定値の保存", ui::Answer::Ok, expected);
    // The refusal happens before anything replaces the file, so the saved bytes below are
    // unchanged.
    EXPECT_FALSE(OverwriteSettingsFile(ctx, "VexlorPro.cfg"));
    EXPECT_EQ(boxes.PendingExpectations(), 0u);
    EXPECT_EQ(boxes.shown.back().text, expected);
    EXPECT_EQ(c.field(ctx), c.typed) << "the value stays for the user to fix";
    EXPECT_EQ(Bytes("VexlorPro.cfg"), saved);
    // Restoring the field keeps its bad character from being the one reported in the next case.
    c.field(ctx) = before;
  }
}

TEST_F(SettingsFileTest, AFailedSaveOverAFolderLeavesTheFolder) {
  // A folder under the target name makes the save fail; the folder must remain.
  std::filesystem::create_directories(Base("Busy.cfg"));
  boxes.Expect("設定値の保存", ui::Answer::Ok, "Busy.cfg");
  EXPECT_FALSE(SaveSettingsFile(ctx, "Busy.cfg"));
  EXPECT_TRUE(std::filesystem::is_directory(Base("Busy.cfg")));
  // One entry in the base folder, the folder itself, means the temporary file written for the save
  // was removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
}

}  // namespace
}  // namespace vx::mainfiles::test
