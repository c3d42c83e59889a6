#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace vx::platform {
namespace {

// The mixing thread's place among the machine's threads, as a sound server gives its own and
// its clients' audio threads: real-time round robin at a client's level, else a raised nice.
constexpr int kRealTimeLevel = 20;
constexpr int kRaisedNice = -11;

// Runs on the mixing thread before each block is handed on; raises that thread once.
void RaiseMixingThread(int /*channel*/, void* /*stream*/, int /*length*/, void* /*data*/) {
  thread_local bool raised = false;
  if (raised) return;
  raised = true;
  RaiseAudioThread();
}

}  // namespace

AudioThreadPriority RaiseAudioThread() {
  sched_param realTime{};
  realTime.sched_priority = std::clamp(kRealTimeLevel, sched_get_priority_min(SCHED_RR), sched_get_priority_max(SCHED_RR));
  if (pthread_setschedparam(pthread_self(), SCHED_RR, &realTime) == 0) return AudioThreadPriority::kRealTime;
  // Refused: the highest nice level the system allows this process (RLIMIT_NICE), up to a
  // sound server's; refused too, the thread stays as it is.
  const auto thread = static_cast<id_t>(gettid());
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, thread);
  if (errno != 0) return AudioThreadPriority::kUnchanged;
  int allowed = kRaisedNice;
  rlimit limit{};
  if (getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    allowed = std::max(kRaisedNice, 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40)));
  for (const int nice : {kRaisedNice, allowed}) {
    if (nice < now && setpriority(PRIO_PROCESS, thread, nice) == 0) return AudioThreadPriority::kRaisedNice;
  }
  return now < 0 ? AudioThreadPriority::kRaisedNice : AudioThreadPriority::kUnchanged;
}

SdlAudio::SdlAudio() : SdlAudio(Settings{}) {}
SdlAudio::SdlAudio(Settings settings) : settings_(std::move(settings)) {}

SdlAudio::~SdlAudio() {
  while (users_ > 0) Release();
}

bool SdlAudio::Acquire() {
  if (users_ > 0) {
    ++users_;
    return true;
  }
  // The programs end on SIGTERM (closed by another program); SDL must not take that signal over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    lastError_ = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
  std::error_code ec;
  if (!settings_.soundFont.empty() && std::filesystem::exists(settings_.soundFont, ec))
    Mix_SetSoundFonts(settings_.soundFont.c_str());
  if (Mix_OpenAudioDevice(settings_.rate, AUDIO_S16SYS, 2, settings_.chunkFrames, nullptr, 0) != 0) {
    lastError_ = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Every block passes this effect on the mixing thread, whichever of the sound buffers, the
  // music or the MP3 player fills it.
  Mix_RegisterEffect(MIX_CHANNEL_POST, &RaiseMixingThread, nullptr, nullptr);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  rate_ = frequency;
  stereo16_ = format == AUDIO_S16SYS && channels == 2;
  users_ = 1;
  musicOwner_ = nullptr;
  return true;
}

void SdlAudio::SetMusicOwner(const void* owner) {
  if (hookOwner_ && hookOwner_ != owner) {
    Mix_HookMusic(nullptr, nullptr);  // returns once the mixing thread is out of the feed
    hookOwner_ = nullptr;
  }
  musicOwner_ = owner;
}

void SdlAudio::HookMusic(const void* owner, MusicMix mix, void* data) {
  if (users_ == 0) return;
  SetMusicOwner(owner);
  Mix_HaltMusic();  // the mixer's own music would go on unheard
  Mix_HookMusic(mix, data);
  hookOwner_ = owner;
}

void SdlAudio::UnhookMusic(const void* owner) {
  if (hookOwner_ != owner || owner == nullptr) return;
  Mix_HookMusic(nullptr, nullptr);
  hookOwner_ = nullptr;
  if (musicOwner_ == owner) musicOwner_ = nullptr;
}

void SdlAudio::Release() {
  if (users_ == 0) return;
  if (--users_ > 0) return;
  if (hookOwner_) Mix_HookMusic(nullptr, nullptr);
  hookOwner_ = nullptr;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  musicOwner_ = nullptr;
}

}  // namespace vx::platform
