#include "callout/pushback_move.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "callout/exp_display.h"
#include "callout/exp_files.h"
#include "callout/exp_link.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "platform/sim_focus.h"
#include "platform/sound_device.h"
#include "simlink/common_helpers.h"
#include "simlink/push_stop.h"
#include "state/exp_context.h"
#include "ui/message_box.h"

namespace vx::callout {
namespace {

constexpr int kTowCarStart = 23, kTowCarTimer = 24, kTowCarLoop = 25, kTowCarEnd = 26;
constexpr int kSilent = -3000;
// The simulator's pushback stops this far short of the distance: its own stop rolls on.
constexpr double kStraightAllowanceMetres = 30.0;
constexpr const char* kLinkLostInPush =
    "プッシュバックの途中でＦＳとの接続が切れたため、プッシュバックを中止しました。";

bool Quitting(const state::ExpContext& exp) { return exp.frame.QuitRequested == 1; }
bool FilePresent(const state::ExpContext& exp) { return exp.frame.PushbackFilePresent == -1; }

void Show(state::ExpContext& exp, ExpBox box, const std::string& text) {
  if (exp.display) exp.display->SetText(box, text);
}

void Play(state::ExpContext& exp, int index, int volume) {
  if (exp.svc.sound) exp.svc.sound->Play(exp.sound.CallSoundBuffer[index], volume, 0);
}

struct PushRun {
  double startLat = 0, startLon = 0;
  double pushedMax = 0;
  std::uint32_t linkUpAgainAtStart = 0;
};

// The simulator link has gone since the push began. A simulator that comes back knows
// nothing of the push (its own pushback at rest, the aircraft where it put it): the push
// is given up as soon as the link is up again, with the stop writes, and the file taken
// away, so that the main program's pushback step goes on; while it is gone the push holds.
bool LinkCameBack(const state::ExpContext& exp, const PushRun& run) {
  return exp.sim.linkWatch.upAgain != run.linkUpAgainAtStart;
}
bool LinkLostInPush(const state::ExpContext& exp, const PushRun& run) {
  return LinkCameBack(exp, run) || exp.sim.linkWatch.lost;
}

// Reads the position and shows the distance pushed so far; the distance pushed now.
double ReadAndShow(state::ExpContext& exp, PushRun& run) {
  ReadHeadingAndPosition(exp);
  const auto& s = exp.sim;
  const double pushed = (s.LatitudeDeg != run.startLat || s.LongitudeDeg != run.startLon)
                            ? simlink::GreatCircleDistance(run.startLat, run.startLon, s.LatitudeDeg, s.LongitudeDeg)
                            : 0.0;
  if (pushed > run.pushedMax) run.pushedMax = pushed;
  Show(exp, ExpBox::Tbx3, std::to_string(std::lround(run.pushedMax)) + "m " + std::to_string(s.HeadingDeg) + "度");
  return pushed;
}

// Whether the push goes on: not quitting, the file there, the link not taken up again.
bool PushGoesOn(const state::ExpContext& exp, const PushRun& run) {
  return !Quitting(exp) && FilePresent(exp) && !LinkCameBack(exp, run);
}

// The rounds of a push loop: `done` is asked each round after the quit, file and link tests;
// between rounds the fast read and an idle in the event pump, as every wait of the program.
void PushLoop(state::ExpContext& exp, const PushRun& run, const std::function<bool()>& done) {
  if (!exp.svc.clock || !exp.svc.pump) return;
  const simlink::WaitHooks hooks{*exp.svc.clock, *exp.svc.pump, [&exp] { return Quitting(exp); }, nullptr,
                                 [&exp] { ReadFlightStateFast(exp); }};
  simlink::WaitWhile(hooks, [&] { return FilePresent(exp) && !LinkCameBack(exp, run) && !done(); });
}

// The stop rules of the turn: the target, or the heading outside the arc from the start
// to the target on the turn's side.
bool TurnEnded(const state::ExpContext& exp, int startHeading) {
  const int h = exp.sim.HeadingDeg, s = startHeading, t = exp.sim.PushbackTargetHeading;
  if (h == s) return false;  // only the deadline ends a turn still on its start heading
  if (h == t) return true;
  const bool left = exp.pushback.PushbackSide == "左";
  if (left) return s < t ? (s <= h && h <= t) : (h > s || h < t);
  return s < t ? (h < s || h > t) : (t <= h && h <= s);
}

// Armed while the simulator is being pushed. A push left by the program's end (an ending
// signal: the window's closing, then the end, which unwinds the push's waits) would leave
// the aircraft being pushed; the push is stopped all the same.
class PushStopAtEnd {
 public:
  PushStopAtEnd(state::ExpContext& exp, simlink::PushKind kind) : exp_(exp), kind_(kind) {}
  ~PushStopAtEnd() {
    if (armed_) StopPushAtOnce(exp_, kind_);
  }
  PushStopAtEnd(const PushStopAtEnd&) = delete;
  PushStopAtEnd& operator=(const PushStopAtEnd&) = delete;
  void Arm(bool armed) { armed_ = armed; }

 private:
  state::ExpContext& exp_;
  simlink::PushKind kind_;
  bool armed_ = false;
};

}  // namespace

void RunPushbackMove(state::ExpContext& exp) {
  if (Quitting(exp)) return;
  // A version taken before, or one that does not read (told, and left in place): no push.
  if (!ReadPushbackSettings(exp)) return;
  if (exp.svc.simFocus && exp.sim.SimWindow != 0) exp.svc.simFocus->BringSimulatorToFront(exp.sim.SimWindow);
  PushRun run;
  run.linkUpAgainAtStart = exp.sim.linkWatch.upAgain;
  ReadHeadingAndPosition(exp);
  run.startLat = exp.sim.LatitudeDeg;
  run.startLon = exp.sim.LongitudeDeg;
  const int startHeading = exp.sim.HeadingDeg;
  ComputePushbackTurnTarget(exp);
  const auto& pb = exp.pushback;
  Show(exp, ExpBox::Tbx1, "距離 " + std::to_string(pb.PushbackDistance) + "m " + pb.PushbackSide + "回転");
  Show(exp, ExpBox::Tbx2, "方角 " + std::to_string(exp.sim.PushbackTargetHeading));
  Show(exp, ExpBox::Tbx3, "0m " + std::to_string(exp.sim.HeadingDeg) + "度");

  // The tow car starts: its silent copy times the start sound, then the loop.
  Play(exp, kTowCarTimer, kSilent);
  Play(exp, kTowCarStart, exp.sound.CallVolumes[kTowCarStart]);
  bool loopStarted = false;
  if (exp.svc.clock && exp.svc.pump) {
    const simlink::WaitHooks hooks{*exp.svc.clock, *exp.svc.pump, [&exp] { return Quitting(exp); }, nullptr,
                                   [&exp] { ReadFlightStateFast(exp); }};
    const bool played = simlink::WaitWhile(hooks, [&] {
      return FilePresent(exp) && exp.svc.sound && exp.svc.sound->IsPlaying(exp.sound.CallSoundBuffer[kTowCarTimer]);
    });
    if (played && FilePresent(exp) && exp.svc.sound) {
      exp.svc.sound->PlayLooping(exp.sound.CallSoundBuffer[kTowCarLoop], exp.sound.CallVolumes[kTowCarLoop], 0);
      loopStarted = true;
    }
  }

  const auto turnLoop = [&](bool withDeadline) {
    // The deadline on the monotonic clock: midnight or a change of the system time
    // neither cuts nor lengthens it.
    const std::int64_t deadline =
        exp.svc.clock ? exp.svc.clock->MonotonicNanos() + static_cast<std::int64_t>(kPushbackTurnDeadlineSeconds * 1e9)
                      : 0;
    PushLoop(exp, run, [&] {
      ReadAndShow(exp, run);
      const bool pastDeadline = withDeadline && exp.svc.clock && exp.svc.clock->MonotonicNanos() > deadline;
      // Still on the start heading, only the deadline ends the turn. A target equal to the
      // start heading is never reached by turning: the deadline ends that turn wherever
      // the aircraft points (a slew turn, which has none, runs until the file goes).
      if (exp.sim.HeadingDeg == startHeading || exp.sim.PushbackTargetHeading == startHeading) return pastDeadline;
      return TurnEnded(exp, startHeading);
    });
  };

  const simlink::PushKind kind = simlink::PushKindOfMode(pb.PushbackMode);
  PushStopAtEnd stopAtEnd{exp, kind};
  stopAtEnd.Arm(true);  // before the start, whose pump may already meet the end
  if (LinkCameBack(exp, run)) {
    // Back during the tow car's start: nothing is started, the stop writes go all the same.
    if (kind == simlink::PushKind::SimulatorPushback) {
      StopSimPushback(exp);
    } else {
      StopSlewPush(exp);
    }
  } else if (kind == simlink::PushKind::SimulatorPushback) {
    if (pb.PushbackDistance > kStraightAllowanceMetres) {
      StartSimPushbackStraight(exp);
      const double until = pb.PushbackDistance - kStraightAllowanceMetres;
      PushLoop(exp, run, [&] { return ReadAndShow(exp, run) >= until; });
      StopSimPushback(exp);
      WaitSeconds(exp, 0.3f);
    }
    if (PushGoesOn(exp, run)) {
      StartSimPushbackTurn(exp);
      turnLoop(true);
    }
    StopSimPushback(exp);
  } else {
    StartSlewPush(exp);
    const double until = pb.PushbackDistance;
    PushLoop(exp, run, [&] { return ReadAndShow(exp, run) >= until; });
    if (PushGoesOn(exp, run)) {
      SetSlewPushTurnRate(exp);
      turnLoop(false);
    }
    StopSlewPush(exp);
  }
  stopAtEnd.Arm(false);
  const bool givenUp = LinkLostInPush(exp, run);

  exp.frame.PushbackFilePresent = 0;
  if (exp.svc.paths) exp.svc.paths->DeleteIfExists("\\vexlorPB.cfg");
  Play(exp, kTowCarEnd, exp.sound.CallVolumes[kTowCarEnd]);
  if (exp.svc.sound) exp.svc.sound->Stop(exp.sound.CallSoundBuffer[kTowCarLoop]);
  (void)loopStarted;
  if (exp.svc.pump) exp.svc.pump->Pump();
  // The program was told to end during the push: it ends now that the push is over.
  if (Quitting(exp)) {
    if (exp.engine.UnloadWindow) exp.engine.UnloadWindow();
    return;
  }
  // Told from the call-out tick, whose calls and pushes go on while the box is up.
  if (givenUp && exp.boxes) exp.boxes->Tell(kLinkLostInPush, ui::Icon::Exclamation, "VEXLOR-EXP");
}

}  // namespace vx::callout
