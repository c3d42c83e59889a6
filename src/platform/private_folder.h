#pragma once
// The folder where the programs and the simulator stand-in meet through sockets and where
// the programs keep their single-copy locks: it is the user's alone (mode 0700 or less for
// the others), or another user could stand in for the simulator or for a program, keep a
// program from starting, or reach the sockets inside and stop the stand-in or type into
// the programs. A folder others may write to, enter or list is refused, so the folder
// itself keeps others from the sockets, whatever their mode. The fallback under /tmp is a
// name anyone may take first, so it is checked before every use.
#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>
#include <string>

namespace vx::platform {

// What keeps a folder from being the user's private one.
enum class FolderFault { None, CannotMake, Missing, NotAFolder, OtherOwner, OthersMayWrite, OthersMayEnter };

struct FolderCheck {
  FolderFault fault = FolderFault::None;
  int error = 0;      // the errno of CannotMake and Missing
  unsigned mode = 0;  // the permission bits of OthersMayWrite and OthersMayEnter
};

// Whether `folder` is a real folder (not a symbolic link) of this user that nobody else may
// write to, enter or list (no permission for its group or the others). With `create`, a
// missing folder is made first, mode 0700 whatever the umask, and so are its missing parents.
FolderCheck CheckPrivateFolder(const std::filesystem::path& folder, bool create);

// Why a checked folder is not the user's private one, naming the folder, and for one that
// others may reach, what to do (`chmod 700`): in English for the stand-in's and the links'
// messages (with the system's reason where a call failed), in Japanese for the programs'
// boxes. Empty when it is.
enum class FolderWording { English, Japanese };
std::string FolderFaultText(const FolderCheck& check, const std::filesystem::path& folder, FolderWording wording);

// Empty when the folder passes `CheckPrivateFolder`; otherwise why it does not, in English.
std::string PrivateFolderProblem(const std::filesystem::path& folder, bool create);

// The address of the Unix socket file `path`; false when the path is too long for one.
bool UnixSocketAddress(const std::filesystem::path& path, sockaddr_un& address);

// Binds the Unix socket `fd` to `address` (a path in a private folder) as a socket file of
// mode 0600, whatever the umask: the socket is given that mode before the bind (the file
// takes it from the socket) and the file again after it. False (errno set, no file left)
// when the bind or the mode fails.
bool BindPrivateSocket(int fd, const sockaddr_un& address);

}  // namespace vx::platform
