#pragma once
// Another user where a test needs one: "nobody", whom only root can become or give a file.
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace vx::test {

inline constexpr uid_t kNobody = 65534;

// Reads of files whose mode is 0, and writes into a folder that is not "nobody"'s or lacks
// its write permission, fail while it lives, also in a test run by root: the effective user
// becomes "nobody" (the folders given made passable to it). A user other than root is
// refused such reads and writes as it is.
class ReadsAsAnotherUser {
 public:
  explicit ReadsAsAnotherUser(const std::vector<std::filesystem::path>& folders) {
    if (::geteuid() != 0) return;
    using P = std::filesystem::perms;
    // Its groups stay root's: the group's bits count for it.
    for (const auto& f : folders)
      std::filesystem::permissions(f, P::group_read | P::group_exec | P::others_read | P::others_exec,
                                   std::filesystem::perm_options::add);
    switched_ = ::seteuid(kNobody) == 0;
  }
  ~ReadsAsAnotherUser() {
    if (switched_) (void)::seteuid(0);
  }
  ReadsAsAnotherUser(const ReadsAsAnotherUser&) = delete;
  ReadsAsAnotherUser& operator=(const ReadsAsAnotherUser&) = delete;

 private:
  bool switched_ = false;
};

}  // namespace vx::test
