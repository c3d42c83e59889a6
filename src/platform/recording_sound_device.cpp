/*
 * Stands in for the sound device on a Clock and keeps a timed Call for each request. CreateBuffer
 * takes a buffer's duration from its WAV header, the play calls stamp a start time, and IsPlaying
 * compares the clock against start plus duration unless the buffer loops or was stopped. Calls on
 * unknown or freed ids are still logged but change no buffer, and Quit marks every buffer freed
 * and stopped.
 */
#include "platform/recording_sound_device.h"

#include <cmath>

#include "platform/wav_image.h"

namespace vx::platform {

bool RecordingSoundDevice::Init() {
  Log(Op::Init, 0);
  if (failInit) return false;
  started_ = true;
  return true;
}

void RecordingSoundDevice::Quit() {
  Log(Op::Quit, 0);
  for (auto& [id, b] : buffers_) {
    b.freed = true;
    b.stopped = true;
  }
  started_ = false;
}

void RecordingSoundDevice::SetGlobalFocus(bool on) { Log(Op::SetGlobalFocus, 0, on ? -1 : 0); }

std::int32_t RecordingSoundDevice::CreateBuffer(std::span<const std::uint8_t> wavImage, std::int32_t flags,
                                                std::string_view label) {
  std::int32_t id = 0;
  const auto format = ParseWav(wavImage);
  // A buffer is made only after a successful Init, for an image ParseWav accepts, and when
  // failCreate does not refuse the label; otherwise 0 is returned and still recorded. Ids start at
  // 1, so 0 never names a buffer.
  if (started_ && format && !(failCreate && failCreate(label))) {
    id = nextId_++;
    Buffer b;
    b.label = std::string(label);
    b.durationSeconds = format->DurationSeconds();
    b.flags = flags;
    buffers_[id] = std::move(b);
  }
  // Logged here rather than through Log, because the label comes from the argument: a refused
  // creation has no buffer to hold it.
  calls.push_back({clock_.MonotonicNanos(), Op::CreateBuffer, id, 0, 0, std::string(label)});
  return id;
}

void RecordingSoundDevice::StartPlay(Op op, std::int32_t buffer, int volume, int pan, bool loop) {
  // Logged before the Live lookup, so a play on a freed or unknown id still appears in calls.
  Log(op, buffer, volume, pan);
  if (Buffer* b = Live(buffer)) {
    b->looping = loop;
    b->stopped = false;
    b->volume = volume;
    b->pan = pan;
    b->startedNanos = clock_.MonotonicNanos();
    ++b->plays;
  }
}

void RecordingSoundDevice::Play(std::int32_t buffer, int volume, int pan) {
  StartPlay(Op::Play, buffer, volume, pan, false);
}

void RecordingSoundDevice::PlayLooping(std::int32_t buffer, int volume, int pan) {
  StartPlay(Op::PlayLooping, buffer, volume, pan, true);
}

bool RecordingSoundDevice::IsPlaying(std::int32_t buffer) {
  ++isPlayingQueries;
  if (logQueries) Log(Op::IsPlaying, buffer);
  const Buffer* b = Live(buffer);
  return b && Playing(*b);
}

void RecordingSoundDevice::Stop(std::int32_t buffer) {
  Log(Op::Stop, buffer);
  if (Buffer* b = Live(buffer)) b->stopped = true;
}

void RecordingSoundDevice::Free(std::int32_t buffer) {
  Log(Op::Free, buffer);
  if (Buffer* b = Live(buffer)) {
    b->stopped = true;
    b->freed = true;
  }
}

void RecordingSoundDevice::SetVolume(std::int32_t buffer, int volume) {
  Log(Op::SetVolume, buffer, volume);
  if (Buffer* b = Live(buffer)) b->volume = volume;
}

std::vector<RecordingSoundDevice::Call> RecordingSoundDevice::CallsOf(std::initializer_list<Op> ops) const {
  std::vector<Call> out;
  for (const Call& c : calls)
    for (Op op : ops)
      if (c.op == op) out.push_back(c);
  return out;
}

const RecordingSoundDevice::Buffer* RecordingSoundDevice::Find(std::int32_t buffer) const {
  auto it = buffers_.find(buffer);
  return it == buffers_.end() ? nullptr : &it->second;
}

int RecordingSoundDevice::LiveBuffers() const {
  int n = 0;
  // After Quit this gives 0, since Quit marks every buffer freed.
  for (const auto& [id, b] : buffers_) n += b.freed ? 0 : 1;
  return n;
}

RecordingSoundDevice::Buffer* RecordingSoundDevice::Live(std::int32_t buffer) {
  auto it = buffers_.find(buffer);
  if (it == buffers_.end() || it->second.freed) return nullptr;
  return &it->second;
}

bool RecordingSoundDevice::Playing(const Buffer& b) const {
  if (b.stopped || b.freed) return false;
  if (b.looping) return true;
  // Example: a 1.5 s buffer started at 2e9 ns plays while the clock is below 3.5e9 ns; at exactly
  // 3.5e9 it counts as ended.
  const auto durationNanos = static_cast<std::int64_t>(std::llround(b.durationSeconds * 1e9));
  return clock_.MonotonicNanos() < b.startedNanos + durationNanos;
}

void RecordingSoundDevice::Log(Op op, std::int32_t buffer, int volume, int pan) {
  std::string label;
  if (auto it = buffers_.find(buffer); it != buffers_.end()) label = it->second.label;
  calls.push_back({clock_.MonotonicNanos(), op, buffer, volume, pan, std::move(label)});
  // onCall gets a copy: a callback that makes another device call pushes onto calls, which could
  // move the element back() refers to.
  if (onCall) onCall(Call(calls.back()));
}

}  // namespace vx::platform
