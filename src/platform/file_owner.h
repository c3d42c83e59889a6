#pragma once
// A file's permission bits and its owner as the programs name them to the user.
#include <string>

namespace vx::platform {

// The permission bits as chmod takes them: "0755".
std::string OctalMode(unsigned mode);

// The user `uid` by name ("nobody"), or as "uid 1234" when the system knows no name for it.
std::string UserNameOf(unsigned uid);

}  // namespace vx::platform
