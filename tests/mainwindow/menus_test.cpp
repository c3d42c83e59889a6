// The main window's menus and the windows they open: settings files through the File
// menu, the help panel's buttons from the flight and from the menu, the key settings and
// the version window.
#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "announce/flight_forms_open.h"
#include "announce/flight_window_opener.h"
#include "datafiles/positional_text.h"
#include "mainfiles/files.h"
#include "mainfiles/settings_file.h"
#include "mainfiles/settings_loader.h"
#include "mainwindow/key_sequence.h"
#include "mainwindow/pro_program.h"
#include "mainwindow/vexlor_pro.h"
#include "platform/instance_lock.h"
#include "platform/sim_ipc_client.h"
#include "runtime/cp932.h"

namespace vx::mainwindow {
namespace {

// The tests drive the main window through menu actions and button clicks on a shared fixture,
// whose ProProgram records the message boxes and file dialogs it is given. Each test first queues
// the boxes and dialog answers it expects. It then chooses an entry or clicks a button and checks
// that the queue was used up. It also checks the files on disk byte for byte, the current settings
// file name and the flags the windows set. Two parameterised suites run one body over a table
// each: file names CP932 cannot keep, and files picked by mistake.
constexpr int A = 65, C = 67, kEsc = simlink::kVkEsc;
// D(n) is the key code of digit n, counted up from 48 for the digit 0, so D(2) is 50.
constexpr int D(int n) { return 48 + n; }

// Reports that no flight window is open and does nothing when asked to open one, so the windows
// built over it never get a real flight window.
class NoFlightWindow final : public announce::FlightWindowOpener {
 public:
  bool FlightWindowOpen() const override { return false; }
  void OpenFlightWindow() override {}
};

// A form with no controls of its own; it stands for the briefing sheet, so the help panel's
// buttonBB has a window to open and the test can see it loaded.
class PlainForm final : public ui::Form {
 public:
  PlainForm(ui::UiEnv& env, std::string name) : Form(env, std::move(name)) {}
};

class MenusTest : public ::testing::Test {
 protected:
  // Points the services at the in-process simulator client, shows the main window, and hands the
  // main window the plain sheet as its briefing window, which the help panel test counts among the
  // windows a button may open.
  void SetUp() override {
    p.pro.svc.sim = &sim;
    main.Show();
    p.pro.main.keyWindows.frmTOB = &sheet;  // the briefing sheet of B-B
  }
  // Triggers the entry's QAction, so the handler bound to that menu entry runs at once, before the
  // next line of the test.
  void Choose(ui::Menu& entry) { entry.Action()->trigger(); }
  // Builds a path in the base folder where the program reads and writes its settings files:
  // Base("Mine.cfg") is that folder followed by Mine.cfg.
  std::filesystem::path Base(const std::string& name) const { return p.dir.Path() / name; }
  // A settings file saved by another run: its music choice is MIDI.
  void WriteSettingsFile(const std::filesystem::path& folder, const std::string& name) {
    // A second context whose paths point at folder shares the fixture's services and message
    // boxes, so the save lands in folder and p.pro is left untouched.
    platform::Paths paths{folder};
    state::ProContext other;
    other.svc = p.pro.svc;
    other.svc.paths = &paths;
    other.boxes = &p.ui.boxes;
    mainfiles::ApplyDefaultSettings(other);
    other.files.SettingsFileName = name;
    // MIDI differs from the MP3 the fixture starts with, so a later load of this file shows up as
    // comboBGM reading MIDI.
    other.engine.BgmMode = "MIDI";
    // ASSERT_TRUE here returns only from this helper, which is why every caller wraps it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(mainfiles::SaveSettingsFile(other, name));
  }

  test::ProProgram p;
  // Members are built in declaration order, and sim takes area, windows takes p, flight and lock,
  // and main refers into windows, so this order must be kept.
  platform::SimVariableArea area;
  platform::InProcessSimIpcClient sim{area};
  platform::ScriptedInstanceLock lock;
  NoFlightWindow flight;
  VexlorProWindows windows{p.ui.env, p.pro, flight, lock, p.dir.Path() / "ExePro"};
  FrmMain& main = windows.frmMain;
  PlainForm sheet{p.ui.env, "frmTOB"};
};

TEST_F(MenusTest, SaveWithAnEmptyNameBoxSavesVexlorProCfg) {
  // Removing the file first makes its existence afterwards proof that this save wrote it.
  std::filesystem::remove(Base("VexlorPro.cfg"));
  main.tbxファイル名.SetText("");
  p.ui.boxes.Expect("上書き保存", ui::Answer::Ok, "VexlorPro.cfg に上書き保存しました");
  Choose(main.mnuFileSave);
  EXPECT_TRUE(std::filesystem::exists(Base("VexlorPro.cfg")));
  // With the name box empty, the save falls back to VexlorPro.cfg and then writes that name into
  // the box.
  EXPECT_EQ(main.tbxファイル名.Text(), "VexlorPro.cfg");
  // Zero pending expectations means every queued box was shown, with its title and text.
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

TEST_F(MenusTest, OpenLoadsAFileOfTheBaseFolderAndNamesIt) {
  ASSERT_NO_FATAL_FAILURE(WriteSettingsFile(p.dir.Path(), "Mine.cfg"));
  p.ui.dialogs.Expect(ui::FileDialogKind::Open, "開く", Base("Mine.cfg").string());
  p.ui.boxes.Expect("開く", ui::Answer::Ok, "Mine.cfg を読み込みました");
  // The main window's file button leads to the same Open dialog as the menu entry, with the filter
  // and starting folder checked below.
  main.buttonFile.PerformClick();
  // MIDI here shows that the file's values were loaded, since WriteSettingsFile saved MIDI.
  EXPECT_EQ(main.comboBGM.Text(), "MIDI");
  EXPECT_EQ(main.tbxファイル名.Text(), "Mine.cfg");
  EXPECT_EQ(p.pro.files.SettingsFileName, "Mine.cfg");
  ASSERT_EQ(p.ui.dialogs.shown.size(), 1u);
  EXPECT_EQ(p.ui.dialogs.shown[0].request.filter, "VexlorPro ファイル (*.cfg)|*.cfg");
  EXPECT_EQ(p.ui.dialogs.shown[0].request.initialFolder, p.dir.Path().string());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

TEST_F(MenusTest, AFileOutsideTheBaseFolderIsRefusedAndNothingChanges) {
  std::filesystem::create_directories(Base("elsewhere"));
  ASSERT_NO_FATAL_FAILURE(WriteSettingsFile(Base("elsewhere"), "Mine.cfg"));
  // The name is taken before either refusal, so the checks below can show that neither entry
  // changed it.
  const std::string name = p.pro.files.SettingsFileName;
  p.ui.dialogs.Expect(ui::FileDialogKind::Open, "開く", Base("elsewhere/Mine.cfg").string());
  p.ui.boxes.Expect("開く", ui::Answer::Ok, "フォルダー");
  Choose(main.mnuFileOpen);
  p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", Base("elsewhere/New.cfg").string());
  p.ui.boxes.Expect("保存", ui::Answer::Ok, "フォルダー");
  Choose(main.mnuFileSaveAs);
  EXPECT_EQ(main.comboBGM.Text(), "MP3");
  EXPECT_EQ(p.pro.files.SettingsFileName, name);
  EXPECT_EQ(main.tbxファイル名.Text(), name);
  // New.cfg must appear neither where it was asked for nor in the base folder, so the refusal does
  // not fall back to saving under the bare name.
  EXPECT_FALSE(std::filesystem::exists(Base("elsewhere/New.cfg")));
  EXPECT_FALSE(std::filesystem::exists(Base("New.cfg")));
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

// A name CP932 cannot keep would be written into "VexlorPro.cfg" as another name and fall
// back to the defaults at the next start: it is refused, naming each character with its
// code point as every refusal does, and saying what a character CP932 writes as another
// would come back as.
struct UnkeptName {
  // row is the test's name suffix and all that PrintTo prints, so a failure is labelled by it and
  // not by the file name.
  const char* row;
  const char* name;
  const char* named;  // the lines that name the characters
};
void PrintTo(const UnkeptName& n, std::ostream* os) { *os << n.row; }

class UnkeptNameTest : public MenusTest, public ::testing::WithParamInterface<UnkeptName> {};

TEST_P(UnkeptNameTest, SaveAsAndOpenRefuseANameCp932CannotKeep) {
  const std::string name = GetParam().name;
  // A file of that name, as another program may have left it (no save writes such a
  // name into a file).
  ASSERT_NO_FATAL_FAILURE(WriteSettingsFile(p.dir.Path(), "Mine.cfg"));
  // The copy gives Open a file under the unkept name to pick; nothing in this test writes such a
  // name itself.
  std::filesystem::copy_file(Base("Mine.cfg"), Base(name));
  const std::string current = p.pro.files.SettingsFileName;
  // Save As is offered name plus ".new", a file that must still not exist afterwards.
  p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", Base(name + ".new").string());
  // The box text is a fixed heading, a blank line, the lines that name the characters, then a
  // closing newline.
  p.ui.boxes.Expect("保存", ui::Answer::Ok, std::string("記録できない文字があります：\n\n") + GetParam().named + "\n");
  Choose(main.mnuFileSaveAs);
  EXPECT_FALSE(std::filesystem::exists(Base(name + ".new")));
  p.ui.dialogs.Expect(ui::FileDialogKind::Open, "開く", Base(name).string());
  p.ui.boxes.Expect("開く", ui::Answer::Ok, std::string("記録できない文字があります：\n\n") + GetParam().named + "\n");
  Choose(main.mnuFileOpen);
  EXPECT_EQ(main.comboBGM.Text(), "MP3") << "nothing loaded";
  EXPECT_EQ(p.pro.files.SettingsFileName, current);
  EXPECT_EQ(main.tbxファイル名.Text(), current);
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  // Two boxes in all: one refusal for each entry, and no success box after either.
  EXPECT_EQ(p.ui.boxes.shown.size(), 2u);
}

// EmojiTwice names its repeated character only once, WaveDash is the case CP932 writes as another
// character, and TwoCharacters names each character on its own line in the order they appear.
INSTANTIATE_TEST_SUITE_P(
    Names, UnkeptNameTest,
    ::testing::Values(
        UnkeptName{"Accent", "café.cfg", "「é」は Shift-JIS (CP932) で保存できない文字です（U+00E9）。"},
        UnkeptName{"EmojiTwice", "旅🛫行🛫.cfg", "「🛫」は Shift-JIS (CP932) で保存できない文字です（U+1F6EB）。"},
        UnkeptName{"WaveDash", "東京〜大阪.cfg", "「〜」は Shift-JIS (CP932) で保存すると「～」になる文字です（U+301C）。"},
        UnkeptName{"TwoCharacters", "한é.cfg",
                   "「한」は Shift-JIS (CP932) で保存できない文字です（U+D55C）。\n"
                   "「é」は Shift-JIS (CP932) で保存できない文字です（U+00E9）。"}),
    [](const auto& info) { return std::string(info.param.row); });

TEST_F(MenusTest, SaveAsTakesANameOfFullWidthAndHalfWidthKana) {
  // The full-width tilde and the half-width kana are both kept by CP932, so this name is saved as
  // given.
  p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", Base("羽田～千歳ｶﾅ.cfg").string());
  p.ui.boxes.Expect("保存", ui::Answer::Ok, "羽田～千歳ｶﾅ.cfg に保存しました");
  Choose(main.mnuFileSaveAs);
  EXPECT_EQ(p.pro.files.SettingsFileName, "羽田～千歳ｶﾅ.cfg");
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

TEST_F(MenusTest, CancellingEitherDialogIsSilent) {
  const std::string name = p.pro.files.SettingsFileName;
  // An answer of nullopt stands for cancelling the dialog; both answers are queued before either
  // entry is chosen.
  p.ui.dialogs.Expect(ui::FileDialogKind::Open, "開く", std::nullopt);
  p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", std::nullopt);
  Choose(main.mnuFileOpen);
  Choose(main.mnuFileSaveAs);
  EXPECT_TRUE(p.ui.boxes.shown.empty());
  EXPECT_EQ(p.pro.files.SettingsFileName, name);
  EXPECT_EQ(p.ui.dialogs.PendingExpectations(), 0u);
}

TEST_F(MenusTest, SaveAsWritesTheFileUnderItsNameAndShowsSaved) {
  p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", Base("New.cfg").string());
  p.ui.boxes.Expect("保存", ui::Answer::Ok, "New.cfg に保存しました");
  Choose(main.mnuFileSaveAs);
  ASSERT_TRUE(std::filesystem::exists(Base("New.cfg")));
  // The first value of a saved file is the settings file name it was saved under.
  EXPECT_EQ(datafiles::ReadPositionalFile(Base("New.cfg")).at(0), "New.cfg");
  EXPECT_EQ(main.tbxファイル名.Text(), "New.cfg");
  EXPECT_EQ(p.pro.files.SettingsFileName, "New.cfg");
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

// A save that fails reports itself ("設定値の保存") and shows no success box.
TEST_F(MenusTest, ASaveThatFailsShowsNoSuccessBox) {
  // A folder named Busy.cfg stands where the file would go, so both writes below fail.
  std::filesystem::create_directories(Base("Busy.cfg"));
  const std::string name = p.pro.files.SettingsFileName;
  p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", Base("Busy.cfg").string());
  // Only the title is expected here, so the test is not tied to the wording of the failure.
  p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok);
  Choose(main.mnuFileSaveAs);
  EXPECT_EQ(p.pro.files.SettingsFileName, name);
  // The failed Save As did not take the name, so it is set by hand to aim File > Save at the same
  // folder.
  p.pro.files.SettingsFileName = "Busy.cfg";
  p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok);
  Choose(main.mnuFileSave);
  ASSERT_EQ(p.ui.boxes.shown.size(), 2u);
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

// The current file named by "VexlorPro.cfg" did not load at the start (a value that does
// not convert): File > Save leaves it as it is and says so; chosen in Save As, it is
// written, and from then on File > Save writes it too.
TEST_F(MenusTest, SaveLeavesACurrentFileThatDidNotLoadAndSaveAsStillWritesIt) {
  // A header line followed by values, where the load reports value 1 as unreadable; the bytes are
  // kept to compare after the refused Save.
  const std::string bad = ";VexlorPro.cfg V1.11\r\n=Bad.cfg\r\n=top\r\n";
  p.dir.WriteBytes("Bad.cfg", bad);
  p.ui.boxes.Expect("CFG Read", ui::Answer::Ok, "「 Bad.cfg 」の設定値 1 を読み込めません");
  ASSERT_FALSE(mainfiles::LoadSettingsFile(p.pro, "Bad.cfg"));
  // The name box and the file name are set by hand, so Bad.cfg stands as the current file although
  // it failed to load.
  p.pro.files.SettingsFileName = "Bad.cfg";
  main.tbxファイル名.SetText("Bad.cfg");
  p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "「 Bad.cfg 」は上書きしません。\nこの起動で読み込めていないファイルです。");
  Choose(main.mnuFileSave);
  // The file is unchanged byte for byte after File > Save refused it.
  EXPECT_EQ(p.dir.ReadBytes("Bad.cfg"), bad);

  // Choosing the same name in Save As is accepted and rewrites the file with the current values.
  p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", Base("Bad.cfg").string());
  p.ui.boxes.Expect("保存", ui::Answer::Ok, "Bad.cfg に保存しました");
  Choose(main.mnuFileSaveAs);
  EXPECT_EQ(datafiles::ReadPositionalFile(Base("Bad.cfg")).at(0), "Bad.cfg");
  // After that Save As, plain File > Save writes the file too.
  p.ui.boxes.Expect("上書き保存", ui::Answer::Ok, "Bad.cfg に上書き保存しました");
  Choose(main.mnuFileSave);
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  // Four boxes: the load error, the Save refusal, the Save As success and the Save success.
  EXPECT_EQ(p.ui.boxes.shown.size(), 4u);
}

// Files a user can pick in File > Open by mistake, and the other programs' files in Save
// As: nothing is taken and nothing is written. Every value stays as it was, the file stays
// byte for byte where it was (no copy, no defaults in its place), the current file's name
// stays, no success box comes, and the box says what the file is and that nothing was taken.
enum class MenuEntry { Open, SaveAs };
// What the file holds: a settings file another version wrote, a table, nothing, a picture,
// a hand-over file's values; or there is no file, or the name is a link to EyeRet.cfg.
enum class Holds { OtherVersion, Table, Empty, Picture, HandOver, NoFile, LinkToEyeRet };
// row is null for the rows built from the hand-over table; those take their test name from the
// file name.
struct PickedFile {
  const char* row;
  MenuEntry entry;
  const char* name;
  Holds holds;
  const char* title;  // of the one box
  std::string told;   // what the box says the file is
};
// Falls back to the file name for the rows that have no row name.
void PrintTo(const PickedFile& f, std::ostream* os) { *os << (f.row ? f.row : f.name); }

// Returns the bytes each kind of file holds, with text converted to CP932; Empty and NoFile give
// an empty string, and the NoFile bytes are never written.
std::string BytesOf(Holds holds) {
  switch (holds) {
    case Holds::OtherVersion: {
      // Its values as this version's.
      state::ProContext other;
      mainfiles::ApplyDefaultSettings(other);
      std::string text = ";VexlorPro.cfg V1.10\r\n";
      // Keeps only the lines starting with "=" from this version's defaults, under a V1.10 header
      // in place of this version's.
      for (const std::string& line : mainfiles::SettingsFileLines(other, mainfiles::SettingsForm::Save))
        if (line.starts_with("=")) text += line + "\r\n";
      return runtime::Utf8ToCp932(text);
    }
    case Holds::Table: return runtime::Utf8ToCp932("0,RJTT,東京,羽田\r\n1,RJBB,大阪,関西\r\n");
    // The length 18 is given because the literal holds zero bytes, and a string built from the
    // bare pointer would stop at the first of them.
    case Holds::Picture: return std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 18);
    case Holds::HandOver:
    // The link case writes these bytes into EyeRet.cfg, and the picked name becomes a link to it.
    case Holds::LinkToEyeRet: return ";VexlorPro\r\n=1\r\n=2\r\n=ON\r\n";
    case Holds::Empty:
    case Holds::NoFile: break;
  }
  return {};
}

std::vector<PickedFile> PickedFiles() {
  // The tail most refusals end with: the values are as before the pick, and the file was not
  // touched.
  const std::string nothingTaken = "\n\n設定値は読み込む前のままです。\nファイルには手を付けていません。";
  std::vector<PickedFile> rows = {
      {"OtherVersion", MenuEntry::Open, "myold.cfg", Holds::OtherVersion, "CFG Read",
       "設定ファイル「 myold.cfg 」はバージョンが異なるか、壊れています。\n1 行目が「;VexlorPro.cfg V1.10」で、この VexlorPro の"
       "「;VexlorPro.cfg V1.11」ではありません。" + nothingTaken},
      {"TableSavedAsCfg", MenuEntry::Open, "空港.cfg", Holds::Table, "CFG Read",
       "「 空港.cfg 」は VexlorPro の設定ファイルではありません。\n1 行目が「0,RJTT,東京,羽田」で、設定ファイルの"
       "「;VexlorPro.cfg V1.11」ではありません。" + nothingTaken},
      {"EmptyFile", MenuEntry::Open, "empty.cfg", Holds::Empty, "CFG Read",
       "設定ファイル「 empty.cfg 」は空のファイルです。" + nothingTaken},
      {"PictureNamedCfg", MenuEntry::Open, "picture.cfg", Holds::Picture, "CFG Read",
       "設定値は読み込む前のままです。\nファイルには手を付けていません。"},
      {"NotThere", MenuEntry::Open, "gone.cfg", Holds::NoFile, "CFG Read",
       "設定ファイル「 gone.cfg 」がありません。\n\n設定値は読み込む前のままです。"},
      {"EyeRetInOtherLetters", MenuEntry::Open, "eyeret.CFG", Holds::HandOver, "CFG Read",
       "「 eyeret.CFG 」は、視点設定プログラム Ocumo が VexlorPro に視点の設定を返すファイルです。\n"
       "設定ファイルとしては読み込みません。" + nothingTaken},
      {"LinkToEyeRet", MenuEntry::SaveAs, "Mine.cfg", Holds::LinkToEyeRet, "設定値の保存",
       "「 Mine.cfg 」は「 EyeRet.cfg 」と同じファイルで、視点設定プログラム Ocumo が VexlorPro に視点の設定を返すファイルです。\n"
       "設定ファイルではありません。ファイルはそのまま残っています。"},
  };
  // Each hand-over file in the table adds two rows, one for Open and one for Save As, each with
  // its own wording.
  for (const mainfiles::HandOverFile& f : mainfiles::kProgramHandOverFiles) {
    const std::string name(f.name), what(f.what);
    rows.push_back({nullptr, MenuEntry::Open, f.name.data(), Holds::HandOver, "CFG Read",
                    "「 " + name + " 」は、" + what + "です。\n設定ファイルとしては読み込みません。" + nothingTaken});
    rows.push_back({nullptr, MenuEntry::SaveAs, f.name.data(), Holds::HandOver, "設定値の保存",
                    "設定ファイル「 " + name + " 」には保存しません。\n「 " + name + " 」は、" + what +
                        "です。\n設定ファイルではありません。ファイルはそのまま残っています。\n\n今の設定値は VexlorPro の中に残っています。\n"
                        "「名前を付けて保存」で、別の名前を付けて保存してください。"});
  }
  return rows;
}

class PickedFileTest : public MenusTest, public ::testing::WithParamInterface<PickedFile> {};

TEST_P(PickedFileTest, NothingIsTakenOrWrittenAndTheBoxSaysWhatTheFileIs) {
  const PickedFile& f = GetParam();
  // Briefing values are set to numbers the defaults would not give, so a load that reset them
  // would show here.
  auto& tob = p.pro.briefing.TobBriefing;
  tob.FlightNumber = "7777";
  tob.CruiseAltitude = 31000;
  const std::string current = p.pro.files.SettingsFileName;
  main.tbxファイル名.SetText(current);
  // A snapshot of every value as it would be saved, compared after the pick to catch any change.
  const std::vector<std::string> values = mainfiles::SettingsFileLines(p.pro, mainfiles::SettingsForm::Save);
  const std::string bytes = BytesOf(f.holds);
  // held is the file that actually holds the bytes: EyeRet.cfg for the link row, otherwise the
  // picked name.
  const std::string held = f.holds == Holds::LinkToEyeRet ? "EyeRet.cfg" : f.name;
  if (f.holds != Holds::NoFile) p.dir.WriteBytes(held, bytes);
  // The link's target is relative, so it resolves against the link's own folder, the base folder.
  if (f.holds == Holds::LinkToEyeRet) std::filesystem::create_symlink(held, Base(f.name));
  // The names are sorted because directory_iterator gives no fixed order, so the before and after
  // lists can be compared directly.
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(p.dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = entries();

  p.ui.boxes.Expect(f.title, ui::Answer::Ok, f.told);
  if (f.entry == MenuEntry::Open) {
    p.ui.dialogs.Expect(ui::FileDialogKind::Open, "開く", Base(f.name).string());
    Choose(main.mnuFileOpen);
  } else {
    p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", Base(f.name).string());
    Choose(main.mnuFileSaveAs);
  }
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  // ASSERT stops the row here if a second box, such as a success box, was shown.
  ASSERT_EQ(p.ui.boxes.shown.size(), 1u) << "one box, no success box";
  EXPECT_EQ(mainfiles::SettingsFileLines(p.pro, mainfiles::SettingsForm::Save), values) << "a value changed";
  EXPECT_EQ(tob.FlightNumber, "7777");
  EXPECT_EQ(tob.CruiseAltitude, 31000);
  EXPECT_EQ(p.pro.files.SettingsFileName, current);
  EXPECT_EQ(main.tbxファイル名.Text(), current);
  // The same sorted names before and after mean no file was made, copied or removed.
  EXPECT_EQ(entries(), before) << "a file was made, copied or taken away";
  // With no file there are no bytes to compare.
  if (f.holds != Holds::NoFile) {
    EXPECT_EQ(p.dir.ReadBytes(held), bytes);
  }
}

// Rows without a row name are named Open_ or SaveAs_ plus the file name up to its first dot, so
// Foo.cfg gives Open_Foo; the names must stay distinct, since gtest refuses two tests with one
// name.
INSTANTIATE_TEST_SUITE_P(ByMistake, PickedFileTest, ::testing::ValuesIn(PickedFiles()), [](const auto& info) {
  if (info.param.row) return std::string(info.param.row);
  std::string name = info.param.name;
  name = name.substr(0, name.find('.'));
  return (info.param.entry == MenuEntry::Open ? "Open_" : "SaveAs_") + name;
});

// Each button of the help panel, opened from the flight or from the menu.
TEST_F(MenusTest, HelpButtonsFromTheFlightAndFromTheMenu) {
  // Each row gives what the click must leave: the request number, the abort flag, the window
  // opened, its from-flight flag, whether the panel closed and the ATC chatter state.
  struct Row {
    const char* button;
    bool fromFlight;
    int request;
    bool abort;
    const char* opened;  // the window the button opens, "" none
    bool openedFromFlight;
    bool unloaded;
    int atc;
  };
  // buttonCA2 from the flight gives request 12 and from the menu 0; buttonCB from the flight sets
  // abort; buttonBA from the flight sets chatter 3; buttonB1 alone leaves the panel open.
  const Row rows[] = {
      {"buttonCA2", true, 12, false, "", false, true, 0},   {"buttonCA2", false, 0, false, "", false, true, 0},
      {"buttonCC", true, 20, false, "", false, true, 0},    {"buttonB0", true, 50, false, "", false, true, 0},
      {"buttonB7", true, 57, false, "", false, true, 0},    {"buttonB7", false, 0, false, "", false, true, 0},
      {"buttonCB", true, 0, true, "", false, true, 0},      {"buttonCB", false, 0, false, "", false, true, 0},
      {"buttonBA", true, 0, false, "", false, true, 3},     {"buttonBA", false, 0, false, "", false, true, 0},
      {"buttonBB", true, 0, false, "frmTOB", true, true, 0}, {"buttonBB", false, 0, false, "", false, true, 0},
      {"buttonB2", false, 0, false, "frmPB", false, true, 0},
      {"buttonB3", true, 0, false, "frm音声設定", true, true, 0},
      {"buttonB3", false, 0, false, "frm音声設定", false, true, 0},
      {"buttonB4", true, 0, false, "frmキー設定", true, true, 0},
      {"buttonB1", true, 0, false, "", false, false, 0},   {"buttonExit", true, 0, false, "", false, true, 0},
  };
  // After each click, each of these windows must be loaded only if it is the row's opened window.
  ui::Form* const windowsOpened[] = {&sheet, &windows.frmPB, &windows.frm音声設定, &windows.frmキー設定};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.button) + (r.fromFlight ? " from the flight" : " from the menu"));
    auto& e = p.pro.engine;
    e.AnnounceRequest = 0;
    e.AnnounceAbort = true;  // opening the panel clears it
    p.pro.flight.AtcChatterState = 0;
    // The from-flight flags start as the opposite of what the row expects, so the checks below
    // prove that the click set them.
    p.pro.main.TobFromFlight = p.pro.main.KeyFormFromFlight = !r.openedFromFlight;
    p.pro.briefing.PushbackFormFromFlight = p.pro.briefing.VoiceFormFromFlight = !r.openedFromFlight;
    if (r.fromFlight) {
      // Opening through announce stands for the flight; the menu entry stands for the main window.
      announce::OpenHelpForm(p.pro);
    } else {
      Choose(main.mnuHelpDisp);
    }
    ASSERT_TRUE(windows.frmHelp.Loaded());
    EXPECT_FALSE(e.AnnounceAbort);
    windows.frmHelp.Button(r.button).PerformClick();

    EXPECT_EQ(e.AnnounceRequest, r.request);
    EXPECT_EQ(e.AnnounceAbort, r.abort);
    EXPECT_EQ(p.pro.flight.AtcChatterState, r.atc);
    EXPECT_EQ(windows.frmHelp.Loaded(), !r.unloaded);
    // For a row whose opened is "" no name matches, so all four windows must be unloaded.
    for (ui::Form* w : windowsOpened) EXPECT_EQ(w->Loaded(), w->Name() == r.opened) << w->Name();
    const std::string opened = r.opened;
    if (opened == "frmTOB") {
      EXPECT_EQ(p.pro.main.TobFromFlight, r.openedFromFlight);
    } else if (opened == "frmPB") {
      EXPECT_EQ(p.pro.briefing.PushbackFormFromFlight, r.openedFromFlight);
    } else if (opened == "frm音声設定") {
      EXPECT_EQ(p.pro.briefing.VoiceFormFromFlight, r.openedFromFlight);
    } else if (opened == "frmキー設定") {
      EXPECT_EQ(p.pro.main.KeyFormFromFlight, r.openedFromFlight);
    }
    // Everything is closed again, so the next row starts from the same state.
    for (ui::Form* w : windowsOpened) w->Unload();
    windows.frmHelp.Unload();
  }
}

// "C - B" ends the rotating view as the key path does, so A-A starts it again.
TEST_F(MenusTest, HelpCancelEndsTheRotatingViewAndAAWorksAgain) {
  p.pro.main.KeyInputMode = kKeyModeFlight;
  p.pro.main.ViewSwitchOption = "ON";
  // The callout program must run before typing, so that A then A starts the rotating view and
  // writes EyeView.cfg.
  p.RunCallOutProgram();
  p.TypeKeys({A, A});
  ASSERT_EQ(p.pro.flight.RotatingViewState, 1);
  ASSERT_TRUE(p.paths.Exists("\\EyeView.cfg"));
  announce::OpenHelpForm(p.pro);
  windows.frmHelp.Button("buttonCB").PerformClick();
  EXPECT_EQ(p.pro.flight.RotatingViewState, 0);
  EXPECT_FALSE(p.paths.Exists("\\EyeView.cfg"));
  EXPECT_EQ(p.FlightText(announce::FlightBox::tbx処理内容), "");
  EXPECT_TRUE(p.pro.engine.AnnounceAbort);
  // A then A starting the view again shows that buttonCB reset its state to 0 rather than leaving
  // it running.
  p.TypeKeys({A, A});
  EXPECT_EQ(p.pro.flight.RotatingViewState, 1);
}

// Once the flight window has closed, the flight's buttons only close the panel.
TEST_F(MenusTest, ThePanelOutlivingItsFlightLeavesNothingForTheNext) {
  announce::OpenHelpForm(p.pro);
  // The flag is set after each opening and just before the click, so the click sees a flight
  // window that has closed.
  p.pro.engine.FlightWindowClosed = true;
  windows.frmHelp.Button("buttonCA2").PerformClick();
  EXPECT_FALSE(windows.frmHelp.Loaded());
  announce::OpenHelpForm(p.pro);
  p.pro.engine.FlightWindowClosed = true;
  windows.frmHelp.Button("buttonCB").PerformClick();
  announce::OpenHelpForm(p.pro);
  p.pro.engine.FlightWindowClosed = true;
  windows.frmHelp.Button("buttonB3").PerformClick();
  // None of the three clicks left a request or an abort for the next flight.
  EXPECT_EQ(p.pro.engine.AnnounceRequest, 0);
  EXPECT_FALSE(p.pro.engine.AnnounceAbort);
  EXPECT_TRUE(windows.frm音声設定.Loaded());
  // buttonB3 still opens the voice settings, but marks them as not opened from the flight.
  EXPECT_FALSE(p.pro.briefing.VoiceFormFromFlight);
}

TEST_F(MenusTest, KeySettingsKeepCodesThatAreNotWholeNumbersFrom1To254) {
  struct Row {
    const char* what;
    const char* typedA;  // null: left as shown
    bool defaultB;
    bool byOK;
    int keyA, keyB;
    bool kept;
  };
  // A code from 1 to 254 is taken by OK; an empty box, x, 0 or 255 keeps 81 and shows one box
  // naming the A key, even when the window is closed from its control menu. Default B gives 66
  // even when the window is not closed by OK.
  const Row rows[] = {
      {"unchanged", nullptr, false, true, 81, 90, false}, {"default B", nullptr, true, false, 81, 66, false},
      {"113", "113", false, true, 113, 90, false},        {"empty", "", false, false, 81, 90, true},
      {"x", "x", false, true, 81, 90, true},              {"0", "0", false, false, 81, 90, true},
      {"255", "255", false, true, 81, 90, true},
  };
  Frmキー設定& form = windows.frmキー設定;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Both keys are reset on every row, so each row starts from 81 and 90.
    p.pro.main.CommandKeyA = 81;
    p.pro.main.CommandKeyB = 90;
    Choose(main.mnuSetKey);
    ASSERT_TRUE(form.Loaded());
    EXPECT_FALSE(p.pro.main.KeyFormFromFlight);
    EXPECT_EQ(form.tbxA.Text(), "81");
    if (r.typedA) form.tbxA.SetText(r.typedA);
    if (r.defaultB) form.buttonDefB.PerformClick();
    if (r.kept) p.ui.boxes.Expect("キー設定", ui::Answer::Ok, "２．「Ａ」 コマンドキー");
    if (r.byOK) {
      form.buttonOK.PerformClick();
    } else {
      form.Unload(ui::UnloadMode::ControlMenu);
    }
    EXPECT_FALSE(form.Loaded());
    // Both open flags are back to their closed values, whichever way the window was closed.
    EXPECT_EQ(p.pro.briefing.DialogOpenFlag, 0);
    EXPECT_FALSE(p.pro.flight.KeyFormOpenFlag);
    EXPECT_EQ(p.pro.main.CommandKeyA, r.keyA);
    EXPECT_EQ(p.pro.main.CommandKeyB, r.keyB);
    EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  }
}

TEST_F(MenusTest, TheKeyHookIgnoresEveryKeyWhileTheKeySettingsAreOpen) {
  p.pro.main.KeyInputMode = kKeyModeFlight;
  Choose(main.mnuSetKey);
  // While the key settings are open, C, A, 2 and Esc start nothing.
  p.TypeKeys({C, A, D(2), kEsc});
  EXPECT_EQ(p.pro.engine.AnnounceRequest, 0);
  ASSERT_TRUE(windows.frmキー設定.Loaded());
  // -1 is the value the open flag holds while the key settings window is open.
  EXPECT_EQ(p.pro.briefing.DialogOpenFlag, -1);
  EXPECT_TRUE(p.pro.flight.KeyFormOpenFlag);
  windows.frmキー設定.buttonOK.PerformClick();
  p.TypeKeys({C, A, D(2)});
  // After OK the same keys give request 12, the request buttonCA2 gives from the flight.
  EXPECT_EQ(p.pro.engine.AnnounceRequest, 12);
}

TEST_F(MenusTest, SettingsAndVersionEntriesOpenTheirWindowsOnTop) {
  // Each entry opens one window, and all three stay open together.
  for (ui::Menu* entry : {&main.mnuSetPB, &main.mnuSetSound, &main.mnuHelpVer}) Choose(*entry);
  for (ui::Form* w : std::initializer_list<ui::Form*>{&windows.frmPB, &windows.frm音声設定, &windows.frmVer}) {
    EXPECT_TRUE(w->Loaded()) << w->Name();
    EXPECT_TRUE(w->Topmost()) << w->Name();
  }
  EXPECT_EQ(windows.frmVer.Label3.Caption(), "VexlorPro 3");
  // A loaded picture here means the version window's image was set when it opened.
  EXPECT_FALSE(windows.frmVer.Image1.Picture().Empty());
  windows.frmVer.buttonExit.PerformClick();
  EXPECT_FALSE(windows.frmVer.Loaded());
}

}  // namespace
}  // namespace vx::mainwindow
