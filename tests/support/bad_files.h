#pragma once
// What a test puts under the name of a file a program reads, in the file's place: a named
// pipe, a folder, a link to /dev/zero, or one line larger than any file is read whole.
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

namespace vx::test {

enum class BadFile { NamedPipe, Folder, LinkToDevZero, LongLine };

struct BadFileCase {
  const char* name;
  BadFile bad;
  std::string told;  // what the program's box says stands there
};
inline void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// One line of 1 GiB and a byte (of NUL bytes, without a line end): beyond the largest
// limit of a file read whole, a recording's. The file is sparse: it takes no room.
inline constexpr std::size_t kLongLineBytes = (std::size_t{1} << 30) + 1;

// The four, with the words of the boxes (written here by hand).
extern const BadFileCase kBadFiles[4];

// Puts it at `p`, making the folders above it; false when it could not.
bool PlantBadFile(const std::filesystem::path& p, BadFile bad);

// What stands under a name, as lstat says: "named pipe", "folder", "link to /dev/zero",
// "file of N bytes", "nothing".
std::string Standing(const std::filesystem::path& p);

}  // namespace vx::test
