#pragma once
// The key mode of the main program and the viewpoint program that mode 1 serves.
#include <cstdint>

#include "simlink/key_input_mode.h"

namespace vx::state {
struct ProContext;
}

namespace vx::mainwindow {

using simlink::SetKeyInputMode;

// Enters the viewpoint mode from whatever mode the program is in (the main window's or a
// flight's), remembering it for LeaveViewpointMode.
void EnterViewpointMode(state::ProContext& pro);
// Back to the mode the program was in before the viewpoint mode.
void LeaveViewpointMode(state::ProContext& pro);

// 視点設定: the viewpoint mode, with the viewpoint program started when none runs or is
// being started (Ocumo.cfg written first). The mode holds from the click for as long as the
// program it starts runs. The keys typed for a viewpoint program that has ended are
// dropped before the start, so that the new one acts on every key typed from the click on
// and on none before it. A program that cannot be started is told in a box.
void StartViewpointProgram(state::ProContext& pro);

// Whether the process of the viewpoint program started from the main window still runs.
bool ViewpointProgramRunning(state::ProContext& pro);

// The viewpoint mode does not outlive the viewpoint program: once it has ended the mode
// returns to the one before it (a program that a click is still starting has not ended).
// True when it did now.
bool EndViewpointModeWhenDone(state::ProContext& pro);

}  // namespace vx::mainwindow
