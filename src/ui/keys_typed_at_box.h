#pragma once
// The keys a box of the window system takes: only a key typed at it, its press and its
// release both at the box. Every press that reaches the box waits for its own release
// there and acts then (a button's mnemonic, Return, Esc, Space alike). A key that was
// already down when the box came up (its repeats), a key pressed in another window and
// released here (the release alone), and a press whose release goes elsewhere do nothing
// to the box: a key that answered another program's box, or one held down while this box
// came up, never answers it.
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

class QKeyEvent;
class QWidget;

namespace vx::ui {

class KeysTypedAtBox final : public QObject {
 public:
  // Watches the keys of `box` and its children for as long as this object lives.
  explicit KeysTypedAtBox(QWidget& box);
  ~KeysTypedAtBox() override;
  KeysTypedAtBox(const KeysTypedAtBox&) = delete;
  KeysTypedAtBox& operator=(const KeysTypedAtBox&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Pressed {
    QPointer<QWidget> receiver;
    std::unique_ptr<QKeyEvent> press;
  };
  QWidget& box_;
  std::map<unsigned, Pressed> pressed_;  // by key: presses at the box waiting for their release
  std::map<unsigned, quint64> lastRelease_;  // by key: the time of its last release at the box
  bool replaying_ = false;
};

}  // namespace vx::ui
