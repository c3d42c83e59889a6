#include "announce/flight_lifecycle.h"

#include <cmath>

#include "announce/board.h"
#include "announce/departure_clock.h"
#include "announce/flight_window_view.h"
#include "announce/sound_slots.h"
#include "mainfiles/companion_programs.h"
#include "mainfiles/files.h"
#include "platform/addon_link.h"
#include "platform/event_pump.h"
#include "platform/mp3_player.h"
#include "platform/music_device.h"
#include "platform/sound_device.h"
#include "simlink/addon_messages.h"
#include "simlink/key_input_mode.h"
#include "simlink/main_channels.h"
#include "state/pro_context.h"
#include "ui/message_box.h"
#include "ui/steps_that_go_on.h"

namespace vx::announce {

void BeginNewFlight(state::ProContext& pro) {
  state::EngineState& e = pro.engine;
  ++e.FlightId;
  if (e.FlightId == 0) ++e.FlightId;  // 0 means "no tick running"
  e.DispatcherBusy = false;
  e.groupOpen = false;
  pro.flight = state::FlightState{};
  e.BgmPlaylist.position = 0;
}

void ResetAnnouncementState(state::ProContext& pro) {
  state::EngineState& e = pro.engine;
  if (e.FlightWindowClosed) return;
  if (e.flightWindow) e.flightWindow->SetText(FlightBox::tbxKey, state::QuietSoundOn(e) ? "音小" : "音大");
  if (e.mainWindow) e.mainWindow->ClearKeySequence();
  state::DropRequests(e);
  pro.svc.pump->Pump();
  simlink::WriteTakeoffStarted(pro, 0);
  pro.svc.pump->Pump();
  ClearFlightMaxima(pro);
}

void StoreSoundWindowPosition(state::ProContext& pro) {
  state::EngineState& e = pro.engine;
  if (!e.flightWindow) return;
  const WindowTwips place = e.flightWindow->Place();
  state::WindowPosition& stored = e.SoundWindowPosition;
  if (place.top == stored.top && place.left == stored.left) return;
  stored.top = static_cast<std::int32_t>(std::nearbyint(place.top));
  stored.left = static_cast<std::int32_t>(std::nearbyint(place.left));
  stored.expTop = stored.top;
  stored.expLeft = static_cast<std::int32_t>(std::nearbyint(place.left + place.width));
  mainfiles::WriteVexlorSdCfg(pro, mainfiles::TellFailure::Once);
  pro.svc.pump->Pump();
}

void TellFlightFinished(state::ProContext& pro) {
  if (!pro.boxes) return;
  pro.boxes->Show("再出発する場合は VexlorPro を一旦終了させ、再スタートしてください。", ui::Buttons::Ok,
                  ui::Icon::Information, "再出発");
}

void EndFlight(state::ProContext& pro) {
  state::EngineState& e = pro.engine;
  auto& pump = *pro.svc.pump;
  // A viewpoint set-up still running returns to the main window's mode when it ends.
  if (pro.main.KeyInputMode == simlink::kKeyModeViewpoint) {
    pro.main.KeyModeBeforeViewpoint = simlink::kKeyModeNone;
  } else {
    simlink::SetKeyInputMode(pro, simlink::kKeyModeNone);
  }
  e.FlightWindowClosed = true;

  if (pro.sim.AddonSessionOpen) {
    pro.sim.AddonSessionOpen = false;
    const std::int32_t result = pro.svc.addon->Session(0, platform::kAddonSessionVersion);
    if (result != platform::kAddonOk) simlink::LvldResultMessage(*pro.boxes, result);
    pump.Pump();
  }
  // No window of the flight outlives it: a prompt still asking gives no answer to the next
  // flight, and the briefing sheet and the windows opened from it can no longer be signed
  // or confirmed, so that no hand-over file is written after this one. A window waiting
  // in its own loop (a picker's edit) finds it closed and goes on with nothing.
  if (e.flightForms) e.flightForms->UnloadFlightWindows();
  // The briefing card does not outlive its flight.
  if (e.briefingCard) e.briefingCard->Unload();

  // A board the flight showed does not outlive it.
  CloseDepartureBoardNow(pro);

  // The companion programs are told to end here and awaited once the flight is silent, as
  // at the program's end, so that a push handed over is stopped whatever ended the flight
  // first.
  ui::StepsThatGoOn steps;
  mainfiles::TellCompanionProgramsToEnd(pro, steps);

  if (e.FlightWindowReady) {
    FreeAllSoundSlots(pro);
    if (e.BgmEngine == state::kEngineSegments) {
      pro.svc.music->FreeSegment(e.BgmSegment);
      e.BgmSegment = 0;
      pump.Pump();
      pro.svc.music->Quit();
    } else if (e.BgmEngine == state::kEngineMp3) {
      if (pro.sim.Mp3TrackOpen) {
        pro.svc.mp3->Stop();
        pro.svc.mp3->Close();
        pro.sim.Mp3TrackOpen = false;
        pump.Pump();
      }
      pro.svc.mp3->Free();
    }
    pro.flight.BgmPlaying = false;
    e.BgmEngine = 0;
    pump.Pump();
    pro.svc.sound->Quit();
  }

  mainfiles::AwaitCompanionPrograms(pro, steps);
  steps.Report(*pro.boxes, "フライトの終了処理の一部ができませんでした。", "VexlorPro");

  if (e.mainWindow) e.mainWindow->RestoreWindowState();
  pump.Pump();
}

}  // namespace vx::announce
