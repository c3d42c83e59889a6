/*
 * Encodes and decodes the datagrams that carry a forwarded key and its answer, and sends keys over
 * a Unix datagram socket to a listener at a path. A key datagram holds a little-endian 32-bit
 * virtual key, a kind byte and a little-endian 32-bit serial. An answer holds the serial, a
 * release flag and a taken flag, followed, only when the key was not taken, by up to
 * kKeyDroppedWhyMax printable ASCII bytes telling why it was dropped. ForwardedKeySender connects
 * when Send first needs it and connects again once after a failed send. NextAnswer reads answers
 * without waiting and keeps only those from the listener's path.
 */
#include "platform/forwarded_keys.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/private_folder.h"

namespace vx::platform {
namespace {

// Reads four bytes at `at` as a little-endian value, low byte first; callers check the datagram's
// size beforehand.
std::uint32_t U32At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void PutU32(std::uint8_t* to, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) to[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool PrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

std::filesystem::path ForwardedKeysSocketPath(const std::filesystem::path& folder, std::string_view prefix) {
  return folder / (std::string(prefix) + "keyhook.sock");
}

std::array<std::uint8_t, kNumberedKeySize> EncodeNumberedKey(int virtualKey, ForwardedKeyKind kind,
                                                             std::uint32_t serial) {
  std::array<std::uint8_t, kNumberedKeySize> b{};
  PutU32(b.data(), static_cast<std::uint32_t>(virtualKey));
  b[4] = static_cast<std::uint8_t>(kind);
  PutU32(b.data() + 5, serial);
  return b;
}

std::optional<ForwardedKeyDatagram> DecodeForwardedKeys(std::span<const std::uint8_t> datagram) {
  // Only the exact key size is accepted, with a kind byte no higher than Typed.
  if (datagram.size() != kNumberedKeySize || datagram[4] > static_cast<std::uint8_t>(ForwardedKeyKind::Typed))
    return std::nullopt;
  const int vk = static_cast<int>(U32At(datagram, 0));
  ForwardedKeyDatagram out;
  out.serial = U32At(datagram, 5);
  const auto kind = static_cast<ForwardedKeyKind>(datagram[4]);
  // A kind other than Release adds a press and a kind other than Press adds a release, so Typed
  // yields a press followed by a release of the same key.
  if (kind != ForwardedKeyKind::Release) out.events.push_back(KeyPress(vk));
  if (kind != ForwardedKeyKind::Press) out.events.push_back(KeyRelease(vk));
  return out;
}

std::vector<std::uint8_t> EncodeKeyAnswer(const ForwardedKeyAnswer& answer) {
  std::vector<std::uint8_t> b(kKeyAnswerSize);
  PutU32(b.data(), answer.serial);
  b[4] = answer.release ? 1 : 0;
  b[5] = answer.taken ? 1 : 0;
  // A taken key carries no reason. A dropped one carries at most kKeyDroppedWhyMax bytes of it,
  // with each non-printable character replaced by '?'.
  if (answer.taken) return b;
  for (const char c : std::string_view(answer.dropped).substr(0, kKeyDroppedWhyMax))
    b.push_back(PrintableAscii(c) ? static_cast<std::uint8_t>(c) : '?');
  return b;
}

std::optional<ForwardedKeyAnswer> DecodeKeyAnswer(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < kKeyAnswerSize || datagram.size() > kKeyAnswerSize + kKeyDroppedWhyMax || datagram[4] > 1 ||
      datagram[5] > 1)
    return std::nullopt;
  ForwardedKeyAnswer answer{U32At(datagram, 0), datagram[4] == 1, datagram[5] == 1};
  const auto why = datagram.subspan(kKeyAnswerSize);
  // This mirrors the encoder: a taken answer with reason bytes is rejected, and so is a reason
  // with any non-printable byte.
  if (answer.taken && !why.empty()) return std::nullopt;
  for (const std::uint8_t c : why) {
    if (!PrintableAscii(static_cast<char>(c))) return std::nullopt;
    answer.dropped.push_back(static_cast<char>(c));
  }
  return answer;
}

ForwardedKeySender::ForwardedKeySender(std::filesystem::path listenerPath) : listenerPath_(std::move(listenerPath)) {}

ForwardedKeySender::~ForwardedKeySender() { Disconnect(); }

void ForwardedKeySender::Disconnect() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool ForwardedKeySender::Connect() {
  sockaddr_un listener;
  if (!UnixSocketAddress(listenerPath_, listener)) return false;
  fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return false;
  // An address of its own in the abstract namespace, for the answers to come back to.
  // Joined to the listener, the socket takes datagrams from it alone, and its answers are
  // not held to the small queue of datagrams from strangers.
  sockaddr_un own{};
  own.sun_family = AF_UNIX;
  // Binding with only the family's length asks the kernel to choose an abstract address (Linux
  // autobind), which the listener then sees as the sender.
  if (bind(fd_, reinterpret_cast<const sockaddr*>(&own), sizeof(sa_family_t)) != 0 ||
      connect(fd_, reinterpret_cast<const sockaddr*>(&listener), sizeof(listener)) != 0) {
    Disconnect();
    return false;
  }
  return true;
}

ForwardedKeySent ForwardedKeySender::Send(int virtualKey, ForwardedKeyKind kind, std::uint32_t serial, bool& newListener) {
  newListener = false;
  const auto bytes = EncodeNumberedKey(virtualKey, kind, serial);
  // A listener that has gone (or been replaced) is looked for again once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Connects on the first send, or after a failure disconnected the socket; newListener is set
    // whenever a connection is made during this call.
    if (fd_ < 0) {
      if (!Connect()) return ForwardedKeySent::NobodyListens;
      newListener = true;
    }
    ssize_t sent = -1;
    do {
      sent = send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent == static_cast<ssize_t>(bytes.size())) return ForwardedKeySent::Delivered;
    // A full queue is reported and the connection is kept. Any other failure, or a short send,
    // closes the socket, and the second attempt connects again.
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ForwardedKeySent::QueueFull;
    Disconnect();
  }
  return ForwardedKeySent::NobodyListens;
}

std::optional<ForwardedKeyAnswer> ForwardedKeySender::NextAnswer() {
  if (fd_ < 0) return std::nullopt;
  const std::string listener = listenerPath_.string();
  for (;;) {
    std::array<std::uint8_t, 64> buffer{};
    sockaddr_un from{};
    socklen_t fromSize = sizeof(from);
    const ssize_t n = recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from),
                               &fromSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // Only a datagram whose sender is bound to a filesystem path equal to the listener's is kept;
    // unnamed senders and abstract senders (leading NUL) are skipped.
    const bool fromListener = fromSize > sizeof(sa_family_t) && from.sun_path[0] != '\0' &&
                              std::string(from.sun_path, strnlen(from.sun_path, sizeof(from.sun_path))) == listener;
    if (!fromListener) continue;
    // A datagram from the listener that does not decode is skipped; the loop ends only on an
    // answer or on an error, such as nothing waiting.
    if (const auto answer = DecodeKeyAnswer(std::span(buffer.data(), static_cast<std::size_t>(n)))) return answer;
  }
}

}  // namespace vx::platform
