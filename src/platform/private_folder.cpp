#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/file_owner.h"

namespace vx::platform {
namespace {

// Makes `folder` and the parents it lacks, each mode 0700 whatever the umask (which could
// only take from the user's own bits): a parent made here is not left open to others,
// who could otherwise move the folder away. Parents already there are left as they are.
// 0, or the errno of the mkdir that failed.
int MakePrivateFolders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> missing{folder};
  for (std::filesystem::path p = folder.parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path()) {
    struct stat st {};
    if (lstat(p.c_str(), &st) == 0 || errno != ENOENT) break;
    missing.push_back(p);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (mkdir(it->c_str(), 0700) == 0) {
      chmod(it->c_str(), 0700);
    } else if (errno != EEXIST) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

FolderCheck CheckPrivateFolder(const std::filesystem::path& folder, bool create) {
  const std::string name = folder.string();
  if (create) {
    if (const int error = MakePrivateFolders(folder); error != 0) return {FolderFault::CannotMake, error};
  }
  struct stat st {};
  if (lstat(name.c_str(), &st) != 0) return {FolderFault::Missing, errno};
  if (!S_ISDIR(st.st_mode)) return {FolderFault::NotAFolder};
  if (st.st_uid != geteuid()) return {FolderFault::OtherOwner};
  const auto mode = static_cast<unsigned>(st.st_mode & 07777);
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {FolderFault::OthersMayWrite, 0, mode};
  // Read lets others list the sockets and locks, execute lets them reach the sockets.
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) return {FolderFault::OthersMayEnter, 0, mode};
  return {};
}

std::string FolderFaultText(const FolderCheck& check, const std::filesystem::path& folder, FolderWording wording) {
  const std::string name = folder.string();
  const bool japanese = wording == FolderWording::Japanese;
  switch (check.fault) {
    case FolderFault::None: return {};
    case FolderFault::CannotMake:
    case FolderFault::Missing:
      if (japanese) return "フォルダー「 " + name + " 」を作成できません。";
      return (check.fault == FolderFault::Missing ? "no folder " : "cannot make the folder ") + name + ": " +
             std::strerror(check.error);
    case FolderFault::NotAFolder:
      return japanese ? "「 " + name + " 」はフォルダーではありません。" : name + " is not a folder";
    case FolderFault::OtherOwner:
      return japanese ? "フォルダー「 " + name + " 」の所有者が別のユーザーです。"
                      : "the folder " + name + " belongs to another user";
    case FolderFault::OthersMayWrite:
    case FolderFault::OthersMayEnter: {
      const bool write = check.fault == FolderFault::OthersMayWrite;
      if (japanese) {
        return "フォルダー「 " + name + " 」" +
               (write ? "には他のユーザーも書き込めます" : "は他のユーザーも中を見たり入ったりできます") + "（モード " +
               OctalMode(check.mode) + "）。\n「 chmod 700 " + name + " 」で自分だけのフォルダーにしてください。";
      }
      return "the folder " + name + (write ? " may be written by other users" : " may be entered or listed by other users") +
             " (mode " + OctalMode(check.mode) + "); make it yours alone with: chmod 700 " + name;
    }
  }
  return {};
}

std::string PrivateFolderProblem(const std::filesystem::path& folder, bool create) {
  return FolderFaultText(CheckPrivateFolder(folder, create), folder, FolderWording::English);
}

bool UnixSocketAddress(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string p = path.string();
  if (p.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
  return true;
}

bool BindPrivateSocket(int fd, const sockaddr_un& address) {
  // Linux gives the socket file the socket's own mode less the umask: 0600 from the start.
  // The folder, private to the user, keeps others out until the mode is set again below.
  if (fchmod(fd, 0600) != 0) return false;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return false;
  struct stat st {};
  errno = 0;
  if (chmod(address.sun_path, 0600) != 0 || lstat(address.sun_path, &st) != 0 || !S_ISSOCK(st.st_mode) ||
      (st.st_mode & 07777) != 0600) {
    const int error = errno != 0 ? errno : EPERM;
    unlink(address.sun_path);
    errno = error;
    return false;
  }
  return true;
}

}  // namespace vx::platform
