/*
 * Stops a push with batched state writes through the given link. The push kind picks either the
 * simulator-pushback stop or the two-part slew stop, and any failure is swallowed.
 */
#include "simlink/push_stop.h"

#include "platform/sim_ipc_client.h"

namespace vx::simlink {

PushKind PushKindOfMode(std::int32_t pushbackMode) {
  // Only mode 1 is the simulator's pushback; 0, 2 and any other value mean a slew push.
  return pushbackMode == 1 ? PushKind::SimulatorPushback : PushKind::SlewPush;
}

void WritePushWrites(platform::SimIpcClient& sim, const state::ExpVarPairs& table, std::span<const PushWrite> writes) {
  sim.BeginRequest();
  for (const PushWrite& w : writes) {
    const state::ExpVarPair p = table[state::Index(w.var)];
    // Only p.size bytes of the value are sent; with size 2, a value of 16384 sends its low two
    // bytes.
    sim.WriteStateData(p.offset, p.size, &w.value);  // little-endian: the low bytes go
  }
  sim.SendRequest();
}

void StopPushAtOnce(platform::SimIpcClient* sim, const state::ExpVarPairs& table, PushKind kind) noexcept {
  if (!sim) return;
  try {
    if (kind == PushKind::SimulatorPushback) {
      WritePushWrites(*sim, table, kSimPushbackStop);
      return;
    }
    // The slew stop and the forward rate go out as two separate requests, with no wait between
    // them.
    WritePushWrites(*sim, table, kSlewPushStop);
    WritePushWrites(*sim, table, kSlewForwardRateAtRest);
  } catch (...) {
    // The end goes on.
  }
}

}  // namespace vx::simlink
