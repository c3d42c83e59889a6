#pragma once
// Steps of a load or an end that must not stop the ones after them: each runs whatever an
// earlier one met, and what failed is told once, in one box, each step named with its
// reason; so the main window's load goes on to the settings and the key hook, and an end
// always ends what it ends.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vx::ui {

class MessageBoxes;

class StepsThatGoOn {
 public:
  // Runs `step`; a runtime error or another error it raises is kept, named `what`, and the
  // next step runs. The end of the program (platform::ProgramEnding) is no failure: it
  // unwinds on. A step run again that fails again is kept once.
  void Run(std::string_view what, const std::function<void()>& step);
  bool Failed() const { return !failures_.empty(); }
  // One box: `heading`, an empty line, each failure on its line, then `after`; none when
  // every step went well.
  void Report(MessageBoxes& boxes, std::string_view heading, std::string_view title,
              const std::string& after = {}) const;
  // Where no box can be shown any more (the program's events are over).
  void Report(std::ostream& out, std::string_view heading) const;

 private:
  std::string failures_;
};

}  // namespace vx::ui
