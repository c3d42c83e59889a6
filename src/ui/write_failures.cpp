/*
 * Formats a write failure with platform::WriteFailureText, records the text under the file's path,
 * and shows it as a modal box, a non-blocking notice, or a standard-error line when there are no
 * boxes. TellWriteFailureOnce compares the new text with the recorded one, so a repeat stays
 * silent. WriteFailureMended erases the record, so the file's next failure is told again.
 */
#include "ui/write_failures.h"

#include <iostream>

#include "platform/write_remedy.h"

namespace vx::ui {
namespace {

void Show(MessageBoxes* boxes, const WriteFailureBox& box, const std::string& text) {
  if (!boxes) {
    std::cerr << box.program << ": 「" << box.title << "」 " << text << std::endl;
    return;
  }
  if (box.holdsNothing) {
    boxes->Tell(text, box.icon, box.title);
  } else {
    boxes->Show(text, Buttons::Ok, box.icon, box.title);
  }
}

}  // namespace

void TellWriteFailure(MessageBoxes* boxes, WriteFailuresTold& told, const WriteFailureBox& box,
                      const std::filesystem::path& file, const runtime::RuntimeError& error, std::string_view meaning) {
  const std::string text = platform::WriteFailureText(file, error, meaning);
  // The text is recorded even though it is always shown, so a later TellWriteFailureOnce with the
  // same text for this file stays silent.
  told[file.string()] = text;
  Show(boxes, box, text);
}

bool TellWriteFailureOnce(MessageBoxes* boxes, WriteFailuresTold& told, const WriteFailureBox& box,
                          const std::filesystem::path& file, const runtime::RuntimeError& error,
                          std::string_view meaning) {
  const std::string text = platform::WriteFailureText(file, error, meaning);
  // The key is file.string(), so two different spellings of one path are kept as two separate
  // records.
  std::string& before = told[file.string()];
  if (before == text) return false;
  before = text;
  Show(boxes, box, text);
  return true;
}

bool WriteFailureMended(WriteFailuresTold& told, const std::filesystem::path& file) {
  return told.erase(file.string()) > 0;
}

}  // namespace vx::ui
