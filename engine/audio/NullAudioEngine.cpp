/*
 * Simulates a sound player in memory. The calls that change playback, preloading or volume first
 * append a line to the call log and then update the maps and flags that the queries read. Files
 * are not looked up, so any path can be played and gets a handle.
 */
#include "engine/audio/NullAudioEngine.h"

#include <sstream>

namespace engine {
namespace {

// Stream formatting drops trailing zeros: 0.5 is logged as "0.5", where std::to_string would give
// "0.500000".
std::string volumeText(float volume) {
  std::ostringstream text;
  text << volume;
  return text.str();
}

}  // namespace

void NullAudioEngine::preloadEffect(const std::string& path) {
  record("preloadEffect " + path);
  preloadedEffects_.insert(path);
}

void NullAudioEngine::unloadEffect(const std::string& path) {
  record("unloadEffect " + path);
  preloadedEffects_.erase(path);
  // Several handles may play the same path, so the whole map is searched and each match is
  // dropped.
  std::erase_if(effects_, [&](const auto& entry) { return entry.second.path == path; });
}

void NullAudioEngine::preloadMusic(const std::string& path) {
  record("preloadMusic " + path);
  preloadedMusic_.insert(path);
}

AudioHandle NullAudioEngine::playEffect(const std::string& path, bool loop) {
  // Handles count up from 1, which keeps 0 free to mean no effect. The number is taken before the
  // record so that the log line can include it.
  AudioHandle handle = nextHandle_++;
  record("playEffect " + path + " loop=" + (loop ? "1" : "0") + " -> " + std::to_string(handle));
  effects_[handle] = Effect{path};
  return handle;
}

void NullAudioEngine::stopEffect(AudioHandle handle) {
  record("stopEffect " + std::to_string(handle));
  // An unknown or already stopped handle is still logged, but erasing it changes nothing.
  effects_.erase(handle);
}

void NullAudioEngine::pauseEffect(AudioHandle handle) {
  record("pauseEffect " + std::to_string(handle));
  if (auto it = effects_.find(handle); it != effects_.end()) it->second.paused = true;
}

void NullAudioEngine::resumeEffect(AudioHandle handle) {
  record("resumeEffect " + std::to_string(handle));
  if (auto it = effects_.find(handle); it != effects_.end()) it->second.paused = false;
}

void NullAudioEngine::stopAllEffects() {
  record("stopAllEffects");
  effects_.clear();
}

void NullAudioEngine::pauseAllEffects() {
  record("pauseAllEffects");
  for (auto& [handle, effect] : effects_) effect.paused = true;
}

void NullAudioEngine::resumeAllEffects() {
  record("resumeAllEffects");
  for (auto& [handle, effect] : effects_) effect.paused = false;
}

void NullAudioEngine::playMusic(const std::string& path, bool loop) {
  record("playMusic " + path + " loop=" + (loop ? "1" : "0"));
  musicPath_ = path;
  musicPaused_ = false;
}

void NullAudioEngine::stopMusic(bool releaseData) {
  record(std::string("stopMusic release=") + (releaseData ? "1" : "0"));
  // The path is the key into the preloaded set, so this has to happen before it is cleared.
  if (releaseData) preloadedMusic_.erase(musicPath_);
  musicPath_.clear();
  musicPaused_ = false;
}

void NullAudioEngine::pauseMusic() {
  record("pauseMusic");
  // Without a track there is nothing to pause, and the flag stays false.
  if (!musicPath_.empty()) musicPaused_ = true;
}

void NullAudioEngine::resumeMusic() {
  record("resumeMusic");
  musicPaused_ = false;
}

bool NullAudioEngine::isEffectPlaying(AudioHandle handle) const {
  auto it = effects_.find(handle);
  // A stopped handle is neither playing nor paused: both queries return false for it.
  return it != effects_.end() && !it->second.paused;
}

bool NullAudioEngine::isEffectPaused(AudioHandle handle) const {
  auto it = effects_.find(handle);
  return it != effects_.end() && it->second.paused;
}

std::string NullAudioEngine::effectPath(AudioHandle handle) const {
  auto it = effects_.find(handle);
  return it == effects_.end() ? std::string() : it->second.path;
}

void NullAudioEngine::applyMusicVolume(float volume) { record("musicVolume " + volumeText(volume)); }
void NullAudioEngine::applyEffectsVolume(float volume) { record("effectsVolume " + volumeText(volume)); }

}  // namespace engine
