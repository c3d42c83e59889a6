#pragma once
// What became of a key event that another program handed on (forwarded_keys.h), told to
// that program once, by whoever decides it: taken (the key handler acted on it, let it
// pass as it lets a key of the desktop pass, or the viewpoint program took it) or dropped,
// with why. The fate travels with the key until it is decided; a key of the desktop has
// one that tells no one.
#include <functional>
#include <string_view>
#include <utility>

namespace vx::platform {

class KeyFate {
 public:
  // Hears the fate once: an empty text when the key was taken, else why it was dropped.
  using Tell = std::function<void(std::string_view dropped)>;

  KeyFate() = default;
  explicit KeyFate(Tell tell) : tell_(std::move(tell)) {}
  KeyFate(KeyFate&& other) noexcept : tell_(std::exchange(other.tell_, nullptr)) {}
  KeyFate(const KeyFate&) = delete;
  KeyFate& operator=(const KeyFate&) = delete;
  KeyFate& operator=(KeyFate&&) = delete;  // a fate not yet told is never written over
  ~KeyFate() = default;

  void Taken() { Say({}); }
  // `why` is a short text of its own (never empty).
  void Dropped(std::string_view why) { Say(why.empty() ? std::string_view("dropped") : why); }

 private:
  void Say(std::string_view dropped) {
    if (Tell tell = std::exchange(tell_, nullptr)) tell(dropped);
  }
  Tell tell_;
};

}  // namespace vx::platform
