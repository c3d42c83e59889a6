#pragma once
// What a running flight depends on outside the main program: the simulator link and the
// call-out program the flight window started.
namespace vx::state {
struct ProContext;
}

namespace vx::announce {

// On every heartbeat of a running flight window (not before the simulator has been
// connected, nor after the window has closed): a simulator link that has gone is told once
// ("ＦＳが実行されていません") and started again, as soon as the simulator answers, with
// whatever simulator window is found then; and the call-out program is followed
// (FollowCallOutProgram).
void FollowFlightLinks(state::ProContext& pro);

// A call-out program of this flight that has ended by itself (its control file
// vexlorEXP.cfg still there) is told once (kCallOutProgramEnded) and not started again. A
// push it left in the middle (killed, crashed) is stopped through this program's link, its
// file taken away, and the box says so on a second line (kPushStoppedAtCallOutEnd).
void FollowCallOutProgram(state::ProContext& pro);
inline constexpr const char* kCallOutProgramEnded = "VexlorEXPが終了しました。";
inline constexpr const char* kPushStoppedAtCallOutEnd = "プッシュバックの途中だったため、プッシュバックを中止しました。";

// Whether the call-out program is there to take a hand-over of the flight (vexlorPB.cfg,
// EyeCheck.cfg, EyeCargo.cfg, EyeDoor.cfg, EyeView.cfg) now: the flight started one, it
// runs, and this program has not seen it end nor told it to. Its end is followed first, so
// that an end not told yet is told here.
bool CallOutProgramThere(state::ProContext& pro);

// The words that say, after what could not be done, why: no call-out program to do it.
inline constexpr const char* kNoCallOutProgram = "（VexlorEXPなし）";

// Whether the simulator link of the flight, once up, is down now (the simulator gone and
// not taken up again); told at once, also while an announcement plays and the heartbeat
// does not follow the link.
bool SimulatorGone(state::ProContext& pro);
// The words that say, after what waits, why it cannot go on: no simulator.
inline constexpr const char* kNoSimulator = "（ＦＳなし）";

}  // namespace vx::announce
