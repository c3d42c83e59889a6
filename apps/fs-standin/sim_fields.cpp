/*
 * Maps the field names a flight script uses onto writes in the simulator's variable area. Each
 * kFields entry pairs a name with a FieldKind and an apply function that turns a value in script
 * units (degrees, feet, knots, percent, eighths) into the area's fixed-point encoding; some
 * entries also carry a range and a function that reads the value back. FindSimField looks names up
 * in the table, and WriteDefaultState uses it to set an on-ground starting state, then writes tank
 * capacities, wind bands and one more value directly.
 */
#include "sim_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::standin {
namespace {

// The simulator keeps heights in metres; a script's feet are international feet, so that
// 20000 ft is 6096 m, as in the simulator, and a whole number of feet reads back whole
// through the programs' 3.28084 feet a metre (which is a little more than 1 / 0.3048).
constexpr double kMetresPerFoot = 0.3048;
constexpr double kLatitudeDegreesPerUnit = 8.9984275577e-6;
constexpr double kLongitudeDegreesPerUnit = 8.381903171539e-8;
// 2^32, the weight of the high half when a value is split into two 32-bit halves.
constexpr double kTwo32 = 4294967296.0;

// llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int64_t Round(double v) { return static_cast<std::int64_t>(std::llround(v)); }

// A 64-bit position value as its low and high 32-bit halves.
void SetInt64(platform::SimVariableArea& a, std::int32_t lowOffset, double value) {
  // The halves hold no more than 64 bits: the date line's -180 degrees lands on the lowest.
  constexpr double kTwo63 = 9223372036854775808.0;
  // floor rather than truncation sends a negative value to the next lower integer: -1.5 becomes
  // -2, whose halves are 0xFFFFFFFE and -1.
  const double f = std::floor(value);
  const std::int64_t v = f >= kTwo63    ? std::numeric_limits<std::int64_t>::max()
                         : f <= -kTwo63 ? std::numeric_limits<std::int64_t>::min()
                                        : static_cast<std::int64_t>(f);
  // The low half is masked to 32 bits; the high half comes from an arithmetic shift, so it keeps
  // the sign.
  a.Set(lowOffset, 4, v & 0xFFFFFFFF);
  a.Set(lowOffset + 4, 4, v >> 32);
}

double AltitudeMetres(const platform::SimVariableArea& a) {
  // The high half, read signed, gives whole metres and the unsigned low half gives the fraction: a
  // high half of 6096 with a low half of 0x80000000 gives 6096.5 m.
  return static_cast<double>(a.GetSigned(0x0574, 4)) + static_cast<double>(a.GetUnsigned(0x0570, 4)) / kTwo32;
}

// fmod keeps the sign of its first argument, so a negative result is moved up by a full turn: -30
// gives 330 and 720 gives 0.
double Wrap360(double deg) {
  double d = std::fmod(deg, 360.0);
  return d < 0 ? d + 360.0 : d;
}

// Eighths are rounded and clamped to 0..8, at 0x2000 each, so 4 gives 0x8000; full cover is 0xFFFF
// because 8 × 0x2000 would not fit in the 2 bytes written.
std::int64_t CoverCode(double eighths) {
  const auto e = std::clamp<std::int64_t>(Round(eighths), 0, 8);
  return e == 8 ? 0xFFFF : e * 0x2000;
}

void SetTankPercent(FieldTarget& t, std::size_t tank, double percent) {
  // The shift that Simulator::Write recorded for this tank is added to the scripted level, and the
  // sum is clamped to 0..kFullTankLevel: 50% with a shift of -1000 gives kFullTankLevel / 2 -
  // 1000.
  const std::int64_t level = Round(percent * kFullTankLevel / 100.0) + t.tankLevelShift[tank];
  t.area.Set(kFuelTanks[tank].levelOffset, 4, std::clamp<std::int64_t>(level, 0, kFullTankLevel));
}

template <std::size_t Tank>
void ApplyTank(FieldTarget& t, double v) {
  SetTankPercent(t, Tank, v);
}

template <std::int32_t Offset, std::int32_t Size>
void ApplyRaw(FieldTarget& t, double v) {
  t.area.Set(Offset, Size, Round(v));
}

template <std::int32_t Offset, std::int32_t Size, int Scale>
void ApplyScaled(FieldTarget& t, double v) {
  t.area.Set(Offset, Size, Round(v * Scale));
}

// Cloud layer: top and base in feet, cover in eighths.
template <std::int32_t TopOffset>
void ApplyCloudTop(FieldTarget& t, double feet) {
  // In each cloud block the top is at TopOffset, the base at +2 and the cover at +4, each 2 bytes;
  // 5000 ft is written as 1524 m.
  t.area.Set(TopOffset, 2, Round(feet * kMetresPerFoot));
}
template <std::int32_t TopOffset>
void ApplyCloudBase(FieldTarget& t, double feet) {
  t.area.Set(TopOffset + 2, 2, Round(feet * kMetresPerFoot));
}
template <std::int32_t TopOffset>
void ApplyCloudCover(FieldTarget& t, double eighths) {
  t.area.Set(TopOffset + 4, 2, CoverCode(eighths));
}

double ReadLatitude(const platform::SimVariableArea& a) {
  const double high = static_cast<double>(a.GetSigned(0x0564, 4));
  // The reverse of ApplyLatitude: (high + low / 2^32) multiplied by the degrees per unit.
  return (high + static_cast<double>(a.GetUnsigned(0x0560, 4)) / kTwo32) * kLatitudeDegreesPerUnit;
}
double ReadLongitude(const platform::SimVariableArea& a) {
  const double high = static_cast<double>(a.GetSigned(0x056C, 4));
  return (high + static_cast<double>(a.GetUnsigned(0x0568, 4)) / kTwo32) * kLongitudeDegreesPerUnit;
}
double ReadAltitude(const platform::SimVariableArea& a) { return AltitudeMetres(a) / kMetresPerFoot; }
double ReadHeading(const platform::SimVariableArea& a) {
  // The unsigned 32-bit value is a fraction of a full turn: 0x40000000 reads back as 90.
  return static_cast<double>(a.GetUnsigned(0x0580, 4)) / kTwo32 * 360.0;
}

void ApplyLatitude(FieldTarget& t, double deg) { SetInt64(t.area, 0x0560, deg / kLatitudeDegreesPerUnit * kTwo32); }
// The full circle spans the 64-bit value, so 180 east is 180 west.
void ApplyLongitude(FieldTarget& t, double deg) {
  // This wraps into [-180, 180): 190 becomes -170 and 180 becomes -180.
  const double wrapped = Wrap360(deg + 180.0) - 180.0;
  SetInt64(t.area, 0x0568, wrapped / kLongitudeDegreesPerUnit * kTwo32);
}
// Metres are stored with 32 fractional bits: 1000 ft is 304.8 m, so the high half is 304 and the
// low half about 0.8 of 2^32.
void ApplyAltitude(FieldTarget& t, double feet) { SetInt64(t.area, 0x0570, feet * kMetresPerFoot * kTwo32); }
void ApplyHeightAboveGround(FieldTarget& t, double feet) {
  // It subtracts the height from the altitude already in the area, so that altitude must be
  // written first; the defaults do this, and alt 21 with agl 0 gives round(6.4008) = 6.
  t.area.Set(0x0B4C, 2, Round(AltitudeMetres(t.area) - feet * kMetresPerFoot));
}
void ApplyHeading(FieldTarget& t, double deg) {
  // Wrap360 keeps the fraction below 1, so the floored value fits in 32 bits: 90 gives 0x40000000.
  t.area.Set(0x0580, 4, static_cast<std::int64_t>(std::floor(Wrap360(deg) / 360.0 * kTwo32)));
}
// Degrees become a signed 16-bit fraction of a turn: -7 gives round(-1274.3) = -1274.
void ApplyMagneticVariation(FieldTarget& t, double deg) { t.area.Set(0x02A0, 2, Round(deg * 65536.0 / 360.0)); }
// Knots become metres per second with 16 fractional bits: 100 kt is 51.444 m/s, which is written
// as 3371463.
void ApplyGroundSpeed(FieldTarget& t, double kt) { t.area.Set(0x02B4, 4, Round(kt * 1852.0 / 3600.0 * 65536.0)); }
// 0.8 is written as 16384.
void ApplyMach(FieldTarget& t, double mach) { t.area.Set(0x11C6, 2, Round(mach * 20480.0)); }
// The sign is inverted: 1000 fpm divided by 3.2809475 is 304.79, written as -305.
void ApplyVerticalSpeed(FieldTarget& t, double fpm) { t.area.Set(0x0842, 2, Round(-fpm / 3.2809475)); }
void ApplyGear(FieldTarget& t, double down) {
  const double d = std::clamp(down, 0.0, 1.0);
  // The first value is either fully down (16383) or up, switching at 0.5; the other three follow
  // the value in proportion, so 0.25 gives 0 and 4096.
  t.area.Set(0x0BE8, 4, d >= 0.5 ? 16383 : 0);
  for (std::int32_t off : {0x0BEC, 0x0BF0, 0x0BF4}) t.area.Set(off, 4, Round(d * 16383));
}
void ApplyPercent16383(FieldTarget& t, std::int32_t offset, std::int32_t size, double pct) {
  // The percentage is clamped to 0..100 and scaled to 0..16383, so 50 gives round(8191.5) = 8192.
  t.area.Set(offset, size, Round(std::clamp(pct, 0.0, 100.0) * 16383 / 100.0));
}
void ApplyFlaps(FieldTarget& t, double pct) { ApplyPercent16383(t, 0x0BDC, 4, pct); }
void ApplySpoiler(FieldTarget& t, double pct) { ApplyPercent16383(t, 0x0BD0, 4, pct); }
// Throttle and N1 use 16384 for 100% and are not clamped: 110 gives 18022.
void ApplyThrottle(FieldTarget& t, double pct) { t.area.Set(0x088C, 2, Round(pct * 16384 / 100.0)); }
void ApplyN1(FieldTarget& t, double pct) { t.area.Set(0x0898, 2, Round(pct * 16384 / 100.0)); }
// Fixed point with 8 fractional bits: 15 °C is written as 3840.
void ApplyTemperature(FieldTarget& t, double c) { t.area.Set(0x11D0, 2, Round(c * 256)); }
void ApplyDewPoint(FieldTarget& t, double c) { t.area.Set(0x04C8, 2, Round(c * 256)); }
// Sixteenths of a hectopascal: 1013 is written as 16208.
void ApplyQnh(FieldTarget& t, double hpa) { t.area.Set(0x0EC6, 2, Round(hpa * 16)); }
void ApplyWindDirection(FieldTarget& t, double deg) {
  // The mask keeps a direction just under 360 in range: 359.999 rounds to 65536 and is written as
  // 0.
  t.area.Set(0x0E92, 2, Round(Wrap360(deg) * 65536.0 / 360.0) & 0xFFFF);
}
void ApplySurfaceWindDirection(FieldTarget& t, double deg) {
  t.area.Set(0x0EF2, 2, Round(Wrap360(deg) * 65536.0 / 360.0) & 0xFFFF);
}
void ApplyTurbulence(FieldTarget& t, double v) {
  // The same value goes to all four places.
  for (std::int32_t off : {0x0ED2, 0x0EDE, 0x0EEA, 0x0EF4}) t.area.Set(off, 2, Round(v));
}
void ApplyAllTanks(FieldTarget& t, double pct) {
  // Every tank gets the same percentage, including tanks whose capacity is 0.
  for (std::size_t i = 0; i < kFuelTanks.size(); ++i) SetTankPercent(t, i, pct);
}
// Eight fractional bits: 6.7 is written as round(1715.2) = 1715.
void ApplyFuelWeight(FieldTarget& t, double lbsPerGallon) { t.area.Set(0x0AF4, 2, Round(lbsPerGallon * 256)); }

constexpr SimField kFields[] = {
    {"lat", FieldKind::Linear, ApplyLatitude, -90, 90, ReadLatitude},
    {"lon", FieldKind::Linear, ApplyLongitude, -180, 180, ReadLongitude},
    {"alt", FieldKind::Linear, ApplyAltitude, -2000, 200000, ReadAltitude},
    {"agl", FieldKind::Linear, ApplyHeightAboveGround},
    {"hdg", FieldKind::Angle, ApplyHeading, -1e9, 1e9, ReadHeading},
    {"magvar", FieldKind::Linear, ApplyMagneticVariation},
    {"gs", FieldKind::Linear, ApplyGroundSpeed},
    {"tas", FieldKind::Linear, ApplyScaled<0x02B8, 4, 128>},
    {"ias", FieldKind::Linear, ApplyScaled<0x02BC, 4, 128>},
    {"mach", FieldKind::Linear, ApplyMach},
    {"vs", FieldKind::Linear, ApplyVerticalSpeed},
    {"onground", FieldKind::Step, ApplyRaw<0x0366, 2>},
    {"gear", FieldKind::Linear, ApplyGear},
    {"flaps", FieldKind::Linear, ApplyFlaps},
    {"spoiler", FieldKind::Step, ApplySpoiler},
    {"throttle", FieldKind::Linear, ApplyThrottle},
    {"n1", FieldKind::Linear, ApplyN1},
    {"temp", FieldKind::Linear, ApplyTemperature},
    {"dew", FieldKind::Linear, ApplyDewPoint},
    {"qnh", FieldKind::Linear, ApplyQnh},
    {"wind_dir", FieldKind::Angle, ApplyWindDirection},
    {"wind_speed", FieldKind::Linear, ApplyRaw<0x0E90, 2>},
    {"sfc_wind_dir", FieldKind::Angle, ApplySurfaceWindDirection},
    {"sfc_wind_speed", FieldKind::Linear, ApplyRaw<0x0EF0, 2>},
    {"turbulence", FieldKind::Step, ApplyTurbulence},
    {"precip_type", FieldKind::Step, ApplyRaw<0x04CC, 1>},
    {"precip_rate", FieldKind::Step, ApplyRaw<0x04CB, 1>},
    {"high_top", FieldKind::Linear, ApplyCloudTop<0x0E9A>},
    {"high_base", FieldKind::Linear, ApplyCloudBase<0x0E9A>},
    {"high_cover", FieldKind::Step, ApplyCloudCover<0x0E9A>},
    {"low_top", FieldKind::Linear, ApplyCloudTop<0x0EA2>},
    {"low_base", FieldKind::Linear, ApplyCloudBase<0x0EA2>},
    {"low_cover", FieldKind::Step, ApplyCloudCover<0x0EA2>},
    {"storm_top", FieldKind::Linear, ApplyCloudTop<0x0EAA>},
    {"storm_base", FieldKind::Linear, ApplyCloudBase<0x0EAA>},
    {"storm_cover", FieldKind::Step, ApplyCloudCover<0x0EAA>},
    {"fuel", FieldKind::Linear, ApplyAllTanks},
    {"fuel_centre1", FieldKind::Linear, ApplyTank<0>},
    {"fuel_centre2", FieldKind::Linear, ApplyTank<1>},
    {"fuel_centre3", FieldKind::Linear, ApplyTank<2>},
    {"fuel_ext1", FieldKind::Linear, ApplyTank<3>},
    {"fuel_ext2", FieldKind::Linear, ApplyTank<4>},
    {"fuel_left_main", FieldKind::Linear, ApplyTank<5>},
    {"fuel_left_aux", FieldKind::Linear, ApplyTank<6>},
    {"fuel_left_tip", FieldKind::Linear, ApplyTank<7>},
    {"fuel_right_main", FieldKind::Linear, ApplyTank<8>},
    {"fuel_right_aux", FieldKind::Linear, ApplyTank<9>},
    {"fuel_right_tip", FieldKind::Linear, ApplyTank<10>},
    {"fuel_weight", FieldKind::Step, ApplyFuelWeight},
    {"zfw", FieldKind::Linear, ApplyScaled<0x3BFC, 4, 256>},
};

}  // namespace

std::span<const SimField> SimFields() { return kFields; }

// Searches the table in order and returns the first entry with that name, or nullptr when the name
// is unknown.
const SimField* FindSimField(std::string_view name) {
  for (const SimField& f : kFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void WriteDefaultState(platform::SimVariableArea& area) {
  // No tank shifts at start, so scripted and written levels agree.
  std::array<std::int64_t, 11> noShift{};
  FieldTarget t{area, noShift};
  const std::pair<std::string_view, double> defaults[] = {
      {"lat", 35.5494},      {"lon", 139.7798},   {"alt", 21},          {"agl", 0},
      {"hdg", 337},          {"magvar", -7},      {"gs", 0},            {"tas", 0},
      {"ias", 0},            {"mach", 0},         {"vs", 0},            {"onground", 1},
      {"gear", 1},           {"flaps", 0},        {"spoiler", 0},       {"throttle", 0},
      {"n1", 0},             {"temp", 15},        {"dew", 10},          {"qnh", 1013},
      {"wind_dir", 340},     {"wind_speed", 8},   {"sfc_wind_dir", 340}, {"sfc_wind_speed", 8},
      {"turbulence", 0},     {"precip_type", 0},  {"precip_rate", 0},   {"high_top", 27000},
      {"high_base", 25000},  {"high_cover", 2},   {"low_top", 5000},    {"low_base", 3000},
      {"low_cover", 4},      {"storm_top", 0},    {"storm_base", 0},    {"storm_cover", 0},
      {"fuel_weight", 6.7},  {"zfw", 300000},
  };
  // Every name in the list above is in kFields, so the dereference never meets nullptr; a misspelt
  // name added to the list would.
  for (const auto& [name, value] : defaults) FindSimField(name)->apply(t, value);

  // Tank capacities (gallons) of a wide-body twin; the outer tanks are absent.
  const std::int32_t capacities[11] = {12000, 0, 0, 0, 0, 6000, 0, 0, 6000, 0, 0};
  for (std::size_t i = 0; i < kFuelTanks.size(); ++i) {
    // Each tank's capacity is held 4 bytes after its level; a tank with capacity starts half full
    // and one without starts empty.
    area.Set(kFuelTanks[i].levelOffset + 4, 4, capacities[i]);
    area.Set(kFuelTanks[i].levelOffset, 4, capacities[i] > 0 ? kFullTankLevel / 2 : 0);
  }

  // Wind bands (metres): surface 0-600, lower 600-3000, middle 3000-6000, upper top 12000.
  area.Set(0x0ECA, 2, 600);
  area.Set(0x0ECC, 2, 0);
  area.Set(0x0ED6, 2, 3000);
  area.Set(0x0ED8, 2, 600);
  area.Set(0x0EE2, 2, 6000);
  area.Set(0x0EE4, 2, 3000);
  area.Set(0x0EEE, 2, 12000);

  area.Set(0x31F4, 4, 3);  // pushback off
}

}  // namespace vx::standin
