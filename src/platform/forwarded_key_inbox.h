#pragma once
// The main program's end of the forwarded keys (forwarded_keys.h): a socket watched from
// the application's event loop (a QCoreApplication must exist) that hands every key event
// it receives to a sink, such as the main window's key handler (mainwindow/command_keys.h
// HandOnForwardedKey), with the key's fate, which answers the sender once it is told.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/key_event.h"
#include "platform/key_fate.h"

class QSocketNotifier;

namespace vx::platform {

class ForwardedKeyInbox {
 public:
  // Takes each key with its fate, which the sink (or whoever it hands the key to) tells
  // when it is decided, now or later: the inbox answers nothing of its own, so a key whose
  // fate is never told is not answered (its sender counts it unanswered), nor is one told
  // after the inbox has closed.
  using Sink = std::function<void(const KeyEvent&, KeyFate)>;

  // Listens at the path, a socket of mode 0600 whatever the umask (its folder is made when
  // missing, private to the user; a socket left there by an earlier run is replaced). Null
  // when the socket cannot be made or another running program listens there; also when the
  // folder is not the user's own or others may write to it, enter it or list it, with the
  // reason in `problem`.
  static std::unique_ptr<ForwardedKeyInbox> Open(const std::filesystem::path& socketPath, Sink sink,
                                                 std::string* problem = nullptr);
  ~ForwardedKeyInbox();
  ForwardedKeyInbox(const ForwardedKeyInbox&) = delete;
  ForwardedKeyInbox& operator=(const ForwardedKeyInbox&) = delete;

  // Reads every waiting datagram and hands its key events to the sink, in order, as soon
  // as it is read: a sink that pumps the events gets the keys that come meanwhile from
  // inside, as the desktop's key hook hands them on. Datagrams that are not key events
  // are dropped. A key is answered when its fate is told.
  void ProcessPending();

 private:
  struct Socket;
  ForwardedKeyInbox(int fd, std::filesystem::path socketPath, Sink sink);
  std::shared_ptr<Socket> socket_;  // the fates not yet told hold it weakly
  std::filesystem::path socketPath_;
  Sink sink_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vx::platform
