/*
 * Holds the volume handling shared by the backends and picks the backend. A volume is clamped and
 * stored before the backend hook gets it, so the getters return the clamped value.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {
namespace {

float clampVolume(float volume) { return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f; }  // NaN gives 0

}  // namespace

void AudioEngine::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  applyMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  applyEffectsVolume(effectsVolume_);
}

std::unique_ptr<AudioEngine> createAudioEngine(AudioBackend backend) {
  if (backend == AudioBackend::Sdl) {
    std::string error;
    // Only a failed open falls through to the null player below, so the caller gets a usable
    // engine either way.
    if (auto sdl = SdlAudioEngine::open(&error)) return sdl;
    logWarning("no sound device (" + error + "); sound is off");
  }
  return std::make_unique<NullAudioEngine>();
}

}  // namespace engine
