#include "simlink/eye_keys.h"

#include <deque>
#include <utility>

#include "platform/timer_scheduler.h"
#include "simlink/channels.h"
#include "state/pro_context.h"

namespace vx::simlink {
namespace {

// The channel's word with the viewpoint program's answer (88) in place of its key.
std::int32_t TakenWord(std::int32_t word) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & 0xFFFF0000u) |
                                   static_cast<std::uint32_t>(kChannelTaken));
}

// Writes the key when the channel holds none still to be taken, in one step against the
// viewpoint program's answer; false when a key is still there.
bool WriteWhenFree(state::ProContext& pro, std::int16_t keyCode) {
  state::Channel& eye = pro.sim.ChannelHandles.eye;
  std::int32_t word = 0;
  if (ReadLongFromChannel(word, eye) == 0 || EyeKeyPending(word)) return false;
  if (!CompareAndSwapLong(word, static_cast<std::uint16_t>(keyCode), eye)) return false;
  pro.sim.EyeKeyCode = keyCode;
  return true;
}

// Takes the key back from the channel, in one step against the viewpoint program taking
// it; false when the viewpoint program took it first.
bool TakeBack(state::Channel& eye, std::int16_t keyCode) {
  for (;;) {
    std::int32_t word = 0;
    if (ReadLongFromChannel(word, eye) == 0) return true;  // no channel: nobody takes it
    if (EyeKeyOf(word) != keyCode) return false;
    if (CompareAndSwapLong(word, TakenWord(word), eye)) return true;
  }
}

bool KeysPending(const state::SimState& s) { return s.EyeKeyInChannel || !s.EyeKeysWaiting.empty(); }

void StartTimer(state::ProContext& pro) {
  if (!pro.svc.timers || pro.sim.EyeKeyTimer) return;
  platform::TimerScheduler& timers = *pro.svc.timers;
  const int id = timers.Create([&pro] { HandOnEyeKeys(pro); });
  timers.SetInterval(id, kEyeKeyHandOnMs);
  timers.SetEnabled(id, true);
  pro.sim.EyeKeyTimer = id;
}

void StopTimer(state::ProContext& pro) {
  if (!pro.sim.EyeKeyTimer) return;
  if (pro.svc.timers) pro.svc.timers->Destroy(*pro.sim.EyeKeyTimer);
  pro.sim.EyeKeyTimer.reset();
}

}  // namespace

void ForwardEyeKey(state::ProContext& pro, std::int16_t keyCode, bool repeat, platform::KeyFate fate) {
  state::SimState& s = pro.sim;
  if (!s.ChannelHandles.eye.IsOpen()) {
    fate.Dropped(kEyeKeyNoChannel);
    return;
  }
  HandOnEyeKeys(pro);
  if (repeat && KeysPending(s)) {
    fate.Dropped(kEyeKeyRepeat);
    return;
  }
  s.EyeKeysWaiting.push_back({keyCode, std::move(fate)});
  HandOnEyeKeys(pro);
}

void HandOnEyeKeys(state::ProContext& pro) {
  state::SimState& s = pro.sim;
  if (s.EyeKeyInChannel) {
    // Taken once the channel no longer holds it: the viewpoint program wrote 88 over it.
    std::int32_t word = 0;
    if (ReadLongFromChannel(word, s.ChannelHandles.eye) != 0 &&
        EyeKeyOf(word) != s.EyeKeyInChannel->code) {
      platform::KeyFate fate = std::move(s.EyeKeyInChannel->fate);
      s.EyeKeyInChannel.reset();
      fate.Taken();
    }
  }
  if (!s.EyeKeyInChannel && !s.EyeKeysWaiting.empty() && WriteWhenFree(pro, s.EyeKeysWaiting.front().code)) {
    s.EyeKeyInChannel.emplace(std::move(s.EyeKeysWaiting.front()));
    s.EyeKeysWaiting.pop_front();
  }
  if (KeysPending(s)) {
    StartTimer(pro);
  } else {
    StopTimer(pro);
  }
}

void DropEyeKeys(state::ProContext& pro, std::string_view why) {
  state::SimState& s = pro.sim;
  StopTimer(pro);
  if (s.EyeKeyInChannel) {
    state::EyeKey key = std::move(*s.EyeKeyInChannel);
    s.EyeKeyInChannel.reset();
    if (TakeBack(s.ChannelHandles.eye, key.code)) {
      key.fate.Dropped(why);
    } else {
      key.fate.Taken();
    }
  }
  std::deque<state::EyeKey> waiting;
  waiting.swap(s.EyeKeysWaiting);
  for (state::EyeKey& key : waiting) key.fate.Dropped(why);
}

void DropKeysOfEndedViewpointProgram(state::ProContext& pro) {
  DropEyeKeys(pro, kEyeKeyModeEnded);
  // Any other key still in the channel, taken in one step against any other writer; a word
  // that changed meanwhile is read again.
  state::Channel& eye = pro.sim.ChannelHandles.eye;
  std::int32_t word = 0;
  while (ReadLongFromChannel(word, eye) != 0 && EyeKeyPending(word)) {
    if (CompareAndSwapLong(word, TakenWord(word), eye)) break;
  }
}

}  // namespace vx::simlink
