#pragma once
// Keys handed to the main program's key hook by another program: fs-standin forwards the
// keys that a person or a test gives it (`fs-standin ctl key`) as one datagram per key
// to the socket "<folder>/<prefix>keyhook.sock", where the main program listens
// (forwarded_key_inbox.h).
//
// A datagram of nine bytes is one key: the virtual-key code (32-bit, little-endian), what
// is typed (0 a press, 1 a release, 2 a press and its release: a typed key, whose press
// never reaches the program without its release) and a serial number (32-bit) chosen by
// the sender. The main program answers every key event of a datagram that came from a
// socket with an address, once the key's fate is decided (mainwindow/command_keys.h): six
// bytes, the serial number, 1 for the release or 0 for the press, and 1 when the key was
// taken or 0 when it was dropped; a dropped key's answer goes on with why, in at most
// kKeyDroppedWhyMax bytes of printable ASCII.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_event.h"

namespace vx::platform {

std::filesystem::path ForwardedKeysSocketPath(const std::filesystem::path& folder, std::string_view prefix);

// A datagram's key events in their order (one, or a press and its release) and its serial
// number.
struct ForwardedKeyDatagram {
  std::vector<KeyEvent> events;
  std::uint32_t serial = 0;
};
enum class ForwardedKeyKind : std::uint8_t { Press = 0, Release = 1, Typed = 2 };
inline constexpr std::size_t kNumberedKeySize = 9;
std::array<std::uint8_t, kNumberedKeySize> EncodeNumberedKey(int virtualKey, ForwardedKeyKind kind,
                                                             std::uint32_t serial);
// Nothing for a datagram of another size or with another kind.
std::optional<ForwardedKeyDatagram> DecodeForwardedKeys(std::span<const std::uint8_t> datagram);

// The main program's answer for one key event of a numbered datagram.
struct ForwardedKeyAnswer {
  std::uint32_t serial = 0;
  bool release = false;
  bool taken = false;
  std::string dropped = {};  // why, when not taken (may be empty: the program did not say)
  bool operator==(const ForwardedKeyAnswer&) const = default;
};
inline constexpr std::size_t kKeyAnswerSize = 6;
inline constexpr std::size_t kKeyDroppedWhyMax = 48;
// A why longer than kKeyDroppedWhyMax is cut there, a byte that is no printable ASCII is
// sent as '?'; a taken key's answer carries none.
std::vector<std::uint8_t> EncodeKeyAnswer(const ForwardedKeyAnswer& answer);
// Nothing for a datagram of another size or form.
std::optional<ForwardedKeyAnswer> DecodeKeyAnswer(std::span<const std::uint8_t> datagram);

// What became of a key event sent: taken into the listener's queue, not sent because that
// queue is full (the listener has not read the earlier ones yet; the key may be sent
// again), or not sent because nobody listens at the path.
enum class ForwardedKeySent { Delivered, QueueFull, NobodyListens };

// The sending end that hears the answers: a socket of its own, on an address the system
// picks, joined to the listener's socket, from which numbered keys go to the listener and
// on which its answers come back; it takes datagrams from that socket alone.
class ForwardedKeySender {
 public:
  explicit ForwardedKeySender(std::filesystem::path listenerPath);
  ~ForwardedKeySender();
  ForwardedKeySender(const ForwardedKeySender&) = delete;
  ForwardedKeySender& operator=(const ForwardedKeySender&) = delete;

  // Sends without waiting. A listener that has gone is looked for again at the path:
  // `newListener` says that the key went to another listener than the one before (the
  // keys sent before will not be answered).
  ForwardedKeySent Send(int virtualKey, ForwardedKeyKind kind, std::uint32_t serial, bool& newListener);
  // The socket to watch for answers; -1 while joined to no listener.
  int Fd() const { return fd_; }
  // The next answer that has come; nothing when none waits.
  std::optional<ForwardedKeyAnswer> NextAnswer();

 private:
  bool Connect();
  void Disconnect();

  std::filesystem::path listenerPath_;
  int fd_ = -1;
};

}  // namespace vx::platform
