#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/scene/TimerHandle.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
}

namespace app {

// What the sound rules read of the rest of the client.
struct QelSoundContext {
  std::function<bool()> isIos = [] { return false; };
  std::function<int()> currentTollgateId = [] { return 0; };
  std::function<int(int low, int high)> random;  // uniform in [low, high]; engine's by default
};

// Background music and sound effects with the player's two switches, kept in device storage.
class QelSound {
 public:
  // The effect and music key tables: key -> path.
  static const std::map<std::string, std::string>& sounds();
  static const std::map<std::string, std::string>& music();
  static std::string soundPath(const std::string& key);  // "" for an unknown key
  static std::string musicPath(const std::string& key);

  QelSound(engine::AudioEngine& audio, engine::KeyValueStore& storage, QelSoundContext context = {});
  ~QelSound();
  QelSound(const QelSound&) = delete;
  QelSound& operator=(const QelSound&) = delete;

  void init();
  void preloadinit();

  bool getSoundWork() const;
  bool getMusicWork() const;
  void setSoundWork(bool on);
  void setMusicWork(bool on);

  void playSound(const std::string& path, bool loop = false, bool keep = false);
  void playBattleSound(const std::string& name);
  void playBattleSound2(const std::string& name, bool boy);
  void playEffect_zimbaro();
  void playEffect_tolvik();
  void playEffect_tolvik1();
  void playGetHeroSound(int petId);
  void playUISound(const std::string& name);
  void playYY(const std::string& name, int kind);
  void playStorySound(const std::string& name);
  void clearLastStory();
  void playGuideSound(const std::string& name);
  void clearLastGuide() {}  // guide voices keep no handle, so there is nothing to stop

  void ChangeMusic(const std::string& path, bool mandatory = false);
  void ChangeMusicPao(bool mandatory = false);
  void delayChangeMusic(const std::string& path, float seconds);
  void stopFightMusic();
  void clearTimer();

  const std::optional<std::string>& currentMusic() const { return currentMusic_; }

 private:
  void preloadAll();
  void applyStoredSwitches();
  bool isMainTrack(const std::string& path) const;
  int draw(int low, int high) const;
  std::string mascotPath(const char* file) const;

  engine::AudioEngine& audio_;
  engine::KeyValueStore& storage_;
  QelSoundContext context_;
  std::optional<std::string> currentMusic_;
  engine::AudioHandle currentSound_ = 0;
  engine::AudioHandle lastStory_ = 0;
  engine::TimerHandle fadeTimer_;
};

}  // namespace app
