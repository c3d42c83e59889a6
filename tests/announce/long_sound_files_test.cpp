// Sound files as long as a real installation holds them, through the real flight window,
// the real clock and event pump, SDL sound and a running fs-standin: a recording of 70 MiB
// (a quarter of an hour at 22 kHz stereo) loads and loops as the wiper's sound, and an MP3
// track of 70 MiB (an hour of background music) plays, taken from its file as it plays. A
// file beyond its kind's limit is told in a box that says it is too large, its size and the
// limit, and stays as it was; its sound does not play. A recording the sound system cannot
// play (a header of 0 or 255 channels or rate 0, ADPCM it does not decode, bytes of no
// sound file) and a damaged MP3 track are told likewise, naming the file and why.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "announce/frm_sound.h"
#include "mainwindow/start_lists.h"
#include "platform/mp3_player.h"
#include "support/real_flight_program.h"
#include "support/sound_files.h"
#include "support/standin_process.h"
#include "support/temp_dir.h"

namespace vx::announce {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

QApplication& App() {
  static int argc = 1;
  static char name[] = "long_sound_files_test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

void PutLittleEndian(std::string& bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A recording of `size` bytes: the header of 22,050 Hz 16-bit stereo PCM whose data fill
// the file, and silence (the file is sparse).
void WriteLongRecording(const fs::path& file, std::uint64_t size) {
  std::string header = "RIFF";
  PutLittleEndian(header, size - 8, 4);
  header += "WAVEfmt ";
  PutLittleEndian(header, 16, 4);
  PutLittleEndian(header, 1, 2);          // PCM
  PutLittleEndian(header, 2, 2);          // stereo
  PutLittleEndian(header, 22050, 4);
  PutLittleEndian(header, 22050 * 4, 4);  // bytes a second
  PutLittleEndian(header, 4, 2);          // bytes a frame
  PutLittleEndian(header, 16, 2);
  header += "data";
  PutLittleEndian(header, size - 44, 4);
  std::ofstream(file, std::ios::binary) << header;
  fs::resize_file(file, size);
}

// An MP3 track of `size` bytes: half a minute of silent MPEG-1 layer III frames (128 kbit/s,
// 44.1 kHz, stereo: 417 bytes each), then nothing but the file's length (it is sparse).
void WriteLongTrack(const fs::path& file, std::uint64_t size) {
  std::string frame(417, '\0');
  frame[0] = '\xFF';
  frame[1] = '\xFB';
  frame[2] = '\x90';
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < 1150; ++i) out << frame;
  out.close();
  fs::resize_file(file, size);
}

enum class Kind { Recording, Track };

struct LongFile {
  const char* name;
  Kind kind;
  std::uint64_t size;  // of a long file; 0: the file holds `bytes`
  // What the box says first: its heading, the file, and its size against the limit; empty:
  // no box, and the sound plays.
  const char* told;
  std::vector<std::uint8_t> (*bytes)() = nullptr;
};
void PrintTo(const LongFile& f, std::ostream* os) { *os << f.name; }

// The wiper's loop, and the one track of the background music.
constexpr const char* kRecording = "Wav/Etc/ワイパー音/wip_m.wav";
constexpr const char* kTrack = "mp3/long.mp3";

const LongFile kLongFiles[] = {
    {"RecordingOf70MiB", Kind::Recording, 70 * kMiB, ""},
    {"RecordingBeyondItsLimit", Kind::Recording, (std::uint64_t{1} << 30) + 1,
     "ファイルが大きすぎます。\n\n音声ファイル「 {} 」を読み込めません。\nファイルが大きすぎます（1,073,741,825 バイト。"
     "読み込むのは 1,073,741,824 バイトまでです）。"},
    {"TrackOf70MiB", Kind::Track, 70 * kMiB, ""},
    {"TrackBeyondItsLimit", Kind::Track, (std::uint64_t{4} << 30) + 1,
     "ファイルが大きすぎます。\n\n音楽ファイル「 {} 」を読み込めません。\nファイルが大きすぎます（4,294,967,297 バイト。"
     "読み込むのは 4,294,967,296 バイトまでです）。"},
    {"RecordingOfNoChannels", Kind::Recording, 0,
     "ファイル形式が不正です。\n\n音声ファイル「 {} 」を読み込めません。\nチャンネル数が 0 です（鳴らせるのは 1 から 8 "
     "チャンネルまでです）。\n\nこの音声は鳴りません。",
     [] { return test::WithHeader(test::MakeToneWav({}), 1, 0, 22050); }},
    {"RecordingOf255Channels", Kind::Recording, 0,
     "ファイル形式が不正です。\n\n音声ファイル「 {} 」を読み込めません。\nチャンネル数が 255 です（鳴らせるのは 1 から 8 "
     "チャンネルまでです）。",
     [] { return test::WithHeader(test::MakeToneWav({}), 1, 255, 22050); }},
    {"RecordingOfRateZero", Kind::Recording, 0,
     "ファイル形式が不正です。\n\n音声ファイル「 {} 」を読み込めません。\nサンプリング周波数が 0 Hz です（鳴らせるのは 1 "
     "から 384000 Hz までです）。",
     [] { return test::WithHeader(test::MakeToneWav({}), 1, 1, 0); }},
    {"RecordingInAdpcm", Kind::Recording, 0,
     "ファイル形式が不正です。\n\n音声ファイル「 {} 」を読み込めません。\n音声の符号化方式 Microsoft ADPCM（形式番号 2、"
     "1 チャンネル、22050 Hz、16 ビット）を鳴らせません。PCM の WAV ファイルにしてください。",
     [] { return test::WithHeader(test::MakeToneWav({}), 2, 1, 22050); }},
    {"RecordingOfNoiseBytes", Kind::Recording, 0,
     "ファイル形式が不正です。\n\n音声ファイル「 {} 」を読み込めません。\nWAV ファイル（RIFF WAVE）ではありません。",
     [] { return test::NoiseBytes(4096); }},
    {"DamagedTrack", Kind::Track, 0,
     "ErrNo : 3 Open Error\n\n音楽ファイル「 {} 」を読み込めません。\nMP3 として読めません（ファイルが壊れているか、MP3 "
     "ではありません）。\n\nこの曲は鳴りません。",
     [] { return test::NoiseBytes(40000, 7); }},
};

class LongSoundFiles : public ::testing::TestWithParam<LongFile> {};

// The flight starts with the file in place (the recordings load as the flight window
// opens); the user starts the wiper and the background music.
TEST_P(LongSoundFiles, PlayOrAreToldTooLargeWithTheirSizeAndTheLimit) {
  const LongFile& row = GetParam();
  App();
  test::StandinProcess standin({"--start", "2024-05-01 09:30:00"});
  ASSERT_TRUE(standin.Running());
  test::TempDir base;
  const fs::path file = base.Path() / (row.kind == Kind::Recording ? kRecording : kTrack);
  fs::create_directories(file.parent_path());
  if (row.bytes) {
    const std::vector<std::uint8_t> bytes = row.bytes();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  } else if (row.kind == Kind::Recording) {
    WriteLongRecording(file, row.size);
  } else {
    WriteLongTrack(file, row.size);
  }
  test::RealFlightProgram program(standin, base.Path());
  auto& pro = program.pro;
  auto& e = pro.engine;
  std::vector<std::string> unexpected;
  program.boxes.onUnexpected = [&](const std::string& what) { unexpected.push_back(what); };
  // MP3 music, its list made as the main window makes it.
  e.BgmMode = "MP3";
  mainwindow::BuildBgmPlaylist(pro);
  ASSERT_EQ(e.BgmPlaylist.count, row.kind == Kind::Track ? 1 : 0);

  program.window->OpenFlightWindow();
  ASSERT_TRUE(program.window->Loaded());
  e.AnnounceRequest = 55;  // the wiper: its start (not there), then its loop
  ASSERT_TRUE(program.RunUntil([&] { return e.AnnounceRequest == 0; }, 5000ms));
  e.AnnounceRequest = 50;  // the background music
  ASSERT_TRUE(program.RunUntil([&] { return e.AnnounceRequest == 0 && !pro.flight.BgmStarting; }, 10000ms));

  const bool recordingPlays = pro.svc.sound->IsPlaying(e.SoundSlotBuffer[2]);
  const bool trackPlays = pro.svc.mp3->State() == platform::kMp3Playing;
  const std::string told = row.told;
  if (told.empty()) {
    EXPECT_EQ(unexpected, std::vector<std::string>{});
    EXPECT_TRUE(row.kind == Kind::Recording ? recordingPlays : trackPlays);
    if (row.kind == Kind::Track) {
      EXPECT_EQ(program.window->tbxBGM番号.Text(), "No.1/1");
      EXPECT_EQ(program.window->tbxBGM名.Text(), "long.mp3");
    }
  } else {
    ASSERT_EQ(program.boxes.shown.size(), 1u) << testing::PrintToString(unexpected);
    const std::string expected = told.substr(0, told.find("{}")) + file.string() + told.substr(told.find("{}") + 2);
    EXPECT_EQ(program.boxes.shown[0].text.substr(0, expected.size()), expected) << program.boxes.shown[0].text;
    EXPECT_EQ(program.boxes.shown[0].title, "VexlorPro");
    EXPECT_FALSE(recordingPlays || trackPlays);
  }
  if (!row.bytes) {
    EXPECT_EQ(fs::file_size(file), row.size) << "the file was changed";
  }

  program.window->buttonExit.PerformClick();
  EXPECT_FALSE(program.window->Loaded());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LongSoundFiles, ::testing::ValuesIn(kLongFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::announce
