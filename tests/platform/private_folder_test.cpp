#include "platform/private_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/another_user.h"
#include "support/temp_dir.h"

namespace vx::platform {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Mode 0700 whatever the umask: none taken from the others, and none from the user either;
// and so are the missing parents it makes ($XDG_RUNTIME_DIR named but not there), or
// another user could move the folder away. A parent already there is left as it is.
TEST(PrivateFolderTest, AMissingFolderAndItsMissingParentsAreMadeForTheUserAlone) {
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
    SCOPED_TRACE(mask);
    test::TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const fs::path runtime = dir.Path() / "run" / "user";
    const fs::path folder = runtime / "vexlor-sim";
    const mode_t old = umask(mask);
    const std::string problem = PrivateFolderProblem(folder, true);
    umask(old);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(runtime), 0700u);
    EXPECT_EQ(ModeOf(runtime.parent_path()), 0700u);
    EXPECT_EQ(ModeOf(dir.Path()), 0755u) << "a parent already there";
    EXPECT_EQ(PrivateFolderProblem(folder, false), "");
  }
}

// Others may neither write to the folder, nor enter it (and reach the sockets inside), nor
// list it: any permission of the group or the others refuses it, saying how to mend it.
TEST(PrivateFolderTest, FoldersOthersMayWriteToEnterListOrOwnAreRefused) {
  test::TempDir dir;
  const fs::path folder = dir.Path() / "vexlor-sim-1000";
  fs::create_directory(folder);
  const std::string written = "the folder " + folder.string() + " may be written by other users";
  const std::string entered = "the folder " + folder.string() + " may be entered or listed by other users";
  struct Case {
    mode_t mode;
    std::string refusal;  // empty: used
  } cases[] = {{0700, ""},         {0500, ""},         {0755, entered},    {0711, entered},
               {0701, entered},    {0750, entered},    {0704, entered},    {0770, written},
               {0777, written},    {01777, written},   {0702, written}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
    const std::string problem = PrivateFolderProblem(folder, true);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(c.mode));
    EXPECT_EQ(problem, c.refusal.empty() ? ""
                                         : c.refusal + " (mode " + mode + "); make it yours alone with: chmod 700 " +
                                               folder.string());
  }
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
  // Another user's folder: for root, one given to "nobody"; for anyone else, "/".
  const fs::path theirs = geteuid() == 0 ? dir.Path() / "theirs" : fs::path("/");
  if (geteuid() == 0) {
    fs::create_directory(theirs);
    ASSERT_EQ(chmod(theirs.c_str(), 0700), 0);
    ASSERT_EQ(chown(theirs.c_str(), test::kNobody, test::kNobody), 0);
  }
  EXPECT_EQ(PrivateFolderProblem(theirs, true), "the folder " + theirs.string() + " belongs to another user");
}

TEST(PrivateFolderTest, LinksAndFilesAreNoFolders) {
  test::TempDir dir;
  fs::create_directory(dir.Path() / "real");
  fs::create_directory_symlink(dir.Path() / "real", dir.Path() / "link");
  dir.WriteBytes("file", "x");
  for (const char* name : {"link", "file"}) {
    EXPECT_EQ(PrivateFolderProblem(dir.Path() / name, true), (dir.Path() / name).string() + " is not a folder");
  }
  EXPECT_EQ(PrivateFolderProblem(dir.Path() / "missing", false).rfind("no folder ", 0), 0u);
}

}  // namespace
}  // namespace vx::platform
