/*
 * Runs steps so that a failure in one is recorded instead of stopping the rest. The recorded
 * failures are reported once, either in a message box or on a stream.
 */
#include "ui/steps_that_go_on.h"

#include <exception>
#include <ostream>

#include "platform/file_errors.h"
#include "runtime/runtime_error.h"
#include "ui/message_box.h"

namespace vx::ui {

void StepsThatGoOn::Run(std::string_view what, const std::function<void()>& step) {
  std::string line;
  try {
    step();
    return;
  } catch (const runtime::RuntimeError& e) {
    line = std::string(what) + "：" + platform::FileWriteErrorReason(e) + "\n";
  } catch (const std::exception& e) {
    line = std::string(what) + "：" + e.what() + "\n";
  }
  // The match is against whole lines: a line counts as present only at the start or right after a
  // newline, so "B：x\n" is not taken for the tail of "AB：x\n".
  if (!failures_.starts_with(line) && failures_.find("\n" + line) == std::string::npos) failures_ += line;
}

void StepsThatGoOn::Report(MessageBoxes& boxes, std::string_view heading, std::string_view title,
                           const std::string& after) const {
  if (failures_.empty()) return;
  boxes.Show(std::string(heading) + "\n\n" + failures_ + after, Buttons::Ok, Icon::Exclamation, std::string(title));
}

void StepsThatGoOn::Report(std::ostream& out, std::string_view heading) const {
  if (!failures_.empty()) out << heading << "\n" << failures_ << std::flush;
}

}  // namespace vx::ui
