#pragma once
// Module-level state of the start-up window, the main window and the key control.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/key_event.h"
#include "platform/key_fate.h"

#include "state/key_windows.h"
#include "state/restart_summary_texts.h"
#include "state/view_settings.h"

namespace vx::state {

// What the main window's settings-file box and six option combos show. The settings
// loader sets them; Start and the window's close copy the combos into the options.
struct MainWindowTexts {
  std::string tbxファイル名;
  std::string combo速度コール = "ON";
  std::string combo高度コール = "ON";
  std::string combo視点切替 = "ON";
  std::string combo時差修正 = "ON";
  std::string comboBGM = "MP3";
  std::string comboBGM繰返 = "ランダム";
  std::uint32_t loads = 0;  // counts the settings loads that set these texts
};

// A key event that came in while the key handler was at an earlier one, when it came
// (monotonic), which its sequence counts from, and its fate, told when it is taken up.
struct WaitingKey {
  platform::KeyEvent key;
  std::int64_t arrivalNanos = 0;
  platform::KeyFate fate;
};

// How long the end has awaited a companion program told to end, so that a wait taken up
// again for the same process (the program's end inside the flight's, or once the program's
// events are over) keeps its deadline instead of starting afresh. `roundSince` is when the
// round under way began (monotonic), while one is, or when the program was told to end,
// until its wait begins: a wait taken up inside it counts that time so far, the program's
// close and its boxes, or the rest of the flight's end, among it.
struct CompanionEndWait {
  int pid = 0;
  std::int64_t awaitedNanos = 0;
  std::optional<std::int64_t> roundSince;
};

// A push handed to the call-out program in vexlorPB.cfg: its pushback mode, kept until the
// call-out program is seen to have ended or to have taken the file away at the push's end,
// whatever ends the flight first. `withdrawn` once this program has deleted the file itself
// (a cancel, the flight's or the program's end): the call-out program is told to stop the
// push, but has not been seen to.
struct HandedOverPush {
  std::int32_t mode = 0;
  bool withdrawn = false;
};

struct MainState {
  std::string CaptainName;
  std::int16_t KeyInputMode = 0;  // 0 main window only, 1 viewpoint set-up, 2 flight window up
  std::int16_t KeyModeBeforeViewpoint = 0;  // the mode the viewpoint set-up returns to
  std::int32_t MainWindowHandle = 0;  // frmMain's window handle, handed to the viewpoint program
  MainWindowTexts MainWindow;

  // Virtual-key codes of the volume key and the three command keys.
  std::int16_t VolumeKeyCode = 32;
  std::int16_t CommandKeyA = 65;
  std::int16_t CommandKeyB = 66;
  std::int16_t CommandKeyC = 67;
  std::int16_t ArrivalGate = 0;

  // Option texts copied from the main window's combos.
  std::string SpeedCallOption = "ON";
  std::string AltitudeCallOption = "ON";
  std::string ViewSwitchOption = "ON";
  std::string TimeDiffCorrection = "OFF";

  ApuSoundValues ApuSoundSettings{{"右", "左"}, {"7", "10"}};
  bool ResumeRequested = false;
  RestartSummaryTexts RestartSummary;
  bool HelpFromFlight = false;     // frmHelp was opened from the flight
  bool KeyFormFromFlight = false;  // frmキー設定 was opened from the flight

  // Key control.
  KeySequenceState KeySequence;
  bool KeyHandlerBusy = false;     // while the flight part of the key handler runs
  // Key events that came in while the handler was still at an earlier one (its pumps
  // read them); the handler takes them in their order when it has finished. Once a message
  // box has come up while the handler is at a key, the keys that come in the rest of that
  // key's work are the box's.
  bool KeyHandlerRunning = false;
  std::deque<WaitingKey> KeysWaiting;
  std::uint64_t KeyHandlerBoxesBefore = 0;  // the boxes shown when the handler took up its key
  // The fate of the key that another program hands on now, on its way to the handler
  // through the key hook (set for the one key only, and taken up by the handler as it
  // takes up the key; mainwindow/command_keys.h).
  std::optional<platform::KeyFate> ForwardedKeyFate;
  bool TobFromFlight = false;      // the briefing sheet was opened from the flight
  KeyWindows keyWindows;
  // The viewpoint program that the viewpoint mode serves, from the 視点設定 click that starts
  // it until it has ended: while the click writes Ocumo.cfg (pumping the events) and starts
  // it, OcumoStarting; then its process, while it may run.
  bool OcumoStarting = false;
  std::optional<int> OcumoProcess;
  CompanionEndWait OcumoEndWait;
  // The call-out program the latest flight of this run started.
  std::optional<int> CallOutProcess;
  CompanionEndWait CallOutEndWait;
  std::optional<HandedOverPush> PushHandedOver;
};

}  // namespace vx::state
