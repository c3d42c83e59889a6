#include "ui/keys_typed_at_box.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/scope_guard.h"

namespace vx::ui {
namespace {

// A key's press and its release carry the same code; the key's scan code where the window
// system gives one.
unsigned KeyOf(const QKeyEvent& key) {
  return key.nativeScanCode() != 0 ? key.nativeScanCode() : static_cast<unsigned>(key.key());
}

}  // namespace

KeysTypedAtBox::KeysTypedAtBox(QWidget& box) : box_(box) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

KeysTypedAtBox::~KeysTypedAtBox() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool KeysTypedAtBox::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (replaying_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
    return false;
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget != &box_ && !box_.isAncestorOf(widget)) return false;
  auto& key = static_cast<QKeyEvent&>(*event);

  switch (type) {
    case QEvent::ShortcutOverride:
      // No shortcut of the box (a button's mnemonic) acts on a press: the press itself
      // comes to the box and waits for its release.
      event->accept();
      return true;
    case QEvent::KeyPress: {
      // A repeat is of a key held down, here (its first press waits already) or since
      // before the box came up. The keyboard repeats a key as a release and a press of the
      // same time, which the window system does not always mark as a repeat.
      const auto released = lastRelease_.find(KeyOf(key));
      const bool repeat = key.isAutoRepeat() ||
                          (key.timestamp() != 0 && released != lastRelease_.end() && released->second == key.timestamp());
      if (!repeat && !pressed_.contains(KeyOf(key))) {
        pressed_[KeyOf(key)] = {widget, std::unique_ptr<QKeyEvent>(key.clone())};
      }
      return true;
    }
    default:
      break;
  }
  lastRelease_[KeyOf(key)] = key.timestamp();
  if (key.isAutoRepeat()) return true;
  const auto it = pressed_.find(KeyOf(key));
  if (it == pressed_.end()) return true;  // pressed elsewhere
  Pressed pressed = std::move(it->second);
  pressed_.erase(it);
  // Typed at the box: its press acts now, as the box's own keys and shortcuts take it,
  // and the release follows it.
  if (pressed.receiver) {
    replaying_ = true;
    ScopeGuard done([this] { replaying_ = false; });
    QCoreApplication::sendEvent(pressed.receiver, pressed.press.get());
  }
  return false;
}

}  // namespace vx::ui
