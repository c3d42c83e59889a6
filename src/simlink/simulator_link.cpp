/*
 * Runs the main program's simulator link. It builds the link target, reads the simulator's raw
 * variables in one batched request, and derives weather, fuel, altitude and weight values from
 * them. It also writes the pause flag and chosen variables back. All offsets and sizes come from
 * SimVarTable, which is filled only on an FS98 window. The batched read runs with the key hook
 * disabled, and the event pump runs around each hook change and after the read and the pause
 * write.
 */
#include "simlink/simulator_link.h"

#include "platform/event_pump.h"
#include "platform/key_hook.h"
#include "platform/sim_ipc_client.h"
#include "simlink/auto_pause_notice.h"
#include "simlink/sim_derivations.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::simlink {
namespace {

void Pump(state::ProContext& pro) {
  if (pro.svc.pump) pro.svc.pump->Pump();
}

// Re-arms the key hook should the batch end by an exception (EnableNyankoro1 does it otherwise).
struct KeyHookRearm {
  platform::KeyHook* hook;
  bool done = false;
  // done is set only after SendRequest returns normally; otherwise this destructor re-enables the
  // hook, and a null hook is skipped.
  ~KeyHookRearm() {
    if (!done && hook) hook->Enable();
  }
};

// Writes the pause value in its own request; the pause entry's size sets how many bytes of the
// 16-bit value go out.
void WritePause(state::ProContext& pro, std::int16_t value) {
  platform::SimIpcClient* sim = pro.svc.sim;
  if (!sim) return;
  const state::SimVarPair pause = pro.sim.SimVarTable[Index(state::SimVar::Pause)];
  sim->BeginRequest();
  sim->WriteStateData(pause.offset, pause.size, &value);
  sim->SendRequest();
}

std::int16_t Raw16(const state::SimRawValueSet& raw, state::SimVar v) { return static_cast<std::int16_t>(raw.Get(v)); }

// This relies on each layer's variables lying in SimVar order: top, then base at top+1, then cover
// at top+2. The old cover is passed to CloudCoverEighths along with the raw value.
void DeriveCloudLayer(const state::SimRawValueSet& raw, state::SimVar top, state::CloudLayer& layer) {
  layer.topFt = FeetFromMetres(raw.Get(top));
  layer.baseFt = FeetFromMetres(raw.Get(static_cast<state::SimVar>(Index(top) + 1)));
  layer.cover = CloudCoverEighths(Raw16(raw, static_cast<state::SimVar>(Index(top) + 2)), layer.cover);
}

}  // namespace

// The FS98 fill lambda and the window and kind references all point into SimState, so the target
// is valid only while pro lives.
SimLinkTarget ProSimLinkTarget(state::ProContext& pro) {
  state::SimState& s = pro.sim;
  return {pro.svc.simWindows, pro.svc.sim, s.SimWindow, s.SimKind, [&s] { s.SimVarTable = state::kFs98SimVarTable; },
          &s.linkWatch};
}

bool ConnectSimulator(state::ProContext& pro) {
  SimLinkTarget target = ProSimLinkTarget(pro);
  // This text is shown only when a window was found but the link did not start; the program then
  // ends through the pump.
  return ConnectSimulatorLink(target, pro.boxes, pro.svc.pump, "FS IPC ERROR  (CODE : 001)");
}

void StopSimulatorLink(state::ProContext& pro) {
  // Clearing the watch first makes FollowSimulatorLink see a link that was never started, so the
  // closed link reports no loss.
  pro.sim.linkWatch = {};
  if (pro.svc.sim) pro.svc.sim->Stop();
}

void StopPushFromMainProgram(state::ProContext& pro, PushKind kind) noexcept {
  // Unless SimVarTable equals the FS98 table, nothing is written and the function returns quietly.
  if (pro.sim.SimVarTable != state::kFs98SimVarTable) return;
  StopPushAtOnce(pro.svc.sim, state::kFs98ExpVarTable, kind);
}

void ReadSimulatorState(state::ProContext& pro) {
  state::SimState& s = pro.sim;
  state::SimRawValueSet& raw = s.SimRawValues;
  if (platform::SimIpcClient* sim = pro.svc.sim) {
    // The whole request, from BeginRequest to SendRequest, runs with the key hook disabled.
    DisableNyankoro1(pro);
    KeyHookRearm rearm{pro.svc.keyHook};
    sim->BeginRequest();
    // Each entry indexed after Pause is read into its own raw buffer, at the table's offset and
    // size.
    for (std::size_t i = Index(state::SimVar::Pause) + 1; i < state::kSimVarCount; ++i) {
      const state::SimVarPair p = s.SimVarTable[i];
      sim->ReadStateData(p.offset, p.size, raw.Buffer(static_cast<state::SimVar>(i)));
    }
    sim->SendRequest();
    rearm.done = true;
    EnableNyankoro1(pro);
  }

  // Without a client, nothing is read, and these derivations run again on the raw values left from
  // the last read.
  s.QnhInHg = HpaToInHg(QnhHpaFromRaw(Raw16(raw, state::SimVar::Qnh)));
  s.FuelWeightPerGallon = Raw16(raw, state::SimVar::FuelWeight);

  FuelReading fuel;
  // DeriveFuel takes each tank's level and capacity together with the weight per gallon, and fills
  // the per-tank fuel and the totals.
  for (std::size_t t = 0; t < state::kTankCount; ++t) {
    fuel.levels[t] = raw.Get(state::TankLevel(t));
    fuel.capacities[t] = raw.Get(state::TankCapacity(t));
  }
  fuel.weightPerGallon = s.FuelWeightPerGallon;
  DeriveFuel(fuel, s.TankFuel, s.FuelTotals);

  DeriveCloudLayer(raw, state::SimVar::HighCloudTop, s.CloudLayers.high);
  DeriveCloudLayer(raw, state::SimVar::LowCloudTop, s.CloudLayers.low);
  DeriveCloudLayer(raw, state::SimVar::StormTop, s.CloudLayers.storm);

  // Altitude is built from two raw parts; the fraction is read as unsigned 32 bits.
  s.AircraftAltitudeFt =
      AltitudeFeet(static_cast<std::uint32_t>(raw.Get(state::SimVar::AltitudeFraction)), raw.Get(state::SimVar::AltitudeWhole));

  s.OutsideTemperature = TemperatureFromRaw(Raw16(raw, state::SimVar::Temperature));
  s.DewPoint = TemperatureFromRaw(Raw16(raw, state::SimVar::DewPoint));
  s.WindAtAircraft = DeriveWind(Raw16(raw, state::SimVar::WindSpeed), Raw16(raw, state::SimVar::WindDirection));

  WindBandsRaw bands;
  bands.surfaceTop = Raw16(raw, state::SimVar::SurfaceBandTop);
  bands.surfaceBottom = Raw16(raw, state::SimVar::SurfaceBandBottom);
  bands.surfaceTurbulence = Raw16(raw, state::SimVar::SurfaceBandTurbulence);
  bands.lowerTop = Raw16(raw, state::SimVar::LowerBandTop);
  bands.lowerBottom = Raw16(raw, state::SimVar::LowerBandBottom);
  bands.lowerTurbulence = Raw16(raw, state::SimVar::LowerBandTurbulence);
  bands.middleTop = Raw16(raw, state::SimVar::MiddleBandTop);
  bands.middleBottom = Raw16(raw, state::SimVar::MiddleBandBottom);
  bands.middleTurbulence = Raw16(raw, state::SimVar::MiddleBandTurbulence);
  bands.upperTop = Raw16(raw, state::SimVar::UpperBandTop);
  // The upper band has no bottom, so only its top and turbulence are read.
  bands.upperTurbulence = Raw16(raw, state::SimVar::UpperBandTurbulence);
  // The chosen band depends on the altitude derived above, so that derivation has to come first.
  s.WindTurbulence = SelectTurbulence(s.AircraftAltitudeFt, bands);

  s.PrecipitationRate = static_cast<std::uint8_t>(raw.Get(state::SimVar::PrecipitationRate));
  s.PrecipitationType = static_cast<std::uint8_t>(raw.Get(state::SimVar::PrecipitationType));
  s.ZeroFuelWeightLbs = ZeroFuelWeightFromRaw(raw.Get(state::SimVar::ZeroFuelWeight));

  Pump(pro);
}

void PauseSimulator(state::ProContext& pro) {
  WritePause(pro, 1);
  Pump(pro);
  // The notice is optional; when it exists, the pump runs a second time after it is shown.
  if (pro.sim.autoPauseNotice) {
    pro.sim.autoPauseNotice->ShowTopmost();
    Pump(pro);
  }
}

// Unlike pausing, resuming neither pumps nor touches the notice.
void ResumeSimulator(state::ProContext& pro) { WritePause(pro, 0); }

void WriteSimVars(state::ProContext& pro, std::initializer_list<state::SimVar> vars) {
  WriteSimVars(pro, std::span<const state::SimVar>(vars.begin(), vars.size()));
}

void WriteSimVars(state::ProContext& pro, std::span<const state::SimVar> vars) {
  platform::SimIpcClient* sim = pro.svc.sim;
  if (!sim) return;
  sim->BeginRequest();
  for (const state::SimVar v : vars) {
    const state::SimVarPair p = pro.sim.SimVarTable[Index(v)];
    // This writes whatever SimRawValues holds now, so the values must be set there before the
    // call.
    sim->WriteStateData(p.offset, p.size, pro.sim.SimRawValues.Buffer(v));
  }
  sim->SendRequest();
}

// Pumps before disabling; EnableNyankoro1 does the reverse, enabling before it pumps.
void DisableNyankoro1(state::ProContext& pro) {
  Pump(pro);
  if (pro.svc.keyHook) pro.svc.keyHook->Disable();
}

void EnableNyankoro1(state::ProContext& pro) {
  if (pro.svc.keyHook) pro.svc.keyHook->Enable();
  Pump(pro);
}

}  // namespace vx::simlink
