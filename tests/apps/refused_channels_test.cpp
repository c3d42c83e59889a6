// A channel's shared memory name taken before the programs start (by another user, or an
// object of the user's own that others may use): each real program that opens the channel
// tells it in a box naming it, goes on, and leaves nothing of its own in /dev/shm.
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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <X11/keysym.h>

#include "platform/shared_memory.h"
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

constexpr uid_t kNobody = 65534;
constexpr const char* kBoxTitle = "共有メモリ";

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class RefusedChannelsTest : public testing::Test {
 protected:
  void SetUp() override {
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

  // The channel's memory object, there before the program starts: another user's (where the
  // test may give it away, as root), else the user's own that others may read.
  void Plant(const std::string& channel) {
    planted = platform::SharedMemory::ObjectName(prefix, channel);
    const int fd = shm_open(planted.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(geteuid() == 0 ? fchown(fd, kNobody, kNobody) : fchmod(fd, 0644), 0);
    ASSERT_EQ(ftruncate(fd, 64), 0);
    close(fd);
    reason = "共有メモリ " + channel + " を使えません。\n「 /dev/shm" + planted + " 」" +
             (geteuid() == 0 ? "の所有者が別のユーザーです。" : "は他のユーザーも使えるようになっています（モード 0644）。");
  }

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
    EXPECT_FALSE(fs::exists("/dev/shm" + planted + ".init")) << "the refused open left its lock object";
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
  std::string planted, reason;
  fs::path output;
  pid_t pid = -1;
};

// The main program opens the four channels as its main window loads.
TEST_F(RefusedChannelsTest, VexlorProTellsTheRefusedChannelAndLeavesNothing) {
  const char* build = std::getenv("VX_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  const fs::path sample = fs::path(build) / "sample-installation";
  if (!fs::exists(sample / "ExePro" / "VexlorPro")) GTEST_SKIP() << "no sample installation in " << sample;
  const fs::path base = work.Path() / "base";
  test::CopyInstallation(sample, base);
  Plant("VEXLORPRO_VOL");
  if (HasFatalFailure()) return;
  Start(base / "ExePro" / "VexlorPro");
  if (HasFatalFailure()) return;

  test::PassStartUpWindow(*desktop, kBoxTitle, 10s);
  AnswerTheBox();
  if (HasFatalFailure()) return;
  ASSERT_NE(desktop->WaitForWindow("VEXLOR-PRO  v3.02", 15s), 0u) << "the program did not go on to its main window";

  ASSERT_EQ(kill(pid, SIGTERM), 0);  // closes as the main window does
  if (const auto question = desktop->WaitForBox("設定値の保存", 10s)) desktop->Answer(question, XK_n);
  ASSERT_TRUE(Ended(15s)) << "VexlorPro did not end";
  EXPECT_EQ(ObjectsLeft(), std::vector<std::string>{planted});
}

// The call-out program opens VOL, STAB and DATA as it starts, the viewpoint program EYE as
// its window loads; each goes on after the box and ends when its control file goes.
TEST_F(RefusedChannelsTest, TheCompanionProgramsTellTheRefusedChannelAndLeaveNothing) {
  struct Case {
    const char* program;
    const char* channel;
    const char* controlFile;  // written as it runs, its deletion ends it
  } cases[] = {{"VexlorEXP", "VEXLORPRO_DATA", "vexlorEXP.cfg"}, {"Ocumo", "VEXLORPRO_EYE", "Ocumo.cfg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const test::TempDir base;
    const char* build = std::getenv("VX_BUILD_DIR");
    const fs::path program = base.Path() / "ExePro" / c.program;
    fs::create_directories(program.parent_path());
    fs::copy_file(fs::path(build ? build : ".") / "bin" / c.program, program);
    Plant(c.channel);
    if (HasFatalFailure()) return;
    Start(program);
    if (HasFatalFailure()) return;
    AnswerTheBox();
    if (HasFatalFailure()) return;
    const fs::path control = base.Path() / c.controlFile;
    ASSERT_TRUE(Await([&] { return fs::exists(control); }, 30s)) << "the program did not go on";
    fs::remove(control);
    ASSERT_TRUE(Ended(20s)) << "the program did not end";
    EXPECT_EQ(ObjectsLeft(), std::vector<std::string>{planted});
    EXPECT_EQ(test::SanitizerReports(output), "");
    shm_unlink(planted.c_str());
  }
}

}  // namespace
}  // namespace vx
