#pragma once
#include <string_view>

// The flight resume snapshot: the whole main settings file saved as "FlightRestart.cfg"
// with its summary "FlightRestart内容.cfg", loaded back when the user resumes an
// interrupted flight, and deleted once the flight has ended.
namespace vx::state {
struct ProContext;
}

namespace vx::state {
struct TobBriefingValues;
}

namespace vx::mainfiles {

// After the ground groups G2, G3, G4 and the in-flight groups A1, A4: the snapshot, then
// its summary. False when the snapshot could not be written: a box names the file and why,
// says that this point of the flight is not kept for a resume and what lets it be written,
// and the flight goes on; no summary is written then.
bool SaveFlightRestart(state::ProContext& ctx);

// The flight window's resume: loads "FlightRestart.cfg" (not the mileage), takes
// `AircraftTypeCode` from the first two characters of the aircraft type text (kept
// when they are not a number) and deletes "BEGIN.cfg". Views the viewpoint program handed
// back that no settings file holds yet (taken back by the Start, so newer than the snapshot)
// stay over the snapshot's (KeepTakenBackEyeRetValues). False when the snapshot did not
// load (unreadable, another version or a damaged first line, a value that does not
// convert): the program then keeps the values it had, `ResumeRequested` is cleared and
// the box has said that the flight starts afresh.
bool LoadFlightRestart(state::ProContext& ctx);

// Whether `name` (letter case aside) is the snapshot's or its summary's: files of the
// flight's own, never opened, saved or named as the user's settings.
bool IsFlightRestartFileName(std::string_view name);

// `AircraftTypeCode` from the first two characters of the aircraft type text
// ("04 B75/76 ..."); kept when they are not a number.
void TakeAircraftTypeCode(state::TobBriefingValues& tob);

// The flight recorded (at the start of the final arrival group, with its records): its
// snapshot is no longer a point to resume from. Deletes the snapshot and its summary when
// the snapshot exists. A snapshot that cannot be deleted is marked as the recorded
// flight's (FinishedFlightSnapshot), so that this run does not offer it, and a box says
// so and that it is to be deleted; the group goes on.
void EndFlightRestart(state::ProContext& ctx);

// Whether "FlightRestart.cfg" is there to be offered for a resume: not when it is the
// snapshot of a flight this run recorded (deleted once more then, when it can be).
bool FlightRestartOffered(state::ProContext& ctx);

}  // namespace vx::mainfiles
