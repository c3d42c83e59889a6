#include "platform/shared_memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/another_user.h"
#include "support/temp_dir.h"

namespace vx::platform {
namespace {

class SharedMemoryTest : public ::testing::Test {
 protected:
  void TearDown() override { SharedMemory::Remove(prefix, kName); }
  // True when the named object is still in the system, with its first byte.
  bool ObjectLeft(std::uint8_t& firstByte) const {
    const int fd = shm_open(SharedMemory::ObjectName(prefix, kName).c_str(), O_RDONLY, 0);
    if (fd < 0) return false;
    const bool ok = read(fd, &firstByte, 1) == 1;
    close(fd);
    return ok;
  }
  std::string Init() const { return SharedMemory::ObjectName(prefix, kName) + ".init"; }
  static bool Exists(const std::string& name) { return std::filesystem::exists("/dev/shm" + name); }
  static constexpr const char* kName = "VEXLORPRO_TEST";
  const std::string prefix = test::UniqueName("vxshm") + "_";
};

TEST_F(SharedMemoryTest, TwoHoldersInOneProcessSeeEachOther) {
  auto a = SharedMemory::Open(prefix, kName, 54);
  auto b = SharedMemory::Open(prefix, kName, 54);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->Created());
  EXPECT_FALSE(b->Created());
  a->Data()[53] = std::byte{0x5A};
  EXPECT_TRUE(a->Flush());
  EXPECT_EQ(b->Data()[53], std::byte{0x5A});
  b->Data()[0] = std::byte{1};
  EXPECT_EQ(a->Data()[0], std::byte{1});
}

TEST_F(SharedMemoryTest, ZeroFilledOnceEveryHolderHasClosed) {
  auto a = SharedMemory::Open(prefix, kName, 6);
  auto b = SharedMemory::Open(prefix, kName, 6);
  a->Data()[2] = std::byte{73};
  a.reset();
  // A holder remains: the content stays, also for a new opener.
  auto c = SharedMemory::Open(prefix, kName, 6);
  EXPECT_EQ(c->Data()[2], std::byte{73});
  b.reset();
  c.reset();
  auto d = SharedMemory::Open(prefix, kName, 6);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->Created());
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(d->Data()[i], std::byte{0}) << i;
}

TEST_F(SharedMemoryTest, SizeIsCheckedBeforeMapping) {
  auto small = SharedMemory::Open(prefix, kName, 4);
  ASSERT_TRUE(small);
  EXPECT_EQ(SharedMemory::Open(prefix, kName, 54), nullptr);
  auto smaller = SharedMemory::Open(prefix, kName, 2);
  ASSERT_TRUE(smaller);
  EXPECT_EQ(smaller->Size(), 2u);
  EXPECT_EQ(SharedMemory::Open(prefix, kName, 0), nullptr);
}

TEST_F(SharedMemoryTest, ContentOfACrashedHolderIsNotSeen) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto m = SharedMemory::Open(prefix, kName, 4);
    if (m) m->Data()[0] = std::byte{0xAB};
    _exit(m ? 0 : 1);  // no destructor runs: as if the program crashed
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::uint8_t left = 0;
  ASSERT_TRUE(ObjectLeft(left));
  EXPECT_EQ(left, 0xAB);  // the crashed holder's bytes are still in the system

  auto m = SharedMemory::Open(prefix, kName, 4);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->Created());
  EXPECT_EQ(m->Data()[0], std::byte{0});
}

TEST_F(SharedMemoryTest, AHolderInAnotherProcessKeepsItsContent) {
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto m = SharedMemory::Open(prefix, kName, 4);
    if (m) m->Data()[3] = std::byte{88};
    char c = m ? 1 : 0;
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);  // hold it until the parent has looked
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  auto m = SharedMemory::Open(prefix, kName, 4);
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->Created());
  EXPECT_EQ(m->Data()[3], std::byte{88});
  (void)!write(done[1], &c, 1);
  waitpid(child, nullptr, 0);
  // The other holder has gone; this one still sees the content.
  EXPECT_EQ(m->Data()[3], std::byte{88});
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(SharedMemoryTest, LastHolderRemovesTheObjectAndItsLockObject) {
  auto m = SharedMemory::Open(prefix, kName, 4);
  auto n = SharedMemory::Open(prefix, kName, 4);
  std::uint8_t first = 0;
  EXPECT_TRUE(ObjectLeft(first));
  m.reset();
  EXPECT_TRUE(ObjectLeft(first)) << "another holder remains";
  EXPECT_TRUE(Exists(Init()));
  n.reset();
  EXPECT_FALSE(ObjectLeft(first));
  EXPECT_FALSE(Exists(Init()));
}

TEST_F(SharedMemoryTest, ObjectsCarryTheUsersIdAndAreTheUsersAlone) {
  EXPECT_EQ(SharedMemory::ObjectName(prefix, kName), "/vexlor-" + std::to_string(geteuid()) + "-" + prefix + kName);
  const mode_t old = umask(0);  // whatever the user's mask, the objects stay private
  auto m = SharedMemory::Open(prefix, kName, 4);
  umask(old);
  ASSERT_TRUE(m);
  for (const std::string& name : {SharedMemory::ObjectName(prefix, kName), Init()}) {
    struct stat st {};
    ASSERT_EQ(stat(("/dev/shm" + name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    EXPECT_EQ(st.st_uid, geteuid()) << name;
  }
}

// What stands under the name (the memory's or its lock object's) before the opener comes.
enum class What { Object, Link, NamedPipe, Folder };
struct Planted {
  const char* name;
  What what;
  bool otherOwner;  // another user's, else the user's own (an object of mode 0666)
  SharedMemoryFault fault;
  FileKind kind = FileKind::Other;  // for NotAnObject
};
void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }

// Puts `c` under the object's name `name`; a link points at `target`.
void Plant(const Planted& c, const std::string& name, const std::filesystem::path& target) {
  using test::kNobody;
  const std::string object = "/dev/shm" + name;
  switch (c.what) {
    case What::Link:
      ASSERT_EQ(symlink(target.c_str(), object.c_str()), 0);
      if (c.otherOwner) {
        ASSERT_EQ(lchown(object.c_str(), kNobody, kNobody), 0);
      }
      break;
    case What::Object: {
      const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(c.otherOwner ? fchown(fd, kNobody, kNobody) : fchmod(fd, 0666), 0);
      ASSERT_EQ(ftruncate(fd, 4), 0);
      close(fd);
      break;
    }
    case What::NamedPipe: ASSERT_EQ(mkfifo(object.c_str(), 0600), 0); break;
    case What::Folder: ASSERT_EQ(mkdir(object.c_str(), 0700), 0); break;
  }
}

// What is there of the memory's two names.
std::vector<std::string> Left(const std::string& object, const std::string& init) {
  std::vector<std::string> left;
  for (const std::string& n : {object, init}) {
    if (std::filesystem::exists(std::filesystem::symlink_status("/dev/shm" + n))) left.push_back(n);
  }
  return left;
}

void RemovePlanted(const std::string& object, const std::string& init) {
  for (const std::string& n : {object, init}) {
    std::error_code ignored;
    std::filesystem::remove("/dev/shm" + n, ignored);
  }
}

class PlantedObjectTest : public SharedMemoryTest, public ::testing::WithParamInterface<Planted> {};

// An object of the name planted before, open to others or another user's, a symbolic link,
// a named pipe or a folder in its place, is refused, saying which, why, whose and what it
// is; the link is not followed, and the opener leaves nothing of its own: only what was
// planted stays.
TEST_P(PlantedObjectTest, IsRefusedAndNothingIsLeft) {
  using test::kNobody;
  const Planted& c = GetParam();
  if (c.otherOwner && geteuid() != 0) GTEST_SKIP() << "only root can give an object or a link to another user";
  const test::TempDir dir;
  const std::filesystem::path target = dir.Path() / "target";
  const std::string object = SharedMemory::ObjectName(prefix, kName);
  for (const std::string& name : {object, Init()}) {
    SCOPED_TRACE(name);
    Plant(c, name, target);
    if (HasFatalFailure()) return;
    SharedMemoryRefusal refusal;
    EXPECT_EQ(SharedMemory::Open(prefix, kName, 4, &refusal), nullptr);
    EXPECT_EQ(refusal.fault, c.fault);
    EXPECT_EQ(refusal.object, name);
    EXPECT_EQ(refusal.mode, c.fault == SharedMemoryFault::OpenToOthers ? 0666u : 0u);
    EXPECT_EQ(refusal.owner, c.otherOwner ? kNobody : 0u);
    EXPECT_EQ(refusal.link, c.what == What::Link && c.otherOwner);
    if (c.fault == SharedMemoryFault::NotAnObject) {
      EXPECT_EQ(refusal.kind, c.kind);
    }
    EXPECT_TRUE(refusal.also.empty());
    EXPECT_EQ(Left(object, Init()), std::vector<std::string>{name});
    EXPECT_FALSE(std::filesystem::exists(target)) << "the link was followed";
    RemovePlanted(object, Init());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedObjectTest,
    ::testing::Values(Planted{"OwnObjectOpenToOthers", What::Object, false, SharedMemoryFault::OpenToOthers},
                      Planted{"AnotherUsersObject", What::Object, true, SharedMemoryFault::OtherOwner},
                      Planted{"OwnLink", What::Link, false, SharedMemoryFault::SymbolicLink},
                      Planted{"AnotherUsersLink", What::Link, true, SharedMemoryFault::OtherOwner},
                      Planted{"OwnNamedPipe", What::NamedPipe, false, SharedMemoryFault::NotAnObject, FileKind::NamedPipe},
                      Planted{"OwnFolder", What::Folder, false, SharedMemoryFault::NotAnObject, FileKind::Folder}),
    [](const auto& info) { return std::string(info.param.name); });

// Both names taken: the lock object's refusal comes with the memory object's, so that both
// are told at once; both stay as they were.
TEST_F(SharedMemoryTest, ALockObjectAndAMemoryObjectBothPlantedAreRefusedTogether) {
  const test::TempDir dir;
  const std::string object = SharedMemory::ObjectName(prefix, kName);
  Plant({"", What::NamedPipe, false, SharedMemoryFault::NotAnObject}, Init(), dir.Path() / "target");
  Plant({"", What::Link, false, SharedMemoryFault::SymbolicLink}, object, dir.Path() / "target");
  SharedMemoryRefusal refusal;
  EXPECT_EQ(SharedMemory::Open(prefix, kName, 4, &refusal), nullptr);
  EXPECT_EQ(refusal.fault, SharedMemoryFault::NotAnObject);
  EXPECT_EQ(refusal.object, Init());
  ASSERT_EQ(refusal.also.size(), 1u);
  EXPECT_EQ(refusal.also[0].fault, SharedMemoryFault::SymbolicLink);
  EXPECT_EQ(refusal.also[0].object, object);
  EXPECT_EQ(Left(object, Init()), (std::vector<std::string>{object, Init()}));
  RemovePlanted(object, Init());
}

// Openers and closers in several processes at once: every open succeeds, and nothing is
// left once all have closed.
TEST_F(SharedMemoryTest, ManyOpenersAndClosersLeaveNothingBehind) {
  std::vector<pid_t> children;
  for (int c = 0; c < 4; ++c) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      for (int i = 0; i < 300 && ok; ++i) ok = SharedMemory::Open(prefix, kName, 4) != nullptr;
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::uint8_t first = 0;
  EXPECT_FALSE(ObjectLeft(first));
  EXPECT_FALSE(Exists(Init()));
}


}  // namespace
}  // namespace vx::platform
