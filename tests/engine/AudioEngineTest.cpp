/*
 * Checks the audio interface with two players: one that only keeps state and a list of calls, and
 * one that plays through SDL. The first is tested directly and also as the fallback when SDL finds
 * no sound driver. The SDL player runs on SDL's dummy driver with a generated WAV file in a
 * temporary folder, so neither a sound device nor stored audio is needed. The driver must be
 * chosen before the engine is created, because SDL reads the variable when its audio starts.
 */
#include "engine/audio/NullAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/platform/FileUtils.h"

#include "CapturedLog.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using engine::AudioBackend;
using engine::NullAudioEngine;

// A short silent mono 16-bit PCM WAV file.
std::string silentWav() {
  // A tenth of a second: 2205 samples of 2 bytes make 4410 bytes of data.
  const std::uint32_t rate = 22050, samples = 2205, dataBytes = samples * 2;
  std::string wav;
  // WAV numbers are little-endian, so the lowest byte is written first whatever the host's byte
  // order.
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
  auto put16 = [&](std::uint16_t v) { wav += static_cast<char>(v & 0xFF); wav += static_cast<char>(v >> 8); };
  wav += "RIFF";
  // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // header, then the samples.
  put32(36 + dataBytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(dataBytes);
  wav.append(dataBytes, '\0');
  return wav;
}

// Selects SDL's sound driver for one test and restores the search list afterwards.
struct SoundDriver {
  // Initialized before the constructor body, so it holds the list as it was before the test adds
  // its folder. Declared first in a test, the object is destroyed last, after the audio engine and
  // the temporary folder.
  std::vector<std::string> searchPaths = engine::FileUtils::shared().searchPaths();
  explicit SoundDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~SoundDriver() {
    unsetenv("SDL_AUDIODRIVER");
    engine::FileUtils::shared().setSearchPaths(searchPaths);
  }
};

TEST(NullAudioEngine, KeepsTheStateAPlayerWouldHaveAndRecordsEveryCall) {
  NullAudioEngine audio;
  audio.preloadEffect("e/a.mp3");
  engine::AudioHandle a = audio.playEffect("e/a.mp3");
  engine::AudioHandle b = audio.playEffect("e/b.mp3", true);
  EXPECT_NE(a, b);
  EXPECT_NE(a, 0u);
  audio.stopEffect(a);
  audio.pauseAllEffects();
  audio.playMusic("UI/title.mp3");
  audio.setMusicVolume(1.5f);
  // Volumes are clamped to 0 to 1, and the call list below shows the clamped values, not the ones
  // passed in.
  audio.setEffectsVolume(-2.0f);

  EXPECT_FALSE(audio.isEffectPlaying(a));
  // Only `b` can be paused here, since `a` was stopped before pauseAllEffects.
  EXPECT_TRUE(audio.isEffectPaused(b));
  EXPECT_EQ(audio.effectPath(b), "e/b.mp3");
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicPath(), "UI/title.mp3");
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_EQ(audio.effectsVolume(), 0.0f);
  EXPECT_EQ(audio.calls(), (std::vector<std::string>{
                               "preloadEffect e/a.mp3", "playEffect e/a.mp3 loop=0 -> 1",
                               "playEffect e/b.mp3 loop=1 -> 2", "stopEffect 1", "pauseAllEffects",
                               "playMusic UI/title.mp3 loop=1", "musicVolume 1", "effectsVolume 0"}));

  audio.unloadEffect("e/b.mp3");  // stops where it plays
  EXPECT_FALSE(audio.isEffectPaused(b));
  audio.stopMusic(true);
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(SdlAudioEngine, WithoutASoundDeviceFallsBackToTheNullPlayerWithOneLine) {
  SoundDriver driver("no_such_driver");
  CapturedLog log;
  auto audio = engine::createAudioEngine(AudioBackend::Sdl);
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<NullAudioEngine*>(audio.get()), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  audio->playMusic("anything.mp3");  // and it answers every call
  // The null player gives a handle even for a file that does not exist, where the SDL player
  // returns 0.
  EXPECT_NE(audio->playEffect("anything.mp3"), 0u);
}

TEST(SdlAudioEngine, PlaysThroughTheSearchListAndIgnoresMissingFiles) {
  SoundDriver driver("dummy");
  TempFolder temp;
  temp.write("sound/e/click.wav", silentWav());
  engine::FileUtils::shared().insertSearchPathAtHead(temp.path.string());

  CapturedLog log;
  auto audio = engine::createAudioEngine(AudioBackend::Sdl);
  // Without this check a fallback to the null player would let much of the test pass without SDL;
  // the log line says why it happened.
  ASSERT_EQ(dynamic_cast<NullAudioEngine*>(audio.get()), nullptr) << (log.lines.empty() ? "" : log.lines[0]);

  audio->preloadEffect("sound/e/click.wav");
  // Looped, because the clip lasts a tenth of a second and could end before the calls below reach
  // it.
  engine::AudioHandle first = audio->playEffect("sound/e/click.wav", true);
  engine::AudioHandle second = audio->playEffect("sound/e/click.wav", true);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, first);
  audio->stopEffect(first);
  audio->stopEffect(first);  // already stopped
  audio->pauseEffect(second);
  audio->resumeEffect(second);

  audio->playMusic("sound/e/click.wav", true);
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->pauseMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
  // Resumed first, so that the later false comes from stopMusic and not from the pause.
  audio->resumeMusic();
  audio->setMusicVolume(0.5f);
  audio->stopMusic(true);
  EXPECT_FALSE(audio->isMusicPlaying());
  audio->unloadEffect("sound/e/click.wav");  // while `second` still loops
  // Covers everything so far: neither the second stop nor unloading a playing effect may log a
  // line.
  EXPECT_TRUE(log.lines.empty());

  EXPECT_EQ(audio->playEffect("sound/e/missing.mp3"), 0u);
  EXPECT_EQ(audio->playEffect("sound/e/missing.mp3"), 0u);
  audio->playMusic("sound/UI/missing.mp3");
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_EQ(log.lines.size(), 2u);  // each missing file once
}

}  // namespace
