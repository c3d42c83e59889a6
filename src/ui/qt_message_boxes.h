#pragma once
// Message boxes on the window system: modal, above the program's topmost windows, with
// the Japanese button texts; a box takes only a key typed at it (ui/keys_typed_at_box.h).
#include <string>
#include <vector>

#include "ui/message_box.h"

class QMessageBox;

namespace vx::ui {

class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(std::string programName) : programName_(std::move(programName)) {}

 protected:
  Answer ShowFitted(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  void CloseShown() override;

 private:
  std::string programName_;
  std::vector<QMessageBox*> open_;  // the boxes up, the last shown last
};

}  // namespace vx::ui
