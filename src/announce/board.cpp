/*
 * Builds a flight board's values from the briefing and route state and starts the board through
 * datafiles. The board's process id goes into BoardTaskId so later calls can close the board.
 * ShowFlightBoard first stores the board name of the other route airport, then closes any board
 * still up, then shows the new one. A board file that cannot be written is reported through
 * TellWriteFailure. CloseDepartureBoard closes through the engine's waits, while
 * CloseDepartureBoardNow closes at once.
 */
#include "announce/board.h"

#include <filesystem>
#include <optional>

#include "announce/engine_waits.h"
#include "datafiles/table_entries.h"
#include "mainfiles/told_writes.h"
#include "platform/process.h"
#include "state/pro_context.h"

namespace vx::announce {
namespace {

constexpr std::string_view kBadAirport = "空港番号が正しくありません";
// The box's texts for a board file that cannot be written, one for each kind of board: the board
// is not shown and the announcement goes on.
constexpr mainfiles::WriteMeaning kDeparturesBoardUnwritten{
    "パタパタ表示", "出発案内板（Vovu）に渡すファイルです。\n案内板は表示しません。アナウンスはそのまま続けます。"};
constexpr mainfiles::WriteMeaning kArrivalsBoardUnwritten{
    "パタパタ表示", "到着案内板（Vovu）に渡すファイルです。\n案内板は表示しません。アナウンスはそのまま続けます。"};

}  // namespace

datafiles::BoardFlight FlightBoardValues(const state::ProContext& pro, std::string_view kind) {
  const bool departures = kind == datafiles::kDeparturesBoard;
  const auto& tob = pro.briefing.TobBriefing;
  // events[0] is the departure and events[1] the scheduled arrival, so each board shows the local
  // time of its own event.
  const auto& time = pro.briefing.BriefingTimes.events[departures ? 0 : 1];
  datafiles::BoardFlight flight;
  flight.kind = std::string(kind);
  flight.gate = departures ? tob.DepartureGate : pro.main.ArrivalGate;
  flight.airlineSlot = pro.briefing.SelectedAirlineIndex;
  flight.flightNumber = tob.FlightNumber;
  flight.hour = time.localHour;
  flight.minute = time.localMinute;
  // Both route airports go in as table slot text whatever the kind; FlightBoardValues checks
  // neither slot.
  flight.airportSlots = {datafiles::TableSlotText(pro.files.RouteAirports[0].slot),
                         datafiles::TableSlotText(pro.files.RouteAirports[1].slot)};
  flight.destinationName = pro.files.BoardDestinationName;
  flight.originName = pro.files.BoardOriginName;
  flight.arrivalDelayClass = pro.files.ArrivalDelayClass;
  return flight;
}

datafiles::BoardShown ShowFlightBoard(state::ProContext& pro, std::string_view kind) {
  const bool departures = kind == datafiles::kDeparturesBoard;
  state::FilesState& files = pro.files;
  // A departures board names the destination (RouteAirports[1]) and an arrivals board the origin
  // ([0]). When that slot is not a table slot, the call returns pid 0 with the airport fault
  // before any name is set or any board is closed.
  const std::optional<int> other = datafiles::TableSlot(files.RouteAirports[departures ? 1 : 0].slot);
  if (!other) return {0, std::string(kBadAirport)};
  (departures ? files.BoardDestinationName : files.BoardOriginName) =
      datafiles::AirportEntry(files.AirportTable, other).空港名パタパタ;
  // Only one board runs: one still up is closed before the new one starts.
  CloseDepartureBoardNow(pro);
  const mainfiles::WriteMeaning& unwritten = departures ? kDeparturesBoardUnwritten : kArrivalsBoardUnwritten;
  const datafiles::BoardServices services{
      *pro.svc.paths, *pro.svc.clock, *pro.svc.pump, *pro.svc.random, *pro.svc.processes,
      [&pro, &unwritten](const std::filesystem::path& file, const runtime::RuntimeError& error) {
        mainfiles::TellWriteFailure(pro, file, unwritten, error);
      }};
  datafiles::BoardShown shown = ShowDepartureBoard(services, FlightBoardValues(pro, kind), files.AirportTable);
  // The pid is stored whatever it is; RunArrivalFinal tests BoardTaskId against 0 to take down a
  // board that a cut guidance left up.
  files.BoardTaskId = shown.pid;
  return shown;
}

void CloseDepartureBoard(state::ProContext& pro) {
  // The close waits through EngineWaitSeconds, so events are pumped and route progress updates
  // while the board goes down.
  datafiles::CloseDepartureBoard(
      *pro.svc.processes, [&pro](float seconds) { EngineWaitSeconds(pro, seconds); }, pro.files.BoardTaskId);
}

void CloseDepartureBoardNow(state::ProContext& pro) {
  // Without a process service nothing is closed.
  if (pro.svc.processes) datafiles::CloseDepartureBoardNow(*pro.svc.processes, pro.files.BoardTaskId);
}

}  // namespace vx::announce
