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

namespace vx::mainwindow {

void EnterViewpointMode(state::ProContext& pro) {
  if (pro.main.KeyInputMode != kKeyModeViewpoint) pro.main.KeyModeBeforeViewpoint = pro.main.KeyInputMode;
  SetKeyInputMode(pro, kKeyModeViewpoint);
}

void LeaveViewpointMode(state::ProContext& pro) {
  if (pro.main.KeyInputMode != kKeyModeViewpoint) return;
  SetKeyInputMode(pro, pro.main.KeyModeBeforeViewpoint);
}

void StartViewpointProgram(state::ProContext& pro) {
  const bool start = !ViewpointProgramRunning(pro);
  // Before the mode forwards any key of this click's program.
  if (start) simlink::DropKeysOfEndedViewpointProgram(pro);
  EnterViewpointMode(pro);
  if (start) {
    mainfiles::WriteOcumoCfg(pro);
    const auto program = pro.svc.paths->Under("\\ExePro\\Ocumo");
    pro.main.OcumoProcess = pro.svc.processes->Start(program, {}, false);
    if (!pro.main.OcumoProcess) {
      LeaveViewpointMode(pro);
      pro.boxes->Show("視点設定プログラム「 " + program.string() + " 」を起動できません。\nVexlorPro と同じフォルダ（ExePro）にあるか確かめてください。",
                      ui::Buttons::Ok, ui::Icon::Exclamation, "視点設定");
    }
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
  if (pro.main.KeyInputMode != kKeyModeViewpoint || ViewpointProgramRunning(pro)) return false;
  LeaveViewpointMode(pro);
  return true;
}

}  // namespace vx::mainwindow
