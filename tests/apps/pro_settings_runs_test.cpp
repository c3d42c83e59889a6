// The main program itself, started and ended on an X display as a person would, over a
// settings file that it cannot read (or one saved in UTF-8), cannot replace, or on a full
// disk, over a damaged resume snapshot that the user asks to resume, and from a folder that
// turns read-only: the user's VexlorPro.cfg stays byte for byte what it was. An exit whose
// save cannot be made is called off, the program back at its main window; the next exit
// ends it without that save (or with it, once the disk has room again), and its
// single-instance lock is free for the next start.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <X11/keysym.h>

#include "platform/instance_lock.h"
#include "platform/shared_memory.h"
#include "runtime/cp932.h"
#include "support/bad_files.h"
#include "support/full_disk.h"
#include "support/link_chains.h"
#include "support/processes.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"
#include "support/time_limits.h"
#include "support/x11_desktop.h"
#include "support/x11_typist.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::OwnMountNamespace;

constexpr uid_t kNobody = 65534;
constexpr const char* kPass = "VexlorPro";            // the start-up window, and untitled boxes
constexpr const char* kMain = "VEXLOR-PRO  v3.02";
constexpr const char* kSaveQuestion = "設定値の保存";  // also the title of a failed save
constexpr int kExitX = 340, kExitY = 300;            // the Exit button, below the menu bar
constexpr int kStartX = 212, kStartY = 300;          // the Start button
constexpr const char* kResumeQuestion = "途中データ読込";
constexpr const char* kStartUpSteps = "VexlorPro 起動";  // what the load could not do
constexpr const char* kBriefingSheet = "Takeoff Briefing";  // a fresh flight's first window
constexpr const char* kCallOutWindow = "VexlorEXP";

std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void PutBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A user's settings file that names itself: the hand-written settings golden (CP932, CR LF).
std::string UsersSettingsBytes() {
  const char* source = std::getenv("VX_SOURCE_DIR");
  std::string bytes = FileBytes(fs::path(source ? source : ".") / "tests/mainfiles/settings_golden/settings_saved.cfg");
  bytes.replace(bytes.find("=MyFlight.cfg"), 13, "=VexlorPro.cfg");
  return bytes;
}

bool MountReadOnly(const fs::path& folder) {
  return OwnMountNamespace() && ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// VexlorPro started from <base>/ExePro, as this user or as "nobody" (to whom a file of mode
// 0 is unreadable, unlike to root); its end (status, signal) is read by the test.
class ProProcess {
 public:
  // `output`, when given, takes its standard output and error (where its boxes are written too).
  ProProcess(const fs::path& base, const fs::path& runtimeDir, bool asNobody, const fs::path& output = {}) {
    const std::string program = (base / "ExePro" / "VexlorPro").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("XDG_RUNTIME_DIR=", 0) && v.rfind("QT_QPA_PLATFORM=", 0) && v.rfind("SDL_AUDIODRIVER=", 0) && v.rfind("SDL_DISKAUDIOFILE=", 0) &&
          v.rfind("HOME=", 0) && v.rfind("XAUTHORITY=", 0) && v.rfind("VX_CHANNEL_PREFIX=", 0))
        env.push_back(v);
    }
    // Channels of its own, which a run ended by force leaves for the test to take away.
    env.push_back("VX_CHANNEL_PREFIX=" + channelPrefix_);
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir.string());
    env.push_back("HOME=" + runtimeDir.string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("SDL_AUDIODRIVER=disk");  // a sound device that is always there
    env.push_back("SDL_DISKAUDIOFILE=" + (runtimeDir / "played.raw").string());
    if (const char* auth = std::getenv("XAUTHORITY"); auth && *auth) {
      // The display's key where the other user may read it.
      const fs::path copy = runtimeDir / "Xauthority";
      fs::copy_file(auth, copy, fs::copy_options::overwrite_existing);
      fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      env.push_back("XAUTHORITY=" + copy.string());
    }
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_ = ::fork();
    if (pid_ == 0) {
      if (!output.empty()) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
      }
      if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
      ::execve(program.c_str(), argv, envp.data());
      ::_exit(127);
    }
  }
  ~ProProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      for (const char* name : {"VEXLORPRO_EYE", "VEXLORPRO_VOL", "VEXLORPRO_STAB", "VEXLORPRO_DATA"})
        platform::SharedMemory::Remove(channelPrefix_, name);
    }
  }
  // Whether it ends within test::Limit(limit).
  bool EndsWithin(std::chrono::milliseconds limit) {
    return test::Await([this] { return !Running(); }, limit, 20ms);
  }
  // Whether it still runs (it has not ended so far).
  bool Running() {
    int status = 0;
    if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }
  pid_t Pid() const { return pid_; }
  std::string How() const {
    if (!status_) return "running";
    if (WIFSIGNALED(*status_)) return "signal " + std::to_string(WTERMSIG(*status_));
    return "exit " + std::to_string(WEXITSTATUS(*status_));
  }

 private:
  std::string channelPrefix_ = test::UniqueName("vxruns") + "_";
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The sample installation (tables, recordings, the call-out program) that a flight needs;
// empty when it has not been made.
fs::path SampleInstallation() {
  const char* build = std::getenv("VX_BUILD_DIR");
  const fs::path sample = fs::path(build ? build : ".") / "sample-installation";
  return fs::exists(sample / "ExePro" / "VexlorPro") ? sample : fs::path();
}

// An installation: the program (or the whole sample installation, for a flight), the
// user's settings file, a runtime folder of its own.
struct Installation {
  explicit Installation(const fs::path& at, const fs::path& sample = {}) : base(at) {
    const char* build = std::getenv("VX_BUILD_DIR");
    fs::create_directories(base / "ExePro");
    if (!sample.empty()) fs::copy(sample, base, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(build ? build : ".") / "bin" / "VexlorPro", base / "ExePro" / "VexlorPro",
                  fs::copy_options::overwrite_existing);
    PutBytes(base / "VexlorPro.cfg", UsersSettingsBytes());
  }
  fs::path Settings() const { return base / "VexlorPro.cfg"; }
  fs::path base;
  test::TempDir runtime;
};

// What one run went through.
struct RunRecord {
  std::vector<std::string> boxes;  // titles, in order, and "covered" for a click that another window took
  std::string end;
  bool mainWindow = false;
};

// Answers a box with Enter (its default button) as soon as it is shown.
bool Answer(test::X11Desktop& desktop, const std::string& title, test::X11Desktop::WindowId except = 0) {
  const auto box = desktop.WaitForWindow(title, 10s, except);
  if (!box) return false;
  desktop.Focus(box);
  desktop.Type(XK_Return);
  return true;
}

// What a run does after its first exit was called off (the box of the failed save
// answered): the program is still at its main window ("main window" in the record), the
// test may act (free the disk), and Exit is pressed again with the same answer; the boxes
// after that answer.
struct SecondExit {
  std::vector<std::string> boxes;
  std::function<void()> before = {};
};

// Types the captain's name away (Enter), answers each box the load shows; when the run
// flies, presses Start, answers each box the Start shows and waits for the flight's first
// window; then presses Exit, answers the save question (No, or Yes with `answerYes`) and
// each box after it, exits a second time when asked, and waits for the end.
RunRecord StartAndExit(test::X11Desktop& desktop, ProProcess& pro, const std::vector<std::string>& loadBoxes,
                       const std::optional<std::vector<std::string>>& startBoxes, const std::vector<std::string>& exitBoxes,
                       const std::function<void()>& beforeExit = {}, bool awaitCallOut = true,
                       bool answerYes = false, const std::optional<SecondExit>& secondExit = std::nullopt) {
  RunRecord r;
  const auto pass = desktop.WaitForWindow(kPass, 20s);
  if (!pass) return r;
  desktop.Focus(pass);
  desktop.Type(XK_Return);
  for (const std::string& title : loadBoxes) {
    if (!Answer(desktop, title, title == kPass ? pass : 0)) return r;
    r.boxes.push_back(title);
  }
  const auto main = desktop.WaitForWindow(kMain, 10s);
  if (!main) return r;
  r.mainWindow = true;
  if (startBoxes) {
    if (!desktop.Click(main, kStartX, kStartY)) r.boxes.push_back("covered");
    for (const std::string& title : *startBoxes) {
      if (!Answer(desktop, title)) return r;
      r.boxes.push_back(title);
    }
    if (!desktop.WaitForWindow(kBriefingSheet, 10s)) return r;
    r.boxes.push_back(kBriefingSheet);
    // The call-out program has taken its settings file (which the exit deletes to end it).
    if (awaitCallOut) desktop.WaitForWindow(kCallOutWindow, 10s);
    // The main window is minimised now; without a window manager it stays on the screen
    // under the flight's windows. The user brings it back to the front.
    desktop.Raise(main);
  }
  if (beforeExit) beforeExit();
  const auto exit = [&](const std::vector<std::string>& boxes) {
    if (!desktop.Click(main, kExitX, kExitY)) r.boxes.push_back("covered");
    const auto question = desktop.WaitForWindow(kSaveQuestion, 10s);
    if (!question) return false;
    r.boxes.push_back(kSaveQuestion);
    desktop.Focus(question);
    desktop.Type(answerYes ? XK_Return : XK_Escape);  // Yes is the default button
    for (const std::string& title : boxes) {
      if (!Answer(desktop, title, question)) return false;
      r.boxes.push_back(title);
    }
    return true;
  };
  if (!exit(exitBoxes)) return r;
  if (secondExit) {
    // The box gone, the main window is there for the user, and the program runs.
    const bool back = test::Await([&] { return !desktop.FindWindow(kSaveQuestion) && desktop.FindWindow(kMain); }, 10s);
    if (!back || !pro.Running()) return r;
    r.boxes.push_back("main window");
    if (secondExit->before) secondExit->before();
    desktop.Raise(main);
    if (!exit(secondExit->boxes)) return r;
  }
  // Its end waits up to 10 s for the call-out program a flight started, and then saves,
  // deletes and reaps.
  pro.EndsWithin(30s);
  r.end = pro.How();
  return r;
}

// The programs a flight started from the installation (the call-out program): the exit
// ends them; those left after a while are killed.
void EndProgramsUnder(const fs::path& base) {
  test::Await([&] { return test::ProcessesUnder(base).empty(); }, 5s);
  for (const pid_t pid : test::ProcessesUnder(base)) ::kill(pid, SIGKILL);
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
  return s;
}

enum class Spoil { Unreadable, Utf8Bom, Utf8, ReadOnly, FullDisk, LostEquals, SnapshotFirstLine, SnapshotBadValue, SnapshotLostEquals };

struct SpoiledRun {
  const char* name;
  Spoil spoil;
  std::vector<std::string> loadBoxes;
  std::vector<std::string> exitBoxes;
  std::optional<std::vector<std::string>> startBoxes = std::nullopt;  // a run that presses Start and flies
  bool answerYes = false;                                             // "Yes" to the save question
  // The boxes of a second exit, for a run whose first exit is called off.
  std::optional<std::vector<std::string>> secondExitBoxes = std::nullopt;
  bool freeTheDisk = false;  // the filler goes before the second exit, whose save is made
};
void PrintTo(const SpoiledRun& r, std::ostream* os) { *os << r.name; }

// The snapshot of an interrupted flight (the user's settings under another file name),
// damaged: a first line that is not the version line (a load that fell back to the
// defaults would have the exit write them), or a value that does not convert further
// down (a load that kept what it read before it would change the name the exit writes), or
// value lines that lost their "=" (a load that skipped them would bring nothing and say
// nothing, and the exit would write the values it had over the file).
enum class Damage { FirstLine, BadValue, LostEquals };

// Every value line of a settings file without its "=", as an editor's replace can leave it.
std::string WithoutEquals(std::string bytes) {
  for (std::size_t at = bytes.find("\r\n="); at != std::string::npos; at = bytes.find("\r\n=", at + 2)) bytes.erase(at + 2, 1);
  return bytes;
}

std::string DamagedSnapshotBytes(Damage damage) {
  std::string bytes = UsersSettingsBytes();
  bytes.replace(bytes.find("=VexlorPro.cfg"), 14, "=Interrupted.cfg");
  if (damage == Damage::FirstLine) bytes.replace(bytes.find("V1.11"), 5, "V1.1?");
  if (damage == Damage::BadValue) bytes.replace(bytes.find("=41000"), 6, "=41OOO");  // letters O, not zeros
  if (damage == Damage::LostEquals) bytes = WithoutEquals(bytes);
  return bytes;
}

class ProSettingsRuns : public ::testing::TestWithParam<SpoiledRun> {};

TEST_P(ProSettingsRuns, TheUsersSettingsFileSurvivesStartAndExitByteForByte) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  const SpoiledRun& run = GetParam();
  test::TempDir holder;
  fs::path base = holder.Path() / "inst";
  fs::create_directories(base);
  bool asNobody = false;
  switch (run.spoil) {
    case Spoil::Unreadable:
      asNobody = ::geteuid() == 0;  // root reads a file of mode 0 all the same
      break;
    case Spoil::FullDisk: {
      // A tmpfs just large enough for the program and the settings, filled up after them.
      const char* build = std::getenv("VX_BUILD_DIR");
      const auto size = fs::file_size(fs::path(build ? build : ".") / "bin" / "VexlorPro") + (1u << 20);
      if (!OwnMountNamespace() ||
          ::mount("tmpfs", base.c_str(), "tmpfs", 0, ("size=" + std::to_string(size) + ",mode=0755").c_str()) != 0)
        GTEST_SKIP() << "no small file system can be mounted here"
            ": it needs a mount namespace of its own (unshare -m, CAP_SYS_ADMIN)";
      break;
    }
    case Spoil::Utf8Bom:
    case Spoil::Utf8:
    case Spoil::ReadOnly:
    case Spoil::LostEquals:
      break;
    case Spoil::SnapshotFirstLine:
    case Spoil::SnapshotBadValue:
    case Spoil::SnapshotLostEquals:
      if (SampleInstallation().empty()) GTEST_SKIP() << "no sample installation to fly on (it needs espeak-ng, sox and lame)";
      break;
  }
  const bool snapshot = run.spoil == Spoil::SnapshotFirstLine || run.spoil == Spoil::SnapshotBadValue ||
                        run.spoil == Spoil::SnapshotLostEquals;
  const std::string damaged =
      snapshot ? DamagedSnapshotBytes(run.spoil == Spoil::SnapshotFirstLine  ? Damage::FirstLine
                                      : run.spoil == Spoil::SnapshotBadValue ? Damage::BadValue
                                                                             : Damage::LostEquals)
               : "";
  Installation inst(base, snapshot ? SampleInstallation() : fs::path());
  // A simulator to fly with, where the program looks for it: without one the flight
  // window's load ends with "ＦＳが実行されていません" (titled "VexlorPro") before it reads
  // the snapshot.
  std::optional<test::StandinProcess> standin;
  if (run.startBoxes) standin.emplace(inst.runtime.Path() / "vexlor-sim", "", std::vector<std::string>{});
  switch (run.spoil) {
    case Spoil::Unreadable:
      fs::permissions(inst.Settings(), fs::perms::none);
      if (asNobody) {
        for (const auto& f : {holder.Path(), base, base / "ExePro", inst.runtime.Path()}) ::chown(f.c_str(), kNobody, kNobody);
        ::chown((base / "ExePro" / "VexlorPro").c_str(), kNobody, kNobody);
      }
      break;
    case Spoil::Utf8Bom:  // as an editor saves it in UTF-8
      PutBytes(inst.Settings(), "\xEF\xBB\xBF" + runtime::Cp932ToUtf8(UsersSettingsBytes()));
      break;
    case Spoil::Utf8:  // as most Linux editors save it: UTF-8 without the mark
      PutBytes(inst.Settings(), runtime::Cp932ToUtf8(UsersSettingsBytes()));
      break;
    case Spoil::ReadOnly:
      fs::permissions(inst.Settings(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      break;
    case Spoil::LostEquals:
      PutBytes(inst.Settings(), WithoutEquals(UsersSettingsBytes()));
      break;
    case Spoil::FullDisk: {
      std::ofstream fill(base / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
      break;
    }
    case Spoil::SnapshotFirstLine:
    case Spoil::SnapshotBadValue:
    case Spoil::SnapshotLostEquals: {
      // The user's file as the exit after an earlier, fresh flight wrote it (a flight's
      // start sets values of its own: the call-out window's place, the route's airport
      // names, the landing briefing); then the snapshot of an interrupted flight.
      ProProcess earlier(base, inst.runtime.Path(), false);
      const RunRecord e = StartAndExit(*desktop, earlier, {}, std::vector<std::string>{}, {});
      EndProgramsUnder(base);
      ASSERT_EQ(e.end, "exit 0") << "the earlier flight: " << Joined(e.boxes);
      PutBytes(base / "FlightRestart.cfg", damaged);
      break;
    }
  }
  const std::string before = FileBytes(inst.Settings());
  const auto modeBefore = fs::status(inst.Settings()).permissions();
  const auto writtenBefore = fs::last_write_time(inst.Settings());

  ProProcess pro(base, inst.runtime.Path(), asNobody);
  std::optional<SecondExit> secondExit;
  if (run.secondExitBoxes) {
    secondExit = SecondExit{*run.secondExitBoxes};
    if (run.freeTheDisk) secondExit->before = [&] { fs::remove(base / "filler"); };
  }
  const RunRecord r =
      StartAndExit(*desktop, pro, run.loadBoxes, run.startBoxes, run.exitBoxes, {}, true, run.answerYes, secondExit);
  const bool same = FileBytes(inst.Settings()) == before && fs::status(inst.Settings()).permissions() == modeBefore;
  const bool copy = fs::exists(base / "VexlorPro.cfg.読込失敗");
  std::cout << "| " << run.name << " | " << (asNobody ? "nobody" : "this user") << " | " << Joined(r.boxes) << " | "
            << r.end << " | " << (same ? "byte for byte" : "CHANGED") << " | "
            << (copy ? (FileBytes(base / "VexlorPro.cfg.読込失敗") == before ? "copy beside it, same bytes" : "copy differs")
                     : "no copy")
            << " |" << std::endl;

  EXPECT_TRUE(r.mainWindow);
  std::vector<std::string> expected = run.loadBoxes;
  if (run.startBoxes) {
    expected.insert(expected.end(), run.startBoxes->begin(), run.startBoxes->end());
    expected.push_back(kBriefingSheet);
  }
  expected.push_back(kSaveQuestion);
  expected.insert(expected.end(), run.exitBoxes.begin(), run.exitBoxes.end());
  if (run.secondExitBoxes) {
    expected.push_back("main window");
    expected.push_back(kSaveQuestion);
    expected.insert(expected.end(), run.secondExitBoxes->begin(), run.secondExitBoxes->end());
  }
  EXPECT_EQ(r.boxes, expected);
  EXPECT_EQ(r.end, "exit 0");
  EXPECT_TRUE(same);
  // On the full disk the file is written only by a save made once the disk has room again.
  if (run.spoil == Spoil::FullDisk) {
    EXPECT_EQ(fs::last_write_time(inst.Settings()) > writtenBefore, run.freeTheDisk);
  }
  if (snapshot) {
    EXPECT_EQ(FileBytes(base / "FlightRestart.cfg.読込失敗"), damaged) << "the snapshot is kept aside";
  }
  if (run.spoil == Spoil::Utf8Bom || run.spoil == Spoil::Utf8 || run.spoil == Spoil::LostEquals) {
    EXPECT_EQ(FileBytes(base / "VexlorPro.cfg.読込失敗"), before) << "kept aside";
  }
  EndProgramsUnder(base);
  if (run.spoil == Spoil::FullDisk) ::umount2(base.c_str(), MNT_DETACH);
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, ProSettingsRuns,
    ::testing::Values(
        // The load says it cannot read the file (and cannot copy it aside); the exit does not
        // write it: it is called off, saying so, and the next exit ends without it.
        SpoiledRun{"Unreadable", Spoil::Unreadable, {"CFG Read"}, {kSaveQuestion}, std::nullopt, false,
                   std::vector<std::string>{kSaveQuestion}},
        // Loaded, but marked read-only: the exit's save says it cannot replace it.
        SpoiledRun{"ReadOnly", Spoil::ReadOnly, {}, {kSaveQuestion}, std::nullopt, false,
                   std::vector<std::string>{kSaveQuestion}},
        // Saved in UTF-8 by an editor: the load refuses it and keeps it aside; "Yes" at the
        // exit is told that a file this run could not load is not written over.
        SpoiledRun{"Utf8BomYes", Spoil::Utf8Bom, {"CFG Read"}, {kSaveQuestion}, std::nullopt, true,
                   std::vector<std::string>{kSaveQuestion}},
        SpoiledRun{"Utf8Yes", Spoil::Utf8, {"CFG Read"}, {kSaveQuestion}, std::nullopt, true,
                   std::vector<std::string>{kSaveQuestion}},
        // BEGIN.cfg cannot be written: one box says so and the settings load all the same;
        // the exit's save, asked for or not, cannot replace them; with room made on the disk
        // the next exit saves them.
        SpoiledRun{"FullDisk", Spoil::FullDisk, {kStartUpSteps}, {kSaveQuestion}, std::nullopt, false,
                   std::vector<std::string>{kSaveQuestion}},
        SpoiledRun{"FullDiskYes", Spoil::FullDisk, {kStartUpSteps}, {kSaveQuestion}, std::nullopt, true,
                   std::vector<std::string>{kSaveQuestion}},
        SpoiledRun{"FullDiskFreedBeforeTheNextExit", Spoil::FullDisk, {kStartUpSteps}, {kSaveQuestion}, std::nullopt,
                   false, std::vector<std::string>{}, true},
        // Its value lines lost their "=": the load says the file is damaged (the first such
        // line) and keeps it aside; the exit does not write over it, as for one it cannot read.
        SpoiledRun{"ValueLinesLostTheirEquals", Spoil::LostEquals, {"CFG Read"}, {kSaveQuestion}, std::nullopt, false,
                   std::vector<std::string>{kSaveQuestion}},
        // A damaged resume snapshot answered "Yes" at Start: its box says the flight starts
        // afresh, the values stay as they were, and the exit writes them back unchanged.
        SpoiledRun{"SnapshotFirstLineResumed", Spoil::SnapshotFirstLine, {}, {},
                   std::vector<std::string>{kResumeQuestion, "CFG Read"}},
        SpoiledRun{"SnapshotBadValueResumed", Spoil::SnapshotBadValue, {}, {},
                   std::vector<std::string>{kResumeQuestion, "CFG Read"}},
        SpoiledRun{"SnapshotLostEqualsResumed", Spoil::SnapshotLostEquals, {}, {},
                   std::vector<std::string>{kResumeQuestion, "CFG Read"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The exit from a folder that turns read-only while the program runs: the save fails and
// the exit is called off; at the next exit every step is tried, what failed is told, the
// program ends, its single-instance lock is free, and the next start opens the start-up
// window.
TEST(ProSettingsRunsExit, FromAReadOnlyFolderTheProgramEndsAndTheNextStartOpens) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  if (!OwnMountNamespace()) GTEST_SKIP() << "no read-only folder can be made here"
      ": it needs a mount namespace of its own (unshare -m, CAP_SYS_ADMIN)";
  test::TempDir holder;
  Installation inst(holder.Path() / "inst");
  const std::string before = FileBytes(inst.Settings());
  bool readOnly = false;
  RunRecord r;
  {
    ProProcess pro(inst.base, inst.runtime.Path(), false);
    r = StartAndExit(
        *desktop, pro, {}, {}, {kSaveQuestion},
        [&] {
          PutBytes(inst.base / "EyeCheck.cfg", "written by a group\r\n");
          readOnly = MountReadOnly(inst.base);
        },
        true, false, SecondExit{{kSaveQuestion, "VexlorPro 終了"}});
  }
  std::cout << "| ReadOnlyFolderExit | this user | " << Joined(r.boxes) << " | " << r.end << " | "
            << (FileBytes(inst.Settings()) == before ? "byte for byte" : "CHANGED") << " | no copy |" << std::endl;
  ASSERT_TRUE(readOnly);
  EXPECT_EQ(r.boxes, (std::vector<std::string>{kSaveQuestion, kSaveQuestion, "main window", kSaveQuestion,
                                               kSaveQuestion, "VexlorPro 終了"}));
  EXPECT_EQ(r.end, "exit 0");
  EXPECT_EQ(FileBytes(inst.Settings()), before);
  {
    platform::FileInstanceLock lock{inst.runtime.Path() / "vexlor-sim" / "VexlorPro.lock"};
    EXPECT_TRUE(lock.Acquire()) << "the lock is free";
  }
  ProProcess next(inst.base, inst.runtime.Path(), false);
  EXPECT_NE(desktop->WaitForWindow(kPass, 20s), 0u) << "the start-up window opens";
  ::umount2(inst.base.c_str(), MNT_DETACH);
}

// A file another program placed as EyeRet.cfg while VexlorPro runs, saved in UTF-8: the
// exit's save tells it in one box, keeps it aside as "EyeRet.cfg.読込失敗" and writes the
// settings all the same; the program ends.
TEST(ProSettingsRunsExit, AnEyeRetThatDoesNotReadDoesNotStopTheSave) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  test::TempDir holder;
  Installation inst(holder.Path() / "inst");
  std::string utf8 = ";EyeRet\r\n;視点\r\n";
  for (int i = 0; i < 34; ++i) utf8 += "=" + std::to_string(i == 0 ? 777 : 1) + "\r\n";
  const auto writtenBefore = fs::last_write_time(inst.Settings());
  RunRecord r;
  {
    ProProcess pro(inst.base, inst.runtime.Path(), false);
    r = StartAndExit(*desktop, pro, {}, {}, {kSaveQuestion}, [&] { PutBytes(inst.base / "EyeRet.cfg", utf8); });
  }
  std::cout << "| ForeignEyeRetExit | this user | " << Joined(r.boxes) << " | " << r.end << " |" << std::endl;
  EXPECT_EQ(r.boxes, (std::vector<std::string>{kSaveQuestion, kSaveQuestion}));
  EXPECT_EQ(r.end, "exit 0");
  EXPECT_FALSE(fs::exists(inst.base / "EyeRet.cfg"));
  EXPECT_EQ(FileBytes(inst.base / "EyeRet.cfg.読込失敗"), utf8) << "kept aside";
  EXPECT_GT(fs::last_write_time(inst.Settings()), writtenBefore) << "VexlorPro.cfg is written";
}

// VexlorPro.cfg kept with the user's other files, through a symbolic link of the user's own:
// the exit's save writes the file the link points to, its temporary file beside it, and the
// link stays a link.
TEST(ProSettingsRunsExit, ASettingsFileKeptAsALinkIsSavedWhereItPoints) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  test::TempDir holder;
  Installation inst(holder.Path() / "inst");
  const fs::path kept = holder.Path() / "mine" / "VexlorPro.cfg";
  fs::create_directories(kept.parent_path());
  fs::rename(inst.Settings(), kept);
  fs::create_symlink(kept, inst.Settings());
  fs::last_write_time(kept, fs::last_write_time(kept) - std::chrono::hours(1));
  const auto writtenBefore = fs::last_write_time(kept);
  RunRecord r;
  {
    ProProcess pro(inst.base, inst.runtime.Path(), false);
    r = StartAndExit(*desktop, pro, {}, {}, {});
  }
  EXPECT_EQ(r.boxes, std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(r.end, "exit 0");
  EXPECT_EQ(test::Standing(inst.Settings()), "link to " + kept.string()) << "the link was replaced";
  EXPECT_GT(fs::last_write_time(kept), writtenBefore) << "the file it points to is not written";
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(kept.parent_path())) beside.push_back(e.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"VexlorPro.cfg"}) << "a temporary file is left";
}

// Settings kept through a chain of links: the exit's save (the answer No saves VexlorPro.cfg)
// lands where the system's way through the links ends, which is what the start read and the
// next start reads, told as done; a chain that leads to no file is told and nothing is
// written anywhere; a link in a folder others may write to is not followed: the name
// itself is written. Nothing is left beside what was written, and every link stays.
class ProSettingsChain : public ::testing::TestWithParam<test::LinkChain> {};

TEST_P(ProSettingsChain, TheExitsSaveLandsWhereTheStartReadOrIsTold) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  const test::LinkChain& chain = GetParam();
  test::TempDir holder;
  const fs::path root = holder.Path() / "root";
  Installation inst(root / "inst");
  fs::remove(inst.Settings());  // its settings file: the chain's first link
  test::LayLinkChain(root, chain, "VexlorPro.cfg", UsersSettingsBytes());
  const fs::path landed = root / chain.lands / "VexlorPro.cfg";
  if (chain.end == test::ChainEnd::File) fs::last_write_time(landed, fs::last_write_time(landed) - std::chrono::hours(1));
  const auto writtenBefore = chain.end == test::ChainEnd::File ? fs::last_write_time(landed) : fs::file_time_type();
  const auto before = test::TreeUnder(root, "inst/ExePro");
  RunRecord r;
  {
    ProProcess pro(inst.base, inst.runtime.Path(), false);
    const bool told = chain.end == test::ChainEnd::NoFolder || chain.end == test::ChainEnd::Loop;
    // Told at the start that the file cannot be had, and at the exit that it is not written.
    r = told ? StartAndExit(*desktop, pro, {"CFG Read"}, {}, {kSaveQuestion}, {}, true, false,
                            SecondExit{{kSaveQuestion}})
             : StartAndExit(*desktop, pro, {}, {}, {});
  }
  std::cout << "| " << chain.name << " | " << Joined(r.boxes) << " | " << r.end << " |" << std::endl;
  EXPECT_EQ(r.end, "exit 0");
  std::vector<std::string> after = test::TreeUnder(root, "inst/ExePro");
  std::erase(after, "inst/BEGIN.cfg: file");
  EXPECT_EQ(after, test::TreeAfterWrite(before, chain, "VexlorPro.cfg")) << "written elsewhere, or a link was replaced";
  if (std::string(chain.lands).empty()) {
    EXPECT_EQ(r.boxes, (std::vector<std::string>{"CFG Read", kSaveQuestion, kSaveQuestion, "main window", kSaveQuestion,
                                                 kSaveQuestion}));
    return;
  }
  EXPECT_EQ(r.boxes, std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(FileBytes(inst.Settings()), FileBytes(landed)) << "the next start reads another file";
  if (chain.end == test::ChainEnd::File) {
    EXPECT_GT(fs::last_write_time(landed), writtenBefore) << "the save was told done and not made there";
    EXPECT_EQ(FileBytes(landed), UsersSettingsBytes());
  }
  ::chmod((root / "disk" / "real").c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Chains, ProSettingsChain, ::testing::ValuesIn(test::kLinkChains),
                         [](const auto& info) { return std::string(info.param.name); });

// What a user can pick by mistake through VexlorPro's own file dialog: in File > Open (the
// "F" button) a settings file of another version, a table saved as ".cfg", a hand-over file,
// a picture named ".cfg", the resume point; in Save As the name of the viewpoint program's
// hand-back file or of the resume point. The
// box says what the file is and that nothing was taken or written, the file is as it was, no
// box says it was loaded or saved; the exit then writes the user's settings as they were.
struct PickedRun {
  const char* name;
  bool saveAs;
  const char* file;
  std::string bytes;  // planted once the main window is there; empty: no file
  const char* title;  // of the box that refuses it
  const char* told;   // words of that box
  bool answerYes;     // to the exit's question
};
void PrintTo(const PickedRun& r, std::ostream* os) { *os << r.name; }

std::vector<PickedRun> PickedRuns() {
  std::string older = UsersSettingsBytes();
  older.replace(older.find("V1.11"), 5, "V1.10");
  older.replace(older.find("=VexlorPro.cfg"), 14, "=myold.cfg");
  return {
      {"OtherVersionOpened", false, "myold.cfg", older, "CFG Read", "1 行目が「;VexlorPro.cfg V1.10」で", false},
      {"TableOpened", false, "table.cfg", runtime::Utf8ToCp932("0,RJTT,東京,羽田\r\n"), "CFG Read",
       "VexlorPro の設定ファイルではありません", false},
      {"HandOverFileOpened", false, "vexlorEXP.cfg", ";vexlorEXP\r\n=ON\r\n=ON\r\n", "CFG Read",
       "VexlorPro がコールアウトプログラム VexlorEXP に設定を渡すファイルです", false},
      {"PictureOpened", false, "picture.cfg", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 18), "CFG Read",
       "設定値は読み込む前のままです。", false},
      {"EyeRetSavedAsThenYes", true, "EyeRet.cfg", "", kSaveQuestion,
       "視点設定プログラム Ocumo が VexlorPro に視点の設定を返すファイルです", true},
      {"ResumePointSavedAsThenYes", true, "FlightRestart.cfg", "", "保存",
       "VexlorPro がフライトを途中から再開するために残すファイルです", true},
      {"ResumePointOpened", false, "FlightRestart.cfg", UsersSettingsBytes(), "開く",
       "VexlorPro がフライトを途中から再開するために残すファイルです", false},
  };
}

constexpr int kFileButtonX = 386, kFileButtonY = 247;  // "F", File > Open
constexpr int kFileMenuX = 28, kFileMenuY = 8;         // the menu bar's "ファイル"
constexpr int kSaveAsEntryX = 80, kSaveAsEntryY = 68;  // its "名前を付けて保存"

class ProPickedFiles : public ::testing::TestWithParam<PickedRun> {};

TEST_P(ProPickedFiles, NothingIsTakenOrWrittenAndTheBoxSaysWhatTheFileIs) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  const PickedRun& run = GetParam();
  test::TempDir holder;
  Installation inst(holder.Path() / "inst");
  const std::string settings = FileBytes(inst.Settings());
  const fs::path picked = inst.base / run.file;
  const fs::path output = holder.Path() / "vexlorpro.out";
  bool refused = false, stayed = false;
  RunRecord r;
  {
    ProProcess pro(inst.base, inst.runtime.Path(), false, output);
    r = StartAndExit(*desktop, pro, {}, {}, {}, [&] {
          if (!run.bytes.empty()) PutBytes(picked, run.bytes);
          const auto main = desktop->FindWindow(kMain);
          const char* dialogTitle = run.saveAs ? "保存" : "開く";
          test::X11Desktop::WindowId dialog = 0;
          // The menu's entry is clicked once its list is up; a click that did not open it
          // (it came before the window took clicks) is made again.
          for (int attempt = 1; attempt <= 3 && !dialog; ++attempt) {
            if (run.saveAs) {
              desktop->Click(main, kFileMenuX, kFileMenuY);
              if (!desktop->WaitForMenu(5s)) continue;
              desktop->Click(main, kSaveAsEntryX, kSaveAsEntryY);
            } else {
              desktop->Click(main, kFileButtonX, kFileButtonY);
            }
            dialog = desktop->WaitForWindow(dialogTitle, 10s);
          }
          if (!dialog) return;
          desktop->Focus(dialog);
          desktop->TypeText(run.file);
          desktop->Type(XK_Return);
          if (!test::Await([&] { return !desktop->Shown(dialog); }, 10s)) return;
          const auto box = desktop->WaitForBox(run.title, 10s);
          refused = box && desktop->Answer(box, XK_Return);
          stayed = run.bytes.empty() ? !fs::exists(picked) : FileBytes(picked) == run.bytes;
          desktop->Raise(main);
        }, true, run.answerYes);
  }
  const std::string said = FileBytes(output);
  std::cout << "| " << run.name << " | " << Joined(r.boxes) << " | " << r.end << " |" << std::endl;
  EXPECT_TRUE(refused) << "no box titled " << run.title << "; VexlorPro said:\n" << said;
  EXPECT_NE(said.find(run.told), std::string::npos) << said;
  EXPECT_TRUE(stayed) << "the file picked was changed";
  EXPECT_EQ(said.find("を読み込みました"), std::string::npos) << said;
  EXPECT_EQ(said.find("に保存しました"), std::string::npos) << said;
  EXPECT_EQ(r.boxes, std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(r.end, "exit 0");
  EXPECT_EQ(FileBytes(inst.Settings()), settings) << "the user's settings were not written as they were";
  EXPECT_FALSE(fs::exists(inst.base / (std::string(run.file) + ".読込失敗"))) << "a copy was made of a file only read";
  if (run.saveAs) {
    EXPECT_FALSE(fs::exists(picked)) << "settings were written as another program's file";
  }
}

INSTANTIATE_TEST_SUITE_P(ByMistake, ProPickedFiles, ::testing::ValuesIn(PickedRuns()),
                         [](const auto& info) { return std::string(info.param.name); });

// A VexlorPro.cfg that an earlier run saved naming a hand-over file as the current settings
// file (its value 0): the start does not take that file for settings; "VexlorPro.cfg" is
// the current file, which the exit's question names and its Yes writes.
TEST(ProSettingsRunsExit, ANamedHandOverFileIsNotTakenForTheSettingsFile) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  test::TempDir holder;
  Installation inst(holder.Path() / "inst");
  std::string naming = UsersSettingsBytes();
  naming.replace(naming.find("=VexlorPro.cfg"), 14, "=EyeRet.cfg");
  PutBytes(inst.Settings(), naming);
  const fs::path output = holder.Path() / "vexlorpro.out";
  RunRecord r;
  {
    ProProcess pro(inst.base, inst.runtime.Path(), false, output);
    r = StartAndExit(*desktop, pro, {}, {}, {}, {}, true, true);
  }
  const std::string said = FileBytes(output);
  EXPECT_EQ(r.boxes, std::vector<std::string>{kSaveQuestion}) << said;
  EXPECT_EQ(r.end, "exit 0");
  EXPECT_NE(said.find("設定ファイル「 VexlorPro.cfg 」を上書き保存しますか？"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(inst.base / "EyeRet.cfg")) << "settings were written as the viewpoint program's file";
  EXPECT_EQ(FileBytes(inst.Settings()), UsersSettingsBytes()) << "the user's values, naming VexlorPro.cfg";
}

// Exit pressed as soon as the flight's first window shows, while the call-out program is
// still starting (here it takes three seconds before it looks for its settings, as on a
// slow disk; and as it comes): the exit makes sure it ends, and nothing of the
// installation runs on. A call-out program that found no settings would write its
// defaults and wait for a main program that is gone.
class ExitRightAfterStart : public ::testing::TestWithParam<int> {};

TEST_P(ExitRightAfterStart, LeavesNoCallOutProgramRunning) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  if (SampleInstallation().empty()) GTEST_SKIP() << "no sample installation to fly on (it needs espeak-ng, sox and lame)";
  const int startDelaySeconds = GetParam();
  test::TempDir holder;
  Installation inst(holder.Path() / "inst", SampleInstallation());
  if (startDelaySeconds > 0) {
    const fs::path callOut = inst.base / "ExePro" / "VexlorEXP";
    fs::rename(callOut, inst.base / "ExePro" / "VexlorEXP.bin");
    PutBytes(callOut, "#!/bin/sh\nsleep " + std::to_string(startDelaySeconds) + "\nexec \"$0.bin\" \"$@\"\n");
    fs::permissions(callOut, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  }
  test::StandinProcess standin(inst.runtime.Path() / "vexlor-sim", "", {});
  RunRecord r;
  {
    ProProcess pro(inst.base, inst.runtime.Path(), false);
    r = StartAndExit(*desktop, pro, {}, std::vector<std::string>{}, {}, {}, false);
  }
  EXPECT_EQ(r.boxes, (std::vector<std::string>{kBriefingSheet, kSaveQuestion}));
  EXPECT_EQ(r.end, "exit 0");
  // A call-out program that had found its file missing would run on from here.
  std::this_thread::sleep_for(std::chrono::seconds(startDelaySeconds) + 2s);
  EXPECT_TRUE(test::ProcessesUnder(inst.base).empty()) << "a call-out program runs on after the exit";
  EXPECT_FALSE(fs::exists(inst.base / "vexlorEXP.cfg"));
  EndProgramsUnder(inst.base);
}

INSTANTIATE_TEST_SUITE_P(StartDelays, ExitRightAfterStart, ::testing::Values(0, 3),
                         [](const auto& info) { return "CallOutStartsAfter" + std::to_string(info.param) + "s"; });


// A file VexlorPro reads: as its main window loads, or at Start (with the sample
// installation's tables, recordings and call-out program, and a simulator).
enum class ReadAt { Load, Start, StartResumed };
struct ProReadFile {
  const char* label;  // in the row's name
  const char* file;   // under the installation folder
  ReadAt at;
};
void PrintTo(const ProReadFile& f, std::ostream* os) { *os << f.file; }

const ProReadFile kProReadFiles[] = {
    {"Settings", "VexlorPro.cfg", ReadAt::Load},
    {"NamedSettings", "MyFlight.cfg", ReadAt::Load},
    {"AirportTable", "空港db.csv", ReadAt::Start},
    {"AirlineTable", "会社db.csv", ReadAt::Start},
    {"EyeRet", "EyeRet.cfg", ReadAt::Start},
    {"RandomFlight", "RandomFlight.cfg", ReadAt::Start},
    {"ResumeSummary", "FlightRestart内容.cfg", ReadAt::Start},
    {"ResumeValues", "FlightRestart.cfg", ReadAt::StartResumed},
    {"SwitchClick", "Wav/Etc/スイッチ音/-ss1.wav", ReadAt::Start},
};

using ProBadFileRun = std::tuple<ProReadFile, test::BadFileCase>;
class ProBadFiles : public ::testing::TestWithParam<ProBadFileRun> {};

std::string OutputText(const fs::path& p) { return FileBytes(p); }

// Every file VexlorPro reads, with a named pipe, a folder, a link to /dev/zero or one line
// larger than any file is read whole in its place: the box (also on its standard error)
// names the file and what stands there, what stands there is left as it was, and TERM (a
// second one for the closing's question) still ends the program.
TEST_P(ProBadFiles, TheBoxNamesTheFileAndWhatStandsThereWhichStaysAndTermEndsTheProgram) {
  // Named apart (not a structured binding), so that the lambdas below may take them.
  const auto& read = std::get<0>(GetParam());
  const auto& bad = std::get<1>(GetParam());
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  const bool starts = read.at != ReadAt::Load;
  if (starts && SampleInstallation().empty()) GTEST_SKIP() << "no sample installation to fly on (it needs espeak-ng, sox and lame)";
  test::TempDir holder;
  Installation inst(holder.Path() / "inst", starts ? SampleInstallation() : fs::path());
  if (std::string(read.file) == "MyFlight.cfg") {
    std::string bytes = UsersSettingsBytes();
    bytes.replace(bytes.find("=VexlorPro.cfg"), 14, "=MyFlight.cfg");
    PutBytes(inst.Settings(), bytes);
  }
  if (read.at == ReadAt::StartResumed || std::string(read.file) == "FlightRestart内容.cfg") {
    PutBytes(inst.base / "FlightRestart.cfg", UsersSettingsBytes());
  }
  // Planted before the start, or for a Start once the main window is there (its load deletes
  // an EyeRet.cfg left from an earlier run).
  const fs::path file = inst.base / read.file;
  fs::remove(file);
  if (!starts) {
    ASSERT_TRUE(test::PlantBadFile(file, bad.bad));
  }
  std::optional<test::StandinProcess> standin;
  if (starts) standin.emplace(inst.runtime.Path() / "vexlor-sim", "", std::vector<std::string>{});
  const fs::path output = holder.Path() / "vexlorpro.out";
  ProProcess pro(inst.base, inst.runtime.Path(), false, output);

  const auto pass = desktop->WaitForWindow(kPass, 20s);
  ASSERT_NE(pass, 0u) << "no start-up window: " << OutputText(output);
  desktop->Focus(pass);
  desktop->Type(XK_Return);
  if (starts) {
    const auto main = desktop->WaitForWindow(kMain, 20s);
    ASSERT_NE(main, 0u) << "no main window: " << OutputText(output);
    ASSERT_TRUE(test::PlantBadFile(file, bad.bad));
    ASSERT_TRUE(desktop->Click(main, kStartX, kStartY));
    if (read.at == ReadAt::StartResumed) {
      ASSERT_TRUE(Answer(*desktop, kResumeQuestion)) << OutputText(output);
    }
  }
  const std::string standing = test::Standing(file);
  const std::string name = fs::path(read.file).filename().string();
  EXPECT_TRUE(test::Await(
      [&] {
        const std::string said = OutputText(output);
        return said.find(name) != std::string::npos && said.find(bad.told) != std::string::npos;
      },
      30s))
      << "no box naming " << name << " and what stands there; VexlorPro said:\n" << OutputText(output);
  EXPECT_EQ(test::Standing(file), standing) << "what stood there was moved or changed";

  // TERM closes VexlorPro as its Exit does; a second one ends it at the closing's question.
  ASSERT_EQ(::kill(pro.Pid(), SIGTERM), 0);
  bool asked = false;
  EXPECT_TRUE(test::Await([&] { return !pro.Running() || (asked = desktop->FindWindow(kSaveQuestion) != 0); }, 30s))
      << "TERM neither ended it nor brought the closing's question";
  if (asked && pro.Running()) {
    ::kill(pro.Pid(), SIGTERM);
    EXPECT_TRUE(pro.EndsWithin(30s)) << "TERM does not end it";
  }
  EXPECT_EQ(pro.How(), "exit 0");
  EXPECT_EQ(test::Standing(file), standing) << "what stood there was moved at the end";
  EndProgramsUnder(inst.base);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ProBadFiles,
                         ::testing::Combine(::testing::ValuesIn(kProReadFiles), ::testing::ValuesIn(test::kBadFiles)),
                         [](const testing::TestParamInfo<ProBadFileRun>& info) {
                           return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vx
