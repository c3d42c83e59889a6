/*
 * Checks what the user types into watched boxes and decides what each can hand back. Watch
 * registers a box through Add, which keeps the field's index and hooks the box's onChange (and a
 * combo's onClick) to Changed. Loading and Loaded bracket each load of the window: Loaded records
 * every box's text as both `loaded` and `held` and opens the telling. While ready, Changed finds
 * the text's reasons, remembers the last text without any in `held`, and shows a box only for
 * reasons not told already. Refused and HandBackText read the boxes' current texts when the
 * window's values are taken.
 */
#include "viewpoint/typed_fields.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "runtime/cp932.h"
#include "ui/combo_box.h"
#include "ui/input_check.h"
#include "ui/message_box.h"
#include "ui/text_box.h"

namespace vx::viewpoint {
namespace {

const std::string& TextOfTextBox(const ui::Control& c) { return static_cast<const ui::TextBox&>(c).Text(); }
const std::string& TextOfComboBox(const ui::Control& c) { return static_cast<const ui::ComboBox&>(c).Text(); }

bool IsKeyName(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Trims spaces, then drops one leading '+': " +5 " gives 5, while "++5", "5x", an empty text or a
// number past the int64 range give nothing.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

FieldRule WholeNumberRule(std::int64_t low, std::int64_t high) {
  return [low, high](const std::string& text) -> std::string {
    const auto value = WholeNumber(text);
    // Both ends are taken: with WholeNumberRule(0, 100), "100" holds and "101" is refused.
    if (value && *value >= low && *value <= high) return {};
    return "値が " + std::to_string(low) + " から " + std::to_string(high) + " までの半角の整数ではありません。";
  };
}

FieldRule KeyNameRule(bool orNone) {
  return [orNone](const std::string& text) -> std::string {
    // An empty text, or exactly one letter or digit, holds; "-" holds only with `orNone`.
    if (text.empty() || (text.size() == 1 && (IsKeyName(text[0]) || (orNone && text[0] == '-')))) return {};
    return orNone ? "キーの名前（半角英数字１文字）でも「-」でもありません。" : "キーの名前（半角英数字１文字）ではありません。";
  };
}

FieldRule DoorSpecRule(bool orUnused) {
  return [orUnused](const std::string& text) -> std::string {
    if (orUnused && text == "0") return {};
    // Each check runs only while the earlier ones held and the text is long enough, so an empty
    // text holds, and so do "S" and "SA", while "SA-" is the longest form.
    bool holds = text.size() <= 3;
    if (holds && !text.empty()) holds = text[0] == 'S' || text[0] == 'C' || text[0] == 'D' || text[0] == 'N';
    if (holds && text.size() >= 2) holds = IsKeyName(text[1]) || text[1] == '-';
    if (holds && text.size() >= 3) holds = IsKeyName(text[2]) || text[2] == '-';
    if (holds) return {};
    const std::string spec = "扉の開閉キーの指定（S、C、D、N のどれか、半角英数字１文字、半角英数字１文字か「-」の３文字）";
    return spec + (orUnused ? "でも「0」でもありません。" : "ではありません。");
  };
}

FieldRule ChoiceRule(std::vector<std::string> choices) {
  return [choices = std::move(choices)](const std::string& text) -> std::string {
    if (std::find(choices.begin(), choices.end(), text) != choices.end()) return {};
    std::string list;
    // Lists the choices in order, joined by "、", for the refusal sentence.
    for (const std::string& c : choices) list += (list.empty() ? "" : "、") + c;
    return "一覧にある値（" + list + "）ではありません。";
  };
}

std::string FieldRefusalText(const RefusedField& field) {
  std::string sentences;
  for (const std::string& r : field.reasons) sentences += (sentences.empty() ? "" : "\n") + r;
  return ui::InputErrorText(sentences, field.name + "が");
}

std::string FieldLines(const std::vector<RefusedField>& fields) {
  std::string out;
  for (const RefusedField& f : fields) {
    for (const std::string& r : f.reasons) {
      if (!out.empty()) out += "\n";
      out += f.name + "：" + r;
    }
  }
  return out;
}

TypedFields::TypedFields(ui::MessageBoxes& boxes, std::string title) : boxes_(boxes), title_(std::move(title)) {}

void TypedFields::Add(ui::Control& box, std::string name, const std::string& (*text)(const ui::Control&),
                      FieldRule rule) {
  const std::size_t index = fields_.size();
  // The lambda keeps the index, not a Field pointer, because later push_back calls can move the
  // vector's elements.
  fields_.push_back({&box, std::move(name), text, std::move(rule), {}, {}, {}});
  box.onChange = [this, index] { Changed(index); };
}

void TypedFields::Watch(ui::TextBox& box, std::string name, FieldRule rule) {
  Add(box, std::move(name), TextOfTextBox, std::move(rule));
}

void TypedFields::Watch(ui::ComboBox& box, std::string name, FieldRule rule) {
  Add(box, std::move(name), TextOfComboBox, std::move(rule));
  // A choice from the list changes the text without onChange.
  const std::size_t index = fields_.size() - 1;
  box.onClick = [this, index] { Changed(index); };
}

void TypedFields::SetRule(const ui::Control& box, FieldRule rule) {
  // Every field registered for this box takes the new rule.
  for (Field& f : fields_) {
    if (f.box == &box) f.rule = std::move(rule);
  }
}

void TypedFields::Loaded() {
  for (Field& f : fields_) {
    f.loaded = f.text(*f.box);
    f.held = f.loaded;
    f.told.clear();
  }
  ready_ = true;
}

std::vector<std::string> TypedFields::Reasons(const Field& f, const std::string& text) const {
  // A text equal to the loaded one is always taken, even when it breaks the rule.
  if (text == f.loaded) return {};
  std::vector<std::string> reasons;
  for (const std::string& c : runtime::CharactersCp932Lacks(text)) reasons.push_back(runtime::Cp932RefusalText(c));
  // The field's own rule is asked only when CP932 has no complaint, so it adds at most one reason.
  if (reasons.empty() && f.rule) {
    if (std::string why = f.rule(text); !why.empty()) reasons.push_back(std::move(why));
  }
  return reasons;
}

void TypedFields::Changed(std::size_t index) {
  // Changes made while the load fills the boxes are ignored.
  if (!ready_) return;
  Field& f = fields_[index];
  const std::string& text = f.text(*f.box);
  std::vector<std::string> reasons = Reasons(f, text);
  // Only a text with no reasons replaces `held`, so a refused text never becomes the fallback.
  if (reasons.empty()) f.held = text;
  // Each reason is told once while it stays.
  std::vector<std::string> fresh;
  for (const std::string& r : reasons) {
    if (std::find(f.told.begin(), f.told.end(), r) == f.told.end()) fresh.push_back(r);
  }
  // `told` is replaced by the current reasons, so a reason that goes away and later comes back is
  // told again.
  f.told = std::move(reasons);
  if (fresh.empty()) return;
  boxes_.Show(FieldRefusalText({f.box, f.name, std::move(fresh)}), ui::Buttons::Ok, ui::Icon::Critical, title_);
}

std::vector<RefusedField> TypedFields::Refused() const {
  std::vector<RefusedField> out;
  for (const Field& f : fields_) {
    // Judges each box's current text; whether its reasons were already told plays no part.
    std::vector<std::string> reasons = Reasons(f, f.text(*f.box));
    if (!reasons.empty()) out.push_back({f.box, f.name, std::move(reasons)});
  }
  return out;
}

const TypedFields::Field* TypedFields::Find(const ui::Control& box) const {
  for (const Field& f : fields_) {
    if (f.box == &box) return &f;
  }
  return nullptr;
}

std::string TypedFields::HandBackText(const ui::Control& box) const {
  const Field* f = Find(box);
  // An unwatched box hands back an empty text.
  if (!f) return {};
  const std::string& text = f->text(*f->box);
  return Reasons(*f, text).empty() ? text : f->held;
}

}  // namespace vx::viewpoint
