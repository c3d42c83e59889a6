#pragma once
// The flight's three records written from the main program's state at the flight's end
// (datafiles/flight_report.h). A record that cannot be written (a full disk, a missing or
// closed folder) is not lost: the flight's values are kept in the program and the record is
// written at the next chance (the next flight's end, a save, the Start, the program's end),
// and the user is told what waits, why, and what lets it be written.
#include <filesystem>
#include <optional>

#include "datafiles/flight_report.h"

namespace vx::state {
struct ProContext;
}

namespace vx::mainfiles {

// The values the records print, as the program holds them now.
datafiles::FlightReportInputs FlightReportInputsOf(const state::ProContext& pro);

// At the flight's end: the flight's three records, with its values as they are now and the
// PC's time, join the records that wait to be written.
void KeepFlightRecords(state::ProContext& pro);

// Whether the program goes on after this chance to write the records that wait (they stay
// for the next), or ends (what cannot be written is lost).
enum class RecordsChance { NotTheLast, Last };

// Writes every record that waits, oldest flight first, pumping the window events after each
// file; a values file of an older flight gives way to a newer flight's. What cannot be
// written is told in a box "フライトレポート" naming each file and why, and what lets it be
// written, and kept for the next chance; a retry that fails as told before is not told
// again. At the last chance it is lost, noted for the end to tell once its companion
// programs are over (NoteLostAtTheEnd). Records written that the user was told of are told
// as written: in a box, and at the last chance, whose box would hold the program's end, on
// the standard error. Gives the laid-out report of the latest flight when this call wrote
// it.
std::optional<std::filesystem::path> WriteWaitingFlightRecords(state::ProContext& pro, RecordsChance chance);

}  // namespace vx::mainfiles
