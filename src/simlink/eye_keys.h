#pragma once
// Keys for the viewpoint program go through VEXLORPRO_EYE one at a time. The channel holds
// one key code; the viewpoint program takes it on its 50 ms poll and writes 88 over it. A
// key is written only when the channel holds no key still to be taken, so none is written
// over another; the keys typed faster wait here, in their order and however many, and a
// short timer hands the next one on as soon as the viewpoint program has taken the last.
// The key handler never waits for the viewpoint program.
//
// Each key's fate is told here, where it is decided: taken once the viewpoint program has
// taken it from the channel (it then acts on it), dropped with why when it never will:
// the viewpoint mode ended first (the program ended, a flight's window opened, the main
// window closed; a key still in the channel is taken back, so none acts later), a held
// key's repeat came while keys waited, or the channel is not open.
#include <cstdint>
#include <string_view>

#include "platform/key_fate.h"

namespace vx::state {
struct ProContext;
}

namespace vx::simlink {

// The keys the viewpoint program takes: Tab, Esc and the keypad digits. Their codes are
// named here alone; the key handler, the key mode and the viewpoint program use these.
inline constexpr int kVkTab = 9;
inline constexpr int kVkEsc = 27;
inline constexpr int kVkKeypad0 = 96;
inline constexpr int kVkKeypad9 = 105;

// Whether the viewpoint program takes the key.
constexpr bool IsViewpointKey(int virtualKey) {
  return virtualKey == kVkTab || virtualKey == kVkEsc || (virtualKey >= kVkKeypad0 && virtualKey <= kVkKeypad9);
}

inline constexpr int kEyeKeyHandOnMs = 20;  // how often the timer looks at the channel

// Why a key for the viewpoint program was dropped, as its fate tells it.
inline constexpr std::string_view kEyeKeyModeEnded = "viewpoint mode ended";
inline constexpr std::string_view kEyeKeyRepeat = "repeat while keys wait";
inline constexpr std::string_view kEyeKeyNoChannel = "no eye channel";

// The key code of a channel word: its low 16 bits.
constexpr int EyeKeyOf(std::int32_t word) { return static_cast<int>(static_cast<std::uint32_t>(word) & 0xFFFFu); }

// Whether the channel's word holds a key the viewpoint program has still to take (Tab,
// Esc, a keypad digit); 0, 88 and every other code are no key.
constexpr bool EyeKeyPending(std::int32_t word) { return IsViewpointKey(EyeKeyOf(word)); }

// Forwards a key press with its fate. A repeat of a held key goes on only when no key
// waits for the viewpoint program: held down, a key moves the eye as fast as the program
// takes it and stops with the key.
void ForwardEyeKey(state::ProContext& pro, std::int16_t keyCode, bool repeat, platform::KeyFate fate);

// Tells the key the viewpoint program has taken, and writes the next waiting one once it
// has. The timer calls it.
void HandOnEyeKeys(state::ProContext& pro);

// Drops every key for the viewpoint program, the one still in the channel taken back (the
// viewpoint mode has ended, the channel closes), and tells each why.
void DropEyeKeys(state::ProContext& pro, std::string_view why);

// Before a new viewpoint program starts: the keys typed for one that has ended before it
// took them are dropped, those waiting here and any left in the channel (answered with 88
// as taken), so that the new program acts on the keys typed from its start on only.
void DropKeysOfEndedViewpointProgram(state::ProContext& pro);

}  // namespace vx::simlink
