/*
 * Plants the four kinds of non-file that a test can put under a file's name, with the box text
 * each is expected to produce, and describes what lstat finds under a name.
 */
#include "support/bad_files.h"

#include <sys/stat.h>

#include <fstream>

namespace vx::test {

namespace fs = std::filesystem;

// The LongLine text gives the size as 1,073,741,825 bytes, which is kLongLineBytes, 2^30 + 1.
const BadFileCase kBadFiles[4] = {
    {"NamedPipe", BadFile::NamedPipe, "ファイルではなく、名前付きパイプです。"},
    {"Folder", BadFile::Folder, "ファイルではなく、フォルダーです。"},
    {"LinkToDevZero", BadFile::LinkToDevZero,
     "ファイルではなく、「 /dev/zero 」を指すシンボリックリンクで、その先はデバイスです。"},
    {"LongLine", BadFile::LongLine, "ファイルが大きすぎます（1,073,741,825 バイト。"},
};

bool PlantBadFile(const fs::path& p, BadFile bad) {
  std::error_code ec;
  // An error here is ignored; a missing parent then makes the planting below fail.
  fs::create_directories(p.parent_path(), ec);
  switch (bad) {
    case BadFile::NamedPipe: return ::mkfifo(p.c_str(), 0600) == 0;
    case BadFile::Folder: return fs::create_directory(p, ec);
    case BadFile::LinkToDevZero: fs::create_symlink("/dev/zero", p, ec); return !ec;
    case BadFile::LongLine: {
      // Creates an empty file, then extends it, so its size comes without any bytes being written.
      std::ofstream(p, std::ios::binary).close();
      fs::resize_file(p, kLongLineBytes, ec);
      return !ec;
    }
  }
  return false;
}

std::string Standing(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return "nothing";
  // lstat does not follow links, so a link is reported as a link.
  if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(p).string();
  if (S_ISFIFO(st.st_mode)) return "named pipe";
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISSOCK(st.st_mode)) return "socket";
  if (S_ISREG(st.st_mode)) return "file of " + std::to_string(st.st_size) + " bytes";
  return "other";
}

}  // namespace vx::test
