#pragma once
// The ending signals of a program (SIGTERM, SIGINT, SIGHUP), answered from the event loop:
// each goes to the program's close, which alone knows whether a close is under way and what
// a signal does at each of its steps. A program without one (its windows not yet made)
// ends at once. Children that end are reaped at once.
#include <functional>

#include "platform/program_signals.h"

namespace vx::ui {
class Form;
}

namespace vx::composition {

class SystemServices;

class EndingSignals {
 public:
  // Set up as soon as the application object exists: a signal that comes before the
  // event loop runs waits for it instead of killing the program.
  explicit EndingSignals(SystemServices& system);

  // What the program's close does with an ending signal, run at an event boundary; set
  // once the program's windows exist.
  std::function<void()> signalled;

 private:
  void End();

  SystemServices& system_;
  platform::ProgramSignals signals_;
};

// The close of a program of one window (VexlorEXP, Ocumo): an ending signal closes the
// window as its close box does, and the program ends with it; a close the window calls off
// leaves the program running, and the next signal closes again. A signal while the close
// runs with no box up adds nothing; one while a box is up and the close already runs, or
// while a box is up before the window has loaded, ends the program at once: the end closes
// the box, and what would have followed its answer does not run.
class WindowClose {
 public:
  WindowClose(SystemServices& system, ui::Form& window) : system_(system), window_(window) {}
  void Signalled();

 private:
  SystemServices& system_;
  ui::Form& window_;
  bool closing_ = false;
};

}  // namespace vx::composition
