/*
 * Checks the fuel entry table against a fake grid of boxes. It covers filling the rows from the
 * simulator state, turning a typed percent, pound or gallon value into the other two columns,
 * clamping that value to the tank with a critical check box, recomputing total row 11, and
 * choosing which whole percents are written as tank levels at closing. The fixture fills the rows
 * once and marks the form ready, so each test starts from the saved opening values. TableBoxes
 * keeps every text and counts caret moves, and the scripted message boxes fail the test on any box
 * nobody expected.
 */
#include "briefing/fuel_entry.h"

#include <gtest/gtest.h>

#include <map>

#include "state/sim_state.h"
#include "ui/message_box.h"

namespace vx::briefing {
namespace {

// The rows as plain texts; writes are counted per box.
class TableBoxes final : public FuelBoxes {
 public:
  // A box that was never set reads as empty text, which the entry code takes as zero (see the
  // Emptied case).
  std::string Text(int row, FuelColumn c) const override {
    auto it = texts.find({row, c});
    return it == texts.end() ? std::string() : it->second;
  }
  void SetText(int row, FuelColumn c, std::string text) override { texts[{row, c}] = std::move(text); }
  // Counted so each entry test can require at least one caret move after its write.
  void CaretToEnd() override { ++carets; }
  void PumpEvents() override {}

  std::map<std::pair<int, FuelColumn>, std::string> texts;
  int carets = 0;
};

using C = FuelColumn;

// Row 0 holds 3,000 gallons at half (W = 1715); rows 1 and 2 hold 100 gallons full; the
// rest are empty tanks of no capacity.
class FuelEntryTest : public ::testing::Test {
 protected:
  FuelEntryTest() {
    sim.FuelWeightPerGallon = 1715;
    // The four values are percent, capacity, gallons and pounds, in the order Row(0) shows them
    // after the fill: 50, 3,000, 1,500 and 10,049.
    sim.TankFuel[state::kLeftMain] = {50, 3000, 1500, 10049};
    sim.TankFuel[state::kLeftAux] = {100, 100, 100, 670};
    sim.TankFuel[state::kLeftTip] = {100, 100, 100, 670};
    sim.FuelTotals.totalPercent = 53;
    sim.FuelTotals.totalCapacity = 3200;
    sim.FuelTotals.totalGallons = 1700;
    sim.FuelTotals.FuelTotalLbs = 11389;
    FillFuelRows(sim, st, boxes);
    st.FuelFormReady = 1;
    // Reset after the fill so that only the caret moves made by a test's own entry are counted.
    boxes.carets = 0;
    // Any box the test did not register with Expect becomes a test failure instead of an answered
    // box.
    msg.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
  }
  std::array<std::string, 5> Row(int row) const {
    return {boxes.Text(row, C::Per), boxes.Text(row, C::Lbs), boxes.Text(row, C::LbsMax), boxes.Text(row, C::Gall),
            boxes.Text(row, C::GallMax)};
  }

  state::SimState sim;
  FuelEntryState st;
  TableBoxes boxes;
  ui::ScriptedMessageBoxes msg;
};

TEST_F(FuelEntryTest, TheFillShowsEveryColumnAndSavesTheOpeningValues) {
  EXPECT_EQ(FuelWeightText(1715), "6.6992");
  // The pounds maximum 20,098 is twice 10,049 because the tank holds 1,500 of its 3,000 gallons.
  EXPECT_EQ(Row(0), (std::array<std::string, 5>{"50", "10,049", "20,098", "1,500", "3,000"}));
  // Row 11 is the total row: 1,500 + 100 + 100 = 1,700 gallons of 3,200 capacity, shown as 53
  // percent.
  EXPECT_EQ(Row(11), (std::array<std::string, 5>{"53", "11,389", "21,438", "1,700", "3,200"}));
  EXPECT_EQ(st.SavedTankPercent[0], 50);
  EXPECT_EQ(st.SavedTankPounds[0], 10049);
  EXPECT_EQ(st.SavedTankGallons[11], 1700);
  EXPECT_FALSE(FuelRowDisabled(boxes, 0));
  EXPECT_TRUE(FuelRowDisabled(boxes, 3));  // capacity 0
  EXPECT_TRUE(msg.shown.empty());
}

enum class Entry { Percent, Pounds, Gallons };

struct EntryCase {
  const char* name;
  Entry entry;
  const char* typed;
  const char* message;  // the check's message, or null
  std::array<const char*, 3> row;  // percent, pounds, gallons of row 0 afterwards
  const char* totalPercent;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class FuelEntryCases : public FuelEntryTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(FuelEntryCases, ConvertsClampsAndTotals) {
  const EntryCase& c = GetParam();
  const C column = c.entry == Entry::Percent ? C::Per : c.entry == Entry::Pounds ? C::Lbs : C::Gall;
  boxes.SetText(0, column, c.typed);
  // Registered before the call because the check box appears during the Apply call.
  if (c.message) msg.Expect(kFuelCheckTitle, ui::Answer::Ok, c.message);
  switch (c.entry) {
    case Entry::Percent: ApplyTankPercent(st, boxes, msg, 0); break;
    case Entry::Pounds: ApplyTankPounds(st, boxes, msg, 0); break;
    case Entry::Gallons: ApplyTankGallons(st, boxes, msg, 0); break;
  }
  EXPECT_EQ(msg.PendingExpectations(), 0u);
  ASSERT_EQ(msg.shown.size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(msg.shown[0].icon, ui::Icon::Critical);
  }
  EXPECT_EQ(boxes.Text(0, C::Per), c.row[0]);
  EXPECT_EQ(boxes.Text(0, C::Lbs), c.row[1]);
  EXPECT_EQ(boxes.Text(0, C::Gall), c.row[2]);
  // The total percent is all tanks' gallons over 3,200. For Percent40 that is (1,200 + 100 + 100)
  // / 3,200 = 43.75, shown as 44.
  EXPECT_EQ(boxes.Text(11, C::Per), c.totalPercent);
  EXPECT_EQ(st.FuelFormReady, 1);
  EXPECT_GE(boxes.carets, 1);
}

// Percent51Point5 keeps "51.5" in the box but converts with the whole percent 52: 52% of 3,000 is
// 1,560 gallons, and (1,560 + 200) / 3,200 gives 55. The value 50.5 converts as 50, so halves
// round to even. The clamped cases end at the full 3,000 gallons with a total of 100. The negative
// and emptied cases end at 0, with a total of 200 / 3,200 = 6.25, shown as 6.
INSTANTIATE_TEST_SUITE_P(
    Rows, FuelEntryCases,
    ::testing::Values(
        EntryCase{"Percent40", Entry::Percent, "40", nullptr, {"40", "8,039", "1,200"}, "44"},
        EntryCase{"Pounds10000", Entry::Pounds, "10000", nullptr, {"50", "10,000", "1,500"}, "53"},
        EntryCase{"Gallons1000", Entry::Gallons, "1000", nullptr, {"33", "6,632", "1,000"}, "38"},
        EntryCase{"Percent150", Entry::Percent, "150", "％が 100 より大きいです", {"100", "20,098", "3,000"}, "100"},
        EntryCase{"PercentMinus5", Entry::Percent, "-5", "％が 0 より小さいです", {"0", "0", "0"}, "6"},
        EntryCase{"Pounds25000", Entry::Pounds, "25000", "燃料（ポンド）がタンクの容量を越えています",
                  {"100", "20,098", "3,000"}, "100"},
        EntryCase{"PoundsMinus", Entry::Pounds, "-1", "燃料（ポンド）が 0 より小さいです", {"0", "0", "0"}, "6"},
        EntryCase{"GallonsOver", Entry::Gallons, "3001", "燃料（ガロン）がタンクの容量を越えています",
                  {"100", "20,098", "3,000"}, "100"},
        EntryCase{"Percent50Point5", Entry::Percent, "50.5", nullptr, {"50.5", "10,049", "1,500"}, "53"},
        EntryCase{"Percent51Point5", Entry::Percent, "51.5", nullptr, {"51.5", "10,451", "1,560"}, "55"},
        EntryCase{"SeparatorAnywhere", Entry::Pounds, "1,0000", nullptr, {"50", "10,000", "1,500"}, "53"},
        EntryCase{"DecimalPointInGallons", Entry::Gallons, "1500.", nullptr, {"50", "10,049", "1,500"}, "53"},
        EntryCase{"Emptied", Entry::Gallons, "", nullptr, {"0", "0", "0"}, "6"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each pass first accepts 40 percent, so the totals show 44. A text that is no number, "1e99"
// included, then puts row 0 back to the values saved at the fill, not the 40 just accepted, while
// the total row keeps 44.
TEST_F(FuelEntryTest, ATextThatIsNoNumberPutsTheRowBackAndKeepsTheTotals) {
  for (const char* typed : {"x", "-", "1e99"}) {
    SCOPED_TRACE(typed);
    boxes.SetText(0, C::Per, "40");
    ApplyTankPercent(st, boxes, msg, 0);  // accepted: the totals move
    ASSERT_EQ(boxes.Text(11, C::Per), "44");
    msg.Expect("VexlorPro", ui::Answer::Ok);
    boxes.SetText(0, C::Lbs, typed);
    // Cleared so that only this pass's box is counted.
    msg.shown.clear();
    ApplyTankPounds(st, boxes, msg, 0);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].icon, ui::Icon::None);
    EXPECT_EQ(msg.shown[0].title, "VexlorPro");  // the program's own title
    EXPECT_EQ(Row(0), (std::array<std::string, 5>{"50", "10,049", "20,098", "1,500", "3,000"}));
    EXPECT_EQ(boxes.Text(11, C::Per), "44");
    EXPECT_EQ(st.FuelFormReady, 1);
  }
}

// The typed 1000 is ignored: the total row shows the tanks' sum again, 1,700 gallons and 11,389
// pounds.
TEST_F(FuelEntryTest, TypingIntoTheTotalRowIsRecomputedFromTheTanks) {
  boxes.SetText(11, C::Gall, "1000");
  ApplyTankGallons(st, boxes, msg, 11);
  EXPECT_EQ(boxes.Text(11, C::Gall), "1,700");
  EXPECT_EQ(boxes.Text(11, C::Lbs), "11,389");
}

// A write is made only when the box's percent, rounded to a whole number, differs from the saved
// 50. So "50.4" writes nothing, and neither do empty or non-numeric texts. Each write pairs the
// row with its level value.
TEST_F(FuelEntryTest, TheClosingWritesOnlyChangedWholePercents) {
  struct Case {
    const char* percent;
    std::vector<TankLevelWrite> writes;
  };
  const Case cases[] = {
      {"75", {{0, 6291456}}}, {"33", {{0, 2768241}}}, {"100", {{0, 8388608}}}, {"0", {{0, 0}}},
      {"50", {}},             {"50.4", {}},           {"", {}},                {"abc", {}},
      // Whole percents of 0 and 100 whose decimals lie beyond them: never below empty
      // nor above full.
      {"-0.4", {{0, 0}}},     {"-0.5", {{0, 0}}},     {"100.4", {{0, 8388608}}}, {"100.5", {{0, 8388608}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    boxes.SetText(0, C::Per, c.percent);
    EXPECT_EQ(ClosingLevelWrites(st, boxes), c.writes);
  }
  // Pounds and gallons alone write nothing; the total row is never written.
  boxes.SetText(0, C::Per, "50");
  boxes.SetText(1, C::Lbs, "1");
  boxes.SetText(11, C::Per, "0");
  EXPECT_TRUE(ClosingLevelWrites(st, boxes).empty());
  // Rows 0 to 10 map to level variables; the two ends are checked here.
  EXPECT_EQ(LevelVarOfRow(0), state::SimVar::LeftMainLevel);
  EXPECT_EQ(LevelVarOfRow(10), state::SimVar::External2Level);
}

TEST_F(FuelEntryTest, LostFocusTextsAreWholeNumbers) {
  // Halves round to even, as in the conversions: 50.5 becomes 50 and 51.5 becomes 52.
  EXPECT_EQ(WholePercentText("50.5"), "50");
  EXPECT_EQ(WholePercentText("51.5"), "52");
  // Separators are regrouped wherever they were typed, and a lone minus is left as it is.
  EXPECT_EQ(WholeAmountText("1,0000"), "10,000");
  EXPECT_EQ(WholeAmountText("-"), "-");
}

}  // namespace
}  // namespace vx::briefing
