/*
 * Makes writes into a folder fail in one of three ways, then undoes it. Prepare comes first: it
 * enters a mount namespace and, for a full disk, mounts a size-limited tmpfs over the folder.
 * Refuse then brings about the refusal for a file. Mend undoes what Refuse did, and the destructor
 * also unmounts the tmpfs.
 */
#include "support/refused_writes.h"

#include <sys/mount.h>

#include <fstream>
#include <ostream>
#include <system_error>

#include "support/full_disk.h"

namespace vx::test {
namespace {

constexpr const char* kFiller = ".filler";

const RefusalCase kRefusals[] = {
    {"FullDisk", Refusal::FullDisk, {"ディスクの空き容量が不足しています。", "ディスクの空きを作ってください。"}},
    {"FolderAtTheName", Refusal::FolderAtTheName, {"ファイルではなく、フォルダーです。", "取り除くか名前を変えてください。"}},
    {"ReadOnlyFolder", Refusal::ReadOnlyFolder, {"は読み取り専用のディスクにあります。", "ディスクを書き込めるようにしてください。"}},
};

}  // namespace

void PrintTo(const RefusalCase& r, std::ostream* os) { *os << r.name; }

std::span<const RefusalCase> Refusals() { return kRefusals; }

RefusedFolder::RefusedFolder(Refusal refusal, std::filesystem::path folder)
    : refusal_(refusal), folder_(std::move(folder)) {}

RefusedFolder::~RefusedFolder() {
  Mend();
  if (tmpfs_) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool RefusedFolder::Prepare(std::size_t bytes) {
  if (!OwnMountNamespace()) return false;
  // Only the full disk needs its mount before the files are laid down; the other two refusals are
  // made in Refuse.
  if (refusal_ != Refusal::FullDisk) return true;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  tmpfs_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  return tmpfs_;
}

bool RefusedFolder::Refuse(const std::filesystem::path& file) {
  switch (refusal_) {
    case Refusal::FullDisk: {
      std::ofstream fill(folder_ / kFiller, std::ios::binary);
      const std::string block(4096, 'x');
      // Writes 4 KiB blocks until the stream fails. The result is tmpfs_, so success is claimed
      // only when the filling ran on the size-limited tmpfs.
      while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
      return tmpfs_;
    }
    case Refusal::FolderAtTheName:
      atTheName_ = file;
      // create_directories returns false when a folder already stood at the name, so that case
      // reports failure.
      return std::filesystem::create_directories(file);
    case Refusal::ReadOnlyFolder:
      // The folder is bind-mounted onto itself first, because only a bind mount can be remounted
      // read-only without changing the filesystem beneath it.
      readOnly_ = ::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0;
      return readOnly_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  return false;
}

void RefusedFolder::Mend() {
  // Mend can be called again and again: the flags and atTheName_ are reset, and removal errors are
  // swallowed in ec.
  if (readOnly_) ::umount2(folder_.c_str(), MNT_DETACH);
  readOnly_ = false;
  std::error_code ec;
  std::filesystem::remove(folder_ / kFiller, ec);
  if (!atTheName_.empty()) std::filesystem::remove_all(atTheName_, ec);
  atTheName_.clear();
}

}  // namespace vx::test
