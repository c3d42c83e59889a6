#pragma once
// The one way the programs (and the stand-ins) read a file whole, or open one to take it
// piece by piece (an MP3 track as it plays). Only a regular file, or a symbolic link to
// one, is opened, and that without waiting (a named pipe would hold an open or a read
// forever) and without taking a terminal; what else stands under the name (a folder, a
// named pipe, a device, a socket, a link to such) is not opened, never moved or deleted,
// and told by what it is. A file larger than the reader's limit is not read past it: a
// link to an endless file, or a file that grows while it is read, costs no more than the
// limit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace vx::platform {

// What stands under a name, through symbolic links.
enum class FileKind { Missing, File, Folder, NamedPipe, Device, Socket, Other };

// What a look at a name, or a read of it, found.
struct FileRead {
  FileKind kind = FileKind::Missing;
  bool link = false;           // the name itself is a symbolic link (to `kind`)
  std::string linkTarget;      // where that link points, as it is written
  int error = 0;               // errno of a look, open or read that failed (ENOENT: nothing there)
  std::uint64_t size = 0;      // a file's size in bytes
  std::uint64_t limit = 0;     // the reader's limit
  bool tooLarge = false;       // a file larger than `limit`: not read
  std::string bytes;           // the whole file, when read
  // A regular file that was read whole.
  bool Read() const { return kind == FileKind::File && error == 0 && !tooLarge; }
  // Something other than a regular file stands there (a link that points nowhere counts
  // as nothing there).
  bool NotAFile() const { return kind != FileKind::Missing && kind != FileKind::File; }
};

// What stands under the name, without opening it.
FileRead LookAtFile(const std::filesystem::path& path);

// A regular file of at most `limit` bytes opened for reading as the one read opens it (see
// above), for a reader that takes it piece by piece as it goes (a track streamed while it
// plays); `found` says what stands there (its `bytes` stay empty).
class OpenedFile {
 public:
  OpenedFile() = default;
  OpenedFile(FileRead found, int fd) : found_(std::move(found)), fd_(fd) {}
  ~OpenedFile();
  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile& operator=(OpenedFile&& other) noexcept;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  const FileRead& Found() const { return found_; }
  FileRead& Found() { return found_; }
  // The open descriptor, -1 when the file was not opened.
  int Descriptor() const { return fd_; }
  // Hands the descriptor over to the caller, who closes it.
  int Release();

 private:
  FileRead found_;
  int fd_ = -1;
};
OpenedFile OpenRegularFile(const std::filesystem::path& path, std::uint64_t limit);

// Reads the file whole when it is a regular file of at most `limit` bytes (see above).
FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t limit);

// The kind of a file mode (st_mode).
FileKind FileKindOfMode(unsigned mode);

// The kind in plain words for the stand-ins' messages: "a folder", "a named pipe" ...
const char* FileKindInEnglish(FileKind kind);

}  // namespace vx::platform
