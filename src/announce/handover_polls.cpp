#include "announce/handover_polls.h"

#include "announce/engine_waits.h"
#include "announce/flight_links.h"
#include "announce/flight_window_view.h"
#include "mainfiles/files.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "state/pro_context.h"

namespace vx::announce {
namespace {

// How the flight window names the command that cancels a running announcement.
constexpr std::string_view kCancelCommand = "　C-Bで取消";

void WriteCaption(state::ProContext& pro, std::string_view text) {
  if (pro.engine.flightWindow) pro.engine.flightWindow->SetText(FlightBox::tbx処理内容, text);
  pro.svc.pump->Pump();
}

std::string CaptionNow(const state::ProContext& pro) {
  return pro.engine.flightWindow ? pro.engine.flightWindow->BoxText(FlightBox::tbx処理内容) : std::string();
}

PollEnd PollUntil(state::ProContext& pro, const HandOverFile& file, bool exists, float everySeconds, PollCut cut) {
  state::EngineState& e = pro.engine;
  simlink::WaitHooks hooks = EngineWaitHooks(pro);
  if (cut == PollCut::Ignored) hooks.aborted = nullptr;
  bool told = false;
  std::string before, shown;
  PollEnd end = PollEnd::Done;
  while (pro.svc.paths->Exists(file.literal) != exists) {
    if (state::FlightGone(e)) return PollEnd::FlightOver;
    if (cut == PollCut::Ends && state::AnnouncementCut(e)) {
      end = PollEnd::Cut;
      break;
    }
    if (!CallOutProgramThere(pro)) {
      if (state::FlightGone(e)) return PollEnd::FlightOver;
      mainfiles::WithdrawHandOverFile(pro, file.literal);
      WriteCaption(pro, WithoutCallOutProgramCaption(file));
      return PollEnd::NoCallOutProgram;
    }
    // What the group waits for, and, while the simulator is gone, that it is.
    const std::string waiting = SimulatorGone(pro) ? WaitingWithoutSimulatorCaption(file)
                                                   : WaitingForCallOutProgramCaption(file);
    if (!told) {
      told = true;
      before = CaptionNow(pro);
    }
    if (waiting != shown) {
      shown = waiting;
      WriteCaption(pro, waiting);
    }
    pro.svc.pump->Pump();
    if (!simlink::WaitSeconds(hooks, everySeconds)) return PollEnd::FlightOver;
  }
  if (state::FlightGone(e)) return PollEnd::FlightOver;
  // A file the group no longer waits for is not left to the call-out program.
  if (end == PollEnd::Cut && mainfiles::WithdrawHandOverFile(pro, file.literal)) pro.svc.pump->Pump();
  // A file gone with its call-out program was not taken at the end of the work: the
  // program took it away as it ended (a push it stopped).
  if (end == PollEnd::Done && !exists && !CallOutProgramThere(pro)) {
    if (state::FlightGone(e)) return PollEnd::FlightOver;
    WriteCaption(pro, WithoutCallOutProgramCaption(file));
    return PollEnd::NoCallOutProgram;
  }
  if (told) WriteCaption(pro, before);
  return state::FlightGone(e) ? PollEnd::FlightOver : end;
}

}  // namespace

std::string WithoutCallOutProgramCaption(const HandOverFile& file) {
  return std::string(file.without) + kNoCallOutProgram;
}

std::string WaitingForCallOutProgramCaption(const HandOverFile& file) {
  return std::string(file.waiting) + std::string(kCancelCommand);
}

std::string WaitingWithoutSimulatorCaption(const HandOverFile& file) {
  return std::string(file.waiting) + kNoSimulator + std::string(kCancelCommand);
}

PollEnd PollUntilFileExists(state::ProContext& pro, const HandOverFile& file, float everySeconds, PollCut cut) {
  return PollUntil(pro, file, true, everySeconds, cut);
}

PollEnd PollUntilFileGone(state::ProContext& pro, const HandOverFile& file, float everySeconds, PollCut cut) {
  return PollUntil(pro, file, false, everySeconds, cut);
}

}  // namespace vx::announce
