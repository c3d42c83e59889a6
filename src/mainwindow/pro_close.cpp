#include "mainwindow/pro_close.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <utility>

#include "announce/board.h"
#include "mainfiles/companion_programs.h"
#include "mainfiles/files.h"
#include "mainfiles/flight_report.h"
#include "mainfiles/random_flight.h"
#include "mainfiles/settings_file.h"
#include "mainfiles/settings_table.h"
#include "mainfiles/tables.h"
#include "mainfiles/told_writes.h"
#include "mainwindow/key_mode.h"
#include "platform/event_pump.h"
#include "platform/key_hook.h"
#include "simlink/main_channels.h"
#include "simlink/simulator_link.h"
#include "state/pro_context.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace vx::mainwindow {
namespace {

using A = CloseAction;
using F = FailedStep;
using W = NewWork;

// What an ending signal, Exit and a failure do at each step. A close under way is never
// begun again: with no box up a signal or a second Exit adds nothing, and a wait under way
// keeps its deadline (a signal may shorten the end, never lengthen it). Up to the saves, a
// signal under a box of the close (its question, a failed save's box) ends the program at
// once, without waiting for that box's answer, only when an earlier signal came in this
// close: a close that Exit began keeps its question before the user at a first signal, as
// one that a signal began does, and the next signal ends it (VexlorPro.cfg, which needs no
// answer, still saved: SaveAtOnce). Once the saves are made, a signal under a box of the
// end ends the program at once (nothing is left to lose); so does any signal before the
// main window is up, where there is nothing to ask. New work (a click, a menu item, a key
// command, the heartbeat's request) starts nothing once a close is under way: a program it
// started would outlive the end, and a window or box of it would hold the end's waits; the
// close's own boxes are answered as ever.
constexpr CloseRule kCloseRules[] = {
    {CloseStep::NoWindow, A::EndAtOnce, A::EndAtOnce, A::GoOn, W::Starts, F::Nothing},
    {CloseStep::Loading, A::EndAtOnce, A::EndAtOnce, A::GoOn, W::Starts, F::Nothing},
    {CloseStep::Open, A::BeginClose, A::BeginClose, A::BeginClose, W::Starts, F::Nothing},
    {CloseStep::ViewpointReturn, A::GoOn, A::EndAtOnceAfterASignal, A::GoOn, W::StartsNothing, F::GoesOnAndIsTold},
    {CloseStep::Question, A::GoOn, A::EndAtOnceAfterASignal, A::GoOn, W::StartsNothing, F::Nothing},
    {CloseStep::Saves, A::GoOn, A::EndAtOnceAfterASignal, A::GoOn, W::StartsNothing, F::CallsCloseOff},
    {CloseStep::Companions, A::GoOn, A::EndAtOnce, A::GoOn, W::StartsNothing, F::GoesOnAndIsTold},
    {CloseStep::Release, A::GoOn, A::EndAtOnce, A::GoOn, W::StartsNothing, F::GoesOnAndIsTold},
    {CloseStep::Report, A::GoOn, A::EndAtOnce, A::GoOn, W::StartsNothing, F::Nothing},
    {CloseStep::Ended, A::GoOn, A::EndAtOnce, A::GoOn, W::StartsNothing, F::Nothing},
};

constexpr bool RulesInStepOrder() {
  for (std::size_t i = 0; i < std::size(kCloseRules); ++i) {
    if (static_cast<std::size_t>(kCloseRules[i].step) != i) return false;
  }
  return std::size(kCloseRules) == static_cast<std::size_t>(CloseStep::Ended) + 1;
}
static_assert(RulesInStepOrder(), "one rule for each step, in the steps' order");

constexpr const char* kEndsUnsaved = "次の設定ファイルを保存せずに VexlorPro を終了します。";

// The failed saves for a box: the lines that name the files, each reason once (a value no
// save can write fails every save alike), then, when asked, each remedy once.
std::string FailedSavesText(const std::vector<mainfiles::SettingsSaveFailure>& failures, bool withRemedies) {
  std::string text;
  std::vector<const std::string*> reasonsTold;
  for (const auto& f : failures) {
    if (std::ranges::any_of(reasonsTold, [&](const std::string* r) { return *r == f.reason; })) continue;
    reasonsTold.push_back(&f.reason);
    if (!text.empty()) text += "\n\n";
    for (const auto& same : failures) {
      if (same.reason == f.reason) text += same.headline + "\n";
    }
    text += f.reason;
  }
  if (!withRemedies) return text;
  std::vector<const std::string*> remediesTold;
  text += "\n";
  for (const auto& f : failures) {
    if (std::ranges::any_of(remediesTold, [&](const std::string* r) { return *r == f.remedy; })) continue;
    remediesTold.push_back(&f.remedy);
    text += "\n" + f.remedy;
  }
  return text;
}

}  // namespace

const CloseRule& RuleOf(CloseStep step) { return kCloseRules[static_cast<std::size_t>(step)]; }

ProClose::ProClose(state::ProContext& pro, ui::Form& window, std::function<void()> takeWindowTexts,
                   std::function<void()> endFlight)
    : pro_(pro), window_(window), takeWindowTexts_(std::move(takeWindowTexts)), endFlight_(std::move(endFlight)) {}

void ProClose::LoadBegun() {
  if (step_ == CloseStep::NoWindow) step_ = CloseStep::Loading;
}

void ProClose::LoadFinished() {
  if (step_ == CloseStep::Loading) step_ = CloseStep::Open;
}

void ProClose::Exit() { Act(RuleOf(step_).exit); }

bool ProClose::TakesNewWork() const { return RuleOf(step_).work == NewWork::Starts; }

void ProClose::Signalled() {
  const CloseRule& rule = RuleOf(step_);
  CloseAction action = pro_.boxes->OpenBoxes() > 0 ? rule.signalUnderBox : rule.signal;
  if (action == CloseAction::EndAtOnceAfterASignal) action = signalledInClose_ ? CloseAction::EndAtOnce : CloseAction::GoOn;
  signalledInClose_ = true;
  Act(action);
}

void ProClose::Act(CloseAction action) {
  switch (action) {
    case CloseAction::BeginClose:
      // Through the window's unload, as its close box does; a close called off leaves the
      // program running, and the next Exit or signal begins it again.
      window_.Unload();
      return;
    case CloseAction::EndAtOnce:
      pro_.svc.pump->EndProgram();
      return;
    case CloseAction::EndAtOnceAfterASignal:  // decided by Signalled
    case CloseAction::GoOn:
      return;
  }
}

void ProClose::QueryUnload(bool& cancel) {
  // The close box of a window still loading, or of one whose close is under way, adds
  // nothing.
  if (step_ != CloseStep::Open) {
    cancel = RuleOf(step_).exit == CloseAction::GoOn;
    return;
  }
  cancel = !AskAndSave();
}

// The close's question and saves, where the close can still be called off: nothing of the
// program has been torn down yet. The viewpoint program is ended first, so that the saves
// take in what it hands back. A save the answer asks for (the named file on Yes, and
// "VexlorPro.cfg" always) that cannot be made calls the close off: the user is back in the
// main window with every value, told what failed and what to do. A save that fails again at
// a later close, told so at the one called off, no longer holds the program: the user ends
// it knowingly, told once more what was not saved. A hand-back (EyeRet.cfg) goes only once
// every save is written; else it stays for the next start.
bool ProClose::AskAndSave() {
  auto& pump = *pro_.svc.pump;
  saves_ = {};
  step_ = CloseStep::ViewpointReturn;
  mainfiles::EndCompanionProgram(pro_, mainfiles::Companion::Viewpoint);
  // Its key mode ends with it (a close that is called off goes on in the mode before it).
  EndViewpointModeWhenDone(pro_);
  takeWindowTexts_();

  step_ = CloseStep::Question;
  const std::string name = pro_.files.SettingsFileName;
  saves_.answer = pro_.boxes->Show(
      "VexlorPro を終了します。\n\n設定ファイル「 " + name + " 」を上書き保存しますか？", ui::Buttons::YesNo,
      ui::Icon::Question, "設定値の保存");

  step_ = CloseStep::Saves;
  ui::StepsThatGoOn steps;
  const std::vector<mainfiles::SettingsSaveFailure> failures = MakeSaves(steps);
  if (failures.empty()) mainfiles::DeleteTakenBackEyeRetCfg(pro_);
  pump.Pump();
  steps.Report(*pro_.boxes, "終了処理の一部ができませんでした。", "VexlorPro 終了");
  if (failures.empty()) return true;

  const bool toldBefore = std::ranges::all_of(failures, [&](const mainfiles::SettingsSaveFailure& f) {
    return std::ranges::any_of(savesFailedAtCalledOffClose_,
                               [&](const std::string& told) { return mainfiles::SameSettingsFileName(told, f.file); });
  });
  if (toldBefore || RuleOf(CloseStep::Saves).failure != FailedStep::CallsCloseOff) {
    pro_.boxes->Show(std::string(kEndsUnsaved) + "\n\n" + FailedSavesText(failures, false), ui::Buttons::Ok,
                     ui::Icon::Exclamation, "設定値の保存");
    return true;
  }
  for (const auto& f : failures) savesFailedAtCalledOffClose_.push_back(f.file);
  pro_.boxes->Show("次の設定ファイルを保存できなかったため、VexlorPro を終了しません。\n"
                   "今の設定値は VexlorPro の中に残っています。\n\n" +
                       FailedSavesText(failures, true) +
                       "\n\nこのままもう一度終了すると、これらのファイルは保存せずに終了します。",
                   ui::Buttons::Ok, ui::Icon::Exclamation, "設定値の保存");
  // Called off once its box is answered; the next signal begins a close of its own.
  step_ = CloseStep::Open;
  signalledInClose_ = false;
  return false;
}

// The saves the answer asks for that this close has not written yet, in this order: the
// named file on Yes (the random flight taken in then used up, a step of `steps`), and
// "VexlorPro.cfg" always, also without an answer. The window events are pumped after each
// while they run. What is not written, and why.
std::vector<mainfiles::SettingsSaveFailure> ProClose::MakeSaves(ui::StepsThatGoOn& steps) {
  auto& pump = *pro_.svc.pump;
  const std::string name = pro_.files.SettingsFileName;
  const bool yes = saves_.answer == ui::Answer::Yes;
  std::vector<std::string> files;
  if (yes) files.push_back(name);
  if (!yes || !mainfiles::SameSettingsFileName(name, mainfiles::kDefaultSettingsFileName))
    files.emplace_back(mainfiles::kDefaultSettingsFileName);
  std::vector<mainfiles::SettingsSaveFailure> failures;
  for (const std::string& file : files) {
    if (std::ranges::any_of(saves_.written, [&](const std::string& w) { return w == file; })) continue;
    const auto failure = mainfiles::TrySaveSettingsFile(pro_, file, mainfiles::SettingsOverwrite::InHandOnly);
    pump.PumpIfRunning();
    if (failure) {
      failures.push_back(*failure);
      continue;
    }
    saves_.written.push_back(file);
    // The random flight taken in is used up once its values are saved; a file this run
    // could not read, or one placed since, stays for the next Start.
    if (yes && file == name) steps.Run("RandomFlight.cfg の削除", [&] { mainfiles::DeleteTakenRandomFlight(pro_); });
  }
  return failures;
}

// An end that cut the close short before its saves were through (a second signal under its
// question or a box of its saves): what no answer is awaited for is saved now, as the close
// would save it ("VexlorPro.cfg" always, the named file only on a Yes given), and the
// standard error tells what was saved and what was not, the named file whose question went
// unanswered among it. A hand-back stays for the next start.
void ProClose::SaveAtOnce() {
  takeWindowTexts_();
  const std::vector<mainfiles::SettingsSaveFailure> failures = MakeSaves(endSteps_);
  std::string text = "終了の合図を重ねて受けたため、答えを待たずに VexlorPro を終了します。";
  for (const std::string& file : saves_.written) text += "\n設定値を「 " + file + " 」に保存しました。";
  const std::string name = pro_.files.SettingsFileName;
  if (!saves_.answer && !mainfiles::SameSettingsFileName(name, mainfiles::kDefaultSettingsFileName)) {
    text += "\n設定ファイル「 " + name + " 」は、上書き保存するかの問いに答えがないため、上書きしていません。";
  }
  if (!failures.empty()) text += "\n" + std::string(kEndsUnsaved) + "\n\n" + FailedSavesText(failures, false);
  std::cerr << "VexlorPro: 「設定値の保存」 " << text << std::endl;
}

void ProClose::Unload() {
  RunEnd();
  pro_.svc.pump->EndProgram();
}

void ProClose::FinishAfterEvents() { RunEnd(); }

// The end, each step run once: an end cut short goes on from the step it had reached, its
// saves made first where it cut the close's short. The companion programs are ended before
// the links go: this copy is then the shared channels' last holder and removes them, also
// when a companion had to be closed. What the end could not write is told only once the
// companions are over and the links let go, so that no box of it holds them or a push.
void ProClose::RunEnd() {
  if (step_ == CloseStep::NoWindow || step_ == CloseStep::Ended) return;
  if (step_ < CloseStep::Companions) {
    if (step_ >= CloseStep::ViewpointReturn && pro_.svc.pump->Ended()) SaveAtOnce();
    step_ = CloseStep::Companions;
    // A board a group showed does not outlive the program, as it does not outlive the
    // flight; one the call-out program showed goes with it.
    endSteps_.Run("パタパタ表示の終了", [&] { announce::CloseDepartureBoardNow(pro_); });
    // The last chance for what was kept for want of a write: a flight's records, a table a
    // picker changed. What cannot be written now is lost.
    mainfiles::WriteWaitingFlightRecords(pro_, mainfiles::RecordsChance::Last);
    mainfiles::SaveChangedTablesAtTheEnd(pro_);
    // A flight still on ends as its window's × ends it, its windows closed with it, so that
    // nothing of it (a sheet, a picker, a box) is left to act while the end goes on. Once
    // the program's events are over, its windows go with the program.
    if (endFlight_ && !pro_.svc.pump->Ended()) endSteps_.Run("フライトの終了", endFlight_);
  }
  if (step_ == CloseStep::Companions) {
    mainfiles::EndCompanionPrograms(pro_, endSteps_);
    step_ = CloseStep::Release;
  }
  if (step_ == CloseStep::Release) {
    endSteps_.Run("シミュレーターとの接続の終了", [&] { simlink::StopSimulatorLink(pro_); });
    endSteps_.Run("共有メモリの解放", [&] { simlink::CloseMainChannels(pro_); });
    endSteps_.Run("キー入力の解放", [&] {
      if (pro_.svc.keyHook) pro_.svc.keyHook->Disable();
    });
    step_ = CloseStep::Report;
  }
  mainfiles::TellLostAtTheEnd(pro_);
  if (pro_.svc.pump->Ended()) {
    endSteps_.Report(std::cerr, "VexlorPro: these steps of the end failed:");
  } else {
    endSteps_.Report(*pro_.boxes, "終了処理の一部ができませんでした。", "VexlorPro 終了");
  }
  step_ = CloseStep::Ended;
}

}  // namespace vx::mainwindow
