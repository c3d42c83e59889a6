/*
 * Lets the user set the volume of each announcement and sound, plus the gear wind-noise speed,
 * landing sound and two call-out switches, all held in the briefing state. Design fills every
 * volume combo with the levels 10 down to 1 before the row table places the controls, and Load
 * copies the stored values in and raises the two open flags. Default only resets the controls; OK
 * just unloads. Unload reads every control back through TypedNumbers, rebuilds the engine's volume
 * table, writes the config file, reports what it kept and clears the flags.
 */
#include "briefing/frm_voice_settings.h"

#include <algorithm>
#include <string>

#include "announce/flight_windows.h"
#include "briefing/dialog_fields.h"
#include "datafiles/volume_table.h"
#include "mainfiles/files.h"
#include "platform/event_pump.h"
#include "runtime/numbers.h"
#include "state/pro_context.h"
#include "ui/scope_guard.h"

namespace vx::briefing {
namespace {

using K = ui::ControlKind;

// One line a volume: its label, its combo and its note, if any, beside it; the lines with
// no note leave room at the right for the frames of the ambient sounds and the call-out
// switches, so that the window fits a screen of 1024 x 768 pixels.
constexpr double kLineTop = 600;
constexpr double kLineStep = 360;
constexpr double LineTop(int line) { return kLineTop + line * kLineStep; }
// Every volume combo shares this left edge, just right of its 3600-wide label starting at 120.
constexpr double kComboLeft = 3780;
constexpr double kNoteLeft = 4740;
// The ambient and call-out frames line up with the column of notes, which is why the lines beside
// them carry no note.
constexpr double kFrameLeft = kNoteLeft;
constexpr double kFrameWidth = 9420;

// A Label音量, Label注記 or Label環境 row ends with the volume slot it belongs to, which is how
// Label音量(index) and Label環境(index) find their label at unload. The small coordinates of the rows
// after each Frame are measured within that frame.
constexpr ui::ControlRow kRows[] = {
    {"Label1", K::Label, 120, 120, 9000, 360, "ここでは音声に関する設定を行います"},
    {"Label音量", K::Label, 120, LineTop(0) + 30, 3600, 300, "地上０　空港　出発案内", 0, false, 0},
    {"combo音量地上0", K::ComboBox, kComboLeft, LineTop(0), 840, 315},
    {"Label音量", K::Label, 120, LineTop(1) + 30, 3600, 300, "地上１　テイクオフ・ブリーフィング", 0, false, 1},
    {"combo音量地上1", K::ComboBox, kComboLeft, LineTop(1), 840, 315},
    {"Label音量", K::Label, 120, LineTop(2) + 30, 3600, 300, "地上２　プッシュバック", 0, false, 2},
    {"combo音量地上2", K::ComboBox, kComboLeft, LineTop(2), 840, 315},
    {"Label音量", K::Label, 120, LineTop(3) + 30, 3600, 300, "地上３　安全放送", 0, false, 3},
    {"combo音量地上3", K::ComboBox, kComboLeft, LineTop(3), 840, 315},
    {"Label注記", K::Label, kNoteLeft, LineTop(3) + 30, 5760, 300, "ＪＡＬ　ＡＮＡ　ＪＡＳ　系列は専用音声が流れます", 0, false, 3},
    {"Label音量", K::Label, 120, LineTop(4) + 30, 3600, 300, "地上４　離陸します", 0, false, 4},
    {"combo音量地上4", K::ComboBox, kComboLeft, LineTop(4), 840, 315},
    {"Label注記", K::Label, kNoteLeft, LineTop(4) + 30, 5760, 300, "スピードコール、フラップコールなどの音量もこの設定で行われます", 0, false, 4},
    {"Label音量", K::Label, 120, LineTop(5) + 30, 3600, 300, "地上５　到着案内", 0, false, 5},
    {"combo音量地上5", K::ComboBox, kComboLeft, LineTop(5), 840, 315},
    {"Label注記", K::Label, kNoteLeft, LineTop(5) + 30, 5760, 300, "着陸後、速度が４０ノット以下になれば自動で放送されます", 0, false, 5},
    {"Label音量", K::Label, 120, LineTop(6) + 30, 3600, 300, "地上６　空港　到着案内", 0, false, 6},
    {"combo音量地上6", K::ComboBox, kComboLeft, LineTop(6), 840, 315},
    {"Label音量", K::Label, 120, LineTop(7) + 30, 3600, 300, "地上９　空港混雑・離陸待ち", 0, false, 9},
    {"combo音量地上9", K::ComboBox, kComboLeft, LineTop(7), 840, 315},
    {"Label音量", K::Label, 120, LineTop(8) + 30, 3600, 300, "上空１　ベルトＯＦＦ", 0, false, 11},
    {"combo音量上空1", K::ComboBox, kComboLeft, LineTop(8), 840, 315},
    {"Label音量", K::Label, 120, LineTop(9) + 30, 3600, 300, "上空２　機長挨拶", 0, false, 12},
    {"combo音量上空2", K::ComboBox, kComboLeft, LineTop(9), 840, 315},
    {"Label音量", K::Label, 120, LineTop(10) + 30, 3600, 300, "上空３　機内サービス（国際線）", 0, false, 13},
    {"combo音量上空3", K::ComboBox, kComboLeft, LineTop(10), 840, 315},
    {"Label音量", K::Label, 120, LineTop(11) + 30, 3600, 300, "上空４　ランディング・ブリーフィング", 0, false, 14},
    {"combo音量上空4", K::ComboBox, kComboLeft, LineTop(11), 840, 315},
    {"Label音量", K::Label, 120, LineTop(12) + 30, 3600, 300, "上空５　１時間前・降下開始（国際線）", 0, false, 15},
    {"combo音量上空5", K::ComboBox, kComboLeft, LineTop(12), 840, 315},
    {"Label音量", K::Label, 120, LineTop(13) + 30, 3600, 300, "上空６　免税品販売終了（国際線）", 0, false, 16},
    {"combo音量上空6", K::ComboBox, kComboLeft, LineTop(13), 840, 315},
    {"Label音量", K::Label, 120, LineTop(14) + 30, 3600, 300, "上空７　着陸態勢", 0, false, 17},
    {"combo音量上空7", K::ComboBox, kComboLeft, LineTop(14), 840, 315},
    {"Label音量", K::Label, 120, LineTop(15) + 30, 3600, 300, "上空８　最終着陸態勢", 0, false, 18},
    {"combo音量上空8", K::ComboBox, kComboLeft, LineTop(15), 840, 315},
    {"Label音量", K::Label, 120, LineTop(16) + 30, 3600, 300, "上空９　気流注意", 0, false, 19},
    {"combo音量上空9", K::ComboBox, kComboLeft, LineTop(16), 840, 315},
    {"Label音量", K::Label, 120, LineTop(17) + 30, 3600, 300, "ＣＡさん　挨拶", 0, false, 20},
    {"combo音量挨拶", K::ComboBox, kComboLeft, LineTop(17), 840, 315},
    {"Label音量", K::Label, 120, LineTop(18) + 30, 3600, 300, "トーイングカー", 0, false, 21},
    {"combo音量トーイング", K::ComboBox, kComboLeft, LineTop(18), 840, 315},
    {"Label音量", K::Label, 120, LineTop(19) + 30, 3600, 300, "エンジンスタート", 0, false, 22},
    {"combo音量エンジン", K::ComboBox, kComboLeft, LineTop(19), 840, 315},
    {"Label音量", K::Label, 120, LineTop(20) + 30, 3600, 300, "１５分前放送", 0, false, 23},
    {"combo音量15分前", K::ComboBox, kComboLeft, LineTop(20), 840, 315},
    {"Label注記", K::Label, kNoteLeft, LineTop(20) + 30, 5760, 300, "到着１５分前に自動で放送されます", 0, false, 23},
    {"Label音量", K::Label, 120, LineTop(21) + 30, 3600, 300, "アプローチ・チェックリスト", 0, false, 24},
    {"combo音量アプローチチェック", K::ComboBox, kComboLeft, LineTop(21), 840, 315},
    {"Label注記", K::Label, kNoteLeft, LineTop(21) + 30, 5760, 300, "設定された高度以下になったときに自動で放送されます", 0, false, 24},
    {"Label音量", K::Label, 120, LineTop(22) + 30, 3600, 300, "スピード／フラップ／高度", 0, false, 25},
    {"combo音量着陸時音声", K::ComboBox, kComboLeft, LineTop(22), 840, 315},
    {"Label注記", K::Label, kNoteLeft, LineTop(22) + 30, 5760, 300, "リデューススピード／フラップ／ＩＬＳキャプチャ／高度　など", 0, false, 25},
    {"Label音量", K::Label, 120, LineTop(23) + 30, 3600, 300, "接地音", 0, false, 26},
    {"combo音量接地", K::ComboBox, kComboLeft, LineTop(23), 840, 315},
    {"Label音量", K::Label, 120, LineTop(24) + 30, 3600, 300, "逆噴射音", 0, false, 27},
    {"combo音量逆噴射", K::ComboBox, kComboLeft, LineTop(24), 840, 315},
    // Beside lines 6 to 19, which have no note.
    {"Frame1", K::Frame, kFrameLeft, LineTop(6) + 60, kFrameWidth, 1740, "環境音"},
    {"Label環境", K::Label, 120, 330, 2760, 300, "１．環境　ギア風切り音", 0, false, 28},
    {"combo音量ギア", K::ComboBox, 2940, 300, 840, 315},
    {"Label環境", K::Label, 120, 690, 2760, 300, "２．環境　ワイパー", 0, false, 29},
    {"combo音量ワイパー", K::ComboBox, 2940, 660, 840, 315},
    {"Label環境", K::Label, 120, 1050, 2760, 300, "３．環境　エアコン", 0, false, 30},
    {"combo音量エアコン", K::ComboBox, 2940, 1020, 840, 315},
    {"Label2", K::Label, 120, 1410, 2760, 300, "速度 IAS （ノット）"},
    {"tbx風切音IAS", K::TextBox, 2940, 1380, 840, 315, "80"},
    {"Frame2", K::Frame, kFrameLeft, LineTop(6) + 1920, kFrameWidth, 660, "着地音"},
    {"radioLand小型機", K::OptionButton, 240, 270, 1200, 300, "小型機"},
    {"radioLand大型機", K::OptionButton, 1560, 270, 1200, 300, "大型機"},
    {"Frame3", K::Frame, kFrameLeft, LineTop(6) + 2700, kFrameWidth, 660, "ＶＮＡＶキャプチャ"},
    {"radioVnavON", K::OptionButton, 240, 270, 900, 300, "ＯＮ"},
    {"radioVnavOFF", K::OptionButton, 1200, 270, 1080, 300, "ＯＦＦ"},
    {"Label3", K::Label, 2400, 300, 6900, 300, "ON にするとハイテク機での 「ＶＮＡＶキャプチャー」 コールを行います"},
    {"Frame4", K::Frame, kFrameLeft, LineTop(6) + 3480, kFrameWidth, 660, "クライムスラスト"},
    {"radioClimbThrustON", K::OptionButton, 240, 270, 900, 300, "ＯＮ"},
    {"radioClimbThrustOFF", K::OptionButton, 1200, 270, 1080, 300, "ＯＦＦ"},
    {"Label4", K::Label, 2400, 300, 6900, 300, "ON にすると「クライムスラスト」コールを行います"},
    {"buttonDefault", K::CommandButton, kFrameLeft + kFrameWidth - 3480, LineTop(25) + 120, 1560, 420, "Default"},
    {"buttonOK", K::CommandButton, kFrameLeft + kFrameWidth - 1560, LineTop(25) + 120, 1560, 420, "OK"},
};

constexpr double kWidth = kFrameLeft + kFrameWidth + 240, kHeight = LineTop(25) + 120 + 420 + 540;

// A level as the combos list it: "10", or one digit after a blank.
std::string LevelText(int level) {
  // Stored values outside 1 to 10 are shown as the nearest end: 0 shows as " 1", 15 as "10".
  level = std::clamp(level, 1, 10);
  // The text must match the list items exactly, so 7 becomes " 7" with its leading blank.
  return level == 10 ? "10" : " " + runtime::IntText(level);
}

}  // namespace

// Each entry pairs a slot of VolumeSettings with its combo through a member pointer. The slots run
// 0-6, 9 and 11-30 (28 in all), so VolumeSettings is indexed up to 30 and slots 7, 8 and 10 are
// never touched here.
const Frm音声設定::VolumeControl Frm音声設定::kVolumeControls[28] = {
    {0, &Frm音声設定::combo音量地上0},
    {1, &Frm音声設定::combo音量地上1},
    {2, &Frm音声設定::combo音量地上2},
    {3, &Frm音声設定::combo音量地上3},
    {4, &Frm音声設定::combo音量地上4},
    {5, &Frm音声設定::combo音量地上5},
    {6, &Frm音声設定::combo音量地上6},
    {9, &Frm音声設定::combo音量地上9},
    {11, &Frm音声設定::combo音量上空1},
    {12, &Frm音声設定::combo音量上空2},
    {13, &Frm音声設定::combo音量上空3},
    {14, &Frm音声設定::combo音量上空4},
    {15, &Frm音声設定::combo音量上空5},
    {16, &Frm音声設定::combo音量上空6},
    {17, &Frm音声設定::combo音量上空7},
    {18, &Frm音声設定::combo音量上空8},
    {19, &Frm音声設定::combo音量上空9},
    {20, &Frm音声設定::combo音量挨拶},
    {21, &Frm音声設定::combo音量トーイング},
    {22, &Frm音声設定::combo音量エンジン},
    {23, &Frm音声設定::combo音量15分前},
    {24, &Frm音声設定::combo音量アプローチチェック},
    {25, &Frm音声設定::combo音量着陸時音声},
    {26, &Frm音声設定::combo音量接地},
    {27, &Frm音声設定::combo音量逆噴射},
    {28, &Frm音声設定::combo音量ギア},
    {29, &Frm音声設定::combo音量ワイパー},
    {30, &Frm音声設定::combo音量エアコン},
};

ui::FormLayout Frm音声設定::Layout() { return {"frm音声設定", kWidth, kHeight, kRows}; }

Frm音声設定::Frm音声設定(ui::UiEnv& env, state::ProContext& pro) : Form(env, "frm音声設定"), pro_(pro) {
  onLoad = [this] { frm音声設定_Form_Load(); };
  onUnload = [this] { frm音声設定_Form_Unload(); };
  buttonDefault.onClick = [this] { frm音声設定_buttonDefault_Click(); };
  buttonOK.onClick = [this] { frm音声設定_buttonOK_Click(); };
}

// The level items are added before ApplyLayout places the controls, so every combo already holds
// "10" when the window first shows.
void Frm音声設定::Design() {
  SetCaption("音声設定");
  SetBorderStyle(ui::BorderStyle::FixedDialog);
  Move(0, 0, kWidth, kHeight);
  for (const VolumeControl& v : kVolumeControls) {
    ui::ComboBox& combo = VolumeCombo(v);
    combo.SetStyle(ui::ComboStyle::ListOnly);
    // Adding from 10 down puts "10" first in the list and " 1" last.
    for (int level = 10; level >= 1; --level) combo.AddItem(LevelText(level));
    combo.SetText("10");
  }
  ui::ApplyLayout(*this, kRows);
}

void Frm音声設定::frm音声設定_Form_Load() {
  // These two flags stay raised until Unload's guard lowers them to 0 and false.
  pro_.briefing.DialogOpenFlag = -1;
  pro_.flight.VoiceFormOpenFlag = true;
  const state::BriefingState& b = pro_.briefing;
  // The stored level goes through LevelText, so it always lands on one of the ten list items.
  for (const VolumeControl& v : kVolumeControls) VolumeCombo(v).SetText(LevelText(b.VolumeSettings[v.index]));
  // The three choices below select the "large", "ON" and "ON" button only for a stored value of
  // exactly 1; any other value selects the opposite button.
  tbx風切音IAS.SetText(runtime::IntText(b.GearWindIas));
  (b.LargeAircraftLanding == 1 ? radioLand大型機 : radioLand小型機).SetValue(true);
  (b.VnavCallOn == 1 ? radioVnavON : radioVnavOFF).SetValue(true);
  (b.ClimbThrustCallOn == 1 ? radioClimbThrustON : radioClimbThrustOFF).SetValue(true);
  pro_.svc.pump->Pump();
}

void Frm音声設定::frm音声設定_buttonDefault_Click() {
  for (const VolumeControl& v : kVolumeControls) VolumeCombo(v).SetText("10");
  // Reverse thrust and gear wind noise default to 8, not 10; LevelText gives " 8", the same text
  // as the list item.
  combo音量逆噴射.SetText(LevelText(8));
  combo音量ギア.SetText(LevelText(8));
  tbx風切音IAS.SetText("80");
  radioLand小型機.SetValue(true);
  radioVnavON.SetValue(true);
  radioClimbThrustON.SetValue(true);
}

// Everything is saved by the unload handler, so closing the window any other way saves as well.
void Frm音声設定::frm音声設定_buttonOK_Click() { Unload(); }

void Frm音声設定::frm音声設定_Form_Unload() {
  // Both flags are cleared however the unload ends.
  ui::ScopeGuard clearFlags([this] {
    pro_.flight.VoiceFormOpenFlag = false;
    pro_.briefing.DialogOpenFlag = 0;
  });
  auto& pump = *pro_.svc.pump;
  // When the window was opened during the flight, the simulator is brought to the front before
  // anything is read back.
  if (pro_.briefing.VoiceFormFromFlight) announce::BringSimulatorToFront(pro_);
  state::BriefingState& b = pro_.briefing;
  // The window caption "音声設定" is handed to TypedNumbers along with every field's label.
  TypedNumbers typed(Caption());
  for (const VolumeControl& v : kVolumeControls) {
    // Slots 28 to 30 are the ambient sounds, whose labels sit in the Label環境 array; every other
    // slot is labelled by Label音量 with the same index.
    const std::string label = v.index >= 28 ? Label環境(v.index).Caption() : Label音量(v.index).Caption();
    // Each volume is read as a whole number from 1 to 10 under its on-screen label.
    typed.TakeWhole(VolumeCombo(v).Text(), b.VolumeSettings[v.index], label, 1, 10);
  }
  typed.Take(tbx風切音IAS.Text(), b.GearWindIas, "速度 IAS （ノット）");
  // Stored as 0 for the small aircraft and 1 otherwise, which is the value Load tests for.
  b.LargeAircraftLanding = radioLand小型機.Value() ? 0 : 1;
  b.VnavCallOn = radioVnavON.Value() ? 1 : 0;
  b.ClimbThrustCallOn = radioClimbThrustON.Value() ? 1 : 0;
  // The volume table is built only after every slot has been read back, so it uses the values just
  // entered; the config file is written after it.
  datafiles::BuildVolumeTable(pro_.engine, b.VolumeSettings);
  pump.Pump();
  mainfiles::WriteVexlorSdCfg(pro_);
  pump.Pump();
  // Anything TypedNumbers kept is reported last, after the settings file has already been written.
  typed.ReportKept(pro_.boxes);
}

}  // namespace vx::briefing
