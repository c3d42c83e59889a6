// A box takes only a key typed at it, its press and its release both there. The real
// VexlorPro at its main window and the real VexlorEXP beside it on the same display: a key
// typed at VexlorEXP's box (by `xdotool key --window`, or held there as a person holds a
// key) or held in VexlorEXP's window while VexlorPro's question of the Exit comes up never
// answers that question; the same key typed at the question answers it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <X11/keysym.h>

#include "support/processes.h"
#include "support/standin_process.h"
#include "support/start_up_window.h"
#include "support/temp_dir.h"
#include "support/x11_desktop.h"
#include "support/x11_typist.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kExitX = 340, kExitY = 300;  // frmMain.buttonExit
constexpr const char* kMain = "VEXLOR-PRO  v3.02";
constexpr const char* kQuestion = "設定値の保存";

// Where the key was typed before VexlorPro's question came up.
enum class TypedAt {
  OtherBoxByXdotool,  // `xdotool key --window <VexlorEXP's box> <key>`
  OtherBoxHeld,       // pressed at VexlorEXP's box, held, released at the question
  OtherWindowHeld,    // pressed in VexlorEXP's window, held, released at the question
};
// A key that answers the question: the default button, a button's letter, the escape
// button, the focused button.
struct AnswerKey {
  const char* name;  // as xdotool names it
  unsigned long keysym;
  bool yes;  // what the question takes it for, typed at it
};
const AnswerKey kKeys[] = {
    {"Return", XK_Return, true}, {"n", XK_n, false}, {"Escape", XK_Escape, false}, {"space", XK_space, true}};
struct Where {
  const char* name;
  TypedAt at;
};
void PrintTo(const AnswerKey& k, std::ostream* os) { *os << k.name; }
void PrintTo(const Where& w, std::ostream* os) { *os << w.name; }
const Where kWheres[] = {{"AtTheOtherProgramsBoxByXdotool", TypedAt::OtherBoxByXdotool},
                         {"HeldAtTheOtherProgramsBox", TypedAt::OtherBoxHeld},
                         {"HeldInTheOtherProgramsWindow", TypedAt::OtherWindowHeld}};

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class BoxKeysTest : public testing::TestWithParam<std::tuple<Where, AnswerKey>> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    const fs::path sample = test::SampleInstallation("VexlorEXP");
    if (sample.empty()) GTEST_SKIP() << "no sample installation in the build";
    test::KeepDisplayOpen();
    static const std::unique_ptr<test::X11Desktop> shared = test::X11Desktop::Open();
    desktop = shared.get();
    ASSERT_NE(desktop, nullptr) << "display without XTEST";
    test::CopyInstallation(sample, base);
    fs::remove(base / "FlightRestart.cfg");
    standin.emplace(run.Path() / "vexlor-sim", "", std::vector<std::string>{});
  }

  void TearDown() override {
    if (desktop) desktop->Release(std::get<1>(GetParam()).keysym);  // a key left down repeats on
    for (const pid_t pid : test::ProcessesUnder(base / "ExePro")) kill(pid, SIGKILL);
    if (proPid > 0) waitpid(proPid, nullptr, 0);
    if (expPid > 0) waitpid(expPid, nullptr, 0);
    for (const char* program : {"VexlorPro", "VexlorEXP"}) {
      EXPECT_EQ(test::SanitizerReports(work.Path() / (std::string(program) + ".out")), "") << program;
    }
    standin.reset();
  }

  pid_t Start(const char* program) {
    const std::map<std::string, std::string> overrides = {
        {"XDG_RUNTIME_DIR", run.Str()},     {"SDL_AUDIODRIVER", "dummy"}, {"QT_QPA_PLATFORM", "xcb"},
        {"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_SCALE_FACTOR", "1"},     {"VX_CHANNEL_PREFIX", channels},
    };
    return test::StartProgram(base / "ExePro" / program, overrides, work.Path() / (std::string(program) + ".out"));
  }

  test::X11Desktop* desktop = nullptr;
  test::TempDir work, run;
  const fs::path base = work.Path() / "base";
  const std::string channels = test::UniqueName("vxbox") + "_";
  std::optional<test::StandinProcess> standin;
  pid_t proPid = -1, expPid = -1;
};

TEST_P(BoxKeysTest, AKeyNotTypedAtTheQuestionLeavesItUpAndOneTypedAtItAnswersIt) {
  const auto& [where, key] = GetParam();
  const char* xdotool = std::getenv("VX_XDOTOOL");
  if (where.at == TypedAt::OtherBoxByXdotool && !(xdotool && *xdotool)) GTEST_SKIP() << "no xdotool";

  // The settings name a file of their own, which the Exit's Yes writes and its No leaves.
  std::string settings = FileText(base / "VexlorPro.cfg");
  const std::string own = "\r\n=VexlorPro.cfg\r\n";
  const auto named = settings.find(own);
  ASSERT_NE(named, std::string::npos) << "no settings file name in the sample settings";
  settings.replace(named, own.size(), "\r\n=Mine.cfg\r\n");
  std::ofstream(base / "VexlorPro.cfg", std::ios::binary | std::ios::trunc) << settings;
  const fs::path mine = base / "Mine.cfg";
  std::ofstream(mine, std::ios::binary) << settings;

  proPid = Start("VexlorPro");
  ASSERT_GT(proPid, 0);
  const auto main = test::PassStartUpWindow(*desktop, kMain, 15s);
  ASSERT_NE(main, 0u) << "no main window";
  expPid = Start("VexlorEXP");
  ASSERT_GT(expPid, 0);
  const auto expWindow = desktop->WaitForWindow("VexlorEXP", 30s);
  ASSERT_NE(expWindow, 0u) << "no call-out window";
  const auto saved = fs::last_write_time(mine);

  test::X11Desktop::WindowId expBox = 0;
  if (where.at != TypedAt::OtherWindowHeld) {
    // The call-out program's box about a hand-over file that does not read.
    std::ofstream(base / "vexlorPB.cfg", std::ios::binary) << ";\r\n=\x80\r\n";
    expBox = desktop->WaitForBox("VexlorEXP", 30s);
    ASSERT_NE(expBox, 0u) << "no box of the call-out program";
  }
  switch (where.at) {
    case TypedAt::OtherBoxByXdotool: {
      const auto typed = test::RunCommand(xdotool, {"key", "--window", std::to_string(expBox), key.name}, 10s);
      ASSERT_FALSE(typed.timedOut);
      break;
    }
    case TypedAt::OtherBoxHeld:
    case TypedAt::OtherWindowHeld: {
      const auto at = expBox ? expBox : expWindow;
      desktop->Focus(at);
      ASSERT_TRUE(test::Await([&] { return desktop->HasFocus(at); }, 5s)) << "the call-out program has no focus";
      desktop->Hold(key.keysym);
      break;
    }
  }

  desktop->Raise(main);
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(desktop->Click(main, kExitX, kExitY)) << "Exit is covered";
  const auto question = desktop->WaitForBox(kQuestion, 15s);
  ASSERT_NE(question, 0u) << (FileText(work.Path() / "VexlorPro.out").find(kQuestion) != std::string::npos
                                  ? "the question was answered by a key not typed at it"
                                  : "no question");
  // Long enough for the keyboard to repeat a held key many times at the question.
  std::this_thread::sleep_for(2s);
  if (where.at != TypedAt::OtherBoxByXdotool) desktop->Release(key.keysym);
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(desktop->Shown(question)) << "the question was answered by a key not typed at it";
  int status = 0;
  ASSERT_EQ(waitpid(proPid, &status, WNOHANG), 0) << "VexlorPro has ended";

  // The same key typed at the question answers it.
  ASSERT_TRUE(desktop->Answer(question, key.keysym)) << "a key typed at the question did not answer it";
  ASSERT_TRUE(test::Await([&] { return waitpid(proPid, &status, WNOHANG) == proPid; }, 30s)) << "VexlorPro did not end";
  proPid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(fs::last_write_time(mine) != saved, key.yes) << (key.yes ? "not taken for Yes" : "not taken for No");
}

INSTANTIATE_TEST_SUITE_P(Keys, BoxKeysTest, testing::Combine(testing::ValuesIn(kWheres), testing::ValuesIn(kKeys)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vx
