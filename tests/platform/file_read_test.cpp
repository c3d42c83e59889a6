// The one read of every file and the one atomic write, against what may stand under a
// file's name: a named pipe (with and without a writer), a folder, a socket, links to a
// device, a folder, nothing or themselves, a file larger than the reader's limit. Nothing
// blocks, nothing but a regular file is read, and what stands there stays as it was. A
// write goes through a symbolic link of the user's own to the file it points to, through a
// chain of them as the system goes through it; any other link is replaced, never followed.
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/file_errors.h"
#include "platform/text_file.h"
#include "runtime/runtime_error.h"
#include "support/another_user.h"
#include "support/bad_files.h"
#include "support/link_chains.h"
#include "support/temp_dir.h"

namespace vx::platform {
namespace {

namespace fs = std::filesystem;
using test::Standing;

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A socket bound at `p`, kept open for the test.
struct BoundSocket {
  explicit BoundSocket(const fs::path& p) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, p.c_str(), sizeof a.sun_path - 1);
    bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~BoundSocket() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
  bool bound = false;
};

// The readers of the programs read settings files up to this size.
constexpr std::uint64_t kLimit = kTextFileLimit;

struct Planted {
  const char* name;
  // Puts it under `name` in the folder `dir`; holds what must stay open (a pipe's writer).
  std::function<void(const fs::path& dir, const fs::path& name, std::vector<int>& open)> plant;
  FileKind kind;
  bool link;
  bool tooLarge = false;
  std::string bytes = {};  // what is read, when it is read
};
void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }

const Planted kPlanted[] = {
    {"NamedPipe", [](auto&, const fs::path& n, auto&) { ::mkfifo(n.c_str(), 0600); }, FileKind::NamedPipe, false},
    // A pipe whose writer is there and writes nothing: a read would wait for it forever.
    {"NamedPipeWithAWriter",
     [](auto&, const fs::path& n, std::vector<int>& open) {
       ::mkfifo(n.c_str(), 0600);
       const int reader = ::open(n.c_str(), O_RDONLY | O_NONBLOCK);
       open.push_back(reader);
       open.push_back(::open(n.c_str(), O_WRONLY | O_NONBLOCK));
     },
     FileKind::NamedPipe, false},
    {"Folder", [](auto&, const fs::path& n, auto&) { fs::create_directory(n); }, FileKind::Folder, false},
    {"LinkToDevZero", [](auto&, const fs::path& n, auto&) { fs::create_symlink("/dev/zero", n); }, FileKind::Device, true},
    {"LinkToAFolder", [](const fs::path& d, const fs::path& n, auto&) { fs::create_symlink(d, n); }, FileKind::Folder, true},
    {"LinkToALinkToAPipe",
     [](const fs::path& d, const fs::path& n, auto&) {
       ::mkfifo((d / "pipe").c_str(), 0600);
       fs::create_symlink("pipe", d / "middle");
       fs::create_symlink("middle", n);
     },
     FileKind::NamedPipe, true},
    {"LinkToItself", [](auto&, const fs::path& n, auto&) { fs::create_symlink(n.filename(), n); }, FileKind::Other, true},
    {"OneLineBeyondTheLimit",
     [](auto&, const fs::path& n, auto&) { std::ofstream(n, std::ios::binary) << std::string(kLimit + 1, 'x'); },
     FileKind::File, false, true},
    {"LinkToAFileBeyondTheLimit",
     [](const fs::path& d, const fs::path& n, auto&) {
       std::ofstream(d / "large", std::ios::binary) << std::string(kLimit + 1, 'x');
       fs::create_symlink("large", n);
     },
     FileKind::File, true, true},
    {"FileAtTheLimit",
     [](auto&, const fs::path& n, auto&) { std::ofstream(n, std::ios::binary) << std::string(kLimit, 'x'); },
     FileKind::File, false, false, std::string(kLimit, 'x')},
    {"LinkToAFile",
     [](const fs::path& d, const fs::path& n, auto&) {
       std::ofstream(d / "kept", std::ios::binary) << "=1\r\n";
       fs::create_symlink(d / "kept", n);
     },
     FileKind::File, true, false, "=1\r\n"},
};

class WhatStandsThere : public ::testing::TestWithParam<Planted> {};

// Read by the one routine and by the programs' readers: nothing but a file is read, the
// reader is told what stands there, and it stands there as it stood.
TEST_P(WhatStandsThere, IsToldAndLeftAsItStands) {
  const Planted& p = GetParam();
  test::TempDir dir;
  const fs::path name = dir.Path() / "vexlorSD.cfg";
  std::vector<int> open;
  p.plant(dir.Path(), name, open);
  const std::string before = Standing(name);
  const auto entries = Entries(dir.Path());

  const FileRead r = ReadRegularFile(name, kLimit);
  EXPECT_EQ(r.kind, p.kind);
  EXPECT_EQ(r.link, p.link);
  EXPECT_EQ(r.tooLarge, p.tooLarge);
  EXPECT_EQ(r.Read(), !p.bytes.empty());
  EXPECT_EQ(r.bytes, p.bytes);

  // The programs' reader raises what stands there, and its box says it.
  const bool refused = r.NotAFile() || r.tooLarge;
  try {
    const std::string text = ReadCp932TextFile(name);
    EXPECT_FALSE(refused) << "read " << text.size() << " bytes";
  } catch (const NotAFileError& e) {
    EXPECT_TRUE(refused);
    EXPECT_EQ(e.Number(), runtime::kPathFileAccessError);
    const std::string reason = FileErrorReason(e);
    if (p.tooLarge) {
      EXPECT_NE(reason.find("ファイルが大きすぎます"), std::string::npos) << reason;
    } else {
      EXPECT_NE(reason.find("ファイルではなく、"), std::string::npos) << reason;
      EXPECT_NE(reason.find(FileKindWord(p.kind)), std::string::npos) << reason;
    }
    if (p.link) {
      EXPECT_NE(reason.find("シンボリックリンク"), std::string::npos) << reason;
    }
  }
  // A write refuses what is no file, and replaces no link it does not follow but by a file.
  if (p.kind != FileKind::File && !p.link) {
    EXPECT_THROW(WriteTextFileAtomic(name, "=2\r\n"), NotAFileError);
    EXPECT_THROW(AppendTextFile(name, "=2\r\n"), NotAFileError);
  }
  EXPECT_EQ(Standing(name), before);
  EXPECT_EQ(Entries(dir.Path()), entries);
  for (int fd : open) ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Planted, WhatStandsThere, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileRead, ASocketIsNotOpenedAndNothingThereIsMissing) {
  test::TempDir dir;
  const BoundSocket socket(dir.Path() / "s.cfg");
  ASSERT_TRUE(socket.bound);
  EXPECT_EQ(ReadRegularFile(dir.Path() / "s.cfg", kLimit).kind, FileKind::Socket);
  EXPECT_EQ(Standing(dir.Path() / "s.cfg"), "socket");
  const FileRead none = ReadRegularFile(dir.Path() / "none.cfg", kLimit);
  EXPECT_EQ(none.kind, FileKind::Missing);
  EXPECT_EQ(none.error, ENOENT);
  fs::create_symlink("none.cfg", dir.Path() / "dangling.cfg");
  EXPECT_FALSE(ReadRegularFile(dir.Path() / "dangling.cfg", kLimit).NotAFile()) << "a link to nothing is nothing";
}

TEST(FileRead, EachUseHasItsLimit) {
  test::TempDir dir;
  const auto text = dir.WriteBytes("VexlorPro.cfg", std::string(kTextFileLimit + 1, ';'));
  try {
    ReadCp932TextFile(text);
    ADD_FAILURE() << "a settings file beyond 1 MiB was read";
  } catch (const NotAFileError& e) {
    EXPECT_EQ(e.Found().size, kTextFileLimit + 1);
    EXPECT_EQ(e.Found().limit, kTextFileLimit);
    EXPECT_NE(FileErrorReason(e).find("1,048,577 バイト。読み込むのは 1,048,576 バイトまでです"), std::string::npos)
        << FileErrorReason(e);
  }
  EXPECT_EQ(ReadBinaryFile(text, FileUse::Sound).size(), kTextFileLimit + 1) << "a recording may be larger";
}

// Where a write of a name goes, by what stands under it.
struct LinkCase {
  const char* name;
  bool ownLink;           // the name is a link of the user's own (else of "nobody": root only)
  bool othersMayWrite;    // the link's folder is open to others' writes
  bool followed;          // the file it points to is written, and the link stays
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class WriteThroughALink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WriteThroughALink, FollowsOnlyTheUsersOwnLinkInAFolderOfTheUsersOwn) {
  const LinkCase& c = GetParam();
  if (!c.ownLink && ::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
  test::TempDir home, kept;
  const fs::path target = kept.Path() / "VexlorPro.cfg";
  std::ofstream(target, std::ios::binary) << "old\r\n";
  ::chmod(target.c_str(), 0640);
  const fs::path name = home.Path() / "VexlorPro.cfg";
  fs::create_symlink(target, name);
  if (!c.ownLink) {
    ASSERT_EQ(::lchown(name.c_str(), test::kNobody, test::kNobody), 0);
  }
  if (c.othersMayWrite) ::chmod(home.Path().c_str(), 0777);

  WriteTextFileAtomic(name, "新しい\r\n");
  if (c.followed) {
    EXPECT_EQ(Standing(name), "link to " + target.string());
    EXPECT_EQ(ReadTextFile(target), "新しい\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its mode";
  } else {
    EXPECT_EQ(Standing(name), "file of 8 bytes");
    EXPECT_EQ(ReadTextFile(target), "old\r\n") << "the link was followed";
  }
  // The temporary file lay beside what was written and is gone.
  EXPECT_EQ(Entries(home.Path()), std::vector<std::string>{"VexlorPro.cfg"});
  EXPECT_EQ(Entries(kept.Path()), std::vector<std::string>{"VexlorPro.cfg"});
  ::chmod(home.Path().c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Links, WriteThroughALink,
                         ::testing::Values(LinkCase{"OwnLink", true, false, true},
                                           LinkCase{"OwnLinkInAFolderOthersMayWrite", true, true, false},
                                           LinkCase{"AnotherUsersLink", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteThroughALink, AChainOfOwnLinksAndALinkToNothingAreWrittenWhereTheyEnd) {
  test::TempDir dir;
  fs::create_directory(dir.Path() / "kept");
  fs::create_symlink("kept/first.cfg", dir.Path() / "VexlorPro.cfg");
  fs::create_symlink("second.cfg", dir.Path() / "kept" / "first.cfg");
  WriteTextFileAtomic(dir.Path() / "VexlorPro.cfg", "=1\r\n");
  EXPECT_EQ(dir.ReadBytes("kept/second.cfg"), "=1\r\n") << "made where the links end";
  EXPECT_EQ(Standing(dir.Path() / "VexlorPro.cfg"), "link to kept/first.cfg");
  AppendTextFile(dir.Path() / "VexlorPro.cfg", "=2\r\n");
  EXPECT_EQ(dir.ReadBytes("kept/second.cfg"), "=1\r\n=2\r\n");
  EXPECT_EQ(Entries(dir.Path() / "kept"), (std::vector<std::string>{"first.cfg", "second.cfg"}));
}

// A settings file kept through a chain of links: the write (whole, or an append) lands
// where the system's way through the links ends, which is what the next read reads, or is
// refused with every link as it was; nothing is left beside it. A link not followed is
// replaced by a whole write and refuses an append.
enum class Write { Whole, Append };
using ChainWrite = std::tuple<test::LinkChain, Write>;
class WriteThroughAChain : public ::testing::TestWithParam<ChainWrite> {};

TEST_P(WriteThroughAChain, LandsWhereTheSystemReadsOrIsRefused) {
  auto [chain, write] = GetParam();
  // An append cannot put a file in a link's place without losing what the file held.
  if (write == Write::Append && chain.end == test::ChainEnd::NotFollowed) chain.lands = "";
  test::TempDir dir;
  const fs::path root = dir.Path() / "root";
  test::LayLinkChain(root, chain, "VexlorPro.cfg", "old\r\n");
  const auto before = test::TreeUnder(root);
  const fs::path name = root / "inst" / "VexlorPro.cfg";
  std::optional<std::string> refused;
  try {
    if (write == Write::Whole) {
      WriteTextFileAtomic(name, "=1\r\n");
    } else {
      AppendTextFile(name, "=1\r\n");
    }
  } catch (const runtime::RuntimeError& e) {
    refused = e.Text();
  }
  EXPECT_EQ(test::TreeUnder(root), test::TreeAfterWrite(before, chain, "VexlorPro.cfg"));
  const std::string lands = chain.lands;
  if (lands.empty()) {
    EXPECT_TRUE(refused) << "nothing is written, so the write is told as failed";
    if (chain.end == test::ChainEnd::Loop) {
      EXPECT_THROW(WriteTextFileAtomic(name, "=1\r\n"), NotAFileError);
    }
  } else {
    EXPECT_FALSE(refused) << *refused;
    const std::string written = write == Write::Append && chain.end == test::ChainEnd::File ? "old\r\n=1\r\n" : "=1\r\n";
    EXPECT_EQ(dir.ReadBytes("root/" + lands + "VexlorPro.cfg"), written);
    EXPECT_EQ(ReadBinaryFile(name, FileUse::Text), written) << "the next read reads what was written";
    if (chain.end == test::ChainEnd::NotFollowed) {
      EXPECT_EQ(dir.ReadBytes("root/disk/kept/VexlorPro.cfg"), "old\r\n");
    }
  }
  ::chmod((root / "disk" / "real").c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Chains, WriteThroughAChain,
                         ::testing::Combine(::testing::ValuesIn(test::kLinkChains),
                                            ::testing::Values(Write::Whole, Write::Append)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Write::Whole ? "_Whole" : "_Append");
                         });

TEST(WriteThroughALink, AnOwnLinkToAPipeOrADeviceIsRefusedAndStays) {
  test::TempDir dir;
  ::mkfifo((dir.Path() / "pipe").c_str(), 0600);
  for (const char* to : {"pipe", "/dev/zero"}) {
    SCOPED_TRACE(to);
    const fs::path name = dir.Path() / "VexlorPro.cfg";
    fs::create_symlink(to, name);
    EXPECT_THROW(WriteTextFileAtomic(name, "=1\r\n"), NotAFileError);
    EXPECT_THROW(AppendTextFile(name, "=1\r\n"), NotAFileError);
    EXPECT_EQ(Standing(name), std::string("link to ") + to);
    EXPECT_EQ(Standing(dir.Path() / "pipe"), "named pipe");
    fs::remove(name);
  }
}

}  // namespace
}  // namespace vx::platform
