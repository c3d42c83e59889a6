#pragma once
// Sound files made by the tests themselves: sine-tone WAV images and small MIDI songs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx::test {

struct ToneSpec {
  int sampleRate = 22050;
  int channels = 1;
  int bitsPerSample = 16;
  double seconds = 1.0;
  double frequency = 1000.0;
  double amplitude = 0.5;  // of full scale
};

// A PCM WAV image of a sine tone (every channel the same).
std::vector<std::uint8_t> MakeToneWav(const ToneSpec& spec);
// A WAV image whose header says otherwise than its samples, as a damaged or foreign file
// does: its format number, channel count and rate put over those of `wav` (a MakeToneWav
// image; its 16-byte format chunk stays 16 bytes).
std::vector<std::uint8_t> WithHeader(std::vector<std::uint8_t> wav, int formatTag, int channels, int sampleRate);
// `n` bytes that are no sound file of any kind (the same for the same seed).
std::vector<std::uint8_t> NoiseBytes(std::size_t n, std::uint32_t seed = 1);
// The same as a string of bytes, for writing with TempDir::WriteBytes.
std::string AsBytes(const std::vector<std::uint8_t>& v);

struct MidiNote {
  int key = 60;
  int velocity = 100;
  std::uint32_t lengthTicks = 480;
};

// A format-0 MIDI file: program `program` on channel 0, the notes one after another,
// at `microsPerQuarter` (tempo) and `division` ticks per quarter note.
std::vector<std::uint8_t> MakeMidi(const std::vector<MidiNote>& notes, int program = 0,
                                   std::uint32_t microsPerQuarter = 500000, std::uint16_t division = 480);

}  // namespace vx::test
