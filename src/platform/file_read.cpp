/*
 * Looks at what stands under a name with lstat, then stat when the name is a symbolic link, and
 * opens or reads it only when it is a regular file within a byte limit. OpenRegularFile looks
 * first, then opens without blocking, then checks the opened descriptor again with fstat, because
 * the name may have been replaced between the look and the open. The FileRead it fills travels
 * with the descriptor in an OpenedFile. ReadRegularFile builds on that open and reads until end of
 * file or one byte past the limit, then either keeps the bytes or marks the result too large.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace vx::platform {

FileKind FileKindOfMode(unsigned mode) {
  if (S_ISREG(mode)) return FileKind::File;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::NamedPipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

const char* FileKindInEnglish(FileKind kind) {
  switch (kind) {
    case FileKind::Missing: return "nothing";
    case FileKind::File: return "a file";
    case FileKind::Folder: return "a folder";
    case FileKind::NamedPipe: return "a named pipe";
    case FileKind::Device: return "a device";
    case FileKind::Socket: return "a socket";
    case FileKind::Other: return "not a plain file";
  }
  return "not a plain file";
}

FileRead LookAtFile(const std::filesystem::path& path) {
  FileRead r;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    // A path that runs through something that is not a folder (ENOTDIR) is reported as nothing
    // there, the same as ENOENT.
    r.error = errno == ENOTDIR ? ENOENT : errno;
    return r;
  }
  if (S_ISLNK(st.st_mode)) {
    r.link = true;
    // readlink writes no terminator; the buffer holds the larger of the link's stated size and 255
    // bytes, plus one byte.
    std::vector<char> target(static_cast<std::size_t>(std::max<off_t>(st.st_size, 255)) + 1);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n > 0) r.linkTarget.assign(target.data(), static_cast<std::size_t>(n));
    if (::stat(path.c_str(), &st) != 0) {
      // A link that points nowhere is no file; a loop of links is something else.
      r.error = errno == ENOTDIR ? ENOENT : errno;
      if (r.error == ELOOP) r.kind = FileKind::Other;
      return r;
    }
  }
  r.kind = FileKindOfMode(st.st_mode);
  // Only a regular file's size is recorded; other kinds keep size 0.
  if (r.kind == FileKind::File) r.size = static_cast<std::uint64_t>(st.st_size);
  return r;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) ::close(fd_);
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept : found_(std::move(other.found_)), fd_(other.Release()) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    found_ = std::move(other.found_);
    fd_ = other.Release();
  }
  return *this;
}

int OpenedFile::Release() { return std::exchange(fd_, -1); }

OpenedFile OpenRegularFile(const std::filesystem::path& path, std::uint64_t limit) {
  FileRead r = LookAtFile(path);
  r.limit = limit;
  if (r.kind != FileKind::File || r.error) return {std::move(r), -1};
  if (r.size > limit) {
    r.tooLarge = true;
    return {std::move(r), -1};
  }
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    r.error = errno;
    if (r.error == ENOENT) r.kind = FileKind::Missing;
    return {std::move(r), -1};
  }
  OpenedFile opened{FileRead{}, fd};  // closed unless handed over below
  // What was opened, which may have been put in the name's place since the look.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.error = errno;
    return {std::move(r), -1};
  }
  r.kind = FileKindOfMode(st.st_mode);
  if (r.kind != FileKind::File) return {std::move(r), -1};
  r.size = static_cast<std::uint64_t>(st.st_size);
  if (r.size > limit) {
    r.tooLarge = true;
    return {std::move(r), -1};
  }
  // Release takes the descriptor out of `opened`, so its destructor leaves it open; every earlier
  // return lets `opened` close it.
  return {std::move(r), opened.Release()};
}

FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit) {
  OpenedFile opened = OpenRegularFile(path, limit);
  // Read from the name's file as it was opened; closed when the read ends.
  FileRead& r = opened.Found();
  if (opened.Descriptor() < 0) return std::move(r);
  const int fd = opened.Descriptor();
  // Room for the file as it stands and one byte more, to see it grow; it may grow up to
  // one byte past the limit.
  std::string bytes(static_cast<std::size_t>(r.size) + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      // A full buffer already past the limit means at least limit+1 bytes were read, which is
      // enough to call the file too large.
      if (have > limit) break;
      // The buffer doubles, to at least 64 KiB and at most limit+1 bytes: a 10-byte file with a 1
      // MiB limit starts at 11 bytes, and if it grows, the buffer grows to 65536.
      const std::uint64_t room = std::max<std::uint64_t>(have * 2, 65536);
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, room)));
    }
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = errno;
      return std::move(r);
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  // More than the limit was read, so the file grew past it while being read; the bytes are dropped
  // and size records how much was read.
  if (have > limit) {
    r.size = have;
    r.tooLarge = true;
    return std::move(r);
  }
  bytes.resize(have);
  r.size = have;
  r.bytes = std::move(bytes);
  return std::move(r);
}

}  // namespace vx::platform
