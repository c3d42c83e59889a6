#pragma once
// frmExp: the call-out program's only window, a borderless strip with the height, airspeed,
// ground speed and the two wind boxes and an exit button. Its load starts the program
// (instance check, channels, airport table, simulator link, settings, sound buffers), its
// 1007 ms timer polls the hand-over files, its 307 ms timer runs the call-out tick, and its
// unload ends the program and cleans up the hand-over files. The main program ends it by
// deleting vexlorEXP.cfg: the poll sees that, and under a box its end watch does.
#include <string>

#include "callout/exp_display.h"
#include "ui/command_button.h"
#include "ui/end_watch.h"
#include "ui/form.h"
#include "ui/form_layout.h"
#include "ui/text_box.h"
#include "ui/timer_control.h"

namespace vx::platform {
class InstanceLock;
}
namespace vx::state {
struct ExpContext;
}

namespace vx::callout {

// The window's design, for checks that walk every form.
ui::FormLayout FrmExpLayout();

class FrmExp final : public ui::Form, public ExpDisplay {
 public:
  // `programFolder`: the folder of the program file (BaseFolder is it less "\ExePro").
  FrmExp(ui::UiEnv& env, state::ExpContext& exp, platform::InstanceLock& instanceLock, std::string programFolder);

  // Controls in their tab order.
  ui::CommandButton buttonExitCheck{*this, "buttonExitCheck"};
  ui::CommandButton buttonExit{*this, "buttonExit"};
  ui::TextBox tbx1{*this, "tbx1"};
  ui::TextBox tbx2{*this, "tbx2"};
  ui::TextBox tbx3{*this, "tbx3"};
  ui::TextBox tbxGroundWind{*this, "tbxGroundWind"};
  ui::TextBox tbxAltWind{*this, "tbxAltWind"};
  ui::CommandButton キャレット消用{*this, "キャレット消用"};
  ui::Timer Timer1{*this, "Timer1"};
  ui::Timer Timer2{*this, "Timer2"};

  // Shows the window; its first focus goes to buttonExitCheck, which ends a program that
  // has no simulator link.
  void Start();

  // ExpDisplay.
  void SetText(ExpBox box, std::string_view text) override;
  std::string Text(ExpBox box) const override;

  // The tick of the 307 ms timer while the call-out engine has none of its own: the end
  // when asked, a fast read on nine ticks of ten and a full read on the tenth.
  void RunReadTick();

  // The end the main program tells (vexlorEXP.cfg gone, seen by the poll or by the end
  // watch under a box): the work under way stops at its next step (a push stopped, a call
  // cut short) and the tick ends the program. Under a box that work waits for the box's
  // answer: the boxes close and the program ends at once, its end's clean-up done and a
  // push under way stopped as the end unwinds it. Once.
  void EndAsTold();

 protected:
  void Design() override;

 private:
  ui::TextBox& Box(ExpBox box);
  void frmExp_Form_Load();
  void frmExp_Form_Unload();
  void frmExp_Timer1_Timer();
  void frmExp_Timer2_Timer();
  void frmExp_buttonExit_Click();
  void frmExp_buttonExitCheck_GotFocus();
  void LoadCallSounds();
  // Told to end while it starts (vexlorEXP.cfg seen and gone since): the window's unload
  // ends the program now, before its timers run. Whether it has.
  bool EndedAsToldAtStart();

  state::ExpContext& exp_;
  platform::InstanceLock& instanceLock_;
  std::string programFolder_;
  bool secondInstance_ = false;
  ui::EndWatch endWatch_;
};

}  // namespace vx::callout
