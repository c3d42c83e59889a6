#pragma once
// A finished flight's three records as values: everything they print, taken at the flight's
// end, and the records of finished flights that wait to be written.
#include <array>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "state/briefing_state.h"
#include "state/route_records.h"
#include "state/sim_values.h"

namespace vx::state {

// Everything the three records print, as the flight's end has it.
struct FlightReportInputs {
  std::string captainName;
  // FS date, ship, airline, flight number, cruise altitude, take-off runway, and the
  // weather texts the briefing sheet committed.
  TobBriefingValues tob;
  BriefingTimesValues times;
  RouteAirportsArray route;
  double routeDistanceKm = 0;
  // Left, right, centre and all tanks at departure: percent, pounds, gallons each.
  std::array<std::int32_t, 12> departureFuel{};
  state::FuelTotalsRecord fuel;  // live
  state::CloudLayerSet clouds;   // live
  std::int16_t outsideTemperature = 0;
  state::WindReading wind;
  std::uint8_t precipitationType = 0;  // 1 rain, 2 snow
  std::uint8_t precipitationRate = 0;
  std::string landingRunway;
  std::string approachType;
  std::string approachVariant;
  state::FlightMaximaRecord maxima;
  std::string timeDiffCorrection;  // "OFF": durations from the local times, else from GMT
};

// A finished flight whose records could not all be written (a full disk, a missing or
// closed folder): its values and the PC's time at its end (the report's name and dates), and
// which records still wait. Kept until each is written, or the program ends.
struct FinishedFlightRecords {
  FlightReportInputs values;
  platform::LocalDateTime endedAt;
  bool report = true;      // the laid-out report
  bool valuesFile = true;  // the values file
  bool log = true;         // the flight's line in the log
  // What the user was last told of the records that wait (the box's list of files and
  // why), so that a retry that fails alike is not told again.
  std::string told;
  bool Waits() const { return report || valuesFile || log; }
};

}  // namespace vx::state
