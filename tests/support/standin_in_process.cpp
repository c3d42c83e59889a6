/*
 * Wires one standin::Simulator to the platform interfaces the programs use: an IPC client, a
 * window finder, a key injector and a focus check. Each of these is a nested class that holds a
 * reference back to its InProcessStandin. Simulated time is the virtual clock's time since
 * construction. Each sent batch, key and bring-to-front first calls Catch to bring the simulator
 * up to that time. The shared fields running and windowHandle decide whether the simulator can be
 * reached.
 */
#include "support/standin_in_process.h"

#include <cstring>
#include <span>
#include <vector>

namespace vx::test {

namespace {
constexpr std::string_view kFrom = "test";
}

InProcessStandin::InProcessStandin(platform::VirtualClock& clock, const standin::SimulatorSettings& settings)
    : simulator(settings), clock_(clock), startNanos_(clock.MonotonicNanos()) {
  // Simulator time zero is the clock reading stored in startNanos_, so the first Catch continues
  // from here.
  simulator.Update(0);
}

// Elapsed nanoseconds become seconds: 1.5e9 ns since construction gives Update(1.5).
void InProcessStandin::Catch() { simulator.Update(static_cast<double>(clock_.MonotonicNanos() - startNanos_) / 1e9); }

std::int16_t InProcessStandin::Client::Start(std::int64_t window, std::int32_t size, std::int32_t) {
  started_ = false;
  // A stopped simulator, or a handle other than the finder's, returns 0 and leaves the link down.
  if (!owner_.running || window != owner_.windowHandle) return 0;
  started_ = owner_.simulator.StartLink(kFrom, size);
  return started_ ? 1 : 0;
}

bool InProcessStandin::Client::SendRequest() {
  std::vector<platform::SimBatchEntry> batch;
  // The swap empties pending_ up front, so entries queued for a batch that fails are dropped, not
  // resent.
  batch.swap(pending_);
  // Once running goes false, started_ stays false even after running returns, until the next
  // Start.
  if (!owner_.running) started_ = false;
  if (!started_) return false;
  ++batches;
  owner_.Catch();
  for (const platform::SimBatchEntry& e : batch) {
    if (owner_.keepEntries) owner_.entries.push_back(e);
    if (e.write) {
      owner_.simulator.Write(kFrom, e.offset, e.size, std::span<const std::uint8_t>(e.data, e.size > 0 ? e.size : 0));
    } else {
      std::uint8_t bytes[4] = {};
      // Reads go through a four-byte buffer, and only an Ok read with a positive size is copied to
      // the destination.
      if (owner_.simulator.Read(kFrom, e.offset, e.size, bytes) == platform::SimEntryStatus::Ok && e.size > 0) {
        std::memcpy(e.destination, bytes, static_cast<std::size_t>(e.size));
      }
    }
  }
  owner_.simulator.NoteViewChange();
  return true;
}

bool InProcessStandin::Client::Linked() {
  if (!owner_.running) started_ = false;
  return started_;
}

std::int64_t InProcessStandin::Finder::FindTopLevelWindow(std::string_view className) {
  if (owner_.onFindWindow) owner_.onFindWindow();
  // The hook runs before the check, so a test can stop or change the simulator right then and this
  // answer already shows it.
  return owner_.running && className == owner_.simulator.WindowClass() ? owner_.windowHandle : 0;
}

void InProcessStandin::Keys::KeyDown(int virtualKey) {
  owner_.Catch();
  owner_.simulator.Key(kFrom, virtualKey, true);
}

void InProcessStandin::Keys::KeyUp(int virtualKey) {
  owner_.Catch();
  owner_.simulator.Key(kFrom, virtualKey, false);
}

bool InProcessStandin::Focus::SimulatorInFront(std::int64_t simWindow) {
  return owner_.running && simWindow == owner_.windowHandle && owner_.simulator.InFront();
}

void InProcessStandin::Focus::BringSimulatorToFront(std::int64_t simWindow) {
  if (!owner_.running || simWindow != owner_.windowHandle) return;
  owner_.Catch();
  owner_.simulator.SetInFront(kFrom, true);
}

}  // namespace vx::test
