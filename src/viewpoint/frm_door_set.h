#pragma once
// frmDoorSet: the door keys of the boarding and cargo door views (a modifier and two key
// names each) and the position and volume of the APU sound of each; opened from frmOcumo
// without blocking the key poll, stored on OK. Closing it by its close box keeps nothing.
// A typed text the field cannot take (a character CP932 lacks, a key name that is no
// half-width letter or digit, a choice not in the list) is told in its box and refused on
// OK, the window staying open with nothing stored. Ocumo ending while it is open hands back what
// it holds, as its OK would store it (frmOcumo's end checks and names its fields too).
#include <array>
#include <string>
#include <vector>

#include "state/ocumo_context.h"
#include "ui/combo_box.h"
#include "ui/command_button.h"
#include "ui/control_array.h"
#include "ui/form.h"
#include "ui/form_layout.h"
#include "ui/label.h"
#include "ui/text_box.h"
#include "viewpoint/typed_fields.h"

namespace vx::viewpoint {

class FrmOcumo;

ui::FormLayout FrmDoorSetLayout();

// What the window holds, as its OK stores it: the door fields of presets 1 and 2 (the
// modifier's letter and the two key names) and the APU sound's positions and volumes.
struct DoorValues {
  std::array<std::string, 2> doorFields;
  state::ApuSoundValues apu;
};

class FrmDoorSet final : public ui::Form {
 public:
  FrmDoorSet(ui::UiEnv& env, state::OcumoContext& ctx, FrmOcumo& ocumo);

  // The window's values, each box's text or, for a refused box, its last text that was not.
  DoorValues Values() const;
  // The refused boxes, named as the window shows them.
  std::vector<RefusedField> Refused() const { return typed_.Refused(); }

  ui::Label Label5{*this, "Label5"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label3{*this, "Label3"};
  ui::ControlArray<ui::ComboBox> comboSubKey{*this, "comboSubKey", 0, 1};
  ui::ControlArray<ui::TextBox> tbxKey2{*this, "tbxKey2", 0, 1};
  ui::ControlArray<ui::TextBox> tbxKey3{*this, "tbxKey3", 0, 1};
  ui::ControlArray<ui::ComboBox> comboAPU位置{*this, "comboAPU位置", 0, 1};
  ui::ControlArray<ui::ComboBox> comboAPU音量{*this, "comboAPU音量", 0, 1};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label4{*this, "Label4"};
  ui::CommandButton OKButton{*this, "OKButton"};

 protected:
  void Design() override;

 private:
  void frmDoorSet_Form_Load();
  void frmDoorSet_OKButton_Click();

  state::OcumoContext& ctx_;
  FrmOcumo& ocumo_;
  TypedFields typed_;
};

}  // namespace vx::viewpoint
