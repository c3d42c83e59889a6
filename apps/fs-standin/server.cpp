/*
 * Serves the Simulator over a Unix seqpacket socket, one request per datagram. Run makes the
 * socket in a private folder, then a single poll loop watches a signalfd, the listening socket,
 * the key hook's answer socket and each connection. Handle decodes each request, brings the
 * simulator up to the steady clock, calls it, and replies with the same type and sequence number.
 * Keys handed on through the ForwardedKeySender wait in keysOnTheirWay_ until their fate is known,
 * and are logged strictly in the order given. A Stop request or a signal ends the loop; keys still
 * waiting are then logged as unanswered and the socket file is removed.
 */
#include "server.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forwarded_keys.h"
#include "platform/sim_wire.h"
#include "platform/private_folder.h"
#include "platform/standin_link.h"

namespace vx::standin {
namespace {

namespace simwire = platform::simwire;

using simwire::Type;
using SteadyClock = std::chrono::steady_clock;

// Seconds on the steady clock, which never goes back; every Simulator::Update in this file is
// given this value.
double RealSeconds() {
  return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count();
}

// A connection is named "ctl N" until a Start request is accepted, and "client N" after that; the
// id comes from nextId_, which only grows.
struct Connection {
  int fd;
  int id;
  bool started = false;
  std::string Name() const { return (started ? "client " : "ctl ") + std::to_string(id); }
};

// True when another stand-in answers on the path.
bool SomeoneListens(const sockaddr_un& addr) {
  // A failed socket() also counts as nobody listening, so Run goes on to unlink and rebind the
  // path.
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
  close(fd);
  return ok;
}

// Why a key handed on was dropped, as the log says it, where the main program does not say
// why itself.
constexpr const char* kKeyNotTaken = "not taken";         // its answer gave no why
constexpr const char* kKeyNoRoom = "no room";             // ctl gave up waiting for room
constexpr const char* kKeyNobodyListens = "nobody listens";
constexpr const char* kKeyUnanswered = "unanswered";      // the program went without answering

// A key event handed on, until it is logged: in the order the keys were given, each once
// its fate is known (empty: the main program took it; else why it was dropped).
struct KeyOnItsWay {
  // A typed key queues a down entry and an up entry under the same serial, so an answer is matched
  // by serial and direction together.
  std::uint32_t serial = 0;
  std::string from;
  int virtualKey = 0;
  bool down = false;
  // LogKeysKnown stops at the first entry without a value here, so one key waiting for its answer
  // holds back the log lines of every later key.
  std::optional<std::string> dropped;
};

class Server {
 public:
  Server(Simulator& sim, const ServerSettings& settings) : sim_(sim), settings_(settings) {}

  int Run(std::string& error);

 private:
  bool Handle(Connection& c, const std::uint8_t* data, std::size_t size);
  bool HandleBatch(Connection& c, simwire::Reader& r, simwire::Writer& w);
  std::uint8_t HandOnKey(const Connection& c, int virtualKey, std::uint8_t what, bool lastTry);
  // Takes the answers that have come for the keys handed on.
  void TakeKeyAnswers();
  // Every key still without an answer is unanswered.
  void GiveUpUnansweredKeys();
  // Logs the keys from the first on, up to the first still without its fate.
  void LogKeysKnown();

  Simulator& sim_;
  // Only a reference is held, so the caller's ServerSettings must outlive Run; RunServer keeps it
  // alive for the whole call.
  const ServerSettings& settings_;
  // Made in Run before the loop; HandOnKey and TakeKeyAnswers are only reached from the loop and
  // after it.
  std::unique_ptr<platform::ForwardedKeySender> keys_;
  std::deque<KeyOnItsWay> keysOnTheirWay_;
  // Starts at 1 and goes up by one for each key handed on, including keys that got no room.
  std::uint32_t nextKeySerial_ = 1;
  std::vector<Connection> connections_;
  // One reply buffer is reused for every request; Handle builds the reply in it and sends it
  // before the next datagram is read.
  std::vector<std::uint8_t> reply_;
  // Sized to kMaxMessage in Run. Because recv uses MSG_TRUNC it returns the datagram's true
  // length, so a longer message is seen and its connection dropped.
  std::vector<std::uint8_t> readBuffer_;
  int nextId_ = 1;
  // Set by a Stop request and checked only at the top of the loop, so the other datagrams of that
  // round are still served.
  bool stop_ = false;
};

int Server::Run(std::string& error) {
  sockaddr_un addr;
  // A path too long for sockaddr_un fails with 2, unlike the other setup failures, which return 1.
  if (!platform::UnixSocketAddress(settings_.socketPath, addr)) {
    error = "socket path too long: " + settings_.socketPath.string();
    return 2;
  }
  // Only a folder of the user's own that nobody else may write to, enter or list; a missing
  // one is made so. The socket in it is the user's alone too (0600), whatever the umask.
  if (const std::string problem = platform::PrivateFolderProblem(settings_.socketPath.parent_path(), true);
      !problem.empty()) {
    error = "refusing to register: " + problem;
    return 1;
  }
  if (SomeoneListens(addr)) {
    error = "a simulator is already registered at " + settings_.socketPath.string();
    return 1;
  }
  // The result is ignored, because a missing file is the usual case.
  unlink(settings_.socketPath.c_str());

  // The listener is nonblocking, so the accept loop below takes every pending connection and stops
  // at the first failure.
  const int listenFd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd < 0 || !platform::BindPrivateSocket(listenFd, addr) ||
      listen(listenFd, 64) != 0) {
    error = "cannot listen on " + settings_.socketPath.string() + ": " + std::strerror(errno);
    if (listenFd >= 0) close(listenFd);
    return 1;
  }

  // The three signals are blocked and read through signalfd, so they end the loop at its top and
  // the cleanup after it still runs. SIGPIPE is ignored because replies can go to peers that have
  // already left.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  signal(SIGPIPE, SIG_IGN);

  readBuffer_.resize(simwire::kMaxMessage);
  keys_ = std::make_unique<platform::ForwardedKeySender>(settings_.keyHookPath);
  sim_.Update(RealSeconds());  // the clock runs from now
  const bool spin = platform::SpinningHelps();
  std::vector<pollfd> fds;
  auto spinUntil = SteadyClock::time_point{};
  // fds always holds the signal, listener and key-answer entries first, then one entry per
  // connection in connections_ order, so entry i maps to connections_[i - 3]. Connections accepted
  // in this round are appended to connections_ only after fds was built, so they are polled from
  // the next round.
  constexpr std::size_t kFirstConnection = 3;
  while (!stop_) {
    fds.clear();
    fds.push_back({signalFd, POLLIN, 0});
    fds.push_back({listenFd, POLLIN, 0});
    fds.push_back({keys_->Fd(), POLLIN, 0});  // the key hook's answers (none without a socket: -1)
    for (const Connection& c : connections_) fds.push_back({c.fd, POLLIN, 0});
    // After a served request, and when SpinningHelps is true, poll does not sleep until spinMicros
    // have passed; for example, with 200 the loop busy-polls for 200 µs after the last request,
    // and otherwise it blocks.
    const int timeout = SteadyClock::now() < spinUntil ? 0 : -1;
    // Any poll error other than EINTR ends the loop, but the cleanup still runs and Run returns 0.
    if (poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Any event on the signalfd ends the loop, an error on it included.
    if (fds[0].revents) break;  // asked to end
    if (fds[1].revents & POLLIN) {
      for (;;) {
        const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        connections_.push_back({fd, nextId_++});
      }
    }
    if (fds[2].revents) TakeKeyAnswers();
    bool served = false;
    std::vector<int> dead;
    for (std::size_t i = kFirstConnection; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      Connection& c = connections_[i - kFirstConnection];
      for (;;) {
        // Every waiting datagram is drained. n == 0 means the peer closed, and n larger than the
        // buffer means the datagram was cut, so both drop the connection.
        const ssize_t n = recv(c.fd, readBuffer_.data(), readBuffer_.size(), MSG_DONTWAIT | MSG_TRUNC);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        if (n <= 0 || static_cast<std::size_t>(n) > readBuffer_.size() ||
            !Handle(c, readBuffer_.data(), static_cast<std::size_t>(n))) {
          // Dead descriptors are only collected here and closed after the scan, so connections_
          // does not change while fds indices still point into it.
          dead.push_back(c.fd);  // closed, broken or malformed
          break;
        }
        served = true;
      }
    }
    for (int fd : dead) {
      close(fd);
      std::erase_if(connections_, [fd](const Connection& c) { return c.fd == fd; });
    }
    if (served && spin) spinUntil = SteadyClock::now() + std::chrono::microseconds(settings_.spinMicros);
  }

  // Answers already waiting are taken first, then everything still pending is marked unanswered,
  // so each key handed on gets exactly one log line.
  TakeKeyAnswers();
  GiveUpUnansweredKeys();
  for (const Connection& c : connections_) close(c.fd);
  connections_.clear();
  close(listenFd);
  if (signalFd >= 0) close(signalFd);
  unlink(settings_.socketPath.c_str());
  return 0;
}

std::uint8_t Server::HandOnKey(const Connection& c, int virtualKey, std::uint8_t what, bool lastTry) {
  using platform::ForwardedKeyKind;
  // Typed queues both a down and an up entry, Press only the down one and Release only the up one,
  // as the lambda's two tests show.
  const auto kind = what == simwire::kHookKeyTyped ? ForwardedKeyKind::Typed
                    : what == simwire::kHookKeyPress ? ForwardedKeyKind::Press
                                                     : ForwardedKeyKind::Release;
  const std::uint32_t serial = nextKeySerial_++;
  const auto onItsWay = [&](std::optional<std::string> dropped) {
    if (kind != ForwardedKeyKind::Release) keysOnTheirWay_.push_back({serial, c.Name(), virtualKey, true, dropped});
    if (kind != ForwardedKeyKind::Press) keysOnTheirWay_.push_back({serial, c.Name(), virtualKey, false, dropped});
    LogKeysKnown();
  };
  // Answers that came earlier are taken before this send, so the keys they settle are logged
  // before this one.
  TakeKeyAnswers();
  bool newListener = false;
  const auto sent = keys_->Send(virtualKey, kind, serial, newListener);
  // The keys sent to a program that has gone were not answered, nor will they be.
  if (newListener || sent == platform::ForwardedKeySent::NobodyListens) GiveUpUnansweredKeys();
  switch (sent) {
    case platform::ForwardedKeySent::Delivered:
      onItsWay(std::nullopt);
      return simwire::kHookKeyDelivered;
    case platform::ForwardedKeySent::QueueFull:
      // A key that waits for room is logged once it has gone, or when ctl gives it up.
      if (lastTry) onItsWay(kKeyNoRoom);
      return simwire::kHookKeyQueueFull;
    case platform::ForwardedKeySent::NobodyListens:
      break;
  }
  // NobodyListens breaks out of the switch and arrives here; the other results have already
  // returned.
  onItsWay(kKeyNobodyListens);
  return simwire::kHookKeyNobodyListens;
}

// Each answer settles the first entry with its serial, the matching direction (down is the
// opposite of release) and no fate yet; an answer that matches nothing is discarded. Example: a
// typed key with serial 7 queues a down and an up entry, and answers {7, release=false} and {7,
// release=true} settle them in turn.
void Server::TakeKeyAnswers() {
  bool any = false;
  while (const auto answer = keys_->NextAnswer()) {
    for (KeyOnItsWay& key : keysOnTheirWay_) {
      if (key.serial != answer->serial || key.down == answer->release || key.dropped) continue;
      // A key that was taken gets the empty string; a dropped key with no reason gets "not taken",
      // otherwise the program's own reason.
      key.dropped = answer->taken ? "" : answer->dropped.empty() ? kKeyNotTaken : answer->dropped;
      any = true;
      break;
    }
  }
  if (any) LogKeysKnown();
}

// Every pending key is marked, including keys sent before a new listener appeared, and then the
// whole settled front of the queue is logged.
void Server::GiveUpUnansweredKeys() {
  for (KeyOnItsWay& key : keysOnTheirWay_) {
    if (!key.dropped) key.dropped = kKeyUnanswered;
  }
  LogKeysKnown();
}

void Server::LogKeysKnown() {
  // It returns before Update when nothing can be logged, so the clock is run only when a line is
  // written.
  if (keysOnTheirWay_.empty() || !keysOnTheirWay_.front().dropped) return;
  // The clock is brought up to date first, so the hook-key lines carry the current simulated time.
  sim_.Update(RealSeconds());
  while (!keysOnTheirWay_.empty() && keysOnTheirWay_.front().dropped) {
    const KeyOnItsWay& key = keysOnTheirWay_.front();
    sim_.HookKey(key.from, key.virtualKey, key.down, *key.dropped);
    keysOnTheirWay_.pop_front();
  }
}

// Each request starts with a type byte and a 32-bit sequence number, which the reply header
// echoes. A short header, a short body or an unknown type returns false, and Run then closes the
// connection.
bool Server::Handle(Connection& c, const std::uint8_t* data, std::size_t size) {
  simwire::Reader r({data, size});
  const auto type = static_cast<Type>(r.U8());
  const std::uint32_t seq = r.U32();
  if (!r.Ok()) return false;
  simwire::Writer w(reply_);
  w.Header(type, seq);
  switch (type) {
    case Type::Hello:
      // Hello answers with the process id, the window class, and 1 when a Start would be accepted.
      w.U32(static_cast<std::uint32_t>(getpid()));
      w.Str(sim_.WindowClass());
      w.U8(sim_.RefusesStart() ? 0 : 1);
      break;
    case Type::Start: {
      const std::int32_t areaSize = r.I32();
      // The second 32-bit field is read only to check that it is present; its value is not used.
      r.I32();
      if (!r.Ok()) return false;
      sim_.Update(RealSeconds());
      // started becomes true only when the Start is accepted, so a refused connection keeps its
      // ctl name.
      c.started = sim_.StartLink("client " + std::to_string(c.id), areaSize);
      w.U8(c.started ? 1 : 0);
      break;
    }
    case Type::Batch:
      if (!HandleBatch(c, r, w)) return false;
      // Comparing the view bytes after the batch logs an eye line when the batch's writes changed
      // the view.
      sim_.NoteViewChange();
      break;
    case Type::Focus: {
      const std::uint8_t what = r.U8();
      // kFocusAsk leaves the focus as it is and only reports it; any value above kFocusToBack
      // rejects the request.
      if (!r.Ok() || what > simwire::kFocusToBack) return false;
      sim_.Update(RealSeconds());
      if (what != simwire::kFocusAsk) sim_.SetInFront(c.Name(), what == simwire::kFocusToFront);
      w.U8(sim_.InFront() ? 1 : 0);
      break;
    }
    case Type::Eye:
      sim_.Update(RealSeconds());
      w.Str("{" + sim_.EyeFields() + "}");
      break;
    case Type::Key: {
      const std::int32_t vk = r.I32();
      const bool down = r.U8() != 0;
      if (!r.Ok()) return false;
      sim_.Update(RealSeconds());
      sim_.Key(c.Name(), vk, down);
      break;
    }
    case Type::HookKey: {
      const std::int32_t vk = r.I32();
      const std::uint8_t what = r.U8();
      const bool lastTry = r.U8() != 0;
      if (!r.Ok() || what > simwire::kHookKeyTyped) return false;
      sim_.Update(RealSeconds());
      w.U8(HandOnKey(c, vk, what, lastTry));
      break;
    }
    case Type::Log: {
      // From a byte offset of the log: its next bytes, the offset after them, the log's size.
      const std::uint64_t from = r.U64();
      if (!r.Ok()) return false;
      std::uint64_t next = from;
      // At most half a message of log text goes in each reply, leaving room for the header, two
      // offsets and the string; the client continues from next.
      const std::string text = sim_.ReadLog(from, simwire::kMaxMessage / 2, next);
      w.U64(next);
      w.U64(sim_.LogSize());
      w.Str(text);
      break;
    }
    case Type::Script: {
      const std::string name = r.Str();
      const std::string text = r.Str();
      if (!r.Ok()) return false;
      sim_.Update(RealSeconds());
      std::string message;
      const bool ok = sim_.LoadScript(name, text, message);
      w.U8(ok ? 1 : 0);
      w.Str(message);
      break;
    }
    case Type::Time: {
      const std::uint8_t what = r.U8();
      const double value = r.F64();
      if (!r.Ok()) return false;
      sim_.Update(RealSeconds());
      std::string message = "unknown time command";
      // 0 sets the scale and 1 advances the clock; any other value keeps "unknown time command",
      // and a call that fails supplies its own message.
      const bool ok = (what == 0 && sim_.SetTimeScale(value, message)) || (what == 1 && sim_.AdvanceTime(value, message));
      w.U8(ok ? 1 : 0);
      w.Str(ok ? "" : message);
      break;
    }
    // The Stop request still gets its reply, and the loop ends once this round is done.
    case Type::Stop:
      stop_ = true;
      break;
    default:
      return false;
  }
  // The send is nonblocking and its result is not checked, so a peer whose buffer is full does not
  // get this reply.
  send(c.fd, reply_.data(), reply_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  return true;
}

bool Server::HandleBatch(Connection& c, simwire::Reader& r, simwire::Writer& w) {
  struct Entry {
    bool write;
    std::int32_t offset, size;
    std::span<const std::uint8_t> data;
  };
  // The whole request is checked before any entry is applied.
  const std::uint32_t count = r.U32();
  // Each entry takes at least 10 bytes (op, offset, size and a length byte), so a count above
  // Remaining() / 10 is refused before any memory is reserved; 25 bytes left allow at most 2
  // entries.
  if (!r.Ok() || count > r.Remaining() / 10) return false;
  std::vector<Entry> entries;
  entries.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t op = r.U8();
    Entry e{op == simwire::kWrite, r.I32(), r.I32(), {}};
    // The data length is a single byte, so a write carries at most 255 bytes.
    e.data = r.Bytes(r.U8());
    if (!r.Ok() || (op != simwire::kRead && op != simwire::kWrite)) return false;
    entries.push_back(e);
  }
  // Trailing bytes reject the whole batch too, so a malformed request changes nothing in the area.
  if (!r.AtEnd()) return false;

  sim_.Update(RealSeconds());
  const std::string from = c.Name();
  w.U32(count);
  // A read is copied into this 4-byte buffer, and its bytes are appended only when the status is
  // Ok.
  std::uint8_t value[4];
  for (const Entry& e : entries) {
    if (e.write) {
      w.U8(static_cast<std::uint8_t>(sim_.Write(from, e.offset, e.size, e.data)));
    } else {
      const auto status = sim_.Read(from, e.offset, e.size, value);
      w.U8(static_cast<std::uint8_t>(status));
      // A failed read answers with only its status byte, so the client must read each status
      // before it knows whether bytes follow.
      if (status == platform::SimEntryStatus::Ok) w.Bytes(value, static_cast<std::size_t>(e.size));
    }
  }
  return true;
}

}  // namespace

int RunServer(Simulator& sim, const ServerSettings& settings, std::string& error) {
  Server server(sim, settings);
  return server.Run(error);
}

}  // namespace vx::standin
