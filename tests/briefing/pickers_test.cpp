/*
 * Drives the four airport and airline pickers and their registration editors through a scripted Qt
 * test environment. The tests check captions, the choices handed back to the briefing sheet, and
 * when the airport and airline table files are written. A right press shows a scripted popup and
 * message box. When an editor opens, the press waits modally until the editor closes, so the
 * test's work inside the editor is queued beforehand with ui.pump.After and runs while that wait
 * pumps events. Files live in a temporary directory. AirportTableChanged and AirlineTableChanged
 * are 0 after a successful write and -1 while a failed write is still owed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <functional>

#include "briefing/frm_picker.h"
#include "briefing/registration_editors.h"
#include "datafiles/airport_airline_tables.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "state/pro_context.h"
#include "support/temp_dir.h"
#include "ui/ui_test_env.h"
#include "ui/window_handles.h"

namespace vx::briefing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sends a press and then a release straight to the widget at (2, 2), with the global position
// mapped from it. The release carries NoButton as the buttons still held. On a null widget the
// ASSERT ends only this helper, and the caller goes on.
void RightPress(ui::Control& c) {
  QWidget* w = c.Widget();
  ASSERT_NE(w, nullptr);
  const QPoint at(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// Haneda in slot 0 with its voices, Sapporo in slot 1, Honolulu in slot 105; JAL in
// airline slot 0 with its voices.
class PickersTest : public ::testing::Test {
 protected:
  PickersTest() {
    // Points the context's clock, pump, paths and message boxes at the test environment, so picker
    // waits and file writes run against it.
    pro.svc.clock = &ui.clock;
    pro.svc.pump = &ui.pump;
    pro.svc.paths = &paths;
    pro.boxes = &ui.boxes;
    state::AirportTableArray& a = pro.files.AirportTable;
    // In the table file the first field after the slot number is 音声. A 1 there gives the button
    // caption its leading "+".
    a[0] = {1, "", "RJTT", "羽田", "東　京　 羽田", "東京国際空港", 3945000, 1667000000, 21, -540, -540};
    a[1] = {0, "", "RJCC", "新千歳", "札　 幌　 新千歳", "札幌　新千歳国際空港", 4770000, 1686000000, 82, -540, -540};
    a[105] = {0, "", "PHNL", "ホノルル", "ホノルル", "ホノルル国際空港", 2369000, -1889000000, 13, 600, 600};
    a[101] = {1, "", "EGLL", "ロンドン", "ロンドン", "ロンドン　ヒースロー空港", 5732000, -5400000, 83, 0, 0};
    pro.files.AirlineTable[0] = {1, "JAL", "日本航空", ""};
    pro.files.AirlineTable[101] = {1, "BA", "英国航空", "ba.wav"};
    // The sheet callbacks only record their calls, so tests can check which refill ran and how
    // often.
    sheet.FillTobRoute = [this](int arg) { routeFills.push_back(arg); };
    sheet.FillTobHeader = [this] { ++headerFills; };
  }
  std::string AirportFile() const { return (dir.Path() / "空港db.csv").string(); }
  std::vector<std::string> AirportFileLines() const { return platform::ReadTextLines(dir.Path() / "空港db.csv"); }
  // Chooses the popup's entry on button k and answers the box that follows.
  void Popup(FrmPicker& p, int k, const char* entry, ui::Answer answer = ui::Answer::Yes) {
    // Registered before the press because the press runs the popup and the box synchronously. If
    // an editor opens, the press does not return until that editor closes.
    ui.popups.Expect("mnuPopup", entry);
    ui.boxes.Expect(std::string(p.BoxTitle()), answer);
    RightPress(p.Button(k));
  }

  // The user's sequence on the two pickers of one table: an edit of an empty slot from
  // the first picker; while its editor is open, an edit of a slot with voices from the
  // second; then OK in the first editor, and OK in the second's if one opened. The second
  // edit is refused while the first is open, so the first editor writes its own slot.
  void SecondEditWhileTheFirstIsOpen(FrmPicker& first, int firstButton, FrmPicker& second, int secondButton,
                                     const std::function<void()>& typeIntoFirstAndOk,
                                     const std::function<void()>& okInSecondIfOpen) {
    first.OpenFromSheet(0);
    second.OpenFromSheet(1);
    // Runs inside the first editor's modal wait. The inner callback is queued before the second
    // press, so it ends the first editor 5 ms later, after the refused second edit has been
    // checked.
    ui.pump.After(5ms, [&] {
      ASSERT_TRUE(first.Editor().Loaded());
      ui.pump.After(5ms, [&] {
        typeIntoFirstAndOk();
        okInSecondIfOpen();
      });
      second.Activate();
      ui::test::Settle();
      // The second picker's popup still shows and is answered, but no box and no editor follow it.
      ui.popups.Expect("mnuPopup", "mnuPopup変更");
      RightPress(second.Button(secondButton));
      EXPECT_FALSE(second.Editor().Loaded()) << "a second edit of the table while one is open";
      EXPECT_FALSE(second.Editing());
      ui::test::Settle();
      EXPECT_EQ(ui::ForegroundWindow(ui.env), first.Editor().Handle()) << "the open editor comes to the front";
    });
    // This press waits until the inner callback above presses OK in the first editor.
    Popup(first, firstButton, "mnuPopup変更");
    EXPECT_FALSE(first.Editing());
    EXPECT_FALSE(first.Editor().Loaded());
    ASSERT_EQ(ui.boxes.shown.size(), 1u) << "only the first edit asked";
    EXPECT_EQ(ui.popups.PendingExpectations(), 0u);

    // Once the first edit has ended, the second picker edits as before.
    ui.pump.After(5ms, okInSecondIfOpen);
    Popup(second, secondButton, "mnuPopup変更");
    EXPECT_FALSE(second.Editor().Loaded());
    EXPECT_EQ(ui.boxes.shown.back().title, second.BoxTitle());
    second.buttonExit.PerformClick();
    first.buttonExit.PerformClick();
  }

  ui::test::UiTestEnv ui;
  vx::test::TempDir dir;
  platform::Paths paths{dir.Path()};
  state::ProContext pro;
  TobSheetCalls sheet;
  std::vector<int> routeFills;
  int headerFills = 0;
  // Declared last because it is built from ui.env, pro and sheet, which C++ initializes earlier in
  // declaration order.
  PickerSet pickers{ui.env, pro, sheet};
};

TEST_F(PickersTest, CaptionsTooltipsTitlesAndRowLabels) {
  FrmPicker& dom = pickers.frm国内線;
  dom.OpenFromSheet(0);
  EXPECT_EQ(dom.Caption(), "空港選択　国内線");
  // A slot whose 音声 is 1 starts with "+", a slot with 0 starts with two spaces, and an empty slot
  // shows five spaces.
  EXPECT_EQ(dom.Button(0).Caption(), "+ RJTT   羽田");
  EXPECT_EQ(dom.Button(1).Caption(), "  RJCC   新千歳");
  EXPECT_EQ(dom.Button(2).Caption(), "     ");
  EXPECT_EQ(dom.Button(0).ToolTipText(), "RJTT 東京国際空港");
  EXPECT_EQ(dom.TitleLabel().Caption(), "出発　空港選択　国内線");
  EXPECT_EQ(dom.TitleLabel().BackColor(), ui::Colour::Palette(9));
  EXPECT_EQ(dom.RowLabel(9).Caption(), "北海道（２）");
  EXPECT_EQ(dom.Label登録.Caption(), "ボタンを右クリックで変更ができます。");
  // Shown again for the arrival while still open: the title follows.
  dom.OpenFromSheet(1);
  EXPECT_EQ(dom.TitleLabel().Caption(), "到着　空港選択　国内線");
  EXPECT_EQ(dom.TitleLabel().BackColor(), ui::Colour::Palette(13));

  FrmPicker& intl = pickers.frm国際線;
  intl.OpenFromSheet(0);
  EXPECT_EQ(intl.RowLabel(9).Caption(), "帰国便");
  EXPECT_EQ(intl.mnuPopup削除.Caption(), "登録を削除");
  EXPECT_EQ(intl.TitleLabel().Caption(), "出発　空港選択　国際線");

  FrmPicker& airlines = pickers.frm会社国内線;
  airlines.OpenFromSheet();
  EXPECT_EQ(airlines.Button(0).Caption(), "+ JAL");
  EXPECT_EQ(airlines.Button(1).Caption(), "");
  EXPECT_EQ(airlines.Button(0).ToolTipText(), "日本航空");
  // The airline pickers use a title label named Label11 and have 50 buttons.
  EXPECT_EQ(airlines.TitleLabel().Name(), "Label11");
  EXPECT_EQ(airlines.TitleLabel().Caption(), "航空会社選択　国内線");
  EXPECT_EQ(airlines.Buttons().Count(), 50);
}

TEST_F(PickersTest, ChoosingHandsTheSlotBackAsTextAndRefillsTheSheet) {
  FrmPicker& intl = pickers.frm国際線;
  intl.OpenFromSheet(1);
  // On the international picker, button 5 is slot 105. The choice closes the picker and stores the
  // slot number as text.
  intl.Button(5).PerformClick();
  EXPECT_FALSE(intl.Loaded());
  EXPECT_EQ(pro.files.RouteAirports[1].slot, "105");
  // The route refill is called with 0 even though the choice was for the arrival end.
  EXPECT_EQ(routeFills, (std::vector<int>{0}));
  EXPECT_FALSE(fs::exists(AirportFile()));  // nothing changed: no write

  // The same airport may be both ends.
  intl.OpenFromSheet(0);
  intl.Button(5).PerformClick();
  EXPECT_EQ(pro.files.RouteAirports[0].slot, "105");

  FrmPicker& airlines = pickers.frm会社国内線;
  airlines.OpenFromSheet();
  // An airline choice stores its index as text and refills the header instead of the route.
  airlines.Button(0).PerformClick();
  EXPECT_EQ(pro.briefing.SelectedAirlineIndex, "0");
  EXPECT_EQ(headerFills, 1);
}

TEST_F(PickersTest, AClickOnAnEmptySlotOnlyMovesPickerSlot) {
  FrmPicker& dom = pickers.frm国内線;
  dom.OpenFromSheet(0);
  pro.files.RouteAirports[0].slot = "1";
  // A click on an empty slot keeps the picker open, records PickerSlot 7, leaves the route's "1"
  // alone and does not refill the sheet.
  dom.Button(7).PerformClick();
  EXPECT_TRUE(dom.Loaded());
  EXPECT_EQ(pro.briefing.Pickers.PickerSlot, 7);
  EXPECT_EQ(pro.files.RouteAirports[0].slot, "1");
  EXPECT_TRUE(routeFills.empty());
}

// Registered through the editor: its OK writes the table file at once, the picker still
// open; the close has nothing left to write.
TEST_F(PickersTest, ANewSlotIsRegisteredThroughTheEditorAndWrittenAtItsOk) {
  FrmPicker& dom = pickers.frm国内線;
  dom.OpenFromSheet(0);
  Frm空港登録& editor = *dom.AirportEditor();
  bool modalWhileOpen = false;
  // Runs inside the editor's modal wait. The picker's button and exit presses made here must
  // change nothing, and modalWhileOpen records that they did not.
  ui.pump.After(5ms, [&] {
    ASSERT_TRUE(editor.Loaded());
    EXPECT_EQ(editor.tbxLatHi.Text(), "0");
    EXPECT_EQ(editor.tbx時差.Text(), "0");
    // The picker takes no command meanwhile.
    dom.Button(0).PerformClick();
    dom.buttonExit.PerformClick();
    modalWhileOpen = dom.Loaded() && pro.files.RouteAirports[0].slot.empty();
    editor.tbxICAO.SetText("RJOO");
    editor.tbxボタン.SetText("伊丹 ");
    editor.tbxパタパタ.SetText("大　 阪　 伊丹");
    editor.tbx詳細名.SetText("大阪国際空港");
    editor.buttonOK.PerformClick();
  });
  ui.boxes.Expect("国内空港登録", ui::Answer::Yes, "新規登録を行います");
  ui.popups.Expect("mnuPopup", "mnuPopup変更");
  RightPress(dom.Button(3));
  // A question about an empty slot uses the Information icon.
  EXPECT_EQ(ui.boxes.shown.back().icon, ui::Icon::Information);
  EXPECT_TRUE(modalWhileOpen);
  EXPECT_FALSE(editor.Loaded());
  EXPECT_EQ(pro.briefing.Pickers.AirportEditSlot, state::kNoSlot);
  EXPECT_EQ(pro.files.AirportTable[3].選択ボタン, "伊丹 ");
  EXPECT_EQ(dom.Button(3).Caption(), "  RJOO   伊丹 ");
  EXPECT_EQ(pro.briefing.Pickers.AirportTableChanged, 0);
  ASSERT_TRUE(dom.Loaded());
  const auto lines = AirportFileLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[4], "3,0,,RJOO,伊丹,大　 阪　 伊丹,大阪国際空港,0,0,0,0,0");

  // Removed so that a file existing after the close could only come from a second write.
  fs::remove(AirportFile());
  dom.buttonExit.PerformClick();
  EXPECT_FALSE(dom.Loaded());
  EXPECT_FALSE(fs::exists(AirportFile())) << "written again at the close";
}

TEST_F(PickersTest, AnEditorClosedByItsFrameEndsTheWaitAndTheTableIsStillSaved) {
  FrmPicker& airlines = pickers.frm会社国内線;
  airlines.OpenFromSheet();
  Frm会社登録& editor = *airlines.AirlineEditor();
  // Closing the editor through its control menu counts as a cancel: the detail name typed here is
  // not kept.
  ui.pump.After(5ms, [&] {
    editor.tbx詳細名.SetText("変えたが取り消す");
    editor.Unload(ui::UnloadMode::ControlMenu);
  });
  ui.popups.Expect("mnuPopup", "mnuPopup変更");
  ui.boxes.Expect("国内会社登録", ui::Answer::Yes, "音声付きのデフォルト航空会社です\r\n\r\nそれでも変更しますか？");
  RightPress(airlines.Button(0));
  // The question for a slot with voices uses the Exclamation icon.
  EXPECT_EQ(ui.boxes.shown.back().icon, ui::Icon::Exclamation);
  EXPECT_FALSE(airlines.Editing());
  EXPECT_EQ(pro.files.AirlineTable[0].会社名詳細, "日本航空");
  airlines.buttonExit.PerformClick();
  // The close still writes the airline file, even though the edit was cancelled.
  const auto lines = platform::ReadTextLines(dir.Path() / "会社db.csv");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "0,1,JAL,日本航空,");
}

TEST_F(PickersTest, ChangingThenCancellingStillSavesAndNoAnswerChangesNothing) {
  FrmPicker& dom = pickers.frm国内線;
  dom.OpenFromSheet(0);
  // Answered No: no editor opens and nothing becomes owed.
  Popup(dom, 1, "mnuPopup変更", ui::Answer::No);
  EXPECT_EQ(pro.briefing.Pickers.AirportTableChanged, 0);
  EXPECT_EQ(ui.boxes.shown.back().text, "このボタンはすでに登録されています\r\n\r\n登録を変更しますか？");

  ui.pump.After(5ms, [&] {
    dom.AirportEditor()->tbxICAO.SetText("XXXX");
    dom.AirportEditor()->buttonCancel.PerformClick();
  });
  // Answered Yes and then cancelled in the editor: the table keeps RJCC, yet the close below still
  // writes the file.
  Popup(dom, 1, "mnuPopup変更");
  EXPECT_EQ(pro.files.AirportTable[1].ICAO, "RJCC");
  dom.buttonExit.PerformClick();
  EXPECT_TRUE(fs::exists(AirportFile()));
}

// A deletion answered Yes is written at once; the other picker of the table, opened and
// closed meanwhile, has nothing left to write.
TEST_F(PickersTest, DeletingClearsTheRecordItsMarkAndIsWrittenAtOnce) {
  FrmPicker& dom = pickers.frm国内線;
  dom.OpenFromSheet(0);
  Popup(dom, 0, "mnuPopup削除");
  // A deletion resets the record to its default value and the button caption to five spaces.
  EXPECT_EQ(pro.files.AirportTable[0], state::AirportRecord{});
  EXPECT_EQ(dom.Button(0).Caption(), "     ");
  EXPECT_EQ(pro.briefing.Pickers.AirportTableChanged, 0);
  ASSERT_TRUE(fs::exists(AirportFile()));
  EXPECT_EQ(AirportFileLines()[1], "0,0,,,,,,0,0,0,0,0");
  // A deletion on an empty slot asks nothing.
  ui.popups.Expect("mnuPopup", "mnuPopup削除");
  RightPress(dom.Button(2));

  // The file is removed so that any write by the two closes below would show.
  fs::remove(AirportFile());
  FrmPicker& intl = pickers.frm国際線;
  intl.OpenFromSheet(1);
  intl.buttonExit.PerformClick();
  dom.Unload(ui::UnloadMode::ControlMenu);
  EXPECT_FALSE(fs::exists(AirportFile())) << "written again at a close";
  // Two route refills with 0 are recorded across the deletion and the two closes.
  EXPECT_EQ(routeFills, (std::vector<int>{0, 0}));
}

TEST_F(PickersTest, AnAirportEditorWritesOnlyItsSlotAndTheOtherPickerWaitsForIt) {
  FrmPicker& dom = pickers.frm国内線;
  FrmPicker& intl = pickers.frm国際線;
  const state::AirportRecord london = pro.files.AirportTable[101];
  // Domestic button 20 is slot 20. International button 1 is slot 101, London, whose record and
  // file line must stay as they were because its edit is refused.
  SecondEditWhileTheFirstIsOpen(
      dom, 20, intl, 1,
      [&] {
        Frm空港登録& e = *dom.AirportEditor();
        e.tbxICAO.SetText("RJOA");
        e.tbxボタン.SetText("広島");
        e.tbxパタパタ.SetText("広　 島");
        e.tbx詳細名.SetText("広島空港");
        e.buttonOK.PerformClick();
      },
      [&] {
        if (intl.AirportEditor()->Loaded()) intl.AirportEditor()->buttonOK.PerformClick();
      });
  EXPECT_EQ(pro.files.AirportTable[20].選択ボタン, "広島");
  EXPECT_EQ(pro.files.AirportTable[101], london);
  const auto lines = AirportFileLines();
  ASSERT_GE(lines.size(), 103u);
  EXPECT_EQ(lines[21], "20,0,,RJOA,広島,広　 島,広島空港,0,0,0,0,0");
  EXPECT_EQ(lines[102], "101,1,,EGLL,ロンドン,ロンドン,ロンドン　ヒースロー空港,5732000,-5400000,83,0,0");
}

TEST_F(PickersTest, AnAirlineEditorWritesOnlyItsSlotAndTheOtherPickerWaitsForIt) {
  FrmPicker& dom = pickers.frm会社国内線;
  FrmPicker& intl = pickers.frm会社国際線;
  SecondEditWhileTheFirstIsOpen(
      dom, 20, intl, 1,
      [&] {
        Frm会社登録& e = *dom.AirlineEditor();
        e.tbxボタン.SetText("JAC");
        e.tbx詳細名.SetText("日本エアコミューター");
        e.buttonOK.PerformClick();
      },
      [&] {
        if (intl.AirlineEditor()->Loaded()) intl.AirlineEditor()->buttonOK.PerformClick();
      });
  EXPECT_EQ(pro.files.AirlineTable[20], (state::AirlineRecord{0, "JAC", "日本エアコミューター", ""}));
  EXPECT_EQ(pro.files.AirlineTable[101], (state::AirlineRecord{1, "BA", "英国航空", "ba.wav"}));
  const auto lines = platform::ReadTextLines(dir.Path() / "会社db.csv");
  ASSERT_EQ(lines.size(), 101u);  // slots 0 to 49 and 100 to 149
  EXPECT_EQ(lines[21], "20,0,JAC,日本エアコミューター,");
  EXPECT_EQ(lines[52], "101,1,BA,英国航空,ba.wav");
}

// The other picker of the table closes (and saves) while an edit is open: the edit is
// still saved when its own picker closes.
TEST_F(PickersTest, AnEditStaysToBeSavedWhenTheOtherPickerClosesMeanwhile) {
  FrmPicker& dom = pickers.frm会社国内線;
  FrmPicker& intl = pickers.frm会社国際線;
  dom.OpenFromSheet();
  intl.OpenFromSheet();
  ui.pump.After(5ms, [&] {
    // The other picker closes inside the wait of this picker's editor. The edit confirmed
    // afterwards must still be written when its own picker closes.
    intl.buttonExit.PerformClick();
    ASSERT_FALSE(intl.Loaded());
    Frm会社登録& e = *dom.AirlineEditor();
    e.tbxボタン.SetText("JAC");
    e.tbx詳細名.SetText("日本エアコミューター");
    e.buttonOK.PerformClick();
  });
  Popup(dom, 20, "mnuPopup変更");
  dom.buttonExit.PerformClick();
  EXPECT_EQ(pro.briefing.Pickers.AirlineTableChanged, 0);
  EXPECT_EQ(platform::ReadTextLines(dir.Path() / "会社db.csv").at(21), "20,0,JAC,日本エアコミューター,");
}

// Every picker, and each way a record of its table is confirmed or not: a registration or
// a change with the editor's OK, and a deletion with Yes, are in the table file at once,
// the picker still open; an edit cancelled writes nothing then, and the close rewrites the
// table as it always has.
enum class Confirmation { RegisteredWithOk, ChangedWithOk, DeletedWithYes, EditCancelled };
struct ConfirmationRow {
  PickerKind kind;
  Confirmation confirmation;
};
void PrintTo(const ConfirmationRow& r, std::ostream* os) {
  *os << static_cast<int>(r.kind) << "_" << static_cast<int>(r.confirmation);
}

class PickerConfirmationsTest : public PickersTest, public ::testing::WithParamInterface<ConfirmationRow> {};

TEST_P(PickerConfirmationsTest, WhatIsConfirmedIsInTheTableFileWhileThePickerIsOpen) {
  const ConfirmationRow& row = GetParam();
  FrmPicker& picker = row.kind == PickerKind::DomesticAirports        ? pickers.frm国内線
                      : row.kind == PickerKind::InternationalAirports ? pickers.frm国際線
                      : row.kind == PickerKind::DomesticAirlines      ? pickers.frm会社国内線
                                                                      : pickers.frm会社国際線;
  const bool airports = picker.ForAirports();
  // An empty button, or a registered one: Sapporo, London, JAL, British Airways.
  const int registered = row.kind == PickerKind::DomesticAirlines ? 0 : 1;
  // Button 30 is expected to be empty in every picker. The other ways act on the registered
  // button.
  const int k = row.confirmation == Confirmation::RegisteredWithOk ? 30 : registered;
  const int slot = picker.SlotOf(k);
  const fs::path file = dir.Path() / (airports ? "空港db.csv" : "会社db.csv");
  const std::size_t line = static_cast<std::size_t>(airports || slot < 100 ? slot + 1 : slot - 100 + 51);
  const std::string number = std::to_string(slot) + ",";
  // Read before the edit, and expected unchanged as the second field of the written line.
  const int voice = airports ? pro.files.AirportTable[slot].音声 : pro.files.AirlineTable[slot].音声;
  std::string expected;
  switch (row.confirmation) {
    case Confirmation::RegisteredWithOk:
    case Confirmation::ChangedWithOk:
      // Only the start of the line is compared below, so the airport's trailing coordinate fields
      // are left out.
      expected = number + std::to_string(voice) + (airports ? ",,RJOA,広島,広　 島,広島空港," : ",JAC,日本エアコミューター,");
      break;
    case Confirmation::DeletedWithYes: expected = number + (airports ? "0,,,,,,0,0,0,0,0" : "0,,,"); break;
    case Confirmation::EditCancelled: break;
  }
  picker.OpenFromSheet(0);
  if (row.confirmation == Confirmation::DeletedWithYes) {
    Popup(picker, k, "mnuPopup削除");
  } else {
    ui.pump.After(5ms, [&] {
      // AirportEditor is null for the airline pickers, which selects the airline branch.
      if (auto* e = picker.AirportEditor()) {
        ASSERT_TRUE(e->Loaded());
        e->tbxICAO.SetText("RJOA");
        e->tbxボタン.SetText("広島");
        e->tbxパタパタ.SetText("広　 島");
        e->tbx詳細名.SetText("広島空港");
        (row.confirmation == Confirmation::EditCancelled ? e->buttonCancel : e->buttonOK).PerformClick();
      } else {
        Frm会社登録& a = *picker.AirlineEditor();
        ASSERT_TRUE(a.Loaded());
        a.tbxボタン.SetText("JAC");
        a.tbx詳細名.SetText("日本エアコミューター");
        (row.confirmation == Confirmation::EditCancelled ? a.buttonCancel : a.buttonOK).PerformClick();
      }
    });
    Popup(picker, k, "mnuPopup変更");
  }
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  ASSERT_TRUE(picker.Loaded());
  // A cancelled edit writes nothing while the picker is open, but the close writes the file.
  if (row.confirmation == Confirmation::EditCancelled) {
    EXPECT_FALSE(fs::exists(file)) << "written before the close";
    picker.buttonExit.PerformClick();
    ASSERT_TRUE(fs::exists(file)) << "not rewritten at the close";
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << "not written at the confirmation";
  const std::vector<std::string> lines = platform::ReadTextLines(file);
  ASSERT_GT(lines.size(), line);
  EXPECT_EQ(lines[line].substr(0, expected.size()), expected);
  EXPECT_EQ(airports ? pro.briefing.Pickers.AirportTableChanged : pro.briefing.Pickers.AirlineTableChanged, 0);
  // Removed so that a write at the close would show.
  fs::remove(file);
  picker.buttonExit.PerformClick();
  EXPECT_FALSE(fs::exists(file)) << "written again at the close";
}

// One row for each of the 4 picker kinds crossed with each of the 4 ways, 16 rows in all.
std::vector<ConfirmationRow> EveryPickerAndConfirmation() {
  std::vector<ConfirmationRow> rows;
  for (const PickerKind kind : {PickerKind::DomesticAirports, PickerKind::InternationalAirports,
                                PickerKind::DomesticAirlines, PickerKind::InternationalAirlines}) {
    for (const Confirmation c : {Confirmation::RegisteredWithOk, Confirmation::ChangedWithOk,
                                 Confirmation::DeletedWithYes, Confirmation::EditCancelled}) {
      rows.push_back({kind, c});
    }
  }
  return rows;
}

std::string ConfirmationRowName(const ::testing::TestParamInfo<ConfirmationRow>& info) {
  // Indexed by enumerator value, so these arrays must follow the order in which the enums are
  // declared.
  constexpr const char* kKinds[] = {"DomesticAirports", "InternationalAirports", "DomesticAirlines",
                                    "InternationalAirlines"};
  constexpr const char* kWays[] = {"RegisteredWithOk", "ChangedWithOk", "DeletedWithYes", "EditCancelled"};
  return std::string(kKinds[static_cast<int>(info.param.kind)]) + "_" + kWays[static_cast<int>(info.param.confirmation)];
}

INSTANTIATE_TEST_SUITE_P(EveryPicker, PickerConfirmationsTest, ::testing::ValuesIn(EveryPickerAndConfirmation()),
                         ConfirmationRowName);

// A table file marked read-only: the deletion's write is told at once, with the file, why
// and what it means, the deletion kept in VexlorPro; the close tries again and tells it
// again; once the file may be written, the next close writes it.
TEST_F(PickersTest, AReadOnlyTableFileIsReportedAndSavedAtTheNextClose) {
  // Saved first so that there is a file to mark read-only.
  datafiles::SaveAirportTable(paths, pro.files.AirportTable);
  fs::permissions(AirportFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  FrmPicker& dom = pickers.frm国内線;
  dom.OpenFromSheet(0);
  ui.popups.Expect("mnuPopup", "mnuPopup削除");
  // The deletion's question comes first, then the write failure box with the same title, answered
  // Ok.
  ui.boxes.Expect("国内空港登録", ui::Answer::Yes, "このボタンの登録を削除します");
  const std::string told = "ファイル「 " + AirportFile() +
                           " 」を書き込めませんでした。\n書き込みが許可されていません（フォルダーまたはファイルのアクセス権）。"
                           "\n\n変更は VexlorPro の中に残っていますが、ファイルにはまだ書き込まれていません。\n"
                           "書き込めるようになれば、次の登録か削除、空港・航空会社の選択画面を閉じるとき、Start、VexlorPro の"
                           "終了のいずれかのときに書き込みます。";
  ui.boxes.Expect("国内空港登録", ui::Answer::Ok, told);
  RightPress(dom.Button(1));
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(ui.boxes.shown.back().text, told);
  EXPECT_EQ(dom.Button(1).Caption(), "     ") << "the deletion stays in the picker";
  // -1 means the write is still owed.
  EXPECT_EQ(pro.briefing.Pickers.AirportTableChanged, -1);
  // The close tries the write again and shows the same text.
  ui.boxes.Expect("国内空港登録", ui::Answer::Ok, told);
  dom.buttonExit.PerformClick();
  EXPECT_FALSE(dom.Loaded());
  EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
  EXPECT_EQ(pro.briefing.Pickers.AirportTableChanged, -1);
  // The table in memory keeps the deletion while the file still holds RJCC for slot 1.
  EXPECT_EQ(pro.files.AirportTable[1], state::AirportRecord{});
  EXPECT_EQ(AirportFileLines()[2].substr(0, 9), "1,0,,RJCC");

  // Once write permission is back, an open and close of the picker is enough to write the owed
  // deletion.
  fs::permissions(AirportFile(), fs::perms::owner_write, fs::perm_options::add);
  dom.OpenFromSheet(0);
  dom.buttonExit.PerformClick();
  EXPECT_EQ(pro.briefing.Pickers.AirportTableChanged, 0);
  EXPECT_EQ(AirportFileLines()[2], "1,0,,,,,,0,0,0,0,0");
}

// A text the table file (CP932) cannot hold, typed into the editor, is refused at OK with
// a box naming the box and the character; the table on disk keeps its bytes. A file name
// must read back as itself: the wave dash, which CP932 writes as ～, is refused there.
TEST_F(PickersTest, ATextCp932LacksIsRefusedAtOkAndTheTableFileStays) {
  struct Case {
    const char* box;
    const char* label;
    const char* character;
    const char* named;  // how the box names the character
  };
  const Case cases[] = {
      {"tbxチャイム", "ロビーのチャイム", "😀", "「😀」は Shift-JIS (CP932) で保存できない文字です（U+1F600）。"},
      {"tbx詳細名", "空港名　詳細", "ẞ", "「ẞ」は Shift-JIS (CP932) で保存できない文字です（U+1E9E）。"},
      {"tbx詳細名", "空港名　詳細", "€", "「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。"},
      {"tbxチャイム", "ロビーのチャイム", "〜", "「〜」は Shift-JIS (CP932) で保存すると「～」になる文字です（U+301C）。"}};
  datafiles::SaveAirportTable(paths, pro.files.AirportTable);
  const std::string before = platform::ReadBinaryFile(AirportFile());
  const state::AirportRecord record = pro.files.AirportTable[1];
  // Each case opens the picker afresh and edits slot 1. The OK is refused with the editor still
  // loaded, then the editor is cancelled. The table stays unchanged, so the close leaves the
  // file's bytes equal to the save made before the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    FrmPicker& dom = pickers.frm国内線;
    dom.OpenFromSheet(0);
    ui.pump.After(5ms, [&] {
      ASSERT_NE(dom.AirportEditor(), nullptr);
      Frm空港登録& editor = *dom.AirportEditor();
      auto* box = dynamic_cast<ui::TextBox*>(ui::FindControl(editor, c.box));
      ASSERT_NE(box, nullptr) << c.box;
      // Each text is built as 新千歳, then the character, then .wav.
      box->SetText(std::string("新千歳") + c.character + ".wav");
      ui.boxes.Expect("空港登録", ui::Answer::Ok,
                      std::string("「") + c.label + "」に登録できない文字が含まれています\r\n\r\n文字：" + c.named);
      editor.buttonOK.PerformClick();
      EXPECT_TRUE(editor.Loaded());
      editor.buttonCancel.PerformClick();
    });
    Popup(dom, 1, "mnuPopup変更");
    dom.buttonExit.PerformClick();
    EXPECT_EQ(ui.boxes.PendingExpectations(), 0u);
    EXPECT_EQ(pro.files.AirportTable[1], record);
    EXPECT_EQ(platform::ReadBinaryFile(AirportFile()), before);
  }
}

// The wave dash and the minus a Linux input method types (〜 U+301C, − U+2212) have a CP932
// form: both editors take them in their texts, and the table files hold the bytes glibc's
// iconv "CP932" writes for them (81 60 and 81 7C, the CP932 ～ and －).
TEST_F(PickersTest, TheWaveDashAndMinusOfALinuxInputMethodAreStoredInTheirCp932Form) {
  FrmPicker& airports = pickers.frm国内線;
  airports.OpenFromSheet(0);
  ui.pump.After(5ms, [&] {
    Frm空港登録& e = *airports.AirportEditor();
    e.tbxICAO.SetText("RJOA");
    e.tbxボタン.SetText("A〜B");
    e.tbxパタパタ.SetText("C−D");
    e.tbx詳細名.SetText("Hiroshima〜Airport−1");
    e.buttonOK.PerformClick();
    // The editor closing at OK shows the texts were accepted.
    EXPECT_FALSE(e.Loaded()) << "taken";
    if (e.Loaded()) e.buttonCancel.PerformClick();
  });
  Popup(airports, 20, "mnuPopup変更");
  airports.buttonExit.PerformClick();

  FrmPicker& airlines = pickers.frm会社国内線;
  airlines.OpenFromSheet(0);
  ui.pump.After(5ms, [&] {
    Frm会社登録& e = *airlines.AirlineEditor();
    e.tbxボタン.SetText("J−A");
    e.tbx詳細名.SetText("Japan〜Air");
    e.buttonOK.PerformClick();
    EXPECT_FALSE(e.Loaded()) << "taken";
    if (e.Loaded()) e.buttonCancel.PerformClick();
  });
  Popup(airlines, 20, "mnuPopup変更");
  airlines.buttonExit.PerformClick();

  // The two boxes are the new-registration questions; no refusal box appears.
  EXPECT_EQ(ui.boxes.shown.size(), 2u) << "only the two questions of the pickers";
  const std::string airportBytes = platform::ReadBinaryFile(AirportFile());
  // The search includes the CRLF before and after, so the whole line must match, including the
  // unset fields written as 0.
  EXPECT_NE(airportBytes.find("\r\n20,0,,RJOA,A\x81\x60"
                              "B,C\x81\x7C"
                              "D,Hiroshima\x81\x60"
                              "Airport\x81\x7C"
                              "1,0,0,0,0,0\r\n"),
            std::string::npos);
  const std::string airlineBytes = platform::ReadBinaryFile(dir.Path() / "会社db.csv");
  EXPECT_NE(airlineBytes.find("\r\n20,0,J\x81\x7C"
                              "A,Japan\x81\x60"
                              "Air,\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vx::briefing
