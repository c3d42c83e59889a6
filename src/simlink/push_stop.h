#pragma once
// The writes that stop a push: the call-out program's own stop at the end of a push (and at
// its end in the middle of one), and the main program's, when it has had to close a
// call-out program that did not end by itself while a push may have been under way. Both
// programs write them from here, each through its own link.
#include <cstdint>
#include <span>

#include "state/exp_var_table.h"

namespace vx::platform {
class SimIpcClient;
}

namespace vx::simlink {

// The simulator's own pushback (vexlorPB.cfg's pushback mode 1) or a slew push (any other).
enum class PushKind { SimulatorPushback, SlewPush };
PushKind PushKindOfMode(std::int32_t pushbackMode);

struct PushWrite {
  state::ExpVar var;
  std::int32_t value;
};

// The simulator's pushback stopped (state 3).
inline constexpr PushWrite kSimPushbackStop[] = {{state::ExpVar::PushbackState, 3}};
// The slew push's rates back to rest and the slew mode off.
inline constexpr PushWrite kSlewPushStop[] = {
    {state::ExpVar::SlewRate05E4, 0}, {state::ExpVar::SlewRate05E6, 0},      {state::ExpVar::SlewByte05EB, 0},
    {state::ExpVar::SlewByte05ED, 0}, {state::ExpVar::SlewRate05EE, 16384}, {state::ExpVar::SlewModeWrite, 0}};
// The slew's forward rate at rest, written after the stop (the call-out program's stop at
// the end of a push waits half a second between the two).
inline constexpr PushWrite kSlewForwardRateAtRest[] = {{state::ExpVar::SlewRate05E8, 16384}};

// One batched write of `writes`, each at its variable's offset and size in `table` (the low
// bytes of the value).
void WritePushWrites(platform::SimIpcClient& sim, const state::ExpVarPairs& table, std::span<const PushWrite> writes);

// The push stopped by writes alone, with no wait: the stop of `kind`, and for a slew push
// its forward rate at rest. Nothing is raised: a simulator that cannot be told is gone with
// its link.
void StopPushAtOnce(platform::SimIpcClient* sim, const state::ExpVarPairs& table, PushKind kind) noexcept;

}  // namespace vx::simlink
