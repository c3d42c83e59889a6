#include "viewpoint/typed_fields.h"

#include <algorithm>
#include <utility>

#include "runtime/cp932.h"
#include "ui/combo_box.h"
#include "ui/input_check.h"
#include "ui/message_box.h"
#include "ui/text_box.h"

namespace vx::viewpoint {
namespace {

std::string Sentences(const std::vector<std::string>& characters) {
  std::string out;
  for (const std::string& c : characters) {
    if (!out.empty()) out += "\n";
    out += runtime::Cp932RefusalText(c);
  }
  return out;
}

const std::string& TextOfTextBox(const ui::Control& c) { return static_cast<const ui::TextBox&>(c).Text(); }
const std::string& TextOfComboBox(const ui::Control& c) { return static_cast<const ui::ComboBox&>(c).Text(); }

}  // namespace

std::string FieldRefusalText(const LackingField& field) {
  return ui::InputErrorText(Sentences(field.characters), field.name + "が");
}

std::string FieldLines(const std::vector<LackingField>& fields) {
  std::string out;
  for (const LackingField& f : fields) {
    for (const std::string& c : f.characters) {
      if (!out.empty()) out += "\n";
      out += f.name + "：" + runtime::Cp932RefusalText(c);
    }
  }
  return out;
}

TypedFields::TypedFields(ui::MessageBoxes& boxes, std::string title) : boxes_(boxes), title_(std::move(title)) {}

void TypedFields::Add(ui::Control& box, std::string name, const std::string& (*text)(const ui::Control&)) {
  const std::size_t index = fields_.size();
  fields_.push_back({&box, std::move(name), text, {}, {}});
  box.onChange = [this, index] { Changed(index); };
}

void TypedFields::Watch(ui::TextBox& box, std::string name) { Add(box, std::move(name), TextOfTextBox); }

void TypedFields::Watch(ui::ComboBox& box, std::string name) {
  Add(box, std::move(name), TextOfComboBox);
  // A choice from the list changes the text without onChange.
  const std::size_t index = fields_.size() - 1;
  box.onClick = [this, index] { Changed(index); };
}

void TypedFields::Loaded() {
  for (Field& f : fields_) {
    const std::string& text = f.text(*f.box);
    f.told = runtime::CharactersCp932Lacks(text);
    f.held = f.told.empty() ? text : std::string();
  }
}

void TypedFields::Changed(std::size_t index) {
  Field& f = fields_[index];
  const std::string& text = f.text(*f.box);
  std::vector<std::string> lacking = runtime::CharactersCp932Lacks(text);
  if (lacking.empty()) f.held = text;
  // Each character is told once while it stays in the box.
  std::vector<std::string> fresh;
  for (const std::string& c : lacking) {
    if (std::find(f.told.begin(), f.told.end(), c) == f.told.end()) fresh.push_back(c);
  }
  f.told = std::move(lacking);
  if (fresh.empty()) return;
  boxes_.Show(FieldRefusalText({f.box, f.name, std::move(fresh)}), ui::Buttons::Ok, ui::Icon::Critical, title_);
}

std::vector<LackingField> TypedFields::Lacking() const {
  std::vector<LackingField> out;
  for (const Field& f : fields_) {
    std::vector<std::string> lacking = runtime::CharactersCp932Lacks(f.text(*f.box));
    if (!lacking.empty()) out.push_back({f.box, f.name, std::move(lacking)});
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
  if (!f) return {};
  const std::string& text = f->text(*f->box);
  return runtime::CharactersCp932Lacks(text).empty() ? text : f->held;
}

}  // namespace vx::viewpoint
