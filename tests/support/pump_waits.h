#pragma once
// Waits of a test that runs the application's event loop while it waits (Qt's sockets,
// timers and signal notifiers deliver only then).
#include <chrono>
#include <functional>

namespace vx::test {

// Runs the application's event loop until `done` holds or `limit` (test::Limit of it in
// this build) has passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Runs the application's event loop for `span`, in any build: for what a test needs to
// see not happen, or work that takes a while.
void PumpFor(std::chrono::milliseconds span);

}  // namespace vx::test
