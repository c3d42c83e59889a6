#pragma once
// Message boxes on the window system: modal (those that only tell: modeless), above the program's topmost windows, with
// the Japanese button texts; a box takes only a key typed at it (ui/keys_typed_at_box.h).
#include <memory>
#include <string>
#include <vector>

#include "ui/message_box.h"

class QMessageBox;

namespace vx::ui {

class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(std::string programName);

 protected:
  Answer ShowFitted(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  void TellFitted(const std::string& text, Icon icon, const std::string& title) override;
  void CloseShown() override;

 public:
  ~QtMessageBoxes() override;

 private:
  struct Told;
  std::string programName_;
  std::vector<QMessageBox*> open_;  // the boxes up, the last shown last
  std::vector<std::unique_ptr<Told>> told_;  // the boxes that only tell, up
};

}  // namespace vx::ui
