// The keys of the viewpoint mode as the user has them: the real VexlorPro at its main
// window, 視点設定 clicked on the X display, the real Ocumo it starts on fs-standin's
// simulator, and keys handed on in one burst by `fs-standin ctl key`. Every key the
// stand-in logs delivered acts (keypad 2 moves the eye one metre back, as the stand-in's
// `eye` lines show), every other is logged dropped with why, and none is logged twice or
// not at all; a key typed at one of VexlorPro's own boxes is that box's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <X11/keysym.h>

#include "platform/shared_memory.h"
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
using test::Await;

constexpr const char* kMain = "VEXLOR-PRO  v3.02";
constexpr const char* kOcumoWindow = "Ocumo  v2.25";
constexpr int kViewpointX = 76, kViewpointY = 300;  // frmMain.buttonOcumo, below the menu bar
constexpr const char* kKeypad2 = "0x62";            // back one step: the eye's distance grows by 1 m
constexpr const char* kEsc = "0x1B";
constexpr const char* kDelivered = "delivered";

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The number after `"name":` in a JSON line; nothing when it is not there.
std::optional<double> NumberField(const std::string& line, const std::string& name) {
  const auto at = line.find("\"" + name + "\":");
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

// The text after `"name":"` in a JSON line (no escapes in the texts read here).
std::string TextField(const std::string& line, const std::string& name) {
  const auto at = line.find("\"" + name + "\":\"");
  if (at == std::string::npos) return {};
  const auto from = at + name.size() + 4;
  return line.substr(from, line.find('"', from) - from);
}

// What holds the keys when they are handed on.
enum class Holder {
  None,         // Ocumo is up and takes keys
  OcumosBox,    // Ocumo's own box is up (its values cannot be handed back at Esc)
  TheClicksBox  // VexlorPro's box of the 視点設定 click (an EyeRet.cfg that does not read)
};

struct KeySituation {
  const char* name;
  Holder holder;
  std::vector<std::string> keys;   // handed on in one burst, each pressed and released
  std::vector<std::string> fates;  // of each press, in order: "delivered" or why dropped
  int moved;                       // metres the eye moved back
  bool ocumoStays;
};
void PrintTo(const KeySituation& s, std::ostream* os) { *os << s.name; }

std::vector<std::string> Repeated(std::size_t n, const std::string& s) { return std::vector<std::string>(n, s); }

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ViewpointKeysTest : public testing::TestWithParam<KeySituation> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    test::KeepDisplayOpen();
    desktop = test::X11Desktop::Open();
    ASSERT_NE(desktop, nullptr) << "display without XTEST";
    const char* build = std::getenv("VX_BUILD_DIR");
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_TRUE(build && source);
    fs::create_directories(base / "ExePro");
    for (const char* program : {"VexlorPro", "Ocumo"})
      fs::copy_file(fs::path(build) / "bin" / program, base / "ExePro" / program);
    // The user's settings, naming themselves; their first preset view is 120 m from the aircraft.
    std::string settings = FileText(fs::path(source) / "tests/mainfiles/settings_golden/settings_saved.cfg");
    settings.replace(settings.find("=MyFlight.cfg"), 13, "=VexlorPro.cfg");
    std::ofstream(base / "VexlorPro.cfg", std::ios::binary) << settings;
    standin.emplace(run.Path() / "vexlor-sim", "", std::vector<std::string>{});
  }

  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    for (const pid_t other : test::ProcessesUnder(base)) kill(other, SIGKILL);
    if (!output.empty()) {
      EXPECT_EQ(test::SanitizerReports(output), "");
    }
    for (const char* name : {"VEXLORPRO_EYE", "VEXLORPRO_VOL", "VEXLORPRO_STAB", "VEXLORPRO_DATA"})
      platform::SharedMemory::Remove(prefix, name);  // what a program ended by force left
    if (HasFailure() && standin) {
      std::cout << "--- VexlorPro output\n" << FileText(output) << "--- fs-standin log\n" << standin->Ctl({"log"}).out;
    }
  }

  // VexlorPro from the installation, past its start-up window to its main window.
  test::X11Desktop::WindowId StartVexlorPro() {
    output = work.Path() / "vexlorpro.out";
    pid = test::StartProgram(base / "ExePro" / "VexlorPro",
                             {{"XDG_RUNTIME_DIR", run.Str()},
                              {"SDL_AUDIODRIVER", "dummy"},
                              {"QT_QPA_PLATFORM", "xcb"},
                              {"QT_ENABLE_HIGHDPI_SCALING", "0"},
                              {"QT_SCALE_FACTOR", "1"},
                              {"VX_CHANNEL_PREFIX", prefix}},
                             output);
    if (pid <= 0) return 0;
    return test::PassStartUpWindow(*desktop, kMain, 15s);
  }

  bool OcumoRuns() { return !test::ProcessesUnder(base / "ExePro" / "Ocumo").empty(); }

  std::vector<std::string> LogLines(const std::string& kind) const {
    std::vector<std::string> lines;
    const std::string log = standin->Ctl({"log"}).out;
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = log.substr(at, end - at);
      if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
  // The distance of the first preset view the stand-in shows (Ocumo's start), or of the last.
  std::optional<double> Distance(bool last) const {
    std::optional<double> distance;
    for (const std::string& line : LogLines("eye")) {
      if (line.find("\"mode\":4") == std::string::npos) continue;
      distance = NumberField(line, "distance");
      if (!last) break;
    }
    return distance;
  }
  // The hook-key lines once there are `count` of them.
  std::vector<std::string> HookKeyLines(std::size_t count) const {
    std::vector<std::string> lines;
    Await([&] { return (lines = LogLines("hook-key")).size() >= count; }, 30s, 100ms);
    return lines;
  }
  test::CommandResult HandOn(const std::vector<std::string>& keys) const {
    std::vector<std::string> args{"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    return standin->Ctl(args);
  }

  std::unique_ptr<test::X11Desktop> desktop;
  test::TempDir work, run;
  fs::path base = work.Path() / "inst";
  std::optional<test::StandinProcess> standin;
  std::string prefix = test::UniqueName("vxvk") + "_";
  fs::path output;
  pid_t pid = -1;
};

TEST_P(ViewpointKeysTest, EveryKeyLoggedDeliveredActsAndEveryOtherIsLoggedDroppedWithWhy) {
  const KeySituation& s = GetParam();
  const fs::path eyeRet = base / "EyeRet.cfg";
  const auto main = StartVexlorPro();
  ASSERT_NE(main, 0u) << "no main window";
  if (s.holder == Holder::TheClicksBox) {
    // Placed after the main window's load (which deletes one left from before).
    std::ofstream(eyeRet, std::ios::binary) << ";EyeRet\r\n;\xE8\xA6\x96\xE7\x82\xB9\r\n=5\r\n";  // UTF-8: it does not read
  }
  ASSERT_TRUE(desktop->Click(main, kViewpointX, kViewpointY)) << "the 視点設定 button was covered";

  test::X11Desktop::WindowId box = 0;
  if (s.holder == Holder::TheClicksBox) {
    box = desktop->WaitForBox("視点設定", 15s);
    ASSERT_NE(box, 0u) << "no box about EyeRet.cfg";
    const auto handed = HandOn(s.keys);
    ASSERT_EQ(handed.exitCode, 0) << handed.err;
    HookKeyLines(2 * s.keys.size());
    // Esc typed at the box closes it, and the click goes on to start Ocumo.
    ASSERT_TRUE(desktop->Answer(box, XK_Escape)) << "Esc did not close VexlorPro's box";
  }
  ASSERT_TRUE(Await([&] { return Distance(false).has_value(); }, 20s)) << "Ocumo did not show its first view";
  const double start = *Distance(false);
  EXPECT_EQ(start, 120);

  if (s.holder == Holder::OcumosBox) {
    // Esc: Ocumo cannot hand its values back, and asks whether to end all the same.
    fs::create_directories(eyeRet / "in the way");
    ASSERT_EQ(HandOn({kEsc}).exitCode, 0);
    box = desktop->WaitForBox("Ocumo", 15s);
    ASSERT_NE(box, 0u) << "no box of Ocumo's";
    ASSERT_EQ(HookKeyLines(2).size(), 2u);
  }
  if (s.holder != Holder::TheClicksBox) {
    const auto handed = HandOn(s.keys);
    ASSERT_EQ(handed.exitCode, 0) << handed.err;
  }
  if (s.holder == Holder::OcumosBox) {
    std::this_thread::sleep_for(3s);  // a user reading the box: the keys wait meanwhile
    EXPECT_EQ(*Distance(true), start) << "a key acted under Ocumo's box";
    fs::remove_all(eyeRet);
    ASSERT_TRUE(desktop->Answer(box, XK_n)) << "Ocumo's box did not go";  // いいえ: back to Ocumo
  }

  // Each key is logged once pressed and once released, in the order given; a press is
  // logged delivered when Ocumo took it, a release when the key handler took it.
  const std::size_t before = s.holder == Holder::OcumosBox ? 2 : 0;
  const auto lines = HookKeyLines(before + 2 * s.keys.size());
  ASSERT_EQ(lines.size(), before + 2 * s.keys.size());
  std::vector<std::string> fates;
  for (std::size_t i = before; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string& key = s.keys[(i - before) / 2];
    EXPECT_EQ(*NumberField(line, "vk"), std::strtol(key.c_str(), nullptr, 0)) << line;
    const bool down = line.find("\"down\":true") != std::string::npos;
    EXPECT_EQ(down, (i - before) % 2 == 0) << line;
    const bool delivered = line.find("\"delivered\":true") != std::string::npos;
    const std::string why = TextField(line, "dropped");
    EXPECT_NE(delivered, !why.empty()) << line;
    if (down) fates.push_back(delivered ? kDelivered : why);
  }
  EXPECT_EQ(fates, s.fates);

  // The eye moved once for every keypad 2 logged delivered, and for no other.
  std::size_t movesLogged = 0;
  for (std::size_t i = 0; i < s.keys.size(); ++i) movesLogged += s.keys[i] == kKeypad2 && fates.at(i) == kDelivered;
  EXPECT_EQ(movesLogged, static_cast<std::size_t>(s.moved));
  EXPECT_TRUE(Await([&] { return Distance(true) == start + s.moved; }, 20s, 100ms)) << *Distance(true);
  std::this_thread::sleep_for(1s);  // nothing more comes
  EXPECT_EQ(*Distance(true), start + s.moved);
  EXPECT_EQ(OcumoRuns(), s.ocumoStays);
  if (s.ocumoStays) {
    EXPECT_NE(desktop->FindWindow(kOcumoWindow), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, ViewpointKeysTest,
    testing::Values(
        KeySituation{"FiftyInOneBurst", Holder::None, Repeated(50, kKeypad2), Repeated(50, kDelivered), 50, true},
        KeySituation{"FiveWhileOcumosOwnBoxIsUp", Holder::OcumosBox, Repeated(5, kKeypad2), Repeated(5, kDelivered), 5,
                     true},
        KeySituation{"KeysBehindTheEscThatEndsOcumo", Holder::None, Joined({kEsc}, Repeated(3, kKeypad2)),
                     Joined({kDelivered}, Repeated(3, "viewpoint mode ended")), 0, false},
        KeySituation{"KeysWhileTheClicksBoxIsUp", Holder::TheClicksBox, {kKeypad2, kKeypad2, kEsc},
                     Repeated(3, "not taken"), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
