/*
 * Opens and closes the main program's four shared channels (eye, vol, stab, data), and writes
 * single commands and flags into the vol and stab channels. Each writer first records its value in
 * SimState, then returns whether the channel write succeeded.
 */
#include "simlink/main_channels.h"

#include "simlink/channels.h"
#include "simlink/eye_keys.h"
#include "state/pro_context.h"

namespace vx::simlink {

void OpenMainChannels(state::ProContext& pro) {
  const std::string& prefix = pro.svc.sharedMemoryPrefix;
  state::ChannelHandleSet& h = pro.sim.ChannelHandles;
  OpenEyeChannel(prefix, h.eye);
  OpenVolChannel(prefix, h.vol);
  OpenStabChannel(prefix, h.stab);
  OpenDataChannel(prefix, h.data);
}

void CloseMainChannels(state::ProContext& pro) {
  // Eye keys are dropped while the eye mapping is still open, because taking back a key that is
  // still in the channel reads and swaps the channel word.
  DropEyeKeys(pro, kEyeKeyModeEnded);
  state::ChannelHandleSet& h = pro.sim.ChannelHandles;
  CloseSharedMapping(h.eye);
  CloseSharedMapping(h.vol);
  CloseSharedMapping(h.stab);
  CloseSharedMapping(h.data);
}

bool SendViewStepCommand(state::ProContext& pro) {
  // QuietSound is copied from the engine on each send, so the whole vol record that goes out
  // carries the current value along with the step command.
  pro.sim.VolRecord.QuietSound = pro.engine.QuietSound;
  pro.sim.VolRecord.VolCommandCode = kVolViewStepCommand;
  return WriteVolChannel(pro.sim.VolRecord, pro.sim.ChannelHandles.vol);
}

bool SendQuietSound(state::ProContext& pro) {
  pro.sim.VolRecord.QuietSound = pro.engine.QuietSound;
  return WriteVolWord(kVolQuietWordOffset, pro.sim.VolRecord.QuietSound, pro.sim.ChannelHandles.vol);
}

bool WriteTakeoffStarted(state::ProContext& pro, std::int16_t flag) {
  pro.sim.TakeoffStartedFlag = flag;
  // The 16-bit flag is zero-extended into the 32-bit word, so -1 is written as 65535.
  return WriteLongToChannel(static_cast<std::uint16_t>(flag), pro.sim.ChannelHandles.stab);
}

}  // namespace vx::simlink
