#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

namespace vx::platform {
namespace {

namespace fs = std::filesystem;

// The folder as the system reaches it, every link in it resolved; empty when it cannot be.
fs::path RealFolder(const fs::path& folder) {
  const std::unique_ptr<char, decltype(&std::free)> real(
      ::realpath((folder.empty() ? fs::path(".") : folder).c_str(), nullptr), &std::free);
  return real ? fs::path(real.get()) : fs::path();
}

// Whether someone other than the user may put things in the folder (or take them out): its
// group or others may write to it, or it belongs to another user (root excepted).
bool OthersMayWrite(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return true;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (st.st_uid != ::geteuid() && st.st_uid != 0);
}

int OpenRetrying(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(name, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

WriteTarget WriteTargetOf(const fs::path& path) {
  fs::path at = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      // Where the links end, in the folder the last of them leads to.
      if (links > 0) {
        if (const fs::path folder = RealFolder(at.parent_path()); !folder.empty()) at = folder / at.filename();
      }
      return {at};
    }
    const fs::path folder = RealFolder(at.parent_path());
    if (folder.empty() || st.st_uid != ::geteuid() || OthersMayWrite(folder)) return {path};
    if (links == kMostLinksFollowed) return {path, true};
    std::error_code ec;
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) return {path};
    at = to.is_absolute() ? to : folder / to;
  }
}

FileRead LoopOfLinksAt(const fs::path& path) {
  FileRead found = LookAtFile(path);
  found.kind = FileKind::Other;
  found.error = ELOOP;
  return found;
}

AppendingFile::AppendingFile(const fs::path& path) {
  const WriteTarget where = WriteTargetOf(path);
  target_ = where.path;
  if (where.loop) {
    refused_ = LoopOfLinksAt(path);
    return;
  }
  // What is no regular file is not opened (a link not followed is refused by the open).
  if (const FileRead found = LookAtFile(target_); !found.link && found.NotAFile()) {
    refused_ = found;
    return;
  }
  const int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  // Made here when nothing is there, so that only a file of this open is ever removed.
  for (int attempt = 0; attempt < 2 && fd_ < 0; ++attempt) {
    fd_ = OpenRetrying(target_.c_str(), flags | O_CREAT | O_EXCL, 0666);
    made_ = fd_ >= 0;
    if (made_ || errno != EEXIST) break;
    fd_ = OpenRetrying(target_.c_str(), flags);
    if (fd_ < 0 && errno != ENOENT) break;  // a file taken away meanwhile is made anew
  }
  if (fd_ < 0) {
    refused_.error = errno;
    return;
  }
  // What was opened is checked again: something else may have been put in its place.
  struct stat st {};
  const bool looked = ::fstat(fd_, &st) == 0;
  if (!looked || !S_ISREG(st.st_mode)) {
    if (looked) refused_.kind = FileKindOfMode(st.st_mode);
    refused_.error = looked ? 0 : errno;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  opened_ = st.st_size;
  dev_ = st.st_dev;
  ino_ = st.st_ino;
}

AppendingFile::~AppendingFile() {
  if (fd_ >= 0) ::close(fd_);
}

void AppendingFile::TakeBackTo(off_t length) {
  while (::ftruncate(fd_, length) != 0 && errno == EINTR) {
  }
  if (!made_ || length != 0) return;
  // The file this open made holds nothing: it goes, while the name still stands for it.
  struct stat st {};
  if (::lstat(target_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) ::unlink(target_.c_str());
}

int AppendingFile::Append(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return errno;
  std::string joined;
  if (st.st_size > 0 && !bytes.empty()) {
    char last = 0;
    ssize_t got;
    do got = ::pread(fd_, &last, 1, st.st_size - 1);
    while (got < 0 && errno == EINTR);
    if (got < 0) return errno;
    if (got == 1 && last != '\n') {
      const std::size_t lf = bytes.find('\n');
      const bool crlf = lf != std::string_view::npos && lf > 0 && bytes[lf - 1] == '\r';
      joined = last == '\r' ? "\n" : crlf ? "\r\n" : "\n";
      joined += bytes;
      bytes = joined;
    }
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      TakeBackTo(st.st_size);
      return err;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int AppendingFile::ReadAll(std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0) return EBADF;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

int AppendingFile::Finish() {
  if (fd_ < 0) return EBADF;
  int err = ::fsync(fd_) != 0 && errno != EINVAL ? errno : 0;
  if (err) TakeBackTo(opened_);
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  return err;
}

}  // namespace vx::platform
