// A channel's shared memory name taken before the programs start (an object or a symbolic
// link of another user, an object of the user's own that others may use, a link or a named
// pipe of the user's own, and the lock object's name taken with the memory's): each real
// program that opens the channel tells it in a box naming every object taken, why and what
// to do, goes on, and leaves nothing of its own in /dev/shm.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <X11/keysym.h>

#include "platform/shared_memory.h"
#include "support/another_user.h"
#include "support/processes.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"
#include "support/start_up_window.h"
#include "support/x11_desktop.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Await;

using test::kNobody;
constexpr const char* kBoxTitle = "共有メモリ";

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What stands under the channel's name before the program starts.
enum class Planted { AnotherUsersObject, ObjectOpenToOthers, AnotherUsersLink, OwnLink, OwnNamedPipe, LockAndObject };

struct PlantedCase {
  const char* name;
  Planted planted;
};
const PlantedCase kPlanted[] = {{"AnotherUsersObject", Planted::AnotherUsersObject},
                                {"ObjectOpenToOthers", Planted::ObjectOpenToOthers},
                                {"AnotherUsersLink", Planted::AnotherUsersLink},
                                {"OwnLink", Planted::OwnLink},
                                {"OwnNamedPipe", Planted::OwnNamedPipe},
                                {"LockAndObject", Planted::LockAndObject}};

bool OfAnotherUser(Planted planted) {
  return planted == Planted::AnotherUsersObject || planted == Planted::AnotherUsersLink;
}

// The programs and the channel each is shown refusing: VexlorPro opens the four channels
// as its main window loads, the call-out program VOL, STAB and DATA as it starts, the
// viewpoint program EYE as its window loads.
struct ProgramCase {
  const char* program;
  const char* channel;
  const char* controlFile;  // written as it runs, its deletion ends it; none for VexlorPro
};
const ProgramCase kPrograms[] = {{"VexlorPro", "VEXLORPRO_VOL", nullptr},
                                 {"VexlorEXP", "VEXLORPRO_DATA", "vexlorEXP.cfg"},
                                 {"Ocumo", "VEXLORPRO_EYE", "Ocumo.cfg"}};

using Run = std::tuple<ProgramCase, PlantedCase>;

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.program; }
void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }

class RefusedChannelsTest : public testing::TestWithParam<Run> {
 protected:
  void SetUp() override {
    if (OfAnotherUser(std::get<1>(GetParam()).planted) && geteuid() != 0) {
      GTEST_SKIP() << "only root can plant an object or a link of another user";
    }
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    // One connection for all the tests: a display whose last client goes resets itself.
    static const std::unique_ptr<test::X11Desktop> shared = test::X11Desktop::Open();
    desktop = shared.get();
    ASSERT_NE(desktop, nullptr) << "display without XTEST";
    standin.emplace(run.Path() / "vexlor-sim", "", std::vector<std::string>{});
  }

  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!output.empty()) {
      EXPECT_EQ(test::SanitizerReports(output), "");
    }
    for (const std::string& name : ObjectsLeft()) shm_unlink(name.c_str());
  }

  // The channel's name taken in /dev/shm before the program starts, as `planted` says; a
  // link points at a file of the test's that must stay as it is.
  void Plant(const std::string& channel, Planted planted) {
    planted_ = {platform::SharedMemory::ObjectName(prefix, channel)};
    const std::string object = "/dev/shm" + planted_[0];
    const std::string named = "「 " + object + " 」";
    const std::string yours = "\n削除してください：rm " + object;
    if (planted == Planted::OwnNamedPipe || planted == Planted::LockAndObject) {
      // The lock object's name too: a named pipe there, and a link at the memory's name.
      const std::string pipe = planted == Planted::OwnNamedPipe ? object : object + ".init";
      ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
      reason = "「 " + pipe + " 」は共有メモリではなく、名前付きパイプです。\n削除してください：rm " + pipe;
      if (planted == Planted::LockAndObject) {
        ASSERT_EQ(symlink(Target().c_str(), object.c_str()), 0);
        planted_.push_back(planted_[0] + ".init");
        reason += "\n" + named + "はシンボリックリンクです。" + yours;
      }
      reason = "共有メモリ " + channel + " を使えません。\n" + reason;
      return;
    }
    if (planted == Planted::AnotherUsersLink || planted == Planted::OwnLink) {
      ASSERT_EQ(symlink(Target().c_str(), object.c_str()), 0);
      if (planted == Planted::AnotherUsersLink) {
        ASSERT_EQ(lchown(object.c_str(), kNobody, kNobody), 0);
      }
    } else {
      const int fd = shm_open(planted_[0].c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(planted == Planted::AnotherUsersObject ? fchown(fd, kNobody, kNobody) : fchmod(fd, 0644), 0);
      ASSERT_EQ(ftruncate(fd, 64), 0);
      close(fd);
    }
    const std::string theirs = "\nそのユーザーか管理者に削除してもらってください：rm " + object;
    switch (planted) {
      case Planted::AnotherUsersObject: reason = named + "の所有者が別のユーザー（nobody）です。" + theirs; break;
      case Planted::ObjectOpenToOthers: reason = named + "は他のユーザーも使えるようになっています（モード 0644）。" + yours; break;
      case Planted::AnotherUsersLink: reason = named + "は別のユーザー（nobody）のシンボリックリンクです。" + theirs; break;
      case Planted::OwnLink: reason = named + "はシンボリックリンクです。" + yours; break;
      case Planted::OwnNamedPipe:
      case Planted::LockAndObject: break;
    }
    reason = "共有メモリ " + channel + " を使えません。\n" + reason;
  }

  fs::path Target() const { return work.Path() / "target"; }

  // The objects of the test's channels in /dev/shm ("/name"), sorted.
  std::vector<std::string> ObjectsLeft() const {
    const std::string stem = platform::SharedMemory::UserNameStem() + prefix;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("/dev/shm")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(stem, 0) == 0) names.push_back("/" + name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  void Start(const fs::path& program) {
    output = work.Path() / (program.filename().string() + ".out");
    pid = test::StartProgram(program,
                             {{"XDG_RUNTIME_DIR", run.Str()},
                              {"SDL_AUDIODRIVER", "dummy"},
                              {"QT_QPA_PLATFORM", "xcb"},
                              {"QT_ENABLE_HIGHDPI_SCALING", "0"},
                              {"QT_SCALE_FACTOR", "1"},
                              {"VX_CHANNEL_PREFIX", prefix},
                              {"VOVU_STANDIN_LOG", (work.Path() / "board.log").string()}},
                             output);
    ASSERT_GT(pid, 0) << "cannot start " << program;
  }

  // The box about the planted channel is up, naming it and why, and the refused open left
  // nothing: then it is answered.
  void AnswerTheBox() {
    const auto box = desktop->WaitForWindow(kBoxTitle, 30s);
    ASSERT_NE(box, 0u) << "no box about the refused channel; the program said:\n" << FileText(output);
    EXPECT_NE(FileText(output).find(reason), std::string::npos) << FileText(output);
    if (planted_.size() == 1) {
      EXPECT_FALSE(fs::exists("/dev/shm" + planted_[0] + ".init")) << "the refused open left its lock object";
    }
    EXPECT_TRUE(desktop->Answer(box, XK_Return)) << "the box did not go";
  }

  bool Ended(std::chrono::milliseconds limit) {
    if (!Await([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, limit)) return false;
    pid = -1;
    return true;
  }

  test::X11Desktop* desktop = nullptr;
  test::TempDir work, run;
  std::optional<test::StandinProcess> standin;
  std::string prefix = test::UniqueName("vxrefused") + "_";
  std::vector<std::string> planted_;  // what was planted, sorted
  std::string reason;
  fs::path output;
  pid_t pid = -1;
};

// A channel's name taken before the program starts: the program tells it in a box naming
// it, why and what to do, goes on without it, and leaves nothing of its own in /dev/shm; a
// link is not followed. VexlorPro goes on to its main window and ends as on a close, a
// companion program ends when its control file goes.
TEST_P(RefusedChannelsTest, TheProgramTellsTheRefusedChannelAndLeavesNothing) {
  const auto& [program, planted] = GetParam();
  const test::TempDir base;
  const char* build = std::getenv("VX_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  const fs::path installed = base.Path() / "ExePro" / program.program;
  if (!program.controlFile) {
    const fs::path sample = fs::path(build) / "sample-installation";
    if (!fs::exists(sample / "ExePro" / "VexlorPro")) GTEST_SKIP() << "no sample installation in " << sample;
    test::CopyInstallation(sample, base.Path());
  } else {
    fs::create_directories(installed.parent_path());
    fs::copy_file(fs::path(build) / "bin" / program.program, installed);
  }
  Plant(program.channel, planted.planted);
  if (HasFatalFailure()) return;
  Start(installed);
  if (HasFatalFailure()) return;

  if (!program.controlFile) test::PassStartUpWindow(*desktop, kBoxTitle, 10s);
  AnswerTheBox();
  if (HasFatalFailure()) return;
  if (!program.controlFile) {
    ASSERT_NE(desktop->WaitForWindow("VEXLOR-PRO  v3.02", 15s), 0u) << "the program did not go on to its main window";
    ASSERT_EQ(kill(pid, SIGTERM), 0);  // closes as the main window does
    if (const auto question = desktop->WaitForBox("設定値の保存", 10s)) desktop->Answer(question, XK_n);
  } else {
    const fs::path control = base.Path() / program.controlFile;
    ASSERT_TRUE(Await([&] { return fs::exists(control); }, 30s)) << "the program did not go on";
    fs::remove(control);
  }
  ASSERT_TRUE(Ended(20s)) << program.program << " did not end";
  EXPECT_EQ(ObjectsLeft(), planted_);
  EXPECT_FALSE(fs::exists(Target())) << "the link was followed";
}

INSTANTIATE_TEST_SUITE_P(Planted, RefusedChannelsTest,
                         testing::Combine(testing::ValuesIn(kPrograms), testing::ValuesIn(kPlanted)),
                         [](const testing::TestParamInfo<Run>& info) {
                           return std::string(std::get<0>(info.param).program) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vx
