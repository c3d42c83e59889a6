/*
 * Builds byte images of sound files for the tests: PCM WAV sine tones, WAV headers rewritten in
 * place, pseudo-random noise and single-track MIDI songs. The little-endian writers serve WAV; the
 * big-endian writer and the variable-length quantities serve MIDI.
 */
#include "support/sound_files.h"

#include <cmath>
#include <numbers>

namespace vx::test {
namespace {

// Little-endian, low byte first: 0x1234 gives 34 12.
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(static_cast<std::uint8_t>(x & 0xFF));
  v.push_back(static_cast<std::uint8_t>(x >> 8 & 0xFF));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
// Big-endian, as MIDI chunk lengths are: high byte first.
void PutBe32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(tag[i]));
}
// MIDI variable-length quantity: 7 bits a byte, most significant first, with the high bit set on
// every byte but the last. 480 gives 0x83 0x60. Five bytes cover the 32 bits.
void PutVlq(std::vector<std::uint8_t>& v, std::uint32_t x) {
  std::uint8_t bytes[5];
  int n = 0;
  bytes[n++] = x & 0x7F;
  while (x >>= 7) bytes[n++] = static_cast<std::uint8_t>(0x80 | (x & 0x7F));
  while (n > 0) v.push_back(bytes[--n]);
}

}  // namespace

std::vector<std::uint8_t> WithHeader(std::vector<std::uint8_t> wav, int formatTag, int channels, int sampleRate) {
  // Overwrites the format tag, channel count and sample rate at their little-endian offsets in a
  // 44-byte header. Byte rate and block align are left as they were, so they no longer agree;
  // `wav` must be at least 28 bytes long.
  auto put = [&wav](std::size_t at, std::uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x >> (8 * i) & 0xFF);
  };
  put(20, static_cast<std::uint32_t>(formatTag), 2);
  put(22, static_cast<std::uint32_t>(channels), 2);
  put(24, static_cast<std::uint32_t>(sampleRate), 4);
  return wav;
}

std::vector<std::uint8_t> NoiseBytes(std::size_t n, std::uint32_t seed) {
  std::vector<std::uint8_t> v(n);
  std::uint32_t x = seed;
  for (auto& b : v) {
    x = x * 1664525u + 1013904223u;
    // A linear congruential step that wraps modulo 2^32. The top byte is taken because the low
    // bits of such a generator repeat with short periods.
    b = static_cast<std::uint8_t>(x >> 24);
  }
  // No sync word nor tag of any sound format at the start.
  if (!v.empty()) v[0] = 0x5A;
  return v;
}

std::vector<std::uint8_t> MakeToneWav(const ToneSpec& spec) {
  const int bytesPerSample = spec.bitsPerSample / 8;
  const int blockAlign = bytesPerSample * spec.channels;
  // 1.0 s at 22050 Hz gives 22050 frames; at 16-bit mono, dataSize is 44100 bytes.
  const auto frames = static_cast<std::uint32_t>(std::lround(spec.seconds * spec.sampleRate));
  const std::uint32_t dataSize = frames * static_cast<std::uint32_t>(blockAlign);
  std::vector<std::uint8_t> v;
  PutTag(v, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and
  // 8 for the data chunk's header make 36, plus the samples.
  Put32(v, 36 + dataSize);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  Put32(v, 16);
  // Format chunk length 16 above, then format 1, plain PCM.
  Put16(v, 1);
  Put16(v, static_cast<std::uint32_t>(spec.channels));
  Put32(v, static_cast<std::uint32_t>(spec.sampleRate));
  Put32(v, static_cast<std::uint32_t>(spec.sampleRate * blockAlign));
  Put16(v, static_cast<std::uint32_t>(blockAlign));
  Put16(v, static_cast<std::uint32_t>(spec.bitsPerSample));
  PutTag(v, "data");
  Put32(v, dataSize);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double s = spec.amplitude * std::sin(2 * std::numbers::pi * spec.frequency * i / spec.sampleRate);
    for (int c = 0; c < spec.channels; ++c) {
      if (spec.bitsPerSample == 8) {
        // 8-bit samples are unsigned around 128, 16-bit ones signed. Amplitude 0.5 peaks at 192
        // (128 + 63.5, rounded) or 16384.
        v.push_back(static_cast<std::uint8_t>(std::lround(128 + s * 127)));
      } else {
        Put16(v, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
      }
    }
  }
  return v;
}

std::string AsBytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<std::uint8_t> MakeMidi(const std::vector<MidiNote>& notes, int program, std::uint32_t microsPerQuarter,
                                   std::uint16_t division) {
  std::vector<std::uint8_t> track;
  // Tempo meta event at delta 0: FF 51, length 3, then the microseconds per quarter note, high
  // byte first.
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
  track.push_back(static_cast<std::uint8_t>(microsPerQuarter >> 16));
  track.push_back(static_cast<std::uint8_t>(microsPerQuarter >> 8));
  track.push_back(static_cast<std::uint8_t>(microsPerQuarter));
  // Program change on channel 0 at delta 0.
  track.insert(track.end(), {0x00, 0xC0, static_cast<std::uint8_t>(program)});
  for (const MidiNote& n : notes) {
    PutVlq(track, 0);
    // Each note-on comes at delta 0 after the previous note-off, and its note-off comes
    // lengthTicks later, so the notes play one after another and never overlap.
    track.insert(track.end(), {0x90, static_cast<std::uint8_t>(n.key), static_cast<std::uint8_t>(n.velocity)});
    PutVlq(track, n.lengthTicks);
    track.insert(track.end(), {0x80, static_cast<std::uint8_t>(n.key), 0x00});
  }
  // The end-of-track meta event closes the track.
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> v;
  PutTag(v, "MThd");
  PutBe32(v, 6);
  // Format 0, one track.
  v.insert(v.end(), {0x00, 0x00, 0x00, 0x01});
  v.push_back(static_cast<std::uint8_t>(division >> 8));
  v.push_back(static_cast<std::uint8_t>(division & 0xFF));
  PutTag(v, "MTrk");
  // The track length is taken once the whole track is built, so the header matches the bytes that
  // follow.
  PutBe32(v, static_cast<std::uint32_t>(track.size()));
  v.insert(v.end(), track.begin(), track.end());
  return v;
}

}  // namespace vx::test
