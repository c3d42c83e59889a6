/*
 * Starts the fs-standin binary as a child process for tests and runs any program with its output
 * captured under a time limit. RunCommand spawns with posix_spawn and sends stdout and stderr into
 * pipes, which it polls together until both close or the limit passes. StandinProcess sets up a
 * registration folder and prefix, puts --folder and --prefix ahead of the caller's options, and
 * waits until the socket named from folder, prefix and class accepts a connection. Ctl reuses the
 * same base options for the binary's ctl subcommand. Kill, Freeze, Thaw and the destructor act on
 * pid_, which is -1 while no child is owned.
 */
#include "support/standin_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/time_limits.h"

extern char** environ;

namespace vx::test {
namespace {

std::vector<char*> Argv(const std::filesystem::path& program, const std::vector<std::string>& args,
                        std::vector<std::string>& storage) {
  // storage owns the strings the returned pointers refer to, so it must outlive argv and stay
  // unchanged while argv is in use.
  storage.clear();
  storage.push_back(program.string());
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  // posix_spawn expects the argument list to end with a null pointer.
  argv.push_back(nullptr);
  return argv;
}

// Reads what is there without blocking; false once the writer has closed its end.
bool ReadSome(int fd, std::string& into) {
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) into.append(buf, static_cast<std::size_t>(n));
  // A read of 0 is end of file and stops reading that pipe, while an interrupted read keeps it
  // open.
  return n > 0 || (n < 0 && errno == EINTR);
}

}  // namespace

std::filesystem::path StandinBinary() {
  // A non-empty VX_BUILD_DIR takes precedence over the path built in as VX_STANDIN_BINARY.
  if (const char* build = std::getenv("VX_BUILD_DIR"); build && *build) {
    return std::filesystem::path(build) / "bin" / "fs-standin";
  }
  return VX_STANDIN_BINARY;
}

static bool Answers(const std::filesystem::path& socket) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string p = socket.string();
  // A path too long for sun_path together with its terminator cannot be connected to, so it counts
  // as not answering.
  if (p.size() >= sizeof(addr.sun_path)) return false;
  std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  // Answering means a connect succeeds, and that connection is closed at once.
  const bool ok = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

CommandResult RunCommand(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::optional<std::chrono::milliseconds> limit) {
  int out[2], err[2];
  // The pipes are close-on-exec, so the child keeps only the copies that the dup2 actions place on
  // descriptors 1 and 2.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<std::string> storage;
  auto argv = Argv(program, args, storage);
  pid_t pid;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write ends so that the read ends see end of file once the child and its
  // copies are gone.
  close(out[1]);
  close(err[1]);
  CommandResult result;
  if (rc == 0) {
    // Both pipes are read as they fill, until both are closed or the limit passes.
    const auto deadline = std::chrono::steady_clock::now() + (limit ? Limit(*limit) : std::chrono::hours(24 * 365));
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        result.timedOut = true;
        kill(pid, SIGKILL);
        break;
      }
      // Each poll waits at most a second or the time left, so the deadline is checked at least
      // once a second.
      if (poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0 && errno != EINTR) break;
      for (int i = 0; i < 2; ++i) {
        // A finished pipe is set to -1, which poll skips, and the loop ends once both pipes are
        // finished.
        if (fds[i].fd >= 0 && fds[i].revents != 0 && !ReadSome(fds[i].fd, *into[i])) fds[i].fd = -1;
      }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that was killed or ended by a signal reports -1.
    result.exitCode = !result.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(out[0]);
  close(err[0]);
  return result;
}

StandinProcess::StandinProcess(std::vector<std::string> options) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vxsim-XXXXXX").string();
  // mkdtemp replaces the X's in place and creates the folder.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  folder_ = tmpl;
  // The pid in the prefix keeps the names used by test processes running at the same time apart.
  prefix_ = "t" + std::to_string(getpid()) + "_";
  Start(std::move(options));
}

StandinProcess::StandinProcess(std::filesystem::path folder, std::string prefix, std::vector<std::string> options)
    : folder_(std::move(folder)), prefix_(std::move(prefix)) {
  std::filesystem::create_directories(folder_);
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);  // only the user's own folders are used
  Start(std::move(options));
}

void StandinProcess::Start(std::vector<std::string> options) {
  // The last --class that has a value sets the class the socket name is built from.
  for (std::size_t i = 0; i + 1 < options.size(); ++i) {
    if (options[i] == "--class") className_ = options[i + 1];
  }
  std::vector<std::string> args = BaseOptions();
  args.insert(args.end(), options.begin(), options.end());
  std::vector<std::string> storage;
  auto argv = Argv(StandinBinary(), args, storage);
  if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + StandinBinary().string());
  }
  // Registered once its socket takes a connection.
  const auto socket = folder_ / (prefix_ + className_ + ".sock");
  // The socket gets ten seconds, scaled by Limit, to answer, and is tried every 10 ms.
  const auto end = std::chrono::steady_clock::now() + Limit(std::chrono::seconds(10));
  while (std::chrono::steady_clock::now() < end) {
    if (Answers(socket)) return;
    int status;
    // A child that has already exited is reaped and reported here, instead of waiting out the
    // whole limit.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("fs-standin ended at start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);  // the constructor fails: no destructor ends it
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  throw std::runtime_error("fs-standin did not register");
}

StandinProcess::~StandinProcess() {
  if (pid_ > 0) {
    // SIGCONT comes first so that a frozen child can act on SIGTERM, and the wait then reaps it.
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ec);
}

std::vector<std::string> StandinProcess::BaseOptions() const {
  return {"--folder", folder_.string(), "--prefix", prefix_};
}

CommandResult StandinProcess::Ctl(const std::vector<std::string>& args,
                                  std::optional<std::chrono::milliseconds> limit) const {
  std::vector<std::string> all = BaseOptions();
  // ctl and its arguments come after the class, so they reach the same socket the constructor
  // waited for.
  all.insert(all.end(), {"--class", className_, "ctl"});
  all.insert(all.end(), args.begin(), args.end());
  return RunCommand(StandinBinary(), all, limit);
}

void StandinProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void StandinProcess::Freeze() {
  if (pid_ <= 0) return;
  kill(pid_, SIGSTOP);
  // The signal arrives on its own time: wait until every thread of it has stopped.
  int status = 0;
  waitpid(pid_, &status, WUNTRACED);
}

void StandinProcess::Thaw() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

}  // namespace vx::test
