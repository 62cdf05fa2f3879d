/*
 * Plays sound through SDL_mixer. Effects and music are loaded on first use into two caches keyed
 * by the path the caller gave, and the engine frees what they hold. Each started effect gets a
 * fresh handle, noted in channelHandles_ under its mixer channel; later calls on the handle go
 * through channelOf to find that channel again. open brings up SDL audio and the mixer before an
 * engine exists, and the destructor takes both down.
 */
#include "engine/audio/SdlAudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

constexpr int kEffectChannels = 32;

// Adding a half rounds to the nearest step: with a maximum of 128, 0.3 gives 38.4 + 0.5 = 38.9,
// cut to 38. The input must already lie in 0..1.
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// The full path of a sound file, or empty (reported once) when it is missing.
std::string soundFile(const std::string& path) {
  std::string full = FileUtils::shared().fullPath(path);
  if (full.empty()) logOnce(LogLevel::Warning, "sound:" + path, "sound file not found: " + path);
  return full;
}

// The cached sound data of `path`, loaded on first use; nothing (reported once) when the file is
// missing or unreadable.
template <typename Data, typename Load>
Data* loadCached(std::map<std::string, Data*>& cache, const std::string& path, Load load) {
  // Only successful loads are cached. A failed path is tried again at each call, while its warning
  // shares one log key and so appears once.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string full = soundFile(path);
  if (full.empty()) return nullptr;
  Data* data = load(full.c_str());
  if (!data) {
    logOnce(LogLevel::Warning, "sound:" + path, "cannot read sound file " + path + ": " + Mix_GetError());
    return nullptr;
  }
  cache.emplace(path, data);
  return data;
}

// The sound library prints its own errors on the terminal ("ALSA lib ... cannot find card"), a
// handful at every start on a machine without a sound card, where the client then plays without
// sound as it says once. Its lines go to the log at debug level instead.
void soundLibraryError(const char* file, int line, const char* function, int code, const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  // Bounded by the buffer: a longer message is cut off and still terminated.
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  logDebug(std::string("sound library: ") + (file ? file : "") + ":" + std::to_string(line) + " " +
           (function ? function : "") + ": " + text + (code != 0 ? std::string(" (") + snd_strerror(code) + ")" : ""));
}

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open(std::string* error) {
  // Installed before the device is opened, since opening it is what can produce these messages.
  snd_lib_error_set_handler(soundLibraryError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    // The audio subsystem was already started above, so a failure here has to shut it down again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  Mix_AllocateChannels(kEffectChannels);
  return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

// Every channel starts with 0, meaning that no effect was started on it.
SdlAudioEngine::SdlAudioEngine() : channelHandles_(kEffectChannels, 0) {}

SdlAudioEngine::~SdlAudioEngine() {
  // Playback stops before the data it reads is freed, and the data is freed before the mixer
  // closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
  for (auto& [path, track] : tracks_) Mix_FreeMusic(track);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioEngine::effect(const std::string& path) {
  return loadCached(effects_, path, [](const char* file) { return Mix_LoadWAV(file); });
}

Mix_Music* SdlAudioEngine::music(const std::string& path) { return loadCached(tracks_, path, Mix_LoadMUS); }

void SdlAudioEngine::preloadEffect(const std::string& path) { effect(path); }
void SdlAudioEngine::preloadMusic(const std::string& path) { music(path); }

void SdlAudioEngine::unloadEffect(const std::string& path) {
  auto it = effects_.find(path);
  if (it == effects_.end()) return;
  // The chunk must be freed while the entry still exists, as the cache holds the pointer to it.
  Mix_FreeChunk(it->second);  // halts the channels that play it
  effects_.erase(it);
}

AudioHandle SdlAudioEngine::playEffect(const std::string& path, bool loop) {
  Mix_Chunk* chunk = effect(path);
  if (!chunk) return 0;
  // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays once.
  // When all 32 channels are busy the call returns -1, and the effect is dropped with handle 0.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kEffectChannels) {
    logOnce(LogLevel::Warning, "sound:channels", std::string("cannot play an effect: ") + Mix_GetError());
    return 0;
  }
  // Sets the volume on the channel just taken, so the effect starts from the stored setting.
  Mix_Volume(channel, mixerVolume(effectsVolume()));
  AudioHandle handle = nextHandle_++;
  // Overwriting the entry retires the handle of the effect that used this channel before, so
  // stopping that old handle cannot hit the new effect.
  channelHandles_[static_cast<size_t>(channel)] = handle;
  return handle;
}

int SdlAudioEngine::channelOf(AudioHandle handle) const {
  // Unused channels hold 0, so without this check handle 0 would match one of them.
  if (handle == 0) return -1;
  for (int channel = 0; channel < kEffectChannels; ++channel) {
    // Entries are not cleared when an effect ends, so the mixer is asked whether the channel is
    // still active. A paused channel counts as playing there, which lets resumeEffect find it.
    if (channelHandles_[static_cast<size_t>(channel)] == handle) return Mix_Playing(channel) ? channel : -1;
  }
  return -1;
}

void SdlAudioEngine::stopEffect(AudioHandle handle) {
  if (int channel = channelOf(handle); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioEngine::pauseEffect(AudioHandle handle) {
  if (int channel = channelOf(handle); channel >= 0) Mix_Pause(channel);
}

void SdlAudioEngine::resumeEffect(AudioHandle handle) {
  if (int channel = channelOf(handle); channel >= 0) Mix_Resume(channel);
}

void SdlAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }
void SdlAudioEngine::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioEngine::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioEngine::playMusic(const std::string& path, bool loop) {
  // The old track stops before the new one is looked up, so a missing file leaves silence.
  Mix_HaltMusic();
  Mix_Music* track = music(path);
  if (!track) return;
  currentTrack_ = path;
  if (Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
    logOnce(LogLevel::Warning, "music:" + path, "cannot play " + path + ": " + Mix_GetError());
  }
}

void SdlAudioEngine::stopMusic(bool releaseData) {
  Mix_HaltMusic();
  if (!releaseData) return;
  // currentTrack_ survives a stop without release, so a later stop with release can still free
  // that track.
  if (auto it = tracks_.find(currentTrack_); it != tracks_.end()) {
    Mix_FreeMusic(it->second);
    tracks_.erase(it);
  }
  currentTrack_.clear();
}

void SdlAudioEngine::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioEngine::resumeMusic() { Mix_ResumeMusic(); }
// The mixer reports paused music as playing, hence the second test.
bool SdlAudioEngine::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioEngine::applyMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }
// Channel -1 changes all channels at once, including effects already playing.
void SdlAudioEngine::applyEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

}  // namespace engine
