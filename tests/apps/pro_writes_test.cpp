// Every file the main program writes for the flight (the hand-over files of the call-out and
// viewpoint programs, the resume point, the departure board, the flight's records, the voice
// list), its write refused three ways: a full disk (a small tmpfs over the installation,
// filled up), a folder standing at the file's name, and a folder that takes no writes (a
// read-only bind mount). Each is reached as the user reaches it (the flight window's start,
// a group's request served by the heartbeat, a key sequence, a button), in the main program
// on virtual time: one box names the file, why, what it means for the flight and what lets
// it be written, and the flight goes on without the file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "announce/engine_program.h"
#include "announce/frm_sound.h"
#include "announce/group_fixture.h"
#include "briefing/frm_tob.h"
#include "mainwindow/command_keys.h"
#include "mainwindow/key_mode.h"
#include "platform/key_hook.h"
#include "platform/sim_ipc_client.h"
#include "platform/sim_variable_area.h"
#include "platform/text_viewer.h"
#include "runtime/runtime_error.h"
#include "simlink/key_input_mode.h"
#include "support/full_disk.h"
#include "support/refused_writes.h"
#include "ui/event_boundary.h"
#include "ui/file_dialog.h"
#include "ui/popup_menu.h"
#include "ui/ui_env.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::Refusal;
using test::RefusalCase;

// The main program of the flight: the engine's program with the flight window, the briefing
// sheet and the key hook of the desktop, and a call-out program that takes every hand-over
// file a second after it appears, as the real one does once its work is done.
struct Flight {
  Flight() {
    p.boxes.onUnexpected = nullptr;  // the test reads every box shown
    p.alsoOnPump = [this] {
      QCoreApplication::processEvents();
      for (const char* file : {"\\EyeCheck.cfg", "\\EyeCargo.cfg", "\\EyeDoor.cfg", "\\vexlorPB.cfg"}) {
        if (!p.Exists(file) || !taken.insert(file).second) continue;
        const std::string name = file;
        p.pump.After(1s, [this, name] {
          p.paths.DeleteIfExists(name);
          taken.erase(name);
        });
      }
    };
    finder.windows["FS98MAIN"] = 4711;
    p.pro.svc.sim = &client;
    p.pro.svc.simWindows = &finder;
    p.pro.svc.keyHook = &hook;
    p.pro.svc.textViewer = &viewer;
    p.pro.ui = &env;
    p.pro.engine.BgmMode = "OFF";
    hook.SetHandler([this](const platform::KeyEvent& e) { return mainwindow::HandleDesktopKey(p.pro, e); });
    hook.Enable();
  }
  ~Flight() {
    if (window.Loaded()) window.Unload();
    if (sheet.Loaded()) sheet.Unload();
  }
  void TypeKeys(std::initializer_list<int> keys) {
    for (int k : keys) {
      p.clock.Advance(300ms);
      hook.Type(k);
    }
  }

  announce::test::EngineProgram p;
  ui::ScriptedFileDialogs dialogs;
  ui::ScriptedPopupMenus popups;
  ui::UiEnv env{p.clock, p.pump, p.timers, p.boxes, dialogs, popups, "VexlorPro"};
  platform::SimVariableArea area;
  platform::InProcessSimIpcClient client{area};
  platform::InProcessSimWindowFinder finder;
  platform::RecordingKeyHook hook;
  platform::RecordingTextViewer viewer;
  announce::FrmSound window{env, p.pro};
  briefing::FrmTOB sheet{env, p.pro};
  std::set<std::string> taken;
};

// The flight as each request finds it.
void Briefed(Flight& f) {
  auto& p = f.p;
  announce::test::KnownTakeoffBriefing(p);
  auto& t = p.pro.briefing.TobBriefing;
  t.FlightNumber = "1205";
  t.DepartureGate = 12;
  t.AircraftTypeText = "04 B75/76 2 Engines";
  t.AircraftTypeCode = 4;
  p.pro.briefing.SelectedAirlineIndex = "3";
  p.pro.briefing.CabinAttendantChoice = 1;
  p.pro.briefing.BriefingTimes.events[0] = {};
  p.pro.briefing.BriefingTimes.events[0].localHour = 10;
  p.pro.briefing.BriefingTimes.events[0].localMinute = 30;
  auto& files = p.pro.files;
  files.RouteAirports[0].slot = "1";
  files.RouteAirports[1].slot = "5";
  files.AirportTable[1].ICAO = "RJTT";
  files.AirportTable[5].ICAO = "RJFF";
  files.AirportTable[1].空港名パタパタ = "東京";
  files.AirportTable[5].空港名パタパタ = "福岡";
  p.pro.main.ViewSwitchOption = "ON";
  p.pro.main.SpeedCallOption = "ON";
  announce::test::OnTheGroundAt(p, 9, 40, -540);
}
void InTheFlight(Flight& f) {
  Briefed(f);
  f.p.StartFlight();
  f.p.pro.main.KeyInputMode = simlink::kKeyModeFlight;
}
void AtTheBoardingWithTheBoard(Flight& f) {
  InTheFlight(f);
  f.p.pro.main.ViewSwitchOption = "OFF";
  f.p.pro.briefing.TobBriefing.FlipBoardOn = 1;
  f.p.File("\\vovu030\\Vovu", "#!/bin/sh\n");
}
void AtThePushback(Flight& f) {
  InTheFlight(f);
  f.p.pro.briefing.PushbackSettings = {};
  f.p.pro.briefing.PushbackSettings.pushbackOn = 1;
}
void AtTheArrival(Flight& f) {
  InTheFlight(f);
  f.p.pro.main.ViewSwitchOption = "OFF";
  f.p.pro.main.ArrivalGate = 105;
  fs::create_directories(f.p.dir.Path() / "FlightReport");
}
void BeforeTheFlight(Flight& f) {
  Briefed(f);
  f.p.File("\\ExePro\\VexlorEXP", "#!/bin/sh\n");
}

void Serve(Flight& f, std::int16_t request) {
  f.p.pro.flight.GroundStep = static_cast<std::int16_t>(request - 10);
  f.p.Serve(request);
}

// What shows that the flight went on: a group that ended and moved the flight to its next
// step, not waiting for what the file would have brought.
void GroupDone(Flight& f, std::int16_t step) {
  const state::EngineState& e = f.p.pro.engine;
  EXPECT_FALSE(e.DispatcherBusy);
  EXPECT_FALSE(e.groupOpen);
  EXPECT_EQ(f.p.pro.flight.GroundStep, step);
}

// One write: where the file is, the box that tells its failure, what it means there, how
// the user comes to the write and what shows the flight went on. `wholeFolder` is the
// file named when the whole folder refuses writes (an earlier write of the same work
// failed first), when it is another.
struct ProWrite {
  const char* name;
  const char* file;
  const char* title;
  const char* meaning;
  void (*prepare)(Flight&);
  void (*reach)(Flight&);
  void (*wentOn)(Flight&, bool onlyThisFile);
  const char* wholeFolder = nullptr;
};
void PrintTo(const ProWrite& w, std::ostream* os) { *os << w.name; }

// Whether a program of that name was started (the flight's call-out program is started with
// the flight, before the write).
bool Started(const Flight& f, std::string_view name) {
  for (const auto& s : f.p.processes.started) {
    if (s.program.filename() == name) return true;
  }
  return false;
}

const ProWrite kProWrites[] = {
    {"CallOutSettings", "vexlorEXP.cfg", "VexlorEXP 起動", "VexlorEXP は起動しません。", BeforeTheFlight,
     [](Flight& f) { f.window.OpenFlightWindow(); },
     [](Flight& f, bool) {
       EXPECT_TRUE(f.window.Loaded());
       EXPECT_TRUE(f.window.Timer2.Running()) << "the flight's heartbeat";
       EXPECT_TRUE(f.p.processes.started.empty()) << "no call-out program without its settings file";
     }},
    {"CallOutValues", "vexlorSD.cfg", "VexlorEXP の設定", "VexlorEXP は前の値のままコールアウトします。", BeforeTheFlight,
     [](Flight& f) { f.window.OpenFlightWindow(); },
     [](Flight& f, bool onlyThisFile) {
       EXPECT_TRUE(f.window.Loaded());
       EXPECT_TRUE(f.window.Timer2.Running()) << "the flight's heartbeat";
       EXPECT_EQ(f.p.processes.started.size(), onlyThisFile ? 1u : 0u) << "the call-out program";
     }},
    {"InspectionView", "EyeCheck.cfg", "視点切替", "視点は切り替わりません。", InTheFlight,
     [](Flight& f) { Serve(f, 10); }, [](Flight& f, bool) { GroupDone(f, 1); }},
    {"DepartureBoard", "vovu030/Vovu.ini", "パタパタ表示", "案内板は表示しません。", AtTheBoardingWithTheBoard,
     [](Flight& f) { Serve(f, 10); },
     [](Flight& f, bool) {
       GroupDone(f, 1);
       EXPECT_FALSE(Started(f, "Vovu")) << "no board without its files";
     }},
    {"CargoDoorView", "EyeCargo.cfg", "視点切替", "視点は切り替わりません。", InTheFlight, [](Flight& f) { Serve(f, 11); },
     [](Flight& f, bool) { GroupDone(f, 2); }},
    {"BoardingDoorView", "EyeDoor.cfg", "視点切替", "視点は切り替わりません。", InTheFlight, [](Flight& f) { Serve(f, 11); },
     [](Flight& f, bool) { GroupDone(f, 2); }, "EyeCargo.cfg"},
    {"Pushback", "vexlorPB.cfg", "プッシュバック", "プッシュバックは始まりません。", AtThePushback,
     [](Flight& f) { Serve(f, 12); },
     [](Flight& f, bool) {
       GroupDone(f, 3);
       EXPECT_FALSE(f.p.pro.main.PushHandedOver) << "no push handed over";
     }},
    {"ResumePoint", "FlightRestart.cfg", "途中データ保存", "ここまでの地点は書き込まれていません。", InTheFlight,
     [](Flight& f) { Serve(f, 13); }, [](Flight& f, bool) { GroupDone(f, 4); }},
    {"ResumeSummary", "FlightRestart内容.cfg", "途中データ保存", "この内容は正しく表示されません。", InTheFlight,
     [](Flight& f) { Serve(f, 13); }, [](Flight& f, bool) { GroupDone(f, 4); }, "FlightRestart.cfg"},
    {"FlightRecords", "FlightReport/FlightReport.txt", "フライトレポート",
     "書き込めなかった記録の内容は VexlorPro の中に残してあります。", AtTheArrival, [](Flight& f) { Serve(f, 16); },
     [](Flight& f, bool) {
       GroupDone(f, 7);
       EXPECT_FALSE(f.p.pro.files.UnwrittenFlightRecords.empty()) << "the records wait for the next chance";
     }},
    {"RotatingView", "EyeView.cfg", "回転視点", "回転視点は始まりません。", InTheFlight,
     [](Flight& f) { f.TypeKeys({'A', 'A'}); },
     [](Flight& f, bool) { EXPECT_EQ(f.p.pro.flight.RotatingViewState, 0) << "A-A may be typed again"; }},
    {"ViewpointProgram", "Ocumo.cfg", "視点設定", "Ocumo は起動しません。", InTheFlight,
     [](Flight& f) { ui::DispatchEvent(f.env, [&f] { mainwindow::StartViewpointProgram(f.p.pro); }); },
     [](Flight& f, bool) {
       EXPECT_FALSE(Started(f, "Ocumo"));
       EXPECT_EQ(f.p.pro.main.KeyInputMode, simlink::kKeyModeFlight) << "back from the viewpoint mode";
     }},
    {"VoiceList", "音声リスト.txt", "音声リスト", "音声リストは作成されていません", InTheFlight,
     [](Flight& f) {
       f.sheet.Show();
       ui::DispatchEvent(f.env, f.sheet.button音声リスト.onClick);
     },
     [](Flight& f, bool) {
       EXPECT_TRUE(f.viewer.shown.empty());
       EXPECT_TRUE(f.sheet.Loaded());
     }},
};

using ProWriteRun = std::tuple<ProWrite, RefusalCase>;
class ProWriteRefused : public ::testing::TestWithParam<ProWriteRun> {};

TEST_P(ProWriteRefused, TheBoxTellsTheFileWhyWhatItMeansAndTheRemedyAndTheFlightGoesOn) {
  const auto& [write, refusal] = GetParam();
  Flight f;
  test::RefusedFolder refused(refusal.refusal, f.p.dir.Path());
  if (!refused.Prepare(4u << 20)) GTEST_SKIP() << test::kNoMountNamespace;
  write.prepare(f);
  const fs::path file = f.p.dir.Path() / write.file;
  const bool onlyThisFile = refusal.refusal == Refusal::FolderAtTheName;
  if (!refused.Refuse(file)) GTEST_SKIP() << test::kNoMountNamespace;
  f.p.boxes.shown.clear();
  write.reach(f);

  const fs::path told = onlyThisFile || !write.wholeFolder ? file : f.p.dir.Path() / write.wholeFolder;
  std::vector<std::string> boxes;
  std::size_t naming = 0;
  for (const auto& box : f.p.boxes.shown) {
    boxes.push_back("[" + box.title + "] " + box.text);
    if (box.title != write.title || box.text.find(told.string()) == std::string::npos) continue;
    ++naming;
    const std::string meaning = told == file ? write.meaning : "";
    EXPECT_NE(box.text.find(meaning), std::string::npos) << box.text;
    for (const std::string& words : refusal.told) EXPECT_NE(box.text.find(words), std::string::npos) << box.text;
  }
  EXPECT_EQ(naming, 1u) << "one box names " << told << "; the boxes shown:\n" << testing::PrintToString(boxes);
  // No box of a bare file error, which names no file.
  for (const auto& box : f.p.boxes.shown) {
    for (const int number : {runtime::kDiskFull, runtime::kPathFileAccessError, runtime::kPermissionDenied,
                             runtime::kPathNotFound, runtime::kFileNotFound, runtime::kDeviceIoError})
      EXPECT_NE(box.text.rfind(runtime::ErrorText(number), 0), 0u) << box.text;
  }
  write.wentOn(f, onlyThisFile);
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, ProWriteRefused,
                         ::testing::Combine(::testing::ValuesIn(kProWrites), ::testing::ValuesIn(test::Refusals())),
                         [](const testing::TestParamInfo<ProWriteRun>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vx
