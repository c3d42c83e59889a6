#pragma once
// RandomFlight.cfg taken into the main program's tables and route.
namespace vx::state {
struct ProContext;
}

namespace vx::mainfiles {

// At Start when "\RandomFlight.cfg" exists: imports the flight into the briefing, the
// airline slot 139 (when the flight's airline is 139), the airport slots 198 and 199 and
// the route, then applies the route. A file that cannot be read or parsed is reported in
// a message box, nothing is imported and the file stays where it is. True when the flight
// was imported.
bool LoadRandomFlight(state::ProContext& ctx);

// At the exit's save: deletes "\RandomFlight.cfg" only when it is the file this run took
// in (the same text). A file the program could not read, or one placed since, stays where
// it is for the next Start. A file error of the delete reaches the caller.
void DeleteTakenRandomFlight(state::ProContext& ctx);

}  // namespace vx::mainfiles
