#pragma once
// The companion programs a run of the main program starts, the viewpoint program (Ocumo,
// from 視点設定) and the call-out program (VexlorEXP, by each flight), told to end and
// awaited: the flight's end and the program's end both end them here.
namespace vx::state {
struct ProContext;
}
namespace vx::ui {
class StepsThatGoOn;
}

namespace vx::mainfiles {

enum class Companion { Viewpoint, CallOut };

// The companion of this run, told to end by the deletion of its control file (Ocumo.cfg,
// vexlorEXP.cfg): awaited up to its limit, the file deleted again each round (a call-out
// program that had not yet looked for it would write its defaults and run on), and closed
// when it still runs; its file goes once it has. A wait taken up again for the same
// process (the program's end inside the flight's, or once the program's events are over)
// goes on from where it was: a wait keeps its deadline. While the program's events run they
// go on during the wait, which the clock measures; once they are over, the wait is for the
// process alone, a round at a time. A call-out program that ends by itself has stopped its
// push; one that has to be closed while a push handed to it may be under way has the push
// stopped through this program's link, with the call-out program's own stop writes. True
// when it ended by itself (or none ran).
bool EndCompanionProgram(state::ProContext& pro, Companion which);

// The companions told to end: the hand-over files deleted (Ocumo.cfg and vexlorEXP.cfg tell
// both programs to end at once, vexlorPB.cfg stops a push under way; a window's events
// pumped after each). Each deletion runs whatever an earlier one met; what failed is kept in
// `steps`, named. A companion's wait counts from its tell: the end's work between the two
// (the sound's stop among it) is inside its limit, not added to it.
void TellCompanionProgramsToEnd(state::ProContext& pro, ui::StepsThatGoOn& steps);
// Then the viewpoint program and the call-out program awaited, each by EndCompanionProgram.
void AwaitCompanionPrograms(state::ProContext& pro, ui::StepsThatGoOn& steps);
// Both, in turn: the companions' end. Run again, it goes on where it was.
void EndCompanionPrograms(state::ProContext& pro, ui::StepsThatGoOn& steps);

}  // namespace vx::mainfiles
