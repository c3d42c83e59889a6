#pragma once
// The body of the flight window's heartbeat: follows the flight and serves the pending
// announcement request.
#include <cstdint>

namespace vx::state {
struct ProContext;
}

namespace vx::announce {

// One heartbeat tick. Every other call refreshes the cabin strip's progress text; every call
// follows the simulator link and the call-out program (FollowFlightLinks); unless
// the flight window has closed or a tick is still being served, it then follows the
// flight (progress, window position, landing signal file, music, radio chatter, the
// fifteen-minute call) and serves AnnounceRequest: a sound or window command (50 to 59),
// a group of the ground or in-flight table (10 to 19), or "next" (20), taken from the
// pending requests (state::TakeRequest); a tick whose landing signal file has come serves
// request 15 instead, and the pending one waits for the next tick. A request asked for
// while the tick runs stays for a later tick. However the tick ends, AnnounceAbort and
// DispatcherBusy are cleared; an error is shown once in a box, after the running group's
// clean-up.
void ServiceAnnouncementRequest(state::ProContext& pro);

// When the call-out program has written vexlorLND.cfg: the file deleted, then one pump;
// true when it was there (the tick then serves request 15).
bool CheckLandingSignalFile(state::ProContext& pro);

// Serves one request (10 to 19, 20, 50 to 59; any other does nothing).
void ServeRequest(state::ProContext& pro, std::int16_t request);
// Takes the pending request and serves it (the last step of a tick; also for tests of the
// tables).
void ServeAnnounceRequest(state::ProContext& pro);

}  // namespace vx::announce
