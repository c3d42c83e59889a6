/*
 * Mounts a tmpfs over a folder inside a private mount namespace and fills it, so writes there fail
 * for lack of space until the filler is removed.
 */
#include "support/full_disk.h"

#include <sched.h>
#include <sys/mount.h>

#include <fstream>
#include <string>
#include <system_error>

namespace vx::test {
namespace {

constexpr const char* kFiller = ".filler";

}  // namespace

bool OwnMountNamespace() {
  // Computed once per process; the recursive private remount keeps later mounts from reaching the
  // machine's namespace.
  static const bool own =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return own;
}

FullDisk::FullDisk(std::filesystem::path folder, std::size_t bytes) : folder_(std::move(folder)) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  mounted_ = OwnMountNamespace() && ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  if (!mounted_) return;
  std::ofstream fill(folder_ / kFiller, std::ios::binary);
  const std::string block(4096, 'x');
  // Writes 4096-byte blocks until a write fails, that is, until the disk is full.
  while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
  }
}

FullDisk::~FullDisk() {
  // A detached unmount succeeds even while files there are still open.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void FullDisk::MakeRoom() {
  std::error_code ec;
  std::filesystem::remove(folder_ / kFiller, ec);
}

}  // namespace vx::test
