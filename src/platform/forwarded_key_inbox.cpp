#include "platform/forwarded_key_inbox.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/forwarded_keys.h"
#include "platform/private_folder.h"

namespace vx::platform {
namespace {

// Whether a live socket is bound at the address (a second running copy of the program).
bool SomeoneListens(const sockaddr_un& addr) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool live = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
  close(fd);
  return live;
}

}  // namespace

std::unique_ptr<ForwardedKeyInbox> ForwardedKeyInbox::Open(const std::filesystem::path& socketPath, Sink sink,
                                                            std::string* problem) {
  sockaddr_un addr{};
  if (!UnixSocketAddress(socketPath, addr)) return nullptr;
  if (std::string why = PrivateFolderProblem(socketPath.parent_path(), true); !why.empty()) {
    if (problem) *problem = std::move(why);
    return nullptr;
  }
  if (SomeoneListens(addr)) return nullptr;
  unlink(addr.sun_path);
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  // Keys typed into this socket act as the user's own: the socket is the user's alone.
  if (!BindPrivateSocket(fd, addr)) {
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<ForwardedKeyInbox>(new ForwardedKeyInbox(fd, socketPath, std::move(sink)));
}

struct ForwardedKeyInbox::Socket {
  explicit Socket(int f) : fd(f) {}
  ~Socket() { close(fd); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd;
};

ForwardedKeyInbox::ForwardedKeyInbox(int fd, std::filesystem::path socketPath, Sink sink)
    : socket_(std::make_shared<Socket>(fd)), socketPath_(std::move(socketPath)), sink_(std::move(sink)) {
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ProcessPending(); });
}

ForwardedKeyInbox::~ForwardedKeyInbox() {
  notifier_.reset();
  socket_.reset();
  unlink(socketPath_.c_str());
}

void ForwardedKeyInbox::ProcessPending() {
  // Each key goes to the sink as soon as it is read, also while the sink is still at an
  // earlier one and reads the socket again from its own pump: the key handler knows what
  // it is doing then (a box of its own up, or busy) and stamps each key when it comes.
  std::array<std::uint8_t, 64> buffer{};
  for (;;) {
    sockaddr_un from{};
    socklen_t fromSize = sizeof(from);
    const ssize_t n = recvfrom(socket_->fd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    const auto keys = DecodeForwardedKeys(std::span(buffer.data(), static_cast<std::size_t>(n)));
    if (!keys) continue;
    // A sender without an address has nowhere to hear an answer.
    const bool answered = fromSize > sizeof(sa_family_t);
    const auto fateOf = [&](const KeyEvent& key) {
      if (!answered) return KeyFate();
      return KeyFate([socket = std::weak_ptr<Socket>(socket_), from, fromSize, serial = keys->serial,
                      release = key.release](std::string_view dropped) {
        const std::shared_ptr<Socket> open = socket.lock();
        if (!open) return;
        const auto bytes = EncodeKeyAnswer({serial, release, dropped.empty(), std::string(dropped)});
        // Never waits: an answer the sender has no room for is lost (the sender then logs
        // the key as unanswered in the end).
        while (sendto(open->fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                      reinterpret_cast<const sockaddr*>(&from), fromSize) < 0 &&
               errno == EINTR) {
        }
      });
    };
    for (const KeyEvent& key : keys->events) {
      if (sink_) sink_(key, fateOf(key));
    }
  }
}

}  // namespace vx::platform
