// The main program from its start-up window to its end, on a temporary installation.
#include "mainwindow/vexlor_pro.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/another_user.h"
#include "support/full_disk.h"
#include "support/same_text.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <iterator>

#include "announce/arrival_phase.h"
#include "announce/flight_window_opener.h"
#include "briefing/cabin_attendant_pictures.h"
#include "briefing/frm_picker.h"
#include "datafiles/airport_airline_tables.h"
#include "datafiles/ocumo_files.h"
#include "datafiles/restart_summary.h"
#include "mainfiles/files.h"
#include "mainfiles/settings_file.h"
#include "mainfiles/settings_loader.h"
#include "mainwindow/key_mode.h"
#include "mainwindow/key_sequence.h"
#include "mainwindow/pro_program.h"
#include "platform/instance_lock.h"
#include "platform/sim_ipc_client.h"
#include "platform/text_file.h"
#include "ui/program_loop.h"
#include <QAction>
#include <QImage>
#include "runtime/cp932.h"

namespace vx::mainwindow {
namespace {

using namespace std::chrono_literals;

// The flight window as the engine will show it: a form that the Start button opens.
class StandInFlightWindow final : public announce::FlightWindowOpener {
 public:
  explicit StandInFlightWindow(ui::UiEnv& env) : form(env, "frmSound") {}
  bool FlightWindowOpen() const override { return form.Loaded(); }
  bool IsOpen() const { return form.Loaded(); }
  void OpenFlightWindow() override {
    ++(form.Loaded() ? raised : opened);
    form.Show();
  }

  class Window final : public ui::Form {
   public:
    Window(ui::UiEnv& env, std::string name) : Form(env, std::move(name)) {}
  } form;
  int opened = 0;
  int raised = 0;
};

// A random flight from Haneda to New Chitose.
std::string RandomFlightBytes() {
  const char* items[] = {";RandomFlight", ";", ";", ";", ";", ";", ";", "=2007", "=3", "=15", "=0930", "=139", "=MYA",
                         "=My Airline", "=B767-300", "=x", "=x", "=RJTT", "=羽田", "=東京", "=東京国際空港　羽田",
                         "=3951057", "=1667653481", "=21", "=x", "=RJCC", "=千歳", "=札幌", "=新千歳空港", "=4753631",
                         "=1690454985", "=82"};
  std::string text;
  for (const char* item : items) text += std::string(item) + "\r\n";
  return runtime::Utf8ToCp932(text);
}

// A golden file of the hand-over files (UTF-8, LF) as the programs write it.
std::string GoldenBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(std::getenv("VX_SOURCE_DIR")) / "tests/datafiles/golden" / name,
                   std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return runtime::Utf8ToCp932(crlf);
}

// An earlier run's hand-over files, which the main window's load deletes. EyeRet.cfg is no
// such file: the values it hands back stay until a settings file holds them.
const char* const kHandOverFiles[] = {"Ocumo.cfg",    "EyeCheck.cfg",  "EyeView.cfg",  "EyeDoor.cfg",  "EyeCargo.cfg",
                                      "vexlorEXP.cfg", "vexlorPB.cfg", "vexlorSD.cfg", "vexlorLND.cfg"};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    p.pro.svc.sim = &sim;
    for (const char* f : {"ExePro/.keep", "midi/b.mid", "midi/A.MID", "mp3/x.mp3", "atc/del/d1.wav", "atc/apr/a1.wav",
                          "atc/apr/a2.wav", "Image/.keep"})
      p.dir.WriteBytes(std::string("inst/") + f, "");
    for (const char* f : kHandOverFiles) p.dir.WriteBytes(std::string("inst/") + f, "stale\r\n");
    p.dir.WriteBytes("inst/BEGIN.cfg", "stale\r\n");
    p.dir.WriteBytes("inst/RandomFlight.cfg", RandomFlightBytes());
    WriteSettingsFiles();
    WriteTables();
  }

  // "VexlorPro.cfg" names "Other.cfg"; each carries values of its own.
  void WriteSettingsFiles() {
    state::ProContext seed;
    seed.svc = p.pro.svc;
    seed.svc.paths = &instPaths;
    seed.boxes = &p.ui.boxes;
    mainfiles::ApplyDefaultSettings(seed);
    seed.files.SettingsFileName = "Other.cfg";
    seed.files.MileageTotal = 4321;
    seed.briefing.CabinAttendantChoice = 1;
    ASSERT_TRUE(mainfiles::SaveSettingsFile(seed, "VexlorPro.cfg"));
    seed.briefing.CabinAttendantChoice = 3;
    seed.engine.BgmMode = "MIDI";
    seed.main.CommandKeyA = 81;
    ASSERT_TRUE(mainfiles::SaveSettingsFile(seed, "Other.cfg"));
  }

  void WriteTables() {
    state::AirportTableArray airports;
    airports[0].ICAO = "RJTT";
    airports[0].選択ボタン = "羽田";
    state::AirlineTableArray airlines;
    airlines[0].選択ボタン = "JAL";
    datafiles::SaveAirportTable(instPaths, airports);
    datafiles::SaveAirlineTable(instPaths, airlines);
  }

  // The settings as a fresh program reads them from a file.
  state::ProContext ReadBack(const char* name) {
    state::ProContext r;
    r.svc = p.pro.svc;
    r.svc.pump = &readerPump;  // the program's pump has ended with it
    r.svc.paths = &instPaths;
    r.boxes = &p.ui.boxes;
    mainfiles::ApplyDefaultSettings(r);
    EXPECT_TRUE(mainfiles::LoadSettingsFile(r, name));
    return r;
  }

  bool Exists(const std::string& f) const { return std::filesystem::exists(p.dir.Path() / "inst" / f); }

  test::ProProgram p;
  platform::Paths instPaths{p.dir.Path() / "inst"};
  platform::VirtualClock readerClock;
  platform::TimerScheduler readerTimers{readerClock};
  platform::VirtualEventPump readerPump{readerClock, readerTimers};
  platform::SimVariableArea area;
  platform::InProcessSimIpcClient sim{area};
  platform::ScriptedInstanceLock lock;
  StandInFlightWindow flight{p.ui.env};
  VexlorProWindows windows{p.ui.env, p.pro, flight, lock, p.dir.Path() / "inst" / "ExePro"};
};

TEST_F(StartupTest, FromTheCaptainsNameThroughStartToTheSavingClose) {
  FrmPass& pass = windows.frmPass;
  FrmMain& main = windows.frmMain;
  int steps = 0;
  p.ui.pump.After(100ms, [&] {
    ++steps;
    ASSERT_TRUE(pass.Loaded());
    EXPECT_EQ(pass.tbxUserName.Text(), "VexlorPro");
    EXPECT_EQ(p.pro.svc.paths->BaseFolder(), p.dir.Path() / "inst");
    EXPECT_EQ(p.pro.engine.SoundSlotFile[50], (p.dir.Path() / "inst").string() + "\\Wav\\Etc\\スイッチ音\\-ss1.wav");
    pass.tbxUserName.SetText("山田 太郎");
    pass.buttonStart.PerformClick();
  });
  p.ui.pump.After(200ms, [&] {
    ++steps;
    EXPECT_EQ(p.pro.main.CaptainName, "山田 太郎");
    EXPECT_FALSE(pass.Loaded());
    ASSERT_TRUE(main.Loaded());
    EXPECT_EQ(main.Caption(), "VEXLOR-PRO  v3.02");
    // Hand-over files of the earlier run are gone; BEGIN.cfg is written afresh.
    for (const char* f : kHandOverFiles) EXPECT_FALSE(Exists(f)) << f;
    EXPECT_TRUE(vx::test::SameFileBytes(platform::ReadBinaryFile(p.dir.Path() / "inst" / "BEGIN.cfg"), GoldenBytes("BEGIN.cfg")));
    // Both settings files are loaded: the mileage only comes from the first, the rest from the second.
    EXPECT_EQ(p.pro.files.SettingsFileName, "Other.cfg");
    EXPECT_EQ(main.tbxファイル名.Text(), "Other.cfg");
    EXPECT_EQ(p.pro.files.MileageTotal, 4321);
    EXPECT_EQ(p.pro.briefing.CabinAttendantChoice, 3);
    EXPECT_EQ(p.pro.main.CommandKeyA, 81);
    EXPECT_EQ(main.comboBGM.Text(), "MIDI");
    EXPECT_FALSE(main.Image1.Picture().Empty());
    // Music of the chosen kind and the radio chatter are listed.
    const auto& music = p.pro.engine.BgmPlaylist;
    ASSERT_EQ(music.count, 2);
    EXPECT_EQ(music.titles[0], "A.MID");
    EXPECT_EQ(music.titles[1], "b.mid");
    EXPECT_EQ(p.pro.engine.AtcFileLists[0].count, 1);
    EXPECT_EQ(p.pro.engine.AtcFileLists[5].count, 2);
    EXPECT_EQ(p.pro.engine.AtcFileLists[2].count, 0);
    // Channels open, key hook on in mode 0.
    EXPECT_TRUE(p.pro.sim.ChannelHandles.eye.IsOpen() && p.pro.sim.ChannelHandles.data.IsOpen());
    EXPECT_TRUE(p.hook.enabled);
    EXPECT_EQ(p.pro.main.KeyInputMode, 0);
    EXPECT_EQ(p.pro.main.MainWindowHandle, static_cast<std::int32_t>(main.Handle()));

    main.comboBGM.SetText("MP3");
    main.buttonStart.PerformClick();
  });
  p.ui.pump.After(300ms, [&] {
    ++steps;
    EXPECT_EQ(flight.opened, 1);
    EXPECT_TRUE(flight.IsOpen());
    EXPECT_EQ(main.State(), ui::WindowState::Minimized);
    EXPECT_EQ(p.pro.engine.BgmMode, "MP3");
    EXPECT_EQ(p.pro.engine.BgmPlaylist.count, 1);  // rebuilt from "\mp3\*.mp3"
    EXPECT_EQ(p.pro.files.AirportTable[0].ICAO, "RJTT");
    // The random flight's airports are imported and the tables written back with them.
    EXPECT_EQ(p.pro.files.AirportTable[199].ICAO, "RJCC");
    state::AirportTableArray saved;
    datafiles::LoadAirportTable(instPaths, saved);
    EXPECT_EQ(saved[199].ICAO, "RJCC");
    EXPECT_FALSE(p.pro.main.ResumeRequested);
    // Start again while the flight runs only raises the flight window.
    main.buttonStart.PerformClick();
    EXPECT_EQ(flight.opened, 1);
    EXPECT_EQ(flight.raised, 1);
  });
  p.ui.pump.After(400ms, [&] {
    ++steps;
    p.pro.briefing.CabinAttendantChoice = 2;
    p.ui.boxes.Expect("設定値の保存", ui::Answer::Yes, "設定ファイル「 Other.cfg 」を上書き保存しますか？");
    main.Unload(ui::UnloadMode::ControlMenu);  // the window's close button
  });

  EXPECT_EQ(RunVexlorPro(p.ui.env, windows), 0);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.back().text, "VexlorPro を終了します。\n\n設定ファイル「 Other.cfg 」を上書き保存しますか？");
  EXPECT_EQ(sim.stops, 1);
  EXPECT_EQ(ReadBack("Other.cfg").briefing.CabinAttendantChoice, 2);
  EXPECT_EQ(ReadBack("VexlorPro.cfg").briefing.CabinAttendantChoice, 2);
  EXPECT_EQ(ReadBack("VexlorPro.cfg").engine.BgmMode, "MP3");
  EXPECT_FALSE(Exists("RandomFlight.cfg"));
  EXPECT_TRUE(Exists("BEGIN.cfg"));
  EXPECT_FALSE(p.pro.sim.ChannelHandles.eye.IsOpen());
  EXPECT_EQ(p.hook.calls.back(), "Disable");
}

TEST_F(StartupTest, AnsweringNoStillWritesTheDefaultFileAndKeepsTheOthers) {
  const std::string otherBefore = platform::ReadBinaryFile(p.dir.Path() / "inst" / "Other.cfg");
  p.ui.pump.After(100ms, [&] { windows.frmPass.buttonStart.PerformClick(); });
  p.ui.pump.After(200ms, [&] {
    EXPECT_EQ(p.pro.main.CaptainName, "VexlorPro");
    p.pro.briefing.CabinAttendantChoice = 4;
    p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
    windows.frmMain.buttonExit.PerformClick();
  });
  EXPECT_EQ(RunVexlorPro(p.ui.env, windows), 0);
  EXPECT_EQ(platform::ReadBinaryFile(p.dir.Path() / "inst" / "Other.cfg"), otherBefore);
  EXPECT_EQ(ReadBack("VexlorPro.cfg").briefing.CabinAttendantChoice, 4);
  EXPECT_TRUE(Exists("RandomFlight.cfg"));
}

TEST_F(StartupTest, ASecondCopyEndsAtOnceWithoutAWord) {
  lock.anotherRunning = true;
  EXPECT_EQ(RunVexlorPro(p.ui.env, windows), 0);
  EXPECT_FALSE(windows.frmPass.Loaded());
  EXPECT_FALSE(windows.frmMain.Loaded());
  EXPECT_TRUE(p.ui.boxes.shown.empty());
  EXPECT_TRUE(Exists("vexlorEXP.cfg"));  // nothing of the running copy is touched
}

// A lock that another user could hold is no running copy: the user is told, the program starts.
TEST_F(StartupTest, ALockThatCannotBeTrustedIsToldAndTheProgramStarts) {
  lock.problem = "二重起動の確認に使うロックファイル「 x 」を使えません。";
  p.ui.boxes.Expect("VexlorPro", ui::Answer::Ok, lock.problem);
  bool passShown = false;
  p.ui.pump.After(100ms, [&] {
    passShown = windows.frmPass.Loaded();
    windows.frmPass.buttonExit.PerformClick();
  });
  EXPECT_EQ(RunVexlorPro(p.ui.env, windows), 0);
  EXPECT_TRUE(passShown);
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  ASSERT_EQ(p.ui.boxes.shown.size(), 1u);
  EXPECT_EQ(p.ui.boxes.shown[0].icon, ui::Icon::Exclamation);
}

TEST_F(StartupTest, ExitOnTheStartUpWindowEndsTheProgram) {
  p.ui.pump.After(100ms, [&] { windows.frmPass.buttonExit.PerformClick(); });
  EXPECT_EQ(RunVexlorPro(p.ui.env, windows), 0);
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_FALSE(windows.frmMain.Loaded());
}

// The main window on its own, its base folder the installation.
class MainWindowTest : public StartupTest {
 protected:
  void SetUp() override { p.paths.SetBaseFolder(p.dir.Path() / "inst"); }
  // Runs the program from the main window; `steps` run 100 ms apart. A step that a fatal
  // assertion stops ends the program there, so that the test stops rather than waiting for
  // an exit that never comes.
  void Run(std::vector<std::function<void()>> steps) {
    auto at = 100ms;
    for (auto& step : steps) {
      p.ui.pump.After(at, [this, step = std::move(step)] {
        step();
        if (HasFatalFailure()) p.ui.pump.EndProgram(1);
      });
      at += 100ms;
    }
    const int exitCode = ui::RunProgram(p.ui.env, [&] { windows.frmMain.Show(); });
    if (!HasFatalFailure()) {
      EXPECT_EQ(exitCode, 0);
    }
  }
  void CloseAnswering(ui::Answer answer) {
    p.ui.boxes.Expect("設定値の保存", answer);
    windows.frmMain.buttonExit.PerformClick();
  }
};

// A folder that refuses every change while it lives, to root too: a read-only bind mount
// of itself in a mount namespace of this test process where mounting is allowed, else
// mode 0555. Empty when neither can be had.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (::geteuid() != 0) {
      std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      ok_ = true;
      return;
    }
    mounted_ = vx::test::OwnMountNamespace() && ::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    ok_ = mounted_ &&
          ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (::geteuid() != 0) std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  }
  bool Ok() const { return ok_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  bool ok_ = false;
};

// Runs whose settings could not be loaded, or whose folder takes no writes, leave the
// user's VexlorPro.cfg as it was whatever the answer at the exit, and say where its copy
// went. The file names itself here, so a run that loads it writes back the same bytes. A
// save the exit cannot make calls the exit off: the program runs on with its values, the
// box saying what failed; the next exit ends it without that save, saying so.
enum class Spoil { BadValue, Utf8Bom, Utf8, ReadOnlyFile, BeginCfgFolder, ReadOnlyFolder };

struct SpoiledRun {
  const char* name;
  Spoil spoil;
  ui::Answer answer;
  std::vector<std::pair<std::string, std::string>> beforeExit;  // title, text part
  std::string failedSave;  // what the box of a called-off exit says of the failed save, "" none
  std::vector<std::pair<std::string, std::string>> atEnd;       // the boxes after the last question
  bool loads;                                                   // the settings come from the file
  bool keptAside;
};
void PrintTo(const SpoiledRun& r, std::ostream* os) { *os << r.name; }

constexpr const char* kBeginCfgUnwritable =
    "起動処理の一部ができませんでした。\n\nBEGIN.cfg の書き込み：書き";  // "書き込めない場所" or "書き込みが許可されていません"
constexpr const char* kNotLoadedNotSaved = "「 VexlorPro.cfg 」は上書きしません。\nこの起動で読み込めていないファイルです。";

class SpoiledSettingsTest : public MainWindowTest, public ::testing::WithParamInterface<SpoiledRun> {};

TEST_P(SpoiledSettingsTest, TheUsersFileSurvivesTheExitByteForByte) {
  const SpoiledRun& run = GetParam();
  const auto inst = p.dir.Path() / "inst";
  {
    state::ProContext seed;
    seed.svc = p.pro.svc;
    seed.svc.paths = &instPaths;
    seed.boxes = &p.ui.boxes;
    mainfiles::ApplyDefaultSettings(seed);
    seed.files.MileageTotal = 4321;
    seed.briefing.CabinAttendantChoice = 1;
    ASSERT_TRUE(mainfiles::SaveSettingsFile(seed, "VexlorPro.cfg"));
  }
  std::optional<ReadOnlyFolder> readOnly;
  switch (run.spoil) {
    case Spoil::BadValue: {
      std::string text = platform::ReadBinaryFile(inst / "VexlorPro.cfg");
      const auto second = text.find("\r\n=", text.find("\r\n=") + 1) + 3;
      text.replace(second, text.find("\r\n", second) - second, "abc");
      p.dir.WriteBytes("inst/VexlorPro.cfg", text);
      break;
    }
    case Spoil::Utf8Bom:  // as an editor saves it in UTF-8
      p.dir.WriteBytes("inst/VexlorPro.cfg",
                       "\xEF\xBB\xBF" + runtime::Cp932ToUtf8(platform::ReadBinaryFile(inst / "VexlorPro.cfg")));
      break;
    case Spoil::Utf8:  // as most editors save UTF-8: without the mark
      p.dir.WriteBytes("inst/VexlorPro.cfg", runtime::Cp932ToUtf8(platform::ReadBinaryFile(inst / "VexlorPro.cfg")));
      break;
    case Spoil::ReadOnlyFile:
      std::filesystem::permissions(inst / "VexlorPro.cfg", std::filesystem::perms::owner_read);
      break;
    case Spoil::BeginCfgFolder:  // BEGIN.cfg cannot be written, as on a full disk
      std::filesystem::remove(inst / "BEGIN.cfg");
      std::filesystem::create_directory(inst / "BEGIN.cfg");
      break;
    case Spoil::ReadOnlyFolder:
      readOnly.emplace(inst);
      if (!readOnly->Ok()) GTEST_SKIP() << "no read-only folder can be made here"
          ": it needs a mount namespace of its own (unshare -m, CAP_SYS_ADMIN)";
      break;
  }
  const std::string before = platform::ReadBinaryFile(inst / "VexlorPro.cfg");
  const auto modeBefore = std::filesystem::status(inst / "VexlorPro.cfg").permissions();
  p.hook.enabled = false;
  p.hook.handler = nullptr;
  for (const auto& [title, text] : run.beforeExit) p.ui.boxes.Expect(title, ui::Answer::Ok, text);
  const bool calledOff = !run.failedSave.empty();
  Run({[&] {
         // The load has gone on to the settings and the key hook.
         EXPECT_TRUE(p.hook.enabled && p.hook.handler);
         EXPECT_EQ(mainfiles::SettingsFileInHand(p.pro, "VexlorPro.cfg"), run.loads);
         EXPECT_EQ(p.pro.files.MileageTotal, run.loads ? 4321 : 0);
         EXPECT_EQ(p.pro.briefing.CabinAttendantChoice, run.loads ? 1 : 0);
         if (calledOff) p.pro.briefing.CabinAttendantChoice = 2;  // a change of the run
         p.ui.boxes.Expect("設定値の保存", run.answer);
         if (calledOff) p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, run.failedSave);
         windows.frmMain.buttonExit.PerformClick();
       },
       [&] {
         if (calledOff) {
           ASSERT_FALSE(p.ui.boxes.shown.empty());
           const std::string& told = p.ui.boxes.shown.back().text;
           EXPECT_EQ(told.rfind("次の設定ファイルを保存できなかったため、VexlorPro を終了しません。\n"
                                "今の設定値は VexlorPro の中に残っています。",
                                0),
                     0u)
               << told;
           EXPECT_NE(told.find("このままもう一度終了すると、これらのファイルは保存せずに終了します。"), std::string::npos);
           EXPECT_TRUE(windows.frmMain.Loaded()) << "the program runs on";
           EXPECT_EQ(p.pro.briefing.CabinAttendantChoice, 2) << "with the run's values";
           EXPECT_TRUE(p.pro.sim.ChannelHandles.eye.IsOpen());
           EXPECT_TRUE(p.hook.enabled);
           // The next exit ends the program knowingly without the save.
           p.ui.boxes.Expect("設定値の保存", run.answer);
           p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "次の設定ファイルを保存せずに VexlorPro を終了します。");
         }
         for (const auto& [title, text] : run.atEnd) p.ui.boxes.Expect(title, ui::Answer::Ok, text);
         if (calledOff) windows.frmMain.buttonExit.PerformClick();
       }});
  readOnly.reset();
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), run.beforeExit.size() + (calledOff ? 4 : 1) + run.atEnd.size());
  EXPECT_EQ(platform::ReadBinaryFile(inst / "VexlorPro.cfg"), before);
  EXPECT_EQ(std::filesystem::status(inst / "VexlorPro.cfg").permissions(), modeBefore);
  EXPECT_EQ(Exists("VexlorPro.cfg.読込失敗"), run.keptAside);
  if (run.keptAside) {
    EXPECT_EQ(platform::ReadBinaryFile(inst / "VexlorPro.cfg.読込失敗"), before);
  }
  // The start-up's box says what lets the folder take its writes: the disk or the folder
  // opened to writes, not only the folder's name.
  if (run.spoil == Spoil::ReadOnlyFolder) {
    ASSERT_FALSE(p.ui.boxes.shown.empty());
    const std::string& startUp = p.ui.boxes.shown.front().text;
    EXPECT_NE(startUp.find("書き込めるようにしてください。"), std::string::npos) << startUp;
  }
  // Hand-over files of the earlier run are gone wherever the folder lets them go.
  if (run.spoil != Spoil::ReadOnlyFolder) {
    for (const char* f : kHandOverFiles) EXPECT_FALSE(Exists(f)) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SpoiledSettingsTest,
    ::testing::Values(
        SpoiledRun{"BadValueNo", Spoil::BadValue, ui::Answer::No,
                   {{"CFG Read", "「 VexlorPro.cfg.読込失敗 」に残しました"}}, kNotLoadedNotSaved, {}, false, true},
        SpoiledRun{"BadValueYes", Spoil::BadValue, ui::Answer::Yes,
                   {{"CFG Read", "「 VexlorPro.cfg.読込失敗 」に残しました"}}, kNotLoadedNotSaved, {}, false, true},
        SpoiledRun{"Utf8BomYes", Spoil::Utf8Bom, ui::Answer::Yes,
                   {{"CFG Read",
                     "UTF-8 で保存されています（1 行目から Shift-JIS (CP932) として読めません）。"
                     "Shift-JIS (CP932) で保存し直してください。\n\n設定値は読み込む前のままです。\n"
                     "元のファイルは「 VexlorPro.cfg.読込失敗 」に残しました。"}},
                   kNotLoadedNotSaved, {}, false, true},
        SpoiledRun{"Utf8Yes", Spoil::Utf8, ui::Answer::Yes,
                   {{"CFG Read",
                     "「 VexlorPro.cfg 」を読み込めません。\nファイル形式が不正です。\n"
                     "UTF-8 で保存されています（3 行目から Shift-JIS (CP932) として読めません）。"
                     "Shift-JIS (CP932) で保存し直してください。\n\n設定値は読み込む前のままです。\n"
                     "元のファイルは「 VexlorPro.cfg.読込失敗 」に残しました。"}},
                   kNotLoadedNotSaved, {}, false, true},
        SpoiledRun{"ReadOnlyFileNo", Spoil::ReadOnlyFile, ui::Answer::No, {},
                   "「 VexlorPro.cfg 」を保存できませんでした。\n書き込みが許可されていません", {}, true, false},
        SpoiledRun{"ReadOnlyFileYes", Spoil::ReadOnlyFile, ui::Answer::Yes, {},
                   "「 VexlorPro.cfg 」を保存できませんでした。\n書き込みが許可されていません", {}, true, false},
        SpoiledRun{"BeginCfgFolderYes", Spoil::BeginCfgFolder, ui::Answer::Yes,
                   {{"VexlorPro 起動", "\n\nBEGIN.cfg の書き込み：ファイルではなく、フォルダーです。\n"
                                       "これは動かしも消しもせずに、そのまま残してあります。取り除くか名前を変えてください。\n\n"
                                       "VexlorPro のフォルダー：\n"}},
                   "", {}, true, false},
        SpoiledRun{"ReadOnlyFolderYes", Spoil::ReadOnlyFolder, ui::Answer::Yes, {{"VexlorPro 起動", kBeginCfgUnwritable}},
                   "「 VexlorPro.cfg 」を保存できませんでした", {{"VexlorPro 終了", "Ocumo.cfg の削除"}}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that turns read-only while the program runs: the exit's save fails and the
// exit is called off; the next exit, told so, runs every step of the end, tells what
// failed, and ends the program.
TEST_F(MainWindowTest, ExitFromAReadOnlyFolderRunsEveryStepAndEnds) {
  std::optional<ReadOnlyFolder> readOnly;
  p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
  p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "を保存できませんでした");
  Run({[&] {
         p.dir.WriteBytes("inst/EyeCheck.cfg", "written by a group\r\n");
         readOnly.emplace(p.dir.Path() / "inst");
         if (!readOnly->Ok()) GTEST_SKIP() << "no read-only folder can be made here"
             ": it needs a mount namespace of its own (unshare -m, CAP_SYS_ADMIN)";
       },
       [&] { windows.frmMain.buttonExit.PerformClick(); },
       [&] {
         EXPECT_TRUE(windows.frmMain.Loaded()) << "the exit is called off";
         p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
         p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "次の設定ファイルを保存せずに VexlorPro を終了します。");
         p.ui.boxes.Expect("VexlorPro 終了", ui::Answer::Ok, "EyeCheck.cfg の削除");
         windows.frmMain.buttonExit.PerformClick();
       }});
  if (!readOnly->Ok()) return;
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), 5u);
  EXPECT_FALSE(p.pro.sim.ChannelHandles.eye.IsOpen());
  EXPECT_EQ(p.hook.calls.back(), "Disable");
  readOnly.reset();
  EXPECT_TRUE(Exists("EyeCheck.cfg"));
}

// A flight that ends on a full disk keeps its records: the box of its end says so (the
// flight's group's own test says how). Once the disk has room, the next save (File > Save,
// Save As), Start or exit writes them, with the flight's own values, and says so: in a box
// where the program goes on, on the standard error at its end, whose box would hold it.
enum class NextChance { Save, SaveAs, Start, Exit, EndedAtOnce };
struct KeptRecordsChance {
  const char* name;
  NextChance chance;
};
void PrintTo(const KeptRecordsChance& c, std::ostream* os) { *os << c.name; }

class KeptFlightRecordsTest : public MainWindowTest, public ::testing::WithParamInterface<KeptRecordsChance> {};

TEST_P(KeptFlightRecordsTest, TheReportAppearsOnceThereIsRoomWithTheFlightsValues) {
  namespace fs = std::filesystem;
  const auto inst = p.dir.Path() / "inst";
  const auto folder = inst / "FlightReport";
  fs::create_directories(folder);
  vx::test::FullDisk disk(folder);
  if (!disk.Mounted()) GTEST_SKIP() << vx::test::kNoMountNamespace;
  const NextChance chance = GetParam().chance;
  const auto reports = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().rfind("Report_", 0) == 0) names.push_back(entry.path().filename().string());
    return names;
  };
  Run({[&] {
    // The flight's end, its highest altitude 37,000 ft.
    p.pro.main.CaptainName = "山田 太郎";
    p.pro.main.ViewSwitchOption = "OFF";
    p.pro.main.SpeedCallOption = "OFF";
    p.pro.main.AltitudeCallOption = "OFF";
    p.pro.files.MileageTotal = 0;
    p.pro.sim.FlightMaxima.altitudeFt = 37000;
    p.ui.boxes.Expect("フライトレポート", ui::Answer::Ok, "フライトの記録を書き込めませんでした。");
    announce::RunArrivalFinal(p.pro);
    EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(p.pro.sim.FlightMaxima.altitudeFt, 0) << "the next flight's maxima start afresh";

    disk.MakeRoom();
    const char* written = "書き込めずに残してあったフライトの記録を書き込みました。";
    ::testing::internal::CaptureStderr();
    switch (chance) {
      case NextChance::Save:
        p.ui.boxes.Expect("フライトレポート", ui::Answer::Ok, written);
        p.ui.boxes.Expect("上書き保存", ui::Answer::Ok, "に上書き保存しました");
        windows.frmMain.mnuFileSave.Action()->trigger();
        break;
      case NextChance::SaveAs:
        p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", (inst / "Mine.cfg").string());
        p.ui.boxes.Expect("フライトレポート", ui::Answer::Ok, written);
        p.ui.boxes.Expect("保存", ui::Answer::Ok, "Mine.cfg に保存しました");
        windows.frmMain.mnuFileSaveAs.Action()->trigger();
        break;
      case NextChance::Start:
        p.ui.boxes.Expect("フライトレポート", ui::Answer::Ok, written);
        windows.frmMain.buttonStart.PerformClick();
        EXPECT_EQ(flight.opened, 1);
        flight.form.Unload();
        break;
      case NextChance::Exit:
        break;  // the program ends: told on the standard error
      case NextChance::EndedAtOnce:
        // An end that cuts the closing short (a second signal under its question): the
        // program's events are over, and its end runs after them.
        p.pro.svc.pump->EndProgram(0);
    }
    EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
    CloseAnswering(ui::Answer::No);
  }});
  if (chance == NextChance::EndedAtOnce) windows.frmMain.close.FinishAfterEvents();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  const std::vector<std::string> names = reports();
  ASSERT_EQ(names.size(), 1u) << "the flight's report";
  // The end tells it on the standard error; where the program went on, its box did.
  const bool atTheEnd = chance == NextChance::Exit || chance == NextChance::EndedAtOnce;
  EXPECT_EQ(told.find("VexlorPro: 書き込めずに残してあったフライトの記録を書き込みました。\n\n" +
                      (folder / names[0]).string()) != std::string::npos,
            atTheEnd)
      << told;
  const std::string report = runtime::Cp932ToUtf8(platform::ReadBinaryFile(folder / names[0]));
  EXPECT_NE(report.find("機長：　山田 太郎"), std::string::npos) << report;
  EXPECT_NE(report.find("最高高度        37,000 フィート"), std::string::npos) << report;
  const std::string csv = platform::ReadBinaryFile(folder / "FlightReport.csv");
  EXPECT_NE(csv.find(",37000,"), std::string::npos) << "the flight's line in the log";
  EXPECT_NE(runtime::Cp932ToUtf8(platform::ReadBinaryFile(folder / "FlightReport.txt")).find(";巡航高度（最高高度）\r\n=37000\r\n"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Chances, KeptFlightRecordsTest,
                         ::testing::Values(KeptRecordsChance{"FileSave", NextChance::Save},
                                           KeptRecordsChance{"SaveAs", NextChance::SaveAs},
                                           KeptRecordsChance{"Start", NextChance::Start},
                                           KeptRecordsChance{"Exit", NextChance::Exit},
                                           KeptRecordsChance{"EndedAtOnce", NextChance::EndedAtOnce}),
                         [](const auto& info) { return std::string(info.param.name); });

// What VexlorPro kept because it could not write it when the user confirmed it (a deletion
// in an airport or airline picker whose table file takes no writes, a flight's records on a
// full disk) meets the program's end, while a call-out program that hangs is in the middle
// of a push. The end writes what it can write now. What it still cannot write is told as
// lost, naming the file, only once the call-out program has been closed and its push
// stopped, so that the box holds neither: in a box after Exit, on the standard error after
// an end cut short by a second signal under the close's question. That end still saves
// VexlorPro.cfg, with what the user confirmed, but not the named file, whose question went
// unanswered, and says so. A Start in between writes a change it can write, and does not
// read a table it cannot write over the change.
enum class Kept { AirportDeletion, AirlineDeletion, FlightRecords };
enum class EndBy { ExitAnsweredNo, TwoSignalsUnderTheQuestion };
struct KeptAtTheEnd {
  const char* name;
  Kept kept;
  bool writableAtTheEnd;
  EndBy end;
  bool startAgain = false;  // the flight ended and Start pressed again before the end
};
void PrintTo(const KeptAtTheEnd& k, std::ostream* os) { *os << k.name; }

class KeptAtTheEndTest : public MainWindowTest, public ::testing::WithParamInterface<KeptAtTheEnd> {
 protected:
  const briefing::TobSheetCalls sheet{};
  briefing::PickerSet pickers{p.ui.env, p.pro, sheet};
};

TEST_P(KeptAtTheEndTest, IsWrittenOrToldLostOnceThePushIsStopped) {
  namespace fs = std::filesystem;
  const KeptAtTheEnd& k = GetParam();
  const bool airports = k.kept == Kept::AirportDeletion;
  const fs::path inst = p.dir.Path() / "inst";
  const fs::path table = inst / (airports ? "空港db.csv" : "会社db.csv");
  fs::create_directories(inst / "FlightReport");
  std::optional<vx::test::FullDisk> disk;
  if (k.kept == Kept::FlightRecords) {
    disk.emplace(inst / "FlightReport");
    if (!disk->Mounted()) GTEST_SKIP() << vx::test::kNoMountNamespace;
  }
  const std::string otherBefore = platform::ReadBinaryFile(inst / "Other.cfg");
  const char* lostHeading = k.kept == Kept::FlightRecords
                                ? "フライトの記録を書き込めないまま VexlorPro を終了します。次の記録は失われます。"
                                : "空港・航空会社の登録の変更を書き込めないまま VexlorPro を終了します。";
  const std::string lostFile = k.kept == Kept::FlightRecords ? (inst / "FlightReport").string() : table.string();
  std::optional<int> callOut;
  bool lostBoxCame = false, pushStoppedFirst = false;
  ::testing::internal::CaptureStderr();
  Run({[&] {
         windows.frmMain.buttonStart.PerformClick();
         ASSERT_EQ(flight.opened, 1);
         // Linked to the simulator, whose pushback a call-out program that hangs performs.
         p.pro.sim.SimVarTable = state::kFs98SimVarTable;
         ASSERT_EQ(sim.Start(1, 65536, 2000), 1);
         callOut = p.processes.Start(inst / "ExePro" / "VexlorEXP", {}, false);
         p.pro.main.CallOutProcess = callOut;
         ASSERT_TRUE(mainfiles::WriteVexlorPbCfg(p.pro));
         area.Set(0x31F4, 4, 0);
       },
       [&] {
         if (k.kept == Kept::FlightRecords) {
           p.pro.main.ViewSwitchOption = "OFF";
           p.pro.main.SpeedCallOption = "OFF";
           p.pro.main.AltitudeCallOption = "OFF";
           p.ui.boxes.Expect("フライトレポート", ui::Answer::Ok, "フライトの記録を書き込めませんでした。");
           announce::RunArrivalFinal(p.pro);
         } else {
           // Slot 0 (羽田, JAL) deleted with Yes; the write, and the picker's close, are told.
           fs::permissions(table, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
           briefing::FrmPicker& picker = airports ? pickers.frm国内線 : pickers.frm会社国内線;
           picker.OpenFromSheet(0);
           const std::string title(picker.BoxTitle());
           p.ui.popups.Expect("mnuPopup", "mnuPopup削除");
           p.ui.boxes.Expect(title, ui::Answer::Yes, "このボタンの登録を削除します");
           p.ui.boxes.Expect(title, ui::Answer::Ok, "VexlorPro の終了のいずれかのときに書き込みます。");
           picker.Button(0).onMouseDown(ui::MouseArgs{ui::kRightButton});
           p.ui.boxes.Expect(title, ui::Answer::Ok, "を書き込めませんでした。");
           picker.buttonExit.PerformClick();
           if (k.writableAtTheEnd) fs::permissions(table, fs::perms::owner_write, fs::perm_options::add);
         }
         EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
         flight.form.Unload();
         if (k.startAgain) {
           fs::remove(inst / "RandomFlight.cfg");  // taken in by the first Start
           if (!k.writableAtTheEnd) p.ui.boxes.Expect("Start", ui::Answer::Ok, "を書き込めませんでした。");
           windows.frmMain.buttonStart.PerformClick();
           EXPECT_EQ(flight.opened, 2);
           EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
           EXPECT_TRUE((airports ? p.pro.files.AirportTable[0].選択ボタン : p.pro.files.AirlineTable[0].選択ボタン).empty())
               << "the Start read the table over the deletion";
           flight.form.Unload();
         }
       },
       [&] {
         p.pro.briefing.CabinAttendantChoice = 2;  // as the cabin attendant window's OK stores it
         p.ui.boxes.whileOpen = [&](const ui::ScriptedMessageBoxes::Shown& box) {
           if (box.title == "VexlorPro 終了") {
             lostBoxCame = true;
             pushStoppedFirst = !p.processes.IsRunning(*callOut) && area.GetSigned(0x31F4, 4) == 3;
           }
           if (box.title == "設定値の保存" && k.end == EndBy::TwoSignalsUnderTheQuestion) {
             windows.frmMain.close.Signalled();  // the question stays up
             windows.frmMain.close.Signalled();  // the program ends at once
           }
         };
         if (k.end == EndBy::ExitAnsweredNo) {
           p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
           if (!k.writableAtTheEnd) p.ui.boxes.Expect("VexlorPro 終了", ui::Answer::Ok, lostHeading);
         }
         windows.frmMain.buttonExit.PerformClick();
       }});
  if (k.end == EndBy::TwoSignalsUnderTheQuestion) windows.frmMain.close.FinishAfterEvents();
  p.ui.boxes.whileOpen = nullptr;
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_FALSE(p.processes.IsRunning(*callOut)) << "the call-out program outlived the end";
  EXPECT_EQ(area.GetSigned(0x31F4, 4), 3) << "the push was not stopped";

  if (k.kept != Kept::FlightRecords) {
    state::AirportTableArray airportRows;
    state::AirlineTableArray airlineRows;
    datafiles::LoadAirportTable(instPaths, airportRows);
    datafiles::LoadAirlineTable(instPaths, airlineRows);
    const bool deleted = airports ? airportRows[0].選択ボタン.empty() : airlineRows[0].選択ボタン.empty();
    EXPECT_EQ(deleted, k.writableAtTheEnd) << "the deletion in " << table;
  }
  const bool lost = !k.writableAtTheEnd;
  if (k.end == EndBy::ExitAnsweredNo) {
    EXPECT_EQ(lostBoxCame, lost) << "the box about what is lost";
    if (lost) {
      EXPECT_TRUE(pushStoppedFirst) << "the box came before the call-out program was closed and its push stopped";
      EXPECT_NE(p.ui.boxes.shown.back().text.find(lostFile), std::string::npos) << p.ui.boxes.shown.back().text;
    }
  } else {
    EXPECT_FALSE(lostBoxCame);
    const std::size_t at = told.find(std::string("VexlorPro: ") + lostHeading);
    EXPECT_EQ(at != std::string::npos, lost) << told;
    if (lost && at != std::string::npos) {
      EXPECT_NE(told.find(lostFile, at), std::string::npos) << told;
    }
    // What the user confirmed is in VexlorPro.cfg; the named file stays as it was, and the
    // standard error says both.
    EXPECT_EQ(ReadBack("VexlorPro.cfg").briefing.CabinAttendantChoice, 2);
    EXPECT_EQ(platform::ReadBinaryFile(inst / "Other.cfg"), otherBefore);
    EXPECT_NE(told.find("VexlorPro: 「設定値の保存」 終了の合図を重ねて受けたため、答えを待たずに VexlorPro を終了します。\n"
                        "設定値を「 VexlorPro.cfg 」に保存しました。\n"
                        "設定ファイル「 Other.cfg 」は、上書き保存するかの問いに答えがないため、上書きしていません。"),
              std::string::npos)
        << told;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, KeptAtTheEndTest,
    ::testing::Values(KeptAtTheEnd{"AirportDeletionWrittenAtExit", Kept::AirportDeletion, true, EndBy::ExitAnsweredNo},
                      KeptAtTheEnd{"AirportDeletionLostAtExit", Kept::AirportDeletion, false, EndBy::ExitAnsweredNo},
                      KeptAtTheEnd{"AirportDeletionWrittenAtTheNextStart", Kept::AirportDeletion, true,
                                   EndBy::ExitAnsweredNo, true},
                      KeptAtTheEnd{"AirlineDeletionKeptOverTheNextStart", Kept::AirlineDeletion, false,
                                   EndBy::ExitAnsweredNo, true},
                      KeptAtTheEnd{"AirlineDeletionWrittenAtTwoSignals", Kept::AirlineDeletion, true,
                                   EndBy::TwoSignalsUnderTheQuestion},
                      KeptAtTheEnd{"AirlineDeletionLostAtTwoSignals", Kept::AirlineDeletion, false,
                                   EndBy::TwoSignalsUnderTheQuestion},
                      KeptAtTheEnd{"FlightRecordsLostAtExit", Kept::FlightRecords, false, EndBy::ExitAnsweredNo},
                      KeptAtTheEnd{"FlightRecordsLostAtTwoSignals", Kept::FlightRecords, false,
                                   EndBy::TwoSignalsUnderTheQuestion}),
    [](const auto& info) { return std::string(info.param.name); });

// An installation folder the user may not write into (the user's own without its write
// permission, or another user's): the box of the exit called off and the box of Save As say
// which folder takes no writes and what lets the save be made (chmod u+w on it, or its
// owner), not Save As to another name, which writes into that same folder. Done as told,
// the next exit saves and ends.
enum class SaveBy { Exit, SaveAs };
struct UnwritableFolder {
  const char* name;
  bool anotherUsers;  // the folder belongs to another user, else to the user
  SaveBy by;
};
void PrintTo(const UnwritableFolder& f, std::ostream* os) { *os << f.name; }

class UnwritableFolderTest : public MainWindowTest, public ::testing::WithParamInterface<UnwritableFolder> {};

TEST_P(UnwritableFolderTest, TheBoxNamesTheFolderAndItsPermissionsNotSaveAs) {
  const UnwritableFolder& c = GetParam();
  const auto inst = p.dir.Path() / "inst";
  namespace fs = std::filesystem;
  if (c.anotherUsers && ::geteuid() != 0) {
    GTEST_SKIP() << "a folder of another user needs root, who may give the folder away (chown) and write as another user";
  }
  // Root writes into any folder: the run acts as "nobody", whose folder it is or not.
  if (::geteuid() == 0 && !c.anotherUsers) {
    ASSERT_EQ(::chown(inst.c_str(), vx::test::kNobody, vx::test::kNobody), 0);
  }
  const std::string before = platform::ReadBinaryFile(inst / "VexlorPro.cfg");
  std::string told;
  Run({[&] {
    p.pro.briefing.CabinAttendantChoice = 2;  // a change of the run
    const fs::perms mode = fs::status(inst).permissions();
    if (!c.anotherUsers) fs::permissions(inst, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    {
      vx::test::ReadsAsAnotherUser nobody({p.dir.Path()});
      if (c.by == SaveBy::Exit) {
        p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
        p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "次の設定ファイルを保存できなかったため、VexlorPro を終了しません。");
        windows.frmMain.buttonExit.PerformClick();
      } else {
        p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", (inst / "New.cfg").string());
        p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "設定ファイル「 New.cfg 」を保存できませんでした。");
        windows.frmMain.mnuFileSaveAs.Action()->trigger();
      }
    }
    ASSERT_FALSE(p.ui.boxes.shown.empty());
    told = p.ui.boxes.shown.back().text;
    ASSERT_TRUE(windows.frmMain.Loaded()) << "the program runs on";
    // Done as the box says: the folder takes writes again.
    fs::permissions(inst, mode);
    CloseAnswering(ui::Answer::No);
  }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_NE(told.find("書き込みが許可されていません"), std::string::npos) << told;
  EXPECT_NE(told.find("フォルダー「 " + inst.string() + " 」"), std::string::npos) << told;
  if (c.anotherUsers) {
    EXPECT_NE(told.find("別のユーザー（root）のもので"), std::string::npos) << told;
    EXPECT_NE(told.find("そのユーザーか管理者に書き込めるようにしてもらってから、もう一度保存してください。"), std::string::npos)
        << told;
  } else {
    EXPECT_NE(told.find("「 chmod u+w " + inst.string() + " 」で書き込めるようにしてから、もう一度保存してください。"),
              std::string::npos)
        << told;
  }
  EXPECT_EQ(told.find("別の名前を付けて保存できます"), std::string::npos) << "Save As cannot help: " << told;
  EXPECT_NE(told.find("「名前を付けて保存」も同じフォルダーに保存するので、このままでは使えません。"), std::string::npos) << told;
  EXPECT_FALSE(Exists("New.cfg"));
  // The next exit, the folder mended, saves the run's values.
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_NE(platform::ReadBinaryFile(inst / "VexlorPro.cfg"), before);
  EXPECT_EQ(ReadBack("VexlorPro.cfg").briefing.CabinAttendantChoice, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    ::testing::Values(UnwritableFolder{"OwnFolderAtExit", false, SaveBy::Exit},
                      UnwritableFolder{"OwnFolderAtSaveAs", false, SaveBy::SaveAs},
                      UnwritableFolder{"AnotherUsersFolderAtExit", true, SaveBy::Exit},
                      UnwritableFolder{"AnotherUsersFolderAtSaveAs", true, SaveBy::SaveAs}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ViewpointButtonStartsOneViewpointProgramAndRoutesItsKeys) {
  Run({[&] {
         windows.frmMain.buttonOcumo.PerformClick();
         ASSERT_EQ(p.processes.started.size(), 1u);
         EXPECT_EQ(p.processes.started[0].program, p.dir.Path() / "inst" / "ExePro" / "Ocumo");
         EXPECT_FALSE(p.processes.started[0].takeFocus);
         EXPECT_TRUE(Exists("Ocumo.cfg"));
         EXPECT_EQ(p.pro.main.KeyInputMode, 1);
         EXPECT_EQ(p.hook.swallowCandidates.size(), 12u);
         // A second press while it runs starts no second copy.
         windows.frmMain.buttonOcumo.PerformClick();
         EXPECT_EQ(p.processes.started.size(), 1u);
         EXPECT_TRUE(p.hook.Send(platform::KeyPress(100)));
       },
       [&] {
         // The viewpoint program has ended: its key mode ends with it at the next check.
         p.processes.started[0].running = false;
       },
       [] {}, [] {}, [] {}, [] {}, [] {},  // the watch looks every half second
       [&] {
         EXPECT_EQ(p.pro.main.KeyInputMode, 0);
         EXPECT_TRUE(p.hook.swallowCandidates.empty());
         EXPECT_FALSE(p.hook.Send(platform::KeyPress(100)));
         // Pressed again: a new one starts.
         windows.frmMain.buttonOcumo.PerformClick();
         ASSERT_EQ(p.processes.started.size(), 2u);
         p.processes.started[1].running = false;
         CloseAnswering(ui::Answer::No);
       }});
}

TEST_F(MainWindowTest, ViewpointSetUpDuringAFlightReturnsToTheFlightsKeyMode) {
  Run({[&] {
         SetKeyInputMode(p.pro, kKeyModeFlight);  // as the flight window does
         windows.frmMain.buttonOcumo.PerformClick();
         EXPECT_EQ(p.pro.main.KeyInputMode, kKeyModeViewpoint);
         p.processes.started[0].running = false;
       },
       [] {}, [] {}, [] {}, [] {}, [] {}, [] {},  // the watch looks every half second
       [&] {
         EXPECT_EQ(p.pro.main.KeyInputMode, kKeyModeFlight);
         EXPECT_TRUE(p.hook.swallowCandidates.empty());
         // C, A, 0 with the keys the settings chose for C and A.
         for (const int key : {int{p.pro.main.CommandKeyC}, int{p.pro.main.CommandKeyA}, int{'0'}}) {
           p.hook.Send(platform::KeyPress(key));
           p.hook.Send(platform::KeyRelease(key));
         }
         EXPECT_EQ(p.pro.engine.AnnounceRequest, 10);
         SetKeyInputMode(p.pro, kKeyModeNone);
         CloseAnswering(ui::Answer::No);
       }});
}

TEST_F(MainWindowTest, AMissingViewpointProgramIsNamedInABox) {
  p.processes.failStart = true;
  p.ui.boxes.Expect("視点設定", ui::Answer::Ok, "「 " + (p.dir.Path() / "inst" / "ExePro" / "Ocumo").string() + " 」を起動できません");
  Run({[&] {
         windows.frmMain.buttonOcumo.PerformClick();
         EXPECT_EQ(p.pro.main.KeyInputMode, kKeyModeNone);
         EXPECT_TRUE(p.hook.swallowCandidates.empty());
         EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
         CloseAnswering(ui::Answer::No);
       }});
}

TEST_F(MainWindowTest, ClosingEndsTheViewpointProgramFirstAndKeepsItsReturnedValues) {
  Run({[&] { windows.frmMain.buttonOcumo.PerformClick(); },
       [&] {
         // The viewpoint program ends when its control file goes, writing EyeRet.cfg 1 s later.
         const auto ocumo = p.processes.started.at(0).pid;
         p.ui.pump.After(1s, [&, ocumo] {
           EXPECT_FALSE(Exists("Ocumo.cfg"));
           std::string text = ";EyeRet\r\n";
           for (int i = 0; i < 34; ++i) text += "=" + std::to_string(i == 0 ? 777 : 1) + "\r\n";
           p.dir.WriteBytes("inst/EyeRet.cfg", text);
           p.processes.Close(ocumo);
         });
         CloseAnswering(ui::Answer::No);
       }});
  EXPECT_FALSE(Exists("EyeRet.cfg"));
  EXPECT_EQ(ReadBack("VexlorPro.cfg").files.ViewTable[0][0], "777");
}

TEST_F(MainWindowTest, ClosingWaitsAtMostThreeSecondsForTheViewpointProgram) {
  std::int64_t closedAt = 0;
  Run({[&] { windows.frmMain.buttonOcumo.PerformClick(); },
       [&] {
         closedAt = p.ui.clock.MonotonicNanos();
         CloseAnswering(ui::Answer::No);
       }});
  const double waited = static_cast<double>(p.ui.clock.MonotonicNanos() - closedAt) / 1e9;
  EXPECT_GE(waited, 3.0);
  EXPECT_LT(waited, 3.5);
  EXPECT_TRUE(Exists("VexlorPro.cfg"));
}

// A call-out program started just before the close has not looked for its settings yet:
// it finds none and writes its defaults. The close deletes them again and waits for the
// program to end; one that never ends is closed after ten seconds.
struct CallOutAtClose {
  const char* name;
  bool endsOnItsOwn;
  double minWait, maxWait;
};
void PrintTo(const CallOutAtClose& c, std::ostream* os) { *os << c.name; }

class CallOutAtCloseTest : public MainWindowTest, public ::testing::WithParamInterface<CallOutAtClose> {};

TEST_P(CallOutAtCloseTest, TheCloseOutlastsACallOutProgramStartedJustBefore) {
  const CallOutAtClose& c = GetParam();
  std::int64_t closedAt = 0;
  bool sawItsDefaults = false;
  Run({[&] {
    const int exp = *(p.pro.main.CallOutProcess = p.processes.Start(p.dir.Path() / "inst/ExePro/VexlorEXP", {}, false));
    closedAt = p.ui.clock.MonotonicNanos();
    p.ui.pump.After(500ms, [&] { p.dir.WriteBytes("inst/vexlorEXP.cfg", ";defaults\r\n"); });
    p.ui.pump.After(1500ms, [&, exp] {
      sawItsDefaults = Exists("vexlorEXP.cfg");
      if (c.endsOnItsOwn) p.processes.Close(exp);
    });
    CloseAnswering(ui::Answer::No);
  }});
  const double waited = static_cast<double>(p.ui.clock.MonotonicNanos() - closedAt) / 1e9;
  EXPECT_FALSE(sawItsDefaults) << "its defaults are deleted again while the close waits";
  EXPECT_FALSE(Exists("vexlorEXP.cfg"));
  EXPECT_FALSE(p.processes.IsRunning(p.processes.started.at(0).pid));
  EXPECT_GE(waited, c.minWait);
  EXPECT_LT(waited, c.maxWait);
}

INSTANTIATE_TEST_SUITE_P(Runs, CallOutAtCloseTest,
                         ::testing::Values(CallOutAtClose{"EndsOnItsOwn", true, 1.5, 2.0},
                                           CallOutAtClose{"NeverEnds", false, 10.0, 10.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ResumeQuestionNamesTheInterruptedFlight) {
  p.dir.WriteBytes("inst/FlightRestart.cfg", ";\r\n");
  Run({[&] {
         p.ui.boxes.Expect("途中データ読込", ui::Answer::Yes,
                           "前回フライトの途中データがあります。  読込みますか？\n\n航空会社 ： ｘｘｘ\n使用機材 ： ｘｘｘ\n"
                           "出発空港 ： ｘｘｘ\n到着空港 ： ｘｘｘ\n");
         windows.frmMain.buttonStart.PerformClick();
         EXPECT_TRUE(p.pro.main.ResumeRequested);
         EXPECT_EQ(flight.opened, 1);
         flight.form.Unload();
         state::RestartSummaryTexts summary{"JAL", "B767", "羽田", "千歳"};
         datafiles::WriteFlightRestartContentsFile(p.dir.Path() / "inst" / "FlightRestart内容.cfg", summary);
         p.ui.boxes.Expect("途中データ読込", ui::Answer::No, "航空会社 ： JAL\n使用機材 ： B767\n出発空港 ： 羽田\n到着空港 ： 千歳\n");
         windows.frmMain.buttonStart.PerformClick();
         EXPECT_FALSE(p.pro.main.ResumeRequested);
         flight.form.Unload();
         CloseAnswering(ui::Answer::No);
       }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

// The Start takes back the values the viewpoint program handed back; the file stays until
// the settings that hold them are written (here by the close), and is not taken twice.
TEST_F(MainWindowTest, StartTakesBackTheViewpointValuesAndWithoutTablesOpensNoFlight) {
  std::string text = ";EyeRet\r\n";
  for (int i = 0; i < 34; ++i) text += "=" + std::to_string(i == 0 ? 555 : 2) + "\r\n";
  Run({[&] {
         p.dir.WriteBytes("inst/EyeRet.cfg", text);
         windows.frmMain.buttonStart.PerformClick();
         EXPECT_EQ(p.pro.files.ViewTable[0][0], "555");
         EXPECT_TRUE(Exists("EyeRet.cfg")) << "no settings file holds its values yet";
         p.pro.files.ViewTable[0][0] = "556";  // as File > Open would change it
         flight.form.Unload();
         windows.frmMain.SetWindowState(ui::WindowState::Normal);
         std::filesystem::remove(p.dir.Path() / "inst" / "会社db.csv");
         p.ui.boxes.Expect("Start", ui::Answer::Ok);
         windows.frmMain.buttonStart.PerformClick();
         EXPECT_EQ(flight.opened, 1);
         EXPECT_EQ(windows.frmMain.State(), ui::WindowState::Normal);
         EXPECT_EQ(p.pro.files.ViewTable[0][0], "556") << "taken once";
         CloseAnswering(ui::Answer::No);
       }});
  EXPECT_FALSE(Exists("EyeRet.cfg")) << "its values are saved";
}

// A file the Start reads that cannot be read names itself, the reason and the way out in
// the box, under the runtime's own text; each Start is refused until it is mended.
struct UnreadableStartFile {
  const char* name;
  const char* file;
  const char* remedyPart;
  bool snapshot;  // FlightRestart.cfg beside it: the resume question follows a mended Start
};
void PrintTo(const UnreadableStartFile& f, std::ostream* os) { *os << f.name; }

class UnreadableStartFileTest : public MainWindowTest, public ::testing::WithParamInterface<UnreadableStartFile> {};

TEST_P(UnreadableStartFileTest, TheBoxNamesTheFileAndEveryStartIsRefusedUntilItIsMended) {
  const auto inst = p.dir.Path() / "inst";
  const auto file = inst / GetParam().file;
  std::filesystem::remove(inst / "RandomFlight.cfg");
  Run({[&] {
         if (GetParam().snapshot) p.dir.WriteBytes("inst/FlightRestart.cfg", ";\r\n");
         if (!Exists(GetParam().file)) p.dir.WriteBytes(std::string("inst/") + GetParam().file, ";\r\n=1\r\n");
         std::filesystem::permissions(file, std::filesystem::perms::none);
         const std::string text = "書き込みできません。\n\nファイル「 " + file.string() +
                                  " 」を読み込めません。\n読み取りが許可されていません（ファイルのアクセス権）。\n\n";
         for (int start = 0; start < 2; ++start) {
           vx::test::ReadsAsAnotherUser nobody({p.dir.Path(), inst});
           p.ui.boxes.Expect(p.ui.boxes.programName, ui::Answer::Ok, text);
           windows.frmMain.buttonStart.PerformClick();
           ASSERT_FALSE(p.ui.boxes.shown.empty());
           EXPECT_EQ(p.ui.boxes.shown.back().text.rfind(text, 0), 0u) << "the runtime's text first";
           EXPECT_NE(p.ui.boxes.shown.back().text.find(GetParam().remedyPart), std::string::npos);
         }
         EXPECT_EQ(flight.opened, 0);
         EXPECT_EQ(windows.frmMain.State(), ui::WindowState::Normal);
         std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         if (GetParam().snapshot) p.ui.boxes.Expect("途中データ読込", ui::Answer::No);
         windows.frmMain.buttonStart.PerformClick();
         EXPECT_EQ(flight.opened, 1);
         flight.form.Unload();
         CloseAnswering(ui::Answer::No);
       }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), GetParam().snapshot ? 4u : 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStartFileTest,
    ::testing::Values(UnreadableStartFile{"ResumeValues", "FlightRestart内容.cfg", "削除しても、前回フライトの途中から再開できます。", true},
                      UnreadableStartFile{"AirportTable", "空港db.csv", "このファイルを読めるまで、フライトを開始できません。", false},
                      UnreadableStartFile{"AirlineTable", "会社db.csv", "このファイルを読めるまで、フライトを開始できません。", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts of the sample installation's tables (slot, chime, ICAO, button, board name,
// detail name; airlines: slot, button, detail name, safety file).
struct SampleAirport {
  int slot;
  const char* chime;
  const char* icao;
  const char* button;
  const char* board;
  const char* detail;
};
constexpr SampleAirport kSampleAirports[] = {
    {0, "", "RJAA", "成田", "東京(成田)", "成田国際空港"},
    {1, "チャイム羽田.wav", "RJTT", "羽田", "東京(羽田)", "東京国際空港　羽田"},
    {2, "", "RJBB", "関西", "大阪(関西)", "関西国際空港"},
    {3, "", "RJOO", "伊丹", "大阪(伊丹)", "大阪国際空港　伊丹"},
    {4, "", "RJGG", "中部", "名古屋(中部)", "中部国際空港"},
    {5, "", "RJFF", "福岡", "福岡", "福岡空港"},
    {6, "", "ROAH", "那覇", "沖縄(那覇)", "那覇空港"},
    {80, "", "RJCC", "新千歳", "札幌(新千歳)", "新千歳国際空港　札幌"},
    {100, "", "KJFK", "ニューヨーク", "NEW YORK", "ジョン・F・ケネディ国際空港"},
    {101, "", "EGLL", "ロンドン", "LONDON", "ロンドン・ヒースロー空港"},
    {102, "", "KLAX", "ロサンゼルス", "LOS ANGELES", "ロサンゼルス国際空港"},
    {103, "", "WSSS", "シンガポール", "SINGAPORE", "シンガポール・チャンギ国際空港"},
    {104, "", "VHHH", "香港", "HONG KONG", "香港国際空港"},
    {105, "", "RKSI", "ソウル", "SEOUL", "仁川国際空港"},
    {106, "", "LFPG", "パリ", "PARIS", "シャルル・ド・ゴール空港"},
};
constexpr std::array<std::array<const char*, 4>, 8> kSampleAirlines = {{
    {"0", "JAL", "JAL 日本航空", "JAL.wav"},
    {"1", "ANA", "ANA 全日本空輸", ""},
    {"2", "SKY", "SKY スカイマーク", ""},
    {"3", "ADO", "ADO エア・ドゥ", ""},
    {"100", "UAL", "UAL ユナイテッド航空", ""},
    {"101", "BAW", "BAW ブリティッシュ・エアウェイズ", ""},
    {"102", "SIA", "SIA シンガポール航空", ""},
    {"103", "CPA", "CPA キャセイパシフィック航空", ""},
}};

// A table that an editor saved in UTF-8, with its byte-order mark or (as most Linux
// editors do) without, is not read as CP932, which would put other characters in every
// name and have the next save of the table write "?" over them: the Start is refused with
// the table's box, which names the file, its first line that does not read and how it
// must be saved. The same texts in CP932 are read.
struct Utf8Table {
  const char* file;
  bool bom;
};
void PrintTo(const Utf8Table& t, std::ostream* os) { *os << t.file << (t.bom ? " with its mark" : ""); }

class TableTest : public MainWindowTest {
 protected:
  void WriteSampleTables() {
    state::AirportTableArray airports;
    for (const SampleAirport& a : kSampleAirports) airports[a.slot] = {1, a.chime, a.icao, a.button, a.board, a.detail};
    state::AirlineTableArray airlines;
    for (const auto& [slot, button, detail, safety] : kSampleAirlines) airlines[std::stoi(slot)] = {1, button, detail, safety};
    datafiles::SaveAirportTable(instPaths, airports);
    datafiles::SaveAirlineTable(instPaths, airlines);
  }
};

class Utf8TableTest : public TableTest, public ::testing::WithParamInterface<Utf8Table> {};

TEST_P(Utf8TableTest, TheStartIsRefusedWithABoxNamingTheFileItsLineAndTheEncoding) {
  const auto file = p.dir.Path() / "inst" / GetParam().file;
  std::filesystem::remove(p.dir.Path() / "inst" / "RandomFlight.cfg");
  WriteSampleTables();
  const std::string cp932 = platform::ReadBinaryFile(file);
  const std::string utf8 = (GetParam().bom ? "\xEF\xBB\xBF" : "") + runtime::Cp932ToUtf8(cp932);
  p.dir.WriteBytes(std::string("inst/") + GetParam().file, utf8);
  Run({[&] {
    // The heading line is the first to hold Japanese.
    p.ui.boxes.Expect(p.ui.boxes.programName, ui::Answer::Ok,
                      "ファイル形式が不正です。\n\nファイル「 " + file.string() +
                          " 」を読み込めません。\nUTF-8 で保存されています（1 行目から Shift-JIS (CP932) として読めません）。"
                          "Shift-JIS (CP932) で保存し直してください。\n\nファイルを読めるように");
    windows.frmMain.buttonStart.PerformClick();
    EXPECT_EQ(flight.opened, 0);
    EXPECT_EQ(windows.frmMain.State(), ui::WindowState::Normal);
    EXPECT_EQ(platform::ReadBinaryFile(file), utf8) << "left as the user saved it";
    const bool airports = std::string_view(GetParam().file) == "空港db.csv";
    EXPECT_TRUE(airports ? p.pro.files.AirportTable[1].ICAO.empty() : p.pro.files.AirlineTable[0].選択ボタン.empty());
    // Saved again in Shift-JIS, the table is read and the flight starts.
    p.dir.WriteBytes(std::string("inst/") + GetParam().file, cp932);
    windows.frmMain.buttonStart.PerformClick();
    EXPECT_EQ(flight.opened, 1);
    EXPECT_EQ(p.pro.files.AirportTable[1].チャイム, "チャイム羽田.wav");
    EXPECT_EQ(p.pro.files.AirportTable[101].空港名詳細, "ロンドン・ヒースロー空港");
    EXPECT_EQ(p.pro.files.AirportTable[80].空港名パタパタ, "札幌(新千歳)");
    EXPECT_EQ(p.pro.files.AirlineTable[101].会社名詳細, "BAW ブリティッシュ・エアウェイズ");
    flight.form.Unload();
    CloseAnswering(ui::Answer::No);
  }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Tables, Utf8TableTest,
                         ::testing::Values(Utf8Table{"空港db.csv", false}, Utf8Table{"会社db.csv", false},
                                           Utf8Table{"空港db.csv", true}, Utf8Table{"会社db.csv", true}),
                         [](const auto& info) {
                           const bool airports = std::string_view(info.param.file) == "空港db.csv";
                           return std::string(airports ? "AirportTable" : "AirlineTable") + (info.param.bom ? "WithItsMark" : "");
                         });

// A Shift-JIS airline table whose only text beyond ASCII is a name in half-width katakana
// reads as UTF-8 too (ﾎｸﾄｳ ﾗｲﾅｰ, CE B8 C4 B3 20 D7 B2 C5 B0, is "θĳ ײŰ" there): it is refused
// as the UTF-8 file it could be, with a box that says so, names the line, shows both
// readings and says what to change. With the name in full-width katakana it is read.
TEST_F(TableTest, AShiftJisTableThatReadsAsUtf8TooIsRefusedSayingWhichTextToChange) {
  const auto file = p.dir.Path() / "inst" / "会社db.csv";
  std::filesystem::remove(p.dir.Path() / "inst" / "RandomFlight.cfg");
  WriteSampleTables();
  const std::string halfWidth =
      "No,voice,button,name,safety\r\n0,1,JAL,JAL Japan Airlines,JAL.wav\r\n"
      "20,0,HKT,\xCE\xB8\xC4\xB3 \xD7\xB2\xC5\xB0,\r\n";
  p.dir.WriteBytes("inst/会社db.csv", halfWidth);
  Run({[&] {
    p.ui.boxes.Expect(p.ui.boxes.programName, ui::Answer::Ok,
                      "ファイル形式が不正です。\n\nファイル「 " + file.string() +
                          " 」を読み込めません。\nShift-JIS (CP932) としても UTF-8 としても読めるため、どちらで保存された"
                          "ファイルか決められません（3 行目の「ﾎｸﾄｳ ﾗｲﾅｰ」は UTF-8 としては「θĳ ײŰ」と読めます）。\n"
                          "Shift-JIS で保存したファイルなら、この行の「ﾎｸﾄｳ ﾗｲﾅｰ」の半角カナを全角カナに直してください"
                          "（全角の文字がある Shift-JIS のファイルは UTF-8 としては読めないので、区別がつきます）。\n"
                          "UTF-8 で保存したファイルなら、Shift-JIS (CP932) で保存し直してください。\n\nファイルを読めるように");
    windows.frmMain.buttonStart.PerformClick();
    EXPECT_EQ(flight.opened, 0);
    EXPECT_EQ(platform::ReadBinaryFile(file), halfWidth) << "left as the user saved it";
    EXPECT_TRUE(p.pro.files.AirlineTable[20].会社名詳細.empty());
    // ホクトウ ライナー in full-width katakana: 83 7A 83 4E 83 67 83 45 20 83 89 83 43 83 69 81 5B.
    p.dir.WriteBytes("inst/会社db.csv",
                     "No,voice,button,name,safety\r\n0,1,JAL,JAL Japan Airlines,JAL.wav\r\n"
                     "20,0,HKT,\x83\x7A\x83\x4E\x83\x67\x83\x45 \x83\x89\x83\x43\x83\x69\x81\x5B,\r\n");
    windows.frmMain.buttonStart.PerformClick();
    EXPECT_EQ(flight.opened, 1);
    EXPECT_EQ(p.pro.files.AirlineTable[20].会社名詳細, "ホクトウ ライナー");
    flight.form.Unload();
    CloseAnswering(ui::Answer::No);
  }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), 2u);
}

// A value that no save could write (a typed text holding a character CP932 lacks that
// reached the settings past the windows' checks) never ends the program unasked: the exit
// is called off before anything of the end runs, its box naming the field to fix and the
// character with its code point once for both files, and every change since the start is
// still there; with the field fixed, the next exit saves them all.
TEST_F(MainWindowTest, ExitWithAValueNoSaveCanWriteKeepsTheProgramAndItsChanges) {
  const auto inst = p.dir.Path() / "inst";
  const std::string named = platform::ReadBinaryFile(inst / "Other.cfg");
  const std::string main = platform::ReadBinaryFile(inst / "VexlorPro.cfg");
  Run({[&] {
         p.pro.briefing.CabinAttendantChoice = 2;  // a change since the start
         p.pro.briefing.TobBriefing.ReturnPattern = "ワイド€";
         // In a flight's key mode, a viewpoint program started: the closing ends it first
         // (it ends 20 ms after its file goes).
         SetKeyInputMode(p.pro, kKeyModeFlight);
         windows.frmMain.buttonOcumo.PerformClick();
         const int ocumo = p.processes.started.at(0).pid;
         p.ui.pump.After(20ms, [&, ocumo] { p.processes.Close(ocumo); });
         p.ui.boxes.Expect("設定値の保存", ui::Answer::Yes);
         p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok,
                           "次の設定ファイルを保存できなかったため、VexlorPro を終了しません。\n"
                           "今の設定値は VexlorPro の中に残っています。\n\n"
                           "設定ファイル「 Other.cfg 」を保存できませんでした。\n"
                           "設定ファイル「 VexlorPro.cfg 」を保存できませんでした。\n"
                           "Takeoff Briefing の「リターン方式」の文字：「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。\n"
                           "前に保存した内容はそのまま残っています。\n\n"
                           "この文字を使わない内容に直してから保存してください。\n\n"
                           "このままもう一度終了すると、これらのファイルは保存せずに終了します。");
         windows.frmMain.buttonExit.PerformClick();
       },
       [&] {
         EXPECT_TRUE(windows.frmMain.Loaded()) << "the program runs on";
         EXPECT_FALSE(p.processes.IsRunning(p.processes.started.at(0).pid));
         EXPECT_EQ(p.pro.main.KeyInputMode, kKeyModeFlight) << "the flight's key mode goes on";
         EXPECT_EQ(sim.stops, 0) << "the simulator link is kept";
         EXPECT_TRUE(p.pro.sim.ChannelHandles.eye.IsOpen());
         EXPECT_TRUE(p.hook.enabled) << "the key hook stays on";
         EXPECT_EQ(p.pro.briefing.CabinAttendantChoice, 2);
         EXPECT_EQ(platform::ReadBinaryFile(inst / "Other.cfg"), named);
         EXPECT_EQ(platform::ReadBinaryFile(inst / "VexlorPro.cfg"), main);
         EXPECT_TRUE(Exists("RandomFlight.cfg")) << "not used up by a save that was not made";
         p.pro.briefing.TobBriefing.ReturnPattern = "ワイドパターン";  // fixed on the sheet
         CloseAnswering(ui::Answer::Yes);
       }});
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), 3u);
  for (const char* file : {"Other.cfg", "VexlorPro.cfg"}) {
    const state::ProContext saved = ReadBack(file);
    EXPECT_EQ(saved.briefing.CabinAttendantChoice, 2) << file;
    EXPECT_EQ(saved.briefing.TobBriefing.ReturnPattern, "ワイドパターン") << file;
  }
}

// A VexlorPro.cfg saved in UTF-8 by an editor does not load, and no exit writes over it:
// the first exit is called off, its box naming the file and saying how to keep the values;
// the user saves them with Save As under another name, and the next exit saves that file
// and ends without VexlorPro.cfg, saying so. Nothing of the run is lost, and the user's
// file stays byte for byte.
TEST_F(MainWindowTest, AnExitCalledOffForAFileThatDidNotLoadLeavesSaveAsToTheUser) {
  const auto inst = p.dir.Path() / "inst";
  p.dir.WriteBytes("inst/VexlorPro.cfg", runtime::Cp932ToUtf8(platform::ReadBinaryFile(inst / "VexlorPro.cfg")));
  const std::string users = platform::ReadBinaryFile(inst / "VexlorPro.cfg");
  p.ui.boxes.Expect("CFG Read", ui::Answer::Ok, "「 VexlorPro.cfg.読込失敗 」に残しました");
  Run({[&] {
         ASSERT_FALSE(mainfiles::SettingsFileInHand(p.pro, "VexlorPro.cfg"));
         p.pro.briefing.CabinAttendantChoice = 2;  // a change of the run
         p.ui.boxes.Expect("設定値の保存", ui::Answer::Yes, "「 VexlorPro.cfg 」を上書き保存しますか？");
         p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok,
                           "次の設定ファイルを保存できなかったため、VexlorPro を終了しません。\n"
                           "今の設定値は VexlorPro の中に残っています。\n\n"
                           "設定ファイル「 VexlorPro.cfg 」は上書きしません。\n"
                           "この起動で読み込めていないファイルです。\n"
                           "ファイルの内容はそのまま残っています。\n\n"
                           "ファイルに残すには「名前を付けて保存」を使ってください。\n\n"
                           "このままもう一度終了すると、これらのファイルは保存せずに終了します。");
         windows.frmMain.buttonExit.PerformClick();
       },
       [&] {
         EXPECT_TRUE(windows.frmMain.Loaded()) << "the program runs on";
         p.ui.dialogs.Expect(ui::FileDialogKind::Save, "保存", (inst / "Mine.cfg").string());
         p.ui.boxes.Expect("保存", ui::Answer::Ok, "Mine.cfg に保存しました");
         windows.frmMain.mnuFileSaveAs.Action()->trigger();
         EXPECT_EQ(windows.frmMain.tbxファイル名.Text(), "Mine.cfg");
       },
       [&] {
         p.ui.boxes.Expect("設定値の保存", ui::Answer::Yes, "「 Mine.cfg 」を上書き保存しますか？");
         p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok,
                           "次の設定ファイルを保存せずに VexlorPro を終了します。\n\n"
                           "設定ファイル「 VexlorPro.cfg 」は上書きしません。\n"
                           "この起動で読み込めていないファイルです。\n"
                           "ファイルの内容はそのまま残っています。");
         windows.frmMain.buttonExit.PerformClick();
       }});
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), 6u);
  EXPECT_EQ(platform::ReadBinaryFile(inst / "VexlorPro.cfg"), users);
  EXPECT_EQ(ReadBack("Mine.cfg").briefing.CabinAttendantChoice, 2);
}

// A file placed as EyeRet.cfg during the run that does not read (saved in UTF-8) does not
// stop the exit's saves, whatever the answer: one box names it, it is kept aside as
// "EyeRet.cfg.読込失敗" and taken away, and the settings are written without its values.
struct ExitAnswer {
  const char* name;
  ui::Answer answer;
};
void PrintTo(const ExitAnswer& a, std::ostream* os) { *os << a.name; }

class ForeignEyeRetAtExitTest : public MainWindowTest, public ::testing::WithParamInterface<ExitAnswer> {};

TEST_P(ForeignEyeRetAtExitTest, TheSettingsAreSavedAndTheFileIsKeptAside) {
  const bool yes = GetParam().answer == ui::Answer::Yes;
  const auto inst = p.dir.Path() / "inst";
  std::string utf8 = ";EyeRet\r\n;視点\r\n";
  for (int i = 0; i < 34; ++i) utf8 += "=" + std::to_string(i == 0 ? 777 : 1) + "\r\n";
  Run({[&] {
    p.pro.briefing.CabinAttendantChoice = 2;  // a change since the start
    p.dir.WriteBytes("inst/EyeRet.cfg", utf8);
    p.ui.boxes.Expect("設定値の保存", GetParam().answer);
    p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok,
                      "視点設定プログラムから返るファイル「 " + (inst / "EyeRet.cfg").string() +
                          " 」を読み込めません。\nファイル形式が不正です。\n"
                          "UTF-8 で保存されています（2 行目から Shift-JIS (CP932) として読めません）。"
                          "Shift-JIS (CP932) で保存し直してください。\n\n"
                          "ファイルは「 EyeRet.cfg.読込失敗 」に移しました。\n"
                          "設定値は、このファイルの視点を使わずに保存します。");
    windows.frmMain.buttonExit.PerformClick();
  }});
  EXPECT_TRUE(p.ui.pump.Ended());
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(p.ui.boxes.shown.size(), 2u) << "the file is told once";
  EXPECT_FALSE(Exists("EyeRet.cfg"));
  EXPECT_EQ(platform::ReadBinaryFile(inst / "EyeRet.cfg.読込失敗"), utf8);
  const state::ProContext main = ReadBack("VexlorPro.cfg");
  EXPECT_EQ(main.briefing.CabinAttendantChoice, 2);
  EXPECT_EQ(main.files.ViewTable[0][0], "0") << "nothing of the file is taken";
  EXPECT_EQ(ReadBack("Other.cfg").briefing.CabinAttendantChoice, yes ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Answers, ForeignEyeRetAtExitTest,
                         ::testing::Values(ExitAnswer{"Yes", ui::Answer::Yes}, ExitAnswer{"No", ui::Answer::No}),
                         [](const auto& info) { return std::string(info.param.name); });

// An EyeRet.cfg that does not read, found by the Start or by 視点設定, is taken back by the
// rule of the exit's save: one box names it and says what goes on without its values, it
// is kept aside as "EyeRet.cfg.読込失敗" and taken away (one that may not be read stays
// where it is), no value changes, and the work goes on.
struct UnreadableReturn {
  const char* name;
  bool viewpoint;  // found by 視点設定, else by the Start
  bool mayNotBeRead;  // mode 0, else saved in UTF-8
  const char* title;
  const char* goesOn;
};
void PrintTo(const UnreadableReturn& c, std::ostream* os) { *os << c.name; }

class UnreadableReturnTest : public MainWindowTest, public ::testing::WithParamInterface<UnreadableReturn> {};

TEST_P(UnreadableReturnTest, IsToldOnceKeptAsideAndTheWorkGoesOn) {
  const UnreadableReturn& c = GetParam();
  const auto inst = p.dir.Path() / "inst";
  std::string utf8 = ";EyeRet\r\n;視点\r\n";
  for (int i = 0; i < 34; ++i) utf8 += "=" + std::to_string(i == 0 ? 777 : 1) + "\r\n";
  std::filesystem::remove(inst / "RandomFlight.cfg");
  Run({[&] {
    const std::string before = p.pro.files.ViewTable[0][0];
    p.dir.WriteBytes("inst/EyeRet.cfg", utf8);
    const std::string where = c.mayNotBeRead ? "ファイルはそのまま残っています。" : "ファイルは「 EyeRet.cfg.読込失敗 」に移しました。";
    p.ui.boxes.Expect(c.title, ui::Answer::Ok,
                      "視点設定プログラムから返るファイル「 " + (inst / "EyeRet.cfg").string() + " 」を読み込めません。\n");
    {
      if (c.mayNotBeRead) std::filesystem::permissions(inst / "EyeRet.cfg", std::filesystem::perms::none);
      std::optional<vx::test::ReadsAsAnotherUser> nobody;
      if (c.mayNotBeRead) nobody.emplace(std::vector<std::filesystem::path>{p.dir.Path(), inst});
      (c.viewpoint ? windows.frmMain.buttonOcumo : windows.frmMain.buttonStart).PerformClick();
    }
    // No assertion ends a step early: the program must still be closed below.
    EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
    EXPECT_EQ(p.ui.boxes.shown.size(), 1u) << "told once";
    const std::string text = p.ui.boxes.shown.empty() ? "" : p.ui.boxes.shown.back().text;
    EXPECT_NE(text.find("\n\n" + where + "\n" + c.goesOn), std::string::npos) << text;
    EXPECT_EQ(p.pro.files.ViewTable[0][0], before) << "nothing of the file is taken";
    if (c.mayNotBeRead) {
      EXPECT_TRUE(Exists("EyeRet.cfg"));
      EXPECT_FALSE(Exists("EyeRet.cfg.読込失敗"));
    } else {
      EXPECT_FALSE(Exists("EyeRet.cfg"));
      EXPECT_EQ(Exists("EyeRet.cfg.読込失敗") ? platform::ReadBinaryFile(inst / "EyeRet.cfg.読込失敗") : "", utf8);
    }
    if (c.viewpoint) {
      EXPECT_EQ(p.processes.started.size(), 1u);
      datafiles::OcumoCfg handed;
      if (Exists("Ocumo.cfg")) datafiles::ReadOcumoCfgFile(inst / "Ocumo.cfg", handed);
      EXPECT_EQ(handed.ViewPresets[0][0], before);
      for (auto& started : p.processes.started) started.running = false;
    } else {
      EXPECT_EQ(flight.opened, 1);
      flight.form.Unload();
    }
    std::filesystem::remove(inst / "EyeRet.cfg");
    CloseAnswering(ui::Answer::No);
  }});
}

INSTANTIATE_TEST_SUITE_P(
    Uses, UnreadableReturnTest,
    ::testing::Values(UnreadableReturn{"StartUtf8", false, false, "Start", "フライトは、このファイルの視点を使わずに始めます。"},
                      UnreadableReturn{"StartMayNotBeRead", false, true, "Start",
                                       "フライトは、このファイルの視点を使わずに始めます。"},
                      UnreadableReturn{"ViewpointUtf8", true, false, "視点設定",
                                       "視点設定は、このファイルの視点を使わずに始めます。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ended, the viewpoint program hands its values back; 視点設定 clicked again before a Start
// or a save has taken them starts the new one from them, not from the values before. The
// file stays until the close's save holds its values.
TEST_F(MainWindowTest, TheViewpointButtonStartsFromTheValuesAnEndedViewpointProgramHandedBack) {
  const auto inst = p.dir.Path() / "inst";
  Run({[&] {
         windows.frmMain.buttonOcumo.PerformClick();
         EXPECT_EQ(p.processes.started.size(), 1u);
         datafiles::EyeRetCfg handedBack{p.pro.files.ViewTable, {{"右", "左"}, {"7", "3"}}};
         handedBack.ViewPresets[0][1] = "39";
         datafiles::WriteEyeRetCfgFile(inst / "EyeRet.cfg", handedBack);
         for (auto& started : p.processes.started) started.running = false;
       },
       [] {}, [] {}, [] {}, [] {}, [] {}, [] {},  // the watch looks every half second
       [&] {
         windows.frmMain.buttonOcumo.PerformClick();
         EXPECT_EQ(p.processes.started.size(), 2u);
         EXPECT_TRUE(Exists("EyeRet.cfg"));
         datafiles::OcumoCfg handed;
         if (Exists("Ocumo.cfg")) datafiles::ReadOcumoCfgFile(inst / "Ocumo.cfg", handed);
         EXPECT_EQ(handed.ViewPresets[0][1], "39");
         EXPECT_EQ(handed.ApuSoundSettings, (state::ApuSoundValues{{"右", "左"}, {"7", "3"}}));
         for (auto& started : p.processes.started) started.running = false;
         CloseAnswering(ui::Answer::No);
       }});
  EXPECT_EQ(ReadBack("VexlorPro.cfg").files.ViewTable[0][1], "39");
  EXPECT_FALSE(Exists("EyeRet.cfg"));
}

// EyeRet.cfg, handed back by the viewpoint program, is taken back by one rule on every path
// that takes it (Start, 視点設定, File > Save, the close): its values go into the program at
// once, and the file goes only once a settings file that holds them is written. A path that
// writes none, or a save that cannot be made (the settings files read-only), leaves it for
// the next start, the close's knowing end included.
enum class HandBackPath { Start, Viewpoint, FileSave, Close };

struct HandBackRun {
  const char* name;
  HandBackPath path;
  bool saveFails;
  bool stays;  // EyeRet.cfg is there after the path
};
void PrintTo(const HandBackRun& r, std::ostream* os) { *os << r.name; }

class HandBackTest : public MainWindowTest, public ::testing::WithParamInterface<HandBackRun> {};

TEST_P(HandBackTest, TheFileGoesOnlyOnceASettingsFileHoldsItsValues) {
  const HandBackRun& run = GetParam();
  const auto inst = p.dir.Path() / "inst";
  std::filesystem::remove(inst / "RandomFlight.cfg");
  const auto readOnly = [&](bool on) {
    for (const char* f : {"VexlorPro.cfg", "Other.cfg"})
      std::filesystem::permissions(inst / f, on ? std::filesystem::perms::owner_read
                                                : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  };
  Run({[&] {
    datafiles::EyeRetCfg handedBack{p.pro.files.ViewTable, {{"右", "左"}, {"7", "3"}}};
    handedBack.ViewPresets[0][0] = "555";
    datafiles::WriteEyeRetCfgFile(inst / "EyeRet.cfg", handedBack);
    readOnly(run.saveFails);
    switch (run.path) {
      case HandBackPath::Start:
        windows.frmMain.buttonStart.PerformClick();
        flight.form.Unload();
        break;
      case HandBackPath::Viewpoint:
        windows.frmMain.buttonOcumo.PerformClick();
        for (auto& started : p.processes.started) started.running = false;
        break;
      case HandBackPath::FileSave:
        p.ui.boxes.Expect(run.saveFails ? "設定値の保存" : "上書き保存", ui::Answer::Ok);
        windows.frmMain.mnuFileSave.Action()->trigger();
        break;
      case HandBackPath::Close:
        p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
        if (run.saveFails) {
          // Called off, then ended knowingly without the save.
          p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "VexlorPro を終了しません。");
          p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
          p.ui.boxes.Expect("設定値の保存", ui::Answer::Ok, "保存せずに VexlorPro を終了します。");
          windows.frmMain.buttonExit.PerformClick();
        }
        windows.frmMain.buttonExit.PerformClick();
        return;
    }
    EXPECT_EQ(p.pro.files.ViewTable[0][0], "555") << "taken back";
    EXPECT_EQ(Exists("EyeRet.cfg"), run.stays);
    readOnly(false);
    CloseAnswering(ui::Answer::No);
  }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  if (run.path == HandBackPath::Close) {
    EXPECT_EQ(Exists("EyeRet.cfg"), run.stays);
    readOnly(false);
  } else {
    EXPECT_FALSE(Exists("EyeRet.cfg")) << "the close's save holds its values";
  }
  if (!run.stays) {
    EXPECT_EQ(ReadBack(run.path == HandBackPath::FileSave ? "Other.cfg" : "VexlorPro.cfg").files.ViewTable[0][0], "555");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HandBackTest,
    ::testing::Values(HandBackRun{"Start", HandBackPath::Start, false, true},
                      HandBackRun{"Viewpoint", HandBackPath::Viewpoint, false, true},
                      HandBackRun{"FileSave", HandBackPath::FileSave, false, false},
                      HandBackRun{"FileSaveFails", HandBackPath::FileSave, true, true},
                      HandBackRun{"Close", HandBackPath::Close, false, false},
                      HandBackRun{"CloseSaveFails", HandBackPath::Close, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// "Yes" at the exit uses up only the random flight the Start took in: a RandomFlight.cfg
// the Start could not read (saved in UTF-8), told in its box, stays byte for byte, and so
// does one placed after the Start took in another.
struct RandomFlightAtExit {
  const char* name;
  bool readable;       // the file at the Start is the CP932 flight, else the same in UTF-8
  bool replacedAfter;  // another flight is written over it after the Start
};
void PrintTo(const RandomFlightAtExit& r, std::ostream* os) { *os << r.name; }

class RandomFlightAtExitTest : public MainWindowTest, public ::testing::WithParamInterface<RandomFlightAtExit> {};

TEST_P(RandomFlightAtExitTest, AFileTheRunDidNotTakeInOutlivesTheExit) {
  const RandomFlightAtExit& run = GetParam();
  const auto inst = p.dir.Path() / "inst";
  const std::string cp932 = RandomFlightBytes();
  p.dir.WriteBytes("inst/RandomFlight.cfg", run.readable ? cp932 : runtime::Cp932ToUtf8(cp932));
  std::string next = cp932;
  next.replace(next.find("=2007"), 5, "=2008");
  Run({[&] {
    if (!run.readable) {
      p.ui.boxes.Expect("ランダムフライト読込", ui::Answer::Ok,
                        "RandomFlight.cfg を読み込めません。\nファイル形式が不正です。\nUTF-8 で保存されています");
    }
    windows.frmMain.buttonStart.PerformClick();
    EXPECT_EQ(flight.opened, 1);
    EXPECT_EQ(p.pro.files.AirportTable[199].ICAO, run.readable ? "RJCC" : "");
    flight.form.Unload();
    if (run.replacedAfter) p.dir.WriteBytes("inst/RandomFlight.cfg", next);
    CloseAnswering(ui::Answer::Yes);
  }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
  if (!run.readable) {
    ASSERT_FALSE(p.ui.boxes.shown.empty());
    EXPECT_NE(p.ui.boxes.shown.front().text.find("\nファイルは削除せずに残します。"), std::string::npos);
  }
  ASSERT_TRUE(Exists("RandomFlight.cfg"));
  EXPECT_EQ(platform::ReadBinaryFile(inst / "RandomFlight.cfg"),
            run.replacedAfter ? next : runtime::Cp932ToUtf8(cp932));
}

INSTANTIATE_TEST_SUITE_P(Files, RandomFlightAtExitTest,
                         ::testing::Values(RandomFlightAtExit{"Utf8AtTheStart", false, false},
                                           RandomFlightAtExit{"Utf8AtTheStartMendedAfter", false, true},
                                           RandomFlightAtExit{"AnotherFlightPlacedAfterTheStart", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Values loaded while the main window shows (a resumed flight's) reach its option boxes,
// so the Start or the exit does not copy the old texts back over them.
TEST_F(MainWindowTest, OptionBoxesShowValuesLoadedLater) {
  state::ProContext seed;
  seed.svc = p.pro.svc;
  seed.boxes = &p.ui.boxes;
  mainfiles::ApplyDefaultSettings(seed);
  seed.engine.BgmMode = "MIDI";
  seed.main.SpeedCallOption = "OFF";
  ASSERT_TRUE(mainfiles::SaveSettingsFile(seed, "Resumed.cfg"));
  Run({[&] {
         windows.frmMain.comboBGM.SetText("MP3");
         ASSERT_TRUE(mainfiles::LoadSettingsFile(p.pro, "Resumed.cfg"));
       },
       [] {}, [] {}, [] {}, [] {}, [] {},  // the window's half-second timer shows them
       [&] {
         EXPECT_EQ(windows.frmMain.comboBGM.Text(), "MIDI");
         CloseAnswering(ui::Answer::No);
       }});
  EXPECT_EQ(p.pro.engine.BgmMode, "MIDI");
  EXPECT_EQ(p.pro.main.SpeedCallOption, "OFF");
}

TEST_F(MainWindowTest, ReportAdviceOnlyBeyondOneHundredAndOneFiles) {
  for (int i = 0; i < 101; ++i) p.dir.WriteBytes("inst/FlightReport/Report_" + std::to_string(i) + ".txt", "");
  Run({[&] { CloseAnswering(ui::Answer::No); }});
  EXPECT_EQ(p.ui.boxes.shown.size(), 1u);
}

TEST_F(MainWindowTest, ReportAdviceWithOneHundredAndTwoFiles) {
  for (int i = 0; i < 102; ++i) p.dir.WriteBytes("inst/FlightReport/Report_" + std::to_string(i) + ".txt", "");
  p.ui.boxes.Expect("フライトレポート", ui::Answer::Ok,
                    "フライトレポートのファイル数が１００を超えました。\n\nFlightReport フォルダー内のフライトレポートファイルを整理してください。");
  Run({[&] { CloseAnswering(ui::Answer::No); }});
  EXPECT_EQ(p.ui.boxes.PendingExpectations(), 0u);
}

struct PictureCase {
  int choice;
  double random;  // drawn for the random choice
  int picture;    // 1 to 5
};
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << "choice " << c.choice << ", drawn " << c.random << ", picture " << c.picture;
}

class PictureTest : public MainWindowTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, CabinAttendantPictureFollowsTheChoice) {
  state::ProContext r = ReadBack("Other.cfg");
  r.briefing.CabinAttendantChoice = static_cast<std::int16_t>(GetParam().choice);
  ASSERT_TRUE(mainfiles::SaveSettingsFile(r, "Other.cfg"));
  p.random.Push(GetParam().random);
  Run({[&] {
    // Without picture files each attendant has a placeholder of her own.
    const ui::Picture expected = briefing::CabinAttendantPlaceholder(GetParam().picture);
    const QImage* shown = windows.frmMain.Image1.Picture().Image();
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, *expected.Image());
    CloseAnswering(ui::Answer::No);
  }});
}

INSTANTIATE_TEST_SUITE_P(Choices, PictureTest,
                         ::testing::Values(PictureCase{2, 0, 2}, PictureCase{4, 0, 4}, PictureCase{7, 0, 5},
                                           PictureCase{0, 0.1, 1}, PictureCase{0, 0.7, 5}, PictureCase{0, 0.9, 5}),
                         [](const auto& info) {
                           const PictureCase& c = info.param;
                           return "Choice" + std::to_string(c.choice) +
                                  (c.choice == 0 ? "_Drawn0_" + std::to_string(static_cast<int>(c.random * 10 + 0.5)) : "");
                         });

class CaptainNameTest : public StartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CaptainNameTest, EmptyOrIsNullNameBecomesTheProgramsName) {
  p.ui.pump.After(100ms, [&] {
    windows.frmPass.tbxUserName.SetText(GetParam());
    windows.frmPass.tbxUserName.onKeyDown(13, 0);  // Enter in the name box starts as the button does
  });
  p.ui.pump.After(200ms, [&] {
    EXPECT_EQ(p.pro.main.CaptainName, "VexlorPro");
    EXPECT_EQ(windows.frmPass.tbxUserName.Text(), "VexlorPro");
    p.ui.boxes.Expect("設定値の保存", ui::Answer::No);
    windows.frmMain.buttonExit.PerformClick();
  });
  EXPECT_EQ(RunVexlorPro(p.ui.env, windows), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, CaptainNameTest, ::testing::Values("", "IsNull"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "Empty"); });

}  // namespace
}  // namespace vx::mainwindow
