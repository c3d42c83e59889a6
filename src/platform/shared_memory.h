#pragma once
// Named shared memory with the lifetime the programs rely on: the memory exists while any
// program holds it; the first holder finds it zero-filled, also when an earlier holder
// crashed without closing it.
//
// POSIX shared memory: each holder keeps a shared flock on the memory object; an opener
// that can take the exclusive lock holds it alone and zeroes it. Openers and the last
// closer are serialised by a second object, "<object>.init", which the last closer removes
// together with the memory. Two holders in one process are two holders.
//
// The objects belong to one user: their names carry the user's id ("/vexlor-<uid>-<prefix>
// <name>"), they are made readable and writable by that user only, and an object of that
// name that another user owns, or that others may use, is not used. A refused open leaves
// nothing of its own behind: the lock object it made goes with the refusal.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_read.h"

namespace vx::platform {

// Why a memory was not opened.
enum class SharedMemoryFault {
  None,
  OtherOwner,    // the object (or its lock object), or a symbolic link in its place, is another user's
  SymbolicLink,  // a symbolic link of the user's own stands in the object's place
  OpenToOthers,  // the object (or its lock object) is the user's, but others may use it too
  NotAnObject,   // something else stands in the object's place (a named pipe, a folder ...)
  Smaller,       // the memory the other holders have is smaller than asked
  CannotOpen,    // the system refused (`error`)
};

struct SharedMemoryRefusal {
  SharedMemoryFault fault = SharedMemoryFault::None;
  std::string object;  // the object refused: the memory's name, or its lock object's
  int error = 0;       // the errno of CannotOpen
  unsigned mode = 0;   // the permission bits of OpenToOthers
  unsigned owner = 0;  // the user id of OtherOwner
  bool link = false;   // OtherOwner: the name is a symbolic link
  FileKind kind = FileKind::Other;  // what stands there instead, for NotAnObject
  // The memory object's own refusal too, when its lock object was refused: both are told
  // at once.
  std::vector<SharedMemoryRefusal> also = {};
};

class SharedMemory {
 public:
  // Opens the memory `name` (`prefix` first: "" in the programs, unique per test), creating
  // it zero-filled of `size` bytes when no program holds it. Nothing when it cannot be opened,
  // when the object is not the user's own or others may use it, or when the memory that
  // other holders have is smaller than `size`; then `refusal` (when given) says why.
  static std::unique_ptr<SharedMemory> Open(std::string_view prefix, std::string_view name, std::size_t size,
                                            SharedMemoryRefusal* refusal = nullptr);
  // Removes the named objects left in the system (tests clean up their prefixes).
  static void Remove(std::string_view prefix, std::string_view name);
  // The system's name of the memory object ("/vexlor-<uid>-<prefix><name>"); its lock object
  // is this name followed by ".init".
  static std::string ObjectName(std::string_view prefix, std::string_view name);
  // The start of the names of every object of this user: "vexlor-<uid>-" (without the "/").
  static std::string UserNameStem();

  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  std::byte* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  // Makes the bytes written so far visible to the other holders; true on success.
  bool Flush() const;
  // Whether this holder found the memory unheld and zeroed it.
  bool Created() const { return created_; }

 private:
  SharedMemory() = default;
  std::string objectName_;
  std::string initName_;
  int fd_ = -1;
  std::byte* data_ = nullptr;
  std::size_t size_ = 0;
  bool created_ = false;
};

}  // namespace vx::platform
