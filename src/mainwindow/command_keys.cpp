#include "mainwindow/command_keys.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "announce/flight_lifecycle.h"
#include "announce/flight_links.h"
#include "announce/flight_window_view.h"
#include "announce/flight_windows.h"
#include "mainfiles/files.h"
#include "mainwindow/key_mode.h"
#include "mainwindow/key_sequence.h"
#include "mainwindow/quiet_sound.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/key_hook.h"
#include "platform/paths.h"
#include "platform/sound_device.h"
#include "simlink/eye_keys.h"
#include "simlink/main_channels.h"
#include "state/pro_context.h"
#include "ui/file_dialog.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/scope_guard.h"
#include "ui/ui_env.h"

namespace vx::mainwindow {
namespace {

using announce::FlightBox;

void SetFlightText(state::ProContext& pro, FlightBox box, const char* text) {
  if (pro.engine.flightWindow) pro.engine.flightWindow->SetText(box, text);
}

void SetFlightColours(state::ProContext& pro, FlightBox box, int back, int fore) {
  if (pro.engine.flightWindow) pro.engine.flightWindow->SetColours(box, back, fore);
}

void PlaySwitchClick(state::ProContext& pro) {
  if (!pro.svc.sound) return;
  const int volume = state::QuietSoundOn(pro.engine) ? kQuietSoundAttenuation : platform::kFullVolume;
  pro.svc.sound->Play(pro.engine.SoundSlotBuffer[0], volume, platform::kPanCentre);
}

// A-A: the rotating outside view, when the view option is on and it is not running yet;
// without a call-out program to show it, the caption says so.
void StartRotatingView(state::ProContext& pro) {
  if (pro.main.ViewSwitchOption != "ON" || pro.flight.RotatingViewState != 0) return;
  if (!announce::CallOutProgramThere(pro)) {
    SetFlightText(pro, FlightBox::tbx処理内容, (std::string("「A-A」 回転視点なし") + announce::kNoCallOutProgram).c_str());
    pro.svc.pump->Pump();
    return;
  }
  pro.flight.RotatingViewState = 1;
  // A file that cannot be written has been told: the view does not start, and A-A may be
  // typed again.
  if (!mainfiles::WriteEyeViewCfg(pro)) {
    pro.flight.RotatingViewState = 0;
    return;
  }
  SetFlightText(pro, FlightBox::tbx処理内容, "「A-A」 回転視点");
  SetFlightColours(pro, FlightBox::tbxAA, 9, 11);
}

void ShowTopmost(state::ProContext& pro, ui::Form& form) {
  form.Load();
  announce::SetWindowTopmost(pro, form.Handle());
  form.Show();
}

// B-B: the briefing sheet before the arrival, the arrival gate after it, and after the
// final announcement only the advice to start the program again.
void OpenBriefingOrGate(state::ProContext& pro) {
  state::MainState& m = pro.main;
  switch (pro.flight.FlightStage) {
    case 0:
      m.TobFromFlight = true;
      if (m.keyWindows.frmTOB) ShowTopmost(pro, *m.keyWindows.frmTOB);
      break;
    case 1:
      if (m.keyWindows.frmArvGate) ShowTopmost(pro, *m.keyWindows.frmArvGate);
      break;
    case 2:
      announce::TellFlightFinished(pro);
      break;
    default:
      break;
  }
}

void RunFlightCommand(state::ProContext& pro, const KeyDecision& d) {
  state::EngineState& e = pro.engine;
  switch (d.command) {
    case KeyCommand::ViewStep:
      state::DropRequests(e);
      simlink::SendViewStepCommand(pro);
      pro.svc.pump->Pump();
      break;
    case KeyCommand::ToggleQuietSound:
      state::DropRequests(e);
      ToggleQuietSound(pro);
      break;
    case KeyCommand::CloseOpenDialogs:
      state::DropRequests(e);
      CloseOpenDialogs(pro);
      break;
    case KeyCommand::Request:
      state::PutRequest(e, d.request);
      break;
    case KeyCommand::AtcChatter:
      if (pro.flight.AtcChatterState == 0) {
        pro.flight.AtcChatterState = 3;
      } else if (pro.flight.AtcChatterState == 1) {
        pro.flight.AtcChatterState = 2;
      }
      break;
    case KeyCommand::RotatingView:
      StartRotatingView(pro);
      break;
    case KeyCommand::BriefingOrGate:
      OpenBriefingOrGate(pro);
      break;
    case KeyCommand::Cancel:
      CancelAnnouncement(pro);
      break;
    case KeyCommand::None:
    case KeyCommand::ForwardToViewpoint:
      break;
  }
}

}  // namespace

void StopRotatingView(state::ProContext& pro) {
  pro.flight.RotatingViewState = 0;
  SetFlightText(pro, FlightBox::tbx処理内容, "");
  SetFlightColours(pro, FlightBox::tbxAA, 7, 8);
  pro.svc.paths->DeleteIfExists("\\EyeView.cfg");
  pro.svc.pump->Pump();
}

void CancelAnnouncement(state::ProContext& pro) {
  pro.engine.AnnounceAbort = true;
  mainfiles::CancelPushback(pro);
  pro.svc.paths->DeleteIfExists("\\EyeCheck.cfg");
  pro.svc.pump->Pump();
  StopRotatingView(pro);
}

void CloseOpenDialogs(state::ProContext& pro) {
  for (ui::Form* form : pro.main.keyWindows.closedByEsc) {
    if (!form || !form->Loaded()) continue;
    form->Unload();
    pro.svc.pump->Pump();
  }
  pro.svc.pump->Pump();
}

namespace {

KeyContext CurrentKeyContext(const state::ProContext& pro) {
  const state::MainState& m = pro.main;
  KeyContext context;
  context.keyInputMode = m.KeyInputMode;
  context.typedInputOpen = std::any_of(m.keyWindows.typedInput.begin(), m.keyWindows.typedInput.end(),
                                       [](const ui::Form* f) { return f && f->Loaded(); });
  context.handlerBusy = m.KeyHandlerBusy;
  context.rotatingViewState = pro.flight.RotatingViewState;
  context.keys = {m.VolumeKeyCode, m.CommandKeyA, m.CommandKeyB, m.CommandKeyC};
  return context;
}

// Whether a key that comes now is the key handler's. While a box of the program (a message
// box, a file dialog) is up the keys typed are the box's, whatever work put it up; so are
// those that come while the handler is still at a key whose work put up a box, after it has
// gone (the key that closed it may reach the hook only then). No announcement starts in the
// handler's pump: the heartbeat waits while the handler is at a key.
bool KeyIsTheHandlers(const state::ProContext& pro) {
  const state::MainState& m = pro.main;
  // Nor while the program closes: the close decides.
  if (pro.engine.mainWindow && !pro.engine.mainWindow->TakesNewWork()) return false;
  if (pro.boxes && pro.boxes->OpenBoxes() > 0) return false;
  if (pro.ui && pro.ui->fileDialogs.OpenDialogs() > 0) return false;
  if (!m.KeyHandlerRunning) return true;
  const std::uint64_t boxesShown = pro.boxes ? pro.boxes->BoxesShown() : 0;
  return boxesShown == m.KeyHandlerBoxesBefore;
}

// The fate of the key another program hands on now; none for a key of the desktop.
platform::KeyFate TakeForwardedKeyFate(state::MainState& m) {
  if (!m.ForwardedKeyFate) return {};
  platform::KeyFate fate(std::move(*m.ForwardedKeyFate));
  m.ForwardedKeyFate.reset();
  return fate;
}

// What the handler's work at the key it takes up now is measured against.
void TakeUp(state::ProContext& pro) {
  pro.main.KeyHandlerBoxesBefore = pro.boxes ? pro.boxes->BoxesShown() : 0;
}

bool HandleOneKey(state::ProContext& pro, const platform::KeyEvent& key, std::int64_t arrivalNanos,
                  platform::KeyFate fate) {
  state::MainState& m = pro.main;
  auto& pump = *pro.svc.pump;
  EndViewpointModeWhenDone(pro);

  const KeyContext context = CurrentKeyContext(pro);
  const KeyDecision d = KeySequenceMachine(m.KeySequence).OnKey(key, context, arrivalNanos);

  if (d.rotatingView == RotatingViewChange::BackspaceSeen) pro.flight.RotatingViewState = 2;
  if (d.rotatingView == RotatingViewChange::Stop) StopRotatingView(pro);

  // A key for the viewpoint program has its fate told by the channel, once the program
  // has taken it or it is dropped; a key typed while a window that takes typed input is
  // open is that window's, as a key typed at a box is the box's; every other key is taken
  // here, to act or to pass.
  if (d.command == KeyCommand::ForwardToViewpoint) {
    simlink::ForwardEyeKey(pro, static_cast<std::int16_t>(key.virtualKey), key.repeat, std::move(fate));
    pump.Pump();
    return true;
  }
  if (context.typedInputOpen) {
    fate.Dropped(kKeyNotTaken);
  } else {
    fate.Taken();
  }
  if (!d.flightWork) return d.handled;

  ui::BusyFlag<bool> busy(m.KeyHandlerBusy, true);
  if (d.click) PlaySwitchClick(pro);
  RunFlightCommand(pro, d);
  pump.Pump();
  return false;
}

}  // namespace

// The handler pumps the window events, and a slow program reads the next keys of a
// sequence there. They are taken one after the other once the handler has finished, so
// that none is lost to a handler that is still busy and none is read out of its order;
// each counts from when it came. The keys that are not the handler's (KeyIsTheHandlers:
// the program closes, a box is up, or the key it is at holds it with a box or an
// announcement) do nothing here, then or later, and are not swallowed: a key typed at a
// box reaches the box.
//
// Each key's fate is decided in one place and told by whoever decides it: dropped here
// when it is not the handler's, dropped with the keys still waiting when the work of an
// earlier key fails, taken when the handler takes it up (HandleOneKey), or, for a key for
// the viewpoint program, told by the channel (simlink/eye_keys.h).
bool HandleDesktopKey(state::ProContext& pro, const platform::KeyEvent& key) {
  state::MainState& m = pro.main;
  const std::int64_t arrival = pro.svc.clock->MonotonicNanos();
  platform::KeyFate fate = TakeForwardedKeyFate(m);  // none for a key of the desktop
  if (!KeyIsTheHandlers(pro)) {
    fate.Dropped(kKeyNotTaken);
    return false;
  }
  if (m.KeyHandlerRunning) {
    m.KeysWaiting.push_back({key, arrival, std::move(fate)});
    EndViewpointModeWhenDone(pro);
    return KeySequenceMachine::Swallows(key, CurrentKeyContext(pro));
  }
  ui::BusyFlag<bool> running(m.KeyHandlerRunning, true);
  ui::ScopeGuard dropWaiting([&m] {  // after a failed key
    std::deque<state::WaitingKey> waiting;
    waiting.swap(m.KeysWaiting);
    for (state::WaitingKey& w : waiting) w.fate.Dropped(kKeyAfterAFailure);
  });
  TakeUp(pro);
  const bool swallowed = HandleOneKey(pro, key, arrival, std::move(fate));
  while (!m.KeysWaiting.empty()) {
    state::WaitingKey next = std::move(m.KeysWaiting.front());
    m.KeysWaiting.pop_front();
    TakeUp(pro);
    HandleOneKey(pro, next.key, next.arrivalNanos, std::move(next.fate));
  }
  return swallowed;
}

void HandOnForwardedKey(state::ProContext& pro, platform::RecordingKeyHook& hook, const platform::KeyEvent& key,
                        platform::KeyFate fate) {
  pro.main.ForwardedKeyFate.emplace(std::move(fate));
  hook.Send(key);
  // The key handler takes the fate up as it takes up the key: a fate left here had no
  // handler to go to (the hook is off).
  TakeForwardedKeyFate(pro.main).Dropped(kKeyNotTaken);
}

}  // namespace vx::mainwindow
