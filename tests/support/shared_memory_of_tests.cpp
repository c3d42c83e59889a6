/*
 * Finds the /dev/shm objects whose names carry this process's id, in the form UniqueName gives,
 * and unlinks them.
 */
#include "support/shared_memory_of_tests.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace vx::test {

std::vector<std::string> SharedMemoryOfThisProcess() {
  // "vexlor-<user>-" (platform::SharedMemory), then a prefix UniqueName gave here:
  // "[<tag>_]<stem>_<this process>_<count>".
  const char* tag = std::getenv("VX_TEST_TAG");
  // With VX_TEST_TAG set, the tag and an underscore may come before the stem. Tag "ci" matches
  // both "vexlor-1000-ci_vxflight_4321_3_x" and "vexlor-1000-vxflight_4321_3_x". The tag goes into
  // the pattern as a regex, unescaped.
  const std::string head = tag && *tag ? "(" + std::string(tag) + "_)?" : std::string();
  const std::regex ours("vexlor-[0-9]+-" + head + "[A-Za-z0-9]+_" + std::to_string(getpid()) + "_[0-9]+_.*");
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ec)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, ours)) names.push_back(name);
  }
  return names;
}

void RemoveSharedMemoryOfThisProcess() {
  // shm_unlink takes the object's name with a leading slash.
  for (const std::string& name : SharedMemoryOfThisProcess()) shm_unlink(("/" + name).c_str());
}

}  // namespace vx::test
