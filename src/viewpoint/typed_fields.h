#pragma once
// The boxes of Ocumo's windows whose texts go into EyeRet.cfg, each under the name its
// window shows for it ("点検視 高度", "搭乗口 ２番目の入力"). A text holding a character
// CP932 lacks (the one rule of runtime/cp932.h) cannot go into the file: its box tells it
// as it is typed, naming the field and the character with its code point, and the window
// that takes the texts refuses it again (FieldRefusalText, FieldLines). A file that must be
// written all the same takes the box's last text that CP932 holds (HandBackText).
#include <cstddef>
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

// A field whose text holds characters CP932 lacks, and those characters.
struct LackingField {
  ui::Control* box = nullptr;
  std::string name;
  std::vector<std::string> characters;
};

// A refused field as the programs' windows refuse a typed text: the sentence of each
// character, an empty line, the field's name with "が正しくありません", and
// "入力を確認してください".
std::string FieldRefusalText(const LackingField& field);
// One line per field: its name, "：" and the sentence of each character.
std::string FieldLines(const std::vector<LackingField>& fields);

class TypedFields {
 public:
  // Boxes that tell show `title`.
  TypedFields(ui::MessageBoxes& boxes, std::string title);
  TypedFields(const TypedFields&) = delete;
  TypedFields& operator=(const TypedFields&) = delete;

  // Watches the box's typing (it takes the box's onChange, and a combo's onClick).
  void Watch(ui::TextBox& box, std::string name);
  void Watch(ui::ComboBox& box, std::string name);
  // Run at the end of each load of the window: the texts its boxes show now are where
  // the telling starts.
  void Loaded();

  // The watched fields whose text holds a character CP932 lacks, in the order watched.
  std::vector<LackingField> Lacking() const;
  // What the box's field can hand back: its text when CP932 holds it, else its last text
  // that CP932 held (the one shown at the load when there was none since).
  std::string HandBackText(const ui::Control& box) const;

 private:
  struct Field {
    ui::Control* box;
    std::string name;
    const std::string& (*text)(const ui::Control&);
    std::string held;                // the last text CP932 held
    std::vector<std::string> told;   // the characters CP932 lacks that the box has told
  };
  void Add(ui::Control& box, std::string name, const std::string& (*text)(const ui::Control&));
  void Changed(std::size_t index);
  const Field* Find(const ui::Control& box) const;

  ui::MessageBoxes& boxes_;
  std::string title_;
  std::vector<Field> fields_;
};

}  // namespace vx::viewpoint
