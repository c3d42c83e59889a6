#include "briefing/frm_fuel_tank.h"
#include "briefing/frm_picker.h"
#include "briefing/frm_tob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "announce/takeoff_briefing.h"
#include "platform/addon_link.h"
#include "platform/key_injector.h"
#include "platform/paths.h"
#include "platform/recording_sound_device.h"
#include "platform/sim_ipc_client.h"
#include "platform/text_viewer.h"
#include "simlink/simulator_link.h"
#include "state/pro_context.h"
#include "runtime/numbers.h"
#include "support/temp_dir.h"
#include "support/typed_into_window.h"
#include "ui/ui_test_env.h"

namespace vx::briefing {
namespace {

using Write = platform::InProcessSimIpcClient::Write;

// The sheet with its fuel, airline and airport windows, on a simulator whose left main
// tank holds 1,500 of 3,000 gallons.
class SheetWindowsTest : public ::testing::Test {
 protected:
  SheetWindowsTest() {
    pro.svc.clock = &ui.clock;
    pro.svc.pump = &ui.pump;
    pro.svc.timers = &ui.timers;
    pro.svc.paths = &paths;
    pro.svc.addon = &addon;
    pro.svc.textViewer = &viewer;
    pro.svc.sim = &client;
    pro.svc.keys = &keys;
    pro.boxes = &ui.boxes;
    pro.ui = &ui.env;
    auto& t = pro.briefing.TobBriefing;
    t.FsYear = 2006, t.FsMonth = 12, t.FsDay = 12;
    t.AircraftTypeText = "04 B75/76 2 Engines";
    t.AircraftTypeCode = 4;
    t.FlightNumber = "014";
    t.TakeoffRunway = "16R";
    t.TakeoffFlap = 15;
    t.TakeoffThrust = "Take2";
    t.ClimbThrust = "Climb1";
    t.ClimbMode = "LNAV/VNAV";
    t.CruiseAltitude = 28000;
    t.TakeoffV1 = 132, t.TakeoffVr = 140, t.TakeoffV2 = 156;
    pro.files.RouteAirports[0].slot = "0";
    pro.files.RouteAirports[1].slot = "1";
    pro.files.AirportTable[0] = {1, "", "RJTT", "羽田", "東　京　 羽田", "東京国際空港", 0, 0, 21, -540, -540};
    pro.files.AirportTable[1] = {0, "", "RJCC", "新千歳", "札　 幌", "新千歳空港", 0, 0, 82, -540, -540};
    pro.files.AirportTable[105] = {0, "", "PHNL", "ホノルル", "ホノルル", "ホノルル国際空港", 0, 0, 13, 600, 600};
    pro.sim.SimVarTable = state::kFs98SimVarTable;
    client.Start(1, simlink::kSimLinkAreaSize, simlink::kSimLinkTimeoutMs);
    area.Set(0x0AF4, 2, 1715);
    area.Set(0x0B7C, 4, 4194304);
    area.Set(0x0B80, 4, 3000);
    simlink::ReadSimulatorState(pro);
    // As the program puts them into the sheet.
    sheet.dialogs.frmFuelTank = &windows.frmFuelTank;
    sheet.dialogs.frm会社国内線 = &windows.pickers.frm会社国内線;
    sheet.dialogs.frm会社国際線 = &windows.pickers.frm会社国際線;
    sheet.dialogs.openDomesticAirports = [this](int side) { windows.pickers.frm国内線.OpenFromSheet(side); };
    sheet.dialogs.openInternationalAirports = [this](int side) { windows.pickers.frm国際線.OpenFromSheet(side); };
  }

  // The fuel window and the pickers behind the sheet's buttons.
  struct SheetWindows {
    SheetWindows(ui::UiEnv& env, state::ProContext& pro, FrmTOB& sheet)
        : calls{[&sheet] { sheet.ShowTobFuel(); }, [&sheet](int withRunway) { sheet.FillTobRoute(withRunway); },
                [&sheet] { sheet.FillTobHeader(); }},
          frmFuelTank(env, pro, calls),
          pickers(env, pro, calls) {}
    TobSheetCalls calls;
    FrmFuelTank frmFuelTank;
    PickerSet pickers;
  };

  ui::test::UiTestEnv ui;
  vx::test::TempDir dir;
  platform::Paths paths{dir.Path()};
  platform::ScriptedAddonLink addon;
  platform::RecordingTextViewer viewer;
  platform::SimVariableArea area;
  platform::InProcessSimIpcClient client{area};
  platform::RecordingKeyInjector keys;
  state::ProContext pro;
  FrmTOB sheet{ui.env, pro};
  SheetWindows windows{ui.env, pro, sheet};
};

TEST_F(SheetWindowsTest, FuelSetInTheWindowReachesTheSimulatorAndTheSheet) {
  sheet.Show();
  EXPECT_EQ(sheet.tbx合計ガロン.Text(), "1,500");
  sheet.button給油.onClick();
  FrmFuelTank& fuel = windows.frmFuelTank;
  ASSERT_TRUE(fuel.Loaded());
  fuel.tbxPer(0).SetText("75");
  fuel.Unload(ui::UnloadMode::ControlMenu);
  EXPECT_EQ(client.writes, (std::vector<Write>{{0x0B7C, 4, 6291456}}));
  EXPECT_EQ(pro.sim.FuelTotals.totalGallons, 2250);
  EXPECT_EQ(sheet.tbx合計ガロン.Text(), "2,250");
  EXPECT_TRUE(keys.events.empty());
  sheet.Unload();
}

TEST_F(SheetWindowsTest, FuelClosedAfterTheSheetWritesButReopensNothing) {
  sheet.Show();
  sheet.button給油.onClick();
  sheet.Unload();
  windows.frmFuelTank.tbxPer(0).SetText("75");
  windows.frmFuelTank.buttonOK.PerformClick();
  EXPECT_EQ(client.writes, (std::vector<Write>{{0x0B7C, 4, 6291456}}));
  EXPECT_EQ(pro.sim.TankFuel[state::kLeftMain].percent, 75);
  EXPECT_FALSE(sheet.Loaded());
  EXPECT_TRUE(keys.events.empty());
}

TEST_F(SheetWindowsTest, AnAirportChosenShowsOnTheSheetAndLeavesItsRunwayAlone) {
  sheet.Show();
  sheet.comboRWY1.SetText("34");
  sheet.button国際.onClick(1);
  FrmPicker& intl = windows.pickers.frm国際線;
  ASSERT_TRUE(intl.Loaded());
  EXPECT_EQ(intl.TitleLabel().Caption(), "到着　空港選択　国際線");
  // Opened again from the departure button while still open: the title follows.
  sheet.button国際.onClick(0);
  EXPECT_EQ(intl.TitleLabel().Caption(), "出発　空港選択　国際線");
  EXPECT_EQ(intl.TitleLabel().BackColor(), ui::Colour::Palette(9));
  sheet.button国際.onClick(1);
  intl.Button(5).PerformClick();
  EXPECT_FALSE(intl.Loaded());
  EXPECT_EQ(pro.files.RouteAirports[1].slot, "105");
  EXPECT_EQ(sheet.tbxICAO(1).Text(), "PHNL");
  EXPECT_EQ(sheet.tbxICAO(0).Text(), "RJTT");
  EXPECT_EQ(sheet.comboRWY1.Text(), "34");
  sheet.Unload();
}

// Every row of each window's design names one of its controls and lies inside the window.
TEST_F(SheetWindowsTest, EveryDesignRowNamesAControlInsideItsWindow) {
  PickerSet& p = windows.pickers;
  const std::pair<ui::Form*, const ui::FormLayout*> forms[] = {
      {&windows.frmFuelTank, &FrmFuelTank::Layout()},
      {&p.frm国内線, &FrmPicker::Layout(PickerKind::DomesticAirports)},
      {&p.frm国際線, &FrmPicker::Layout(PickerKind::InternationalAirports)},
      {&p.frm会社国内線, &FrmPicker::Layout(PickerKind::DomesticAirlines)},
      {&p.frm会社国際線, &FrmPicker::Layout(PickerKind::InternationalAirlines)},
      {p.frm国内線.AirportEditor(), &Frm空港登録::Layout()},
      {p.frm会社国内線.AirlineEditor(), &Frm会社登録::Layout()},
  };
  for (const auto& [form, layout] : forms) {
    SCOPED_TRACE(std::string(layout->form));
    EXPECT_EQ(form->Name(), layout->form);
    for (const ui::ControlRow& row : layout->rows) {
      EXPECT_NE(ui::FindControl(*form, row.name, row.index), nullptr) << row.name << " " << row.index;
      EXPECT_LE(row.left + row.width, layout->width) << row.name << " " << row.index;
      EXPECT_LE(row.top + row.height, layout->height) << row.name << " " << row.index;
    }
  }
}

}  // namespace
}  // namespace vx::briefing

namespace vx::briefing {
namespace {

using ui::Answer;

// A value the sheet works out from a choice, as the sheet shows it or as the briefing
// holds it, and the text it must read.
struct Derived {
  std::string_view what;
  std::function<std::string(FrmTOB&, const state::ProContext&)> value;
  std::string text;
};

class SheetChoiceTest;

// One way the user changes a choice of the sheet, and what must follow it: what the sheet
// shows at once, before its timer ticks, and what signing it commits.
struct Choice {
  std::string_view name;
  std::function<void(SheetChoiceTest&)> choose;
  std::vector<Derived> shown;
  std::vector<Derived> committed;
  // The recording of the wind word that the take-off briefing group then loads (empty: not
  // looked at).
  std::string_view windRecording;
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

// The sheet at Haneda with a wind of 350 at 7 kt on the simulator, the runway 16R as the
// briefing left it; the route's airports on the equator (Haneda and New Chitose at 0°,
// Itami 5° east, Honolulu 10° east); 200,000 lbs without fuel.
class SheetChoiceTest : public SheetWindowsTest, public ::testing::WithParamInterface<Choice> {
 public:
  // What the choices work on.
  using SheetWindowsTest::addon;
  using SheetWindowsTest::sheet;
  using SheetWindowsTest::windows;

  SheetChoiceTest() {
    using state::SimVar;
    const auto& vars = state::kFs98SimVarTable;
    area.Set(vars[state::Index(SimVar::WindSpeed)].offset, 2, 7);
    area.Set(vars[state::Index(SimVar::WindDirection)].offset, 2, 350 * 65536 / 360);
    area.Set(vars[state::Index(SimVar::ZeroFuelWeight)].offset, 4, 200000 * 256);
    pro.files.AirportTable[2] = {0, "", "RJOO", "伊丹", "大　阪　 伊丹", "大阪国際空港", 0, 59652324, 12, -540, -540};
    pro.files.AirportTable[105].経度 = 119304647;
    simlink::ReadSimulatorState(pro);
    addonRecord.Set(platform::AddonDataRecord::kV1, 141);
    addonRecord.Set(platform::AddonDataRecord::kVr, 147);
    addonRecord.Set(platform::AddonDataRecord::kV2, 152);
    addonRecord.Set(platform::AddonDataRecord::kCruiseAltitudeFt, 35000);
    pro.svc.sound = &sound;
  }

  // The add-on's session, giving the speeds of addonRecord.
  void OpenAddon() {
    pro.sim.AddonSessionOpen = true;
    addon.QueueRead(platform::kAddonOk, addonRecord);
  }

  platform::AddonDataRecord addonRecord;

 protected:
  platform::RecordingSoundDevice sound{ui.clock};

  // "Captain Signature", Yes and OK, as the user answers them.
  void Sign() {
    ui.boxes.Expect("ＴＯＢ確定", Answer::Yes);
    ui.boxes.Expect("時刻設定", Answer::Ok);
    test::ClickButton(sheet.buttonOK.Widget());
    EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  }
};

TEST_P(SheetChoiceTest, WhatTheSheetWorksOutFollowsTheChoiceAtOnceAndIsSigned) {
  const Choice& c = GetParam();
  sheet.Show();
  ASSERT_TRUE(sheet.Timer1.Running());
  const std::int64_t opened = ui.clock.MonotonicNanos();
  c.choose(*this);
  for (const Derived& d : c.shown) EXPECT_EQ(d.value(sheet, pro), d.text) << "shown at once: " << d.what;
  Sign();
  ASSERT_FALSE(sheet.Loaded()) << "signed";
  ASSERT_LT(ui.clock.MonotonicNanos() - opened, std::chrono::nanoseconds(std::chrono::seconds(2)).count())
      << "signed before the sheet's timer ticked";
  for (const Derived& d : c.committed) EXPECT_EQ(d.value(sheet, pro), d.text) << "committed: " << d.what;
  if (c.windRecording.empty()) return;
  announce::PrepareTakeoffBriefing(pro);
  std::vector<std::string> windWords;
  for (const std::string& file : pro.engine.SoundSlotFile) {
    for (std::string_view word : {"cp_wry.wav", "cp_wly.wav", "cp_wrc.wav", "cp_wlc.wav"}) {
      if (file.ends_with(std::string("\\CP\\Etc\\") + std::string(word))) windWords.emplace_back(word);
    }
  }
  EXPECT_EQ(windWords, std::vector<std::string>{std::string(c.windRecording)});
}

Derived Box(std::string_view what, ui::TextBox FrmTOB::*box, std::string text) {
  return {what, [box](FrmTOB& sheet, const state::ProContext&) { return (sheet.*box).Text(); }, std::move(text)};
}
Derived Committed(std::string_view what, std::string state::TobBriefingValues::*field, std::string text) {
  return {what, [field](FrmTOB&, const state::ProContext& pro) { return pro.briefing.TobBriefing.*field; },
          std::move(text)};
}

// Runway 34 against a wind of 350: slightly from the right.
const std::vector<Derived> kWindOn34Shown = {Box("wind word", &FrmTOB::tbxWindInfoG, "やや右よりの風"),
                                             Box("wind angle", &FrmTOB::tbxWindInfoDoG, "+10")};
const std::vector<Derived> kWindOn34Committed = {
    Committed("runway", &state::TobBriefingValues::TakeoffRunway, "34R"),
    Committed("wind word", &state::TobBriefingValues::WindWordText, "やや右よりの風"),
    Committed("wind angle", &state::TobBriefingValues::WindAngleText, "+10")};

// The add-on's speeds and cruise altitude.
const std::vector<Derived> kAddonSpeedsShown = {Box("V1", &FrmTOB::tbxV1, "141"), Box("V2", &FrmTOB::tbxV2, "152"),
                                                Box("cruise altitude", &FrmTOB::tbx巡航高度, "35000")};
Derived CommittedSpeed(std::string_view what, std::int16_t state::TobBriefingValues::*field, std::string text) {
  return {what, [field](FrmTOB&, const state::ProContext& pro) { return runtime::IntText(pro.briefing.TobBriefing.*field); },
          std::move(text)};
}
const std::vector<Derived> kAddonSpeedsCommitted = {
    CommittedSpeed("V1", &state::TobBriefingValues::TakeoffV1, "141"),
    CommittedSpeed("V2", &state::TobBriefingValues::TakeoffV2, "152"),
    {"cruise altitude", [](FrmTOB&, const state::ProContext& pro) {
       return runtime::IntText(pro.briefing.TobBriefing.CruiseAltitude); }, "35000"}};

Derived Distance(std::string text) {
  return {"route length", [](FrmTOB&, const state::ProContext& pro) { return runtime::Format(pro.files.RouteDistance, "#,##0"); },
          std::move(text)};
}

// The sheet's airport button of one end of the route, and button k of the picker it opens.
std::function<void(SheetChoiceTest&)> AirportPicked(ui::ControlArray<ui::CommandButton> FrmTOB::*opener,
                                                    FrmPicker PickerSet::*picker, int side, int k) {
  return [=](SheetChoiceTest& t) {
    test::ClickButton((t.sheet.*opener)(side).Widget());
    FrmPicker& p = t.windows.pickers.*picker;
    ASSERT_TRUE(p.Loaded());
    test::ClickButton(p.Button(k).Widget());
    ASSERT_FALSE(p.Loaded());
  };
}

const Choice kChoices[] = {
    {"RunwayDigitsPickedFromTheirLists",
     [](SheetChoiceTest& t) {
       test::PickItem(t.sheet.comboRWY1.Widget(), "3");
       test::PickItem(t.sheet.comboRWY2.Widget(), "4");
     },
     kWindOn34Shown, kWindOn34Committed, "cp_wry.wav"},
    {"RunwaySecondDigitPickedFirst",
     [](SheetChoiceTest& t) {
       test::PickItem(t.sheet.comboRWY2.Widget(), "4");
       test::PickItem(t.sheet.comboRWY1.Widget(), "3");
     },
     kWindOn34Shown, kWindOn34Committed, "cp_wry.wav"},
    {"RunwayDigitsTyped",
     [](SheetChoiceTest& t) {
       test::TypeInto(t.sheet.comboRWY1.Widget(), "3");
       test::TypeInto(t.sheet.comboRWY2.Widget(), "4");
     },
     kWindOn34Shown, kWindOn34Committed, "cp_wry.wav"},
    // Runway 35, picked from 16R, straight into the wind of 350: not the tailwind word the
    // sheet showed for 16R, nor that of 36 between the two picks.
    {"RunwayPickedOntoTheWind",
     [](SheetChoiceTest& t) {
       test::PickItem(t.sheet.comboRWY1.Widget(), "3");
       test::PickItem(t.sheet.comboRWY2.Widget(), "5");
     },
     {Box("wind word", &FrmTOB::tbxWindInfoG, "やや右よりの風"), Box("wind angle", &FrmTOB::tbxWindInfoDoG, "+0")},
     {Committed("wind word", &state::TobBriefingValues::WindWordText, "やや右よりの風"),
      Committed("wind angle", &state::TobBriefingValues::WindAngleText, "+0")},
     "cp_wry.wav"},
    // Runway 16 against a wind of 020 typed over the simulator's: from behind on the left.
    {"WindDirectionTyped", [](SheetChoiceTest& t) { test::TypeInto(t.sheet.tbx風向.Widget(), "020"); },
     {Box("wind word", &FrmTOB::tbxWindInfoG, "左後ろから"), Box("wind angle", &FrmTOB::tbxWindInfoDoG, "-140")},
     {Committed("wind", &state::TobBriefingValues::WindDirectionText, "020"),
      Committed("wind word", &state::TobBriefingValues::WindWordText, "左後ろから"),
      Committed("wind angle", &state::TobBriefingValues::WindAngleText, "-140")},
     "cp_wlc.wav"},
    {"AddonTypePickedFromTheList",
     [](SheetChoiceTest& t) {
       t.OpenAddon();
       test::PickItem(t.sheet.combo機種.Widget(), "00 Level-D 767");
     },
     kAddonSpeedsShown, kAddonSpeedsCommitted, ""},
    {"AddonTypeTyped",
     [](SheetChoiceTest& t) {
       t.OpenAddon();
       test::TypeInto(t.sheet.combo機種.Widget(), "00 Level-D 767");
     },
     kAddonSpeedsShown, kAddonSpeedsCommitted, ""},
    // The add-on's speeds move after the type was picked, with no event on the sheet: the
    // signature takes them as they are then.
    {"AddonSpeedsMovedAfterThePick",
     [](SheetChoiceTest& t) {
       t.OpenAddon();
       test::PickItem(t.sheet.combo機種.Widget(), "00 Level-D 767");
       t.addonRecord.Set(platform::AddonDataRecord::kV1, 145);
       t.addon.QueueRead(platform::kAddonOk, t.addonRecord);
     },
     {Box("V1", &FrmTOB::tbxV1, "141")},
     {CommittedSpeed("V1", &state::TobBriefingValues::TakeoffV1, "145")},
     ""},
    {"ArrivalPickedInTheInternationalPicker", AirportPicked(&FrmTOB::button国際, &PickerSet::frm国際線, 1, 5),
     {{"arrival", [](FrmTOB& sheet, const state::ProContext&) { return sheet.tbxICAO(1).Text(); }, "PHNL"},
      Box("km", &FrmTOB::tbxKm, "1,111"), Box("miles", &FrmTOB::tbxMiles, "600")},
     {Distance("1,111")},
     ""},
    {"DeparturePickedInTheDomesticPicker", AirportPicked(&FrmTOB::button国内, &PickerSet::frm国内線, 0, 2),
     {Box("km", &FrmTOB::tbxKm, "556"), Box("miles", &FrmTOB::tbxMiles, "300")},
     {Distance("556")},
     ""},
    // 2,250 gallons at 6.7 lbs, with 200,000 lbs without fuel.
    {"FuelLoadedInTheFuelWindow",
     [](SheetChoiceTest& t) {
       test::ClickButton(t.sheet.button給油.Widget());
       ASSERT_TRUE(t.windows.frmFuelTank.Loaded());
       test::TypeInto(t.windows.frmFuelTank.tbxPer(0).Widget(), "75");
       test::ClickButton(t.windows.frmFuelTank.buttonOK.Widget());
       ASSERT_FALSE(t.windows.frmFuelTank.Loaded());
     },
     {Box("fuel", &FrmTOB::tbx合計ポンド, "15,073"), Box("gross weight", &FrmTOB::tbxグロス, "215,073")},
     {},
     ""},
};

INSTANTIATE_TEST_SUITE_P(EveryChoice, SheetChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::briefing
