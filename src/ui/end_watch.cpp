/*
 * Watches a companion program's control file with a single timer. Start runs it at the polling
 * interval; Gone and TakeControlFile are the program's own looks at the file; Begin switches the
 * same timer to the allowance, after which Tick ends the program. seen_ records that the file
 * existed at least once, so a file that was never there is not taken for a deleted one.
 */
#include "ui/end_watch.h"

#include "platform/event_pump.h"
#include "platform/timer_scheduler.h"
#include "ui/event_boundary.h"
#include "ui/message_box.h"
#include "ui/ui_env.h"

namespace vx::ui {

EndWatch::EndWatch(UiEnv& env, std::chrono::milliseconds every, std::chrono::milliseconds allowance)
    : env_(env), every_(every), allowance_(allowance), timer_(env.timers.Create([this] { Tick(); })) {}

EndWatch::~EndWatch() { env_.timers.Destroy(timer_); }

void EndWatch::Start(std::function<bool()> present, std::function<void()> end) {
  present_ = std::move(present);
  end_ = std::move(end);
  // A second Start only swaps the callbacks; once the end has begun, the timer keeps its allowance
  // interval.
  if (begun_) return;
  DispatchEvent(env_, [this] { seen_ = present_(); });
  env_.timers.SetInterval(timer_, static_cast<int>(every_.count()));
  env_.timers.SetEnabled(timer_, true);
}

bool EndWatch::Gone() {
  if (!present_) return false;
  if (present_()) {
    seen_ = true;
    return false;
  }
  if (!seen_) return false;
  if (end_) end_();
  return true;
}

bool EndWatch::TakeControlFile(const std::function<void()>& writeDefault, const std::function<void()>& read) {
  if (Gone()) return false;
  if (!seen_) {
    writeDefault();
    // Something else at the name (a folder) is not the file: its read tells it.
    seen_ = present_ && present_();
  }
  try {
    read();
  } catch (...) {
    // A failing read is the told end only if the file has gone meanwhile; otherwise the error
    // reaches the caller.
    if (Gone()) return false;
    throw;
  }
  return true;
}

bool EndWatch::Begin() {
  if (begun_) return false;
  begun_ = true;
  env_.boxes.CloseOpenBoxes();
  env_.timers.SetInterval(timer_, static_cast<int>(allowance_.count()));
  env_.timers.SetEnabled(timer_, true);
  return true;
}

void EndWatch::Tick() {
  DispatchEvent(env_, [this] {
    // The told end's allowance has run out.
    if (begun_) env_.pump.EndProgram(0);
    if (!present_) return;
    if (!seen_) {
      seen_ = present_();
      return;
    }
    // With no box up the program's own poll sees the end.
    if (env_.boxes.OpenBoxes() == 0 || present_()) return;
    if (end_) end_();
  });
}

}  // namespace vx::ui
