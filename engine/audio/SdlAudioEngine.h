#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Sound through SDL_mixer: effects on a fixed set of mixing channels, one music track.
class SdlAudioEngine : public AudioEngine {
 public:
  // Opens the sound device; nothing (and the reason in `error`) when there is none.
  static std::unique_ptr<SdlAudioEngine> open(std::string* error);
  ~SdlAudioEngine() override;

  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  void preloadMusic(const std::string& path) override;

  AudioHandle playEffect(const std::string& path, bool loop = false) override;
  void stopEffect(AudioHandle handle) override;
  void pauseEffect(AudioHandle handle) override;
  void resumeEffect(AudioHandle handle) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

  void playMusic(const std::string& path, bool loop = true) override;
  void stopMusic(bool releaseData = false) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;

 protected:
  void applyMusicVolume(float volume) override;
  void applyEffectsVolume(float volume) override;

 private:
  SdlAudioEngine();
  Mix_Chunk* effect(const std::string& path);
  _Mix_Music* music(const std::string& path);
  // The channel that still plays the effect of `handle`, or -1.
  int channelOf(AudioHandle handle) const;

  std::map<std::string, Mix_Chunk*> effects_;
  std::map<std::string, _Mix_Music*> tracks_;
  std::string currentTrack_;
  std::vector<AudioHandle> channelHandles_;  // which handle each channel last started
  AudioHandle nextHandle_ = 1;
};

}  // namespace engine
