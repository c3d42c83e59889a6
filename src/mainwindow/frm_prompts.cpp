/*
 * Five small windows used during a flight: the arrival gate entry, the auto-pause notice, the
 * captain greeting choices, the mileage milestone and the landing briefing. Each constructor wires
 * the form's events to its handlers, and Design sets the caption, border and size and places the
 * controls from a constant row table that Layout also returns. Load handlers copy values from the
 * shared ProContext into the controls, and OK handlers read the typed values back. The greeting
 * and briefing windows end by setting their state field to 1 (OK) or 2 (Cancel or close box),
 * where 0 means still open. Unloading hands the front back to the simulator.
 */
#include "mainwindow/frm_prompts.h"

#include <string>

#include "announce/flight_windows.h"
#include "mainfiles/files.h"
#include "platform/addon_link.h"
#include "platform/event_pump.h"
#include "runtime/cp932.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "runtime/text_rules.h"
#include "simlink/addon_messages.h"
#include "simlink/simulator_link.h"
#include "state/pro_context.h"
#include "ui/input_check.h"
#include "ui/message_box.h"

namespace vx::mainwindow {

namespace {

using K = ui::ControlKind;

// Lets the windows run without an event pump: with no pump the call does nothing.
void Pump(state::ProContext& pro) {
  if (pro.svc.pump) pro.svc.pump->Pump();
}

// Each window's size in the units its rows use; Design moves the form to this size and Layout
// reports the same numbers.
constexpr double kGateWidth = 5880, kGateHeight = 2400;
constexpr ui::ControlRow kGateRows[] = {
    {"Label1", K::Label, 120, 120, 5520, 300, "ＡＴＣ から指示された到着ゲートを設定してください"},
    {"Label2", K::Label, 120, 660, 1500, 300, "　到着ゲート"},
    {"tbx到着Gate", K::TextBox, 1680, 600, 1200, 360, "12"},
    {"buttonOK", K::CommandButton, 4200, 1200, 1320, 495, "OK"},
};

constexpr double kPauseWidth = 5400, kPauseHeight = 2700;
constexpr ui::ControlRow kPauseRows[] = {
    {"Image1", K::Image, 120, 120, 960, 960},
    {"Label1", K::Label, 1320, 120, 3840, 420, "オートポーズ", 14, true},
    {"Label2", K::Label, 1320, 660, 3840, 900,
     "「ＯＫ」 ボタンを押すとポーズが\r\n解除されます。\r\n旅の続きをお楽しみ下さい♪"},
    {"buttonOK", K::CommandButton, 3840, 1680, 1320, 495, "OK"},
};

// The last number of each sel天候 row is its index in the control array: sel天候(i) in
// ReadCaptainAnnounceOptions reaches these rows, and that index becomes DestinationWeather, so 晴れ
// is 0 and 雪 is 6.
constexpr double kGreetingWidth = 7200, kGreetingHeight = 4560;
constexpr ui::ControlRow kGreetingRows[] = {
    {"Frame1", K::Frame, 120, 120, 4200, 2280, "挨拶選択"},
    {"selectAnounce1", K::OptionButton, 120, 300, 3960, 330, "新日本語アナウンスのみ"},
    {"selectAnounce2", K::OptionButton, 120, 690, 3960, 330, "新日本語アナウンス＋英語アナウンス"},
    {"selectAnounce3", K::OptionButton, 120, 1080, 3960, 330, "英語アナウンスのみ"},
    {"selectAnounce4", K::OptionButton, 120, 1470, 3960, 330, "日本語アナウンスのみ"},
    {"selectAnounce5", K::OptionButton, 120, 1860, 3960, 330, "日本語＋英語アナウンス"},
    {"Frame2", K::Frame, 4440, 120, 2520, 3000, "到着地の天候"},
    {"sel天候", K::OptionButton, 120, 300, 2280, 330, "晴れ", 0, false, 0},
    {"sel天候", K::OptionButton, 120, 690, 2280, 330, "晴れ時々曇り", 0, false, 1},
    {"sel天候", K::OptionButton, 120, 1080, 2280, 330, "曇り", 0, false, 2},
    {"sel天候", K::OptionButton, 120, 1470, 2280, 330, "曇り時々雨", 0, false, 3},
    {"sel天候", K::OptionButton, 120, 1860, 2280, 330, "雨", 0, false, 4},
    {"sel天候", K::OptionButton, 120, 2250, 2280, 330, "雷雨", 0, false, 5},
    {"sel天候", K::OptionButton, 120, 2640, 2280, 330, "雪", 0, false, 6},
    // The box lies in the blank run of the label's text, between "気温" and "℃".
    {"Label1", K::Label, 240, 2640, 3240, 300, "気温　　　　　　　℃"},
    {"tbx気温", K::TextBox, 660, 2580, 720, 360, "20"},
    {"buttonOK", K::CommandButton, 2880, 3480, 1920, 495, "OK"},
    {"buttonCancel", K::CommandButton, 5040, 3480, 1920, 495, "Cancel"},
};

constexpr double kMileageWidth = 6000, kMileageHeight = 3600;
// The picture covers the whole borderless window (0, 0, 6000, 3600). Label1 is left blank because
// the load writes the captain's name into it.
constexpr ui::ControlRow kMileageRows[] = {
    {"Image1", K::Image, 0, 0, 6000, 3600},
    {"Label1", K::Label, 600, 840, 4800, 480, "", 14, true},
    {"Label2", K::Label, 600, 1560, 4800, 600, "1,990,000", 24, true},
    {"buttonExit", K::CommandButton, 4440, 2880, 1320, 495, "Exit"},
};

// Each box lies in the blank run of its label's text, between the field's name and its
// unit ("feet", "度"); the places follow the widths of the system's font.
constexpr double kLandingWidth = 7800, kLandingHeight = 7440;
// The Label_ブリーフィング indexes do not follow row order (6 and 7 come before 4), so each label's index
// is set by its row and not by where it stands in the table.
constexpr ui::ControlRow kLandingRows[] = {
    {"Label1", K::Label, 120, 120, 7440, 420, "ランディング・ブリーフィング", 14, true},
    {"Label_ブリーフィング", K::Label, 120, 780, 3120, 300, "　１．ランディング・ランウェイ", 0, false, 0},
    {"comboRWY1", K::ComboBox, 3360, 720, 660, 360, "1"},
    {"comboRWY2", K::ComboBox, 4080, 720, 660, 360, "6"},
    {"comboRWY3", K::ComboBox, 4800, 720, 1800, 360, "ライト(R)"},
    {"Label_ブリーフィング", K::Label, 120, 1320, 3120, 300, "  ２．アプローチ方式", 0, false, 1},
    {"comboアプローチ方式1", K::ComboBox, 3360, 1260, 2880, 360, "ビジュアル・アプローチ"},
    {"comboアプローチ方式2", K::ComboBox, 6300, 1260, 1260, 360},
    {"Label_ブリーフィング", K::Label, 120, 1860, 4800, 300, "  ３．ランディング・フラップ       　  度", 0, false, 2},
    {"combo着陸Flap", K::ComboBox, 2070, 1800, 585, 360, "30"},
    {"Label_ブリーフィング", K::Label, 120, 2400, 3120, 300, "  ４．ゴーアラウンド", 0, false, 3},
    {"Label_ブリーフィング", K::Label, 600, 2880, 4800, 300, "ゴーアラウンド・高度　             feet", 0, false, 6},
    {"tbxGA高度", K::TextBox, 2160, 2820, 780, 360, "4500"},
    {"Label_ブリーフィング", K::Label, 600, 3360, 4800, 300, "ゴーアラウンド・フラップ　　　  　　度", 0, false, 7},
    {"comboGAFlap", K::ComboBox, 2385, 3300, 675, 360, "15"},
    {"Label_ブリーフィング", K::Label, 120, 3900, 3120, 300, "  ５．アプローチ高度", 0, false, 4},
    {"Label_ブリーフィング", K::Label, 600, 4380, 4800, 300, "ミニマム（決心高度）               feet", 0, false, 8},
    {"tbxMinimum", K::TextBox, 2130, 4320, 720, 360, "200"},
    {"Label_ブリーフィング", K::Label, 600, 4860, 4800, 300, "アプローチング・ミニマム           feet", 0, false, 9},
    {"tbxAprMinimum", K::TextBox, 2460, 4800, 585, 360, "350"},
    {"Label_ブリーフィング", K::Label, 120, 5400, 3120, 300, "  ６．最終進入速度", 0, false, 5},
    {"Label_ブリーフィング", K::Label, 600, 5880, 6960, 300, "Vref30           Level-D767 使用時のみ自動表示", 0, false, 10},
    {"tbxVref30", K::TextBox, 1110, 5820, 540, 360, "170"},
    {"buttonOK", K::CommandButton, 3720, 6360, 1680, 495, "OK"},
    {"buttonCancel", K::CommandButton, 5640, 6360, 1680, 495, "Cancel"},
};

// Fill the two approach combos in Design. Because the combos can also be typed into, the stored
// approach text is not limited to these entries.
constexpr const char* kApproachTypes[] = {
    "ビジュアル・アプローチ", "コンタクト・アプローチ", "LLZ", "ILS", "ILS/DME", "VOR", "VOR/ILS",
    "VOR/LLZ", "VOR/DME", "VOR/DME/ILS", "VOR/DME/LLZ", "VORTAC", "VORTAC/ILS", "ADF",
    "ADF/ILS", "ADF/LLZ", "ADF/DME", "ADF/VOR", "ADF/VOR/DME", "ADF/LLZ/DME"};
// An empty entry, then each variant with one leading blank (the last five in full-width digits).
constexpr const char* kApproachVariants[] = {"",        " A",      " B",      " C",      " D",    " E",    " F",
                                             " Nr.1",   " Nr.2",   " Nr.3",   " Nr.4",   " Nr.5", " Nr.6", " A Nr.1",
                                             " A Nr.2", " A Nr.3", " １",     " ２",     " ３",   " ４",   " ５"};

// The runway side as the side combo words it, and back.
std::string SideWord(const std::string& letter) {
  // A letter that is not R, L or C, including "N" or an empty string, gives "", which is the side
  // combo's first, blank entry.
  if (letter == "R") return "ライト(R)";
  if (letter == "L") return "レフト(L)";
  if (letter == "C") return "センター(C)";
  return "";
}

// A blank or unknown side becomes "N", so a stored runway keeps three characters: "1", "6" and the
// blank side give "16N", and SideWord turns that "N" back into the blank entry.
std::string SideLetter(const std::string& word) {
  if (word == "レフト(L)") return "L";
  if (word == "ライト(R)") return "R";
  if (word == "センター(C)") return "C";
  return "N";
}

// A runway digit into its list-only combo; a character that is not one of its digits
// leaves the digit the combo has, so that the runway number stays digits.
void ShowRunwayDigit(ui::ComboBox& combo, const std::string& digit) {
  // If no list entry matches, for example the empty result of Mid on a short runway string, the
  // loop ends without a change.
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (combo.List(i) == digit) {
      combo.SetListIndex(i);
      return;
    }
  }
}

}  // namespace

// --- frmArvGate

FrmArvGate::FrmArvGate(ui::UiEnv& env, state::ProContext& pro) : Form(env, "frmArvGate"), pro_(pro) {
  onLoad = [this] { frmArvGate_Form_Load(); };
  onUnload = [this] { frmArvGate_Form_Unload(); };
  buttonOK.onClick = [this] { frmArvGate_buttonOK_Click(); };
  // Selecting the whole number on focus means that typing replaces the gate number instead of
  // being added to it.
  tbx到着Gate.onGotFocus = [this] { tbx到着Gate.SelectAll(); };
}

ui::FormLayout FrmArvGate::Layout() { return {"frmArvGate", kGateWidth, kGateHeight, kGateRows}; }

void FrmArvGate::Design() {
  SetCaption("到着ゲート設定");
  SetBorderStyle(ui::BorderStyle::FixedDialog);
  Move(0, 0, kGateWidth, kGateHeight);
  ui::ApplyLayout(*this, kGateRows);
}

// The box is filled from the stored gate before the window is shown. It is then focused and fully
// selected, so the first key typed overwrites the old number.
void FrmArvGate::frmArvGate_Form_Load() {
  tbx到着Gate.SetText(runtime::IntText(pro_.main.ArrivalGate));
  Show();
  tbx到着Gate.SetFocus();
  tbx到着Gate.SelectAll();
  Pump(pro_);
}

// Whichever way the window closes, the simulator is brought back to the front.
void FrmArvGate::frmArvGate_Form_Unload() { announce::BringSimulatorToFront(pro_); }

// When the text is not a 16-bit integer, the stored gate is left as it was and the result is
// false.
bool FrmArvGate::ReadArrivalGate() {
  const auto gate = ui::ReadTypedInt16(pro_.boxes, tbx到着Gate.Text(), "到着ゲート番号が", "到着ゲート 確定");
  if (!gate) return false;
  pro_.main.ArrivalGate = *gate;
  return true;
}

void FrmArvGate::frmArvGate_buttonOK_Click() {
  // The window stays open until the typed gate reads correctly.
  if (ReadArrivalGate()) Unload();
}

// --- frmAutoPause

FrmAutoPause::FrmAutoPause(ui::UiEnv& env, state::ProContext& pro) : Form(env, "frmAutoPause"), pro_(pro) {
  buttonOK.onClick = [this] { frmAutoPause_buttonOK_Click(); };
}

ui::FormLayout FrmAutoPause::Layout() { return {"frmAutoPause", kPauseWidth, kPauseHeight, kPauseRows}; }

void FrmAutoPause::Design() {
  SetCaption("オートポーズ");
  SetBorderStyle(ui::BorderStyle::FixedDialog);
  Move(0, 0, kPauseWidth, kPauseHeight);
  ui::ApplyLayout(*this, kPauseRows);
  Image1.SetStretch(true);
}

void FrmAutoPause::ShowTopmost() {
  // The form is loaded before it is made topmost, so Handle() refers to the loaded window when the
  // topmost call is made.
  Load();
  announce::SetWindowTopmost(pro_, Handle());
  Show();
}

void FrmAutoPause::frmAutoPause_buttonOK_Click() {
  // The pause window is unloaded and events are pumped before the simulator is resumed, then
  // events are pumped again afterwards.
  Unload();
  Pump(pro_);
  simlink::ResumeSimulator(pro_);
  Pump(pro_);
}

// --- frmCPAnounce

FrmCPAnounce::FrmCPAnounce(ui::UiEnv& env, state::ProContext& pro) : Form(env, "frmCPAnounce"), pro_(pro) {
  onLoad = [this] { frmCPAnounce_Form_Load(); };
  onQueryUnload = [this](bool& cancel, ui::UnloadMode mode) { frmCPAnounce_Form_QueryUnload(cancel, mode); };
  onUnload = [this] { frmCPAnounce_Form_Unload(); };
  buttonOK.onClick = [this] { frmCPAnounce_buttonOK_Click(); };
  buttonCancel.onClick = [this] { frmCPAnounce_buttonCancel_Click(); };
}

ui::FormLayout FrmCPAnounce::Layout() { return {"frmCPAnounce", kGreetingWidth, kGreetingHeight, kGreetingRows}; }

void FrmCPAnounce::Design() {
  SetCaption("Captain Anounce");
  SetBorderStyle(ui::BorderStyle::FixedDialog);
  Move(0, 0, kGreetingWidth, kGreetingHeight);
  ui::ApplyLayout(*this, kGreetingRows);
  // Defaults: the first language option and the first weather (晴れ) start out checked.
  selectAnounce1.SetValue(true);
  sel天候(0).SetValue(true);
}

void FrmCPAnounce::frmCPAnounce_Form_Load() { Pump(pro_); }

// The close box answers as a confirmed Cancel: the waiting greeting ends instead of
// asking for ever.
void FrmCPAnounce::frmCPAnounce_Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode mode) {
  // Only the close box counts, and only while the greeting is still open (0). A state already set
  // to 1 by OK or 2 by Cancel is kept. `cancel` is never set, so the close always goes ahead.
  if (mode == ui::UnloadMode::ControlMenu && pro_.flight.CaptainAnnounceState == 0) {
    pro_.flight.CaptainAnnounceState = 2;
  }
}

void FrmCPAnounce::frmCPAnounce_Form_Unload() { announce::BringSimulatorToFront(pro_); }

// The language is the 1-based number of the first checked option, and the weather is the 0-based
// index of the first checked sel天候. If no language is checked, 1 is used and its button is checked
// again; if no weather is checked, the result is 0. The temperature is read last, so a bad
// temperature returns false after language and weather have already been stored.
bool FrmCPAnounce::ReadCaptainAnnounceOptions() {
  state::FlightState& f = pro_.flight;
  f.CaptainAnnounceLanguage = 0;
  const ui::OptionButton* languages[] = {&selectAnounce1, &selectAnounce2, &selectAnounce3, &selectAnounce4,
                                         &selectAnounce5};
  for (int n = 1; n <= 5; ++n) {
    if (languages[n - 1]->Value()) {
      f.CaptainAnnounceLanguage = static_cast<std::int16_t>(n);
      break;
    }
  }
  if (f.CaptainAnnounceLanguage == 0) {
    f.CaptainAnnounceLanguage = 1;
    selectAnounce1.SetValue(true);
  }
  f.DestinationWeather = 0;
  for (int i = 0; i <= 6; ++i) {
    if (sel天候(i).Value()) {
      f.DestinationWeather = static_cast<std::int16_t>(i);
      break;
    }
  }
  const auto temperature = ui::ReadTypedInt16(pro_.boxes, tbx気温.Text(), "気温が", "キャプテン・アナウンス 確定");
  if (!temperature) return false;
  f.DestinationTemperature = *temperature;
  return true;
}

void FrmCPAnounce::frmCPAnounce_buttonOK_Click() {
  if (!ReadCaptainAnnounceOptions()) return;
  // The greeting is marked done only after all three values read correctly. Events are pumped
  // before the window unloads.
  pro_.flight.CaptainAnnounceState = 1;
  Pump(pro_);
  Unload();
}

void FrmCPAnounce::frmCPAnounce_buttonCancel_Click() {
  // Without a message box service the question counts as answered OK. Answering Cancel leaves the
  // window open and the state unchanged.
  const ui::Answer answer =
      pro_.boxes ? pro_.boxes->Show("キャプテン・アナウンスをキャンセルします\nキャプテン・アナウンスを行ないたい場合は\n"
                                    "「Ｃ－Ａ－２」　をキーインしてください\n\nよろしいですか？",
                                    ui::Buttons::OkCancel, ui::Icon::Question, "キャプテン・アナウンス")
                 : ui::Answer::Ok;
  if (answer == ui::Answer::Cancel) return;
  pro_.flight.CaptainAnnounceState = 2;
  Pump(pro_);
  Unload();
}

// --- frmマイル達成

FrmMileage::FrmMileage(ui::UiEnv& env, state::ProContext& pro) : Form(env, "frmマイル達成"), pro_(pro) {
  onLoad = [this] { frmマイル達成_Form_Load(); };
  // Exit unloads the window first and then pumps events.
  buttonExit.onClick = [this] {
    Unload();
    Pump(pro_);
  };
  // The window has no border and so no title bar to drag. A mouse press on the form or on either
  // label moves it instead.
  const auto drag = [this](const ui::MouseArgs&) { StartWindowDrag(); };
  onMouseDown = drag;
  Label1.onMouseDown = drag;
  Label2.onMouseDown = drag;
}

ui::FormLayout FrmMileage::Layout() { return {"frmマイル達成", kMileageWidth, kMileageHeight, kMileageRows}; }

void FrmMileage::Design() {
  SetCaption("");
  SetBorderStyle(ui::BorderStyle::None);
  Move(0, 0, kMileageWidth, kMileageHeight);
  ui::ApplyLayout(*this, kMileageRows);
  Image1.SetStretch(true);
}

void FrmMileage::frmマイル達成_Form_Load() {
  Label1.SetCaption(pro_.main.CaptainName + "　殿");
  // The "0,000" pattern groups thousands: a milestone of 1990000 shows as "1,990,000", the same as
  // the design text.
  Label2.SetCaption(runtime::Format(pro_.files.MileageMilestone, "0,000"));
  Pump(pro_);
}

// --- frmLDB

FrmLDB::FrmLDB(ui::UiEnv& env, state::ProContext& pro) : Form(env, "frmLDB"), pro_(pro) {
  onLoad = [this] { frmLDB_Form_Load(); };
  onQueryUnload = [this](bool& cancel, ui::UnloadMode mode) { frmLDB_Form_QueryUnload(cancel, mode); };
  onUnload = [this] { frmLDB_Form_Unload(); };
  buttonOK.onClick = [this] { frmLDB_buttonOK_Click(); };
  buttonCancel.onClick = [this] { frmLDB_buttonCancel_Click(); };
}

ui::FormLayout FrmLDB::Layout() { return {"frmLDB", kLandingWidth, kLandingHeight, kLandingRows}; }

void FrmLDB::Design() {
  SetCaption("Landing Briefing");
  SetBorderStyle(ui::BorderStyle::FixedDialog);
  Move(0, 0, kLandingWidth, kLandingHeight);
  // The runway number goes to the call-out program as a number: its digits are chosen
  // from their lists, never typed.
  comboRWY1.SetStyle(ui::ComboStyle::ListOnly);
  comboRWY2.SetStyle(ui::ComboStyle::ListOnly);
  // The lists allow runway numbers from 00 to 39 only. The side list starts with a blank entry,
  // which SideWord gives for a runway with no side.
  for (const char* d : {"0", "1", "2", "3"}) comboRWY1.AddItem(d);
  for (const char* d : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) comboRWY2.AddItem(d);
  for (const char* side : {"", "ライト(R)", "レフト(L)", "センター(C)"}) comboRWY3.AddItem(side);
  for (const char* type : kApproachTypes) comboアプローチ方式1.AddItem(type);
  for (const char* variant : kApproachVariants) comboアプローチ方式2.AddItem(variant);
  for (const char* flap : {"25", "30"}) combo着陸Flap.AddItem(flap);
  for (const char* flap : {"1", "5", "10", "15", "20", "25", "30"}) comboGAFlap.AddItem(flap);
  ui::ApplyLayout(*this, kLandingRows);
}

void FrmLDB::frmLDB_Form_Load() {
  FillLandingBriefing();
  Pump(pro_);
}

// The stored runway is split into single characters (Mid is 1-based): "34L" shows as "3", "4",
// "レフト(L)". The two minimum altitudes come from the take-off briefing values rather than the
// landing values, so changing them here changes them there too.
void FrmLDB::FillLandingBriefing() {
  const state::LandingBriefingValues& l = pro_.flight.LandingBriefing;
  const state::TobBriefingValues& t = pro_.briefing.TobBriefing;
  ShowRunwayDigit(comboRWY1, runtime::Mid(l.LandingRunway, 1, 1));
  ShowRunwayDigit(comboRWY2, runtime::Mid(l.LandingRunway, 2, 1));
  comboRWY3.SetText(SideWord(runtime::Mid(l.LandingRunway, 3, 1)));
  comboアプローチ方式1.SetText(l.ApproachType);
  comboアプローチ方式2.SetText(l.ApproachVariant);
  combo着陸Flap.SetText(runtime::IntText(l.LandingFlap));
  tbxGA高度.SetText(runtime::IntText(l.GoAroundAltitude));
  comboGAFlap.SetText(runtime::IntText(l.GoAroundFlap));
  tbxMinimum.SetText(runtime::IntText(t.MinimumAltitude));
  tbxAprMinimum.SetText(runtime::IntText(t.ApproachingMinimumAltitude));

  // The add-on aircraft tells its Vref for flap 30; a failed read leaves the design text.
  if (pro_.sim.AddonSessionOpen && t.AircraftTypeCode == 0 && pro_.svc.addon) {
    platform::AddonDataRecord record;
    const std::int32_t result = pro_.svc.addon->ReadData(record);
    // A failed read shows the add-on's result message and returns early, skipping the final pump.
    // The Vref box then keeps whatever text it had.
    if (result != platform::kAddonOk) {
      if (pro_.boxes) simlink::LvldResultMessage(*pro_.boxes, result);
      return;
    }
    Pump(pro_);
    tbxVref30.SetText(runtime::IntText(record.At(platform::AddonDataRecord::kVref30)));
  }
  Pump(pro_);
}

bool FrmLDB::ReadLandingBriefing() {
  state::LandingBriefingValues& l = pro_.flight.LandingBriefing;
  state::TobBriefingValues& t = pro_.briefing.TobBriefing;
  // The approach texts go into the settings file as typed: one holding a character CP932
  // lacks is refused here, under the label the window shows, as the take-off sheet does.
  for (const ui::ComboBox* typed : {&comboアプローチ方式1, &comboアプローチ方式2}) {
    try {
      runtime::RefuseCharactersCp932Lacks(typed->Text());
    } catch (const runtime::RuntimeError& e) {
      if (pro_.boxes) {
        pro_.boxes->Show(ui::InputErrorText(e.Text(), "アプローチ方式が"), ui::Buttons::Ok, ui::Icon::Critical,
                         "ＬＤＢ 確定");
      }
      return false;
    }
  }
  // The runway and approach are stored before the numbers are checked. If a number then fails to
  // read, those text values stay updated even though the result is false.
  l.LandingRunwayParts = {comboRWY1.Text(), comboRWY2.Text(), comboRWY3.Text()};
  l.LandingRunway = comboRWY1.Text() + comboRWY2.Text() + SideLetter(comboRWY3.Text());
  l.ApproachType = comboアプローチ方式1.Text();
  l.ApproachVariant = comboアプローチ方式2.Text();

  struct Field {
    const std::string& text;
    std::int16_t& stored;
    const char* label;
  };
  // The fields are read in table order. The first bad number shows its own label and stops the
  // read, and any fields before it have already been stored.
  const Field fields[] = {
      {combo着陸Flap.Text(), l.LandingFlap, "着陸フラップが"},
      {tbxGA高度.Text(), l.GoAroundAltitude, "ゴーアラウンド高度が"},
      {comboGAFlap.Text(), l.GoAroundFlap, "ゴーアラウンドフラップが"},
      {tbxMinimum.Text(), t.MinimumAltitude, "ミニマム高度が"},
      {tbxAprMinimum.Text(), t.ApproachingMinimumAltitude, "アプローチング・ミニマム高度が"},
  };
  for (const Field& f : fields) {
    const auto value = ui::ReadTypedInt16(pro_.boxes, f.text, f.label, "ＬＤＢ 確定");
    if (!value) return false;
    f.stored = *value;
  }
  return true;
}

void FrmLDB::frmLDB_buttonOK_Click() {
  if (!ReadLandingBriefing()) return;
  // The flap 30 call is off below flap 30, and back at its default when it was off.
  std::int32_t& flap30Speed = pro_.briefing.TimingSettings.approachFlapSpeeds[5];
  if (pro_.flight.LandingBriefing.LandingFlap < 30) {
    flap30Speed = 0;
  } else if (flap30Speed <= 0) {
    flap30Speed = 185;
  }
  // The settings are written after the flap speed has been adjusted, and the briefing is marked
  // done (1) only after that write.
  mainfiles::WriteVexlorSdCfg(pro_);
  Pump(pro_);
  pro_.flight.LandingBriefingState = 1;
  Pump(pro_);
  Unload();
}

void FrmLDB::frmLDB_buttonCancel_Click() {
  const ui::Answer answer =
      pro_.boxes ? pro_.boxes->Show("ランディング・ブリーフィングをキャンセルします\nランディング・ブリーフィングを行ないたい場合は\n"
                                    "「Ｃ－Ａ－４」　をキーインしてください\n\nよろしいですか？",
                                    ui::Buttons::OkCancel, ui::Icon::Question, "ＬＤＢ")
                 : ui::Answer::Ok;
  if (answer == ui::Answer::Cancel) return;
  pro_.flight.LandingBriefingState = 2;
  Pump(pro_);
  Unload();
}

// The close box answers as a confirmed Cancel: the waiting briefing ends instead of
// asking for ever.
void FrmLDB::frmLDB_Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode mode) {
  // Only the close box counts, and only while the briefing is still open (0). `cancel` is never
  // set, so the window always closes.
  if (mode == ui::UnloadMode::ControlMenu && pro_.flight.LandingBriefingState == 0) {
    pro_.flight.LandingBriefingState = 2;
  }
}

void FrmLDB::frmLDB_Form_Unload() { announce::BringSimulatorToFront(pro_); }

}  // namespace vx::mainwindow
