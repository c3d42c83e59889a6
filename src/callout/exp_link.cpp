/*
 * Links the call-out program to the simulator and turns its raw words into flight values, texts
 * and the flight data record. Each read batches the variables of ExpVarTable into exp.sim.Raw in
 * one request, then derives values from them with the Clamp helpers, so each result is cut to the
 * width of its field. The fast read runs every tick and every WaitSeconds round; it saves the
 * previous arrival height and IAS, derives everything, runs UpdateTargetTrend and writes the data
 * channel. The full read adds weather and sets all five texts. The pushback and slew functions
 * write batches or shared push writes.
 */
#include "callout/exp_link.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "callout/exp_display.h"
#include "callout/eye_view.h"
#include "datafiles/weather_words.h"
#include "platform/event_pump.h"
#include "platform/sim_ipc_client.h"
#include "runtime/numbers.h"
#include "simlink/channels.h"
#include "simlink/common_helpers.h"
#include "simlink/push_stop.h"
#include "simlink/sim_derivations.h"
#include "simlink/sim_link_start_and_follow.h"
#include "state/exp_context.h"
#include "ui/message_box.h"

namespace vx::callout {
namespace {

using state::ExpVar;

// 2^32, the scale of an unsigned low 32-bit half.
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kVerticalFeetPerMetre = 3.2809475;

// Whole number within T's range: NaN gives 0, values beyond the range the nearest end.
template <class T>
T Clamp(double v) {
  // Casting NaN to an integer is undefined, so it is caught first. Example:
  // Clamp<std::int16_t>(40000.0) gives 32767.
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<T>::min();
  constexpr double hi = std::numeric_limits<T>::max();
  return static_cast<T>(std::clamp(v, lo, hi));
}
// Nearest whole number, halves to even, within T's range.
template <class T>
T Nearest(double v) {
  // Under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
  return Clamp<T>(std::nearbyint(v));
}
// Whole part (toward zero), within T's range.
template <class T>
T WholePart(double v) {
  // Example: -2.7 gives -2.
  return Clamp<T>(std::trunc(v));
}

void Pump(state::ExpContext& exp) {
  if (exp.svc.pump) exp.svc.pump->Pump();
}

// One batched read of the variables, in this order.
void ReadBatch(state::ExpContext& exp, std::initializer_list<ExpVar> vars) {
  // Without a simulator nothing is read, and the Raw buffers keep their last values.
  platform::SimIpcClient* sim = exp.svc.sim;
  if (!sim) return;
  sim->BeginRequest();
  for (ExpVar v : vars) {
    // Offset and size come from the table installed by ExpSimLinkTarget's callback; reads go out
    // in list order in a single request.
    const state::ExpVarPair p = exp.sim.ExpVarTable[Index(v)];
    sim->ReadStateData(p.offset, p.size, exp.sim.Raw.Buffer(v));
  }
  sim->SendRequest();
}

// One batched write of (variable, value) pairs, in this order.
void WriteBatch(state::ExpContext& exp, std::initializer_list<std::pair<ExpVar, std::int32_t>> writes) {
  platform::SimIpcClient* sim = exp.svc.sim;
  if (!sim) return;
  sim->BeginRequest();
  for (const auto& [v, value] : writes) {
    const state::ExpVarPair p = exp.sim.ExpVarTable[Index(v)];
    // Only p.size bytes are sent, so a one-byte variable such as StateFlag gets the value's lowest
    // byte.
    sim->WriteStateData(p.offset, p.size, &value);  // little-endian: the low bytes go
  }
  sim->SendRequest();
}

void SetText(state::ExpContext& exp, ExpBox box, const std::string& text) {
  if (exp.display) exp.display->SetText(box, text);
}

std::int32_t Raw(const state::ExpContext& exp, ExpVar v) { return exp.sim.Raw.Get(v); }

// Altitude, ground elevation and the three heights; arms ShowArrivalHeight.
void DeriveHeights(state::ExpContext& exp) {
  state::ExpSimState& s = exp.sim;
  // Example: whole 100 and fraction 2^31 give 100.5 metres.
  const double metres =
      JoinSimHalves(Raw(exp, ExpVar::AltitudeWhole), s.Raw.GetUnsigned(ExpVar::AltitudeFraction));
  s.AltitudeFt = WholePart<std::int32_t>(metres * simlink::kFeetPerMetre);
  s.GroundElevationFt = Nearest<std::int16_t>(Raw(exp, ExpVar::GroundElevation) * simlink::kFeetPerMetre);
  // Differences are taken in 64 bits so int32 altitude less an elevation cannot overflow before
  // the clamp.
  const std::int64_t altitude = s.AltitudeFt;
  s.HeightAglFt = Clamp<std::int32_t>(static_cast<double>(altitude - s.GroundElevationFt));
  s.HeightAboveDepartureFt = Clamp<std::int32_t>(static_cast<double>(altitude - exp.sd.DepartureElevationFt));
  s.HeightAboveArrivalFt = Clamp<std::int32_t>(static_cast<double>(altitude - exp.sd.ArrivalElevationFt));
  // A latch: set once both heights pass 1000 ft (e.g. 1200 AGL and 1500 above arrival), and never
  // cleared here.
  if (s.ShowArrivalHeight != 1 && s.HeightAglFt > 1000 && s.HeightAboveArrivalFt > 1000) s.ShowArrivalHeight = 1;
}

void DeriveSpeeds(state::ExpContext& exp) {
  state::ExpSimState& s = exp.sim;
  // Example: raw 6,553,600 times 3600 / 65536 / 1000 gives 360.
  s.GroundSpeedKmh = Nearest<std::int32_t>(Raw(exp, ExpVar::GroundSpeed) * 3600.0 / 65536.0 / 1000.0);
  // Example: raw 32,000 / 128 gives 250.
  s.TasKt = Nearest<std::int32_t>(Raw(exp, ExpVar::TrueAirspeed) / 128.0);
  s.IasKt = Nearest<std::int32_t>(Raw(exp, ExpVar::IndicatedAirspeed) / 128.0);
}

void DeriveGearAndEngine(state::ExpContext& exp) {
  state::ExpSimState& s = exp.sim;
  s.GearLeverDown = Raw(exp, ExpVar::GearLever) != 0 ? 1 : 0;
  // The most-extended of the three; zero or negative gives 0. Example: 8150 / 163 gives 50.
  const std::int32_t largest = std::max({Raw(exp, ExpVar::Gear1), Raw(exp, ExpVar::Gear2), Raw(exp, ExpVar::Gear3)});
  s.GearExtensionPct = largest > 0 ? Nearest<std::int16_t>(largest / 163.0) : 0;
  // These casts keep the low 16 bits of the raw word.
  s.OnGroundWord = static_cast<std::int16_t>(Raw(exp, ExpVar::OnGround));
  s.ThrottleLever = static_cast<std::int16_t>(Raw(exp, ExpVar::Throttle));
  s.Engine1N1Raw = static_cast<std::int16_t>(Raw(exp, ExpVar::EngineValue));
  s.EngineThrustRaw = Raw(exp, ExpVar::EngineThrust);
  s.SlewModeWord = static_cast<std::int16_t>(Raw(exp, ExpVar::SlewModeRead));
  s.SpoilerControl = Raw(exp, ExpVar::Spoiler);
}

void SetSpeedAndHeightTexts(state::ExpContext& exp) {
  const state::ExpSimState& s = exp.sim;
  SetText(exp, ExpBox::Tbx3, "GS：" + runtime::IntText(s.GroundSpeedKmh) + " km/h");
  SetText(exp, ExpBox::Tbx2, "TAS：" + runtime::IntText(s.TasKt));
  SetText(exp, ExpBox::Tbx1, s.ShowArrivalHeight != 0 ? "対到着Alt：" + runtime::IntText(s.HeightAboveArrivalFt)
                                                       : "対出発Alt：" + runtime::IntText(s.HeightAboveDepartureFt));
}

// Degrees of a direction word (65536 = 360): 1 to 360, 0 shown as 360.
std::int16_t WindDirection(std::int32_t raw) {
  // Example: 16384 gives 90; -16384 gives -90, then 270; 65535 gives about 359.99, plus 0.5 and
  // cut to 360; 0 gives 0, shown as 360.
  double d = raw * 360.0 / 65536.0;
  if (d < 0) d += 360;
  const auto whole = WholePart<std::int16_t>(d + 0.5);
  return whole == 0 ? std::int16_t{360} : whole;
}

// True heading less the magnetic variation, whole degrees 0 to 360.
std::int16_t MagneticHeading(const state::ExpContext& exp) {
  // Example: heading 2^30 is 90 degrees; variation 1820 is about 10.0; 80.0 plus 0.5, cut, gives
  // 80.
  double heading = Raw(exp, ExpVar::Heading) / kTwoTo32 * 360.0 - Raw(exp, ExpVar::MagneticVariation) * 360.0 / 65536.0;
  if (heading < 0) heading += 360;
  return WholePart<std::int16_t>(heading + 0.5);
}

// Only this exact text turns right; any other side text, empty included, turns left in both
// pushback kinds.
bool TurnsRight(const state::ExpContext& exp) { return exp.pushback.PushbackSide == "右"; }

}  // namespace

double JoinSimHalves(std::int32_t high, std::uint32_t low) {
  // The low half is always added, so south and west values join correctly. Example: high -1 and
  // low 2^31 give -0.5.
  return static_cast<double>(high) + static_cast<double>(low) / kTwoTo32;
}

simlink::SimLinkTarget ExpSimLinkTarget(state::ExpContext& exp) {
  return {exp.svc.simWindows, exp.svc.sim, exp.sim.SimWindow, exp.sim.SimKind,
          [&exp] {
            exp.sim.ExpVarTable = state::kFs98ExpVarTable;
            exp.view.eye.EyeVarTable = kFs98EyeVarTable;
          },
          &exp.sim.linkWatch};
}

bool ConnectSimulatorExp(state::ExpContext& exp) {
  simlink::SimLinkTarget target = ExpSimLinkTarget(exp);
  return simlink::ConnectSimulatorLink(target, exp.boxes, exp.svc.pump, "Morplin ERROR  (CODE : 001)");
}

void ReadFlightStateFast(state::ExpContext& exp) {
  state::ExpSimState& s = exp.sim;
  // Saved before the read, so after it these hold the previous read's values for comparison.
  s.PrevHeightAboveArrivalFt = s.HeightAboveArrivalFt;
  s.PrevIasKt = s.IasKt;
  ReadBatch(exp, {ExpVar::LocalHour,     ExpVar::LocalMinute,   ExpVar::LocalSecond,    ExpVar::GmtHour,
                  ExpVar::GmtMinute,     ExpVar::TimeZone,      ExpVar::Spoiler,        ExpVar::AltitudeWhole,
                  ExpVar::AltitudeFraction, ExpVar::GroundElevation, ExpVar::VerticalSpeed, ExpVar::Mach,
                  ExpVar::GroundSpeed,   ExpVar::TrueAirspeed,  ExpVar::IndicatedAirspeed, ExpVar::GearLever,
                  ExpVar::Gear1,         ExpVar::Gear2,         ExpVar::Gear3,          ExpVar::OnGround,
                  ExpVar::EngineThrust,  ExpVar::Throttle,      ExpVar::EngineValue,    ExpVar::SlewModeRead,
                  ExpVar::Localiser,     ExpVar::Glideslope,    ExpVar::NavFlags,       ExpVar::LatitudeLow,
                  ExpVar::LatitudeHigh,  ExpVar::LongitudeLow,  ExpVar::LongitudeHigh, ExpVar::Heading,
                  ExpVar::MagneticVariation});

  s.LatitudeDeg = JoinSimHalves(Raw(exp, ExpVar::LatitudeHigh), s.Raw.GetUnsigned(ExpVar::LatitudeLow)) *
                  simlink::kLatitudeDegreesPerUnit;
  s.LongitudeDeg = JoinSimHalves(Raw(exp, ExpVar::LongitudeHigh), s.Raw.GetUnsigned(ExpVar::LongitudeLow)) *
                   simlink::kLongitudeDegreesPerUnit;
  s.SectorHeadingDeg = MagneticHeading(exp);
  DeriveHeights(exp);
  // Sign flipped and cut toward zero. Example: raw 10 times 3.2809475 is 32.8, giving -32.
  s.VerticalSpeedFpm = -std::trunc(Raw(exp, ExpVar::VerticalSpeed) * kVerticalFeetPerMetre);
  // Example: raw 16384 times 100 / 20480 gives 80.
  s.MachX100 = Nearest<std::int16_t>(Raw(exp, ExpVar::Mach) * 100.0 / 20480.0);
  DeriveSpeeds(exp);
  DeriveGearAndEngine(exp);
  s.LocaliserByte = static_cast<std::uint8_t>(Raw(exp, ExpVar::Localiser));
  s.GlideslopeByte = static_cast<std::uint8_t>(Raw(exp, ExpVar::Glideslope));
  s.NavFlagsWord = static_cast<std::int16_t>(Raw(exp, ExpVar::NavFlags));
  s.LocalHour = static_cast<std::int16_t>(Raw(exp, ExpVar::LocalHour));
  s.LocalMinute = static_cast<std::int16_t>(Raw(exp, ExpVar::LocalMinute));
  s.LocalSecond = static_cast<std::int16_t>(Raw(exp, ExpVar::LocalSecond));
  s.GmtHour = static_cast<std::int16_t>(Raw(exp, ExpVar::GmtHour));
  s.GmtMinute = static_cast<std::int16_t>(Raw(exp, ExpVar::GmtMinute));
  s.TimeZoneWord = static_cast<std::int16_t>(Raw(exp, ExpVar::TimeZone));

  // Runs after all values are derived and before the record is written, so it sees this read's
  // values.
  if (exp.engine.UpdateTargetTrend) exp.engine.UpdateTargetTrend();

  state::FlightDataRecord& r = s.FlightData;
  r.latitude = s.LatitudeDeg;
  r.longitude = s.LongitudeDeg;
  r.altitudeFt = s.AltitudeFt;
  r.heightAboveGroundFt = s.HeightAglFt;
  r.groundSpeedKmh = s.GroundSpeedKmh;
  r.indicatedAirspeedKt = s.IasKt;
  r.trueAirspeedKt = s.TasKt;
  r.machTimes100 = s.MachX100;
  r.localHour = s.LocalHour;
  r.localMinute = s.LocalMinute;
  r.second = s.LocalSecond;
  r.gmtHour = s.GmtHour;
  r.gmtMinute = s.GmtMinute;
  r.gmtAheadOfLocalMinutes = s.TimeZoneWord;
  // Each fast read, WaitSeconds rounds included, refreshes the shared record; the full read never
  // writes it.
  simlink::WriteDataChannel(r, s.data);
  Pump(exp);

  // While a pushback file is present, the fast read leaves the three upper texts alone; the full
  // read sets them regardless.
  if (exp.frame.PushbackFilePresent == 0) {
    SetSpeedAndHeightTexts(exp);
    Pump(exp);
  }
}

void ReadFlightStateFull(state::ExpContext& exp) {
  state::ExpSimState& s = exp.sim;
  s.PrevHeightAboveArrivalFt = s.HeightAboveArrivalFt;
  s.PrevIasKt = s.IasKt;
  ReadBatch(exp, {ExpVar::Spoiler,     ExpVar::AltitudeWhole,  ExpVar::AltitudeFraction, ExpVar::GroundElevation,
                  ExpVar::SlewModeRead, ExpVar::GroundSpeed,   ExpVar::TrueAirspeed,     ExpVar::IndicatedAirspeed,
                  ExpVar::GearLever,   ExpVar::Gear1,          ExpVar::Gear2,            ExpVar::Gear3,
                  ExpVar::OnGround,    ExpVar::Throttle,       ExpVar::EngineThrust,     ExpVar::EngineValue,
                  ExpVar::Temperature, ExpVar::WindSpeed,      ExpVar::WindDirection,    ExpVar::Unused0EC0,
                  ExpVar::SurfaceWindSpeed, ExpVar::SurfaceWindDirection, ExpVar::WeatherIntensity,
                  ExpVar::Precipitation});
  // Position, heading, times and vertical speed are not read here; they keep the last fast read's
  // values.
  DeriveHeights(exp);
  DeriveSpeeds(exp);
  SetSpeedAndHeightTexts(exp);
  Pump(exp);
  DeriveGearAndEngine(exp);

  // Both directions come out from 1 to 360, never 0.
  s.SurfaceWindDirectionDeg = WindDirection(Raw(exp, ExpVar::SurfaceWindDirection));
  s.WindDirectionDeg = WindDirection(Raw(exp, ExpVar::WindDirection));
  s.TemperatureC = simlink::TemperatureFromRaw(static_cast<std::int16_t>(Raw(exp, ExpVar::Temperature)));
  s.WindSpeedKt = static_cast<std::int16_t>(Raw(exp, ExpVar::WindSpeed));
  s.SurfaceWindSpeedKt = static_cast<std::int16_t>(Raw(exp, ExpVar::SurfaceWindSpeed));

  SetText(exp, ExpBox::AltWind,
          runtime::IntText(s.TemperatureC) + "℃ 風：" + runtime::Format(s.WindDirectionDeg, "000") + "/" +
              runtime::Format(s.WindSpeedKt, "00"));
  SetText(exp, ExpBox::GroundWind,
          "地上：" + datafiles::PrecipitationTypeWord(Raw(exp, ExpVar::Precipitation)) + "/" +
              datafiles::PrecipitationRateWord(Raw(exp, ExpVar::WeatherIntensity)) + "　風：" +
              runtime::Format(s.SurfaceWindDirectionDeg, "000") + "/" + runtime::Format(s.SurfaceWindSpeedKt, "00"));
  Pump(exp);
}

void ReadHeadingAndPosition(state::ExpContext& exp) {
  state::ExpSimState& s = exp.sim;
  ReadBatch(exp, {ExpVar::Heading, ExpVar::MagneticVariation, ExpVar::LatitudeLow, ExpVar::LatitudeHigh,
                  ExpVar::LongitudeLow, ExpVar::LongitudeHigh});
  s.LatitudeDeg = JoinSimHalves(Raw(exp, ExpVar::LatitudeHigh), s.Raw.GetUnsigned(ExpVar::LatitudeLow)) *
                  simlink::kLatitudeDegreesPerUnit;
  s.LongitudeDeg = JoinSimHalves(Raw(exp, ExpVar::LongitudeHigh), s.Raw.GetUnsigned(ExpVar::LongitudeLow)) *
                   simlink::kLongitudeDegreesPerUnit;
  s.HeadingDeg = MagneticHeading(exp);
}

void ComputePushbackTurnTarget(state::ExpContext& exp) {
  const state::ExpPushbackValues& pb = exp.pushback;
  std::int32_t target = 0;
  // Mode 1 turns by an angle from the current heading, with a single wrap. Example: heading 30 and
  // 90 left gives -60, then 300; heading 300 and 90 right gives 390, then 30.
  if (pb.PushbackTurnMode == 1) {
    if (pb.PushbackSide == "左") {
      target = exp.sim.HeadingDeg - pb.PushbackTurnAngle;
      if (target < 0) target += 360;
    } else {
      target = exp.sim.HeadingDeg + pb.PushbackTurnAngle;
      if (target >= 360) target -= 360;
    }
  } else if (pb.PushbackTurnMode == 2) {
    const std::string& w = pb.PushbackCompassWord;
    // Any other word, empty included, gives 270.
    target = w == "北" ? 0 : w == "東" ? 90 : w == "南" ? 180 : 270;
  } else {
    // Any other mode takes the fixed heading as it stands, without a wrap.
    target = pb.PushbackFixedHeading;
  }
  // Stored cut to the int16 range.
  exp.sim.PushbackTargetHeading = Clamp<std::int16_t>(target);
}

void StartSimPushbackStraight(state::ExpContext& exp) {
  WriteBatch(exp, {{ExpVar::PushbackState, 0}});
  Pump(exp);
}

void StartSimPushbackTurn(state::ExpContext& exp) {
  // 1 for a right turn, 2 otherwise; the straight push writes 0.
  WriteBatch(exp, {{ExpVar::PushbackState, TurnsRight(exp) ? 1 : 2}});
  Pump(exp);
}

void StopSimPushback(state::ExpContext& exp) {
  // Without a simulator only the pump runs.
  if (exp.svc.sim) simlink::WritePushWrites(*exp.svc.sim, exp.sim.ExpVarTable, simlink::kSimPushbackStop);
  Pump(exp);
}

void StartSlewPush(state::ExpContext& exp) {
  // Two separate requests: the first sets the rates and the mode write, the second raises 05E8 and
  // sets the start byte, in that order.
  WriteBatch(exp, {{ExpVar::SlewRate05E4, 0},
                   {ExpVar::SlewRate05E6, 0},
                   {ExpVar::SlewRate05E8, 16384},
                   {ExpVar::SlewByte05EB, 0},
                   {ExpVar::SlewByte05ED, 0},
                   {ExpVar::SlewRate05EE, 16384},
                   {ExpVar::SlewModeWrite, 1}});
  // Only the low byte of SlewStartByte is written.
  WriteBatch(exp, {{ExpVar::SlewRate05E8, 25000}, {ExpVar::SlewByte05EB, exp.pushback.SlewStartByte & 0xFF}});
}

void SetSlewPushTurnRate(state::ExpContext& exp) {
  // Example: turn value 15 gives 150, or -150 for a right turn.
  std::int32_t rate = exp.pushback.SlewTurnValue * 10;
  if (TurnsRight(exp)) rate = -rate;
  WriteBatch(exp, {{ExpVar::SlewByte05EB, exp.pushback.SlewTurnByte & 0xFF}, {ExpVar::SlewRate05E6, rate}});
}

void StopSlewPush(state::ExpContext& exp) {
  if (exp.svc.sim) simlink::WritePushWrites(*exp.svc.sim, exp.sim.ExpVarTable, simlink::kSlewPushStop);
  // Fast reads run during the half second; the wait's result is ignored, so the rest writes go out
  // even when the program is ending.
  WaitSeconds(exp, 0.5f);
  if (exp.svc.sim) simlink::WritePushWrites(*exp.svc.sim, exp.sim.ExpVarTable, simlink::kSlewForwardRateAtRest);
}

void StopPushAtOnce(state::ExpContext& exp, simlink::PushKind kind) noexcept {
  // Writes only: no wait and no pump, so it can run while the program unwinds.
  simlink::StopPushAtOnce(exp.svc.sim, exp.sim.ExpVarTable, kind);
}

void WriteStateFlag(state::ExpContext& exp, std::uint8_t value) { WriteBatch(exp, {{ExpVar::StateFlag, value}}); }

bool WaitSeconds(state::ExpContext& exp, float seconds) {
  // Without a clock or pump there is no wait: true unless QuitRequested is 1.
  if (!exp.svc.clock || !exp.svc.pump) return exp.frame.QuitRequested != 1;
  // The quit check ends the wait early; each round makes a fast read.
  const simlink::WaitHooks hooks{*exp.svc.clock, *exp.svc.pump, [&exp] { return exp.frame.QuitRequested == 1; },
                                 nullptr, [&exp] { ReadFlightStateFast(exp); }};
  return simlink::WaitSeconds(hooks, seconds);
}

}  // namespace vx::callout
