#pragma once
// A folder on a small disk of its own that is full, for the tests of the writes a full disk
// refuses: a tmpfs mounted over the folder in a mount namespace of this test process (the
// programs it starts share it) and filled up; room made on it at the test's word; taken
// away at the end, the folder as it was under it.
#include <filesystem>

namespace vx::test {

// This test process in a mount namespace of its own, where it may mount without touching
// the machine's: false where that is not allowed (it needs CAP_SYS_ADMIN, `unshare -m`).
bool OwnMountNamespace();

// What a test says that skips for want of it.
inline constexpr const char* kNoMountNamespace =
    "no small or read-only file system can be mounted here: it needs a mount namespace of its own "
    "(unshare -m, CAP_SYS_ADMIN)";

class FullDisk {
 public:
  // Mounts a disk of `bytes` over `folder` (which must exist) and fills it.
  explicit FullDisk(std::filesystem::path folder, std::size_t bytes = 256 * 1024);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Whether the disk is there (else the test skips, kNoMountNamespace).
  bool Mounted() const { return mounted_; }
  // Takes the filling away: the disk has room again.
  void MakeRoom();

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace vx::test
