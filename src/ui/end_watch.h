#pragma once
// The end that the main program tells a companion program: it deletes the program's
// control file, waits a while for the program to end and then closes it. The program's own
// poll sees that end while no message box is up. Under a box the poll may be held (a timer
// does not run its handler again under a box that came up under it) and the work beneath
// the box waits for its answer; this watch goes on in the boxes' loops: while a box is up it
// looks for the control file each interval and, once it has gone, runs the program's end
// procedure (the one its poll runs) at an event boundary.
//
// That procedure starts with Begin(): the told end is under way from then on, once. The
// boxes up then close, answering nothing, and the program hands back what it can and ends.
// It has `allowance` for that, less than the main program waits: then the watch ends it,
// closing whatever box its end still shows.
#include <chrono>
#include <functional>
#include <utility>

namespace vx::ui {

struct UiEnv;

class EndWatch {
 public:
  EndWatch(UiEnv& env, std::chrono::milliseconds every, std::chrono::milliseconds allowance);
  ~EndWatch();
  EndWatch(const EndWatch&) = delete;
  EndWatch& operator=(const EndWatch&) = delete;

  // Starts the watch once the program knows where its control file lies: `present` says
  // whether the file is there, `end` is the program's procedure for the told end. The end
  // is told once the file has been seen and has gone (a program started without the file
  // writes it first, by TakeControlFile).
  void Start(std::function<bool()> present, std::function<void()> end);
  // Looks at the control file now, as the program's own poll does: true when it has been
  // seen and is gone, the told end, whose procedure has then run. A file there is seen from
  // now on.
  bool Gone();
  // The control file as the program's start takes it, the one place that writes its
  // default: a file seen and gone is the told end. A file never seen and not there (the
  // program started without one) is made by `writeDefault` (which leaves anything else
  // standing at the name where it is), once, and is seen from then on. Then `read` takes
  // it; a read that fails once the file has gone is the told end too. False for the told
  // end (its procedure has run); what `writeDefault` and `read` raise otherwise reaches the
  // caller. A file deleted after this is the told end at the next look.
  bool TakeControlFile(const std::function<void()>& writeDefault, const std::function<void()>& read);
  // The told end begins: false when it has begun already. Closes the boxes up and counts
  // the allowance from now.
  bool Begin();
  bool Begun() const { return begun_; }

 private:
  void Tick();

  UiEnv& env_;
  std::chrono::milliseconds every_;
  std::chrono::milliseconds allowance_;
  int timer_;
  std::function<bool()> present_;
  std::function<void()> end_;
  bool seen_ = false;
  bool begun_ = false;
};

}  // namespace vx::ui
