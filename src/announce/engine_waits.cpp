/*
 * Gives the announcement engine its waits on top of simlink's wait hooks. Each wait pumps events,
 * updates route progress and ends early when the flight is gone or the announcement is cut. The
 * bool result comes from simlink's wait, passed on.
 */
#include "announce/engine_waits.h"

#include <cmath>

#include "platform/sound_device.h"
#include "simlink/route_progress.h"
#include "state/pro_context.h"

namespace vx::announce {
namespace {

constexpr int kFadeSteps = 30;
constexpr float kFadeStepSeconds = 0.2f;
constexpr float kAfterFadeSeconds = 2.0f;
constexpr int kFadeFloor = -3000;

}  // namespace

simlink::WaitHooks EngineWaitHooks(state::ProContext& pro) {
  state::EngineState& e = pro.engine;
  return simlink::WaitHooks{
      *pro.svc.clock,
      *pro.svc.pump,
      [&e] { return state::FlightGone(e); },
      [&e] { return state::AnnouncementCut(e); },
      [&pro] { simlink::UpdateRouteProgress(pro); },
  };
}

bool EngineWaitSeconds(state::ProContext& pro, float seconds) {
  return simlink::WaitSeconds(EngineWaitHooks(pro), seconds);
}

bool WaitSoundEnd(state::ProContext& pro, std::int32_t buffer) {
  auto& sound = *pro.svc.sound;
  return simlink::WaitWhile(EngineWaitHooks(pro), [&] { return sound.IsPlaying(buffer); });
}

bool WaitSoundWithFade(state::ProContext& pro, std::int32_t buffer, int volume) {
  auto& sound = *pro.svc.sound;
  state::EngineState& e = pro.engine;
  bool fade = false;
  // A "next" request that comes while the part plays ends the wait and marks the part for a fade.
  const bool open = simlink::WaitWhile(EngineWaitHooks(pro), [&] {
    if (!sound.IsPlaying(buffer)) return false;
    fade = e.AnnounceRequest == state::kNextRequest;
    return !fade;
  });
  if (!open || !fade) return open;
  // "Next" asked for during the part is answered by its fade.
  state::TakeRequest(e);
  // Rounded halves to even, as the runtime stored a Single into an Integer.
  const int step = static_cast<int>(std::nearbyint((volume - kFadeFloor) / static_cast<double>(kFadeSteps)));
  for (int i = 0; i < kFadeSteps; ++i) {
    volume -= step;
    sound.SetVolume(buffer, volume);
    // A fade step cut by the flight ending or a cut returns false and leaves the volume where it
    // reached.
    if (!EngineWaitSeconds(pro, kFadeStepSeconds)) return false;
  }
  return EngineWaitSeconds(pro, kAfterFadeSeconds);
}

}  // namespace vx::announce
