#pragma once
// The key handler of the main window: every key event of the desktop goes through it.
// In the viewpoint mode it forwards Esc, Tab and the keypad digits to the viewpoint
// program and swallows them; with the flight window up it turns the command keys into
// announcement requests and window commands; in every mode it stops the rotating outside
// view on an unrelated key.
#include <cstdint>
#include <string_view>

#include "platform/key_event.h"
#include "platform/key_fate.h"

namespace vx::platform {
class RecordingKeyHook;
}

namespace vx::state {
struct ProContext;
}

namespace vx::mainwindow {

// Why the key handler dropped a key, as the key's fate tells it.
inline constexpr std::string_view kKeyNotTaken = "not taken";  // not the handler's (a box up, ...), or the hook off
inline constexpr std::string_view kKeyAfterAFailure = "an earlier key failed";

// One key event; true swallows the key. A key that comes in while the handler is still at
// an earlier one is answered at once and handled after it. While one of the program's
// message boxes is up, whatever work put it up, the keys typed are the box's: they do
// nothing here and are not swallowed. So are the keys that come in while the handler's
// work at an earlier key holds it with a box or an announcement.
bool HandleDesktopKey(state::ProContext& pro, const platform::KeyEvent& key);

// A key that another program hands on (the stand-in's, platform/forwarded_key_inbox.h):
// it goes to `hook` as a key of the desktop, with its fate, which is told once, where it is
// decided: dropped when the key is not the handler's (as above), when it waits for the
// handler behind a key whose work fails, or when it does not reach the handler (the hook
// off); taken when the handler takes it up, to act on it or to let it pass; and a key for
// the viewpoint program is told by the channel that hands it on (simlink/eye_keys.h).
void HandOnForwardedKey(state::ProContext& pro, platform::RecordingKeyHook& hook, const platform::KeyEvent& key,
                        platform::KeyFate fate);

// Esc: closes the open ones of the windows Esc closes, in their order.
void CloseOpenDialogs(state::ProContext& pro);

// C-B (and the help panel's "C - B"): the running announcement is cut and the call-out
// program's pushback, inspection and rotating view are called off.
void CancelAnnouncement(state::ProContext& pro);

// Ends the rotating outside view: status text cleared, its box back to grey, EyeView.cfg
// deleted.
void StopRotatingView(state::ProContext& pro);

}  // namespace vx::mainwindow
