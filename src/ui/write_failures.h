#pragma once
// Telling the user of a write that failed, in one box (which goes to standard error too)
// with the words of platform::WriteFailureText: the file, why, what it means for the flight
// and what lets the file be written. A step that runs again and again (a tick, a window
// moved) tells a failure once: the same file failing for the same reason is not told again
// until a write of it has gone through.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "runtime/runtime_error.h"
#include "ui/message_box.h"

namespace vx::ui {

// The failures told and not mended since, by file: the words told. Kept in the program's
// context.
using WriteFailuresTold = std::map<std::string, std::string>;

// What a failure is told with: the box's title, its icon, and the program's name, under
// which it goes to standard error when the program shows no boxes.
struct WriteFailureBox {
  std::string_view title;
  std::string_view program;
  Icon icon = Icon::Exclamation;
  // The box only tells (MessageBoxes::Tell): the step that told it goes on, as a tick must.
  bool holdsNothing = false;
};

// Tells the failure of `file` (every time: a write the user asked for).
void TellWriteFailure(MessageBoxes* boxes, WriteFailuresTold& told, const WriteFailureBox& box,
                      const std::filesystem::path& file, const runtime::RuntimeError& error, std::string_view meaning);
// Tells it unless the same was told since the file was last written; whether told now.
bool TellWriteFailureOnce(MessageBoxes* boxes, WriteFailuresTold& told, const WriteFailureBox& box,
                          const std::filesystem::path& file, const runtime::RuntimeError& error,
                          std::string_view meaning);
// A write of `file` went through: a failure of it is told anew. Whether one had been told.
bool WriteFailureMended(WriteFailuresTold& told, const std::filesystem::path& file);

}  // namespace vx::ui
