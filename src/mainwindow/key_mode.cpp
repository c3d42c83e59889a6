#include "mainwindow/key_mode.h"

#include <vector>

#include "mainfiles/files.h"
#include "mainwindow/key_sequence.h"
#include "platform/event_pump.h"
#include "platform/key_hook.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "simlink/eye_keys.h"
#include "state/pro_context.h"
#include "ui/message_box.h"
#include "ui/scope_guard.h"

namespace vx::mainwindow {

void EnterViewpointMode(state::ProContext& pro) {
  if (pro.main.KeyInputMode != kKeyModeViewpoint) pro.main.KeyModeBeforeViewpoint = pro.main.KeyInputMode;
  SetKeyInputMode(pro, kKeyModeViewpoint);
}

void LeaveViewpointMode(state::ProContext& pro) {
  if (pro.main.KeyInputMode != kKeyModeViewpoint) return;
  SetKeyInputMode(pro, pro.main.KeyModeBeforeViewpoint);
}

namespace {

// The program the viewpoint mode serves is being started by a click, or still runs.
bool ServedProgramAlive(state::ProContext& pro) { return pro.main.OcumoStarting || ViewpointProgramRunning(pro); }

}  // namespace

void StartViewpointProgram(state::ProContext& pro) {
  if (ServedProgramAlive(pro)) {
    EnterViewpointMode(pro);
    pro.svc.pump->Pump();
    return;
  }
  // Before the mode forwards any key of this click's program.
  simlink::DropKeysOfEndedViewpointProgram(pro);
  const auto program = pro.svc.paths->Under("\\ExePro\\Ocumo");
  {
    // The mode serves this click's program from the click on, also in the pumps before its
    // process is known (writing Ocumo.cfg pumps): the main window's watch and the keys typed
    // meanwhile find a program being started, not one that has ended. A program that does
    // not start (Ocumo.cfg not written included) takes the mode with it.
    ui::BusyFlag<bool> starting(pro.main.OcumoStarting, true);
    ui::ScopeGuard leaveUnlessStarted([&pro] {
      if (!pro.main.OcumoProcess) LeaveViewpointMode(pro);
    });
    EnterViewpointMode(pro);
    // A control file that cannot be written has been told: Ocumo is not started.
    if (!mainfiles::WriteOcumoCfg(pro)) return;
    pro.main.OcumoProcess = pro.svc.processes->Start(program, {}, false);
  }
  if (!pro.main.OcumoProcess) {
    pro.boxes->Show("視点設定プログラム「 " + program.string() + " 」を起動できません。\nVexlorPro と同じフォルダ（ExePro）にあるか確かめてください。",
                    ui::Buttons::Ok, ui::Icon::Exclamation, "視点設定");
  }
  pro.svc.pump->Pump();
}

bool ViewpointProgramRunning(state::ProContext& pro) {
  if (!pro.main.OcumoProcess) return false;
  if (pro.svc.processes && pro.svc.processes->IsRunning(*pro.main.OcumoProcess)) return true;
  pro.main.OcumoProcess.reset();
  return false;
}

bool EndViewpointModeWhenDone(state::ProContext& pro) {
  if (pro.main.KeyInputMode != kKeyModeViewpoint || ServedProgramAlive(pro)) return false;
  LeaveViewpointMode(pro);
  return true;
}

}  // namespace vx::mainwindow
