#pragma once
// How VexlorPro closes and ends. One object holds the close's steps, which of them is under
// way, and what comes in during each (an ending signal, SIGTERM, SIGINT or SIGHUP; a second
// Exit; new work: a click on a button or a menu item of any of the program's windows, a key
// command, the flight's heartbeat; a step that fails), decided by one table of rules. The
// main window's Exit button, File > Exit and close box, and the ending signals all come
// here, and whatever would start new work asks here first; nothing else knows whether a
// close is under way.
//
// The close: the viewpoint program is told to end and awaited for its hand-back; the
// question "設定値の保存"; the saves its answer asks for, where a save that cannot be made
// calls the close off (the user is back in the main window with every value); then the end:
// a departure board still shown closed, the flight's records and the tables a picker
// changed that wait written, a flight still on ended as its window's × ends it, the hand-over files deleted and the companion programs
// awaited, a push of a call-out program that had to be closed stopped; the simulator link,
// the shared channels and the key hook let go; then what the end could not write told as
// lost. An end cut short (a signal under a box of the close or of the main window's load, a
// simulator link that could not start) is finished once the program's events are over, from
// the step it had reached, each wait keeping its deadline: cut short under a box of the
// close, it makes the saves no answer is awaited for ("VexlorPro.cfg"; the named file only
// on a Yes given) and tells on the standard error what was saved and what was not; before
// the close, it saves nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/message_box.h"
#include "ui/steps_that_go_on.h"

namespace vx::mainfiles {
struct SettingsSaveFailure;
}
namespace vx::state {
struct ProContext;
}
namespace vx::ui {
class Form;
}

namespace vx::mainwindow {

enum class CloseStep {
  NoWindow,         // the main window has not begun to load (the start-up window, a second copy)
  Loading,          // the main window's load, its boxes among it
  Open,             // the main window is up; no close under way
  ViewpointReturn,  // the viewpoint program told to end, awaited for its hand-back
  Question,         // "設定値の保存" asked
  Saves,            // the saves the answer asks for, and their boxes
  Companions,       // the end: the hand-over files deleted, the companion programs awaited
  Release,          // the simulator link, the shared channels and the key hook let go
  Report,           // what failed in the end, told
  Ended,
};

enum class CloseAction {
  BeginClose,  // the close runs from its start, as Exit's does
  EndAtOnce,   // the program's events end now; the end is finished after them, without a save
  // EndAtOnce when an earlier signal came in this close (the one that began it, or one that
  // came during it); else GoOn: the close's question and saves stay before the user.
  EndAtOnceAfterASignal,
  GoOn,        // adds nothing: the step under way goes on, its wait keeping its deadline
};

// What new work does at a step: a click on a button or a menu item (the main window's, the
// flight window's, any other window's of the program), a key command of the key hook, or a
// request the flight's heartbeat would serve.
enum class NewWork {
  Starts,        // it runs
  StartsNothing  // it is dropped: no program, window, box or announcement of it begins
};

enum class FailedStep {
  Nothing,         // the step has nothing that can fail
  CallsCloseOff,   // the user is back in the main window, told what failed and what to do
  GoesOnAndIsTold  // the next steps run all the same; what failed is told in one box
};

struct CloseRule {
  CloseStep step;
  CloseAction signal;          // an ending signal while no box is up
  CloseAction signalUnderBox;  // an ending signal while a box is up
  CloseAction exit;            // Exit, File > Exit or the main window's close box
  NewWork work;
  FailedStep failure;
};

// The rule of a step.
const CloseRule& RuleOf(CloseStep step);

class ProClose {
 public:
  // `window` is the main window; `takeWindowTexts` copies its option combos into the
  // settings before they are saved; `endFlight` ends a flight still on as its window's ×
  // does (its windows closed with it).
  ProClose(state::ProContext& pro, ui::Form& window, std::function<void()> takeWindowTexts,
           std::function<void()> endFlight = {});
  ProClose(const ProClose&) = delete;
  ProClose& operator=(const ProClose&) = delete;

  CloseStep Step() const { return step_; }

  // The main window's load has begun (the channels opened, the hand-over files cleaned);
  // it has finished, its boxes answered.
  void LoadBegun();
  void LoadFinished();

  // Exit or File > Exit.
  void Exit();
  // An ending signal, at an event boundary.
  void Signalled();
  // Whether new work may start now (NewWork): not once a close is under way, so that
  // nothing is started that the end would not end and no window or box of it holds the
  // end's waits; again once a close is called off.
  bool TakesNewWork() const;

  // The main window's QueryUnload (Exit, File > Exit, its close box, a signal): the close up
  // to its saves; `cancel` when a failed save calls it off.
  void QueryUnload(bool& cancel);
  // The main window's Unload: the end, then the program's events end.
  void Unload();
  // Once the program's events are over: what an end cut short left undone, from the step
  // it had reached, with the saves a close cut short awaits no answer for; what failed goes
  // to the standard error. Nothing when the main window never began to load (a second copy
  // touches nothing of the running one).
  void FinishAfterEvents();

 private:
  void Act(CloseAction action);
  // The question and the saves; true when the close goes on to the end.
  bool AskAndSave();
  std::vector<mainfiles::SettingsSaveFailure> MakeSaves(ui::StepsThatGoOn& steps);
  void SaveAtOnce();
  void RunEnd();

  state::ProContext& pro_;
  ui::Form& window_;
  std::function<void()> takeWindowTexts_;
  std::function<void()> endFlight_;
  CloseStep step_ = CloseStep::NoWindow;
  // The settings files whose saves failed at a close called off for them: a later close
  // that fails on them again ends knowingly.
  std::vector<std::string> savesFailedAtCalledOffClose_;
  // The close's answer, once given, and the settings files its saves have written.
  struct Saves {
    std::optional<ui::Answer> answer;
    std::vector<std::string> written;
  };
  Saves saves_;
  ui::StepsThatGoOn endSteps_;
  // An ending signal began the close under way or came during it.
  bool signalledInClose_ = false;
};

}  // namespace vx::mainwindow
