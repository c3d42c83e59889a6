/*
 * Wraps platform::SharedMemory for the programs' channels: each open stores the mapping, or the
 * reason it was refused, in a state::Channel, and the refusal texts are built from those reasons.
 * Reads copy through a volatile pointer via CopyUntilStable until two copies agree, then
 * deserialise; writes store through a volatile pointer and flush. Multi-byte values are laid out
 * low byte first, and CompareAndSwapLong gives the first 32-bit word an atomic exchange.
 */
#include "simlink/channels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/file_errors.h"
#include "platform/file_owner.h"
#include "ui/message_box.h"

namespace vx::simlink {
namespace {

bool Open(std::string_view prefix, std::string_view name, std::size_t size, state::Channel& channel) {
  // The name is set before the open so a refused channel can still be named in
  // RefusedChannelsText.
  channel.name = name;
  channel.mapping = platform::SharedMemory::Open(prefix, name, size, &channel.refusal);
  return channel.IsOpen();
}

// Why the channel was refused and what to do, naming its object.
std::string RefusalText(const platform::SharedMemoryRefusal& refusal) {
  using platform::SharedMemoryFault;
  // The same path is shown to the user and used in the suggested rm or rmdir command.
  const std::string object = "/dev/shm" + refusal.object;
  switch (refusal.fault) {
    // None falls through to an empty text.
    case SharedMemoryFault::None: break;
    case SharedMemoryFault::OtherOwner:
      // A link owned by another user is worded apart from a plain object with another owner.
      return "「 " + object + " 」" +
             (refusal.link ? "は別のユーザー（" + platform::UserNameOf(refusal.owner) + "）のシンボリックリンクです。"
                           : "の所有者が別のユーザー（" + platform::UserNameOf(refusal.owner) + "）です。") +
             "\nそのユーザーか管理者に削除してもらってください：rm " + object;
    case SharedMemoryFault::SymbolicLink:
      return "「 " + object + " 」はシンボリックリンクです。\n削除してください：rm " + object;
    case SharedMemoryFault::OpenToOthers:
      return "「 " + object + " 」は他のユーザーも使えるようになっています（モード " + platform::OctalMode(refusal.mode) +
             "）。\n削除してください：rm " + object;
    case SharedMemoryFault::NotAnObject:
      // A folder needs rmdir; every other kind of file is removed with rm.
      return "「 " + object + " 」は共有メモリではなく、" + platform::FileKindWord(refusal.kind) + "です。\n削除してください：" +
             (refusal.kind == platform::FileKind::Folder ? "rmdir " : "rm ") + object;
    case SharedMemoryFault::Smaller:
      return "ほかのプログラムが開いている「 " + object +
             " 」が小さすぎます。\nVexlorPro、VexlorEXP、Ocumo をすべて終了してから起動し直してください。";
    case SharedMemoryFault::CannotOpen:
      return "「 " + object + " 」を開けません。\n" + std::strerror(refusal.error);
  }
  return {};
}

// Copies the channel's first `out.size()` bytes as they stand in the shared memory.
bool ReadStable(const state::Channel& channel, std::span<std::byte> out) {
  // A mapping shorter than the requested copy is refused rather than read past its end.
  if (!channel.IsOpen() || channel.mapping->Size() < out.size()) return false;
  // volatile makes every copy reload each byte from the mapping, so successive copies can see
  // another program's writes instead of values the compiler reused.
  const volatile std::byte* source = channel.mapping->Data();
  return CopyUntilStable(
      [source](std::span<std::byte> to) {
        for (std::size_t i = 0; i < to.size(); ++i) to[i] = source[i];
      },
      out, kMaxChannelCopies);
}

bool WriteBytes(state::Channel& channel, std::size_t offset, std::span<const std::byte> bytes) {
  // The whole span must lie within the mapping; nothing is written otherwise.
  if (!channel.IsOpen() || channel.mapping->Size() < offset + bytes.size()) return false;
  volatile std::byte* target = channel.mapping->Data() + offset;
  for (std::size_t i = 0; i < bytes.size(); ++i) target[i] = bytes[i];
  // The write's result is the flush's, so bytes already stored can still report false.
  return channel.mapping->Flush();
}

std::array<std::byte, 4> LongBytes(std::int32_t value) {
  // Low byte first: 0x01020304 becomes 04 03 02 01, and -1 becomes FF FF FF FF.
  const auto u = static_cast<std::uint32_t>(value);
  return {std::byte(u & 0xFF), std::byte((u >> 8) & 0xFF), std::byte((u >> 16) & 0xFF), std::byte(u >> 24)};
}

}  // namespace

std::string RefusedChannelsText(std::initializer_list<const state::Channel*> channels) {
  std::string text;
  for (const state::Channel* channel : channels) {
    // Open channels and channels never refused are left out.
    if (channel->IsOpen() || channel->refusal.fault == platform::SharedMemoryFault::None) continue;
    text += "共有メモリ " + channel->name + " を使えません。\n" + RefusalText(channel->refusal) + "\n";
    // Further refusals of the same open are listed under the channel's first one.
    for (const auto& also : channel->refusal.also) text += RefusalText(also) + "\n";
    text += "\n";
  }
  if (text.empty()) return text;
  // The closing sentence comes only when some channel was refused.
  return text + "使えない共有メモリなしで続けます。プログラムの間の連携の一部が働きません。";
}

void TellRefusedChannels(ui::MessageBoxes& boxes, std::initializer_list<const state::Channel*> channels) {
  const std::string text = RefusedChannelsText(channels);
  if (text.empty()) return;
  boxes.Show(text, ui::Buttons::Ok, ui::Icon::Exclamation, kRefusedChannelsTitle);
}

bool CopyUntilStable(const std::function<void(std::span<std::byte>)>& copyOnce, std::span<std::byte> out,
                     int maxCopies) {
  // The first copy lands in `out`, each later one in `next`; with maxCopies 16 there are up to 16
  // copies and 15 comparisons, and a maxCopies of 1 or less makes one copy and returns false.
  std::vector<std::byte> next(out.size());
  copyOnce(out);
  for (int copies = 1; copies < maxCopies; ++copies) {
    copyOnce(next);
    if (std::equal(next.begin(), next.end(), out.begin())) return true;
    // On disagreement the newest copy becomes the one the next copy is compared with.
    std::copy(next.begin(), next.end(), out.begin());
  }
  return false;
}

bool OpenEyeChannel(std::string_view prefix, state::Channel& c) { return Open(prefix, kEyeChannelName, kEyeChannelSize, c); }
bool OpenVolChannel(std::string_view prefix, state::Channel& c) { return Open(prefix, kVolChannelName, kVolChannelSize, c); }
bool OpenStabChannel(std::string_view prefix, state::Channel& c) {
  return Open(prefix, kStabChannelName, kStabChannelSize, c);
}
bool OpenDataChannel(std::string_view prefix, state::Channel& c) {
  return Open(prefix, kDataChannelName, kFlightDataRecordSize, c);
}

std::int32_t ReadDataChannel(state::FlightDataRecord& record, const state::Channel& channel) {
  FlightDataBytes bytes;
  // The record is assigned only after a stable copy, so a failed read leaves it as it was.
  if (!ReadStable(channel, bytes)) return 0;
  record = DeserialiseFlightData(bytes);
  return static_cast<std::int32_t>(kFlightDataRecordSize);
}

std::int32_t ReadVolChannel(state::VolChannelRecord& record, const state::Channel& channel) {
  VolChannelBytes bytes;
  if (!ReadStable(channel, bytes)) return 0;
  record = DeserialiseVolRecord(bytes);
  return static_cast<std::int32_t>(kVolChannelSize);
}

std::int32_t ReadLongFromChannel(std::int32_t& value, const state::Channel& channel) {
  std::array<std::byte, 4> b;
  if (!ReadStable(channel, b)) return 0;
  // Reassembles the low-byte-first order that LongBytes writes.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                    static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  return 4;
}

bool WriteDataChannel(const state::FlightDataRecord& record, state::Channel& channel) {
  return WriteBytes(channel, 0, SerialiseFlightData(record));
}

bool WriteVolChannel(const state::VolChannelRecord& record, state::Channel& channel) {
  return WriteBytes(channel, 0, SerialiseVolRecord(record));
}

bool WriteVolWord(std::size_t byteOffset, std::int16_t value, state::Channel& channel) {
  // Only the two known word offsets are written; any other offset returns false with the channel
  // untouched.
  if (byteOffset != kVolQuietWordOffset && byteOffset != kVolCommandWordOffset) return false;
  const auto u = static_cast<std::uint16_t>(value);
  const std::array<std::byte, 2> b = {std::byte(u & 0xFF), std::byte(u >> 8)};
  return WriteBytes(channel, byteOffset, b);
}

bool WriteLongToChannel(std::int32_t value, state::Channel& channel) { return WriteBytes(channel, 0, LongBytes(value)); }

bool CloseSharedMapping(state::Channel& channel) {
  const bool wasOpen = channel.IsOpen();
  // Only the mapping is released; the name and the last refusal stay in the channel.
  channel.mapping.reset();
  return wasOpen;
}

bool CompareAndSwapLong(std::int32_t expected, std::int32_t desired, state::Channel& channel) {
  if (!channel.IsOpen() || channel.mapping->Size() < 4) return false;
  // The mapping starts on a page boundary, so its first word is aligned.
  std::atomic_ref<std::int32_t> word(*reinterpret_cast<std::int32_t*>(channel.mapping->Data()));
  // On a mismatch compare_exchange_strong stores the current word into the local `expected`, which
  // the caller never sees.
  if (!word.compare_exchange_strong(expected, desired)) return false;
  // The flush result is not looked at; success is the swap alone.
  channel.mapping->Flush();
  return true;
}

}  // namespace vx::simlink
