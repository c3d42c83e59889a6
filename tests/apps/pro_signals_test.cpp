// The real VexlorPro ended by a signal closes as its main window's closing does: the
// viewpoint program it started ends with it and no shared memory of it stays behind. A
// second signal while the closing's question is up (VexlorPro.cfg still saved), or a signal
// while only a box of the start is up, ends it at once. A program it started that ends is reaped at once, not left
// as a zombie. One table runs each step of the close against each signal and a second Exit,
// another against new work (each button, menu item, key command, the heartbeat's landing
// signal), and one each departure board against each end; the end's wait for a hung
// VexlorEXP lasts its 10 s from its start, also when VexlorPro's end comes inside the
// flight's; a push handed over is stopped when the flight window was closed first, and a
// hand-back of the viewpoint program outlives a save that could not be made, and a resume
// (one in this run, one after a crash). Another table
// ends the program every way after each window whose OK changes a file was confirmed: each
// change is in its file; and one ends the flight every way with the briefing sheet, a
// picker and its editor open: they go with the flight.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <X11/keysym.h>

#include "briefing/frm_ca.h"
#include "briefing/frm_pb.h"
#include "briefing/frm_picker.h"
#include "briefing/frm_tob.h"
#include "briefing/frm_tset.h"
#include "briefing/frm_voice_settings.h"
#include "briefing/registration_editors.h"
#include "mainwindow/frm_key_settings.h"
#include "platform/shared_memory.h"
#include "platform/text_file.h"
#include "runtime/cp932.h"
#include "support/briefing_sheet.h"
#include "support/processes.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"
#include "support/start_up_window.h"
#include "support/time_limits.h"
#include "support/x11_desktop.h"
#include "ui/form_layout.h"
#include "ui/twips.h"
#include "viewpoint/frm_door_set.h"
#include "viewpoint/frm_ocumo.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kOcumoX = 76, kOcumoY = 300;      // frmMain.buttonOcumo, below the menu bar
constexpr int kExitX = 340, kExitY = 300;        // frmMain.buttonExit
constexpr const char* kChannels[] = {"VEXLORPRO_EYE", "VEXLORPRO_VOL", "VEXLORPRO_STAB", "VEXLORPRO_DATA"};

using briefing::FrmPicker;
using briefing::FrmTobLayout;
using briefing::PickerKind;
using test::Await;
using test::ComesWithin;
using test::ProcessState;

class ProSignalsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    const char* build = std::getenv("VX_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    sample = fs::path(build) / "sample-installation";
    if (!fs::exists(sample / "ExePro" / "VexlorPro")) GTEST_SKIP() << "no sample installation in " << sample;
    // One connection for all the tests: a display whose last client goes resets itself,
    // and a test that opened it just then would find none.
    static const std::unique_ptr<test::X11Desktop> shared = test::X11Desktop::Open();
    desktop = shared.get();
    ASSERT_NE(desktop, nullptr) << "display without XTEST";
  }

  void TearDown() override { EndAll(); }

  // A fresh installation and stand-in.
  void Prepare() {
    work.emplace();
    run.emplace();
    base = work->Path() / "base";
    test::CopyInstallation(sample, base);
    channelPrefix = test::UniqueName("vxsig") + "_";
    standin.emplace(run->Path() / "vexlor-sim", "", std::vector<std::string>{});
  }

  // VexlorPro started on a fresh installation (changed first by `beforeStart`), up to its
  // main window.
  void StartToMainWindow(const std::function<void()>& beforeStart = {}) {
    Prepare();
    if (beforeStart) beforeStart();
    StartVexlorPro();
    const auto main = test::PassStartUpWindow(*desktop, "VEXLOR-PRO  v3.02", 10s);
    ASSERT_NE(main, 0u) << "no main window";
    mainWindow = main;
    std::this_thread::sleep_for(300ms);
  }

  // The same with the viewpoint program started from the main window.
  void StartWithViewpointProgram(const std::function<void()>& beforeStart = {}) {
    StartToMainWindow(beforeStart);
    if (HasFatalFailure()) return;
    StartViewpointProgram();
  }

  // The viewpoint program started with the main window's 視点設定, up to the end of its start.
  void StartViewpointProgram() {
    for (int attempt = 0; attempt < 3 && ocumoPid <= 0; ++attempt) {
      desktop->Raise(mainWindow);  // the flight's windows may cover it
      std::this_thread::sleep_for(300ms);
      desktop->Click(mainWindow, kOcumoX, kOcumoY);
      Await([&] { return (ocumoPid = Started("Ocumo")) > 0; }, 10s);
    }
    ASSERT_GT(ocumoPid, 0) << "the viewpoint program did not start";
    ASSERT_NE(desktop->WaitForWindow("Ocumo  v2.25", 15s), 0u) << "no viewpoint window";
    // Its start sequence ends with the first preset view set; its poll runs from then on.
    ASSERT_TRUE(Await([&] { return standin->Ctl({"log"}).out.find("\"kind\":\"eye\",\"mode\":4") != std::string::npos; },
                      15s))
        << "the viewpoint program's start did not end";
  }

  void StartVexlorPro() {
    const std::map<std::string, std::string> overrides = {
        {"XDG_RUNTIME_DIR", run->Str()},       {"SDL_AUDIODRIVER", "dummy"},   {"QT_QPA_PLATFORM", "xcb"},
        {"QT_ENABLE_HIGHDPI_SCALING", "0"},    {"QT_SCALE_FACTOR", "1"},       {"VX_CHANNEL_PREFIX", channelPrefix},
        {"VOVU_STANDIN_LOG", (work->Path() / "board.log").string()},
    };
    const fs::path program = base / "ExePro" / "VexlorPro";
    proPid = test::StartProgram(program, overrides, work->Path() / "vexlorpro.out");
    ASSERT_GT(proPid, 0) << "cannot start " << program;
  }

  // A running process of the installation's program `name`; 0 when none.
  pid_t Started(const std::string& name) const {
    const std::vector<pid_t> pids = test::ProcessesUnder(base / "ExePro" / name);
    return pids.empty() ? 0 : pids.front();
  }

  // Sends VexlorPro the signal; false when it has ended already (its id reaped, never a
  // signal to every process).
  bool Signal(int signal) const { return proPid > 0 && kill(proPid, signal) == 0; }

  bool ProExited(int& status, std::chrono::milliseconds limit = 15s) {
    if (proPid <= 0 || !Await([&] { return waitpid(proPid, &status, WNOHANG) == proPid; }, limit)) return false;
    proPid = -1;
    return true;
  }

  // VexlorPro ended after `after`, at once (not waiting for anything the user would do),
  // by its own ending path (exit code 0), not killed.
  void ExpectEndedCleanly(const char* after) {
    int status = 0;
    ASSERT_TRUE(ProExited(status, 10s)) << "VexlorPro did not end after " << after;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
  }

  // Answers the question of the closing (No: the settings file stays as it is).
  void AnswerClosingQuestion() {
    const auto box = desktop->WaitForBox("設定値の保存", 10s);
    if (!box) return;
    EXPECT_TRUE(desktop->Answer(box, XK_n)) << "the question stays up";
  }

  // Exit on the main window, brought to the front first (the flight's windows may cover it).
  void ClickExit() {
    desktop->Raise(mainWindow);
    std::this_thread::sleep_for(300ms);
    desktop->Click(mainWindow, kExitX, kExitY);
  }

  // Answers the next box titled "設定値の保存" with `key` (Return: Yes, or OK); false when
  // none came.
  bool AnswerSaveBox(unsigned long key) {
    const auto box = desktop->WaitForBox("設定値の保存", 15s);
    return box && desktop->Answer(box, key);
  }

  std::vector<std::string> ChannelObjectsLeft() const {
    std::vector<std::string> left;
    for (const char* name : kChannels) {
      const std::string object = platform::SharedMemory::ObjectName(channelPrefix, name);
      for (const std::string& n : {object, object + ".init"}) {
        if (fs::exists("/dev/shm" + n)) left.push_back(n);
      }
    }
    return left;
  }

  void EndAll() {
    if (proPid > 0) {
      kill(proPid, SIGKILL);
      waitpid(proPid, nullptr, 0);
      proPid = -1;
    }
    if (ocumoPid > 0) kill(ocumoPid, SIGKILL);
    ocumoPid = -1;
    if (work) {
      EXPECT_EQ(test::SanitizerReports(work->Path() / "vexlorpro.out"), "");
    }
    for (const char* name : kChannels) platform::SharedMemory::Remove(channelPrefix, name);
    standin.reset();
    run.reset();
    work.reset();
  }

  fs::path sample, base;
  test::X11Desktop* desktop = nullptr;
  std::optional<test::TempDir> work, run;
  std::optional<test::StandinProcess> standin;
  std::string channelPrefix;
  test::X11Desktop::WindowId mainWindow = 0;
  pid_t proPid = -1;
  pid_t ocumoPid = -1;
};

// The bytes of a file and when it was last written.
std::pair<std::string, fs::file_time_type> Written(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(in), {}), fs::last_write_time(file)};
}

TEST_F(ProSignalsTest, AnEndingSignalClosesTheProgramAsItsWindowDoesAndEndsTheViewpointProgram) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    StartWithViewpointProgram();
    if (HasFatalFailure()) return;
    ASSERT_NE(ProcessState(ocumoPid), 0);
    ASSERT_TRUE(Signal(signal));
    AnswerClosingQuestion();
    int status = 0;
    ASSERT_TRUE(ProExited(status)) << "VexlorPro did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
    EXPECT_TRUE(Await([&] { return ProcessState(ocumoPid) == 0 || ProcessState(ocumoPid) == 'Z'; }, 5s))
        << "the viewpoint program outlived VexlorPro";
    EXPECT_FALSE(fs::exists(base / "Ocumo.cfg"));
    EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
    EndAll();
  }
}

TEST_F(ProSignalsTest, AProgramThatEndsIsReapedAtOnce) {
  StartWithViewpointProgram();
  if (HasFatalFailure()) return;
  fs::remove(base / "Ocumo.cfg");  // the viewpoint program ends within its 50 ms poll
  EXPECT_TRUE(Await([&] { return ProcessState(ocumoPid) == 0; }, 5s))
      << "still there in state " << ProcessState(ocumoPid);
  EXPECT_NE(ProcessState(proPid), 0) << "VexlorPro runs on";
  ocumoPid = -1;
  // A normal end leaves no shared memory either.
  ASSERT_TRUE(Signal(SIGTERM));
  AnswerClosingQuestion();
  int status = 0;
  ASSERT_TRUE(ProExited(status));
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// What VexlorPro's standard error says of the saves of an end that a second signal cut
// short, VexlorPro.cfg saved.
constexpr const char* kSavedAtOnce =
    "VexlorPro: 「設定値の保存」 終了の合図を重ねて受けたため、答えを待たずに VexlorPro を終了します。\n"
    "設定値を「 VexlorPro.cfg 」に保存しました。";

// The closing's question is up when a second signal comes: the program ends at once,
// without waiting for the answer, VexlorPro.cfg saved all the same and its standard error
// saying so; no shared memory of it left.
TEST_F(ProSignalsTest, ASecondSignalWhileTheSaveQuestionIsUpEndsTheProgramAtOnceSavingVexlorProCfg) {
  StartToMainWindow();
  if (HasFatalFailure()) return;
  const auto settings = Written(base / "VexlorPro.cfg");
  ASSERT_TRUE(Signal(SIGTERM));
  // Up on the screen, the box is up for the program too: it counts its boxes before it shows one.
  ASSERT_NE(desktop->WaitForBox("設定値の保存", 10s), 0u) << "no question whether to save";
  ASSERT_TRUE(Signal(SIGTERM));
  ExpectEndedCleanly("the second signal");
  if (HasFatalFailure()) return;
  EXPECT_NE(Written(base / "VexlorPro.cfg"), settings) << "the settings file was not written";
  const std::string said = Written(work->Path() / "vexlorpro.out").first;
  EXPECT_NE(said.find(kSavedAtOnce), std::string::npos) << said;
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// The box that says the lock cannot be trusted is up before the start-up window (whose
// title is the same, but which is no box): a signal ends the program.
TEST_F(ProSignalsTest, ASignalWhileOnlyTheStartUpBoxIsUpEndsTheProgram) {
  Prepare();
  fs::create_symlink(work->Path() / "elsewhere", run->Path() / "vexlor-sim" / "VexlorPro.lock");
  ASSERT_NO_FATAL_FAILURE(StartVexlorPro());
  ASSERT_NE(desktop->WaitForBox("VexlorPro", 30s), 0u) << "no box about the lock";
  ASSERT_TRUE(Signal(SIGTERM));
  ExpectEndedCleanly("the signal");
  if (HasFatalFailure()) return;
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// The main window's load cannot read the settings file (saved with a UTF-8 mark) and says
// so in its box: a signal then ends the program at once, as under the start-up box, with
// no question whether to save settings that never loaded. The file stays as it was, its
// copy kept beside it, and no shared memory of the run is left.
TEST_F(ProSignalsTest, ASignalWhileTheLoadsSettingsBoxIsUpEndsTheProgramWithoutTheSaveQuestion) {
  Prepare();
  const fs::path settings = base / "VexlorPro.cfg";
  const std::string spoiled = "\xEF\xBB\xBF" + Written(settings).first;
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << spoiled;
  const auto before = Written(settings);
  ASSERT_NO_FATAL_FAILURE(StartVexlorPro());
  const auto box = test::PassStartUpWindow(*desktop, "CFG Read", 15s);
  ASSERT_NE(box, 0u) << "no box about the settings file";
  ASSERT_TRUE(Signal(SIGTERM));
  int status = 0;
  bool ended = false, question = false;
  test::Await([&] {
    question = desktop->FindWindow("設定値の保存") != 0;
    ended = waitpid(proPid, &status, WNOHANG) == proPid;
    return question || ended;
  }, 60s);
  if (ended) proPid = -1;
  EXPECT_FALSE(question) << "the question whether to save came over the load's box";
  ASSERT_TRUE(ended) << "VexlorPro did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
  EXPECT_EQ(Written(settings), before) << "the settings file was written";
  EXPECT_EQ(Written(base / "VexlorPro.cfg.読込失敗").first, spoiled) << "the copy kept aside";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// The settings file did not load (saved in UTF-8), so the closing a signal brings cannot
// save it: the closing is called off, its box saying so, and the program runs on at its
// main window. The next signal closes again and, the failure told, ends the program without
// the save. The file stays as it was, and no shared memory of the run is left.
TEST_F(ProSignalsTest, ASignalWhoseSaveCannotBeMadeLeavesTheProgramRunningAndTheNextOneEndsIt) {
  Prepare();
  const fs::path settings = base / "VexlorPro.cfg";
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" + Written(settings).first;
  const auto before = Written(settings);
  ASSERT_NO_FATAL_FAILURE(StartVexlorPro());
  const auto loadBox = test::PassStartUpWindow(*desktop, "CFG Read", 15s);
  ASSERT_NE(loadBox, 0u) << "no box about the settings file";
  ASSERT_TRUE(desktop->Answer(loadBox, XK_Return));
  mainWindow = desktop->WaitForWindow("VEXLOR-PRO  v3.02", 10s);
  ASSERT_NE(mainWindow, 0u) << "no main window";

  ASSERT_TRUE(Signal(SIGTERM));
  AnswerClosingQuestion();
  const auto calledOff = desktop->WaitForBox("設定値の保存", 10s);
  ASSERT_NE(calledOff, 0u) << "no box about the save";
  ASSERT_TRUE(desktop->Answer(calledOff, XK_Return));
  int status = 0;
  ASSERT_FALSE(ProExited(status, 2s)) << "the program ended with its save not made";
  EXPECT_TRUE(desktop->Shown(mainWindow)) << "the main window has gone";
  EXPECT_EQ(Written(settings), before);

  ASSERT_TRUE(Signal(SIGTERM));
  AnswerClosingQuestion();
  const auto told = desktop->WaitForBox("設定値の保存", 10s);
  ASSERT_NE(told, 0u) << "no box saying what is not saved";
  ASSERT_TRUE(desktop->Answer(told, XK_Return));
  ExpectEndedCleanly("the second signal's closing");
  if (HasFatalFailure()) return;
  EXPECT_EQ(Written(settings), before) << "the settings file was written";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// A flight under way, its call-out program and a viewpoint program started by VexlorPro.
class ProSignalsFlightTest : public ProSignalsTest {
 protected:
  static constexpr int kStartX = 212, kStartY = 300;  // frmMain.buttonStart

  void TearDown() override {
    if (!base.empty()) {
      // The companion programs and the departure board, whoever started it.
      for (const pid_t pid : test::ProcessesUnder(base)) kill(pid, SIGKILL);
      ocumoPid = -1;  // among them
    }
    ProSignalsTest::TearDown();
  }

  // The briefing sheet closed by its close box: the flight's key commands work once no
  // window that takes typed input is open.
  void CloseSheet() {
    const auto sheet = desktop->WaitForWindow("Takeoff Briefing", 10s);
    ASSERT_NE(sheet, 0u) << "no briefing sheet";
    desktop->PressCloseBox(sheet);
    ASSERT_TRUE(Await([&] { return desktop->FindWindow("Takeoff Briefing") == 0; }, 10s)) << "the sheet stayed";
  }

  // A click on the flight window's button at `x` (Help 254, × 290), the window brought to
  // the front first; false when it is not there or covered. The flight window has no title:
  // it is the one of its size (4560 x 1020 twips).
  bool ClickFlightWindow(int x) {
    const auto flight = desktop->FindWindowOfSize(304, 68);
    if (!flight) return false;
    desktop->Raise(flight);
    std::this_thread::sleep_for(300ms);
    return desktop->Click(flight, x, 11);
  }
  static constexpr int kFlightHelpX = 254, kFlightCloseX = 290;

  // The departure board programs of the installation that run.
  std::vector<pid_t> Boards() const { return test::ProcessesUnder(base / "vovu030"); }

  // VexlorPro up to a flight under way with its briefing sheet closed, so that the flight's
  // key commands work; the installation changed first by `beforeStart`.
  void StartFlightForKeys(const std::function<void()>& beforeStart = {}) {
    StartToMainWindow(beforeStart);
    if (HasFatalFailure()) return;
    StartFlight();
    if (HasFatalFailure()) return;
    CloseSheet();
  }

  // The flight's VexlorEXP stopped, so that it hangs; 0 when none runs.
  pid_t HangCallOutProgram() {
    const pid_t exp = Started("VexlorEXP");
    return exp > 0 && kill(exp, SIGSTOP) == 0 ? exp : 0;
  }

  // C A `group` typed through the key hook, and the departure board it brings up (shown by
  // VexlorPro's group, or by VexlorEXP's inspection view that the group hands over).
  // Typed again when no board comes, as the user types again what did nothing.
  void ShowBoard(const char* group) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      ASSERT_EQ(standin->Ctl({"key", "C", "A", group}).exitCode, 0);
      if (Await([&] { return !Boards().empty(); }, 30s)) return;
    }
    std::string keys;
    std::istringstream log(standin->Ctl({"log"}).out);
    for (std::string line; std::getline(log, line);)
      if (line.find("\"kind\":\"hook-key\"") != std::string::npos) keys += line + "\n";
    FAIL() << "no board shown; the keys handed on:\n" << keys;
  }

  // The main settings file with the view switch off: the boarding group then shows the
  // departure board itself instead of handing the inspection view to VexlorEXP.
  void ViewSwitchOff() {
    std::vector<std::string> lines = platform::ReadTextLines(base / "VexlorPro.cfg");
    const auto label = std::find(lines.begin(), lines.end(), ";視点切替");
    ASSERT_TRUE(label != lines.end() && label + 1 != lines.end()) << "no view switch in VexlorPro.cfg";
    *(label + 1) = "=OFF";
    platform::WriteTextLinesAtomic(base / "VexlorPro.cfg", lines);
  }

  // Start pressed on the main window: the briefing sheet and the call-out program's window.
  void StartFlight() {
    fs::remove(base / "FlightRestart.cfg");  // a fresh flight, no question about resuming
    test::X11Desktop::WindowId sheet = 0;
    for (int attempt = 0; attempt < 3 && !sheet; ++attempt) {
      desktop->Raise(mainWindow);
      std::this_thread::sleep_for(300ms);
      desktop->Click(mainWindow, kStartX, kStartY);
      sheet = desktop->WaitForWindow("Takeoff Briefing", 30s);
    }
    ASSERT_NE(sheet, 0u) << "no briefing sheet";
    ASSERT_NE(desktop->WaitForWindow("VexlorEXP", 30s), 0u) << "no call-out window";
    ASSERT_TRUE(fs::exists(base / "vexlorEXP.cfg"));
  }

  // The flight log as an editor leaves it, before the start: saved again in UTF-8, its last
  // line without a line end; with the mileage the settings file holds and the reports there.
  void PrepareUserLog() {
    userLog = "フライト実日時,機材,便名,\r\n2000/01/01 09:00,B767,1205,";
    std::ofstream(base / "FlightReport" / "FlightReport.csv", std::ios::binary) << userLog;
    mileageBefore = SavedMileage();
    reportsBefore = FlightReports();
  }

  // The mileage VexlorPro.cfg holds (the value after ";マイル"); 0, its default, in a file
  // that does not reach it.
  double SavedMileage() const {
    const std::vector<std::string> lines = platform::ReadTextLines(base / "VexlorPro.cfg");
    const auto label = std::find(lines.begin(), lines.end(), ";マイル");
    if (label == lines.end() || label + 1 == lines.end() || !(label + 1)->starts_with("=")) return 0;
    return std::stod((label + 1)->substr(1));
  }

  std::vector<std::string> FlightReports() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(base / "FlightReport")) {
      if (entry.path().filename().string().starts_with("Report_")) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Once VexlorPro has ended: the flight is recorded once, whole, in every place: one report
  // more, the log's own lines and, after a line end, one line of the flight's in the log's
  // own encoding (UTF-8), and the saved mileage grown by the miles of that line.
  void ExpectFlightRecordedOnce() {
    EXPECT_EQ(FlightReports().size(), reportsBefore.size() + 1) << "one report of the flight";
    std::ifstream in(base / "FlightReport" / "FlightReport.csv", std::ios::binary);
    const std::string log(std::istreambuf_iterator<char>(in), {});
    ASSERT_TRUE(log.starts_with(userLog + "\r\n")) << "the log's own lines, then a line end:\n" << log;
    std::string line = log.substr(userLog.size() + 2);
    ASSERT_TRUE(line.ends_with("\r\n")) << line;
    line.resize(line.size() - 2);
    ASSERT_EQ(line.find('\n'), std::string::npos) << "one line of the flight:\n" << log;
    EXPECT_NE(runtime::FirstNonAsciiOfUtf8Text(line), std::string::npos) << "in UTF-8, as the log is: " << line;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 81u) << line;
    const double miles = std::stod(fields[60]);  // 飛行距離マイル
    ASSERT_GT(miles, 0) << "a flight of no length says nothing of the mileage";
    EXPECT_NEAR(SavedMileage() - mileageBefore, miles, 0.5 + 1e-6) << "the saved mileage holds the flight, once";
  }

  std::string userLog;
  double mileageBefore = 0;
  std::vector<std::string> reportsBefore;

  // The simulator's pushback state (0 pushing, 3 stopped).
  long long PushbackState() const { return std::stoll(standin->Ctl({"get", "0x31F4", "4"}).out); }

  // A simulator variable's value, {offset, size}.
  long long SimValue(const char* offset, const char* size) const {
    return std::stoll(standin->Ctl({"get", offset, size}).out);
  }

  // A long straight push handed to the call-out program as the main program hands it over
  // (vexlorPB.cfg), under way on the stand-in: the simulator's own pushback, or with
  // `slew` a slew push.
  void StartPushback(bool slew = false) {
    platform::WriteTextLinesAtomic(base / "vexlorPB.cfg", {"=1", slew ? "=0" : "=1", "=100", "=0", "=0", "=500", "=右",
                                                           "=1", "=30", "=北", "=0"});
    EXPECT_TRUE(test::Await([&] { return slew ? SimValue("0x05DC", "2") == 1 : PushbackState() == 0; }, 60s))
        << "the push did not start";
  }
};

// Two signals in flight, a pushback under way: the first brings the closing's question, the
// second ends the program at once, saving VexlorPro.cfg only. The companion programs end
// with it as at the close, the call-out program by its deleted files, stopping the push:
// when VexlorPro has ended, none of the installation's programs runs, the aircraft is no
// longer pushed, the control files are gone and no shared memory of the run is left.
TEST_F(ProSignalsFlightTest, ASecondSignalInFlightEndsTheCompanionProgramsToo) {
  StartWithViewpointProgram();
  if (HasFatalFailure()) return;
  StartFlight();
  if (HasFatalFailure()) return;
  ASSERT_GT(Started("VexlorEXP"), 0);
  StartPushback();
  if (HasFailure()) return;
  const auto settings = Written(base / "VexlorPro.cfg");
  ASSERT_TRUE(Signal(SIGTERM));
  ASSERT_NE(desktop->WaitForWindow("設定値の保存", 30s), 0u) << "no question whether to save";
  ASSERT_TRUE(Signal(SIGTERM));
  int status = 0;
  ASSERT_TRUE(ProExited(status, 60s)) << "VexlorPro did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
  EXPECT_EQ(PushbackState(), 3) << "the aircraft is still being pushed";
  for (const char* file : {"vexlorEXP.cfg", "Ocumo.cfg", "vexlorPB.cfg"}) EXPECT_FALSE(fs::exists(base / file)) << file;
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
  EXPECT_NE(Written(base / "VexlorPro.cfg"), settings) << "the settings file was not written";
}

// How VexlorPro is ended while its call-out program hangs in the middle of a push.
enum class Ending { ExitAnsweredNo, SignalAnsweredNo, TwoSignals };

struct HungCallOutEnd {
  const char* name;
  bool slew;  // a slew push, else the simulator's own pushback
  Ending ending;
};
void PrintTo(const HungCallOutEnd& e, std::ostream* os) { *os << e.name; }

class HungCallOutTest : public ProSignalsFlightTest, public ::testing::WithParamInterface<HungCallOutEnd> {};

// The call-out program hangs (stopped) during a push, and VexlorPro is ended, by its Exit
// or by signals, saving or not. VexlorPro waits for it, closes it, and since it could not
// stop its push, stops the push itself before it lets go of the simulator: the simulator's
// pushback at rest (state 3), or the slew off with its rates at rest, and the aircraft no
// longer moving. Then it frees the shared memories, which no program holds any more: no
// program of the installation runs, and nothing of the run is left in /dev/shm, however
// the end came.
TEST_P(HungCallOutTest, VexlorProClosesItStopsThePushAndLeavesNothingBehind) {
  const HungCallOutEnd& run = GetParam();
  StartToMainWindow();
  if (HasFatalFailure()) return;
  StartFlight();
  if (HasFatalFailure()) return;
  const pid_t exp = Started("VexlorEXP");
  ASSERT_GT(exp, 0);
  StartPushback(run.slew);
  if (HasFailure()) return;
  ASSERT_EQ(kill(exp, SIGSTOP), 0);
  switch (run.ending) {
    case Ending::ExitAnsweredNo:
      desktop->Raise(mainWindow);  // the flight's windows are over it
      std::this_thread::sleep_for(300ms);
      ASSERT_TRUE(desktop->Click(mainWindow, kExitX, kExitY));
      AnswerClosingQuestion();
      break;
    case Ending::SignalAnsweredNo:
      ASSERT_TRUE(Signal(SIGTERM));
      AnswerClosingQuestion();
      break;
    case Ending::TwoSignals:
      ASSERT_TRUE(Signal(SIGTERM));
      ASSERT_NE(desktop->WaitForWindow("設定値の保存", 30s), 0u) << "no question whether to save";
      ASSERT_TRUE(Signal(SIGTERM));
      break;
  }
  int status = 0;
  ASSERT_TRUE(ProExited(status, 60s)) << "VexlorPro did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
  if (run.slew) {
    EXPECT_EQ(SimValue("0x05DC", "2"), 0) << "the slew is still on";
    EXPECT_EQ(SimValue("0x05EB", "1"), 0) << "the slew still pushes";
    EXPECT_EQ(SimValue("0x05E6", "2"), 0) << "the slew still turns";
  } else {
    EXPECT_EQ(PushbackState(), 3) << "the aircraft is still being pushed";
  }
  EXPECT_TRUE(test::Await([&] { return SimValue("0x02B4", "4") == 0; }, 10s)) << "the aircraft still moves";
  for (const char* file : {"vexlorEXP.cfg", "vexlorPB.cfg"}) EXPECT_FALSE(fs::exists(base / file)) << file;
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HungCallOutTest,
    ::testing::Values(HungCallOutEnd{"SimulatorPushbackExitAnsweredNo", false, Ending::ExitAnsweredNo},
                      HungCallOutEnd{"SimulatorPushbackSignalAnsweredNo", false, Ending::SignalAnsweredNo},
                      HungCallOutEnd{"SlewPushTwoSignals", true, Ending::TwoSignals}),
    [](const auto& info) { return std::string(info.param.name); });

// The close's steps that something can come in during, through the real program: the wait
// for the viewpoint program's hand-back (a slow one, stopped until the signal has come), the
// question "設定値の保存", the box of a save that cannot be made (VexlorPro.cfg read-only),
// and the end's wait for a call-out program that hangs in a push. What can come in: each
// ending signal, two signals one after the other, and a second Exit (the Exit button, or
// the close box while a box is up).
// The end's release of the links has no wait and no box: nothing can come in during it.
enum class CloseStepAt { ViewpointReturn, Question, FailedSaveBox, CallOutWait };
enum class Arrival { Term, Hup, Int, TwoSignals, SignalsTogether, SecondExit };

struct CloseRow {
  const char* name;
  CloseStepAt step;
  Arrival arrival;
  // What the user gets: the program ends then, with no other answer; VexlorPro.cfg written;
  // EyeRet.cfg, which the viewpoint program handed back, kept for the next start; what the
  // standard error says of the saves of an end at once (none at another end).
  bool endsAtOnce;
  bool saved;
  bool handBackKept;
  const char* toldAtOnce = nullptr;
};
void PrintTo(const CloseRow& r, std::ostream* os) { *os << r.name; }

class CloseTableTest : public ProSignalsFlightTest, public ::testing::WithParamInterface<CloseRow> {
 protected:
  void Arrive(Arrival arrival, bool boxUp) {
    switch (arrival) {
      case Arrival::Term: ASSERT_TRUE(Signal(SIGTERM)); break;
      case Arrival::Hup: ASSERT_TRUE(Signal(SIGHUP)); break;
      case Arrival::Int: ASSERT_TRUE(Signal(SIGINT)); break;
      case Arrival::TwoSignals:
        ASSERT_TRUE(Signal(SIGTERM));
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(Signal(SIGTERM));
        break;
      case Arrival::SignalsTogether:
        // Two that come before the program can answer the first (held, then let go at once).
        ASSERT_TRUE(Signal(SIGSTOP));
        ASSERT_TRUE(Signal(SIGTERM));
        ASSERT_TRUE(Signal(SIGINT));
        ASSERT_TRUE(Signal(SIGCONT));
        break;
      case Arrival::SecondExit:
        // Under a box the Exit button cannot be reached; the window's close box can.
        if (boxUp) {
          desktop->PressCloseBox(mainWindow);
        } else {
          ClickExit();
        }
        break;
    }
  }
};

TEST_P(CloseTableTest, WhatTheUserGets) {
  const CloseRow& row = GetParam();
  const bool viewpoint = row.step == CloseStepAt::ViewpointReturn || row.step == CloseStepAt::Question;
  const auto readOnlySettings = [&] {
    fs::permissions(base / "VexlorPro.cfg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  };
  if (viewpoint) {
    StartWithViewpointProgram();
  } else if (row.step == CloseStepAt::FailedSaveBox) {
    StartToMainWindow(readOnlySettings);
  } else {
    StartToMainWindow();
  }
  if (HasFatalFailure()) return;
  const auto settings = Written(base / "VexlorPro.cfg");
  pid_t exp = 0;
  std::chrono::steady_clock::time_point arrived;
  switch (row.step) {
    case CloseStepAt::ViewpointReturn:
      ASSERT_EQ(kill(ocumoPid, SIGSTOP), 0);  // slow to hand back
      ClickExit();
      ASSERT_TRUE(Await([&] { return !fs::exists(base / "Ocumo.cfg"); }, 10s)) << "the close did not begin";
      Arrive(row.arrival, false);
      std::this_thread::sleep_for(300ms);
      if (ProcessState(ocumoPid) == 'T') kill(ocumoPid, SIGCONT);  // it hands back and ends
      break;
    case CloseStepAt::Question:
      ClickExit();
      ASSERT_NE(desktop->WaitForBox("設定値の保存", 15s), 0u) << "no question whether to save";
      ASSERT_TRUE(Await([&] { return fs::exists(base / "EyeRet.cfg"); }, 10s)) << "nothing handed back";
      Arrive(row.arrival, true);
      break;
    case CloseStepAt::FailedSaveBox:
      ClickExit();
      ASSERT_TRUE(AnswerSaveBox(XK_n)) << "no question whether to save";
      ASSERT_NE(desktop->WaitForBox("設定値の保存", 15s), 0u) << "no box about the save";
      Arrive(row.arrival, true);
      break;
    case CloseStepAt::CallOutWait:
      StartFlight();
      if (HasFatalFailure()) return;
      exp = Started("VexlorEXP");
      ASSERT_GT(exp, 0);
      StartPushback();
      if (HasFailure()) return;
      ASSERT_EQ(kill(exp, SIGSTOP), 0);
      ClickExit();
      AnswerClosingQuestion();
      // The end has told the call-out program to end and waits for it, 10 s at most.
      ASSERT_TRUE(Await([&] { return !fs::exists(base / "vexlorEXP.cfg"); }, 30s)) << "the end did not begin";
      std::this_thread::sleep_for(7s);
      arrived = std::chrono::steady_clock::now();
      Arrive(row.arrival, false);
      break;
  }
  if (HasFatalFailure()) return;

  if (!row.endsAtOnce) {
    switch (row.step) {
      case CloseStepAt::ViewpointReturn:
      case CloseStepAt::Question:
        // The question comes (or stays) and is answered Yes.
        ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "the question whether to save did not come";
        break;
      case CloseStepAt::FailedSaveBox: {
        // The box stays; answered, the close is called off, and the next Exit ends the
        // program knowingly without the save.
        ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "the box about the save went";
        int status = 0;
        ASSERT_FALSE(ProExited(status, 2s)) << "the program ended with its save not made";
        ClickExit();
        ASSERT_TRUE(AnswerSaveBox(XK_n)) << "no question at the next Exit";
        ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no box saying what is not saved";
        break;
      }
      case CloseStepAt::CallOutWait:
        break;
    }
  }
  if (row.step == CloseStepAt::CallOutWait) {
    // The wait kept its deadline, 3 s after the arrival, when the end closes the call-out
    // program: one begun again then would have closed it no sooner than 10 s after it.
    // (What the end does after it, a busy machine may make as slow as it likes.)
    ASSERT_TRUE(Await([&] { return ProcessState(exp) == 0 || ProcessState(exp) == 'Z'; }, 20s))
        << "the hung VexlorEXP was never closed";
    EXPECT_LT(std::chrono::steady_clock::now() - arrived, 10s) << "the end's wait was lengthened";
  }
  int status = 0;
  ASSERT_TRUE(ProExited(status, 60s)) << "VexlorPro did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
  if (row.step == CloseStepAt::CallOutWait) {
    EXPECT_EQ(PushbackState(), 3) << "the aircraft is still being pushed";
  }
  EXPECT_EQ(Written(base / "VexlorPro.cfg") != settings, row.saved) << "VexlorPro.cfg";
  const std::string said = Written(work->Path() / "vexlorpro.out").first;
  EXPECT_EQ(said.find("終了の合図を重ねて受けたため") != std::string::npos, row.endsAtOnce) << said;
  if (row.toldAtOnce) {
    EXPECT_NE(said.find(row.toldAtOnce), std::string::npos) << said;
  }
  if (viewpoint) {
    EXPECT_EQ(fs::exists(base / "EyeRet.cfg"), row.handBackKept) << "EyeRet.cfg";
  }
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

constexpr bool kAtOnce = true, kGoesOn = false, kSaved = true, kNotSaved = false, kKept = true, kTaken = false;

INSTANTIATE_TEST_SUITE_P(
    Steps, CloseTableTest,
    ::testing::Values(
        // With no box up a signal or a second Exit adds nothing: the question comes, the
        // answer's save is made and the session handed back is in it.
        CloseRow{"ViewpointReturnTerm", CloseStepAt::ViewpointReturn, Arrival::Term, kGoesOn, kSaved, kTaken},
        CloseRow{"ViewpointReturnHup", CloseStepAt::ViewpointReturn, Arrival::Hup, kGoesOn, kSaved, kTaken},
        CloseRow{"ViewpointReturnInt", CloseStepAt::ViewpointReturn, Arrival::Int, kGoesOn, kSaved, kTaken},
        CloseRow{"ViewpointReturnTwoSignals", CloseStepAt::ViewpointReturn, Arrival::TwoSignals, kGoesOn, kSaved,
                 kTaken},
        CloseRow{"ViewpointReturnSecondExit", CloseStepAt::ViewpointReturn, Arrival::SecondExit, kGoesOn, kSaved,
                 kTaken},
        // The first signal under the question of a close that Exit began leaves the question
        // up, as the close box does: answered Yes, the save is made with the session handed
        // back. The second ends at once, saving VexlorPro.cfg, which needs no answer, and
        // saying so; the session handed back is kept for the next start too.
        CloseRow{"QuestionTerm", CloseStepAt::Question, Arrival::Term, kGoesOn, kSaved, kTaken},
        CloseRow{"QuestionHup", CloseStepAt::Question, Arrival::Hup, kGoesOn, kSaved, kTaken},
        CloseRow{"QuestionInt", CloseStepAt::Question, Arrival::Int, kGoesOn, kSaved, kTaken},
        CloseRow{"QuestionTwoSignals", CloseStepAt::Question, Arrival::TwoSignals, kAtOnce, kSaved, kKept,
                 kSavedAtOnce},
        CloseRow{"QuestionSignalsTogether", CloseStepAt::Question, Arrival::SignalsTogether, kAtOnce, kSaved, kKept,
                 kSavedAtOnce},
        CloseRow{"QuestionSecondExit", CloseStepAt::Question, Arrival::SecondExit, kGoesOn, kSaved, kTaken},
        // So under the box of a failed save: at the first signal the box stays, and answered,
        // the close is called off. At the second the save is tried once more, and the
        // standard error says it was not made.
        CloseRow{"FailedSaveBoxTerm", CloseStepAt::FailedSaveBox, Arrival::Term, kGoesOn, kNotSaved, kKept},
        CloseRow{"FailedSaveBoxHup", CloseStepAt::FailedSaveBox, Arrival::Hup, kGoesOn, kNotSaved, kKept},
        CloseRow{"FailedSaveBoxInt", CloseStepAt::FailedSaveBox, Arrival::Int, kGoesOn, kNotSaved, kKept},
        CloseRow{"FailedSaveBoxTwoSignals", CloseStepAt::FailedSaveBox, Arrival::TwoSignals, kAtOnce, kNotSaved,
                 kKept,
                 "次の設定ファイルを保存せずに VexlorPro を終了します。\n\n"
                 "設定ファイル「 VexlorPro.cfg 」を保存できませんでした。"},
        CloseRow{"FailedSaveBoxSignalsTogether", CloseStepAt::FailedSaveBox, Arrival::SignalsTogether, kAtOnce,
                 kNotSaved, kKept,
                 "次の設定ファイルを保存せずに VexlorPro を終了します。\n\n"
                 "設定ファイル「 VexlorPro.cfg 」を保存できませんでした。"},
        CloseRow{"FailedSaveBoxSecondExit", CloseStepAt::FailedSaveBox, Arrival::SecondExit, kGoesOn, kNotSaved,
                 kKept},
        // During the end's wait for a hung call-out program: the wait keeps its deadline,
        // the program is closed and its push stopped.
        CloseRow{"CallOutWaitTerm", CloseStepAt::CallOutWait, Arrival::Term, kGoesOn, kSaved, kTaken},
        CloseRow{"CallOutWaitHup", CloseStepAt::CallOutWait, Arrival::Hup, kGoesOn, kSaved, kTaken},
        CloseRow{"CallOutWaitInt", CloseStepAt::CallOutWait, Arrival::Int, kGoesOn, kSaved, kTaken},
        CloseRow{"CallOutWaitTwoSignals", CloseStepAt::CallOutWait, Arrival::TwoSignals, kGoesOn, kSaved, kTaken},
        CloseRow{"CallOutWaitSecondExit", CloseStepAt::CallOutWait, Arrival::SecondExit, kGoesOn, kSaved, kTaken}),
    [](const auto& info) { return std::string(info.param.name); });

// The flight window's × while the call-out program hangs in a push it was handed, then the
// end of VexlorPro: the flight's end awaits the call-out program as the program's end does,
// closes it and stops its push, though the × has taken vexlorPB.cfg away; nothing of the
// run is left.
TEST_F(ProSignalsFlightTest, APushHandedOverIsStoppedWhenTheFlightWindowIsClosedFirst) {
  StartToMainWindow();
  if (HasFatalFailure()) return;
  StartFlight();
  if (HasFatalFailure()) return;
  const pid_t exp = Started("VexlorEXP");
  ASSERT_GT(exp, 0);
  StartPushback();
  if (HasFailure()) return;
  ASSERT_EQ(kill(exp, SIGSTOP), 0);
  ASSERT_TRUE(ClickFlightWindow(kFlightCloseX)) << "no flight window, or its × is covered";
  EXPECT_TRUE(Await([&] { return ProcessState(exp) == 0 || ProcessState(exp) == 'Z'; }, 30s))
      << "the flight's end did not close the call-out program";
  // Stopped right after the call-out program is reaped, through VexlorPro's own link.
  EXPECT_TRUE(Await([&] { return PushbackState() == 3; }, 10s)) << "the flight's end left the push going";
  ClickExit();
  AnswerClosingQuestion();
  int status = 0;
  ASSERT_TRUE(ProExited(status, 60s)) << "VexlorPro did not end";
  EXPECT_EQ(PushbackState(), 3) << "the aircraft is still being pushed";
  EXPECT_TRUE(test::Await([&] { return SimValue("0x02B4", "4") == 0; }, 10s)) << "the aircraft still moves";
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// The windows whose OK (or a deletion's Yes) changes a file, each confirmed in the real
// VexlorPro as the user does it, and then every way the program or its flight is ended,
// the airport and airline pickers left open: once VexlorPro has ended, each confirmed
// change is in its file (the tables written at the confirmation, the settings windows'
// values by the end's save, which every end makes).
enum class EndBy { ExitYes, ExitNo, TermYes, HupNo, IntNo, FlightWindowThenExitNo };

struct EndRow {
  const char* name;
  EndBy by;
};
void PrintTo(const EndRow& r, std::ostream* os) { *os << r.name; }

// A settings window opened from the main window's 設定 menu or a button of the briefing
// sheet, one of its controls typed over or clicked, and its OK.
struct WindowEdit {
  int menuItem;             // the item of the 設定 menu (1 first), or 0
  const char* sheetButton;  // else the sheet's button
  const char* title;
  ui::FormLayout (*layout)();
  const char* control;
  const char* frame;  // the frame the control lies in, or ""
  const char* typed;  // typed over the control's text; null: the control is clicked
};

// Each window's confirmation as the user makes it, and the ends.
class ConfirmedEdits : public ProSignalsFlightTest {
 protected:
  using WindowId = test::X11Desktop::WindowId;
  static constexpr int kSettingsMenuX = 76, kMenuBarY = 8;  // 設定, the main window's second menu

  // The window of that title, moved to (x, y) when asked (so that it covers no button the
  // test clicks next); 0 when it did not come.
  WindowId Window(const std::string& title, int x = -1, int y = -1) {
    const WindowId w = desktop->WaitForWindow(title, 15s);
    if (w && x >= 0) {
      desktop->Move(w, x, y);
      std::this_thread::sleep_for(300ms);
    }
    return w;
  }

  // The middle of a control of the form's design, in pixels of its window; a control in a
  // frame is placed within it.
  static std::pair<int, int> Middle(const ui::FormLayout& layout, std::string_view name, int index = -1,
                                    std::string_view frame = {}) {
    double left = 0, top = 0;
    const ui::ControlRow* found = nullptr;
    for (const ui::ControlRow& row : layout.rows) {
      if (!frame.empty() && row.name == frame) left = row.left, top = row.top;
      if (row.name == name && row.index == index) found = &row;
    }
    if (!found) return {-1, -1};
    return {ui::TwipsToPixels(left + found->left + found->width / 2),
            ui::TwipsToPixels(top + found->top + found->height / 2)};
  }

  bool Click(WindowId w, const ui::FormLayout& layout, std::string_view name, int index = -1,
             std::string_view frame = {}, unsigned button = 1) {
    const auto [x, y] = Middle(layout, name, index, frame);
    EXPECT_GE(x, 0) << name << " is not in " << layout.form;
    if (!w || x < 0) return false;
    // Brought to the front first: the flight window and the call-out program's lie over the
    // sheet's top.
    desktop->Raise(w);
    std::this_thread::sleep_for(200ms);
    return desktop->Click(w, x, y, button);
  }

  // A text box's text typed over.
  void TypeOver(WindowId w, const ui::FormLayout& layout, std::string_view name, const std::string& text,
                std::string_view frame = {}, int index = -1) {
    desktop->Focus(w);  // the keys go to it however late its click is taken
    Click(w, layout, name, index, frame);
    std::this_thread::sleep_for(200ms);
    desktop->Type(XK_a, XK_Control_L);
    desktop->TypeText(text);
  }

  // OK clicked; whether the window has gone.
  bool Ok(WindowId w, const ui::FormLayout& layout, std::string_view name = "buttonOK") {
    Click(w, layout, name);
    return Await([&] { return !desktop->Shown(w); }, 15s);
  }

  // The n-th item of the main window's 設定 menu, and the window titled `title` it opens;
  // a menu that was not up yet when its keys came is opened again.
  WindowId SettingsMenu(int item, const std::string& title) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      desktop->Raise(mainWindow);
      std::this_thread::sleep_for(300ms);
      desktop->Click(mainWindow, kSettingsMenuX, kMenuBarY);
      if (!desktop->WaitForMenu(5s)) continue;
      for (int i = 0; i < item; ++i) desktop->Type(XK_Down);
      desktop->Type(XK_Return);
      if (const WindowId w = desktop->WaitForWindow(title, 5s)) return w;
      desktop->Type(XK_Escape);
    }
    return 0;
  }

  // A picker's popup menu on button k, its item n chosen, and the question that follows
  // (titled `box`) answered Yes; whether it was asked. A popup that was not up yet when its
  // keys came is opened again.
  bool PopupItem(WindowId picker, PickerKind kind, int k, int item, const std::string& box) {
    const bool airports = kind == PickerKind::DomesticAirports || kind == PickerKind::InternationalAirports;
    for (int attempt = 0; attempt < 3; ++attempt) {
      Click(picker, FrmPicker::Layout(kind), airports ? "button空港" : "button会社", k, {}, 3);
      if (!desktop->WaitForMenu(5s)) continue;
      for (int i = 0; i < item; ++i) desktop->Type(XK_Down);
      desktop->Type(XK_Return);
      if (const WindowId question = desktop->WaitForBox(box, 5s)) return desktop->Answer(question, XK_Return);
    }
    return false;
  }

  WindowId sheet = 0, airlinePicker = 0, airportPicker = 0;

 public:
  // One confirmation a window: opened as the user does, changed, confirmed.
  void Confirm(const WindowEdit& e) {
    WindowId w = 0;
    if (e.menuItem > 0) {
      w = SettingsMenu(e.menuItem, e.title);
    } else {
      Click(sheet, FrmTobLayout(), e.sheetButton);
      w = Window(e.title);
    }
    ASSERT_NE(w, 0u) << "no window " << e.title;
    const ui::FormLayout layout = e.layout();
    if (e.typed) {
      TypeOver(w, layout, e.control, e.typed, e.frame);
    } else {
      Click(w, layout, e.control, -1, e.frame);
    }
    EXPECT_TRUE(Ok(w, layout)) << e.title << " stays";
  }
  // A picker opened with the sheet's button (kept in `picker`), moved to (x, y), and its
  // popup's 設定の変更 on button k answered Yes: the registration editor titled `editor`.
  WindowId OpenEditor(std::string_view sheetButton, int index, PickerKind kind, const std::string& title, int x, int y,
                      int k, const std::string& question, const std::string& editor, WindowId& picker) {
    Click(sheet, FrmTobLayout(), sheetButton, index);
    picker = Window(title, x, y);
    if (!PopupItem(picker, kind, k, 2, question)) return 0;
    return Window(editor);
  }
  // The domestic airline picker: a new airline in slot 4.
  void AirlineRegistered() {
    const WindowId w = OpenEditor("button会社国内", -1, PickerKind::DomesticAirlines, "航空会社選択　国内線", 940, 0, 4,
                                  "国内会社登録", "航空会社登録", airlinePicker);
    ASSERT_NE(w, 0u) << "no editor";
    const auto& layout = briefing::Frm会社登録::Layout();
    TypeOver(w, layout, "tbxボタン", "SNJ");
    TypeOver(w, layout, "tbx詳細名", "Solaseed Air");
    EXPECT_TRUE(Ok(w, layout)) << "航空会社登録 stays";
  }
  // The departure's domestic airport picker: Hiroshima registered in slot 20 at the
  // aircraft's place.
  void AirportRegistered() {
    const WindowId w = OpenEditor("button国内", 0, PickerKind::DomesticAirports, "空港選択　国内線", 0, 630, 20,
                                  "国内空港登録", "空港登録", airportPicker);
    ASSERT_NE(w, 0u) << "no editor";
    const auto& layout = briefing::Frm空港登録::Layout();
    TypeOver(w, layout, "tbxICAO", "RJOA");
    TypeOver(w, layout, "tbxボタン", "HIROSHIMA");
    TypeOver(w, layout, "tbxパタパタ", "HIROSHIMA");
    TypeOver(w, layout, "tbx詳細名", "Hiroshima Airport");
    Click(w, layout, "button現在地登録");
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(Ok(w, layout)) << "空港登録 stays";
  }
  // In the same picker, Naha (slot 6) deleted with Yes.
  void AirportDeleted() {
    ASSERT_NE(airportPicker, 0u) << "no airport picker";
    EXPECT_TRUE(PopupItem(airportPicker, PickerKind::DomesticAirports, 6, 3, "国内空港登録")) << "no question";
    std::this_thread::sleep_for(500ms);
  }
  // The briefing sheet signed (Captain Signature, its two boxes answered), gate 7 typed in:
  // the sheet closes, the pickers it opened stay.
  void BriefingSheet() {
    TypeOver(sheet, FrmTobLayout(), "tbxゲート番号", "7", {}, 0);
    Click(sheet, FrmTobLayout(), "buttonOK");
    for (const char* box : {"ＴＯＢ確定", "時刻設定"}) {
      const WindowId w = desktop->WaitForBox(box, 15s);
      EXPECT_TRUE(w && desktop->Answer(w, XK_Return)) << "no box " << box;
    }
    EXPECT_TRUE(Await([&] { return !desktop->Shown(sheet); }, 15s)) << "the sheet stays";
  }
  // The viewpoint program's frmDoorSet, the program started with 視点設定 and left running
  // (its values reach the settings through its hand-back at its end): the boarding door
  // opens with Shift+E, 3.
  void DoorSettings() {
    StartViewpointProgram();
    if (HasFatalFailure()) return;
    const WindowId ocumo = Window("Ocumo  v2.25", 1000, 400);
    Click(ocumo, viewpoint::FrmOcumoLayout(), "Command1");
    const WindowId w = Window("扉の開閉キー設定", 1000, 0);
    const auto layout = viewpoint::FrmDoorSetLayout();
    TypeOver(w, layout, "tbxKey2", "E", {}, 0);
    TypeOver(w, layout, "tbxKey3", "3", {}, 0);
    EXPECT_TRUE(Ok(w, layout, "OKButton")) << "扉の開閉キー設定 stays";
  }

 protected:
  void End(EndBy by) {
    switch (by) {
      case EndBy::ExitYes: ClickExit(); EXPECT_TRUE(AnswerSaveBox(XK_Return)); break;
      case EndBy::ExitNo: ClickExit(); EXPECT_TRUE(AnswerSaveBox(XK_n)); break;
      case EndBy::TermYes: ASSERT_TRUE(Signal(SIGTERM)); EXPECT_TRUE(AnswerSaveBox(XK_Return)); break;
      case EndBy::HupNo: ASSERT_TRUE(Signal(SIGHUP)); EXPECT_TRUE(AnswerSaveBox(XK_n)); break;
      case EndBy::IntNo: ASSERT_TRUE(Signal(SIGINT)); EXPECT_TRUE(AnswerSaveBox(XK_n)); break;
      case EndBy::FlightWindowThenExitNo: {
        // The flight window has no title: it is the one of its size (4560 x 1020 twips).
        const WindowId flight = desktop->FindWindowOfSize(304, 68);
        ASSERT_NE(flight, 0u) << "no flight window";
        desktop->Raise(flight);
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(desktop->Click(flight, 290, 11)) << "the flight window's × is covered";
        ASSERT_TRUE(Await([&] { return Started("VexlorEXP") == 0; }, 30s)) << "the flight did not end";
        ClickExit();
        EXPECT_TRUE(AnswerSaveBox(XK_n));
        break;
      }
    }
  }
};

class ConfirmedEditsTest : public ConfirmedEdits, public ::testing::WithParamInterface<EndRow> {};

// What a confirmation leaves in its file: the value after a settings file's label, or the
// start of a table's line.
struct ConfirmedEdit {
  const char* name;
  void (ConfirmedEdits::*confirm)();  // or, when null, `window` confirmed
  WindowEdit window;
  bool fromSheet;  // made once the flight's briefing sheet is up
  const char* file;
  const char* label;  // settings: the comment line before the value; tables: none
  int line;           // settings: the value's place after the label (0 first); tables: the slot's line
  const char* expected;
};

constexpr WindowEdit kNoWindow{};

// The defaults these change: key A 65, 80 kt, conversation 1, cabin attendant 0, 6000 ft,
// gate 5, door key "1" (the sample installation's settings name none of them).
const ConfirmedEdit kConfirmedEdits[] = {
    {"KeySettings", nullptr,
     {3, "", "キー設定", [] { return mainwindow::Frmキー設定::Layout(); }, "tbxA", "", "81"},
     false, "VexlorPro.cfg", ";コマンドキー「Ａ」キーコード", 0, "=81"},
    {"VoiceSettings", nullptr,
     {2, "", "音声設定", [] { return briefing::Frm音声設定::Layout(); }, "tbx風切音IAS", "Frame1", "95"},
     false, "VexlorPro.cfg", ";ギア風切り音　速度ＩＡＳ", 0, "=95"},
    {"PushbackSettings", nullptr,
     {1, "", "プッシュバック", [] { return briefing::FrmPB::Layout(); }, "radioCockpitOFF", "Frame5", nullptr},
     false, "VexlorPro.cfg", ";エンジンスタート時のコクピット会話、エンジン始動音", 0, "=0"},
    {"CabinAttendant", nullptr,
     {0, "buttonCA", "CAさん選択", [] { return briefing::FrmCA::Layout(); }, "selectCA3", "Frame7", nullptr},
     true, "VexlorPro.cfg", ";ＣＡさんの選択　１～４、０：ランダム", 0, "=3"},
    {"TimingSettings", nullptr,
     {0, "buttonTiming", "Timing Set", [] { return briefing::FrmTSet::Layout(); }, "tbxAprChkAlt", "Frame3", "7000"},
     true, "VexlorPro.cfg", ";アプローチ・チェック", 0, "=7000"},
    {"AirlineRegistered", &ConfirmedEdits::AirlineRegistered, kNoWindow, true, "会社db.csv", nullptr, 5,
     "4,0,SNJ,Solaseed Air,"},
    {"AirportRegistered", &ConfirmedEdits::AirportRegistered, kNoWindow, true, "空港db.csv", nullptr, 21,
     "20,0,,RJOA,HIROSHIMA,HIROSHIMA,Hiroshima Airport,"},
    {"AirportDeleted", &ConfirmedEdits::AirportDeleted, kNoWindow, true, "空港db.csv", nullptr, 7,
     "6,0,,,,,,0,0,0,0,0"},
    {"BriefingSheet", &ConfirmedEdits::BriefingSheet, kNoWindow, true, "VexlorPro.cfg", ";ゲート番号", 0, "=7"},
    {"DoorSettings", &ConfirmedEdits::DoorSettings, kNoWindow, true, "VexlorPro.cfg", ";＜＜搭乗口視点＞＞", 4, "=SE3"},
};

// What the file holds where the edit's change belongs: the value after its label, or as
// much of the table's line as the edit names.
std::string FoundInFile(const fs::path& base, const ConfirmedEdit& edit) {
  const std::vector<std::string> lines = platform::ReadTextLines(base / edit.file);
  if (!edit.label) {
    if (edit.line >= static_cast<int>(lines.size())) return "(no line " + std::to_string(edit.line) + ")";
    return lines[static_cast<std::size_t>(edit.line)].substr(0, std::string(edit.expected).size());
  }
  auto value = std::find(lines.begin(), lines.end(), edit.label);
  for (int n = 0; n <= edit.line && value != lines.end(); ++n) {
    value = std::find_if(n == 0 ? value : value + 1, lines.end(),
                         [](const std::string& l) { return l.rfind("=", 0) == 0; });
  }
  return value == lines.end() ? "(no value)" : *value;
}

TEST_P(ConfirmedEditsTest, WhatTheUserConfirmedIsInItsFileHoweverTheProgramEnds) {
  StartToMainWindow();
  if (HasFatalFailure()) return;
  for (const ConfirmedEdit& edit : kConfirmedEdits) {
    ASSERT_NE(FoundInFile(base, edit), edit.expected) << edit.name << ": already so before the run";
  }
  for (const bool fromSheet : {false, true}) {
    if (fromSheet) {
      StartFlight();
      if (HasFatalFailure()) return;
      sheet = desktop->FindWindow("Takeoff Briefing");
    }
    for (const ConfirmedEdit& edit : kConfirmedEdits) {
      if (edit.fromSheet != fromSheet) continue;
      SCOPED_TRACE(edit.name);
      if (edit.confirm) {
        (this->*edit.confirm)();
      } else {
        Confirm(edit.window);
      }
      if (HasFatalFailure()) return;
    }
  }
  End(GetParam().by);
  if (HasFatalFailure()) return;
  ExpectEndedCleanly("the end");
  if (HasFatalFailure()) return;
  for (const ConfirmedEdit& edit : kConfirmedEdits) {
    EXPECT_EQ(FoundInFile(base, edit), edit.expected) << edit.name << " in " << edit.file;
  }
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// A table file that cannot be written (marked read-only): the registration's OK is
// answered with a box naming the file and saying the change is not in it. The program's end
// tries once more and, the file still read-only, tells in a box of its own that the change
// is lost, naming the file; the program ends and the file is as it was.
TEST_F(ConfirmedEdits, ATableFileThatCannotBeWrittenIsToldAtTheConfirmation) {
  StartToMainWindow();
  if (HasFatalFailure()) return;
  const fs::path table = base / "空港db.csv";
  fs::permissions(table, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto before = Written(table);
  StartFlight();
  if (HasFatalFailure()) return;
  sheet = desktop->FindWindow("Takeoff Briefing");
  AirportRegistered();
  if (HasFatalFailure()) return;
  const WindowId box = desktop->WaitForBox("国内空港登録", 15s);
  ASSERT_NE(box, 0u) << "no box about the write";
  const std::string said = Written(work->Path() / "vexlorpro.out").first;
  EXPECT_NE(said.find("空港db.csv 」を書き込めませんでした。"), std::string::npos) << said;
  EXPECT_NE(said.find("変更は VexlorPro の中に残っていますが、ファイルにはまだ書き込まれていません。"), std::string::npos)
      << said;
  ASSERT_TRUE(desktop->Answer(box, XK_Return));
  End(EndBy::ExitNo);
  if (HasFatalFailure()) return;
  const WindowId lost = desktop->WaitForBox("VexlorPro 終了", 30s);
  ASSERT_NE(lost, 0u) << "no box about the change that is lost; VexlorPro said:\n"
                      << Written(work->Path() / "vexlorpro.out").first;
  ASSERT_TRUE(desktop->Answer(lost, XK_Return));
  ExpectEndedCleanly("Exit");
  const std::string saidAtTheEnd = Written(work->Path() / "vexlorpro.out").first;
  const std::size_t at = saidAtTheEnd.find("空港・航空会社の登録の変更を書き込めないまま VexlorPro を終了します。");
  ASSERT_NE(at, std::string::npos) << saidAtTheEnd;
  EXPECT_NE(saidAtTheEnd.find(table.string(), at), std::string::npos) << saidAtTheEnd;
  EXPECT_EQ(Written(table), before);
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ConfirmedEditsTest,
    ::testing::Values(EndRow{"ExitYes", EndBy::ExitYes}, EndRow{"ExitNo", EndBy::ExitNo},
                      EndRow{"TermYes", EndBy::TermYes}, EndRow{"HupNo", EndBy::HupNo}, EndRow{"IntNo", EndBy::IntNo},
                      EndRow{"FlightWindowThenExitNo", EndBy::FlightWindowThenExitNo}),
    [](const auto& info) { return std::string(info.param.name); });

// The flight's windows go with the flight. The briefing sheet is up with its domestic
// airline picker open, and the flight is ended: by the flight window's ×, the sheet and the
// picker close with it, nothing of the sheet is left to sign (no "ＴＯＢ確定", no
// "時刻設定"), no vexlorSD.cfg is written for the call-out program gone with the flight,
// and the program then ends cleanly; Exit and an ending signal end the flight through the
// same end, and the program ends cleanly with nothing left behind.
enum class FlightEndBy { CloseBox, Exit, Term };

struct FlightEndRow {
  const char* name;
  FlightEndBy by;
};
void PrintTo(const FlightEndRow& r, std::ostream* os) { *os << r.name; }

class FlightWindowsEndTest : public ConfirmedEdits, public ::testing::WithParamInterface<FlightEndRow> {};

TEST_P(FlightWindowsEndTest, TheSheetAndItsPickerGoWithTheFlight) {
  StartToMainWindow();
  if (HasFatalFailure()) return;
  StartFlight();
  if (HasFatalFailure()) return;
  sheet = desktop->FindWindow("Takeoff Briefing");
  // The sheet's button again when the sheet did not yet take the click.
  for (int attempt = 0; attempt < 3 && !airlinePicker; ++attempt) {
    Click(sheet, FrmTobLayout(), "button会社国内");
    airlinePicker = Window("航空会社選択　国内線", 940, 0);
  }
  ASSERT_NE(airlinePicker, 0u) << "no airline picker";
  switch (GetParam().by) {
    case FlightEndBy::CloseBox: {
      ASSERT_TRUE(ClickFlightWindow(kFlightCloseX)) << "no flight window, or its × is covered";
      ASSERT_TRUE(Await([&] { return Started("VexlorEXP") == 0; }, 30s)) << "the flight did not end";
      const std::pair<WindowId, const char*> windows[] = {
          {sheet, "the briefing sheet"}, {airlinePicker, "the picker"}};
      for (const auto& window : windows) {
        const WindowId w = window.first;
        EXPECT_TRUE(Await([&] { return !desktop->Shown(w); }, 10s)) << window.second << " outlived its flight";
      }
      // A sheet left behind is signed as the captain signs it: it hands values over to nobody.
      if (desktop->Shown(sheet)) test::SignBriefingSheet(*desktop);
      EXPECT_FALSE(fs::exists(base / "vexlorSD.cfg")) << "values handed to a call-out program that is gone";
      End(EndBy::ExitNo);
      break;
    }
    case FlightEndBy::Exit: End(EndBy::ExitNo); break;
    case FlightEndBy::Term: End(EndBy::TermYes); break;
  }
  if (HasFatalFailure()) return;
  ExpectEndedCleanly("the end");
  EXPECT_FALSE(fs::exists(base / "vexlorSD.cfg"));
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ends, FlightWindowsEndTest,
                         ::testing::Values(FlightEndRow{"FlightWindowClose", FlightEndBy::CloseBox},
                                           FlightEndRow{"Exit", FlightEndBy::Exit},
                                           FlightEndRow{"Term", FlightEndBy::Term}),
                         [](const auto& info) { return std::string(info.param.name); });

// The end's wait for a call-out program that hangs, through the real programs: told to end
// (vexlorEXP.cfg deleted), VexlorEXP is closed once 10 s have passed from the start of the
// wait, not sooner and not much later, by VexlorPro's end (Exit, answered No), by the
// flight window's ×, and by VexlorPro's end begun (Exit) 6 s into the wait of the flight
// window's ×: that end takes the wait up where it was and keeps its deadline.
enum class HungWaitEnd { Exit, FlightWindowClose, FlightWindowCloseThenExit };

struct HungWaitRow {
  const char* name;
  HungWaitEnd end;
};
void PrintTo(const HungWaitRow& r, std::ostream* os) { *os << r.name; }

class HungCallOutWaitTest : public ProSignalsFlightTest, public ::testing::WithParamInterface<HungWaitRow> {};

TEST_P(HungCallOutWaitTest, VexlorExpIsClosedTenSecondsFromTheStartOfTheWait) {
  using Clock = std::chrono::steady_clock;
  const HungWaitRow& row = GetParam();
  StartToMainWindow();
  if (HasFatalFailure()) return;
  StartFlight();
  if (HasFatalFailure()) return;
  const pid_t exp = HangCallOutProgram();
  ASSERT_GT(exp, 0) << "no VexlorEXP to hang";
  if (row.end == HungWaitEnd::Exit) {
    ClickExit();
    AnswerClosingQuestion();
  } else {
    ASSERT_TRUE(ClickFlightWindow(kFlightCloseX)) << "no flight window, or its × is covered";
  }
  // The wait begins as the control file goes; seen a little after it goes, never before.
  ASSERT_TRUE(Await([&] { return !fs::exists(base / "vexlorEXP.cfg"); }, 30s, 10ms)) << "the end did not begin";
  const Clock::time_point waitBegan = Clock::now();
  if (row.end == HungWaitEnd::FlightWindowCloseThenExit) {
    std::this_thread::sleep_until(waitBegan + 6s);
    ClickExit();
    AnswerClosingQuestion();
  }
  // Closed when its wait is over: SIGTERM, which a stopped program does not act on, then
  // SIGKILL half a second later.
  ASSERT_TRUE(Await([&] { return ProcessState(exp) == 0 || ProcessState(exp) == 'Z'; }, 60s, 10ms))
      << "VexlorEXP was not closed";
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - waitBegan);
  EXPECT_GE(waited, 9800ms) << "the wait was shorter than 10 s: " << waited.count() << " ms";
  // The margin holds on a busy machine; a wait of 16 s, or one begun again by the end
  // inside the flight's, goes beyond it.
  EXPECT_LE(waited, 14s) << "the wait was longer than 10 s: " << waited.count() << " ms";
  if (row.end != HungWaitEnd::FlightWindowClose) {
    int status = 0;
    ASSERT_TRUE(ProExited(status, 15s)) << "VexlorPro did not end";
    EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
    EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, HungCallOutWaitTest,
                         ::testing::Values(HungWaitRow{"Exit", HungWaitEnd::Exit},
                                           HungWaitRow{"FlightWindowClose", HungWaitEnd::FlightWindowClose},
                                           HungWaitRow{"FlightWindowCloseThenExit", HungWaitEnd::FlightWindowCloseThenExit}),
                         [](const auto& info) { return std::string(info.param.name); });

// New work that comes in a step of the close, through the real program: a click on each of
// the main window's buttons (Start, 視点設定, the F button) and menu items, on the flight
// window's Help and ×, a key command typed through the key hook (B B opens the briefing
// sheet, B 1 the help panel through the flight's heartbeat), and the landing signal the
// heartbeat serves (vexlorLND.cfg, which starts the arrival group). At the main window and
// in flight, with no close under way, each starts its work. While a close awaits Ocumo's
// hand-back (Ocumo stopped) or the end awaits a hung VexlorEXP, none starts anything: no
// window, dialog, box or program of it comes; resumed, the companion ends and the close goes
// on to its end with nothing holding it, and no companion program outlives VexlorPro.
// Under the close's own boxes no click reaches a window, and a key is the box's.
enum class WorkStep { MainWindow, Flight, ViewpointReturn, CallOutWait };
enum class Work {
  Start,
  Viewpoint,
  FileButton,
  FileOpen,
  FileSave,
  FileSaveAs,
  SetPushback,
  SetSound,
  SetKeys,
  HelpShow,
  HelpVersion,
  FlightHelp,
  FlightClose,
  KeysBB,
  KeysB1,
  LandingSignal,
};

struct WorkRow {
  const char* name;
  WorkStep step;
  Work work;
};
void PrintTo(const WorkRow& r, std::ostream* os) { *os << r.name; }

class NewWorkTableTest : public ProSignalsFlightTest, public ::testing::WithParamInterface<WorkRow> {
 protected:
  static constexpr int kFileButtonX = 385, kFileButtonY = 248;  // frmMain.buttonFile "F"
  // The menu bar's titles and the entries of their menus, in pixels from the main window's
  // top left (the menus open below their titles).
  struct MenuEntry {
    int titleX, x, y;
  };
  static constexpr MenuEntry kOpen{30, 44, 27}, kSave{30, 60, 48}, kSaveAs{30, 80, 68};
  static constexpr MenuEntry kPushback{76, 130, 27}, kSound{76, 112, 46}, kKeys{76, 112, 66};
  static constexpr MenuEntry kHelp{114, 150, 27}, kVersion{114, 165, 48};

  void ClickMain(int x, int y) {
    desktop->Raise(mainWindow);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(desktop->Click(mainWindow, x, y)) << "the main window is covered";
  }

  void ChooseMenu(const MenuEntry& entry) {
    ClickMain(entry.titleX, 7);
    std::this_thread::sleep_for(400ms);  // the menu opens
    desktop->Click(mainWindow, entry.x, entry.y);
  }

  void Arrive(Work work) {
    switch (work) {
      case Work::Start: return ClickMain(kStartX, kStartY);
      case Work::Viewpoint: return ClickMain(kOcumoX, kOcumoY);
      case Work::FileButton: return ClickMain(kFileButtonX, kFileButtonY);
      case Work::FileOpen: return ChooseMenu(kOpen);
      case Work::FileSave: return ChooseMenu(kSave);
      case Work::FileSaveAs: return ChooseMenu(kSaveAs);
      case Work::SetPushback: return ChooseMenu(kPushback);
      case Work::SetSound: return ChooseMenu(kSound);
      case Work::SetKeys: return ChooseMenu(kKeys);
      case Work::HelpShow: return ChooseMenu(kHelp);
      case Work::HelpVersion: return ChooseMenu(kVersion);
      case Work::FlightHelp:
        EXPECT_TRUE(ClickFlightWindow(kFlightHelpX)) << "no flight window, or its Help is covered";
        return;
      case Work::FlightClose:
        EXPECT_TRUE(ClickFlightWindow(kFlightCloseX)) << "no flight window, or its × is covered";
        return;
      case Work::KeysBB: EXPECT_EQ(standin->Ctl({"key", "B", "B"}).exitCode, 0); return;
      case Work::KeysB1: EXPECT_EQ(standin->Ctl({"key", "B", "1"}).exitCode, 0); return;
      case Work::LandingSignal:
        platform::WriteTextLinesAtomic(base / "vexlorLND.cfg", {";設定値はありません"});
        return;
    }
  }

  // Whether the work has begun: its window, dialog or box shows, its program runs, the
  // flight window has gone, the landing signal has been taken.
  bool Begun(Work work) {
    switch (work) {
      case Work::Start:
      case Work::KeysBB: return desktop->FindWindow("Takeoff Briefing") != 0;
      case Work::Viewpoint: {
        const std::vector<pid_t> running = test::ProcessesUnder(base / "ExePro" / "Ocumo");
        return std::ranges::any_of(running, [&](pid_t pid) { return pid != ocumoPid; });
      }
      case Work::FileButton:
      case Work::FileOpen: return desktop->FindWindow("開く") != 0;
      case Work::FileSave: return desktop->FindBox("上書き保存") != 0;
      case Work::FileSaveAs: return desktop->FindWindow("保存") != 0;
      case Work::SetPushback: return desktop->FindWindow("プッシュバック") != 0;
      case Work::SetSound: return desktop->FindWindow("音声設定") != 0;
      case Work::SetKeys: return desktop->FindWindow("キー設定") != 0;
      case Work::HelpShow:
      case Work::FlightHelp:
      case Work::KeysB1: return desktop->FindWindow("Ｈｅｌｐ") != 0;
      case Work::HelpVersion: return desktop->FindWindow("Version") != 0;
      case Work::FlightClose: return desktop->FindWindowOfSize(304, 68) == 0;
      case Work::LandingSignal: return !fs::exists(base / "vexlorLND.cfg");
    }
    return false;
  }
};

TEST_P(NewWorkTableTest, WhatTheUserGets) {
  const WorkRow& row = GetParam();
  pid_t exp = 0;
  switch (row.step) {
    case WorkStep::MainWindow:
      StartToMainWindow();
      break;
    case WorkStep::Flight:
    case WorkStep::CallOutWait:
      StartFlightForKeys();
      break;
    case WorkStep::ViewpointReturn:
      StartWithViewpointProgram();
      break;
  }
  if (HasFatalFailure()) return;

  if (row.step == WorkStep::MainWindow || row.step == WorkStep::Flight) {
    Arrive(row.work);
    EXPECT_TRUE(Await([&] { return Begun(row.work); }, 15s)) << "the work did not begin";
    return;
  }

  if (row.step == WorkStep::ViewpointReturn) {
    ASSERT_EQ(kill(ocumoPid, SIGSTOP), 0);  // slow to hand back: the close awaits it 3 s
    ClickExit();
    ASSERT_TRUE(Await([&] { return !fs::exists(base / "Ocumo.cfg"); }, 10s)) << "the close did not begin";
  } else {
    exp = HangCallOutProgram();  // the end awaits it 10 s
    ASSERT_GT(exp, 0) << "no VexlorEXP to hang";
    ClickExit();
    AnswerClosingQuestion();
    ASSERT_TRUE(Await([&] { return !fs::exists(base / "vexlorEXP.cfg"); }, 30s)) << "the end did not begin";
    // The end withdraws the hand-over files one after another (vexlorLND.cfg among them)
    // before it awaits VexlorEXP; the work comes once it awaits it, which it does deleting
    // the control file again each round.
    platform::WriteTextLinesAtomic(base / "vexlorEXP.cfg", {";設定値はありません"});
    ASSERT_TRUE(Await([&] { return !fs::exists(base / "vexlorEXP.cfg"); }, 30s, 10ms))
        << "the end does not await VexlorEXP";
  }
  Arrive(row.work);
  if (row.step == WorkStep::ViewpointReturn) {
    ASSERT_EQ(desktop->FindBox("設定値の保存"), 0u) << "the click came after the hand-back's wait";
  } else {
    ASSERT_EQ(ProcessState(exp), 'T') << "the work came after the end's wait for VexlorEXP";
  }
  // Nothing of it comes while the close runs. The hung VexlorEXP is awaited 10 s, then
  // closed, and the end goes on (the flight window goes, the hand-over files are
  // withdrawn): only what comes while it is still awaited is the work's. Under the
  // viewpoint wait the close's question follows, which no click reaches.
  const auto stillAwaited = [&] { return row.step == WorkStep::ViewpointReturn || ProcessState(exp) == 'T'; };
  EXPECT_FALSE(ComesWithin([&] { return Begun(row.work) && stillAwaited(); }, 2s))
      << "the work began during the close";
  if (row.step == WorkStep::ViewpointReturn) {
    if (ProcessState(ocumoPid) == 'T') kill(ocumoPid, SIGCONT);  // it hands back and ends
    AnswerClosingQuestion();
  } else if (ProcessState(exp) == 'T') {
    kill(exp, SIGCONT);  // it sees its control file gone and ends
  }
  int status = 0;
  ASSERT_TRUE(ProExited(status, 20s)) << "VexlorPro did not end: something holds its close";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by a signal: " << status;
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a program runs on";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}

// Each work where it can come: the main window's at the main window and in both waits of
// the close; the flight's (its window's buttons, the key commands, the landing signal) in
// flight and in the end's wait for VexlorEXP, the flight still up.
std::vector<WorkRow> WorkRows() {
  struct Named {
    const char* name;
    Work work;
    bool mainWindows;  // else the flight's
  };
  static const Named kWorks[] = {
      {"Start", Work::Start, true},
      {"Viewpoint", Work::Viewpoint, true},
      {"FileButton", Work::FileButton, true},
      {"FileOpen", Work::FileOpen, true},
      {"FileSave", Work::FileSave, true},
      {"FileSaveAs", Work::FileSaveAs, true},
      {"SetPushback", Work::SetPushback, true},
      {"SetSound", Work::SetSound, true},
      {"SetKeys", Work::SetKeys, true},
      {"HelpShow", Work::HelpShow, true},
      {"HelpVersion", Work::HelpVersion, true},
      {"WindowHelp", Work::FlightHelp, false},
      {"WindowClose", Work::FlightClose, false},
      {"KeysBB", Work::KeysBB, false},
      {"KeysB1", Work::KeysB1, false},
      {"LandingSignal", Work::LandingSignal, false},
  };
  static std::vector<std::string> names;  // the rows' names live as long as the rows
  std::vector<WorkRow> rows;
  names.reserve(std::size(kWorks) * 3);
  const auto add = [&](const char* step, WorkStep at, const Named& w) {
    names.push_back(std::string(step) + w.name);
    rows.push_back({names.back().c_str(), at, w.work});
  };
  for (const Named& w : kWorks) {
    if (w.mainWindows) {
      add("MainWindow", WorkStep::MainWindow, w);
      add("ViewpointReturn", WorkStep::ViewpointReturn, w);
    } else {
      add("Flight", WorkStep::Flight, w);
    }
    add("CallOutWait", WorkStep::CallOutWait, w);
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Steps, NewWorkTableTest, ::testing::ValuesIn(WorkRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The departure board at VexlorPro's end and the flight's, through the real programs: shown
// by the boarding group G0 itself (the view switch off), by VexlorEXP's inspection view that
// G0 hands over (the view switch on), by that VexlorEXP hung after showing it, or by the
// arrival's final group G6; then Exit answered Yes or No, TERM, HUP or INT answered No, or
// the flight window's ×. Whoever started the board, it does not outlive the end. G6 shows its
// board once the flight's records are written: whatever ends the program then, the flight
// is recorded once and whole, its line after a log left without a line end, in the log's
// own encoding, and the mileage saved at the end holds it.
enum class BoardBy { BoardingGroup, CallOutProgram, HungCallOutProgram, ArrivalGroup };
enum class BoardEnd { ExitYes, ExitNo, Term, Hup, Int, FlightWindowClose };

struct BoardRow {
  const char* name;
  BoardBy by;
  BoardEnd end;
};
void PrintTo(const BoardRow& r, std::ostream* os) { *os << r.name; }

class BoardEndTableTest : public ProSignalsFlightTest, public ::testing::WithParamInterface<BoardRow> {};

TEST_P(BoardEndTableTest, NoBoardOutlivesTheEnd) {
  const BoardRow& row = GetParam();
  const bool arrival = row.by == BoardBy::ArrivalGroup;
  StartFlightForKeys(row.by == BoardBy::BoardingGroup ? std::function<void()>([&] { ViewSwitchOff(); })
                     : arrival                        ? std::function<void()>([&] { PrepareUserLog(); })
                                                      : nullptr);
  if (HasFatalFailure()) return;
  const pid_t exp = Started("VexlorEXP");
  ASSERT_GT(exp, 0);
  ShowBoard(row.by == BoardBy::ArrivalGroup ? "6" : "0");
  if (HasFatalFailure()) return;
  if (row.by == BoardBy::HungCallOutProgram) {
    ASSERT_EQ(kill(exp, SIGSTOP), 0);
  }

  switch (row.end) {
    case BoardEnd::ExitYes:
      ClickExit();
      ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no question whether to save";
      break;
    case BoardEnd::ExitNo:
      ClickExit();
      AnswerClosingQuestion();
      break;
    case BoardEnd::Term:
    case BoardEnd::Hup:
    case BoardEnd::Int:
      ASSERT_TRUE(Signal(row.end == BoardEnd::Term ? SIGTERM : row.end == BoardEnd::Hup ? SIGHUP : SIGINT));
      AnswerClosingQuestion();
      break;
    case BoardEnd::FlightWindowClose:
      ASSERT_TRUE(ClickFlightWindow(kFlightCloseX)) << "no flight window, or its × is covered";
      break;
  }
  if (row.end == BoardEnd::FlightWindowClose) {
    EXPECT_TRUE(Await([&] { return Boards().empty(); }, 30s)) << "the board outlived the flight";
    EXPECT_NE(ProcessState(proPid), 0) << "VexlorPro ended with the flight";
    if (!arrival) return;
    ClickExit();
    AnswerClosingQuestion();
    int status = 0;
    ASSERT_TRUE(ProExited(status, 60s)) << "VexlorPro did not end";
    ExpectFlightRecordedOnce();
    return;
  }
  int status = 0;
  ASSERT_TRUE(ProExited(status, 60s)) << "VexlorPro did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by the signal itself: " << status;
  // Once VexlorPro has gone nothing of it may still be ending the board.
  EXPECT_EQ(Boards(), std::vector<pid_t>{}) << "the board outlived VexlorPro";
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
  if (arrival) ExpectFlightRecordedOnce();
}

// The flight's end typed again once G6 has run (C-A-6, cut with C-B, C-A-6 once more): the
// second is answered as B-B answers a finished flight, and nothing is written: one report,
// one line in the log, the mileage counted once.
TEST_F(ProSignalsFlightTest, AFlightsEndTypedAgainIsAnsweredAndRecordsNothing) {
  StartFlightForKeys([&] { PrepareUserLog(); });
  if (HasFatalFailure()) return;
  ShowBoard("6");
  if (HasFatalFailure()) return;
  ASSERT_EQ(standin->Ctl({"key", "C", "B"}).exitCode, 0);
  ASSERT_TRUE(Await([&] { return Boards().empty(); }, 30s)) << "the cut G6 left its board";
  // Typed again while the cut G6 still ends, the keys do nothing: typed once more.
  test::X11Desktop::WindowId told = 0;
  for (int attempt = 0; attempt < 3 && !told; ++attempt) {
    ASSERT_EQ(standin->Ctl({"key", "C", "A", "6"}).exitCode, 0);
    told = desktop->WaitForBox("再出発", 20s);
  }
  ASSERT_NE(told, 0u) << "no word on the finished flight";
  EXPECT_TRUE(desktop->Answer(told, XK_Return));
  EXPECT_TRUE(Boards().empty()) << "G6 ran again";
  ClickExit();
  AnswerClosingQuestion();
  int status = 0;
  ASSERT_TRUE(ProExited(status, 60s)) << "VexlorPro did not end";
  ExpectFlightRecordedOnce();
}

// VexlorEXP ended by a signal of its own (a session's end, say) while its inspection view's
// board shows: the board goes with it, and VexlorPro runs on.
TEST_F(ProSignalsFlightTest, TheCallOutProgramsBoardEndsWithIt) {
  StartFlightForKeys();
  if (HasFatalFailure()) return;
  const pid_t exp = Started("VexlorEXP");
  ASSERT_GT(exp, 0);
  ShowBoard("0");
  if (HasFatalFailure()) return;
  ASSERT_EQ(kill(exp, SIGTERM), 0);
  ASSERT_TRUE(Await([&] { return ProcessState(exp) == 0 || ProcessState(exp) == 'Z'; }, 20s)) << "VexlorEXP runs on";
  EXPECT_EQ(Boards(), std::vector<pid_t>{}) << "the board outlived VexlorEXP";
  EXPECT_NE(ProcessState(proPid), 0) << "VexlorPro ended with VexlorEXP";
}

std::vector<BoardRow> BoardRows() {
  static const std::pair<const char*, BoardBy> kBy[] = {{"BoardingGroup", BoardBy::BoardingGroup},
                                                        {"CallOutProgram", BoardBy::CallOutProgram},
                                                        {"HungCallOutProgram", BoardBy::HungCallOutProgram},
                                                        {"ArrivalGroup", BoardBy::ArrivalGroup}};
  static const std::pair<const char*, BoardEnd> kEnds[] = {
      {"ExitYes", BoardEnd::ExitYes}, {"ExitNo", BoardEnd::ExitNo}, {"Term", BoardEnd::Term},
      {"Hup", BoardEnd::Hup},         {"Int", BoardEnd::Int},       {"FlightWindowClose", BoardEnd::FlightWindowClose}};
  static std::vector<std::string> names;  // the rows' names live as long as the rows
  names.reserve(std::size(kBy) * std::size(kEnds));
  std::vector<BoardRow> rows;
  for (const auto& [byName, by] : kBy) {
    for (const auto& [endName, end] : kEnds) {
      names.push_back(std::string(byName) + endName);
      rows.push_back({names.back().c_str(), by, end});
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Ends, BoardEndTableTest, ::testing::ValuesIn(BoardRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The values of a view preset in a settings or hand-back file: the five "=" lines after its
// label.
std::vector<std::string> ViewPreset(const fs::path& file, const std::string& label) {
  std::vector<std::string> values;
  const std::vector<std::string> lines = platform::ReadTextLines(file);
  bool in = false;
  for (const std::string& line : lines) {
    if (line == label) in = true;
    if (in && line.rfind("=", 0) == 0) values.push_back(line.substr(1));
    if (values.size() == 5) break;
  }
  return values;
}

// A session of the viewpoint program ended with Esc hands its views back in EyeRet.cfg; the
// settings file cannot be written (read-only). Exit + Yes is called off and the next Exit
// ends knowingly without the save: EyeRet.cfg stays as it was handed back, and once the file
// may be written again the next start's Exit + Yes saves the session's views and only then
// deletes it.
TEST_F(ProSignalsTest, AHandBackOutlivesAFailedSaveAndTheNextStartTakesIt) {
  StartWithViewpointProgram([&] {
    fs::permissions(base / "VexlorPro.cfg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  });
  if (HasFatalFailure()) return;
  const std::string boarding = "＜＜搭乗口視点＞＞";
  const std::vector<std::string> handedIn = ViewPreset(base / "Ocumo.cfg", ";" + boarding);
  ASSERT_EQ(handedIn.size(), 5u);
  // Tab to the boarding-gate view, keypad 8 twice to move the eye, then Esc.
  const auto eyeLines = [&] {
    const std::string log = standin->Ctl({"log"}).out;
    std::size_t n = 0;
    for (std::size_t at = log.find("\"kind\":\"eye\""); at != std::string::npos; at = log.find("\"kind\":\"eye\"", at + 1)) ++n;
    return n;
  };
  for (const char* key : {"0x09", "104", "104"}) {
    const std::size_t before = eyeLines();
    ASSERT_EQ(standin->Ctl({"key", key}).exitCode, 0) << key;
    EXPECT_TRUE(Await([&] { return eyeLines() > before; }, 10s)) << "key " << key << " did not move the eye";
  }
  ASSERT_EQ(standin->Ctl({"key", "0x1B"}).exitCode, 0);
  ASSERT_TRUE(Await([&] { return fs::exists(base / "EyeRet.cfg") && ProcessState(ocumoPid) == 0; }, 15s))
      << "the viewpoint program did not hand back and end";
  ocumoPid = -1;
  const std::string handedBack = Written(base / "EyeRet.cfg").first;
  const std::vector<std::string> session = ViewPreset(base / "EyeRet.cfg", ";" + boarding);
  ASSERT_EQ(session.size(), 5u);
  ASSERT_NE(session, handedIn) << "the session moved no view";
  const auto settingsBefore = Written(base / "VexlorPro.cfg");

  ClickExit();
  ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no question whether to save";
  ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no box about the save";
  int status = 0;
  ASSERT_FALSE(ProExited(status, 2s)) << "the program ended with its save not made";
  EXPECT_TRUE(fs::exists(base / "EyeRet.cfg")) << "used up by a save that was not made";
  ClickExit();
  ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no question at the next Exit";
  ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no box saying what is not saved";
  ExpectEndedCleanly("the knowing end");
  if (HasFatalFailure()) return;
  EXPECT_EQ(Written(base / "VexlorPro.cfg"), settingsBefore);
  ASSERT_TRUE(fs::exists(base / "EyeRet.cfg")) << "the session's views are lost";
  EXPECT_EQ(Written(base / "EyeRet.cfg").first, handedBack);

  // The user mends the file's permissions; the next start.
  fs::permissions(base / "VexlorPro.cfg", fs::perms::owner_write, fs::perm_options::add);
  ASSERT_NO_FATAL_FAILURE(StartVexlorPro());
  mainWindow = test::PassStartUpWindow(*desktop, "VEXLOR-PRO  v3.02", 10s);
  ASSERT_NE(mainWindow, 0u) << "no main window";
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(fs::exists(base / "EyeRet.cfg")) << "the start's load deleted it";
  ClickExit();
  ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no question whether to save";
  ExpectEndedCleanly("Exit + Yes");
  if (HasFatalFailure()) return;
  EXPECT_EQ(ViewPreset(base / "VexlorPro.cfg", ";" + boarding), session) << "the session's views are not saved";
  EXPECT_FALSE(fs::exists(base / "EyeRet.cfg")) << "kept after its values were saved";
  EXPECT_EQ(ChannelObjectsLeft(), std::vector<std::string>{});
}


// Views moved in the viewpoint program after a flight's resume snapshot was written (the
// snapshot holds the views the session started from) are the user's latest: Start, the
// resume answered Yes, and Exit + Yes save the session's views, not the snapshot's, and only
// then is EyeRet.cfg deleted. The hand-back comes from an Esc in this run, or from the
// viewpoint program that a crashed run left, which the next start ends.
enum class HandBackBy { EscThisRun, CrashedRun };
struct ResumeHandBackRow {
  const char* name;
  HandBackBy by;
};
void PrintTo(const ResumeHandBackRow& r, std::ostream* os) { *os << r.name; }

class ResumeHandBackTest : public ProSignalsFlightTest, public ::testing::WithParamInterface<ResumeHandBackRow> {};

TEST_P(ResumeHandBackTest, TheSessionsViewsOutliveTheResumeAndAreSaved) {
  const ResumeHandBackRow& row = GetParam();
  // The snapshot of an interrupted flight, written whole: the hand-written defaults file.
  const char* source = std::getenv("VX_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  StartWithViewpointProgram([&] {
    fs::copy_file(fs::path(source) / "tests/mainfiles/settings_golden/settings_defaults.cfg", base / "FlightRestart.cfg");
  });
  if (HasFatalFailure()) return;
  const std::string boarding = ";＜＜搭乗口視点＞＞";
  const std::vector<std::string> snapshotViews = ViewPreset(base / "FlightRestart.cfg", boarding);
  ASSERT_EQ(snapshotViews.size(), 5u);
  const auto eyeLines = [&] {
    const std::string log = standin->Ctl({"log"}).out;
    std::size_t n = 0;
    for (std::size_t at = log.find("\"kind\":\"eye\""); at != std::string::npos; at = log.find("\"kind\":\"eye\"", at + 1)) ++n;
    return n;
  };
  // Tab to the boarding-gate view, keypad 8 three times and 6 twice.
  for (const char* key : {"0x09", "104", "104", "104", "102", "102"}) {
    const std::size_t before = eyeLines();
    ASSERT_EQ(standin->Ctl({"key", key}).exitCode, 0) << key;
    EXPECT_TRUE(Await([&] { return eyeLines() > before; }, 10s)) << "key " << key << " did not move the eye";
  }
  switch (row.by) {
    case HandBackBy::EscThisRun:
      ASSERT_EQ(standin->Ctl({"key", "0x1B"}).exitCode, 0);
      break;
    case HandBackBy::CrashedRun: {
      // VexlorPro killed; the viewpoint program runs on until the next start ends it.
      ASSERT_EQ(kill(proPid, SIGKILL), 0);
      waitpid(proPid, nullptr, 0);
      proPid = -1;
      ASSERT_NO_FATAL_FAILURE(StartVexlorPro());
      mainWindow = test::PassStartUpWindow(*desktop, "VEXLOR-PRO  v3.02", 10s);
      ASSERT_NE(mainWindow, 0u) << "no main window";
      break;
    }
  }
  ASSERT_TRUE(Await([&] { return fs::exists(base / "EyeRet.cfg") && ProcessState(ocumoPid) == 0; }, 15s))
      << "the viewpoint program did not hand back and end";
  ocumoPid = -1;
  const std::vector<std::string> session = ViewPreset(base / "EyeRet.cfg", boarding);
  ASSERT_EQ(session.size(), 5u);
  ASSERT_NE(session, snapshotViews) << "the session moved no view";

  // Start, and Yes to resuming: the flight window loads the snapshot (and deletes BEGIN.cfg).
  ASSERT_TRUE(fs::exists(base / "BEGIN.cfg"));
  test::X11Desktop::WindowId question = 0;
  for (int attempt = 0; attempt < 3 && !question; ++attempt) {
    desktop->Raise(mainWindow);
    std::this_thread::sleep_for(300ms);
    desktop->Click(mainWindow, kStartX, kStartY);
    question = desktop->WaitForBox("途中データ読込", 15s);
  }
  ASSERT_NE(question, 0u) << "no question whether to resume";
  ASSERT_TRUE(desktop->Answer(question, XK_Return));
  ASSERT_TRUE(Await([&] { return !fs::exists(base / "BEGIN.cfg"); }, 30s)) << "the snapshot was not loaded";
  EXPECT_EQ(desktop->FindWindow("Takeoff Briefing"), 0u) << "a fresh flight, not the resumed one";

  ClickExit();
  ASSERT_TRUE(AnswerSaveBox(XK_Return)) << "no question whether to save";
  ExpectEndedCleanly("Exit + Yes");
  if (HasFatalFailure()) return;
  EXPECT_EQ(ViewPreset(base / "VexlorPro.cfg", boarding), session) << "the session's views were dropped by the resume";
  EXPECT_FALSE(fs::exists(base / "EyeRet.cfg")) << "kept after its values were saved";
  EXPECT_EQ(test::ProcessesUnder(base / "ExePro"), std::vector<pid_t>{}) << "a companion program runs on";
}

INSTANTIATE_TEST_SUITE_P(HandBacks, ResumeHandBackTest,
                         ::testing::Values(ResumeHandBackRow{"EscThisRun", HandBackBy::EscThisRun},
                                           ResumeHandBackRow{"CrashedRun", HandBackBy::CrashedRun}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
