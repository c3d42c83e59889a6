/*
 * Waits that keep Qt's event loop running. Both public calls go through PumpUntilTime, which
 * handles events for up to 20 ms a turn and sleeps 2 ms, until the condition holds or the deadline
 * passes. PumpUntil lengthens its limit with Limit; PumpFor passes a condition that never holds,
 * so it pumps for exactly the span.
 */
#include "support/pump_waits.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

#include "support/time_limits.h"

namespace vx::test {
namespace {

bool PumpUntilTime(const std::function<bool()>& done, std::chrono::steady_clock::time_point end) {
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return PumpUntilTime(done, std::chrono::steady_clock::now() + Limit(limit));
}

void PumpFor(std::chrono::milliseconds span) {
  PumpUntilTime([] { return false; }, std::chrono::steady_clock::now() + span);
}

}  // namespace vx::test
