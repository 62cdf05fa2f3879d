#pragma once

#include <memory>
#include <string>

namespace engine {

// Identifies one started sound effect; 0 stands for none. Stopping or pausing a handle whose
// effect has ended, or 0, does nothing.
using AudioHandle = unsigned int;

// The sound player: one background-music track at a time and any number of effects. Paths are
// looked up through the shared FileUtils' search list. A missing or unreadable file plays
// nothing (effects then give handle 0) and is reported once.
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;  // also stops it where it plays
  virtual void preloadMusic(const std::string& path) = 0;

  virtual AudioHandle playEffect(const std::string& path, bool loop = false) = 0;
  virtual void stopEffect(AudioHandle handle) = 0;
  virtual void pauseEffect(AudioHandle handle) = 0;
  virtual void resumeEffect(AudioHandle handle) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;

  // Replaces what plays, starting `path` from its beginning.
  virtual void playMusic(const std::string& path, bool loop = true) = 0;
  // With `releaseData` the track's decoded data is dropped as well.
  virtual void stopMusic(bool releaseData = false) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual bool isMusicPlaying() const = 0;

  // Volumes from 0 (silent) to 1 (full); values outside are clamped.
  void setMusicVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }

 protected:
  virtual void applyMusicVolume(float volume) = 0;
  virtual void applyEffectsVolume(float volume) = 0;

 private:
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

enum class AudioBackend {
  Null,  // plays nothing and records every call (tests, headless runs)
  Sdl,   // the sound device through SDL_mixer
};

// An SDL player that cannot open a sound device gives the null player instead, with one
// warning line in the log.
std::unique_ptr<AudioEngine> createAudioEngine(AudioBackend backend);

}  // namespace engine
