#include "callout/frm_exp.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "callout/exp_files.h"
#include "callout/exp_link.h"
#include "callout/exp_sounds.h"
#include "datafiles/airport_airline_tables.h"
#include "datafiles/departure_board.h"
#include "datafiles/exp_settings_file.h"
#include "platform/event_pump.h"
#include "platform/file_errors.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/sound_device.h"
#include "platform/write_remedy.h"
#include "runtime/runtime_error.h"
#include "simlink/channels.h"
#include "simlink/wave_buffer.h"
#include "state/exp_context.h"
#include "ui/message_box.h"
#include "ui/scope_guard.h"
#include "ui/ui_env.h"

namespace vx::callout {
namespace {

using ui::ControlKind;

constexpr double kBoxHeight = 285;
constexpr double kCaretParkLeft = -2000;

constexpr ui::ControlRow kRows[] = {
    {"buttonExit", ControlKind::CommandButton, 0, 0, 315, 255, "×"},
    {"tbx1", ControlKind::TextBox, 300, 0, 1455, kBoxHeight},
    {"tbx2", ControlKind::TextBox, 1740, 0, 915, kBoxHeight},
    {"tbx3", ControlKind::TextBox, 2640, 0, 1215, kBoxHeight},
    {"tbxAltWind", ControlKind::TextBox, 3840, 0, 1695, kBoxHeight},
    {"tbxGroundWind", ControlKind::TextBox, 5520, 0, 1935, kBoxHeight},
    {"buttonExitCheck", ControlKind::CommandButton, 240, 0, 75, 105},
    {"キャレット消用", ControlKind::CommandButton, 7455, 0, 75, 105},
};
constexpr double kFormWidth = 7455;
// The end watch looks as often as the file poll. Told to end, the program is gone within
// the allowance, well inside the main program's wait before it closes it.
constexpr auto kEndWatchInterval = std::chrono::milliseconds(1007);
constexpr auto kToldEndAllowance = std::chrono::milliseconds(datafiles::kVexlorExpEndWaitMs - 4000);

void Pump(state::ExpContext& exp) {
  if (exp.svc.pump) exp.svc.pump->Pump();
}

// The airport table of the departure board. Without the file the table stays empty; a
// file that cannot be read is reported and the table left as it was. Either way the
// program goes on starting (it would otherwise stay without timers).
void LoadExpAirportTable(state::ExpContext& exp) {
  if (platform::NothingThere(exp.svc.paths->Under("\\空港db.csv"))) return;
  try {
    platform::ReadNamingTheFile(exp.svc.paths->Under("\\空港db.csv"), "",
                                [&] { datafiles::LoadAirportTable(*exp.svc.paths, exp.airports); });
  } catch (const runtime::RuntimeError& e) {
    exp.boxes->Show(e.Text(), ui::Buttons::Ok, ui::Icon::Critical);
  }
}

}  // namespace

ui::FormLayout FrmExpLayout() { return {"frmExp", kFormWidth, kBoxHeight, kRows}; }

FrmExp::FrmExp(ui::UiEnv& env, state::ExpContext& exp, platform::InstanceLock& instanceLock,
               std::string programFolder)
    : Form(env, "frmExp"),
      exp_(exp),
      instanceLock_(instanceLock),
      programFolder_(std::move(programFolder)),
      endWatch_(env, kEndWatchInterval, kToldEndAllowance) {
  onLoad = [this] { frmExp_Form_Load(); };
  onUnload = [this] { frmExp_Form_Unload(); };
  Timer1.onTimer = [this] { frmExp_Timer1_Timer(); };
  Timer2.onTimer = [this] { frmExp_Timer2_Timer(); };
  buttonExit.onClick = [this] { frmExp_buttonExit_Click(); };
  buttonExitCheck.onGotFocus = [this] { frmExp_buttonExitCheck_GotFocus(); };
  // What the call-out engine asks of the window: its end, and its place from vexlorSD.cfg.
  exp_.engine.UnloadWindow = [this] { Unload(); };
  exp_.engine.MakeWindowTopmost = [this] { SetTopmost(true); };
  exp_.engine.MoveWindow = [this](std::int32_t top, std::int32_t left) {
    if (Top() != top || Left() != left) Form::Move(left, top);
  };
  // The boxes show no caret and take no typing; pressing on them drags the window.
  for (ui::TextBox* box : {&tbx1, &tbx2, &tbx3, &tbxAltWind, &tbxGroundWind}) {
    box->onGotFocus = [this] { キャレット消用.SetFocus(); };
    box->onMouseDown = [this](const ui::MouseArgs&) { StartWindowDrag(); };
  }
  exp_.display = this;
}

void FrmExp::Design() {
  SetBorderStyle(ui::BorderStyle::None);
  SetCaption("VexlorEXP");
  Form::Move(0, 0, kFormWidth, kBoxHeight);
  ui::ApplyLayout(*this, kRows);
  for (ui::TextBox* box : {&tbx1, &tbx2, &tbx3, &tbxAltWind, &tbxGroundWind}) box->SetLocked(true);
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
}

void FrmExp::Start() {
  Show();
  if (Loaded() && !exp_.svc.pump->Ended()) frmExp_buttonExitCheck_GotFocus();
}

ui::TextBox& FrmExp::Box(ExpBox box) {
  switch (box) {
    case ExpBox::Tbx1: return tbx1;
    case ExpBox::Tbx2: return tbx2;
    case ExpBox::Tbx3: return tbx3;
    case ExpBox::AltWind: return tbxAltWind;
    case ExpBox::GroundWind: return tbxGroundWind;
  }
  return tbx1;
}

void FrmExp::SetText(ExpBox box, std::string_view text) { Box(box).SetText(std::string(text)); }

std::string FrmExp::Text(ExpBox box) const { return const_cast<FrmExp*>(this)->Box(box).Text(); }

void FrmExp::frmExp_Form_Load() {
  state::ExpContext& exp = exp_;
  // A second copy ends at once, without the unload: the files it would delete are the
  // running copy's.
  if (!instanceLock_.Acquire()) {
    secondInstance_ = true;
    exp.svc.pump->EndProgram(0);
  }
  // BaseFolder, the program's folder less "\ExePro", is the current directory.
  exp.frame.BaseFolder = platform::BaseFolderFromProgramFolder(programFolder_).string();
  if (exp.svc.paths) exp.svc.paths->SetBaseFolder(exp.frame.BaseFolder);
  std::error_code ignored;
  std::filesystem::current_path(exp.frame.BaseFolder, ignored);
  // From here the main program's end reaches the program under any box.
  if (exp.svc.paths) {
    endWatch_.Start([&exp] { return exp.svc.paths->Exists("\\vexlorEXP.cfg"); }, [this] { EndAsTold(); });
  }
  if (const std::string problem = instanceLock_.Problem(); !problem.empty()) {
    exp.boxes->Show(problem, ui::Buttons::Ok, ui::Icon::Exclamation);
  }
  // The three channels it shares with VexlorPro; one refused is told and left unused.
  const std::string& prefix = exp.svc.sharedMemoryPrefix;
  simlink::OpenVolChannel(prefix, exp.sim.vol);
  simlink::OpenStabChannel(prefix, exp.sim.stab);
  simlink::OpenDataChannel(prefix, exp.sim.data);
  if (exp.boxes) simlink::TellRefusedChannels(*exp.boxes, {&exp.sim.vol, &exp.sim.stab, &exp.sim.data});
  if (exp.svc.pump->Ended()) return;  // ended while that box was up
  // The departure board's airport table.
  LoadExpAirportTable(exp);
  if (exp.svc.pump->Ended()) return;  // ended while its message box was up
  // The caret's button off-screen, and the call-out engine's flags and counters at rest.
  キャレット消用.SetLeft(kCaretParkLeft);
  exp.frame.SimConnected = 0;
  if (exp.engine.ResetCallOutState) exp.engine.ResetCallOutState();
  // Without a simulator no timer starts: the first focus ends the program.
  if (!ConnectSimulatorExp(exp)) {
    exp.boxes->Show("ＦＳが実行されていません", ui::Buttons::Ok, ui::Icon::Exclamation, "VEXLOR-EXP");
    return;
  }
  exp.frame.SimConnected = -1;
  // Without its settings file there is no file whose deletion would end the program: a
  // file that cannot be written or read ends it at once (nothing to tear down yet).
  const auto endWithoutSettings = [&](const std::string& text) {
    exp.boxes->Show(text, ui::Buttons::Ok, ui::Icon::Critical, "VEXLOR-EXP");
    exp.frame.SimConnected = 0;  // no sound system to tear down
    Unload();
  };
  const std::filesystem::path settingsFile = exp.svc.paths->Under("\\vexlorEXP.cfg");
  // The file seen and gone since (VexlorPro's end right after its start) is the told end:
  // the program ends here, its default not written again.
  bool writing = false;
  try {
    const bool taken = endWatch_.TakeControlFile(
        [&] {
          if (!platform::NothingThere(settingsFile)) return;
          writing = true;
          WriteDefaultExpSettings(exp);
          writing = false;
        },
        [&] { ReadExpSettings(exp); });
    if (!taken) {
      exp.frame.SimConnected = 0;  // no sound system to tear down
      if (Loaded()) Unload();
      return;
    }
  } catch (const runtime::RuntimeError& e) {
    if (writing) {
      endWithoutSettings(platform::WriteFailureText(
          settingsFile, e,
          "VexlorEXP の設定ファイルで、VexlorPro はこれを消して VexlorEXP に終わりを知らせます。"
          "このファイルなしでは動けないため、VexlorEXP を終了します（コールアウトとプッシュバックはありません）。"));
    } else {
      endWithoutSettings(e.Text() + "\n\n設定ファイル「 " + settingsFile.string() + " 」を読み込めません。\n" +
                         platform::FileErrorReason(e) + "\nファイルが読めるかを確かめてください。\n\nVexlorEXP を終了します。");
    }
    return;
  }
  Form::Move(exp.settings.ExpWindowLeft, exp.settings.ExpWindowTop);
  // The sound system; without it the program ends.
  if (!exp.svc.sound || !exp.svc.sound->Init()) {
    exp.boxes->Show("DirectSoundは使えません。", ui::Buttons::Ok);
    exp.frame.SimConnected = 0;  // no sound system to tear down
    Unload();
    return;
  }
  // The 75 call sounds.
  LoadCallSounds();
  if (!Loaded() || exp.svc.pump->Ended() || EndedAsToldAtStart()) return;
  // The inspection is armed from the start: an EyeCheck.cfg already there runs it.
  exp.frame.PushbackFilePresent = 0;
  exp.frame.EyeCheckArmed = 1;
  Pump(exp);
  // The call-out engine's window: on top, its position, the first view preset.
  if (exp.engine.InitCallOutWindow) exp.engine.InitCallOutWindow();
  if (EndedAsToldAtStart()) return;
  // The file poll, a first read, then the call-out tick.
  Timer1.SetInterval(1007);
  Timer1.SetEnabled(true);
  ReadFlightStateFast(exp);
  Timer2.SetInterval(307);
  Timer2.SetEnabled(true);
  Pump(exp);
}

void FrmExp::LoadCallSounds() {
  state::ExpContext& exp = exp_;
  const auto& paths = CallSoundPaths();
  const std::string base = exp.svc.paths ? exp.svc.paths->BaseText() : exp.frame.BaseFolder;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // The program may end while a file's message box is up, or be told to end between two
    // files: no further file is read.
    if (exp.frame.QuitRequested == 1 || exp.svc.pump->Ended() || endWatch_.Gone()) return;
    exp.sound.CallSoundFile[i] = paths[i];
    exp.svc.sound->SetGlobalFocus(true);
    exp.sound.CallSoundBuffer[i] = simlink::LoadWaveBuffer(*exp.svc.sound, *exp.boxes, base + paths[i], 1);
  }
}

void FrmExp::frmExp_Timer1_Timer() {
  state::ExpContext& exp = exp_;
  state::ExpFrameState& f = exp.frame;
  const platform::Paths& paths = *exp.svc.paths;
  endWatch_.Gone();  // the told end, vexlorEXP.cfg gone
  if (paths.Exists("\\EyeView.cfg")) {
    if (f.EyeViewPresent == 0) f.EyeViewArmed = 1;
    f.EyeViewPresent = -1;
  } else {
    f.EyeViewPresent = 0;
  }
  f.EyeDoorPresent = paths.Exists("\\EyeDoor.cfg") ? -1 : 0;
  f.EyeCargoPresent = paths.Exists("\\EyeCargo.cfg") ? -1 : 0;
  // The inspection is armed by each version of its file not taken yet: one that appears,
  // and one written again over it.
  f.EyeCheckPresent = paths.Exists("\\EyeCheck.cfg") ? -1 : 0;
  if (HandOverFileWaiting(exp, "\\EyeCheck.cfg")) f.EyeCheckArmed = 1;
  f.PushbackFilePresent = paths.Exists("\\vexlorPB.cfg") ? -1 : 0;
  f.BeginFilePresent = paths.Exists("\\BEGIN.cfg") ? -1 : 0;
  TellHandOverNonFiles(exp);
  if (exp.engine.PollSoundSettingsFile) exp.engine.PollSoundSettingsFile();
}

void FrmExp::frmExp_Timer2_Timer() {
  // The engine's tick serves the mute and view words also while a previous tick waits.
  if (exp_.engine.RunCallOutTick) {
    exp_.engine.RunCallOutTick();
  } else if (exp_.frame.TickBusy == 0) {
    RunReadTick();
  }
}

void FrmExp::RunReadTick() {
  state::ExpFrameState& f = exp_.frame;
  f.TickBusy = 1;
  ui::ScopeGuard done([&f] { f.TickBusy = 0; });
  if (f.QuitRequested == 1) {
    Unload();
    return;
  }
  if (++f.TickCount >= 10) {
    f.TickCount = 0;
    ReadFlightStateFull(exp_);
  } else {
    ReadFlightStateFast(exp_);
  }
}

bool FrmExp::EndedAsToldAtStart() {
  endWatch_.Gone();
  if (exp_.frame.QuitRequested != 1) return false;
  if (Loaded()) Unload();
  return true;
}

void FrmExp::EndAsTold() {
  const bool underABox = Env().boxes.OpenBoxes() > 0;
  if (!endWatch_.Begin()) return;
  exp_.frame.QuitRequested = 1;
  if (!underABox) return;
  Unload();
  exp_.svc.pump->EndProgram(0);
}

void FrmExp::frmExp_buttonExit_Click() {
  buttonExitCheck.SetFocus();
  Pump(exp_);
  Unload();
}

void FrmExp::frmExp_buttonExitCheck_GotFocus() {
  if (exp_.frame.SimConnected == 0) Unload();
}

void FrmExp::frmExp_Form_Unload() {
  if (secondInstance_) return;
  state::ExpContext& exp = exp_;
  Timer1.SetInterval(0);
  Timer1.SetEnabled(false);
  Timer2.SetInterval(0);
  Timer2.SetEnabled(false);
  exp.frame.QuitRequested = 1;
  // The inspection's departure board does not outlive the program, however it ends.
  if (exp.svc.processes) datafiles::CloseDepartureBoardNow(*exp.svc.processes, exp.view.BoardTaskId);
  // The end goes on through a file that cannot be deleted: the sound and the channels are
  // let go all the same.
  exp.svc.paths->DeleteAtTheEnd("\\vexlorPB.cfg", "VexlorEXP");
  Pump(exp);
  exp.svc.paths->DeleteAtTheEnd("\\vexlorSD.cfg", "VexlorEXP");
  Pump(exp);
  if (exp.frame.SimConnected == -1) {
    platform::SoundDevice& sound = *exp.svc.sound;
    for (std::int32_t b : exp.sound.CallSoundBuffer) sound.Stop(b);
    Pump(exp);
    for (std::int32_t& b : exp.sound.CallSoundBuffer) {
      sound.Free(b);
      b = 0;
    }
    Pump(exp);
    sound.Quit();
  }
  simlink::CloseSharedMapping(exp.sim.vol);
  simlink::CloseSharedMapping(exp.sim.stab);
  simlink::CloseSharedMapping(exp.sim.data);
  Pump(exp);
}

}  // namespace vx::callout
