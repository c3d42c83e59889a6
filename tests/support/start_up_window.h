#pragma once
// VexlorPro's start-up window on the X display, passed as a person does: the captain's
// name typed into its box and Enter for START, again while the window was not yet taking
// input.
#include <chrono>
#include <string>

#include "support/x11_desktop.h"

namespace vx::test {

// Passes the start-up window until the window titled `next` shows (the main window, or a
// box of what comes after the start-up window); that window, or 0 when the start-up window
// or `next` never came. An empty `captain` leaves the box as it is.
X11Desktop::WindowId PassStartUpWindow(X11Desktop& desktop, const std::string& next,
                                       std::chrono::milliseconds limit, const std::string& captain = "");

}  // namespace vx::test
