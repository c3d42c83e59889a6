/*
 * Renders a mode's permission bits as four octal digits, and looks up a user ID's name through the
 * reentrant password lookup, falling back to "uid N".
 */
#include "platform/file_owner.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace vx::platform {

std::string OctalMode(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777u);
  return text;
}

std::string UserNameOf(unsigned uid) {
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system sets no bound, and 16384 bytes are used then.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name && *found->pw_name) {
    return found->pw_name;
  }
  return "uid " + std::to_string(uid);
}

}  // namespace vx::platform
