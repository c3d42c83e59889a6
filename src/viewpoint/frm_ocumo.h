#pragma once
// frmOcumo: the viewpoint program's window at the right screen edge: the six view presets
// in rows of boxes, the key panel with its help, the door-settings button and the
// instructions. Its 50 ms timer takes the keys the main program forwards through
// VEXLORPRO_EYE and moves the simulator's eye; its unload ends the program and hands the
// values back in EyeRet.cfg.
//
// The program ends as the user asks (Esc, the window's close box) or as the main program
// tells it (its control file deleted, an ending signal). Asked by the user, it ends only
// once EyeRet.cfg holds every value: a box holding a refused text (typed_fields.h) keeps it
// up, naming the field to mend, and so does a file that cannot be written, unless the user
// chooses to end all the same; Ocumo.cfg is deleted only after. Told to end, it ends
// whatever happens and whatever box is up (its end watch looks for the control file under
// its boxes too), first handing back what it can: a refused field goes back with its last
// text that was not refused, and a box names those fields, or says that nothing
// went back when the file cannot be written; that box closes by itself in time for the
// program to be gone before the main program stops waiting for it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/ocumo_files.h"
#include "state/ocumo_context.h"
#include "ui/command_button.h"
#include "ui/control_array.h"
#include "ui/end_watch.h"
#include "ui/form.h"
#include "ui/form_layout.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/message_box.h"
#include "ui/text_box.h"
#include "ui/timer_control.h"
#include "viewpoint/typed_fields.h"

namespace vx::viewpoint {

class FrmDoorSet;

// The window's design, for checks that walk every form.
ui::FormLayout FrmOcumoLayout();

// What a forwarded key does.
enum class OcumoCommand {
  End,             // Esc: the program ends
  Next,            // Tab: the next preset
  DoorOrRotation,  // 0: the door keys, or the rotation menu at presets 0 and 3
  Height,          // 7, 1
  Position,        // 8, 2, 4, 6
  Zoom,            // 9, 3
  StepSwitch,      // 5
  SetRotation,     // 1 to 9 in the rotation menu
  CancelMenu,      // 0 in the rotation menu
};
struct OcumoKey {
  char key;  // "E" Esc, "T" Tab, "0" to "9" the keypad digits
  OcumoCommand command;
  std::string_view direction = {};  // "上", "下", "前", "後", "左", "右", "大", "小"
};
// Keys of mode 0 (camera keys) and of mode 3 (rotation menu).
extern const std::array<OcumoKey, 12> kCameraKeys;
extern const std::array<OcumoKey, 12> kRotationMenuKeys;

// The key of a key word's low 16 bits: 9 "T", 27 "E", 96 to 105 "0" to "9"; "x" for none.
char TranslateEyeKey(std::int32_t keyWord);

class FrmOcumo final : public ui::Form {
 public:
  FrmOcumo(ui::UiEnv& env, state::OcumoContext& ctx);
  ~FrmOcumo() override;

  ui::Label Label15{*this, "Label15"};
  ui::ControlArray<ui::Label> label視点{*this, "label視点", 0, 5};
  ui::ControlArray<ui::TextBox> tbx高度{*this, "tbx高度", 0, 5};
  ui::ControlArray<ui::TextBox> tbx距離{*this, "tbx距離", 0, 5};
  ui::ControlArray<ui::TextBox> tbxズーム{*this, "tbxズーム", 0, 5};
  ui::ControlArray<ui::TextBox> tbx角度{*this, "tbx角度", 0, 5};
  ui::ControlArray<ui::TextBox> tbx扉{*this, "tbx扉", 0, 5};
  ui::CommandButton Command1{*this, "Command1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::Label label移動{Frame1, "label移動"};
  ui::TextBox tbx移動量{Frame1, "tbx移動量"};
  ui::Label Label4{*this, "Label4"};
  ui::Timer Timer1{*this, "Timer1"};

  // One poll of the key channel.
  void PollEyeChannel();
  // Reads the key channel and answers a key found there with 88; the key ("E", "T", "0"
  // to "9"), or "x" when there was none or another was written meanwhile.
  char TakeEyeKey();
  void NextViewPreset();
  void HighlightViewPreset();
  void AdjustHeight(std::string_view direction, std::string_view step);
  void AdjustPosition(std::string_view direction, std::string_view step);
  void AdjustZoom(std::string_view direction, std::string_view step);
  void ShowMoveHelp();
  void ShowRotationMenu();
  void SetOcumoTopmost();

  // Starts the end watch, once the program's folder is known: Ocumo.cfg seen, then gone,
  // under a box.
  void WatchForTheEnd();
  // Ocumo.cfg as the start takes it (ui::EndWatch::TakeControlFile): the default written
  // only for a program started without one, and a file seen and gone the told end, which
  // ends the program.
  void TakeControlFile(const std::function<void()>& writeDefault, const std::function<void()>& read);
  // The end the main program tells (Ocumo.cfg gone, seen by the poll or by the end watch
  // under a box; an ending signal): the boxes up close, EyeRet.cfg takes every value that
  // can go back, a box names the rest, and the program ends. Once; whatever end the user
  // asked for and left under a box is dropped.
  void EndAsTold();

  // The door window (created on the first click of Command1); null before.
  FrmDoorSet* DoorSet() { return doorSet_.get(); }
  // Run at the end of the load, before the window is shown.
  std::function<void()> onWindowLoaded;

 protected:
  void Design() override;

 private:
  void frmOcumo_Form_Load();
  void frmOcumo_Form_QueryUnload(bool& cancel, ui::UnloadMode mode);
  void frmOcumo_Form_Unload();
  void frmOcumo_Command1_Click();
  void frmOcumo_Timer1_Timer();
  void RunKey(const OcumoKey& key);
  // Places or applies the current preset from ViewPresets; `mode` 1 also switches the view.
  void ApplyCurrentPreset(std::int16_t mode);
  void ShowRow(int preset);
  // Esc: the end the user asks for, refused while a value cannot be handed back.
  void EndAsAsked();
  // What EyeRet.cfg takes: each box's text, or its last text that was not refused; with the
  // door window open, its values as its OK would store them.
  datafiles::EyeRetCfg HandBackValues() const;
  // The refused fields of both windows, the door window's named with its caption first.
  std::vector<RefusedField> RefusedFields() const;
  // The end the user asked for: true once EyeRet.cfg is written, or when the user ends
  // without it; false keeps the program up.
  bool HandBackAsAsked();
  // What the told end tells once its work is done.
  struct EndNote {
    std::string text;
    ui::Icon icon = ui::Icon::None;
  };
  // The end the main program told: writes what can go; the note names what cannot.
  EndNote HandBackWhatCan();

  state::OcumoContext& ctx_;
  std::unique_ptr<FrmDoorSet> doorSet_;
  TypedFields typed_;
  ui::EndWatch endWatch_;
  bool endAsked_ = false;    // the current unload is the user's Esc
  bool handedBack_ = false;  // the current unload has settled EyeRet.cfg
  bool ended_ = false;       // the end's work has run
};

}  // namespace vx::viewpoint
