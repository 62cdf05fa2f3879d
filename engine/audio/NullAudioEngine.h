#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Plays nothing. Every call is written to calls() as one line, for instance
// "playEffect sound/a.mp3 loop=0 -> 3", "stopEffect 3", "playMusic title.mp3 loop=1",
// "musicVolume 0.5", and the player keeps the state a real one would have: which effects
// play (they never end by themselves), which track plays, what is preloaded.
class NullAudioEngine : public AudioEngine {
 public:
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
  bool isMusicPlaying() const override { return !musicPath_.empty() && !musicPaused_; }

  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  // The track that plays or is paused; empty when stopped.
  const std::string& musicPath() const { return musicPath_; }
  bool isEffectPlaying(AudioHandle handle) const;
  bool isEffectPaused(AudioHandle handle) const;
  std::string effectPath(AudioHandle handle) const;
  bool isEffectPreloaded(const std::string& path) const { return preloadedEffects_.count(path) > 0; }
  bool isMusicPreloaded(const std::string& path) const { return preloadedMusic_.count(path) > 0; }

 protected:
  void applyMusicVolume(float volume) override;
  void applyEffectsVolume(float volume) override;

 private:
  struct Effect {
    std::string path;
    bool paused = false;
  };
  void record(std::string line) { calls_.push_back(std::move(line)); }

  std::vector<std::string> calls_;
  std::map<AudioHandle, Effect> effects_;
  AudioHandle nextHandle_ = 1;
  std::string musicPath_;
  bool musicPaused_ = false;
  std::set<std::string> preloadedEffects_;
  std::set<std::string> preloadedMusic_;
};

}  // namespace engine
