/*
 * Lays out chains of symbolic links on disk for the tests and lists directory trees, so that a
 * test can compare the tree before and after a program writes through a chain. LayLinkChain makes
 * the fixed folders and the first two links for every case, then adds a tail chosen by ChainEnd.
 * TreeUnder takes a sorted snapshot of the tree without following links. TreeAfterWrite works out
 * the expected snapshot from an earlier one and the table's lands folder.
 */
#include "support/link_chains.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace vx::test {

namespace fs = std::filesystem;

// TreeAfterWrite puts the written file into each case's lands folder; an empty lands means the
// tree is expected to stay as it was.
const LinkChain kLinkChains[6] = {
    {"RelativeHopsThroughALinkedFolder", ChainEnd::File, "disk/real/"},
    {"AbsoluteHopsThroughALinkedFolder", ChainEnd::File, "disk/real/"},
    {"ChainToNothingYet", ChainEnd::Nothing, "disk/real/"},
    {"ChainIntoAMissingFolder", ChainEnd::NoFolder, ""},
    {"LoopOfLinks", ChainEnd::Loop, ""},
    {"LinkInAFolderOthersMayWrite", ChainEnd::NotFollowed, "inst/"},
};

void LayLinkChain(const fs::path& root, const LinkChain& chain, const std::string& file, const std::string& bytes) {
  for (const char* folder : {"inst", "disk/settings", "disk/real", "home/real"}) fs::create_directories(root / folder);
  fs::create_directory_symlink("../disk/settings", root / "home" / "settings");
  const bool absolute = chain.end == ChainEnd::File && std::string(chain.name).starts_with("Absolute");
  const fs::path first = absolute ? root / "home" / "settings" / file : fs::path("../home/settings") / file;
  fs::create_symlink(first, root / "inst" / file);
  const fs::path settings = root / "disk" / "settings" / file;
  // Binary mode, so the file at the chain's end holds exactly `bytes`, with no newline
  // translation.
  const auto put = [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << bytes; };
  switch (chain.end) {
    case ChainEnd::File:
      // Spelt from the linked folder, "../real" is root/home/real; the system goes up from
      // the folder the link lies in, root/disk/settings.
      fs::create_symlink(absolute ? root / "home" / "settings" / ".." / "real" / file : fs::path("../real") / file,
                         settings);
      put(root / "disk" / "real" / file);
      break;
    case ChainEnd::Nothing:
      fs::create_symlink(fs::path("../real") / file, settings);
      break;
    case ChainEnd::NoFolder:
      fs::create_symlink(fs::path("../gone") / file, settings);
      break;
    case ChainEnd::Loop:
      fs::create_symlink("again.cfg", settings);
      fs::create_symlink(fs::path("../../home/settings") / file, root / "disk" / "settings" / "again.cfg");
      break;
    case ChainEnd::NotFollowed:
      fs::create_symlink(fs::path("../real") / file, settings);
      // This second link lies in disk/real, which the chmod below opens to every user. Its lands
      // is "inst/", so the file in disk/kept is expected to keep its bytes.
      fs::create_symlink(fs::path("../kept") / file, root / "disk" / "real" / file);
      fs::create_directories(root / "disk" / "kept");
      put(root / "disk" / "kept" / file);
      ::chmod((root / "disk" / "real").c_str(), 0777);
      break;
  }
}

std::vector<std::string> TreeUnder(const fs::path& root, const std::string& skip) {
  std::vector<std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().lexically_relative(root).string();
    // A skipped entry is left out with all it holds: disable_recursion_pending stops the iterator
    // from going down into it when it is a folder.
    if (!skip.empty() && name == skip) {
      it.disable_recursion_pending();
      continue;
    }
    // symlink_status describes the link itself, so a link to a folder is listed as a link and is
    // not entered.
    const fs::file_status st = it->symlink_status();
    if (fs::is_symlink(st)) {
      tree.push_back(name + ": link to " + fs::read_symlink(it->path()).string());
    } else {
      tree.push_back(name + (fs::is_directory(st) ? ": folder" : ": file"));
    }
  }
  // Sorting makes the result independent of the order in which directories are read, so two
  // snapshots compare element by element.
  std::sort(tree.begin(), tree.end());
  return tree;
}

std::vector<std::string> TreeAfterWrite(std::vector<std::string> before, const LinkChain& chain,
                                        const std::string& file) {
  if (std::string(chain.lands).empty()) return before;
  const std::string landed = std::string(chain.lands) + file;
  // Whatever stood at the landing path, a file or a link, becomes one "file" entry. For lands
  // "inst/" and file "a.cfg", "inst/a.cfg: link to ../home/settings/a.cfg" is replaced by
  // "inst/a.cfg: file".
  std::erase_if(before, [&](const std::string& e) { return e.starts_with(landed + ": "); });
  before.push_back(landed + ": file");
  std::sort(before.begin(), before.end());
  return before;
}

}  // namespace vx::test
