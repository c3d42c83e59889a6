#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    r.error = errno == ENOTDIR ? ENOENT : errno;
    return r;
  }
  if (S_ISLNK(st.st_mode)) {
    r.link = true;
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
  if (r.kind == FileKind::File) r.size = static_cast<std::uint64_t>(st.st_size);
  return r;
}

FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit) {
  FileRead r = LookAtFile(path);
  r.limit = limit;
  if (r.kind != FileKind::File || r.error) return r;
  if (r.size > limit) {
    r.tooLarge = true;
    return r;
  }
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    r.error = errno;
    if (r.error == ENOENT) r.kind = FileKind::Missing;
    return r;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // What was opened, which may have been put in the name's place since the look.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.error = errno;
    return r;
  }
  r.kind = FileKindOfMode(st.st_mode);
  if (r.kind != FileKind::File) return r;
  r.size = static_cast<std::uint64_t>(st.st_size);
  if (r.size > limit) {
    r.tooLarge = true;
    return r;
  }
  // Room for the file as it stands and one byte more, to see it grow; it may grow up to
  // one byte past the limit.
  std::string bytes(static_cast<std::size_t>(r.size) + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have > limit) break;
      const std::uint64_t room = std::max<std::uint64_t>(have * 2, 65536);
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, room)));
    }
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = errno;
      return r;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > limit) {
    r.size = have;
    r.tooLarge = true;
    return r;
  }
  bytes.resize(have);
  r.size = have;
  r.bytes = std::move(bytes);
  return r;
}

}  // namespace vx::platform
