/*
 * Gives the flight's forms by FlightForm. Handle loads a form before taking its handle and gives 0
 * when Get finds none. ShowModeless and Unload do nothing for a missing form. Flight windows
 * registered with AddFlightWindow are unloaded newest first by UnloadFlightWindows. StandInForm is
 * a small fixed tool window with a label and a close button.
 */
#include "announce/flight_form_set.h"

#include "platform/event_pump.h"
#include "state/pro_context.h"
#include "ui/ui_env.h"

namespace vx::announce {

std::int64_t FlightFormSet::Handle(FlightForm form) {
  ui::Form* f = Get(form);
  if (!f) return 0;
  f->Load();
  return f->Handle();
}

void FlightFormSet::ShowModeless(FlightForm form) {
  if (ui::Form* f = Get(form)) f->Show();
}

void FlightFormSet::Unload(FlightForm form) {
  if (ui::Form* f = Get(form)) f->Unload();
}

void FlightFormSet::AddFlightWindow(ui::Form& form, std::function<bool()> ofTheFlight) {
  flightWindows_.push_back({&form, std::move(ofTheFlight)});
}

void FlightFormSet::UnloadFlightWindows() {
  // Newest window first: the reverse of registration order.
  for (auto it = flightWindows_.rbegin(); it != flightWindows_.rend(); ++it) {
    const FlightWindow& w = *it;
    if (!w.form->Loaded()) continue;
    // A window registered without a predicate always counts as the flight's.
    if (w.ofTheFlight && !w.ofTheFlight()) continue;
    w.form->Unload();
  }
}

StandInForm::StandInForm(ui::UiEnv& env, std::string name, std::string caption)
    : Form(env, std::move(name)), caption_(std::move(caption)) {
  // Closing unloads the form and then pumps events.
  buttonClose.onClick = [this] {
    Unload();
    Env().pump.Pump();
  };
}

namespace {

using K = ui::ControlKind;
constexpr double kStandInWidth = 3600, kStandInHeight = 1200;
constexpr ui::ControlRow kStandInRows[] = {
    {"Label1", K::Label, 120, 120, 3300, 420},
    {"buttonClose", K::CommandButton, 2280, 600, 1200, 420, "閉じる"},
};

}  // namespace

ui::FormLayout StandInForm::Layout() { return {"stand-in", kStandInWidth, kStandInHeight, kStandInRows}; }

void StandInForm::Design() {
  SetCaption(caption_);
  SetBorderStyle(ui::BorderStyle::FixedToolWindow);
  Move(0, 0, kStandInWidth, kStandInHeight);
  ui::ApplyLayout(*this, kStandInRows);
  // The label repeats the caption with the "（準備中）" suffix.
  Label1.SetCaption(caption_ + "（準備中）");
}

}  // namespace vx::announce
