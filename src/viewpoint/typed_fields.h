#pragma once
// The boxes of Ocumo's windows whose texts go into EyeRet.cfg, each under the name its
// window shows for it ("点検視 高度", "搭乗口 ２番目の入力"). A typed text the field cannot
// take is refused: one holding a character CP932 lacks (the one rule of runtime/cp932.h)
// cannot go into the file, and one that breaks the field's own rule (a whole number of
// its range, a key name, a door key spec, a choice of its list) is one the keys and the
// other programs cannot use. Its box tells it as it is typed, naming the field and why,
// and the window that takes the texts refuses it again (FieldRefusalText, FieldLines). A
// file that must be written all the same takes the box's last text that was not refused
// (HandBackText). A text as the window loaded it is never refused: it goes back as it came.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::ui {
class ComboBox;
class Control;
class MessageBoxes;
class TextBox;
}  // namespace vx::ui

namespace vx::viewpoint {

// A box's whole number as the keys take it ("12", " -3 ", "+5"); nothing for any other text.
std::optional<std::int64_t> WholeNumber(std::string_view text);

// A field's own rule: the sentence that says why a text breaks it, or empty when it holds.
using FieldRule = std::function<std::string(const std::string& text)>;
// A whole number from `low` to `high`.
FieldRule WholeNumberRule(std::int64_t low, std::int64_t high);
// One key name (a half-width letter or digit); with `orNone`, also "-" (no key). An empty
// box is taken: its field comes out shorter, which the next start of Ocumo puts back.
FieldRule KeyNameRule(bool orNone);
// A door key spec as the door keys press it: a modifier letter (S, C, D, N), a key name
// and a second key name or "-"; up to three characters, as the door window stores it.
// With `orUnused`, also "0" (no door keys).
FieldRule DoorSpecRule(bool orUnused);
// One of the texts of the list.
FieldRule ChoiceRule(std::vector<std::string> choices);

// A field whose text is refused, and the sentences of why.
struct RefusedField {
  ui::Control* box = nullptr;
  std::string name;
  std::vector<std::string> reasons;
};

// A refused field as the programs' windows refuse a typed text: each reason, an empty
// line, the field's name with "が正しくありません", and "入力を確認してください".
std::string FieldRefusalText(const RefusedField& field);
// One line per reason: the field's name, "：" and the reason.
std::string FieldLines(const std::vector<RefusedField>& fields);

class TypedFields {
 public:
  // Boxes that tell show `title`.
  TypedFields(ui::MessageBoxes& boxes, std::string title);
  TypedFields(const TypedFields&) = delete;
  TypedFields& operator=(const TypedFields&) = delete;

  // Watches the box's typing (it takes the box's onChange, and a combo's onClick); a
  // `rule` adds the field's own rule to CP932's.
  void Watch(ui::TextBox& box, std::string name, FieldRule rule = {});
  void Watch(ui::ComboBox& box, std::string name, FieldRule rule = {});
  // Changes the rule of a watched box.
  void SetRule(const ui::Control& box, FieldRule rule);
  // Run at the start of each load of the window: what the load puts into the boxes is not
  // typed, and nothing is told until Loaded.
  void Loading() { ready_ = false; }
  // Run at the end of each load of the window: the texts its boxes show now are where
  // the telling starts, and are taken as they are.
  void Loaded();

  // The watched fields whose text is refused, in the order watched.
  std::vector<RefusedField> Refused() const;
  // What the box's field can hand back: its text when it is not refused, else its last
  // text that was not (the one shown at the load when there was none since).
  std::string HandBackText(const ui::Control& box) const;

 private:
  struct Field {
    ui::Control* box;
    std::string name;
    const std::string& (*text)(const ui::Control&);
    FieldRule rule;
    std::string loaded;              // the text shown at the load
    std::string held;                // the last text not refused
    std::vector<std::string> told;   // the reasons the box has told
  };
  void Add(ui::Control& box, std::string name, const std::string& (*text)(const ui::Control&), FieldRule rule);
  void Changed(std::size_t index);
  // Why the field's text is refused; empty when it is taken.
  std::vector<std::string> Reasons(const Field& f, const std::string& text) const;
  const Field* Find(const ui::Control& box) const;

  ui::MessageBoxes& boxes_;
  std::string title_;
  std::vector<Field> fields_;
  bool ready_ = false;  // loaded: what changes now is typed
};

}  // namespace vx::viewpoint
