/*
 * Converts a settings window's typed texts into their stored numbers. A text that fails leaves the
 * stored value as it was and adds its label to kept_, so ReportKept must come after every Take and
 * TakeWhole. The file also holds the range check for a number as it is typed, and lets a list-only
 * combo show a stored text.
 */
#include "briefing/dialog_fields.h"

#include <cmath>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "ui/combo_box.h"
#include "ui/message_box.h"

namespace vx::briefing {

void TypedNumbers::Take(std::string_view text, std::int16_t& stored, std::string_view label) {
  try {
    stored = runtime::CInt(text);
  } catch (const runtime::RuntimeError&) {
    kept_.emplace_back(label);
  }
}

void TypedNumbers::Take(std::string_view text, std::int32_t& stored, std::string_view label) {
  try {
    stored = runtime::CLng(text);
  } catch (const runtime::RuntimeError&) {
    kept_.emplace_back(label);
  }
}

void TypedNumbers::TakeWhole(std::string_view text, std::int16_t& stored, std::string_view label, int low,
                             int high) {
  try {
    const double value = runtime::CDbl(text);
    // A value such as 3.5 fails the floor test, and 400 with high 360 fails the range test. Both
    // fall through to keeping the label, as a conversion error does.
    if (value == std::floor(value) && value >= low && value <= high) {
      stored = static_cast<std::int16_t>(value);
      return;
    }
  } catch (const runtime::RuntimeError&) {
  }
  kept_.emplace_back(label);
}

std::optional<std::int32_t> RefuseBeyond(ui::MessageBoxes& boxes, std::int32_t value, std::string_view what,
                                         std::int32_t low, std::int32_t high) {
  if (value >= low && value <= high) return std::nullopt;
  // Example: with a range of 0 to 360, a value of -5 yields 0 and a value of 400 yields 360.
  const std::int32_t bound = value < low ? low : high;
  boxes.Show(std::string(what) + "が " + std::to_string(bound) + (value < low ? " より小さいです" : " より大きいです"),
             ui::Buttons::Ok, ui::Icon::Critical, kInputCheckTitle);
  return bound;
}

void ShowComboValue(ui::ComboBox& combo, const std::string& text) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (combo.List(i) == text) {
      combo.SetListIndex(i);
      return;
    }
  }
  // A text missing from the list becomes the last item and is selected, so the combo's text equals
  // the stored text.
  combo.AddItem(text);
  combo.SetListIndex(combo.ListCount() - 1);
}

std::string KeptFieldsText(const std::vector<std::string>& labels) {
  std::string text = "次の入力は数値として正しくないため、前の値のままです。\n";
  for (const std::string& label : labels) text += "\n" + label;
  return text;
}

void TypedNumbers::ReportKept(ui::MessageBoxes* boxes) const {
  if (kept_.empty() || !boxes) return;
  boxes->Show(KeptFieldsText(kept_), ui::Buttons::Ok, ui::Icon::Exclamation, caption_);
}

}  // namespace vx::briefing
