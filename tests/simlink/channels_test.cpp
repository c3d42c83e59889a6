/*
 * Tests the byte layout of the records shared between the main program and its helper programs,
 * and the named shared-memory channels that carry them. Serialise and Deserialise turn records
 * into fixed-size byte arrays. Each Open*Channel call maps a region by prefix and name, and every
 * opener of that name sees the same bytes. Read and write calls return byte counts or success, and
 * they do nothing on a closed channel. OpenMainChannels sets up the four channels inside a
 * ProContext, and ForwardEyeKey, HandOnEyeKeys and SetKeyInputMode decide the fate of each key
 * sent to the viewpoint program.
 */
#include "simlink/channels.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_fate.h"
#include "simlink/eye_keys.h"
#include "simlink/key_input_mode.h"
#include "simlink/main_channels.h"
#include "state/pro_context.h"
#include "support/temp_dir.h"

namespace vx::simlink {
namespace {

// Builds a byte vector from int literals so that layouts can be written as hex lists; each value
// is meant to lie between 0 and 255.
std::vector<std::byte> B(std::initializer_list<int> bytes) {
  std::vector<std::byte> v;
  for (int b : bytes) v.push_back(static_cast<std::byte>(b));
  return v;
}

// Each field gets a value with distinct or extreme bytes, so a wrong offset, width or byte order
// shows up in the comparison. Values are little-endian: 1.0 is 0x3FF0000000000000, stored low byte
// first, and -540 in 16 bits is 0xFDE4, stored as E4 FD.
TEST(ChannelRecordTest, FlightDataLayoutByteForByte) {
  state::FlightDataRecord r;
  r.latitude = 1.0;
  r.longitude = -2.0;
  r.altitudeFt = 0x01020304;
  r.heightAboveGroundFt = -1;
  r.groundSpeedKmh = 300;
  r.indicatedAirspeedKt = 250;
  r.trueAirspeedKt = 0x7FFFFFFF;
  r.machTimes100 = 84;
  r.localHour = 9;
  r.localMinute = 30;
  r.second = 5;
  r.gmtHour = 0;
  r.gmtMinute = 30;
  r.gmtAheadOfLocalMinutes = -540;
  const std::vector<std::byte> expected = B({
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 0 latitude 1.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // 8 longitude -2.0
      0x04, 0x03, 0x02, 0x01,                          // 16 altitude
      0xFF, 0xFF, 0xFF, 0xFF,                          // 20 height above ground -1
      0x2C, 0x01, 0x00, 0x00,                          // 24 ground speed 300
      0xFA, 0x00, 0x00, 0x00,                          // 28 IAS 250
      0xFF, 0xFF, 0xFF, 0x7F,                          // 32 TAS
      0x54, 0x00,                                      // 36 Mach x 100
      0x09, 0x00, 0x1E, 0x00, 0x05, 0x00,              // 38 local 09:30:05
      0x00, 0x00, 0x1E, 0x00,                          // 44 GMT 00:30
      0x00, 0x00,                                      // 48 reserved
      0xE4, 0xFD,                                      // 50 GMT ahead of local: -540
      0x00, 0x00,                                      // 52 reserved
  });
  const FlightDataBytes bytes = SerialiseFlightData(r);
  // The list must equal the 54-byte record size, so the comparison covers every byte, the reserved
  // ones included.
  ASSERT_EQ(expected.size(), kFlightDataRecordSize);
  EXPECT_EQ(std::vector<std::byte>(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(DeserialiseFlightData(bytes), r);
}

TEST(ChannelRecordTest, VolLayoutByteForByte) {
  // The record is three 16-bit little-endian fields; 73 is 0x49, so {1, 73, 0} becomes 01 00 49 00
  // 00 00.
  const state::VolChannelRecord r{1, 73, 0};
  const VolChannelBytes bytes = SerialiseVolRecord(r);
  EXPECT_EQ(std::vector<std::byte>(bytes.begin(), bytes.end()), B({0x01, 0x00, 0x49, 0x00, 0x00, 0x00}));
  EXPECT_EQ(DeserialiseVolRecord(bytes), r);
}

class ChannelTest : public ::testing::Test {
 protected:
  // Named regions outlive their mappings, so each channel under this test's prefix is removed and
  // no later test finds old bytes.
  void TearDown() override {
    for (const char* name : {kEyeChannelName, kVolChannelName, kStabChannelName, kDataChannelName}) {
      platform::SharedMemory::Remove(prefix, name);
    }
  }
  const std::string prefix = test::UniqueName("vxch") + "_";
};

// The reader and the writer map the same named region, so a write through one is read through the
// other, and the read returns the 54 bytes it copied.
TEST_F(ChannelTest, DataRecordFromTheCallOutSideReachesTheMainSide) {
  state::Channel writer, reader;
  ASSERT_TRUE(OpenDataChannel(prefix, reader));
  ASSERT_TRUE(OpenDataChannel(prefix, writer));
  state::FlightDataRecord r;
  r.latitude = 35.55;
  r.altitudeFt = 37000;
  r.second = 59;
  EXPECT_TRUE(WriteDataChannel(r, writer));
  state::FlightDataRecord got;
  EXPECT_EQ(ReadDataChannel(got, reader), 54);
  EXPECT_EQ(got, r);
}

TEST_F(ChannelTest, FirstOpenerFindsZerosAndASecondOpenerNeverClears) {
  state::Channel first;
  ASSERT_TRUE(OpenDataChannel(prefix, first));
  state::FlightDataRecord got;
  // The altitude is preset so that equality with a default record proves the read wrote zeros over
  // it.
  got.altitudeFt = 5;
  EXPECT_EQ(ReadDataChannel(got, first), 54);
  EXPECT_EQ(got, state::FlightDataRecord{});

  state::FlightDataRecord r;
  r.groundSpeedKmh = 880;
  // The second opener still sees 880, so opening an existing region keeps its contents.
  WriteDataChannel(r, first);
  state::Channel second;
  ASSERT_TRUE(OpenDataChannel(prefix, second));
  EXPECT_EQ(ReadDataChannel(got, second), 54);
  EXPECT_EQ(got.groundSpeedKmh, 880);
}

// A default Channel is closed: reads return 0 and leave their output alone, and writes and close
// return false.
TEST_F(ChannelTest, ClosedChannelReadsNothingAndWritesNothing) {
  state::Channel channel;
  state::FlightDataRecord record;
  record.altitudeFt = 1234;
  EXPECT_EQ(ReadDataChannel(record, channel), 0);
  EXPECT_EQ(record.altitudeFt, 1234);
  EXPECT_FALSE(WriteDataChannel(record, channel));
  std::int32_t value = 7;
  EXPECT_EQ(ReadLongFromChannel(value, channel), 0);
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(WriteLongToChannel(1, channel));
  EXPECT_FALSE(WriteVolWord(kVolQuietWordOffset, 1, channel));
  EXPECT_FALSE(CloseSharedMapping(channel));

  ASSERT_TRUE(OpenStabChannel(prefix, channel));
  EXPECT_TRUE(CloseSharedMapping(channel));
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_EQ(ReadLongFromChannel(value, channel), 0);
}

// A record another program is writing at the same moment: copies are taken until two agree.
TEST(StableCopyTest, TornCopiesNeverReachTheCaller) {
  // The third and fourth copies agree, so copying stops after four calls and the agreed bytes end
  // up in out.
  const std::vector<std::vector<std::byte>> copies = {B({1, 1, 0, 0}), B({2, 2, 2, 0}), B({3, 3, 3, 3}),
                                                      B({3, 3, 3, 3})};
  std::size_t next = 0;
  std::vector<std::byte> out(4);
  EXPECT_TRUE(CopyUntilStable(
      [&](std::span<std::byte> to) {
        std::copy(copies[next].begin(), copies[next].end(), to.begin());
        ++next;
      },
      out, 16));
  EXPECT_EQ(out, B({3, 3, 3, 3}));
  EXPECT_EQ(next, 4u);
}

// Each call changes the first byte, so no two copies ever agree; exactly the bound of 16 copies is
// made before the function returns false.
TEST(StableCopyTest, GivesUpAfterItsBound) {
  int calls = 0;
  std::vector<std::byte> out(2);
  EXPECT_FALSE(CopyUntilStable(
      [&](std::span<std::byte> to) {
        ++calls;
        to[0] = static_cast<std::byte>(calls);
      },
      out, 16));
  EXPECT_EQ(calls, 16);
}

class MainChannelsTest : public ChannelTest {
 protected:
  void SetUp() override {
    pro.svc.sharedMemoryPrefix = prefix;
    OpenMainChannels(pro);
  }
  void TearDown() override {
    CloseMainChannels(pro);
    ChannelTest::TearDown();
  }
  state::ProContext pro;
};

TEST_F(MainChannelsTest, AllFourOpenZeroFilledAndClose) {
  const state::ChannelHandleSet& h = pro.sim.ChannelHandles;
  ASSERT_TRUE(h.eye.IsOpen() && h.vol.IsOpen() && h.stab.IsOpen() && h.data.IsOpen());
  // The sizes match the records: one 32-bit word each for eye and stab, 6 bytes for vol and 54 for
  // flight data. The vol record, preset to 5s, reads back as zeros.
  EXPECT_EQ(h.eye.mapping->Size(), 4u);
  EXPECT_EQ(h.vol.mapping->Size(), 6u);
  EXPECT_EQ(h.stab.mapping->Size(), 4u);
  EXPECT_EQ(h.data.mapping->Size(), 54u);
  state::VolChannelRecord vol{5, 5, 5};
  EXPECT_EQ(ReadVolChannel(vol, h.vol), 6);
  EXPECT_EQ(vol, state::VolChannelRecord{});
  CloseMainChannels(pro);
  EXPECT_FALSE(h.eye.IsOpen() || h.vol.IsOpen() || h.stab.IsOpen() || h.data.IsOpen());
}

TEST_F(MainChannelsTest, EyeKeyAndTakeoffTriggerAsLongs) {
  state::Channel viewpoint, callout;
  ASSERT_TRUE(OpenEyeChannel(prefix, viewpoint));
  ASSERT_TRUE(OpenStabChannel(prefix, callout));
  // The key goes into the eye channel as a 32-bit word; the viewpoint side answers with
  // kChannelTaken, which reads back as 88.
  ForwardEyeKey(pro, 105, false, {});
  std::int32_t value = 0;
  EXPECT_EQ(ReadLongFromChannel(value, viewpoint), 4);
  EXPECT_EQ(value, 105);
  EXPECT_TRUE(WriteLongToChannel(kChannelTaken, viewpoint));
  EXPECT_EQ(ReadLongFromChannel(value, pro.sim.ChannelHandles.eye), 4);
  EXPECT_EQ(value, 88);

  // The value goes out through the stab channel and is also kept in TakeoffStartedFlag.
  EXPECT_TRUE(WriteTakeoffStarted(pro, 1));
  EXPECT_EQ(ReadLongFromChannel(value, callout), 4);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(pro.sim.TakeoffStartedFlag, 1);
}

// The viewpoint program's acknowledgement: 88 replaces the key only while the key is still
// there, so a key written after the read is kept for the next poll.
TEST_F(MainChannelsTest, AcknowledgementOnlyReplacesTheKeyThatWasRead) {
  state::Channel viewpoint;
  ASSERT_TRUE(OpenEyeChannel(prefix, viewpoint));
  ForwardEyeKey(pro, 9, false, {});
  std::int32_t value = 0;
  EXPECT_TRUE(WriteLongToChannel(104, pro.sim.ChannelHandles.eye));  // written between the read of 9 and its answer
  // The swap writes only while the word still equals the expected value. Here 9 was overwritten by
  // 104, so the swap from 9 fails and 104 stays; the swap from 104 then leaves 88. A closed
  // channel always refuses.
  EXPECT_FALSE(CompareAndSwapLong(9, kChannelTaken, viewpoint));
  EXPECT_EQ(ReadLongFromChannel(value, pro.sim.ChannelHandles.eye), 4);
  EXPECT_EQ(value, 104);
  EXPECT_TRUE(CompareAndSwapLong(104, kChannelTaken, viewpoint));
  EXPECT_EQ(ReadLongFromChannel(value, pro.sim.ChannelHandles.eye), 4);
  EXPECT_EQ(value, 88);
  state::Channel closed;
  EXPECT_FALSE(CompareAndSwapLong(88, 0, closed));
}

// Each key for the viewpoint program hears its fate once, when it is decided: taken when
// the viewpoint program has answered it with 88, dropped with why when the mode ends first
// (the key in the channel taken back, so that no viewpoint program acts on it later), when
// it is a repeat while keys wait, or when there is no channel.
TEST_F(MainChannelsTest, EachEyeKeysFateIsToldWhenItIsDecided) {
  state::Channel viewpoint;
  ASSERT_TRUE(OpenEyeChannel(prefix, viewpoint));
  std::vector<std::string> told;
  const auto fate = [&](std::string key) {
    return platform::KeyFate([&told, key](std::string_view dropped) {
      told.push_back(key + (dropped.empty() ? " taken" : " " + std::string(dropped)));
    });
  };
  // Plays the viewpoint program: it answers whatever word waits with 88, then lets the main side
  // see the answer and hand on the next key.
  const auto takeOne = [&] {
    std::int32_t word = 0;
    ReadLongFromChannel(word, viewpoint);
    EXPECT_TRUE(CompareAndSwapLong(word, kChannelTaken, viewpoint)) << word;
    HandOnEyeKeys(pro);  // the timer's look
  };
  // 104 goes straight into the channel, and 98 and 105 queue behind it. The held 98 arrives while
  // keys wait, so it is dropped at once.
  ForwardEyeKey(pro, 104, false, fate("8"));
  ForwardEyeKey(pro, 98, false, fate("2"));
  ForwardEyeKey(pro, 98, true, fate("2 held"));
  ForwardEyeKey(pro, 105, false, fate("9"));
  EXPECT_EQ(told, (std::vector<std::string>{"2 held repeat while keys wait"}));
  takeOne();
  takeOne();
  // Each answer tells one key as taken and moves the next queued key into the channel. That leaves
  // 105 unanswered there, and Tab queues behind it.
  EXPECT_EQ(told, (std::vector<std::string>{"2 held repeat while keys wait", "8 taken", "2 taken"}));
  std::int32_t word = 0;
  ReadLongFromChannel(word, viewpoint);
  EXPECT_EQ(word, 105);
  ForwardEyeKey(pro, 9, false, fate("Tab"));

  told.clear();
  // Leaving viewpoint mode drops the key in the channel and then the queued key, and it writes 88
  // over the word.
  SetKeyInputMode(pro, kKeyModeFlight);
  EXPECT_EQ(told, (std::vector<std::string>{"9 viewpoint mode ended", "Tab viewpoint mode ended"}));
  ReadLongFromChannel(word, viewpoint);
  EXPECT_EQ(word, 88) << "taken back";

  told.clear();
  // With nothing queued, the held Esc is written and then taken. After the channels close, the
  // plain Esc is dropped because there is no channel.
  ForwardEyeKey(pro, 27, true, fate("Esc held"));  // nothing waits: a repeat goes on
  takeOne();
  CloseMainChannels(pro);
  ForwardEyeKey(pro, 27, false, fate("Esc"));
  EXPECT_EQ(told, (std::vector<std::string>{"Esc held taken", "Esc no eye channel"}));
}

// The view-step command is sent once: a later quiet toggle does not send it again.
TEST_F(MainChannelsTest, QuietToggleDoesNotRepeatAnAnsweredViewStep) {
  state::Channel callout;
  ASSERT_TRUE(OpenVolChannel(prefix, callout));
  EXPECT_TRUE(SendViewStepCommand(pro));
  state::VolChannelRecord seen;
  ReadVolChannel(seen, callout);
  EXPECT_EQ(seen, (state::VolChannelRecord{0, 73, 0}));

  // The call-out program answers with its whole record.
  seen.VolCommandCode = kChannelTaken;
  WriteVolChannel(seen, callout);

  pro.engine.QuietSound = 1;
  // Quiet sound writes only its own word, so the 88 answer stays in the command field. The main
  // side's copy still holds 73, which a whole-record write would send again.
  EXPECT_TRUE(SendQuietSound(pro));
  ReadVolChannel(seen, callout);
  EXPECT_EQ(seen, (state::VolChannelRecord{1, 88, 0}));
  EXPECT_EQ(pro.sim.VolRecord.VolCommandCode, 73);  // the main program's own copy keeps it

  pro.engine.QuietSound = 0;
  SendQuietSound(pro);
  ReadVolChannel(seen, callout);
  EXPECT_EQ(seen, (state::VolChannelRecord{0, 88, 0}));
}

}  // namespace
}  // namespace vx::simlink
