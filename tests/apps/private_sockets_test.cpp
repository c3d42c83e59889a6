// The sockets through which another local user could stop the stand-in or type into
// VexlorPro's key commands are the user's alone whatever the umask: the real stand-in's
// and VexlorPro's key socket are made 0600 in a folder of mode 0700, and a folder others may
// enter or list is refused, with why and what to do.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/another_user.h"
#include "support/processes.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::kNobody;

// The test's umask while it lives; the programs it starts take it on.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(umask(mask)) {}
  ~Umask() { umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

// The file's type and permission bits; 0 when there is none.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::string Octal(mode_t mode) {
  char text[16];
  std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(mode));
  return text;
}

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whether a process of the user "nobody" gets through to the socket (connects to it). The
// caller is root, who alone can become another user.
bool NobodyGetsThrough(const fs::path& socketPath, int type) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const int fd = socket(AF_UNIX, type, 0);
    _exit(fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) {
    ADD_FAILURE() << "could not become nobody";
    return false;
  }
  return WEXITSTATUS(status) == 0;
}

// VexlorPro copied into <base>/ExePro and started on no display, finding the stand-in's
// folder under `runtimeDir`; its output in <base>/vexlorpro.out. Ended at the end.
class VexlorPro {
 public:
  VexlorPro(const fs::path& base, const fs::path& runtimeDir) : output_(base / "vexlorpro.out") {
    const char* build = std::getenv("VX_BUILD_DIR");
    const fs::path program = base / "ExePro" / "VexlorPro";
    fs::create_directories(program.parent_path());
    fs::copy_file(fs::path(build ? build : ".") / "bin" / "VexlorPro", program, fs::copy_options::overwrite_existing);
    pid_ = test::StartProgram(program,
                              {{"XDG_RUNTIME_DIR", runtimeDir.string()},
                               {"QT_QPA_PLATFORM", "offscreen"},
                               {"SDL_AUDIODRIVER", "dummy"},
                               {"VX_CHANNEL_PREFIX", test::UniqueName("vxsock") + "_"}},
                              output_);
  }
  ~VexlorPro() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);  // up to its start-up window or a box of it: it ends at once
      if (!test::Await([this] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 20s)) {
        ADD_FAILURE() << "VexlorPro did not end on SIGTERM";
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    EXPECT_EQ(test::SanitizerReports(output_), "");
  }
  bool Started() const { return pid_ > 0; }
  std::string Output() const { return FileText(output_); }

 private:
  fs::path output_;
  pid_t pid_ = -1;
};

// Under umask 000 the stand-in's socket and VexlorPro's key socket are 0600, VexlorPro's
// folder and the parents it lacked, made by it, 0700; and should the folders be opened to
// others later, another user still does not get through to either socket.
TEST(PrivateSockets, UnderUmask000TheSocketsAreTheUsersAlone) {
  const Umask mask(0);
  test::TempDir dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);  // the test's folder: anyone may pass through

  const test::StandinProcess standin(dir.Path() / "sim", "p_", {});
  const fs::path standinSocket = standin.Folder() / "p_FS98MAIN.sock";
  EXPECT_EQ(Octal(ModeOf(standinSocket)), Octal(S_IFSOCK | 0600));

  // XDG_RUNTIME_DIR names a folder that is not there, nor its parent: VexlorPro makes
  // them, for the user alone too.
  const fs::path runtimeDir = dir.Path() / "run" / "user";
  const fs::path folder = runtimeDir / "vexlor-sim";
  const fs::path keySocket = folder / "keyhook.sock";
  VexlorPro pro(dir.Path() / "base", runtimeDir);
  ASSERT_TRUE(pro.Started());
  ASSERT_TRUE(test::Await([&] { return fs::exists(fs::symlink_status(keySocket)); }, 30s))
      << "no key socket; VexlorPro said:\n" << pro.Output();
  EXPECT_EQ(Octal(ModeOf(folder)), Octal(S_IFDIR | 0700));
  EXPECT_EQ(Octal(ModeOf(runtimeDir)), Octal(S_IFDIR | 0700));
  EXPECT_EQ(Octal(ModeOf(runtimeDir.parent_path())), Octal(S_IFDIR | 0700));
  EXPECT_EQ(Octal(ModeOf(keySocket)), Octal(S_IFSOCK | 0600));

  if (geteuid() != 0) GTEST_SKIP() << "only root can become another user to try the sockets (their modes are checked)";
  ASSERT_EQ(chmod(standin.Folder().c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  EXPECT_FALSE(NobodyGetsThrough(standinSocket, SOCK_SEQPACKET)) << "another user reaches the stand-in";
  EXPECT_FALSE(NobodyGetsThrough(keySocket, SOCK_DGRAM)) << "another user reaches the key commands";
  chmod(standin.Folder().c_str(), 0700);
  chmod(folder.c_str(), 0700);
}

// A folder of the user's own that others may enter or list (the user's own or made so by
// the umask) is refused by the stand-in, which ends saying why and what to do, and by
// VexlorPro, which says so and makes no key socket there.
TEST(PrivateSockets, AFolderOthersMayEnterOrListIsRefusedWithWhyAndWhatToDo) {
  const Umask mask(0);
  test::TempDir dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  for (const mode_t mode : {mode_t{0755}, mode_t{0711}, mode_t{0750}}) {
    SCOPED_TRACE(Octal(mode));
    const fs::path folder = dir.Path() / ("sim" + Octal(mode));
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), mode), 0);
    const std::string why = "the folder " + folder.string() + " may be entered or listed by other users (mode 0" +
                            Octal(mode) + "); make it yours alone with: chmod 700 " + folder.string();
    const auto refused = test::RunCommand(test::StandinBinary(), {"--folder", folder.string(), "--prefix", "p_"}, 20s);
    EXPECT_EQ(refused.exitCode, 1) << (refused.timedOut ? "the stand-in ran in that folder" : "");
    EXPECT_EQ(refused.err, "fs-standin: refusing to register: " + why + "\n");
    EXPECT_TRUE(fs::is_empty(folder));
  }

  const fs::path runtimeDir = dir.Path() / "run";
  const fs::path folder = runtimeDir / "vexlor-sim";
  fs::create_directories(folder);
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  VexlorPro pro(dir.Path() / "base", runtimeDir);
  ASSERT_TRUE(pro.Started());
  const std::string said = "VexlorPro: no keys from the simulator stand-in: the folder " + folder.string() +
                           " may be entered or listed by other users (mode 0755); make it yours alone with: chmod 700 " +
                           folder.string() + "\n";
  EXPECT_TRUE(test::Await([&] { return pro.Output().find(said) != std::string::npos; }, 30s))
      << "VexlorPro said:\n" << pro.Output();
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "keyhook.sock")));
}

}  // namespace
}  // namespace vx
