#pragma once
// A file kept through a chain of symbolic links, as a user may keep one elsewhere: hops
// relative to a folder reached through a linked folder, absolute hops, a chain that ends
// where nothing is yet (in a folder that is there, or in one that is not), a loop of links,
// and a chain with a link in a folder others may write to. Each is laid under a root:
//   root/inst/<file>        the name a program writes, the first link
//   root/home/settings      a link to the folder root/disk/settings
//   root/home/real          a folder that the links' spelling names ("settings/../real")
//                           and the system never reaches
//   root/disk/real/<file>   where the system's way through the links ends
// and says where a write of the name lands.
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vx::test {

enum class ChainEnd {
  File,         // a file, which a write replaces
  Nothing,      // nothing yet, in a folder that is there: a write makes the file
  NoFolder,     // nothing, in a folder that is not there: a write fails
  Loop,         // the links lead round: no file, nothing is written
  NotFollowed,  // a link in a folder others may write to: the name itself is written
};

struct LinkChain {
  const char* name;
  ChainEnd end;
  const char* lands;  // the folder under the root where a write of the name lands; "" nowhere
};
inline void PrintTo(const LinkChain& c, std::ostream* os) { *os << c.name; }

extern const LinkChain kLinkChains[6];

// Lays the chain under `root` (made when missing) for a file of the name `file`; the file
// at the chain's end, when there is one, holds `bytes`.
void LayLinkChain(const std::filesystem::path& root, const LinkChain& chain, const std::string& file,
                  const std::string& bytes);

// Every entry under the root, links not followed, sorted: "<path>: folder", "<path>: file",
// "<path>: link to <target>"; `skip` (a folder's path under the root) is left out with all
// it holds.
std::vector<std::string> TreeUnder(const std::filesystem::path& root, const std::string& skip = "");

// The tree after a write of the chain's name `file`: as before, with a file where it lands.
std::vector<std::string> TreeAfterWrite(std::vector<std::string> before, const LinkChain& chain,
                                        const std::string& file);

}  // namespace vx::test
