/*
 * Sets the key mode and gives the key hook its swallow list, which depends only on the new mode.
 */
#include "simlink/key_input_mode.h"

#include <vector>

#include "platform/key_hook.h"
#include "simlink/eye_keys.h"
#include "state/pro_context.h"

namespace vx::simlink {

void SetKeyInputMode(state::ProContext& pro, std::int16_t mode) {
  pro.main.KeyInputMode = mode;
  // This runs before the hook check, so leaving viewpoint mode drops queued eye keys even without
  // a key hook.
  if (mode != kKeyModeViewpoint) DropEyeKeys(pro, kEyeKeyModeEnded);  // no viewpoint program to take them
  if (!pro.svc.keyHook) return;
  std::vector<int> keys;
  if (mode == kKeyModeViewpoint) {
    keys = {kVkEsc, kVkTab};
    for (int k = kVkKeypad0; k <= kVkKeypad9; ++k) keys.push_back(k);
  }
  pro.svc.keyHook->SetSwallowCandidates(keys);
}

}  // namespace vx::simlink
