/*
 * Checks which music and effects the sound service starts, using an audio engine that records
 * calls instead of playing. The fixture replaces the service's two outside inputs, the random draw
 * and the current stage, with fields that a test sets before calling. Switches and volumes are
 * observed through the recorded calls and the stored settings. The delayed change also needs the
 * director to be ticked, since its fade advances with frames.
 */
#include "app/base/QelSound.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using app::QelSound;

class QelSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    dir = std::filesystem::temp_directory_path() / ("qelsound-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    storage = std::make_unique<engine::KeyValueStore>((dir / "store.json").string());
    app::QelSoundContext context;
    // A draw of 0 means "not set" and gives the lower bound, so results are fixed unless a test
    // chooses a value.
    context.random = [this](int low, int) { return nextDraw ? nextDraw : low; };
    // The field is read at each call, so a test can change the stage without building the service
    // again.
    context.currentTollgateId = [this] { return stage; };
    sound = std::make_unique<QelSound>(audio, *storage, context);
  }
  void TearDown() override {
    // The service goes before the director is reset and the storage folder is removed, as it uses
    // both.
    sound.reset();
    engine::Director::instance().reset();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  engine::NullAudioEngine audio;
  std::unique_ptr<engine::KeyValueStore> storage;
  std::unique_ptr<QelSound> sound;
  int nextDraw = 0;
  int stage = 0;
};

TEST_F(QelSoundTest, MainTracksDoNotReplaceEachOther) {
  const std::string main = QelSound::musicPath("main_name");
  const std::string main1 = QelSound::musicPath("main_name1");
  sound->ChangeMusic(QelSound::musicPath("Login"));
  sound->ChangeMusic(main, true);  // mandatory: always the first main track
  EXPECT_EQ(audio.musicPath(), "sound/UI/Music_main1.mp3");
  // Asking for the second main track while the first plays changes nothing, so moving between main
  // screens does not restart the music.
  sound->ChangeMusic(main1);
  EXPECT_EQ(audio.musicPath(), main);
  sound->ChangeMusic(QelSound::musicPath("Music_jjc"));
  nextDraw = 1;  // a plain call from another track lands on the second main track on a draw of 1
  sound->ChangeMusic(main);
  EXPECT_EQ(audio.musicPath(), main1);
}

TEST_F(QelSoundTest, MusicSwitchRecordsAndRestartsTheTrack) {
  sound->setMusicWork(false);
  // While music is off the request is only remembered: the engine gets no track, but
  // currentMusic() names it for later.
  sound->ChangeMusic(QelSound::musicPath("Music_jjc"));
  EXPECT_EQ(audio.musicPath(), "");
  EXPECT_EQ(sound->currentMusic(), QelSound::musicPath("Music_jjc"));
  // Clears the record so that the playMusic call found below can only come from switching music
  // back on.
  audio.clearCalls();
  sound->setMusicWork(true);
  EXPECT_EQ(audio.musicPath(), QelSound::musicPath("Music_jjc"));
  EXPECT_TRUE(std::find(audio.calls().begin(), audio.calls().end(), "playMusic sound/UI/Music_jjc.mp3 loop=1") !=
              audio.calls().end());
  // The fallback is false, so a true answer proves that the switch was written to storage.
  EXPECT_TRUE(storage->getBool("music_work", false));
}

TEST_F(QelSoundTest, EffectsStopThePreviousUnlessKept) {
  sound->playSound("sound/e/a.mp3");
  const auto first = audio.calls().size();
  sound->playSound("sound/e/b.mp3");
  sound->playSound("sound/e/c.mp3", false, true);
  int playing = 0;
  // The fake engine's handles are small numbers, so 1 to 9 covers the three effects. Starting b
  // stops a, but c is started with the keep flag and leaves b running, which gives 2.
  for (engine::AudioHandle h = 1; h < 10; ++h) playing += audio.isEffectPlaying(h) ? 1 : 0;
  EXPECT_EQ(playing, 2);
  EXPECT_GT(audio.calls().size(), first);

  audio.clearCalls();
  // The name "0" stands for no sound, so neither battle call may reach the engine, not even to
  // stop something.
  sound->playBattleSound("0");
  sound->playBattleSound2("0", true);
  EXPECT_TRUE(audio.calls().empty());
}

TEST_F(QelSoundTest, SwitchesOffStillStartVoicesThatDoNotAsk) {
  sound->setSoundWork(false);
  audio.clearCalls();
  sound->playUISound("UI_dakai");
  EXPECT_TRUE(audio.calls().empty());
  // These two voices do not check the switch, so the engine gets two calls. They stay inaudible
  // because the effects volume is 0.
  sound->playGetHeroSound(6016);
  sound->playGuideSound("YD_1");
  EXPECT_EQ(audio.calls().size(), 2u);
  EXPECT_EQ(audio.effectsVolume(), 0.f);
}

TEST_F(QelSoundTest, CampaignMusicByStage) {
  // The draw stays at 3 for both calls, so the change from Music_pao to Music_pao2 comes from the
  // stage alone.
  stage = 30003;
  nextDraw = 3;
  sound->ChangeMusicPao();
  EXPECT_EQ(audio.musicPath(), QelSound::musicPath("Music_pao"));
  stage = 30006;
  sound->ChangeMusicPao();
  EXPECT_EQ(audio.musicPath(), QelSound::musicPath("Music_pao2"));
}

TEST_F(QelSoundTest, DelayedChangeFadesLinearlyThenPlaysAtFullVolume) {
  sound->ChangeMusic(QelSound::musicPath("Music_jjc"));
  sound->delayChangeMusic("sound/UI/UI_main.mp3", 2.f);
  // 60 of the fade's 120 frames bring the volume to about 0.5, with a small tolerance for summed
  // frame times. The old track is still the one playing.
  for (int i = 0; i < 60; ++i) engine::Director::instance().tick(1.f / 60);
  EXPECT_NEAR(audio.musicVolume(), 0.5f, 0.02f);
  EXPECT_EQ(audio.musicPath(), QelSound::musicPath("Music_jjc"));
  // 62 frames make 122 in all, two more than the fade needs, so rounding in the summed 1/60 steps
  // cannot leave it unfinished.
  for (int i = 0; i < 62; ++i) engine::Director::instance().tick(1.f / 60);
  EXPECT_EQ(audio.musicVolume(), 1.f);
  EXPECT_EQ(audio.musicPath(), "sound/UI/UI_main.mp3");
  audio.clearCalls();
  sound->delayChangeMusic("sound/UI/UI_main.mp3", 2.f);  // already current: nothing
  EXPECT_TRUE(audio.calls().empty());
}

}  // namespace
