// Keys handed to the main program over the forwarded-keys socket, and its answers.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/forwarded_key_inbox.h"
#include "platform/forwarded_keys.h"
#include "support/temp_dir.h"
#include "support/x11_typist.h"

namespace vx::platform {
namespace {

using vx::test::PumpUntil;

TEST(ForwardedKeysTest, AKeyTravelsAsNineBytesWithItsSerialAndIsAnsweredInSix) {
  EXPECT_EQ(EncodeNumberedKey(0x0141, ForwardedKeyKind::Typed, 0x01020304),
            (std::array<std::uint8_t, 9>{0x41, 0x01, 0, 0, 2, 4, 3, 2, 1}));
  const struct {
    ForwardedKeyKind kind;
    std::vector<KeyEvent> events;
  } cases[] = {{ForwardedKeyKind::Press, {KeyPress(67)}},
               {ForwardedKeyKind::Release, {KeyRelease(67)}},
               {ForwardedKeyKind::Typed, {KeyPress(67), KeyRelease(67)}}};
  for (const auto& c : cases) {
    const auto keys = DecodeForwardedKeys(EncodeNumberedKey(67, c.kind, 7));
    ASSERT_TRUE(keys) << static_cast<int>(c.kind);
    EXPECT_EQ(keys->events, c.events) << static_cast<int>(c.kind);
    EXPECT_EQ(keys->serial, 7u);
  }
  EXPECT_EQ(EncodeKeyAnswer({0x01020304, true, false}), (std::vector<std::uint8_t>{4, 3, 2, 1, 1, 0}));
  EXPECT_EQ(DecodeKeyAnswer(EncodeKeyAnswer({9, false, true})), (ForwardedKeyAnswer{9, false, true}));
}

// A dropped key's answer says why after its six bytes, in printable ASCII, cut at its bound;
// a taken key's says nothing more.
TEST(ForwardedKeysTest, ADroppedKeysAnswerSaysWhy) {
  EXPECT_EQ(EncodeKeyAnswer({7, false, false, "no eye"}),
            (std::vector<std::uint8_t>{7, 0, 0, 0, 0, 0, 'n', 'o', ' ', 'e', 'y', 'e'}));
  EXPECT_EQ(EncodeKeyAnswer({7, false, true, "no eye"}), (std::vector<std::uint8_t>{7, 0, 0, 0, 0, 1}));
  const ForwardedKeyAnswer dropped{8, true, false, "viewpoint mode ended"};
  EXPECT_EQ(DecodeKeyAnswer(EncodeKeyAnswer(dropped)), dropped);

  const std::string longWhy(kKeyDroppedWhyMax + 10, 'x');
  const auto cut = DecodeKeyAnswer(EncodeKeyAnswer({9, false, false, "\n\"\xE2\x80\x94" + longWhy}));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->dropped, "?\"???" + std::string(kKeyDroppedWhyMax - 5, 'x'));

  std::vector<std::uint8_t> taken = EncodeKeyAnswer({9, false, true});
  taken.push_back('x');
  std::vector<std::uint8_t> control = EncodeKeyAnswer({9, false, false, "a"});
  control.back() = '\n';
  std::vector<std::uint8_t> tooLong = EncodeKeyAnswer({9, false, false, longWhy});
  tooLong.push_back('x');
  for (const auto& bytes : {taken, control, tooLong}) EXPECT_FALSE(DecodeKeyAnswer(bytes).has_value()) << bytes.size();
}

TEST(ForwardedKeysTest, OtherDatagramsAreNoKeysAndNoAnswers) {
  // Among them the five bytes of a key without a serial number, which nothing could answer.
  const std::vector<std::vector<std::uint8_t>> keys = {
      {}, {67, 0, 0, 0, 0}, {67, 0, 0, 0, 0, 1, 0, 0}, {67, 0, 0, 0, 3, 1, 0, 0, 0}, {67, 0, 0, 0, 0, 1, 0, 0, 0, 0}};
  for (const auto& bytes : keys) EXPECT_FALSE(DecodeForwardedKeys(bytes).has_value()) << bytes.size();
  const std::vector<std::vector<std::uint8_t>> answers = {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 2, 1}, {1, 0, 0, 0, 0, 2}};
  for (const auto& bytes : answers) EXPECT_FALSE(DecodeKeyAnswer(bytes).has_value()) << bytes.size();
}

class ForwardedKeyInboxTest : public testing::Test {
 protected:
  // A sink that takes every key.
  ForwardedKeyInbox::Sink Taking() {
    return [this](const KeyEvent& e, KeyFate fate) {
      received.push_back(e);
      fate.Taken();
    };
  }
  // A key as fs-standin hands it on, numbered one after the other from 1.
  ForwardedKeySent Send(int virtualKey, ForwardedKeyKind kind) {
    newListener = false;
    return sender.Send(virtualKey, kind, nextSerial++, newListener);
  }
  bool WaitForKeys(std::size_t count) {
    return PumpUntil([&] { return received.size() >= count; });
  }
  bool WaitForAnswers(std::size_t count) {
    return PumpUntil([&] {
      while (const auto answer = sender.NextAnswer()) answers.push_back(*answer);
      return answers.size() >= count;
    });
  }
  // From a socket without an address.
  void SendRaw(const std::vector<std::uint8_t>& bytes) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    close(fd);
  }

  int argc = 1;
  char name[8] = "test";
  char* argv[1] = {name};
  QCoreApplication app{argc, argv};
  test::TempDir dir;
  std::filesystem::path path = ForwardedKeysSocketPath(dir.Path() / "sim", "t_");
  ForwardedKeySender sender{path};
  std::uint32_t nextSerial = 1;
  bool newListener = false;
  std::vector<KeyEvent> received;
  std::vector<ForwardedKeyAnswer> answers;
};

// The inbox decides nothing: each key event reaches the sink in its order, and the sender
// hears what its fate told, the first word only, whenever it is told (a fate kept by the
// sink is told after it has returned); a key whose fate is never told is not answered.
TEST_F(ForwardedKeyInboxTest, EachKeyReachesTheSinkInOrderAndIsAnsweredAsItsFateTells) {
  EXPECT_EQ(path, dir.Path() / "sim" / "t_keyhook.sock");
  std::vector<KeyFate> kept;
  auto inbox = ForwardedKeyInbox::Open(path, [&](const KeyEvent& e, KeyFate fate) {
    received.push_back(e);
    if (e.virtualKey == 'A') fate.Taken();
    if (e.virtualKey == 'B') fate.Dropped("box up");
    if (e.virtualKey == 'D') {
      fate.Dropped("first");
      fate.Taken();
    }
    if (e.virtualKey == 'K') kept.push_back(std::move(fate));
  });
  ASSERT_NE(inbox, nullptr);
  SendRaw({1, 2, 3});  // no key
  ASSERT_EQ(Send('A', ForwardedKeyKind::Typed), ForwardedKeySent::Delivered);  // 1
  ASSERT_EQ(Send('B', ForwardedKeyKind::Typed), ForwardedKeySent::Delivered);  // 2
  ASSERT_EQ(Send('N', ForwardedKeyKind::Typed), ForwardedKeySent::Delivered);  // 3: told nothing
  ASSERT_EQ(Send('D', ForwardedKeyKind::Press), ForwardedKeySent::Delivered);  // 4
  ASSERT_EQ(Send('D', ForwardedKeyKind::Release), ForwardedKeySent::Delivered);  // 5
  ASSERT_EQ(Send('K', ForwardedKeyKind::Typed), ForwardedKeySent::Delivered);  // 6: told later
  ASSERT_TRUE(WaitForKeys(10));
  EXPECT_EQ(received, (std::vector<KeyEvent>{KeyPress('A'), KeyRelease('A'), KeyPress('B'), KeyRelease('B'),
                                             KeyPress('N'), KeyRelease('N'), KeyPress('D'), KeyRelease('D'),
                                             KeyPress('K'), KeyRelease('K')}));
  ASSERT_TRUE(WaitForAnswers(6));
  ASSERT_EQ(kept.size(), 2u);
  kept[1].Dropped("later");
  kept[0].Taken();
  ASSERT_TRUE(WaitForAnswers(8));
  EXPECT_EQ(answers, (std::vector<ForwardedKeyAnswer>{{1, false, true},
                                                      {1, true, true},
                                                      {2, false, false, "box up"},
                                                      {2, true, false, "box up"},
                                                      {4, false, false, "first"},
                                                      {5, true, false, "first"},
                                                      {6, true, false, "later"},
                                                      {6, false, true}}));
}

// A fate told after the inbox has closed answers nothing, and does no harm.
TEST_F(ForwardedKeyInboxTest, AFateToldAfterTheInboxHasClosedAnswersNothing) {
  std::vector<KeyFate> kept;
  auto inbox = ForwardedKeyInbox::Open(path, [&](const KeyEvent&, KeyFate fate) { kept.push_back(std::move(fate)); });
  ASSERT_NE(inbox, nullptr);
  ASSERT_EQ(Send('A', ForwardedKeyKind::Typed), ForwardedKeySent::Delivered);
  ASSERT_TRUE(PumpUntil([&] { return kept.size() == 2; }));
  inbox.reset();
  // Another socket in the inbox's place: nothing of the closed one's may reach it.
  auto next = ForwardedKeyInbox::Open(path, Taking());
  ASSERT_NE(next, nullptr);
  for (KeyFate& fate : kept) fate.Dropped("late");
  test::PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(sender.NextAnswer().has_value());
}

// A sink busy at a key pumps the events: the keys that come meanwhile reach it from
// inside, in their order, when they come, not after it has returned.
TEST_F(ForwardedKeyInboxTest, ASinkThatPumpsTheEventsGetsTheKeysThatComeMeanwhile) {
  std::vector<int> depths;
  int depth = 0;
  auto inbox = ForwardedKeyInbox::Open(path, [&](const KeyEvent& e, KeyFate fate) {
    ++depth;
    received.push_back(e);
    depths.push_back(depth);
    fate.Taken();
    if (e == KeyPress(67)) {
      for (int vk : {65, 48}) EXPECT_EQ(Send(vk, ForwardedKeyKind::Press), ForwardedKeySent::Delivered);
      EXPECT_TRUE(WaitForKeys(3));
    }
    --depth;
  });
  ASSERT_NE(inbox, nullptr);
  ASSERT_EQ(Send(67, ForwardedKeyKind::Press), ForwardedKeySent::Delivered);
  ASSERT_TRUE(WaitForKeys(3));
  EXPECT_EQ(received, (std::vector<KeyEvent>{KeyPress(67), KeyPress(65), KeyPress(48)}));
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 2}));
}

// A listener that has not read its keys yet: the key that finds its queue full is told
// apart from one that nobody takes, and goes once the listener has read the others.
TEST_F(ForwardedKeyInboxTest, AKeyThatFindsTheQueueFullIsToldSo) {
  auto inbox = ForwardedKeyInbox::Open(path, Taking());
  ASSERT_NE(inbox, nullptr);
  std::size_t queued = 0;
  ForwardedKeySent sent = ForwardedKeySent::Delivered;
  while (queued < 1000 && (sent = Send(65, ForwardedKeyKind::Press)) == ForwardedKeySent::Delivered) ++queued;
  EXPECT_EQ(sent, ForwardedKeySent::QueueFull);
  ASSERT_TRUE(WaitForKeys(queued));
  EXPECT_EQ(Send(66, ForwardedKeyKind::Press), ForwardedKeySent::Delivered);
  ASSERT_TRUE(WaitForKeys(queued + 1));
  EXPECT_EQ(received.size(), queued + 1);
  EXPECT_EQ(received.back(), KeyPress(66));
}

TEST_F(ForwardedKeyInboxTest, OneListenerAtATimeAndNoneAfterItsEnd) {
  auto first = ForwardedKeyInbox::Open(path, Taking());
  ASSERT_NE(first, nullptr);
  // A second running program does not take the socket over.
  EXPECT_EQ(ForwardedKeyInbox::Open(path, Taking()), nullptr);
  ASSERT_EQ(Send(67, ForwardedKeyKind::Press), ForwardedKeySent::Delivered);
  ASSERT_TRUE(WaitForKeys(1));
  EXPECT_EQ(received, std::vector<KeyEvent>{KeyPress(67)});

  first.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Send(65, ForwardedKeyKind::Press), ForwardedKeySent::NobodyListens);

  // A socket file left by a program that ended without removing it is taken over.
  {
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  auto next = ForwardedKeyInbox::Open(path, Taking());
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(Send(67, ForwardedKeyKind::Release), ForwardedKeySent::Delivered);
  EXPECT_TRUE(newListener);
  ASSERT_TRUE(WaitForKeys(2));
  EXPECT_EQ(received, (std::vector<KeyEvent>{KeyPress(67), KeyRelease(67)}));
}

}  // namespace
}  // namespace vx::platform
