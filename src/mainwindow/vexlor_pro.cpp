#include "mainwindow/vexlor_pro.h"

#include "state/pro_context.h"
#include "ui/program_loop.h"

namespace vx::mainwindow {

VexlorProWindows::VexlorProWindows(ui::UiEnv& env, state::ProContext& pro, announce::FlightWindowOpener& flightWindow,
                                   platform::InstanceLock& instanceLock, const std::filesystem::path& programFolder)
    : frmVer(env),
      frmMain(env, pro, flightWindow, frmVer),
      frmPass(env, pro, frmMain, instanceLock, programFolder),
      frmCabin(env, pro),
      frmCA(env, pro),
      frmTOB(env, pro),
      frmHelp(env, pro),
      frmキー設定(env, pro),
      frmPB(env, pro),
      frm音声設定(env, pro),
      frmTSet(env, pro) {
  if (!pro.ui) pro.ui = &env;
  frmTOB.dialogs.frmCA = &frmCA;
  frmTOB.dialogs.frmPB = &frmPB;
  frmTOB.dialogs.frmTSet = &frmTSet;
  pro.sim.cabinStrip = &frmCabin;
  using announce::FlightForm;
  flightForms.Set(FlightForm::frmHelp, frmHelp);
  flightForms.Set(FlightForm::frmPB, frmPB);
  flightForms.Set(FlightForm::frm音声設定, frm音声設定);
  flightForms.Set(FlightForm::frmキー設定, frmキー設定);
  flightForms.Set(FlightForm::frmCabin, frmCabin);
  flightForms.Set(FlightForm::frmTOB, frmTOB);
  pro.engine.flightForms = &flightForms;
  // The windows that go with the flight, closed at its end last added first: the cabin
  // strip, the setting windows and the help panel when the flight opened them (from the main
  // window's menu they stay), the sheet and the windows opened from it. The program adds
  // the windows it makes itself (VexlorPro's main) after these.
  flightForms.AddFlightWindow(frmCabin);
  flightForms.AddFlightWindow(frmHelp, [&pro] { return pro.main.HelpFromFlight; });
  flightForms.AddFlightWindow(frmキー設定, [&pro] { return pro.main.KeyFormFromFlight; });
  flightForms.AddFlightWindow(frm音声設定, [&pro] { return pro.briefing.VoiceFormFromFlight; });
  flightForms.AddFlightWindow(frmTOB);
  flightForms.AddFlightWindow(frmPB, [&pro] { return pro.briefing.PushbackFormFromFlight; });
  flightForms.AddFlightWindow(frmTSet);
  flightForms.AddFlightWindow(frmCA);
  // Esc closes these in this order; the key hook does nothing while a window that takes
  // typed input is open (frmPB and frmTSet do not hold it off).
  state::KeyWindows& keys = pro.main.keyWindows;
  keys.frmTOB = &frmTOB;
  keys.closedByEsc = {&frmHelp, &frmPB, &frmキー設定, &frm音声設定, &frmTOB};
  keys.typedInput = {&frmキー設定, &frm音声設定, &frmTOB};
}

int RunVexlorPro(ui::UiEnv& env, VexlorProWindows& windows) {
  const int exitCode = ui::RunProgram(env, [&] { windows.frmPass.Show(); });
  // An end that cut the close short (or came before it) is finished: the companion
  // programs ended, the links let go.
  windows.frmMain.close.FinishAfterEvents();
  return exitCode;
}

}  // namespace vx::mainwindow
