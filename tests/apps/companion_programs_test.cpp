// The companion programs end when the main program deletes their control file; the
// viewpoint program hands its values back in EyeRet.cfg as it ends.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include "datafiles/exp_settings_file.h"
#include "datafiles/ocumo_files.h"
#include "datafiles/pushback_file.h"
#include "platform/process.h"
#include "platform/shared_memory.h"
#include "platform/text_file.h"
#include "simlink/channel_layout.h"
#include "simlink/channels.h"
#include "simlink/eye_keys.h"
#include "simlink/main_channels.h"
#include "state/pro_context.h"
#include "runtime/cp932.h"
#include "support/bad_files.h"
#include "support/environment_override.h"
#include "support/full_disk.h"
#include "support/refused_writes.h"
#include "support/processes.h"
#include "support/standin_process.h"
#include "support/same_text.h"
#include "support/temp_dir.h"
#include "support/x11_desktop.h"
#include "support/x11_typist.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Copies a program from the build into <base>/ExePro.
fs::path Install(const test::TempDir& base, const std::string& name) {
  const char* build = std::getenv("VX_BUILD_DIR");
  const fs::path from = fs::path(build ? build : ".") / "bin" / name;
  fs::create_directories(base.Path() / "ExePro");
  const fs::path to = base.Path() / "ExePro" / name;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  return to;
}

// Whether the program ends within the limit (test::Limit of it in this build).
bool EndsWithin(platform::ProcessLauncher& launcher, int pid, std::chrono::milliseconds limit) {
  return test::Await([&] { return !launcher.IsRunning(pid); }, limit, 20ms);
}

// Whether the program still runs after `span`, in any build.
bool StillRunsAfter(platform::ProcessLauncher& launcher, int pid, std::chrono::milliseconds span) {
  std::this_thread::sleep_for(span);
  return launcher.IsRunning(pid);
}

// Waits until the program has written the file it makes at its start.
bool Written(const fs::path& file) {
  return test::Await([&] { return fs::exists(file); }, 10s);
}

// A program the test did not see end is killed at the end of the test.
struct Reap {
  pid_t pid;
  ~Reap() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

// Shared memories of the test's own: the programs take the prefix of their names from
// the environment.
struct OwnChannels {
  std::string prefix = test::UniqueName("companion") + "_";
  test::EnvironmentOverride variable{"VX_CHANNEL_PREFIX", prefix};
};

// The call-out program finds the stand-in where the programs look for the simulator
// ($XDG_RUNTIME_DIR, here a folder of the test's own) and plays sound on no device.
struct CallOutRun {
  CallOutRun() : standin(runtime.Path() / "vexlor-sim", "", {}) {}
  test::TempDir base;
  test::TempDir runtime;
  test::EnvironmentOverride xdg{"XDG_RUNTIME_DIR", runtime.Path().string()};
  test::EnvironmentOverride audio{"SDL_AUDIODRIVER", "dummy"};
  OwnChannels channels;
  test::StandinProcess standin;
};

// A golden file as the programs write it: CP932 with CR LF.
std::string Golden(const std::string& name) {
  const char* source = std::getenv("VX_SOURCE_DIR");
  std::ifstream in(fs::path(source ? source : ".") / "tests/datafiles/golden" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string crlf;
  for (char c : s.str()) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return runtime::Utf8ToCp932(crlf);
}

TEST(CompanionPrograms, CallOutProgramWritesItsDefaultsAndEndsWhenTheFileIsDeleted) {
  CallOutRun run;
  const fs::path program = Install(run.base, "VexlorEXP");
  platform::PosixProcessLauncher launcher;
  const auto pid = launcher.Start(program, {}, false);
  ASSERT_TRUE(pid);
  const fs::path settings = run.base.Path() / "vexlorEXP.cfg";
  ASSERT_TRUE(Written(settings)) << "the defaults are written when the file is missing";
  EXPECT_TRUE(test::SameFileBytes(run.base.ReadBytes("vexlorEXP.cfg"), Golden("vexlorEXP.default.cfg")));
  EXPECT_TRUE(StillRunsAfter(launcher, *pid, 1500ms)) << "runs while its settings file exists";
  run.base.WriteBytes("vexlorPB.cfg", ";\r\n");
  run.base.WriteBytes("vexlorSD.cfg", ";\r\n");
  fs::remove(settings);
  EXPECT_TRUE(EndsWithin(launcher, *pid, 10s)) << "a poll, a tick and the end";
  EXPECT_FALSE(fs::exists(run.base.Path() / "vexlorPB.cfg"));
  EXPECT_FALSE(fs::exists(run.base.Path() / "vexlorSD.cfg"));
  launcher.Close(*pid);
}

// The running call-out program performs a 35 m push on the stand-in's simulator (its
// pushback, four times real speed): straight back, a 30 degree turn to the right, and
// vexlorPB.cfg taken away at the end.
TEST(CompanionPrograms, CallOutProgramPushesTheStandinsAircraftAndTakesThePushbackFile) {
  test::TempDir base;
  test::TempDir runtime;
  test::EnvironmentOverride xdg{"XDG_RUNTIME_DIR", runtime.Path().string()};
  test::EnvironmentOverride audio{"SDL_AUDIODRIVER", "dummy"};
  OwnChannels channels;
  // The simulator's clock at the wall's pace, as a real one runs: the turn is stopped by the
  // program's tick, and a tick that a busy machine makes late lets the aircraft turn on for
  // that long in the simulator's time, no more.
  test::StandinProcess standin{runtime.Path() / "vexlor-sim", "", {}};
  const auto get = [&standin](const char* offset, const char* size) {
    return std::stoll(standin.Ctl({"get", offset, size}).out);
  };
  ASSERT_EQ(standin.Ctl({"set", "0x0564", "4", "3889445"}).exitCode, 0);  // about 35 N
  ASSERT_EQ(standin.Ctl({"set", "0x0580", "4", "0"}).exitCode, 0);        // facing north
  ASSERT_EQ(standin.Ctl({"set", "0x02A0", "2", "0"}).exitCode, 0);        // no magnetic variation
  const long long latBefore = get("0x0564", "4");

  const fs::path program = Install(base, "VexlorEXP");
  platform::PosixProcessLauncher launcher;
  const auto pid = launcher.Start(program, {}, false);
  ASSERT_TRUE(pid);
  const fs::path settings = base.Path() / "vexlorEXP.cfg";
  ASSERT_TRUE(Written(settings));

  state::ExpPushbackValues pb;
  pb.pushbackOn = 1;
  pb.PushbackMode = 1;
  pb.PushbackDistance = 35;
  pb.PushbackSide = "右";
  pb.PushbackTurnMode = 1;
  pb.PushbackTurnAngle = 30;
  pb.PushbackCompassWord = "北";
  datafiles::WriteVexlorPbCfgFile(base.Path() / "vexlorPB.cfg", pb);
  const fs::path request = base.Path() / "vexlorPB.cfg";
  EXPECT_TRUE(test::Await([&] { return !fs::exists(request); }, 60s)) << "the push ends and takes its file";

  EXPECT_LT(get("0x0564", "4"), latBefore) << "pushed back, to the south";
  EXPECT_EQ(get("0x31F4", "4"), 3) << "the simulator's pushback stopped";
  const double heading = static_cast<double>(static_cast<std::uint32_t>(get("0x0580", "4"))) / 4294967296.0 * 360.0;
  EXPECT_NEAR(heading, 30.0, 2.0);
  EXPECT_TRUE(launcher.IsRunning(*pid)) << "the program runs on";
  fs::remove(settings);
  EXPECT_TRUE(EndsWithin(launcher, *pid, 10s));
  launcher.Close(*pid);
}

// The stand-in is killed under the running call-out program: the flight data record stands
// still and the program runs on; a stand-in started again on the same socket is taken up,
// and the record follows its clock.
TEST(CompanionPrograms, CallOutProgramTakesUpAStandinStartedAgainOnTheSameSocket) {
  test::TempDir base;
  test::TempDir runtime;
  test::EnvironmentOverride xdg{"XDG_RUNTIME_DIR", runtime.Path().string()};
  test::EnvironmentOverride audio{"SDL_AUDIODRIVER", "dummy"};
  OwnChannels channels;
  const fs::path folder = runtime.Path() / "vexlor-sim";
  test::StandinProcess first{folder, "", {"--start", "2024-05-01 09:30:00", "--time-scale", "1"}};
  const fs::path program = Install(base, "VexlorEXP");
  // What it says on its error output tells when it has seen the stand-in go.
  const fs::path output = runtime.Path() / "vexlorEXP.out";
  const pid_t pid = test::StartProgram(program, {}, output);
  ASSERT_GT(pid, 0);
  const auto runs = [pid] { return test::ProcessState(pid) != 0 && test::ProcessState(pid) != 'Z'; };
  Reap reap{pid};
  const auto said = [&output](const std::string& what) {
    std::ifstream in(output, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find(what) != std::string::npos;
  };
  state::Channel data;
  const auto record = [&data] {
    state::FlightDataRecord r;
    simlink::ReadDataChannel(r, data);
    return r;
  };
  const auto clockOfRecord = [&record] {
    const auto r = record();
    return r.localHour * 100 + r.localMinute;
  };
  const auto waitForRecord = [&](int hhmm, std::chrono::milliseconds limit) {
    return test::Await(
        [&] { return (data.IsOpen() || simlink::OpenDataChannel(channels.prefix, data)) && clockOfRecord() == hhmm; },
        limit);
  };
  ASSERT_TRUE(waitForRecord(930, 10s)) << "the record of the first stand-in";
  // The first stand-in's clock runs: the record follows it second by second.
  const auto running = record();
  ASSERT_TRUE(test::Await([&] { return record() != running; }, 5s)) << "the record follows the running clock";

  first.Kill();
  // A read under way when the stand-in went has ended once the program has seen it go.
  ASSERT_TRUE(test::Await([&] { return said("the simulator link is lost"); }, 10s)) << "the loss is seen";
  const auto lastRead = record();
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(record(), lastRead) << "stands still";
  EXPECT_EQ(lastRead.localHour * 100 + lastRead.localMinute, 930) << "the last time the first stand-in gave";
  EXPECT_TRUE(runs()) << "the program runs on";

  test::StandinProcess second{folder, "", {"--start", "2024-05-01 11:15:00", "--time-scale", "0"}};
  EXPECT_TRUE(waitForRecord(1115, 10s)) << "the record of the second stand-in";
  EXPECT_TRUE(runs());
  simlink::CloseSharedMapping(data);
  fs::remove(base.Path() / "vexlorEXP.cfg");
  if (test::Await([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 10s)) reap.pid = -1;
  EXPECT_EQ(reap.pid, -1) << "ends when its settings file goes";
  EXPECT_EQ(test::SanitizerReports(output), "");
}

// A push under way when the simulator ends and starts again, by each kind of push: while
// the simulator is gone the push holds (its file stays); the simulator that comes back is
// told the push's stop, the file is taken away (the main program's pushback step goes on),
// the program says that it gave the push up in a box that holds nothing, and runs on: the
// next push runs while the box is up.
struct PushAcrossRestart {
  const char* name;
  std::int16_t mode;  // 1 the simulator's pushback, 0 a slew push
  const char* underWay[3];  // offset, size, value while pushing
  const char* stop;         // a stop write the second simulator is told, as its log has it
};
void PrintTo(const PushAcrossRestart& r, std::ostream* os) { *os << r.name; }
class CallOutPushAcrossRestart : public testing::TestWithParam<PushAcrossRestart> {};

TEST_P(CallOutPushAcrossRestart, IsGivenUpWithItsStopWritesWhenTheSimulatorComesBackAndSaysSo) {
  const PushAcrossRestart& row = GetParam();
  CallOutRun run;
  const test::TempDir& base = run.base;
  test::StandinProcess& first = run.standin;
  const fs::path program = Install(base, "VexlorEXP");
  const fs::path output = run.runtime.Path() / "vexlorEXP.out";
  const pid_t pid = test::StartProgram(program, {}, output);
  ASSERT_GT(pid, 0);
  Reap reap{pid};
  const auto runs = [pid] { return test::ProcessState(pid) != 0 && test::ProcessState(pid) != 'Z'; };
  ASSERT_TRUE(Written(base.Path() / "vexlorEXP.cfg"));

  state::ExpPushbackValues pb;
  pb.pushbackOn = 1;
  pb.PushbackMode = row.mode;
  pb.SlewStartByte = 100;
  pb.PushbackDistance = 500;
  pb.PushbackSide = "右";
  pb.PushbackTurnMode = 1;
  pb.PushbackTurnAngle = 30;
  const fs::path request = base.Path() / "vexlorPB.cfg";
  datafiles::WriteVexlorPbCfgFile(request, pb);
  const auto value = [](const test::StandinProcess& s, const char* offset, const char* size) {
    return s.Ctl({"get", offset, size}).out;
  };
  ASSERT_TRUE(test::Await(
      [&] { return value(first, row.underWay[0], row.underWay[1]) == std::string(row.underWay[2]) + "\n"; }, 30s))
      << "the push did not start";

  first.Kill();
  std::this_thread::sleep_for(3s);
  EXPECT_TRUE(fs::exists(request)) << "the push was not held while the simulator was gone";
  EXPECT_TRUE(runs());
  test::StandinProcess second{run.runtime.Path() / "vexlor-sim", "", {}};
  EXPECT_TRUE(test::Await([&] { return !fs::exists(request); }, 30s)) << "the push was not given up";
  const std::string log = second.Ctl({"log"}).out;
  EXPECT_NE(log.find(row.stop), std::string::npos) << log;
  EXPECT_TRUE(test::Await(
      [&] {
        std::ifstream in(output, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("プッシュバックの途中でＦＳとの接続が切れたため、プッシュバックを中止しました。") !=
               std::string::npos;
      },
      10s))
      << "not told";
  EXPECT_TRUE(runs()) << "the program runs on";
  // Its box up, unanswered, the tick goes on: the next push asked for runs.
  datafiles::WriteVexlorPbCfgFile(request, pb);
  EXPECT_TRUE(test::Await(
      [&] { return value(second, row.underWay[0], row.underWay[1]) == std::string(row.underWay[2]) + "\n"; }, 30s))
      << "the next push did not start under the box";
  // Its box up, it ends when its settings file goes.
  fs::remove(base.Path() / "vexlorEXP.cfg");
  if (test::Await([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 15s)) reap.pid = -1;
  EXPECT_EQ(reap.pid, -1) << "ends when its settings file goes";
  EXPECT_EQ(test::SanitizerReports(output), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CallOutPushAcrossRestart,
    testing::Values(PushAcrossRestart{"SimulatorPushback", 1, {"0x31F4", "4", "0"},
                                      "\"offset\":\"0x31F4\",\"size\":4,\"value\":3"},
                    PushAcrossRestart{"SlewPush", 0, {"0x05DC", "2", "1"},
                                      "\"offset\":\"0x05DC\",\"size\":2,\"value\":0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompanionPrograms, ASecondCallOutProgramEndsAndLeavesTheFilesOfTheFirst) {
  CallOutRun run;
  const fs::path program = Install(run.base, "VexlorEXP");
  platform::PosixProcessLauncher launcher;
  const auto first = launcher.Start(program, {}, false);
  ASSERT_TRUE(first);
  const fs::path settings = run.base.Path() / "vexlorEXP.cfg";
  ASSERT_TRUE(Written(settings)) << "the first holds the lock";
  // The first stands still while the second comes and goes: its own poll would take
  // vexlorSD.cfg, as it takes the file VexlorPro hands it.
  EXPECT_EQ(kill(*first, SIGSTOP), 0);
  run.base.WriteBytes("vexlorPB.cfg", ";\r\n");
  run.base.WriteBytes("vexlorSD.cfg", ";\r\n");
  const auto second = launcher.Start(program, {}, false);
  EXPECT_TRUE(second);
  EXPECT_TRUE(second && EndsWithin(launcher, *second, 10s));
  EXPECT_TRUE(fs::exists(run.base.Path() / "vexlorPB.cfg"));
  EXPECT_TRUE(fs::exists(run.base.Path() / "vexlorSD.cfg"));
  EXPECT_EQ(kill(*first, SIGCONT), 0);
  EXPECT_TRUE(StillRunsAfter(launcher, *first, 100ms));
  fs::remove(settings);
  EXPECT_TRUE(EndsWithin(launcher, *first, 10s));
  launcher.Close(*first);
  if (second) launcher.Close(*second);
}

TEST(CompanionPrograms, CallOutProgramWithoutASimulatorSaysSoAndEnds) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  test::TempDir base;
  test::TempDir runtime;
  test::EnvironmentOverride xdg{"XDG_RUNTIME_DIR", runtime.Path().string()};
  test::EnvironmentOverride audio{"SDL_AUDIODRIVER", "dummy"};
  test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
  OwnChannels channels;
  const fs::path program = Install(base, "VexlorEXP");
  platform::PosixProcessLauncher launcher;
  const auto pid = launcher.Start(program, {}, false);
  ASSERT_TRUE(pid);
  const auto box = desktop->WaitForWindow("VEXLOR-EXP", 10s);
  ASSERT_NE(box, 0u) << "the message box";
  EXPECT_FALSE(fs::exists(base.Path() / "vexlorEXP.cfg"));
  desktop->Focus(box);
  desktop->Type(XK_Return);
  EXPECT_TRUE(EndsWithin(launcher, *pid, 5s));
  launcher.Close(*pid);
}

// The `eye` lines of the stand-in's log so far.
std::vector<std::string> EyeLines(const test::StandinProcess& standin) {
  std::vector<std::string> out;
  std::istringstream log(standin.Ctl({"log"}).out);
  for (std::string line; std::getline(log, line);) {
    const auto at = line.find("\"kind\":\"eye\",");
    if (at != std::string::npos) out.push_back(line.substr(at + 13, line.size() - at - 14));
  }
  return out;
}

// Waits until the stand-in's last eye line holds `part` (within test::Limit of `limit`).
bool EyeShows(const test::StandinProcess& standin, const std::string& part, std::chrono::milliseconds limit) {
  return test::Await(
      [&] {
        const auto lines = EyeLines(standin);
        return !lines.empty() && lines.back().find(part) != std::string::npos;
      },
      limit, 20ms);
}

TEST(CompanionPrograms, ViewpointProgramHandsItsValuesBackWhenOcumoCfgIsDeleted) {
  CallOutRun run;
  const fs::path program = Install(run.base, "Ocumo");
  datafiles::OcumoCfg sent = datafiles::DefaultOcumoCfg();
  sent.ViewPresets[2][1] = "77";
  sent.ApuSoundSettings.volumes[1] = "8";
  datafiles::WriteOcumoCfgFile(run.base.Path() / "Ocumo.cfg", sent);

  platform::PosixProcessLauncher launcher;
  const auto pid = launcher.Start(program, {}, false);
  ASSERT_TRUE(pid);
  // Its start has read Ocumo.cfg once it has set the first preset view.
  EXPECT_TRUE(EyeShows(run.standin, "\"mode\":4", 10s)) << "its start done";
  EXPECT_TRUE(launcher.IsRunning(*pid));
  fs::remove(run.base.Path() / "Ocumo.cfg");
  EXPECT_TRUE(EndsWithin(launcher, *pid, 10s));

  datafiles::EyeRetCfg back;
  datafiles::ReadEyeRetCfgFile(run.base.Path() / "EyeRet.cfg", back);
  EXPECT_EQ(back.ViewPresets, sent.ViewPresets);
  EXPECT_EQ(back.ApuSoundSettings.volumes[1], "8");
  launcher.Close(*pid);
}

// Keys the main program forwards move the stand-in's eye; Esc hands the values back. A key
// left in the channel for a viewpoint program that ended before it took it moves nothing:
// the main program drops it before it starts the next one.
TEST(CompanionPrograms, OcumoKeysMoveTheStandinsEyePoint) {
  CallOutRun run;
  const fs::path program = Install(run.base, "Ocumo");
  state::ProContext pro;
  ASSERT_TRUE(simlink::OpenEyeChannel(run.channels.prefix, pro.sim.ChannelHandles.eye));
  simlink::ForwardEyeKey(pro, 104, false, {});  // 8: forward
  simlink::DropKeysOfEndedViewpointProgram(pro);
  platform::PosixProcessLauncher launcher;
  const auto pid = launcher.Start(program, {}, false);
  ASSERT_TRUE(pid);
  const fs::path control = run.base.Path() / "Ocumo.cfg";
  ASSERT_TRUE(Written(control));
  EXPECT_TRUE(test::SameFileBytes(run.base.ReadBytes("Ocumo.cfg"), Golden("Ocumo.default.cfg")));
  // Preset 0 of the defaults, switched to by Shift+S from the stand-in's mode 1.
  ASSERT_TRUE(EyeShows(run.standin, "\"mode\":4,\"preset\":{\"altitude\":0,\"distance\":40,\"zoom\":51,\"angle\":34588",
                       10s));

  auto send = [&](std::int16_t code, const std::string& shows) {
    SCOPED_TRACE(code);
    simlink::ForwardEyeKey(pro, code, false, {});
    std::int32_t word = 0;
    test::Await([&] { return simlink::ReadLongFromChannel(word, pro.sim.ChannelHandles.eye) && word == 88; }, 5s);
    EXPECT_EQ(word, 88);
    if (!shows.empty()) {
      EXPECT_TRUE(EyeShows(run.standin, shows, 5s)) << EyeLines(run.standin).back();
    }
  };
  send(9, "\"preset\":{\"altitude\":0,\"distance\":30,\"zoom\":32,\"angle\":61895,\"code\":1}");  // Tab: preset 1
  send(104, "\"distance\":29,");                                                                // 8: forward
  send(105, "\"zoom\":33,");                                                                    // 9: zoom in
  send(27, "");                                                                                  // Esc
  ASSERT_TRUE(EndsWithin(launcher, *pid, 10s));
  EXPECT_FALSE(fs::exists(control));
  EXPECT_TRUE(test::SameFileBytes(run.base.ReadBytes("EyeRet.cfg"), Golden("EyeRet.session.cfg")));
  simlink::CloseSharedMapping(pro.sim.ChannelHandles.eye);
  launcher.Close(*pid);
}

// How soon the first ends after its file has gone is bench/companion_end_bench's figure.
TEST(CompanionPrograms, OcumoEndsWhenItsFileGoesAndASecondCopyLeavesTheFirst) {
  CallOutRun run;
  const fs::path program = Install(run.base, "Ocumo");
  platform::PosixProcessLauncher launcher;
  const auto first = launcher.Start(program, {}, false);
  ASSERT_TRUE(first);
  const fs::path control = run.base.Path() / "Ocumo.cfg";
  ASSERT_TRUE(EyeShows(run.standin, "\"mode\":4", 10s));
  const auto second = launcher.Start(program, {}, false);
  ASSERT_TRUE(second);
  EXPECT_TRUE(EndsWithin(launcher, *second, 10s));
  EXPECT_TRUE(fs::exists(control));
  EXPECT_FALSE(fs::exists(run.base.Path() / "EyeRet.cfg"));
  EXPECT_TRUE(StillRunsAfter(launcher, *first, 100ms));
  fs::remove(control);
  EXPECT_TRUE(Written(run.base.Path() / "EyeRet.cfg")) << "its values handed back";
  EXPECT_TRUE(EndsWithin(launcher, *first, 10s));
  launcher.Close(*first);
  launcher.Close(*second);
}

TEST(CompanionPrograms, OcumoWithoutASimulatorSaysSoAndWritesNothing) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  test::TempDir base;
  test::TempDir runtime;
  test::EnvironmentOverride xdg{"XDG_RUNTIME_DIR", runtime.Path().string()};
  test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
  OwnChannels channels;
  const fs::path program = Install(base, "Ocumo");
  platform::PosixProcessLauncher launcher;
  const auto pid = launcher.Start(program, {}, false);
  ASSERT_TRUE(pid);
  const auto box = desktop->WaitForWindow("Ocumo", 10s);
  ASSERT_NE(box, 0u) << "the message box";
  desktop->Focus(box);
  desktop->Type(XK_Return);
  EXPECT_TRUE(EndsWithin(launcher, *pid, 5s));
  EXPECT_FALSE(fs::exists(base.Path() / "Ocumo.cfg"));
  EXPECT_FALSE(fs::exists(base.Path() / "EyeRet.cfg"));
  launcher.Close(*pid);
}

// A program started on its own, whose end (status and signal) the test reads.
class Spawned {
 public:
  explicit Spawned(const fs::path& program) {
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
  }
  // The same with its standard output and error in the file `output`.
  Spawned(const fs::path& program, const fs::path& output) : pid_(test::StartProgram(program, {}, output)) {}
  ~Spawned() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Whether it ended within the limit (test::Limit of it in this build); its status then.
  bool EndsWithin(std::chrono::milliseconds limit) {
    return test::Await(
        [this] {
          int status = 0;
          if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
          return status_.has_value();
        },
        limit, 20ms);
  }
  // Whether it still runs after `span`, in any build.
  bool RunsAfter(std::chrono::milliseconds span) {
    std::this_thread::sleep_for(span);
    int status = 0;
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_.has_value();
  }
  // Ended by returning from main or exit(), not by a signal (abort, crash) or a core.
  bool EndedCleanly() const { return status_ && WIFEXITED(*status_); }
  std::string How() const {
    if (!status_) return "running";
    if (WIFSIGNALED(*status_)) return "signal " + std::to_string(WTERMSIG(*status_)) + (WCOREDUMP(*status_) ? " (core)" : "");
    return "exit " + std::to_string(WEXITSTATUS(*status_));
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A control or return file that cannot be written (a folder stands in its place) is told
// in a box; the program then ends by itself, its clean-up done, without a signal.
TEST(CompanionPrograms, CallOutProgramThatCannotWriteItsSettingsFileSaysSoAndEnds) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  CallOutRun run;
  test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
  const fs::path program = Install(run.base, "VexlorEXP");
  fs::create_directories(run.base.Path() / "vexlorEXP.cfg");
  run.base.WriteBytes("vexlorSD.cfg", ";\r\n");
  Spawned exp(program);
  ASSERT_TRUE(exp.Started());
  const auto box = desktop->WaitForWindow("VEXLOR-EXP", 10s);
  ASSERT_NE(box, 0u) << "the message box";
  desktop->Focus(box);
  desktop->Type(XK_Return);
  ASSERT_TRUE(exp.EndsWithin(5s)) << "no program left behind";
  EXPECT_TRUE(exp.EndedCleanly()) << exp.How();
  EXPECT_FALSE(fs::exists(run.base.Path() / "vexlorSD.cfg")) << "its clean-up ran";
}

// The objects in /dev/shm of the named shared memories under `prefix` (each memory and
// its ".init" lock) that are still there.
std::vector<std::string> SharedMemoryObjects(const std::string& prefix, std::initializer_list<const char*> names) {
  std::vector<std::string> present;
  for (const char* name : names) {
    const std::string object = platform::SharedMemory::ObjectName(prefix, name);
    for (const std::string& n : {object, object + ".init"})
      if (fs::exists("/dev/shm" + n)) present.push_back(n);
  }
  return present;
}

// Takes the named shared memories under `prefix` away at the end of a test, whatever it met.
struct SharedMemoryCleanUp {
  std::string prefix;
  std::vector<const char*> names;
  ~SharedMemoryCleanUp() {
    for (const char* name : names) platform::SharedMemory::Remove(prefix, name);
  }
};

// An empty voice file stops the start with a box that names it. An ending signal while
// that box is up ends the program as its window's closing does: the box goes, the
// program exits, its three shared memories and the files its end deletes are gone.
TEST(CompanionPrograms, CallOutProgramEndedByASignalWhileAFileBoxIsUpLeavesNothingBehind) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    CallOutRun run;
    test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
    const fs::path program = Install(run.base, "VexlorEXP");
    run.base.WriteBytes("Wav/FO/to_2.wav", "");
    run.base.WriteBytes("vexlorSD.cfg", ";\r\n");
    const auto channels = {simlink::kVolChannelName, simlink::kStabChannelName, simlink::kDataChannelName};
    const SharedMemoryCleanUp cleanUp{run.channels.prefix, channels};
    Spawned exp(program);
    ASSERT_TRUE(exp.Started());
    ASSERT_NE(desktop->WaitForWindow("VexlorEXP", 10s), 0u) << "the message box";
    EXPECT_EQ(SharedMemoryObjects(run.channels.prefix, channels).size(), 6u) << "held while the box is up";
    EXPECT_TRUE(fs::exists(run.base.Path() / "vexlorEXP.cfg"));
    ASSERT_EQ(kill(exp.Pid(), signal), 0);
    ASSERT_TRUE(exp.EndsWithin(5s)) << "the box ended with the program";
    EXPECT_EQ(exp.How(), "exit 0");
    EXPECT_EQ(SharedMemoryObjects(run.channels.prefix, channels), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(run.base.Path() / "vexlorSD.cfg")) << "its end ran";
    EXPECT_EQ(desktop->FindWindow("VexlorEXP"), 0u);
  }
}

// The viewpoint program ended by a signal hands its values back and leaves its shared
// memory and control file behind no more than when its control file is deleted.
TEST(CompanionPrograms, OcumoEndedByASignalEndsAsWhenItsFileIsDeleted) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    CallOutRun run;
    const fs::path program = Install(run.base, "Ocumo");
    const SharedMemoryCleanUp cleanUp{run.channels.prefix, {simlink::kEyeChannelName}};
    Spawned ocumo(program);
    ASSERT_TRUE(ocumo.Started());
    ASSERT_TRUE(EyeShows(run.standin, "\"mode\":4", 10s)) << "its start done";
    EXPECT_EQ(SharedMemoryObjects(run.channels.prefix, {simlink::kEyeChannelName}).size(), 2u);
    ASSERT_EQ(kill(ocumo.Pid(), signal), 0);
    ASSERT_TRUE(ocumo.EndsWithin(5s));
    EXPECT_EQ(ocumo.How(), "exit 0");
    EXPECT_EQ(SharedMemoryObjects(run.channels.prefix, {simlink::kEyeChannelName}), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(run.base.Path() / "Ocumo.cfg"));
    EXPECT_TRUE(fs::exists(run.base.Path() / "EyeRet.cfg"));
  }
}

TEST(CompanionPrograms, OcumoThatCannotWriteItsControlFileSaysSoAndEnds) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  CallOutRun run;
  test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
  const fs::path program = Install(run.base, "Ocumo");
  fs::create_directories(run.base.Path() / "Ocumo.cfg");
  Spawned ocumo(program);
  ASSERT_TRUE(ocumo.Started());
  const auto box = desktop->WaitForWindow("Ocumo", 10s);
  ASSERT_NE(box, 0u) << "the message box";
  EXPECT_EQ(desktop->FindWindow("Ocumo  v2.25"), 0u) << "no window of its own";
  desktop->Focus(box);
  desktop->Type(XK_Return);
  ASSERT_TRUE(ocumo.EndsWithin(5s));
  EXPECT_TRUE(ocumo.EndedCleanly()) << ocumo.How();
  EXPECT_EQ(ocumo.How(), "exit 1") << "a start that failed";
}

TEST(CompanionPrograms, OcumoThatCannotWriteItsReturnFileSaysSoAndEnds) {
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  CallOutRun run;
  test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
  const fs::path program = Install(run.base, "Ocumo");
  datafiles::WriteOcumoCfgFile(run.base.Path() / "Ocumo.cfg", datafiles::DefaultOcumoCfg());
  fs::create_directories(run.base.Path() / "EyeRet.cfg");
  Spawned ocumo(program);
  ASSERT_TRUE(ocumo.Started());
  ASSERT_NE(desktop->WaitForWindow("Ocumo  v2.25", 10s), 0u);
  fs::remove(run.base.Path() / "Ocumo.cfg");
  const auto box = desktop->WaitForWindow("Ocumo", 5s);
  ASSERT_NE(box, 0u) << "the message box";
  desktop->Focus(box);
  desktop->Type(XK_Return);
  ASSERT_TRUE(ocumo.EndsWithin(5s));
  EXPECT_TRUE(ocumo.EndedCleanly()) << ocumo.How();
}

// What the user sees of the viewpoint program on the display: its window and the door
// window, at the places of their layouts (twips, 15 to a pixel), and the key channel the
// main program forwards keys through.
// The middle of a control of a layout, in pixels from its window's top left.
struct Spot {
  int x, y;
};
constexpr Spot At(int left, int top, int width, int height) { return {(left + width / 2) / 15, (top + height / 2) / 15}; }

struct OcumoOnTheDesktop {
  static constexpr const char* kWindow = "Ocumo  v2.25";
  static constexpr const char* kDoorWindow = "扉の開閉キー設定";
  static constexpr Spot kPresetHeight0 = At(1080, 330, 900, 285);  // tbx高度(0)
  static constexpr Spot kDoorButton = At(60, 2280, 5880, 375);     // Command1
  static constexpr Spot kDoorFirstKey0 = At(2430, 405, 420, 300);   // frmDoorSet.tbxKey2(0)
  static constexpr Spot kDoorSecondKey0 = At(3270, 405, 480, 300);  // frmDoorSet.tbxKey3(0)
  static constexpr Spot kDoorOk = At(6120, 6720, 1200, 420);       // frmDoorSet.OKButton

  explicit OcumoOnTheDesktop(test::X11Desktop& d) : desktop(d) {}
  ~OcumoOnTheDesktop() { simlink::CloseSharedMapping(eye); }

  // A key as the main program forwards it (a virtual-key code), taken by Ocumo's poll.
  bool Forward(const std::string& prefix, std::int32_t code) {
    if (!eye.IsOpen() && !simlink::OpenEyeChannel(prefix, eye)) return false;
    if (!simlink::WriteLongToChannel(code, eye)) return false;
    return test::Await(
        [&] {
          std::int32_t word = 0;
          return simlink::ReadLongFromChannel(word, eye) && word == 88;
        },
        5s);
  }
  // Clicks a spot of a window once it has the keyboard's focus, for the keys that follow.
  void Click(test::X11Desktop::WindowId window, Spot at) {
    desktop.Focus(window);
    test::Await([&] { return desktop.HasFocus(window); }, 2s, 20ms);
    desktop.Click(window, at.x, at.y);
    std::this_thread::sleep_for(100ms);
  }
  // Does `act` until the window `title` is up (a box when `box`), three times at most: a
  // click or a key that comes before a window takes input is lost. The window, or 0.
  test::X11Desktop::WindowId UntilUp(const std::function<void()>& act, const char* title, bool box) {
    test::X11Desktop::WindowId up = 0;
    for (int attempt = 0; attempt < 3 && up == 0; ++attempt) {
      act();
      up = box ? desktop.WaitForBox(title, 3s) : desktop.WaitForWindow(title, 3s);
    }
    return up;
  }

  test::X11Desktop& desktop;
  state::Channel eye;  // the main program's side of VEXLORPRO_EYE
};

// The viewpoint program told to end while one of its boxes is up: the main program deleting
// Ocumo.cfg (its Exit, its signal), or a signal of its own (the main program closing it).
// Whatever box is up, Ocumo ends within the main program's wait (3 seconds), by itself, its
// shared memory and control file gone, having handed back every value it could in
// EyeRet.cfg: the view moved by a key, the edits of an open door window, a field holding a
// character CP932 lacks as it was before the character was typed. Esc does not end it while
// a field of the door window holds such a character, as for the presets' fields.
enum class OcumoBox {
  UntrustedLock,         // the start's box about a lock that cannot be trusted, before the window
  RefusedChannel,        // the window's load telling a key channel it cannot use
  TypedInAPreset,        // a preset's box telling a character CP932 lacks, as it is typed
  EscRefused,            // Esc refused for that character: "…Ocumo を終了しません"
  KeysUnderEscRefused,   // that box holds nothing: a view key under it moves the view
  EscWithoutReturnFile,  // Esc asking whether to end without EyeRet.cfg, which cannot be written
  TypedInTheDoorWindow,  // a door key box telling such a character
  DoorOkRefused,         // the door window's OK refusing it
  EscRefusedForTheDoor,  // Esc refused for the door key box's character
};
struct OcumoBoxCase {
  const char* name;
  OcumoBox box;
  const char* title;
};
const OcumoBoxCase kOcumoBoxes[] = {
    {"UntrustedLock", OcumoBox::UntrustedLock, "Ocumo"},
    {"RefusedChannel", OcumoBox::RefusedChannel, "共有メモリ"},
    {"TypedInAPreset", OcumoBox::TypedInAPreset, "Ocumo"},
    {"EscRefused", OcumoBox::EscRefused, "Ocumo"},
    {"KeysUnderEscRefused", OcumoBox::KeysUnderEscRefused, "Ocumo"},
    {"EscWithoutReturnFile", OcumoBox::EscWithoutReturnFile, "Ocumo"},
    {"TypedInTheDoorWindow", OcumoBox::TypedInTheDoorWindow, "扉設定"},
    {"DoorOkRefused", OcumoBox::DoorOkRefused, "扉設定"},
    {"EscRefusedForTheDoor", OcumoBox::EscRefusedForTheDoor, "Ocumo"},
};
struct EndCase {
  const char* name;
  int signal;  // 0: the control file deleted
};
const EndCase kEnds[] = {{"ControlFileDeleted", 0}, {"Terminated", SIGTERM}};
void PrintTo(const OcumoBoxCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// A companion program on the X display with its real boxes, a box of `Row` up when the end
// of `EndCase` comes.
template <class Row>
class UnderABoxTest : public testing::TestWithParam<std::tuple<Row, EndCase>> {
 protected:
  void SetUp() override {
    test::KeepDisplayOpen();
    static const std::unique_ptr<test::X11Desktop> shared = test::X11Desktop::Open();
    desktop = shared.get();
    if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  }
  // The end: the control file deleted, or the signal.
  static void End(const EndCase& end, pid_t pid, const fs::path& controlFile) {
    if (end.signal != 0) {
      ASSERT_EQ(kill(pid, end.signal), 0);
    } else {
      fs::remove(controlFile);
    }
  }
  test::X11Desktop* desktop = nullptr;
  test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
};
using OcumoUnderABoxTest = UnderABoxTest<OcumoBoxCase>;

// What makes a program's start tell a box: its single-copy lock a link in the stand-in's
// folder, or its shared memory's name taken by an object of the user's own open to others.
void PlantUntrustedLock(const test::StandinProcess& standin, const std::string& program) {
  ASSERT_EQ(symlink("nowhere", (standin.Folder() / (program + ".lock")).c_str()), 0);
}
void PlantObjectOpenToOthers(const std::string& object) {
  const int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fchmod(fd, 0644), 0);
  close(fd);
}

TEST_P(OcumoUnderABoxTest, EndsWithinTheMainProgramsWaitHandingBackWhatItCan) {
  const auto& [c, end] = GetParam();
  CallOutRun run;
  test::EnvironmentOverride scaling{"QT_ENABLE_HIGHDPI_SCALING", "0"};
  test::EnvironmentOverride scale{"QT_SCALE_FACTOR", "1"};
  const fs::path program = Install(run.base, "Ocumo");
  const SharedMemoryCleanUp cleanUp{run.channels.prefix, {simlink::kEyeChannelName}};
  // The values the main program sends, one of them of its own.
  datafiles::OcumoCfg sent = datafiles::DefaultOcumoCfg();
  sent.ViewPresets[3][1] = "77";
  datafiles::WriteOcumoCfgFile(run.base.Path() / "Ocumo.cfg", sent);
  const std::string eyeObject = platform::SharedMemory::ObjectName(run.channels.prefix, simlink::kEyeChannelName);
  if (c.box == OcumoBox::UntrustedLock) PlantUntrustedLock(run.standin, "Ocumo");
  if (c.box == OcumoBox::RefusedChannel) PlantObjectOpenToOthers(eyeObject);
  if (HasFatalFailure()) return;
  if (c.box == OcumoBox::EscWithoutReturnFile) fs::create_directories(run.base.Path() / "EyeRet.cfg");

  const fs::path output = run.runtime.Path() / "ocumo.out";
  Spawned ocumo(program, output);
  ASSERT_TRUE(ocumo.Started());
  OcumoOnTheDesktop user(*desktop);
  const bool windowUp = c.box != OcumoBox::UntrustedLock;
  const bool keys = windowUp && c.box != OcumoBox::RefusedChannel;
  test::X11Desktop::WindowId window = 0;
  if (c.box == OcumoBox::RefusedChannel) {
    ASSERT_NE(desktop->WaitForBox(c.title, 10s), 0u) << "the box of the load";
  } else if (windowUp) {
    ASSERT_TRUE(EyeShows(run.standin, "\"mode\":4", 10s)) << "its start done";
    // Found once it has been made topmost, which shows it anew.
    window = desktop->WaitForWindow(OcumoOnTheDesktop::kWindow, 10s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(user.Forward(run.channels.prefix, simlink::kVkKeypad0 + 8)) << "8 moves preset 0's eye nearer";
    ASSERT_TRUE(EyeShows(run.standin, "\"distance\":39,", 5s));
  }
  const auto typeEuro = [&](test::X11Desktop::WindowId into, Spot at, const char* title) {
    return user.UntilUp(
        [&] {
          user.Click(into, at);
          desktop->TypeSymbol(XK_EuroSign);
        },
        title, true);
  };
  switch (c.box) {
    case OcumoBox::UntrustedLock:
    case OcumoBox::RefusedChannel:
      break;
    case OcumoBox::TypedInAPreset:
    case OcumoBox::EscRefused:
    case OcumoBox::KeysUnderEscRefused:
      ASSERT_NE(typeEuro(window, OcumoOnTheDesktop::kPresetHeight0, "Ocumo"), 0u) << "the character told";
      if (c.box != OcumoBox::TypedInAPreset) {
        ASSERT_TRUE(desktop->Answer(desktop->FindBox("Ocumo"), XK_Return));
        ASSERT_TRUE(user.Forward(run.channels.prefix, simlink::kVkEsc));
      }
      if (c.box == OcumoBox::KeysUnderEscRefused) {
        ASSERT_NE(desktop->WaitForBox(c.title, 10s), 0u) << "Esc refused";
        // The key poll goes on under the box, unanswered.
        ASSERT_TRUE(user.Forward(run.channels.prefix, simlink::kVkKeypad0 + 8)) << "the key not taken under the box";
        ASSERT_TRUE(EyeShows(run.standin, "\"distance\":38,", 5s)) << "the view did not move under the box";
      }
      break;
    case OcumoBox::EscWithoutReturnFile:
      ASSERT_TRUE(user.Forward(run.channels.prefix, simlink::kVkEsc));
      break;
    case OcumoBox::TypedInTheDoorWindow:
    case OcumoBox::DoorOkRefused:
    case OcumoBox::EscRefusedForTheDoor: {
      const auto door = user.UntilUp([&] { user.Click(window, OcumoOnTheDesktop::kDoorButton); },
                                     OcumoOnTheDesktop::kDoorWindow, false);
      ASSERT_NE(door, 0u) << "the door window";
      // The boarding door's second key becomes 5, not stored by OK.
      user.Click(door, OcumoOnTheDesktop::kDoorSecondKey0);
      desktop->Type(XK_a, XK_Control_L);
      desktop->TypeText("5");
      ASSERT_NE(typeEuro(door, OcumoOnTheDesktop::kDoorFirstKey0, "扉設定"), 0u) << "the character told";
      if (c.box == OcumoBox::DoorOkRefused) {
        ASSERT_TRUE(desktop->Answer(desktop->FindBox("扉設定"), XK_Return));
        ASSERT_NE(user.UntilUp([&] { user.Click(door, OcumoOnTheDesktop::kDoorOk); }, "扉設定", true), 0u)
            << "OK refused";
      }
      if (c.box == OcumoBox::EscRefusedForTheDoor) {
        ASSERT_TRUE(desktop->Answer(desktop->FindBox("扉設定"), XK_Return));
        ASSERT_TRUE(user.Forward(run.channels.prefix, simlink::kVkEsc));
        ASSERT_NE(desktop->WaitForBox(c.title, 10s), 0u) << "Esc ended Ocumo";
        EXPECT_TRUE(ocumo.RunsAfter(300ms)) << "Esc ended Ocumo";
      }
      break;
    }
  }
  ASSERT_NE(desktop->WaitForBox(c.title, 10s), 0u) << "the box is up";
  simlink::CloseSharedMapping(user.eye);
  End(end, ocumo.Pid(), run.base.Path() / "Ocumo.cfg");
  ASSERT_TRUE(ocumo.EndsWithin(3s)) << "still up under its box";
  EXPECT_EQ(ocumo.How(), "exit 0");
  EXPECT_EQ(SharedMemoryObjects(run.channels.prefix, {simlink::kEyeChannelName}),
            c.box == OcumoBox::RefusedChannel ? std::vector<std::string>{eyeObject} : std::vector<std::string>{});
  EXPECT_EQ(test::SanitizerReports(output), "");
  const fs::path returned = run.base.Path() / "EyeRet.cfg";
  if (!windowUp) {
    EXPECT_FALSE(fs::exists(returned)) << "nothing to hand back before the window";
    return;
  }
  EXPECT_FALSE(fs::exists(run.base.Path() / "Ocumo.cfg"));
  if (c.box == OcumoBox::EscWithoutReturnFile) {
    EXPECT_TRUE(fs::is_directory(returned));
    return;
  }
  datafiles::EyeRetCfg back;
  ASSERT_TRUE(fs::is_regular_file(returned)) << "no values handed back";
  datafiles::ReadEyeRetCfgFile(returned, back);
  EXPECT_EQ(back.ViewPresets[3][1], "77") << "the values it was sent";
  if (keys) {
    EXPECT_EQ(back.ViewPresets[0][1], c.box == OcumoBox::KeysUnderEscRefused ? "38" : "39") << "the view moved";
  }
  EXPECT_EQ(back.ViewPresets[0][0], "0") << "the field with the character as it was";
  if (c.box == OcumoBox::TypedInTheDoorWindow || c.box == OcumoBox::DoorOkRefused ||
      c.box == OcumoBox::EscRefusedForTheDoor) {
    EXPECT_EQ(back.ViewPresets[1][4], "SE5") << "the door window's edit, its first key as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, OcumoUnderABoxTest, testing::Combine(testing::ValuesIn(kOcumoBoxes), testing::ValuesIn(kEnds)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The call-out program told to end while one of its boxes is up, by the main program
// deleting vexlorEXP.cfg or by a signal: whatever box is up, it ends well within the main
// program's wait (10 seconds), by itself, its end's clean-up done (vexlorPB.cfg and
// vexlorSD.cfg gone, its shared memories gone); a push under way under the box is stopped.
// The tick's own boxes hold nothing: a push asked for while one is up, unanswered, runs.
enum class ExpBox {
  UntrustedLock,           // the start's box about a lock that cannot be trusted
  RefusedChannel,          // the start telling a channel it cannot use
  UnreadableRecording,     // the start telling a call's recording that does not read
  UnreadableSoundFile,     // the file poll telling a vexlorSD.cfg that does not read
  UnreadablePushbackFile,  // the tick telling a vexlorPB.cfg that does not read
  UnreadableCheckFile,     // the tick telling an EyeCheck.cfg that does not read
  UnreadableSoundFileInAPush,  // the file poll's box over a push under way
  PushUnderAnUnreadablePushbackFile,  // a good vexlorPB.cfg after the tick's box: the push runs
  PushUnderAnUnreadableCheckFile,     // a vexlorPB.cfg after the tick's EyeCheck.cfg box: the push runs
};
struct ExpBoxCase {
  const char* name;
  ExpBox box;
  const char* title;
};
const ExpBoxCase kExpBoxes[] = {
    {"UntrustedLock", ExpBox::UntrustedLock, "VexlorEXP"},
    {"RefusedChannel", ExpBox::RefusedChannel, "共有メモリ"},
    {"UnreadableRecording", ExpBox::UnreadableRecording, "VexlorEXP"},
    {"UnreadableSoundFile", ExpBox::UnreadableSoundFile, "VexlorEXP"},
    {"UnreadablePushbackFile", ExpBox::UnreadablePushbackFile, "VexlorEXP"},
    {"UnreadableCheckFile", ExpBox::UnreadableCheckFile, "VexlorEXP"},
    {"UnreadableSoundFileInAPush", ExpBox::UnreadableSoundFileInAPush, "VexlorEXP"},
    {"PushUnderAnUnreadablePushbackFile", ExpBox::PushUnderAnUnreadablePushbackFile, "VexlorEXP"},
    {"PushUnderAnUnreadableCheckFile", ExpBox::PushUnderAnUnreadableCheckFile, "VexlorEXP"},
};
void PrintTo(const ExpBoxCase& c, std::ostream* os) { *os << c.name; }

using CallOutUnderABoxTest = UnderABoxTest<ExpBoxCase>;

// vexlorPB.cfg asking for a push of 500 m straight back by the simulator's pushback: long
// under way when what follows comes.
const std::vector<std::string> kLongPush{"=1", "=1", "=100", "=0", "=0", "=500", "=右", "=1", "=30", "=北", "=0"};

TEST_P(CallOutUnderABoxTest, EndsWellWithinTheMainProgramsWaitStoppingAPush) {
  const auto& [c, end] = GetParam();
  CallOutRun run;
  const fs::path program = Install(run.base, "VexlorEXP");
  const auto channels = {simlink::kVolChannelName, simlink::kStabChannelName, simlink::kDataChannelName};
  const SharedMemoryCleanUp cleanUp{run.channels.prefix, channels};
  const auto get = [&run](const char* offset, const char* size) { return run.standin.Ctl({"get", offset, size}).out; };
  // As the main program starts it: its settings file first.
  datafiles::WriteDefaultVexlorExpCfgFile(run.base.Path() / "vexlorEXP.cfg");
  const std::string dataObject = platform::SharedMemory::ObjectName(run.channels.prefix, simlink::kDataChannelName);
  const std::string unreadable = ";\r\n=\x80\r\n";
  if (c.box == ExpBox::UntrustedLock) PlantUntrustedLock(run.standin, "VexlorEXP");
  if (c.box == ExpBox::RefusedChannel) PlantObjectOpenToOthers(dataObject);
  if (c.box == ExpBox::UnreadableRecording) run.base.WriteBytes("Wav/FO/to_2.wav", "");
  if (HasFatalFailure()) return;
  run.base.WriteBytes("vexlorSD.cfg", ";\r\n");  // taken as it starts

  const fs::path output = run.runtime.Path() / "vexlorEXP.out";
  Spawned exp(program, output);
  ASSERT_TRUE(exp.Started());
  if (c.box != ExpBox::UntrustedLock && c.box != ExpBox::RefusedChannel && c.box != ExpBox::UnreadableRecording) {
    // Running: the file poll has taken vexlorSD.cfg.
    ASSERT_TRUE(test::Await([&] { return !fs::exists(run.base.Path() / "vexlorSD.cfg"); }, 30s)) << "not running";
  }
  switch (c.box) {
    case ExpBox::UnreadableSoundFile:
      run.base.WriteBytes("vexlorSD.cfg", unreadable);
      break;
    case ExpBox::UnreadablePushbackFile:
    case ExpBox::PushUnderAnUnreadablePushbackFile:
      run.base.WriteBytes("vexlorPB.cfg", unreadable);
      break;
    case ExpBox::UnreadableCheckFile:
    case ExpBox::PushUnderAnUnreadableCheckFile:
      run.base.WriteBytes("EyeCheck.cfg", unreadable);
      break;
    case ExpBox::UnreadableSoundFileInAPush:
      // A push of 500 m straight back by the simulator's pushback: long under way when the
      // box comes.
      platform::WriteTextLinesAtomic(run.base.Path() / "vexlorPB.cfg", kLongPush);
      ASSERT_TRUE(test::Await([&] { return get("0x31F4", "4") == "0\n"; }, 30s)) << "the push did not start";
      run.base.WriteBytes("vexlorSD.cfg", unreadable);
      break;
    default:
      break;
  }
  const auto box = desktop->WaitForBox(c.title, 30s);
  ASSERT_NE(box, 0u) << "the box is up";
  if (c.box == ExpBox::PushUnderAnUnreadablePushbackFile || c.box == ExpBox::PushUnderAnUnreadableCheckFile) {
    // The tick goes on under its box, unanswered: a push asked for now starts.
    platform::WriteTextLinesAtomic(run.base.Path() / "vexlorPB.cfg", kLongPush);
    EXPECT_TRUE(test::Await([&] { return get("0x31F4", "4") == "0\n"; }, 30s)) << "the push did not start under the box";
    EXPECT_EQ(desktop->FindBox(c.title), box) << "the box went";
  }
  if (c.box == ExpBox::UnreadableSoundFileInAPush) {
    EXPECT_EQ(get("0x31F4", "4"), "0\n") << "pushed on under the box";
  }
  End(end, exp.Pid(), run.base.Path() / "vexlorEXP.cfg");
  ASSERT_TRUE(exp.EndsWithin(5s)) << "still up under its box";
  EXPECT_EQ(exp.How(), "exit 0");
  EXPECT_EQ(get("0x31F4", "4"), "3\n") << "the aircraft at rest";
  EXPECT_FALSE(fs::exists(run.base.Path() / "vexlorPB.cfg"));
  EXPECT_FALSE(fs::exists(run.base.Path() / "vexlorSD.cfg"));
  EXPECT_EQ(SharedMemoryObjects(run.channels.prefix, channels),
            c.box == ExpBox::RefusedChannel ? std::vector<std::string>{dataObject} : std::vector<std::string>{});
  EXPECT_EQ(test::SanitizerReports(output), "");
}

INSTANTIATE_TEST_SUITE_P(Boxes, CallOutUnderABoxTest, testing::Combine(testing::ValuesIn(kExpBoxes), testing::ValuesIn(kEnds)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// An ending signal to the call-out program in the middle of a push (as the main program's
// end sends when the program does not end by itself): the program ends by its own ending
// path and the simulator's pushback is stopped, the aircraft no longer pushed. Both pushes,
// the simulator's own and the slew push.
TEST(CompanionPrograms, CallOutProgramEndedByASignalInAPushStopsThePush) {
  struct Push {
    const char* name;
    const char* mode;                              // vexlorPB.cfg's second value
    std::vector<std::string> moving, stopped;      // {offset, size, value} of the simulator's state
  };
  const Push pushes[] = {
      {"simulator's pushback", "=1", {"0x31F4", "4", "0"}, {"0x31F4", "4", "3"}},
      {"slew push", "=0", {"0x05DC", "2", "1"}, {"0x05DC", "2", "0"}},
  };
  for (const Push& push : pushes) {
    SCOPED_TRACE(push.name);
    CallOutRun run;
    const auto value = [&run](const std::vector<std::string>& at) {
      return run.standin.Ctl({"get", at[0], at[1]}).out == at[2] + "\n";
    };
    const fs::path program = Install(run.base, "VexlorEXP");
    const SharedMemoryCleanUp cleanUp{run.channels.prefix,
                                      {simlink::kVolChannelName, simlink::kStabChannelName, simlink::kDataChannelName}};
    Spawned exp(program);
    ASSERT_TRUE(exp.Started());
    ASSERT_TRUE(test::Await([&] { return fs::exists(run.base.Path() / "vexlorEXP.cfg"); }, 60s, 20ms))
        << "the program did not start";
    // A push of 500 m straight back: the signal comes long before it is done.
    platform::WriteTextLinesAtomic(run.base.Path() / "vexlorPB.cfg",
                                   {"=1", push.mode, "=100", "=0", "=0", "=500", "=右", "=1", "=30", "=北", "=0"});
    ASSERT_TRUE(test::Await([&] { return value(push.moving); }, 60s)) << "the push did not start";
    ASSERT_EQ(kill(exp.Pid(), SIGTERM), 0);
    ASSERT_TRUE(exp.EndsWithin(60s));
    EXPECT_EQ(exp.How(), "exit 0");
    EXPECT_TRUE(value(push.stopped)) << "the aircraft is still being pushed: " << run.standin.Ctl({"get", push.stopped[0], push.stopped[1]}).out;
  }
}


using test::BadFile;
using test::BadFileCase;
using test::PlantBadFile;
using test::Standing;

// A file a companion program reads: read as it starts, or taken from the poll once it runs.
struct ReadFile {
  const char* program;
  const char* file;   // under the base folder
  bool atStart;
  const char* label;  // in the row's name
};
void PrintTo(const ReadFile& f, std::ostream* os) { *os << f.program << " " << f.file; }

const ReadFile kReadFiles[] = {
    {"VexlorEXP", "vexlorEXP.cfg", true, "Settings"},   {"VexlorEXP", "空港db.csv", true, "AirportTable"},
    {"VexlorEXP", "Wav/FO/to_2.wav", true, "CallSound"}, {"VexlorEXP", "vexlorSD.cfg", false, "SoundHandOver"},
    {"VexlorEXP", "vexlorPB.cfg", false, "PushbackHandOver"}, {"VexlorEXP", "EyeCheck.cfg", false, "InspectionHandOver"},
    {"Ocumo", "Ocumo.cfg", true, "Control"},
};

using BadFileRun = std::tuple<ReadFile, BadFileCase>;
class CompanionBadFiles : public ::testing::TestWithParam<BadFileRun> {};

// Every file a companion program reads, with a named pipe, a folder, a link to /dev/zero or
// one line larger than any file is read whole in its place: the program's box (also on its
// standard error) names the file and what stands there, the program still ends on TERM,
// and what stands there is left as it was.
TEST_P(CompanionBadFiles, TheBoxNamesTheFileAndWhatStandsThereWhichStaysAndTermEndsTheProgram) {
  // Named apart (not a structured binding), so that the lambdas below may take them.
  const auto& read = std::get<0>(GetParam());
  const auto& bad = std::get<1>(GetParam());
  CallOutRun run;
  const fs::path program = Install(run.base, read.program);
  const fs::path file = run.base.Path() / read.file;
  const fs::path output = run.runtime.Path() / "program.out";
  const std::string control = std::string(read.program) == "Ocumo" ? "Ocumo.cfg" : "vexlorEXP.cfg";
  if (read.atStart) {
    ASSERT_TRUE(PlantBadFile(file, bad.bad));
  }
  const std::string standing = Standing(file);
  const pid_t pid = test::StartProgram(program, {{"QT_QPA_PLATFORM", "offscreen"}}, output);
  ASSERT_GT(pid, 0);
  Reap reap{pid};
  const auto said = [&output] {
    std::ifstream in(output, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::string planted;
  if (!read.atStart) {
    ASSERT_TRUE(Written(run.base.Path() / control)) << "the program did not start: " << said();
    ASSERT_TRUE(PlantBadFile(file, bad.bad));
    planted = Standing(file);
  }
  const std::string named = "「 " + file.string() + " 」";
  EXPECT_TRUE(test::Await(
      [&] {
        const std::string text = said();
        return text.find(named) != std::string::npos && text.find(bad.told) != std::string::npos;
      },
      10s))
      << "no box naming the file and what stands there; the program said:\n" << said();
  const std::string expected = read.atStart ? standing : planted;
  EXPECT_EQ(Standing(file), expected) << "what stood there was moved or changed";
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_TRUE(test::Await([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10s)) << "TERM did not end it";
  reap.pid = -1;
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // The end deletes the hand-over files it finds, as always; nothing else.
  if (bad.bad != BadFile::LongLine) {
    EXPECT_EQ(Standing(file), expected) << "what stood there was moved at the end";
  }
  EXPECT_EQ(test::SanitizerReports(output), "");
  std::vector<std::string> hidden;
  for (const auto& e : fs::directory_iterator(run.base.Path()))
    if (e.path().filename().string().rfind(".", 0) == 0) hidden.push_back(e.path().filename().string());
  EXPECT_EQ(hidden, std::vector<std::string>{}) << "something was taken aside";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, CompanionBadFiles,
                         ::testing::Combine(::testing::ValuesIn(kReadFiles), ::testing::ValuesIn(test::kBadFiles)),
                         [](const testing::TestParamInfo<BadFileRun>& info) {
                           return std::string(std::get<0>(info.param).program) + "_" + std::get<0>(info.param).label +
                                  "_" + std::get<1>(info.param).name;
                         });


using test::Refusal;
using test::RefusalCase;

// A base folder with the program installed, whose write of one file is refused as the case
// says (test::RefusedFolder) from Refuse() on, until Mend().
class RefusedBase {
 public:
  RefusedBase(Refusal refusal, const std::string& program) : refused_(refusal, base_.Path()) {
    // A full disk holds the program and its settings file, no more once filled.
    const char* build = std::getenv("VX_BUILD_DIR");
    if (!refused_.Prepare(fs::file_size(fs::path(build ? build : ".") / "bin" / program) + (1u << 20))) return;
    program_ = Install(base_, program);
    usable_ = true;
  }

  // False where no mount can be made (the test skips, test::kNoMountNamespace).
  bool Usable() const { return usable_; }
  const fs::path& Path() const { return base_.Path(); }
  const fs::path& Program() const { return program_; }
  bool Refuse(const std::string& name) { return refused_.Refuse(base_.Path() / name); }
  void Mend() { refused_.Mend(); }

 private:
  test::TempDir base_;
  test::RefusedFolder refused_;
  fs::path program_;
  bool usable_ = false;
};

// What a program wrote on its standard error (its boxes among it).
std::string Said(const fs::path& output) {
  std::ifstream in(output, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// A write of a companion program: which program, which file, and when it is written.
enum class WriteTime {
  Start,    // the program's control file, written at its start when it is missing
  Landing,  // VexlorEXP's landing signal at the end of the landing roll
  End,      // Ocumo's hand-back at its end
};
struct CompanionWrite {
  const char* program;
  const char* file;
  WriteTime when;
  const char* boxTitle;
  const char* meaning;  // what the box says it means for the flight
};
void PrintTo(const CompanionWrite& w, std::ostream* os) { *os << w.program << " " << w.file; }
const CompanionWrite kCompanionWrites[] = {
    {"VexlorEXP", "vexlorEXP.cfg", WriteTime::Start, "VEXLOR-EXP", "VexlorEXP を終了します"},
    {"VexlorEXP", "vexlorLND.cfg", WriteTime::Landing, "VEXLOR-EXP", "到着のアナウンスは自動では始まりません。"},
    {"Ocumo", "Ocumo.cfg", WriteTime::Start, "Ocumo", "Ocumo を終了します"},
    {"Ocumo", "EyeRet.cfg", WriteTime::End, "Ocumo", "ここで変えた視点と APU の値は VexlorPro に戻りません。"},
};

// A landing as the call-out program follows it: 1800 ft above the arrival airport (long
// enough for the flaps-up call's four seconds that being airborne brings), a descent
// through the height calls, the touchdown and the roll-out below 60 kt.
constexpr const char* kLandingScript =
    "at 0   alt=1800 agl=1800 ias=150 gs=270 vs=-1200 onground=0\n"
    "at 20  alt=1800 agl=1800\n"
    "at 30  alt=30 agl=30 vs=-600\n"
    "at 38  alt=5 agl=5\n"
    "at 39  alt=0 agl=0 vs=0 onground=1 ias=120 gs=220\n"
    "at 47  ias=50 gs=90\n"
    "at 54  ias=10 gs=20\n";

using CompanionWriteRun = std::tuple<CompanionWrite, RefusalCase>;
class CompanionWriteRefused : public ::testing::TestWithParam<CompanionWriteRun> {};

// Every write of the call-out and viewpoint programs, refused three ways, through the real
// program on the display: one box (on standard error too) names the file, says why, what
// it means for the flight and what lets it be written. A program that cannot go on without
// its control file ends by itself once the box is answered; the landing signal's box holds
// nothing: while it is up, unanswered, the program's reads go on, the failure is told once
// and a later tick writes the file once the disk, the name or the folder takes it; the hand-back is told and the program ends. No
// program and no shared memory is left behind.
TEST_P(CompanionWriteRefused, TheBoxTellsTheFileWhyWhatItMeansAndTheRemedyAndTheProgramGoesOn) {
  const auto& write = std::get<0>(GetParam());
  const auto& refusal = std::get<1>(GetParam());
  test::KeepDisplayOpen();
  auto desktop = test::X11Desktop::Open();
  if (!desktop) GTEST_SKIP() << "needs an X display with XTEST";
  RefusedBase base(refusal.refusal, write.program);
  if (!base.Usable()) GTEST_SKIP() << test::kNoMountNamespace;
  test::TempDir runtime;
  test::EnvironmentOverride xdg{"XDG_RUNTIME_DIR", runtime.Path().string()};
  test::EnvironmentOverride audio{"SDL_AUDIODRIVER", "dummy"};
  test::EnvironmentOverride qpa{"QT_QPA_PLATFORM", "xcb"};
  // No session bus: the programs use none, and the bus library's own search for one on the
  // display leaks what the sanitizers report.
  test::EnvironmentOverride bus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (runtime.Path() / "no-bus").string()};
  OwnChannels channels;
  test::StandinProcess standin{runtime.Path() / "vexlor-sim", "", {"--time-scale", "2"}};
  const bool callOut = std::string(write.program) == "VexlorEXP";
  const std::vector<const char*> memories =
      callOut ? std::vector<const char*>{simlink::kVolChannelName, simlink::kStabChannelName, simlink::kDataChannelName}
              : std::vector<const char*>{simlink::kEyeChannelName};
  const SharedMemoryCleanUp cleanUp{channels.prefix, memories};
  const fs::path file = base.Path() / write.file;
  const std::string control = callOut ? "vexlorEXP.cfg" : "Ocumo.cfg";
  // Ocumo hands back what its control file gave it. A second name keeps the file's room on
  // the full disk when Ocumo deletes the control file at its end.
  if (write.when == WriteTime::End) {
    datafiles::WriteOcumoCfgFile(base.Path() / control, datafiles::DefaultOcumoCfg());
    fs::create_hard_link(base.Path() / control, base.Path() / ".control-kept");
  }
  if (write.when == WriteTime::Start) {
    ASSERT_TRUE(base.Refuse(write.file));
  }
  const fs::path output = runtime.Path() / "program.out";
  Spawned program(base.Program(), output);
  ASSERT_TRUE(program.Started());
  if (write.when != WriteTime::Start) {
    ASSERT_TRUE(Written(base.Path() / control)) << "the program did not start: " << Said(output);
    ASSERT_NE(desktop->WaitForWindow(callOut ? "VexlorEXP" : "Ocumo  v2.25", 10s), 0u) << Said(output);
    ASSERT_TRUE(base.Refuse(write.file));
  }
  if (write.when == WriteTime::Landing) {
    const fs::path script = runtime.WriteBytes("landing.txt", kLandingScript);
    ASSERT_EQ(standin.Ctl({"script", script.string()}).exitCode, 0);
  }
  if (write.when == WriteTime::End) {
    ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
  }

  // The box: the file, why, what it means, what lets it be written.
  const std::string named = "「 " + file.string() + " 」";
  const auto told = [&] {
    const std::string said = Said(output);
    if (said.find(named) == std::string::npos || said.find(write.meaning) == std::string::npos) return false;
    for (const std::string& words : refusal.told)
      if (said.find(words) == std::string::npos) return false;
    return true;
  };
  ASSERT_TRUE(test::Await(told, write.when == WriteTime::Landing ? 90s : 15s))
      << "no box naming the file, why, what it means and what to do; the program said:\n" << Said(output);
  test::X11Desktop::WindowId box = 0;
  if (write.when != WriteTime::End) {
    box = desktop->WaitForBox(write.boxTitle, 10s);
    ASSERT_NE(box, 0u) << "the box on the display";
    // The landing signal's box holds nothing: it stays up, unanswered, through what follows.
    if (write.when != WriteTime::Landing) {
      EXPECT_TRUE(desktop->Answer(box, XK_Return));
    }
  }

  if (write.when == WriteTime::Landing) {
    // The call-out program goes on while its box is up: its reads follow the simulator, and
    // the write that fails tick after tick is told once.
    state::Channel data;
    const auto altitude = [&] {
      state::FlightDataRecord r;
      if (!data.IsOpen() && !simlink::OpenDataChannel(channels.prefix, data)) return -1;
      simlink::ReadDataChannel(r, data);
      return r.altitudeFt;
    };
    ASSERT_EQ(standin.Ctl({"script", runtime.WriteBytes("climb.txt", "at 0 alt=0 onground=1\nat 4 alt=200\n").string()})
                  .exitCode,
              0);
    EXPECT_TRUE(test::Await([&] { return altitude() >= 150; }, 20s)) << "the reads stopped";
    simlink::CloseSharedMapping(data);
    EXPECT_FALSE(fs::is_regular_file(file));
    EXPECT_EQ(Count(Said(output), "ファイル" + named + "を書き込めませんでした。"), 1u) << Said(output);
    // Once the file can be written, a tick writes it, the box still up.
    base.Mend();
    EXPECT_TRUE(test::Await([&] { return fs::is_regular_file(file); }, 10s)) << "the landing signal was not written";
    EXPECT_NE(desktop->FindBox(write.boxTitle), 0u) << "the box went";
    EXPECT_TRUE(desktop->Answer(box, XK_Return));
    fs::remove(base.Path() / control);
  }
  if (write.when == WriteTime::End) base.Mend();
  ASSERT_TRUE(program.EndsWithin(20s)) << Said(output);
  EXPECT_TRUE(program.EndedCleanly()) << program.How();
  for (const char* memory : memories) EXPECT_EQ(SharedMemoryObjects(channels.prefix, {memory}), std::vector<std::string>{});
  EXPECT_EQ(test::SanitizerReports(output), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, CompanionWriteRefused,
                         ::testing::Combine(::testing::ValuesIn(kCompanionWrites), ::testing::ValuesIn(test::Refusals())),
                         [](const testing::TestParamInfo<CompanionWriteRun>& info) {
                           std::string file = std::get<0>(info.param).file;
                           file.erase(file.find('.'));
                           return std::string(std::get<0>(info.param).program) + "_" + file + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vx
