// The viewpoint program on the stand-in's simulator in this process and virtual time:
// keys written into VEXLORPRO_EYE as the main program writes them move the stand-in's eye.
#include "viewpoint/frm_ocumo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/ocumo_files.h"
#include "platform/foreign_windows.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "runtime/cp932.h"
#include "simlink/channels.h"
#include "simlink/eye_keys.h"
#include "support/same_text.h"
#include "support/standin_in_process.h"
#include "support/temp_dir.h"
#include "support/typed_into_window.h"
#include "ui/ui_test_env.h"
#include "viewpoint/frm_door_set.h"
#include "viewpoint/ocumo_in_process.h"
#include "viewpoint/ocumo_program.h"

namespace vx::viewpoint {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kTab = simlink::kVkTab, kEsc = simlink::kVkEsc;

// A golden file typed by hand from the file listings (UTF-8, LF), as the programs write
// it (CP932, CR LF).
std::string Golden(const std::string& name) {
  const char* source = std::getenv("VX_SOURCE_DIR");
  std::ifstream in(fs::path(source ? source : ".") / "tests/datafiles/golden" / name, std::ios::binary);
  std::string text;
  for (const char c : std::string(std::istreambuf_iterator<char>(in), {})) {
    if (c == '\n' && (text.empty() || text.back() != '\r')) text += '\r';
    text += c;
  }
  return runtime::Utf8ToCp932(text);
}
constexpr int Pad(int digit) { return simlink::kVkKeypad0 + digit; }

class FrmOcumoTest : public ::testing::Test {
 protected:
  FrmOcumoTest() : FrmOcumoTest(standin::SimulatorSettings{}) {}
  explicit FrmOcumoTest(const standin::SimulatorSettings& settings) : standin(ui.clock, settings) {
    ui.env.programName = "Ocumo";
    ui.boxes.programName = "Ocumo";
    ui.env.screenSize = ui::TwipsSize{28800, 16200};
    simlink::OpenEyeChannel(ctx.svc.sharedMemoryPrefix, pro);
  }
  ~FrmOcumoTest() override {
    simlink::CloseSharedMapping(pro);
    platform::SharedMemory::Remove(ctx.svc.sharedMemoryPrefix, "VEXLORPRO_EYE");
  }
  bool Exists(const char* name) const { return fs::exists(base.Path() / name); }
  void Start() {
    datafiles::OcumoCfg cfg = datafiles::DefaultOcumoCfg();
    cfg.ProWindowHandle = 77;
    ocumo.Start(cfg);
  }
  // The key as the main program sends it, served by the next poll; the word it leaves.
  std::int32_t Key(int code) {
    simlink::WriteLongToChannel(code, pro);
    ui.pump.RunFor(60ms);
    std::int32_t word = -1;
    simlink::ReadLongFromChannel(word, pro);
    return word;
  }
  std::vector<std::string> EyeLines() const {
    std::vector<std::string> out;
    for (const auto& line : standin.simulator.LogLines()) {
      const auto at = line.find("\"kind\":\"eye\",");
      if (at != std::string::npos) out.push_back(line.substr(at + 13, line.size() - at - 14));
    }
    return out;
  }
  std::size_t KeyLines() const {
    std::size_t n = 0;
    for (const auto& line : standin.simulator.LogLines()) n += line.find("\"kind\":\"key\"") != std::string::npos;
    return n;
  }
  // The start-up refuses: the program ends with exit code 1 before its window.
  void ExpectStartUpEndsWithOne() {
    try {
      OcumoStartup(ctx, form, lock, (base.Path() / "ExePro").string());
      ADD_FAILURE() << "the program goes on";
    } catch (const platform::ProgramEnding& end) {
      EXPECT_EQ(end.exitCode, 1);
    }
  }
  std::int64_t Var(std::int32_t offset, std::int32_t size) { return standin.simulator.Area().GetSigned(offset, size); }
  std::uint64_t UVar(std::int32_t offset, std::int32_t size) { return standin.simulator.Area().GetUnsigned(offset, size); }

  ui::test::UiTestEnv ui;
  test::InProcessStandin standin;
  test::OcumoInProcess ocumo{ui, standin, test::UniqueName("ocumo") + "_"};
  test::TempDir& base = ocumo.base;
  platform::ScriptedInstanceLock& lock = ocumo.lock;
  platform::RecordingForeignWindows& windows = ocumo.windows;
  state::OcumoContext& ctx = ocumo.ctx;
  FrmOcumo& form = ocumo.form;
  state::Channel pro;  // the main program's side of VEXLORPRO_EYE
};

TEST_F(FrmOcumoTest, StartsAtTheRightEdgeInPresetZero) {
  Start();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(form.Top(), 620);
  EXPECT_EQ(form.Left() + form.Width(), 28800);
  EXPECT_TRUE(form.Topmost());
  EXPECT_EQ(form.tbx角度(0).Text(), "190");
  EXPECT_EQ(form.tbx扉(2).Text(), "SE2");
  EXPECT_EQ(form.tbx移動量.Text(), "小");
  EXPECT_EQ(form.Frame1.Caption(), "キー操作　＜カメラ移動＞");
  EXPECT_EQ(ctx.ocumo.ProWindowHandle, 77);
  // View mode 1 at the stand-in's start: the preset is written and the view switched by
  // Shift+S, which takes the stand-in to mode 4.
  const auto eye = EyeLines();
  ASSERT_FALSE(eye.empty());
  EXPECT_EQ(eye.back(),
            "\"mode\":4,\"preset\":{\"altitude\":0,\"distance\":40,\"zoom\":51,\"angle\":34588,\"code\":1},"
            "\"tower\":{\"lat\":0.0000000,\"lon\":0.0000000,\"alt\":0,\"zoom\":0}");
}

// One key on a preset whose box starts at a value: the box after it, and where the key
// writes a view variable, the value the simulator holds.
TEST_F(FrmOcumoTest, KeysAdjustTheCurrentPreset) {
  Start();
  ASSERT_TRUE(form.Loaded());
  enum Box { Height, Distance, Zoom, Angle };
  struct Case {
    const char* step;
    Box box;
    const char* before;
    int digit;
    const char* after;
    std::int32_t offset = 0, size = 0;
    std::int64_t value = 0;
  };
  const Case cases[] = {
      {"大", Distance, "15", 8, "10", 0x8340, 4, 10 * 256},
      {"大", Distance, "20", 8, "10"},
      {"大", Distance, "10", 8, "10"},
      {"大", Distance, "5", 8, "5", 0x8340, 4, 5 * 256},
      {"小", Distance, "2", 8, "1"},
      {"小", Distance, "1", 8, "1"},
      {"大", Distance, "1", 2, "11"},
      {"大", Angle, "355", 4, "5"},
      {"大", Angle, "350", 4, "360", 0x833C, 2, 0},
      {"大", Angle, "5", 6, "355"},
      {"小", Angle, "0", 6, "359"},
      {"小", Angle, "189", 4, "190", 0x833C, 2, 34588 - 65536},
      {"小", Angle, "179", 4, "180", 0x833C, 2, 32768 - 65536},
      {"大", Zoom, "12", 3, "5", 0x8334, 2, 3},
      {"大", Zoom, "5", 3, "5"},
      {"小", Zoom, "79", 9, "80", 0x8334, 2, 51},
      {"小", Zoom, "99", 9, "100", 0x8334, 2, 64},
      {"小", Zoom, "49", 9, "50", 0x8334, 2, 32},
      {"大", Height, "3", 7, "13", 0x8348, 4, 13 * 256},
      {"小", Height, "0", 1, "-1", 0x8348, 4, -256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " key " + std::to_string(c.digit) + " step " + c.step);
    form.tbx移動量.SetText(c.step);
    ui::TextBox* boxes[] = {&form.tbx高度(0), &form.tbx距離(0), &form.tbxズーム(0), &form.tbx角度(0)};
    boxes[c.box]->SetText(c.before);
    ctx.view.ViewPresets[0][static_cast<std::size_t>(c.box)] = c.before;
    EXPECT_EQ(Key(Pad(c.digit)), 88);
    EXPECT_EQ(boxes[c.box]->Text(), c.after);
    EXPECT_EQ(ctx.view.ViewPresets[0][static_cast<std::size_t>(c.box)], c.after);
    if (c.size) {
      EXPECT_EQ(Var(c.offset, c.size), c.value);
    }
  }
  // The last adjustment shows in the stand-in's eye line.
  EXPECT_NE(EyeLines().back().find("\"altitude\":-1,"), std::string::npos) << EyeLines().back();
}

// The simulator registered with the older window class: Ocumo's variable table stays
// empty, so every read and write it sends carries nothing, whatever the keys do.
class FrmOcumoFs6Test : public FrmOcumoTest {
 protected:
  static standin::SimulatorSettings Fs6() {
    standin::SimulatorSettings settings;
    settings.windowClass = "FS6MAIN";
    return settings;
  }
  FrmOcumoFs6Test() : FrmOcumoTest(Fs6()) {}
};

TEST_F(FrmOcumoFs6Test, ReadsAndWritesNothingThroughItsTable) {
  constexpr std::int32_t kViewVariables[] = {0x8320, 0x8330, 0x8334, 0x833C, 0x8340, 0x8345, 0x8348, 0x0D50, 0x0D64};
  std::vector<std::int64_t> before;
  for (const auto offset : kViewVariables) before.push_back(Var(offset, 4));
  standin.keepEntries = true;
  Start();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(ctx.ocumo.SimKind, "FS6");
  // Height, distance and zoom of preset 0, then Tab through the presets to the towers.
  for (const int key : {Pad(7), Pad(8), Pad(9), kTab, kTab, kTab, kTab, Pad(7), Pad(3), kTab}) {
    EXPECT_EQ(Key(key), 88) << key;
  }
  EXPECT_EQ(ctx.view.CurrentViewPreset, 5);
  EXPECT_EQ(form.tbx高度(0).Text(), "1") << "the boxes follow the keys";
  ASSERT_FALSE(standin.entries.empty());
  for (const platform::SimBatchEntry& e : standin.entries) {
    EXPECT_EQ(e.offset, 0) << (e.write ? "write" : "read");
    EXPECT_EQ(e.size, 0) << (e.write ? "write" : "read");
  }
  std::vector<std::int64_t> after;
  for (const auto offset : kViewVariables) after.push_back(Var(offset, 4));
  EXPECT_EQ(after, before) << "the view variables as the simulator started";
}

TEST_F(FrmOcumoTest, StepSizeTabAndTheRotationMenu) {
  Start();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(Key(Pad(5)), 88);
  EXPECT_EQ(form.tbx移動量.Text(), "大");
  EXPECT_EQ(Key(Pad(5)), 88);
  EXPECT_EQ(form.tbx移動量.Text(), "小");

  // "0" on preset 0 opens the rotation menu; "4" puts the digit into the box only.
  EXPECT_EQ(Key(Pad(0)), 88);
  EXPECT_EQ(ctx.ocumo.OcumoMode, 3);
  EXPECT_EQ(form.Frame1.Caption(), "キー操作　＜外視点回転設定＞");
  EXPECT_FALSE(form.tbx移動量.Visible());
  EXPECT_EQ(form.label移動.Caption().rfind("数字キーはテンキー使用\r\n\r\n終了　　　　　　：Ｅｓｃ\r\nカメラ移動　　　　：０", 0), 0u);
  EXPECT_EQ(Key(Pad(4)), 88);
  EXPECT_EQ(form.tbx扉(0).Text(), "4");
  EXPECT_EQ(ctx.view.ViewPresets[0][4], "7");
  EXPECT_EQ(ctx.ocumo.OcumoMode, 0);
  EXPECT_TRUE(form.tbx移動量.Visible());

  // Tab to the tower presets: the eye point and the tower view; "0" there presses nothing.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Key(kTab), 88);
  EXPECT_EQ(ctx.view.CurrentViewPreset, 4);
  EXPECT_EQ(UVar(0x8320, 1), 3u);
  EXPECT_EQ(Var(0x0D64, 4), 30 + Var(0x0B4C, 2));  // above the ground
  EXPECT_EQ(Var(0x8330, 2), 64);
  const std::size_t keys = KeyLines();
  EXPECT_EQ(Key(Pad(0)), 88);
  EXPECT_EQ(KeyLines(), keys);
  // From preset 5 Tab comes back to preset 0 and its view.
  EXPECT_EQ(Key(kTab), 88);
  EXPECT_EQ(Key(kTab), 88);
  EXPECT_EQ(ctx.view.CurrentViewPreset, 0);
  EXPECT_EQ(UVar(0x8320, 1), 4u);
  EXPECT_EQ(EyeLines().back().substr(0, 8), "\"mode\":4");

  // No key, the acknowledgement and codes outside the table are left alone.
  EXPECT_EQ(Key(0), 0);
  EXPECT_EQ(Key(88), 88);
  EXPECT_EQ(Key(65), 65);
}

TEST_F(FrmOcumoTest, EscEndsAndHandsTheValuesBack) {
  Start();
  ASSERT_TRUE(form.Loaded());
  form.tbx移動量.SetText("大");
  EXPECT_EQ(Key(Pad(8)), 88);  // preset 0 distance 40 -> 30
  EXPECT_EQ(Key(kEsc), 88);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(Exists("Ocumo.cfg"));
  EXPECT_EQ(windows.broughtToFront, (std::vector<std::int64_t>{77}));
  datafiles::EyeRetCfg back;
  datafiles::ReadEyeRetCfgFile(base.Path() / "EyeRet.cfg", back);
  EXPECT_EQ(back.ViewPresets[0][1], "30");
  EXPECT_EQ(back.ApuSoundSettings.volumes[1], "1");
  EXPECT_FALSE(ctx.ocumo.eye.IsOpen());
}

TEST_F(FrmOcumoTest, DeletingTheControlFileEndsItWithinAPoll) {
  Start();
  ASSERT_TRUE(form.Loaded());
  fs::remove(base.Path() / "Ocumo.cfg");
  const auto gone = ui.clock.MonotonicNanos();
  ASSERT_TRUE(ui.pump.RunUntil([this] { return !form.Loaded(); }, 1s));
  EXPECT_LE(ui.clock.MonotonicNanos() - gone, 100'000'000);
  EXPECT_TRUE(Exists("EyeRet.cfg"));
}

TEST_F(FrmOcumoTest, ALockThatCannotBeTrustedIsToldAndTheProgramStarts) {
  lock.problem = "二重起動の確認に使うロックファイル「 x 」を使えません。";
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, lock.problem);
  Start();
  EXPECT_TRUE(form.Loaded());
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
}

TEST_F(FrmOcumoTest, WithoutAControlFileTheDefaultIsWritten) {
  OcumoStartup(ctx, form, lock, (base.Path() / "ExePro").string());
  ASSERT_TRUE(form.Loaded());
  EXPECT_TRUE(test::SameFileBytes(base.ReadBytes("Ocumo.cfg"), Golden("Ocumo.default.cfg")));
  EXPECT_EQ(ctx.ocumo.ProWindowHandle, 0);
  form.Unload();
  EXPECT_TRUE(windows.broughtToFront.empty()) << "no main program window to hand the focus to";
}

// VexlorPro's end told while the program starts: Ocumo.cfg, there from the start (or
// written by the program started without it), deleted at each step of the start-up. The
// program ends, asking nothing, its default never written again. (Under the start's boxes
// the end watch ends it: the real program's rows in tests/apps/companion_programs_test.cpp.)
enum class OcumoStartStep {
  UnderTheLockBox,     // the box about a lock that cannot be trusted
  AtTheSimulatorLink,  // the simulator's window looked for, before the control file is read
  AtTheWindowsLoad,    // the window loaded, before it shows
};
struct OcumoStartMoment {
  const char* name;
  OcumoStartStep step;
  bool fileAtStart;  // false: started without Ocumo.cfg, which it writes
};
const OcumoStartMoment kOcumoStartMoments[] = {
    {"AtTheSimulatorLink", OcumoStartStep::AtTheSimulatorLink, true},
    {"AtTheWindowsLoad", OcumoStartStep::AtTheWindowsLoad, true},
    {"WrittenByItself_AtTheWindowsLoad", OcumoStartStep::AtTheWindowsLoad, false},
};
void PrintTo(const OcumoStartMoment& m, std::ostream* os) { *os << m.name; }

class FrmOcumoToldToEndAtStartTest : public FrmOcumoTest, public ::testing::WithParamInterface<OcumoStartMoment> {};

TEST_P(FrmOcumoToldToEndAtStartTest, EndsAskingNothingAndWritesNoDefaultAgain) {
  const OcumoStartMoment& m = GetParam();
  const fs::path control = base.Path() / "Ocumo.cfg";
  if (m.fileAtStart) datafiles::WriteOcumoCfgFile(control, datafiles::DefaultOcumoCfg());
  std::int64_t gone = -1;
  const auto endNow = [&] {
    if (gone >= 0) return;
    ASSERT_TRUE(fs::exists(control)) << "the file is there before the end is told";
    fs::remove(control);
    gone = ui.clock.MonotonicNanos();
  };
  switch (m.step) {
    case OcumoStartStep::UnderTheLockBox:
      lock.problem = "二重起動の確認に使うロックファイル「 x 」を使えません。";
      ui.boxes.Expect("Ocumo", ui::Answer::Ok, lock.problem);
      ui.boxes.whileOpen = [&](const ui::ScriptedMessageBoxes::Shown&) {
        endNow();
        ui.pump.RunUntil([this] { return ui.pump.Ended(); }, 1s);
      };
      break;
    case OcumoStartStep::AtTheSimulatorLink:
      standin.onFindWindow = [&] { endNow(); };
      break;
    case OcumoStartStep::AtTheWindowsLoad:
      form.onWindowLoaded = [&] { endNow(); };
      break;
  }
  try {
    OcumoStartup(ctx, form, lock, (base.Path() / "ExePro").string());
  } catch (const platform::ProgramEnding&) {
  }
  ASSERT_GE(gone, 0) << "the step was not reached";
  ASSERT_TRUE(ui.pump.RunUntil([this] { return ui.pump.Ended(); }, 1s)) << "runs on after its end was told";
  EXPECT_LE(ui.clock.MonotonicNanos() - gone, 100'000'000) << "within a poll";
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(fs::exists(control)) << "the default written again";
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), m.step == OcumoStartStep::UnderTheLockBox ? 1u : 0u) << "asked something";
}

INSTANTIATE_TEST_SUITE_P(EachStep, FrmOcumoToldToEndAtStartTest, ::testing::ValuesIn(kOcumoStartMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// A control file that cannot be made (its name a link into a folder that is not there), or
// a folder in its place, which is told as what it is and left there.
class FrmOcumoControlFileTest : public FrmOcumoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FrmOcumoControlFileTest, AControlFileThatCannotBeWrittenOrReadIsToldAndEndsBeforeTheWindow) {
  const bool folder = GetParam();
  if (folder) {
    fs::create_directories(base.Path() / "Ocumo.cfg");
  } else {
    fs::create_symlink("missing/Ocumo.cfg", base.Path() / "Ocumo.cfg");
  }
  const std::string file = "ファイル「 " + (base.Path() / "Ocumo.cfg").string() + " 」を";
  ui.boxes.Expect("Ocumo", ui::Answer::Ok,
                  folder ? "設定" + file + "読み込めません。\nファイルではなく、フォルダーです。"
                         : file + "書き込めませんでした。\nフォルダーがありません。");
  ExpectStartUpEndsWithOne();
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), 1u);
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(fs::is_directory(base.Path() / "Ocumo.cfg"), folder) << "the folder stays";
}

INSTANTIATE_TEST_SUITE_P(InItsPlace, FrmOcumoControlFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AFolder" : "ALinkIntoAMissingFolder"; });

// A control file with bytes CP932 does not define: the box names the file and the line.
TEST_F(FrmOcumoTest, AControlFileThatIsNotCp932IsRefusedNamingItsLine) {
  const std::string bytes = ";\r\n=0\r\n=\x80\r\n";
  base.WriteBytes("Ocumo.cfg", bytes);
  ui.boxes.Expect("Ocumo", ui::Answer::Ok,
                  "設定ファイル「 " + (base.Path() / "Ocumo.cfg").string() +
                      " 」を読み込めません。\n3 行目が Shift-JIS (CP932) として読めません。");
  ExpectStartUpEndsWithOne();
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(base.ReadBytes("Ocumo.cfg"), bytes);
}

// Ended by the user (Esc), with no file in reach: Ocumo asks whether to end without
// handing the values back; "No" keeps it up with its control file, "Yes" ends it.
TEST_F(FrmOcumoTest, AReturnFileThatCannotBeWrittenAsksBeforeAnEscEndsWithoutIt) {
  Start();
  ASSERT_TRUE(form.Loaded());
  fs::create_directories(base.Path() / "EyeRet.cfg");
  vx::test::ClickButton(form.Command1.Widget());  // the door window goes with the program
  const std::string cannot = "ファイル「 " + (base.Path() / "EyeRet.cfg").string() + " 」を書き込めませんでした。";
  ui.boxes.Expect("Ocumo", ui::Answer::No, cannot);
  EXPECT_EQ(Key(kEsc), 88);
  EXPECT_TRUE(form.Loaded());
  EXPECT_TRUE(Exists("Ocumo.cfg"));
  EXPECT_EQ(ui.boxes.shown.back().buttons, ui::Buttons::YesNo);
  EXPECT_NE(ui.boxes.shown.back().text.find("\nここで変えた視点と APU の値は VexlorPro に戻りません。\n\nOcumo を終了しますか？"),
            std::string::npos);
  EXPECT_EQ(Key(Pad(8)), 88) << "the keys act again";
  EXPECT_EQ(form.tbx距離(0).Text(), "39");

  ui.boxes.Expect("Ocumo", ui::Answer::Yes, cannot);
  EXPECT_EQ(Key(kEsc), 88);
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), 2u) << "asked once for each Esc";
  EXPECT_FALSE(ctx.ocumo.eye.IsOpen());
  EXPECT_EQ(ui.env.windows.LoadedCount(), 0u);
  EXPECT_FALSE(Exists("Ocumo.cfg"));
}

// Told to end by the main program, Ocumo ends whatever happens: the box says the values
// do not go back.
TEST_F(FrmOcumoTest, AReturnFileThatCannotBeWrittenIsToldAndTheToldEndStillRuns) {
  Start();
  ASSERT_TRUE(form.Loaded());
  fs::create_directories(base.Path() / "EyeRet.cfg");
  vx::test::ClickButton(form.Command1.Widget());
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "ファイル「 " + (base.Path() / "EyeRet.cfg").string() + " 」を書き込めませんでした。");
  fs::remove(base.Path() / "Ocumo.cfg");
  ASSERT_TRUE(ui.pump.RunUntil([this] { return !form.Loaded(); }, 1s));
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), 1u);
  EXPECT_EQ(ui.boxes.shown.back().icon, ui::Icon::Critical);
  EXPECT_NE(ui.boxes.shown.back().text.find("\nここで変えた視点と APU の値は VexlorPro に戻りません。"), std::string::npos);
  EXPECT_FALSE(ctx.ocumo.eye.IsOpen());
  EXPECT_EQ(ui.env.windows.LoadedCount(), 0u);
}

// A box of Ocumo's windows whose text goes into EyeRet.cfg, the field its window names,
// and the value of EyeRet.cfg it ends in.
struct TypedBox {
  const char* name;
  bool door;      // a box of the door window, whose OK takes it; else one of frmOcumo
  bool closeBox;  // frmOcumo ended by its close box instead of Esc
  const char* control;
  int index;
  const char* field;
  const char* mended;
  int value;  // of EyeRet.cfg: 5 × preset + item, 30 and 31 APU positions, 32 and 33 volumes
  const char* handedBack;
  // What is typed, then typed again for the same reason (told once), and the reason; by
  // default a character CP932 lacks.
  std::string typed = "7€";
  std::string typedAgain = "8€";
  std::string reason = "「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。";
};
void PrintTo(const TypedBox& b, std::ostream* os) { *os << b.name; }

std::string ReturnedValue(const datafiles::EyeRetCfg& back, int value) {
  if (value < 30) return back.ViewPresets[static_cast<std::size_t>(value / 5)][static_cast<std::size_t>(value % 5)];
  const auto& apu = back.ApuSoundSettings;
  return value < 32 ? apu.positions[static_cast<std::size_t>(value - 30)] : apu.volumes[static_cast<std::size_t>(value - 32)];
}

class TypedBoxTest : public FrmOcumoTest, public ::testing::WithParamInterface<TypedBox> {};

// A text the field cannot take, typed into a box (a character CP932 lacks, a number that
// is no half-width whole number of the field's range, a door key that is no key), is told
// at once under the field's name with why (once while it stays); the window that takes
// the box refuses it and keeps everything as it was (the door window stays open, Ocumo
// stays up with its control file); mended, the text is taken and reaches EyeRet.cfg.
TEST_P(TypedBoxTest, ATextTheFieldCannotTakeIsToldAsTypedAndRefusedUntilMended) {
  const TypedBox& c = GetParam();
  Start();
  ASSERT_TRUE(form.Loaded());
  ui::Form* window = &form;
  if (c.door) {
    vx::test::ClickButton(form.Command1.Widget());
    window = form.DoorSet();
    ASSERT_NE(window, nullptr);
  }
  ui::Control* box = ui::FindControl(*window, c.control, c.index);
  ASSERT_NE(box, nullptr);
  const std::string title = c.door ? "扉設定" : "Ocumo";
  // The user ends Ocumo: Esc, or the window's close box.
  const auto end = [&] {
    if (c.closeBox) {
      form.Window()->close();
      ui::test::Settle();
    } else {
      EXPECT_EQ(Key(kEsc), 88);
    }
  };
  const std::string& sentence = c.reason;
  const std::string refusal = sentence + "\n\n" + c.field + "が正しくありません\n入力を確認してください";
  ui.boxes.Expect(title, ui::Answer::Ok, refusal);
  vx::test::TypeInto(box->Widget(), c.typed);
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  ASSERT_EQ(ui.boxes.shown.size(), 1u);
  EXPECT_EQ(ui.boxes.shown.back().icon, ui::Icon::Critical);
  vx::test::TypeInto(box->Widget(), c.typedAgain);
  EXPECT_EQ(ui.boxes.shown.size(), 1u) << "told once while it stays";

  if (c.door) {
    ui.boxes.Expect(title, ui::Answer::Ok, refusal);
    vx::test::ClickButton(form.DoorSet()->OKButton.Widget());
    ASSERT_TRUE(form.DoorSet()->Loaded());
    EXPECT_EQ(ctx.view.ViewPresets[1][4], "SE1");
    EXPECT_EQ(ctx.view.ViewPresets[2][4], "SE2");
    EXPECT_EQ(form.tbx扉(1).Text(), "SE1");
    EXPECT_EQ(ctx.ocumo.ApuSoundSettings, (state::ApuSoundValues{{"無", "無"}, {"1", "1"}}));
  } else {
    ui.boxes.Expect(title, ui::Answer::Ok,
                    "ここで変えた値を VexlorPro に戻せないため、Ocumo を終了しません。\n\n" + std::string(c.field) + "：" +
                        sentence + "\n\nこの欄を直してから、もう一度終了してください。");
    end();
    ASSERT_TRUE(form.Loaded());
    EXPECT_TRUE(Exists("Ocumo.cfg"));
    EXPECT_FALSE(Exists("EyeRet.cfg"));
  }
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), 2u);

  vx::test::TypeInto(box->Widget(), c.mended);
  if (c.door) {
    vx::test::ClickButton(form.DoorSet()->OKButton.Widget());
    EXPECT_FALSE(form.DoorSet()->Loaded());
  }
  end();
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(Exists("Ocumo.cfg"));
  datafiles::EyeRetCfg back;
  datafiles::ReadEyeRetCfgFile(base.Path() / "EyeRet.cfg", back);
  EXPECT_EQ(ReturnedValue(back, c.value), c.handedBack);
  EXPECT_EQ(ui.boxes.shown.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedBoxTest,
    ::testing::Values(TypedBox{"PresetHeight", false, false, "tbx高度", 0, "点検視 高度", "8", 0, "8"},
                      TypedBox{"TowerZoomClosedByTheCloseBox", false, true, "tbxズーム", 4, "タワー１ ｽﾞｰﾑ", "8", 22, "8"},
                      TypedBox{"PresetDoorField", false, false, "tbx扉", 1, "搭乗口 扉", "CD1", 9, "CD1"},
                      TypedBox{"DoorModifier", true, false, "comboSubKey", 1, "荷物室 １番目の入力", "Ctrl", 14, "CE2"},
                      TypedBox{"DoorFirstKey", true, false, "tbxKey2", 0, "搭乗口 ２番目の入力", "G", 9, "SG1"},
                      TypedBox{"DoorSecondKey", true, false, "tbxKey3", 1, "荷物室 ３番目の入力", "-", 14, "SE-"},
                      TypedBox{"ApuPosition", true, false, "comboAPU位置", 0, "搭乗口 APU音 位置", "右", 30, "右"},
                      TypedBox{"ApuVolume", true, false, "comboAPU音量", 1, "荷物室 APU音 音量", "7", 33, "7"},
                      TypedBox{"FullWidthDigitsInAHeight", false, false, "tbx高度", 0, "点検視 高度", "8", 0, "8", "１２３",
                               "abc", "値が -8388608 から 8388607 までの半角の整数ではありません。"},
                      TypedBox{"SixtyNinesInTheCargoDoorsDistance", false, false, "tbx距離", 2, "荷物室 距離", "25", 11,
                               "25", std::string(60, '9'), "12.5", "値が 0 から 32767 までの半角の整数ではありません。"},
                      TypedBox{"LettersInATowerAngle", false, true, "tbx角度", 5, "タワー２ 角度", "90", 28, "90", "abc",
                               "361", "値が 0 から 360 までの半角の整数ではありません。"},
                      TypedBox{"ZoomBelowFive", false, false, "tbxズーム", 3, "外部視 ｽﾞｰﾑ", "60", 17, "60", "4", "-1",
                               "値が 5 から 51199 までの半角の整数ではありません。"},
                      TypedBox{"CargoDoorFieldThatIsNoKeySpec", false, false, "tbx扉", 2, "荷物室 扉", "CD2", 14, "CD2",
                               "abc", "SE12",
                               "扉の開閉キーの指定（S、C、D、N のどれか、半角英数字１文字、半角英数字１文字か「-」の３文字）"
                               "ではありません。"},
                      TypedBox{"RotationOptionOutsideItsDigits", false, false, "tbx扉", 3, "外部視 扉", "4", 19, "4", "0",
                               "10", "値が 1 から 9 までの半角の整数ではありません。"},
                      TypedBox{"FullWidthDoorKey", true, false, "tbxKey2", 1, "荷物室 ２番目の入力", "G", 14, "SG2", "ＡＢＣ",
                               "Ａ", "キーの名前（半角英数字１文字）ではありません。"},
                      TypedBox{"SecondDoorKeyOfTwoCharacters", true, false, "tbxKey3", 0, "搭乗口 ３番目の入力", "-", 9,
                               "SE-", "12", "*", "キーの名前（半角英数字１文字）でも「-」でもありません。"},
                      TypedBox{"ModifierNotInTheList", true, false, "comboSubKey", 0, "搭乗口 １番目の入力", "None", 9,
                               "NE1", "Alt", "Shift+Alt", "一覧にある値（Shift、Ctrl、Shift+Ctrl、None）ではありません。"},
                      TypedBox{"ApuVolumeBeyondTen", true, false, "comboAPU音量", 0, "搭乗口 APU音 音量", "3", 32, "3", "11",
                               "0", "値が 1 から 10 までの半角の整数ではありません。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Told to end by the main program (its control file deleted, as at its own end, when it
// waits for EyeRet.cfg), Ocumo does not wait for a mended field: the file comes at once
// with every other value, such a field going back with its last text that CP932 held,
// and then a box names the fields.
TEST_F(FrmOcumoTest, ToldToEndItHandsBackWhatItCanAndNamesTheRest) {
  Start();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(Key(Pad(8)), 88);  // preset 0 distance 40 -> 39
  const std::string sentence = "：「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。";
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "点検視 距離が正しくありません");
  vx::test::TypeInto(form.tbx距離(0).Widget(), "3€9");
  vx::test::TypeInto(form.tbx角度(1).Widget(), "25");
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "搭乗口 扉が正しくありません");
  vx::test::TypeInto(form.tbx扉(1).Widget(), "S€1");
  ui.boxes.Expect("Ocumo", ui::Answer::Ok,
                  "次の欄は VexlorPro に戻せない値のため、VexlorPro に戻していません。\n\n点検視 距離" +
                      sentence + "\n搭乗口 扉" + sentence +
                      "\n\nこれらの欄は、その値を入力する前の値で戻しました。ほかの値はすべて戻しました。");
  bool returnedFirst = false;
  ui.boxes.whileOpen = [&](const ui::ScriptedMessageBoxes::Shown&) { returnedFirst = Exists("EyeRet.cfg"); };
  fs::remove(base.Path() / "Ocumo.cfg");
  ASSERT_TRUE(ui.pump.RunUntil([this] { return !form.Loaded(); }, 1s));
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), 3u);
  EXPECT_TRUE(returnedFirst) << "the file is there before the box";
  datafiles::EyeRetCfg back;
  datafiles::ReadEyeRetCfgFile(base.Path() / "EyeRet.cfg", back);
  EXPECT_EQ(back.ViewPresets[0][1], "39");
  EXPECT_EQ(back.ViewPresets[1][3], "25");
  EXPECT_EQ(back.ViewPresets[1][4], "SE1");
  EXPECT_EQ(back.ViewPresets[3], datafiles::DefaultOcumoCfg().ViewPresets[3]);
}

// How Ocumo is ended while its door window is open.
struct DoorWindowEnd {
  const char* name;
  enum { Esc, CloseBox, Told } how;
};
void PrintTo(const DoorWindowEnd& e, std::ostream* os) { *os << e.name; }

class DoorWindowAtTheEndTest : public FrmOcumoTest, public ::testing::WithParamInterface<DoorWindowEnd> {};

// The door window open with edits the user has not stored by its OK: a valid one (the
// modifier of the boarding door, the cargo door's APU volume) and a first key holding a
// character CP932 lacks. Asked to end (Esc, the close box), Ocumo keeps up, naming that
// field with the door window's caption and bringing the window to it; mended, the end
// hands back the door window's values as its OK would store them. Told to end, it hands
// them back at once, the field as it was before the character, and names the field.
TEST_P(DoorWindowAtTheEndTest, TheDoorWindowsEditsAreHandedBackAndItsRefusedFieldKeepsOcumoUp) {
  const DoorWindowEnd& e = GetParam();
  Start();
  ASSERT_TRUE(form.Loaded());
  vx::test::ClickButton(form.Command1.Widget());
  FrmDoorSet* door = form.DoorSet();
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->Loaded());
  vx::test::TypeInto(door->comboSubKey(0).Widget(), "Ctrl");
  vx::test::TypeInto(door->comboAPU音量(1).Widget(), "7");
  vx::test::TypeInto(door->tbxKey2(0).Widget(), "G");
  const std::string sentence = "「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。";
  ui.boxes.Expect("扉設定", ui::Answer::Ok, "搭乗口 ２番目の入力が正しくありません");
  vx::test::TypeInto(door->tbxKey2(0).Widget(), "G€");
  const std::string named = "扉の開閉キー設定 搭乗口 ２番目の入力：" + sentence;
  const auto returned = [this] {
    datafiles::EyeRetCfg back;
    datafiles::ReadEyeRetCfgFile(base.Path() / "EyeRet.cfg", back);
    return back;
  };

  if (e.how == DoorWindowEnd::Told) {
    ui.boxes.Expect("Ocumo", ui::Answer::Ok,
                    "VexlorPro に戻していません。\n\n" + named + "\n\nこれらの欄は、その値を入力する前の値で戻しました。");
    fs::remove(base.Path() / "Ocumo.cfg");
    ASSERT_TRUE(ui.pump.RunUntil([this] { return !form.Loaded(); }, 1s));
    EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
    const datafiles::EyeRetCfg back = returned();
    EXPECT_EQ(back.ViewPresets[1][4], "CG1") << "the modifier edited, the first key as before the character";
    EXPECT_EQ(back.ViewPresets[2][4], "SE2");
    EXPECT_EQ(back.ApuSoundSettings, (state::ApuSoundValues{{"無", "無"}, {"1", "7"}}));
    return;
  }
  const auto end = [&] {
    if (e.how == DoorWindowEnd::CloseBox) {
      form.Window()->close();
      ui::test::Settle();
    } else {
      EXPECT_EQ(Key(kEsc), 88);
    }
  };
  ui.boxes.Expect("Ocumo", ui::Answer::Ok,
                  "Ocumo を終了しません。\n\n" + named + "\n\nこの欄を直してから、もう一度終了してください。");
  end();
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  ASSERT_TRUE(form.Loaded());
  ASSERT_TRUE(door->Loaded());
  EXPECT_TRUE(Exists("Ocumo.cfg"));
  EXPECT_FALSE(Exists("EyeRet.cfg"));

  vx::test::TypeInto(door->tbxKey2(0).Widget(), "H");
  end();
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(Exists("Ocumo.cfg"));
  const datafiles::EyeRetCfg back = returned();
  EXPECT_EQ(back.ViewPresets[1][4], "CH1");
  EXPECT_EQ(back.ApuSoundSettings, (state::ApuSoundValues{{"無", "無"}, {"1", "7"}}));
  EXPECT_EQ(ui.boxes.shown.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ends, DoorWindowAtTheEndTest,
                         ::testing::Values(DoorWindowEnd{"Esc", DoorWindowEnd::Esc},
                                           DoorWindowEnd{"CloseBox", DoorWindowEnd::CloseBox},
                                           DoorWindowEnd{"Told", DoorWindowEnd::Told}),
                         [](const auto& info) { return std::string(info.param.name); });

// Esc refused for a field holding a character CP932 lacks: its box only tells, so the key
// poll goes on under it (a view key still moves the view) and another Esc brings no second
// box. Told to end while it is up: the box is closed, EyeRet.cfg takes the moved view and
// the field with its character as it was, and the box that names that field closes when
// the told end's two seconds are over.
TEST_F(FrmOcumoTest, ToldToEndUnderEscsBoxItHandsBackAndIsGoneWithinTwoSeconds) {
  Start();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(Key(Pad(8)), 88);  // preset 0 distance 40 -> 39
  vx::test::TypeInto(form.tbx高度(0).Widget(), "5");
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "点検視 高度が正しくありません");
  vx::test::TypeInto(form.tbx高度(0).Widget(), "5€");
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "Ocumo を終了しません。");
  EXPECT_EQ(Key(kEsc), 88);
  EXPECT_EQ(ui.boxes.ToldUp(), 1u) << "Esc's box up";
  EXPECT_EQ(Key(Pad(8)), 88) << "the poll goes on under it";  // 39 -> 38
  EXPECT_EQ(form.tbx距離(0).Text(), "38");
  const std::size_t shown = ui.boxes.shown.size();
  EXPECT_EQ(Key(kEsc), 88);
  EXPECT_EQ(ui.boxes.shown.size(), shown) << "no second box over the first";
  EXPECT_TRUE(form.Loaded());

  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "VexlorPro に戻していません。\n\n点検視 高度");
  std::int64_t ended = 0;
  bool returnedFirst = false;
  ui.boxes.whileOpen = [&](const ui::ScriptedMessageBoxes::Shown&) {
    // The naming box, left up.
    returnedFirst = Exists("EyeRet.cfg");
    ui.pump.RunUntil([this] { return ui.pump.Ended(); }, 5s);
    ended = ui.clock.MonotonicNanos();
  };
  fs::remove(base.Path() / "Ocumo.cfg");
  const std::int64_t told = ui.clock.MonotonicNanos();
  ui.pump.RunUntil([this] { return ui.pump.Ended(); }, 5s);
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_TRUE(ui.pump.Ended());
  EXPECT_EQ(ui.boxes.ToldUp(), 0u) << "Esc's box closed";
  EXPECT_TRUE(returnedFirst);
  EXPECT_LE(ended - told, 2'200'000'000);
  EXPECT_GE(ended - told, 1'900'000'000) << "the naming box left up for the told end's time";
  EXPECT_FALSE(Exists("Ocumo.cfg"));
  EXPECT_FALSE(ctx.ocumo.eye.IsOpen());
  datafiles::EyeRetCfg back;
  datafiles::ReadEyeRetCfgFile(base.Path() / "EyeRet.cfg", back);
  EXPECT_EQ(back.ViewPresets[0][1], "38");
  EXPECT_EQ(back.ViewPresets[0][0], "5") << "as it was before the character";
}

TEST_F(FrmOcumoTest, NoSimulatorMessageAndNothingWritten) {
  standin.running = false;
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "ＦＳが実行されていません");
  EXPECT_THROW(OcumoStartup(ctx, form, lock, (base.Path() / "ExePro").string()), platform::ProgramEnding);
  EXPECT_EQ(ui.boxes.shown.at(0).icon, ui::Icon::Exclamation);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(Exists("Ocumo.cfg"));
  EXPECT_FALSE(Exists("EyeRet.cfg"));
}

TEST_F(FrmOcumoTest, ASecondCopyEndsAtOnce) {
  lock.anotherRunning = true;
  EXPECT_THROW(Start(), platform::ProgramEnding);
  EXPECT_FALSE(form.Loaded());
  EXPECT_TRUE(Exists("Ocumo.cfg"));
  EXPECT_FALSE(Exists("EyeRet.cfg"));
  EXPECT_TRUE(ui.boxes.shown.empty());
}

// A value 0 that is not a number leaves the handle 0; the presets are read all the same.
TEST_F(FrmOcumoTest, AHandleThatIsNotANumberIsZero) {
  base.WriteBytes("Ocumo.cfg", "=abc\r\n=1\r\n=2\r\n");
  ctx.svc.paths->SetBaseFolder(base.Path());
  ReadOcumoSettings(ctx);
  EXPECT_EQ(ctx.ocumo.ProWindowHandle, 0);
  EXPECT_EQ(ctx.view.ViewPresets[0][0], "1");
  EXPECT_EQ(ctx.view.ViewPresets[0][1], "2");
  EXPECT_EQ(ctx.view.ViewPresets[1][4], "SE1");
  EXPECT_EQ(ctx.view.ViewPresets[2][4], "SE2");
}

// A poll before the channel is open sees no key.
TEST_F(FrmOcumoTest, APollWithoutTheChannelSeesNoKey) {
  Start();
  ASSERT_TRUE(form.Loaded());
  simlink::CloseSharedMapping(ctx.ocumo.eye);
  EXPECT_EQ(Key(kTab), kTab);
  EXPECT_EQ(ctx.view.CurrentViewPreset, 0);
}

// A box that is not a whole number (told as it is typed), or a result beyond the field's
// range, makes the key do nothing.
TEST_F(FrmOcumoTest, ABoxThatIsNotAWholeNumberDoesNothing) {
  Start();
  ASSERT_TRUE(form.Loaded());
  const std::size_t eyes = EyeLines().size();
  ui.boxes.Expect("Ocumo", ui::Answer::Ok, "値が 0 から 32767 までの半角の整数ではありません。\n\n点検視 距離が");
  form.tbx距離(0).SetText("1.5");
  EXPECT_EQ(Key(Pad(2)), 88);
  EXPECT_EQ(form.tbx距離(0).Text(), "1.5");
  form.tbx距離(0).SetText("32767");
  EXPECT_EQ(Key(Pad(2)), 88);
  EXPECT_EQ(form.tbx距離(0).Text(), "32767");
  EXPECT_EQ(EyeLines().size(), eyes);
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.size(), 1u);
}

TEST_F(FrmOcumoTest, DoorWindow) {
  Start();
  ASSERT_TRUE(form.Loaded());
  form.Command1.onClick();
  FrmDoorSet* door = form.DoorSet();
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->Loaded());
  EXPECT_EQ(door->comboSubKey(0).Text(), "Shift");
  EXPECT_EQ(door->tbxKey2(0).Text(), "E");
  EXPECT_EQ(door->tbxKey3(0).Text(), "1");

  // The close box keeps nothing.
  door->comboSubKey(0).SetText("None");
  door->Unload(ui::UnloadMode::ControlMenu);
  EXPECT_EQ(ctx.view.ViewPresets[1][4], "SE1");

  form.Command1.onClick();
  ASSERT_TRUE(door->Loaded());
  EXPECT_EQ(door->comboSubKey(0).Text(), "Shift");
  door->comboSubKey(0).SetText("None");
  door->tbxKey2(0).SetText("G");
  door->tbxKey3(0).SetText("-");
  door->comboAPU位置(1).SetText("右");
  door->comboAPU音量(1).SetText("7");
  door->OKButton.onClick();
  EXPECT_FALSE(door->Loaded());
  EXPECT_EQ(ctx.view.ViewPresets[1][4], "NG-");
  EXPECT_EQ(form.tbx扉(1).Text(), "NG-");
  EXPECT_EQ(Key(kEsc), 88);
  datafiles::EyeRetCfg back;
  datafiles::ReadEyeRetCfgFile(base.Path() / "EyeRet.cfg", back);
  EXPECT_EQ(back.ViewPresets[1][4], "NG-");
  EXPECT_EQ(back.ApuSoundSettings.positions[1], "右");
  EXPECT_EQ(back.ApuSoundSettings.volumes[1], "7");
}

TEST_F(FrmOcumoTest, TheLayoutTablesAreTheLoadedWindows) {
  Start();
  form.Command1.onClick();
  for (auto [layout, window] : {std::pair<ui::FormLayout, ui::Form*>{FrmOcumoLayout(), &form},
                                std::pair<ui::FormLayout, ui::Form*>{FrmDoorSetLayout(), form.DoorSet()}}) {
    for (const ui::ControlRow& row : layout.rows) {
      ui::Control* c = ui::FindControl(*window, row.name, row.index);
      ASSERT_NE(c, nullptr) << row.name;
      EXPECT_EQ(c->Width(), row.width) << row.name;
    }
  }
}

}  // namespace
}  // namespace vx::viewpoint
