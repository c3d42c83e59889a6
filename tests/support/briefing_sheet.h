#pragma once
// VexlorPro's take-off briefing sheet on the X display, signed as the captain does: its
// keys of the flight work once it has gone.
#include "support/x11_desktop.h"

namespace vx::test {

// Captain Signature clicked, Yes to "ＴＯＢ確定" and OK to the time prompt on the ground,
// again while the sheet was not yet taking input; whether the sheet has gone.
bool SignBriefingSheet(X11Desktop& desktop);

}  // namespace vx::test
