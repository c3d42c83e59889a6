#pragma once
// What keeps a file of the installation from being written, looked at once a write of it
// has failed, and what the user can do about it: room on the disk, the folder made, the
// disk or the folder opened to writes. Every file of the installation lies in a folder the
// user does not choose (Save As takes names in the installation's folder only), so another
// name helps with none of these.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/runtime_error.h"

namespace vx::platform {

enum class WriteObstacle {
  None,  // nothing of the folder or the disk: the file itself, or what the error says
  DiskFull,
  FolderMissing,
  ReadOnlyDisk,
  FolderNotWritable,  // the folder denies this user its writes
};

struct WriteRemedy {
  WriteObstacle obstacle = WriteObstacle::None;
  // What stands in the way, one sentence naming the folder; empty when the error's own
  // reason says it (None, DiskFull).
  std::string what;
  // What to do, ending in the form that "から、…" or "ください。" follows ("ディスクの空きを
  // 作って"); empty for None.
  std::string todo;
};

// `file` could not be written, the write having failed with the runtime's error `number`.
WriteRemedy RemedyForWrite(const std::filesystem::path& file, int errorNumber);

// The remedy as lines for a box: what stands in the way, then what to do ("…ください。"),
// each ending in a line end; empty when there is nothing to do (None).
std::string RemedyLines(const WriteRemedy& remedy);

// The words of a box about a file that could not be written: the file, why (what stands
// under its name instead), then `meaning` (what it means for the flight and what goes on
// without the file; its own lines, may be empty), then what lets the file be written.
std::string WriteFailureText(const std::filesystem::path& file, const runtime::RuntimeError& error,
                             std::string_view meaning);

}  // namespace vx::platform
