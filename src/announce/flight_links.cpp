#include "announce/flight_links.h"

#include <string>

#include "mainfiles/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/sim_ipc_client.h"
#include "simlink/simulator_link.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::announce {

void FollowFlightLinks(state::ProContext& pro) {
  const state::EngineState& e = pro.engine;
  if (e.FlightWindowClosed || !e.FlightWindowReady) return;
  if (pro.svc.clock) {
    simlink::SimLinkTarget target = simlink::ProSimLinkTarget(pro);
    // The loss is marked before the box shows: heartbeats inside the box tell nothing more.
    if (simlink::FollowSimulatorLink(target, *pro.svc.clock) == simlink::SimLinkChange::Lost &&
        pro.boxes) {
      pro.boxes->Show("ＦＳが実行されていません", ui::Buttons::Ok, ui::Icon::Exclamation, "VexlorPro");
    }
  }
  FollowCallOutProgram(pro);
}

void FollowCallOutProgram(state::ProContext& pro) {
  // Without its control file the call-out program has been told to end (the main window's
  // close deletes it while the flight window may still run); with it, it ended by itself.
  std::optional<int>& callOut = pro.main.CallOutProcess;
  if (callOut && pro.svc.processes && !pro.svc.processes->IsRunning(*callOut) && pro.svc.paths &&
      pro.svc.paths->Exists("\\vexlorEXP.cfg")) {
    callOut.reset();
    std::string text = kCallOutProgramEnded;
    if (mainfiles::CallOutProgramEnded(pro)) text += std::string("\n") + kPushStoppedAtCallOutEnd;
    if (pro.boxes) pro.boxes->Show(text, ui::Buttons::Ok, ui::Icon::Exclamation, "VexlorPro");
  }
}

bool SimulatorGone(state::ProContext& pro) {
  const state::SimLinkWatch& watch = pro.sim.linkWatch;
  if (!watch.started) return false;
  return watch.lost || !pro.svc.sim || !pro.svc.sim->Linked();
}

bool CallOutProgramThere(state::ProContext& pro) {
  FollowCallOutProgram(pro);
  const std::optional<int>& callOut = pro.main.CallOutProcess;
  return callOut && pro.svc.processes && pro.svc.processes->IsRunning(*callOut) && pro.svc.paths &&
         pro.svc.paths->Exists("\\vexlorEXP.cfg");
}

}  // namespace vx::announce
