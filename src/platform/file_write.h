#pragma once
// Where the programs' writes land, and appending to a file, by the rules every write keeps
// (the atomic writes of platform/text_file.h, the flight log's append, the stand-ins' logs).
// A symbolic link of the user's own, in a folder only the user may write to, is written
// through as the system follows it: a link's relative target is taken from the folder the
// link really lies in (every link on the way to it resolved, so "../x" seen through a linked
// folder is the x beside the folder it links to), and it is that real folder whose owner and
// mode count. Any other link is never followed: the name itself is written, the link
// replaced. A chain of links longer than the system follows (a loop) leads to no file.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "platform/file_read.h"

namespace vx::platform {

// The most links followed one after another, as many as the system follows.
inline constexpr int kMostLinksFollowed = 40;

// Where a write of `path` lands.
struct WriteTarget {
  std::filesystem::path path;  // what is written, or replaced
  bool loop = false;           // the links go on past kMostLinksFollowed: nothing to write
};
WriteTarget WriteTargetOf(const std::filesystem::path& path);

// What a write finds where it would write a loop of links: what stands there, told as
// something other than a file that leads nowhere (error ELOOP).
FileRead LoopOfLinksAt(const std::filesystem::path& path);

// A file opened to append to: where a write of the name lands, created when nothing is
// there (its folder must exist), opened without waiting and without following a link that
// is not followed; what is no regular file is not opened. Each append that fails takes back
// what it wrote through the descriptor (the file cut back to its length before it; a file
// the open made and that holds nothing is removed, while its name is still that file), never
// by the name, which may meanwhile stand for another file. It is opened for reading too, so
// that what it holds can be looked at before an append.
class AppendingFile {
 public:
  explicit AppendingFile(const std::filesystem::path& path);
  ~AppendingFile();
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Why it is not open: what stands there when that is no regular file (NotAFile()), else
  // the errno of the open in `error`.
  const FileRead& Refused() const { return refused_; }
  // The file appended to.
  const std::filesystem::path& Target() const { return target_; }
  // Appends every byte; the errno of a failure (the bytes taken back), or 0. A file whose
  // last line has no line end (as an editor or a spreadsheet may leave it) gets one first,
  // so that the bytes begin a line of their own: the line end the bytes use (CR LF when
  // their first line ends so, else LF), or only its LF after a last CR.
  int Append(std::string_view bytes);
  // What the file holds now, read through the descriptor; the errno of a failure, or 0.
  int ReadAll(std::string& bytes) const;
  // Makes what was appended durable and closes; when that fails, everything appended since
  // the open is taken back. The errno of a failure, or 0.
  int Finish();

 private:
  void TakeBackTo(off_t length);

  std::filesystem::path target_;
  FileRead refused_;
  int fd_ = -1;
  bool made_ = false;  // the open created the file
  off_t opened_ = 0;   // its length at the open
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

}  // namespace vx::platform
