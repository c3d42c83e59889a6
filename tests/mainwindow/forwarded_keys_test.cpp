// Keys that fs-standin hands on reach the main window's key handler, beside the keys of
// the desktop.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QMetaObject>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/ocumo_files.h"
#include "mainwindow/command_keys.h"
#include "mainwindow/key_mode.h"
#include "mainwindow/key_sequence.h"
#include "mainwindow/live_key_handler.h"
#include "platform/forwarded_key_inbox.h"
#include "platform/forwarded_keys.h"
#include "platform/key_hook.h"
#include "platform/process.h"
#include "simlink/channels.h"
#include "support/environment_override.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"
#include "support/x11_typist.h"
#include "ui/scope_guard.h"

namespace vx::mainwindow {
namespace {

using namespace std::chrono_literals;
using vx::test::PumpUntil;

// The key hook of the main program: the desktop's keys and the keys the stand-in hands on
// through its socket, which are also counted as they reach the program.
class ForwardedKeysTest : public ::testing::Test {
 protected:
  ForwardedKeysTest() {
    keyHook.Add(desktop);
    keyHook.Add(forwarded);
    live.Listen(keyHook);
  }
  // The program's inbox: each key goes on to the key handler as in the program, and the
  // stand-in hears what became of it. `onArrival` runs first.
  std::unique_ptr<platform::ForwardedKeyInbox> OpenInbox(std::function<void(const platform::KeyEvent&)> onArrival = {}) {
    return platform::ForwardedKeyInbox::Open(
        InboxPath(), [this, onArrival](const platform::KeyEvent& e, platform::KeyFate fate) {
          arrived.push_back(e);
          if (onArrival) onArrival(e);
          HandOnForwardedKey(pro, forwarded, e, std::move(fate));
        });
  }
  std::filesystem::path InboxPath() const {
    return platform::ForwardedKeysSocketPath(standin.Folder(), standin.Prefix());
  }
  // `fs-standin ctl key ...` while the program runs its event loop.
  vx::test::CommandResult TypeKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    auto typed = std::async(std::launch::async, [&] { return standin.Ctl(args); });
    EXPECT_TRUE(PumpUntil([&] { return typed.wait_for(0s) == std::future_status::ready; }, 30s));
    return typed.get();
  }
  // The hook-key lines once there are `count` of them (each key is logged when the program
  // has answered it).
  std::vector<std::string> HookKeyLinesOnce(std::size_t count) {
    std::vector<std::string> lines;
    PumpUntil([&] { return (lines = HookKeyLines()).size() >= count; }, 30s);
    return lines;
  }
  std::vector<std::string> HookKeyLines() {
    std::vector<std::string> lines;
    std::string log = standin.Ctl({"log"}).out;
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = log.substr(at, end - at);
      if (line.find("\"kind\":\"hook-key\"") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  test::LiveKeyHandler live{vx::test::UniqueName("vxfwd") + "_"};
  state::ProContext& pro = live.pro;
  platform::RecordingKeyHook desktop;
  platform::RecordingKeyHook forwarded;
  platform::KeyHookGroup keyHook;
  vx::test::StandinProcess standin;
  std::vector<platform::KeyEvent> arrived;
};

TEST_F(ForwardedKeysTest, ACommandSequenceHandedOnByTheStandinSetsTheRequest) {
  const auto inbox = OpenInbox();
  ASSERT_NE(inbox, nullptr);
  SetKeyInputMode(pro, kKeyModeFlight);
  const auto typed = standin.Ctl({"key", "C", "a", "0"});
  ASSERT_EQ(typed.exitCode, 0) << typed.err;
  ASSERT_TRUE(PumpUntil([&] { return pro.engine.AnnounceRequest == 10; }));

  const auto lines = HookKeyLinesOnce(6);
  ASSERT_EQ(lines.size(), 6u);
  const char* expected[] = {R"("vk":67,"down":true,"delivered":true)", R"("vk":67,"down":false,"delivered":true)",
                            R"("vk":65,"down":true,"delivered":true)", R"("vk":65,"down":false,"delivered":true)",
                            R"("vk":48,"down":true,"delivered":true)", R"("vk":48,"down":false,"delivered":true)"};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];

  // Codes work as well as letters; the hook keeps the desktop's keys too.
  pro.engine.AnnounceRequest = 0;
  ASSERT_EQ(standin.Ctl({"key", "67", "0x41"}).exitCode, 0);
  ASSERT_TRUE(PumpUntil([&] { return pro.main.KeySequence.step == 3; }));
  desktop.Type('2');
  EXPECT_EQ(pro.engine.AnnounceRequest, 12);
}

TEST_F(ForwardedKeysTest, WithNoKeyHookListeningTheKeyIsReportedAndLoggedUndelivered) {
  const auto typed = standin.Ctl({"key", "C"});
  EXPECT_EQ(typed.exitCode, 1);
  EXPECT_NE(typed.err.find("no key hook took key 67"), std::string::npos) << typed.err;
  const auto lines = HookKeyLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("vk":67,"down":true,"delivered":false,"dropped":"nobody listens")"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"("vk":67,"down":false,"delivered":false,"dropped":"nobody listens")"), std::string::npos)
      << lines[1];

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"key"}, {"key", "CA"}, {"key", "300"}, {"key", "-"}})
    EXPECT_EQ(standin.Ctl(bad).exitCode, 2) << bad.back();
}

// While the key hook is off (before the main window has loaded, once it has closed) the
// keys reach the program, but no key handler has them: each is logged as not taken.
TEST_F(ForwardedKeysTest, KeysHandedOnWhileTheKeyHookIsOffAreLoggedAsNotTaken) {
  const auto inbox = OpenInbox();
  ASSERT_NE(inbox, nullptr);
  keyHook.Disable();
  ASSERT_EQ(standin.Ctl({"key", "C"}).exitCode, 0);
  const auto lines = HookKeyLinesOnce(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("vk":67,"down":true,"delivered":false,"dropped":"not taken")"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"("vk":67,"down":false,"delivered":false,"dropped":"not taken")"), std::string::npos)
      << lines[1];
  EXPECT_EQ(arrived, (std::vector<platform::KeyEvent>{platform::KeyPress('C'), platform::KeyRelease('C')}));
}

// More keys in one call than the program's queue holds: the stand-in waits for room
// and types every one, in order.
TEST_F(ForwardedKeysTest, ThirtyKeysInOneCallAreAllTypedInOrder) {
  const auto inbox = OpenInbox();
  ASSERT_NE(inbox, nullptr);
  const std::string keys = "QWERTYUIOPASDFGHJKLZXCVBNM0123";
  std::vector<std::string> args{"key"};
  for (const char k : keys) args.emplace_back(1, k);
  // The program reads nothing for a second: its queue fills up at once.
  auto typed = std::async(std::launch::async, [&] { return standin.Ctl(args); });
  typed.wait_for(1s);
  ASSERT_TRUE(PumpUntil([&] { return typed.wait_for(0s) == std::future_status::ready; }, 30s));
  const auto result = typed.get();
  EXPECT_EQ(result.exitCode, 0) << result.err;

  std::vector<platform::KeyEvent> expected;
  for (const char k : keys) {
    expected.push_back(platform::KeyPress(k));
    expected.push_back(platform::KeyRelease(k));
  }
  ASSERT_TRUE(PumpUntil([&] { return arrived.size() >= expected.size(); }));
  EXPECT_EQ(arrived, expected);
  const auto lines = HookKeyLinesOnce(expected.size());
  EXPECT_EQ(lines.size(), expected.size());
  EXPECT_TRUE(std::all_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("\"delivered\":true") != std::string::npos; }));
}

// B B after the final announcement puts up the key handler's own box. The keys that the
// stand-in hands on while it is up are the box's: they reach the program then, and none
// of them acts, then or after the box has gone.
TEST_F(ForwardedKeysTest, KeysHandedOnWhileTheHandlersOwnBoxIsUpDoNothing) {
  const auto inbox = OpenInbox();
  ASSERT_NE(inbox, nullptr);
  SetKeyInputMode(pro, kKeyModeFlight);
  pro.flight.FlightStage = 2;
  live.boxes.Expect("再出発", ui::Answer::Ok);
  bool reachedWhileUp = false;
  live.boxes.whileOpen = [&](const ui::ScriptedMessageBoxes::Shown&) {
    const auto typed = standin.Ctl({"key", "32", "C", "A", "9"});  // Space, the quiet-sound key, and C A 9
    EXPECT_EQ(typed.exitCode, 0) << typed.err;
    reachedWhileUp = PumpUntil([&] { return !arrived.empty() && arrived.back() == platform::KeyRelease('9'); });
  };
  ASSERT_EQ(TypeKeys({"B", "B"}).exitCode, 0);
  ASSERT_TRUE(PumpUntil([&] { return live.boxes.PendingExpectations() == 0 && !pro.main.KeyHandlerRunning; }));
  live.boxes.whileOpen = nullptr;
  EXPECT_TRUE(reachedWhileUp);
  vx::test::PumpFor(300ms);  // anything still on its way
  EXPECT_EQ(pro.engine.AnnounceRequest, 0);
  EXPECT_EQ(pro.engine.QuietSound, 0);
  EXPECT_EQ(pro.main.KeySequence.step, 0);
  EXPECT_TRUE(pro.main.KeysWaiting.empty());

  // Closed, the box leaves the keys to the handler again.
  ASSERT_EQ(TypeKeys({"C", "A", "9"}).exitCode, 0);
  EXPECT_TRUE(PumpUntil([&] { return pro.engine.AnnounceRequest == 19; }));

  // The stand-in's log says so: B B and the last three keys delivered, the four keys typed
  // under the box dropped, each pressed and released, in the order given.
  const auto lines = HookKeyLinesOnce(18);
  ASSERT_EQ(lines.size(), 18u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool underTheBox = i >= 4 && i < 12;
    EXPECT_NE(lines[i].find(underTheBox ? R"("delivered":false,"dropped":"not taken")" : R"("delivered":true)"),
              std::string::npos)
        << i << ": " << lines[i];
  }
}

// A listener that reads no key: its queue fills, and ctl gives up on the key that finds no
// room after its wait, and types none after it. That key is logged as given up, the keys
// before it as the listener answers them (a key dropped with the why the listener gave, or
// "not taken" when it gave none); each key goes whole, its press with its release.
TEST_F(ForwardedKeysTest, AKeyGivenUpForWantOfRoomIsLoggedAndNoPressGoesWithoutItsRelease) {
  const int listener = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  ui::ScopeGuard closeListener([listener] { close(listener); });
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = InboxPath().string();
  ASSERT_LT(path.size(), sizeof(addr.sun_path));
  std::copy(path.begin(), path.end(), addr.sun_path);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);

  const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  std::vector<std::string> args{"key"};
  for (const char k : letters) args.emplace_back(1, k);
  const auto typed = standin.Ctl(args);
  EXPECT_EQ(typed.exitCode, 1);

  // What reached the listener, answered now: whole keys, in the order given; all taken
  // but the first, whose press is answered dropped with why, and its release dropped
  // without (a program that does not say why).
  std::size_t queued = 0;
  for (;;) {
    std::array<std::uint8_t, 64> buffer{};
    sockaddr_un from{};
    socklen_t fromSize = sizeof(from);
    const ssize_t n = recvfrom(listener, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (n < 0) break;
    const auto keys = platform::DecodeForwardedKeys(std::span(buffer.data(), static_cast<std::size_t>(n)));
    ASSERT_TRUE(keys) << n << " bytes";
    const int vk = letters.at(queued++);
    EXPECT_EQ(keys->events, (std::vector<platform::KeyEvent>{platform::KeyPress(vk), platform::KeyRelease(vk)}));
    for (const platform::KeyEvent& e : keys->events) {
      const bool first = queued == 1;
      const auto answer = platform::EncodeKeyAnswer({keys->serial, e.release, !first, first && !e.release ? "box up" : ""});
      sendto(listener, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&from), fromSize);
    }
  }
  ASSERT_GT(queued, 0u);
  ASSERT_LT(queued, letters.size());
  EXPECT_NE(typed.err.find("no key hook took key " + std::to_string(letters[queued])), std::string::npos) << typed.err;

  // Every key tried is logged once pressed and once released.
  const auto lines = HookKeyLinesOnce(2 * queued + 2);
  ASSERT_EQ(lines.size(), 2 * queued + 2);
  EXPECT_NE(lines[0].find(R"("vk":81,"down":true,"delivered":false,"dropped":"box up")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("vk":81,"down":false,"delivered":false,"dropped":"not taken")"), std::string::npos)
      << lines[1];
  for (std::size_t i = 2; i < 2 * queued; ++i)
    EXPECT_NE(lines[i].find(R"("delivered":true)"), std::string::npos) << i << ": " << lines[i];
  for (const std::size_t i : {2 * queued, 2 * queued + 1}) {
    EXPECT_NE(lines[i].find("\"vk\":" + std::to_string(letters[queued]) + ",\"down\":" + (i % 2 == 0 ? "true" : "false") +
                            R"(,"delivered":false,"dropped":"no room")"),
              std::string::npos)
        << lines[i];
  }
}

// The handler is slow at C (its pump runs work for 2.5 s): A and 9 come within the two
// seconds, while it is still at C. They count from when they reached the program, not
// from when the handler takes them up, and the sequence holds. They are handed on as the
// stand-in hands them on, but from this process: starting `fs-standin ctl` can take
// seconds on a busy machine, and they must come within the two.
TEST_F(ForwardedKeysTest, ASequenceCountsFromWhenEachKeyReachedTheProgram) {
  const auto inbox = OpenInbox();
  ASSERT_NE(inbox, nullptr);
  SetKeyInputMode(pro, kKeyModeFlight);
  int slowWork = 0;
  slowWork = live.timers.Create([&] {
    if (!pro.main.KeyHandlerRunning) return;  // the work of the handler's own pump at C
    live.timers.SetEnabled(slowWork, false);
    platform::ForwardedKeySender sender{InboxPath()};
    std::uint32_t serial = 1;
    for (const int vk : {'A', '9'}) {
      bool newListener = false;
      EXPECT_EQ(sender.Send(vk, platform::ForwardedKeyKind::Typed, serial++, newListener),
                platform::ForwardedKeySent::Delivered);
    }
    vx::test::PumpFor(2500ms);
  });
  live.timers.SetInterval(slowWork, 1);
  live.timers.SetEnabled(slowWork, true);
  ASSERT_EQ(standin.Ctl({"key", "C"}).exitCode, 0);
  ASSERT_TRUE(PumpUntil([&] { return arrived.size() == 6 && !pro.main.KeyHandlerRunning; }, 10s));
  EXPECT_FALSE(live.timers.Enabled(slowWork)) << "the handler's pump ran the slow work";
  EXPECT_EQ(pro.engine.AnnounceRequest, 19);
}

// The real viewpoint program on the stand-in's simulator, started as the main window starts
// it, with this process as the main program: the keys the stand-in hands on in one burst
// all reach the viewpoint program, in their order.
class ForwardedKeysToOcumoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pro.svc.processes = &processes;
    live.pump.AttachMainLoop();  // the timers run from the window system's loop, as in the program
    keyHook.Add(forwarded);
    live.Listen(keyHook);
  }
  void TearDown() override {
    if (pro.main.OcumoProcess) processes.Close(*pro.main.OcumoProcess);
  }
  // The viewpoint program in the installation's ExePro, and the program's key inbox.
  void Install() {
    const char* build = std::getenv("VX_BUILD_DIR");
    std::filesystem::create_directories(base / "ExePro");
    std::filesystem::copy_file(std::filesystem::path(build ? build : ".") / "bin" / "Ocumo",
                               base / "ExePro" / "Ocumo");
    inbox = platform::ForwardedKeyInbox::Open(
        platform::ForwardedKeysSocketPath(standin.Folder(), standin.Prefix()),
        [this](const platform::KeyEvent& e, platform::KeyFate fate) {
          HandOnForwardedKey(pro, forwarded, e, std::move(fate));
        });
    ASSERT_NE(inbox, nullptr);
  }
  // Esc, and the values the viewpoint program hands back when it has ended.
  datafiles::EyeRetCfg EndAndReturn() {
    EXPECT_EQ(standin.Ctl({"key", "0x1B"}).exitCode, 0);
    EXPECT_TRUE(PumpUntil([&] { return !processes.IsRunning(*pro.main.OcumoProcess); }, 30s));
    datafiles::EyeRetCfg back;
    datafiles::ReadEyeRetCfgFile(base / "EyeRet.cfg", back);
    return back;
  }

  std::string LastEyeLine() const {
    const std::string log = standin.Ctl({"log"}).out;
    const auto at = log.rfind("\"kind\":\"eye\"");
    return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
  }

  vx::test::TempDir runtime;
  vx::test::EnvironmentOverride xdg{"XDG_RUNTIME_DIR", runtime.Path().string()};
  std::string channelPrefix = vx::test::UniqueName("vxeye") + "_";
  vx::test::EnvironmentOverride channels{"VX_CHANNEL_PREFIX", channelPrefix};
  vx::test::EnvironmentOverride offscreen{"QT_QPA_PLATFORM", "offscreen"};  // its window not on the shared display
  test::LiveKeyHandler live{channelPrefix};
  state::ProContext& pro = live.pro;
  const std::filesystem::path& base = live.dir.Path();
  platform::PosixProcessLauncher processes;
  platform::RecordingKeyHook forwarded;
  platform::KeyHookGroup keyHook;
  vx::test::StandinProcess standin{runtime.Path() / "vexlor-sim", "", {}};
  std::unique_ptr<platform::ForwardedKeyInbox> inbox;
};

// 視点設定 starts the real viewpoint program, and keypad 8 handed on right after the
// click, while the program is still starting, is the new program's: it moves the eye
// forward once the program polls. The main window's watch of the viewpoint program falls
// due while the click writes Ocumo.cfg, before the program's process is known: the mode
// holds all the same.
TEST_F(ForwardedKeysToOcumoTest, AKeyTypedRightAfterTheClickActsInTheNewViewpointProgram) {
  ASSERT_NO_FATAL_FAILURE(Install());
  pro.files.ViewTable = datafiles::DefaultOcumoCfg().ViewPresets;
  bool clicking = false, watchedInTheClick = false;
  QMetaObject::invokeMethod(
      &live.app,
      [&] {
        watchedInTheClick = clicking;
        EndViewpointModeWhenDone(pro);  // the watch's tick (TimerOcumo)
      },
      Qt::QueuedConnection);
  clicking = true;
  StartViewpointProgram(pro);
  clicking = false;
  ASSERT_TRUE(watchedInTheClick);
  ASSERT_TRUE(pro.main.OcumoProcess);
  EXPECT_EQ(pro.main.KeyInputMode, kKeyModeViewpoint);
  ASSERT_EQ(standin.Ctl({"key", "0x68"}).exitCode, 0);
  ASSERT_TRUE(PumpUntil([&] { return LastEyeLine().find("\"distance\":39,") != std::string::npos; }, 30s))
      << LastEyeLine();
  EXPECT_EQ(EndAndReturn().ViewPresets[0][1], "39");
}

TEST_F(ForwardedKeysToOcumoTest, FiveKeysHandedOnInOneBurstAllReachTheViewpointProgram) {
  ASSERT_NO_FATAL_FAILURE(Install());
  datafiles::WriteOcumoCfgFile(base / "Ocumo.cfg", datafiles::DefaultOcumoCfg());
  pro.main.OcumoProcess = processes.Start(base / "ExePro" / "Ocumo", {}, false);
  ASSERT_TRUE(pro.main.OcumoProcess);
  EnterViewpointMode(pro);
  // Preset 0 in view: the viewpoint program polls its channel.
  ASSERT_TRUE(PumpUntil([&] { return LastEyeLine().find("\"mode\":4") != std::string::npos; }, std::chrono::seconds(10)));

  // Tab, keypad 8, 8, 6, 9: preset 1, two steps forward, one to the right, zoom in.
  const auto typed = standin.Ctl({"key", "0x09", "0x68", "0x68", "0x66", "0x69"});
  ASSERT_EQ(typed.exitCode, 0) << typed.err;
  ASSERT_TRUE(PumpUntil([&] {
    std::int32_t word = 0;
    simlink::ReadLongFromChannel(word, pro.sim.ChannelHandles.eye);
    return pro.sim.EyeKeysWaiting.empty() && word == simlink::kChannelTaken;
  })) << LastEyeLine();
  ASSERT_EQ(standin.Ctl({"key", "0x1B"}).exitCode, 0);
  ASSERT_TRUE(PumpUntil([&] { return !processes.IsRunning(*pro.main.OcumoProcess); }));
  datafiles::EyeRetCfg back;
  datafiles::ReadEyeRetCfgFile(base / "EyeRet.cfg", back);
  EXPECT_EQ(back.ViewPresets[1][1], "28");   // distance
  EXPECT_EQ(back.ViewPresets[1][2], "51");   // zoom
  EXPECT_EQ(back.ViewPresets[1][3], "339");  // angle
  EXPECT_EQ(back.ViewPresets[0], datafiles::DefaultOcumoCfg().ViewPresets[0]);
}

}  // namespace
}  // namespace vx::mainwindow
