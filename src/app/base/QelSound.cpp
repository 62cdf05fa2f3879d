/*
 * Plays the client's effects and music and keeps the two on/off switches in the key-value storage.
 * Effects are started by table key or by a path built from a name, mostly after asking the sound
 * switch. Music goes through ChangeMusic or the fading delayChangeMusic, which record the wanted
 * track in currentMusic_ even while music is off, so that setMusicWork can start it later. A fade
 * runs on the engine's scheduler and is cancelled with the object.
 */
#include "app/base/QelSound.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scheduler.h"

#include <memory>

namespace app {
namespace {

// Storage keys of the players' saved choices; renaming one would bring its switch back to the
// default, on.
constexpr const char* kSoundSwitch = "sound_work";
constexpr const char* kMusicSwitch = "music_work";

// Takes the map by value and rewrites its files in place: "sound/e" and "Effect_win.mp3" become
// "sound/e/Effect_win.mp3".
std::map<std::string, std::string> inFolder(const char* folder, std::map<std::string, std::string> files) {
  for (auto& [key, file] : files) file = std::string(folder) + "/" + file;
  return files;
}

}  // namespace

// Callers use the keys, which can differ from the file: Effect_Thomas plays Effect_niudanji.mp3.
// The table is also the preload list for effects.
const std::map<std::string, std::string>& QelSound::sounds() {
  static const auto table = inFolder(
      "sound/e", {{"touch_name", "Effect_anniu.mp3"},
                  {"Effect_baojuhecheng", "Effect_baojuhecheng.mp3"},
                  {"Effect_goumai", "Effect_goumai.mp3"},
                  {"Effect_juexing", "Effect_juexing.mp3"},
                  {"Effect_Thomas", "Effect_niudanji.mp3"},
                  {"Effect_qianghua", "Effect_qianghua.mp3"},
                  {"Effect_renwu", "Effect_renwu.mp3"},
                  {"Effect_saodang", "Effect_saodang.mp3"},
                  {"Effect_shengji", "Effect_shengji.mp3"},
                  {"Effect_shuzi", "Effect_shuzi.mp3"},
                  {"Effect_tips", "Effect_tishiying.mp3"},
                  {"Effect_upgrade", "Effect_upgrade.mp3"},
                  {"Effect_xiangzi", "Effect_xiangzi.mp3"},
                  {"Effect_Successtips", "Effect_Successtips.mp3"},
                  {"Effect_win", "Effect_win.mp3"},
                  {"Effect_fail", "Effect_fail.mp3"},
                  {"Effect_qieye", "Effect_qieye.mp3"},
                  {"Effect_zhaohuanhuode", "Effect_zhaohuanhuode.mp3"},
                  {"Effect_niudandonghua", "Effect_niudandonghua.mp3"},
                  {"Effect_huizhang", "Effect_huizhang.mp3"},
                  {"Effect_huizhangjh", "Effect_huizhangjh.mp3"},
                  {"Effect_jiban", "Effect_jiban.mp3"},
                  {"Effect_juexingbox", "Effect_juexingbox.mp3"},
                  {"Effect_zimbaro", "Effect_zimbaro.mp3"}});
  return table;
}

const std::map<std::string, std::string>& QelSound::music() {
  static const auto table = inFolder("sound/UI", {{"Login", "Music_title.mp3"},
                                                  {"main_name", "Music_main1.mp3"},
                                                  {"main_name1", "Music_main.mp3"},
                                                  {"battle_name1", "Music_battle1.mp3"},
                                                  {"battle_name2", "Music_battle2.mp3"},
                                                  {"Music_jjc", "Music_jjc.mp3"},
                                                  {"Music_pao", "Music_pao.mp3"},
                                                  {"Music_pao1", "Music_pao1.mp3"},
                                                  {"Music_pao2", "Music_pao2.mp3"},
                                                  {"Muisc_win", "Muisc_win.mp3"}});
  return table;
}

// An unknown key gives an empty path, not an error.
std::string QelSound::soundPath(const std::string& key) {
  auto it = sounds().find(key);
  return it == sounds().end() ? std::string() : it->second;
}

std::string QelSound::musicPath(const std::string& key) {
  auto it = music().find(key);
  return it == music().end() ? std::string() : it->second;
}

QelSound::QelSound(engine::AudioEngine& audio, engine::KeyValueStore& storage, QelSoundContext context)
    : audio_(audio), storage_(storage), context_(std::move(context)) {}

// The fade callback captures `this`, so it must not outlive the object.
QelSound::~QelSound() { clearTimer(); }

// Both bounds count as possible results: ChangeMusicPao uses draw(1, 3) - 1 as an index into three
// tracks. An injected generator must keep to that.
int QelSound::draw(int low, int high) const {
  return context_.random ? context_.random(low, high) : engine::randomInt(low, high);
}

void QelSound::preloadAll() {
  for (const auto& [key, path] : music()) audio_.preloadMusic(path);
  for (const auto& [key, path] : sounds()) audio_.preloadEffect(path);
}

// Goes through the setters for their effects on the engine: volumes are set, the touch sound is
// played when sound is on, and a recorded track starts again when music is on.
void QelSound::applyStoredSwitches() {
  setSoundWork(getSoundWork());
  setMusicWork(getMusicWork());
}

void QelSound::init() {
  preloadAll();
  applyStoredSwitches();
  // On a first start no track is recorded yet, so the setters above play no music and the login
  // track has to be started here.
  if (getMusicWork()) ChangeMusic(musicPath("Login"));
}

void QelSound::preloadinit() {
  // Effects are unloaded before being loaded again; music files are just preloaded once more.
  for (const auto& [key, path] : sounds()) audio_.unloadEffect(path);
  preloadAll();
  applyStoredSwitches();
}

bool QelSound::getSoundWork() const { return storage_.getBool(kSoundSwitch, true); }
bool QelSound::getMusicWork() const { return storage_.getBool(kMusicSwitch, true); }

void QelSound::setSoundWork(bool on) {
  // The volume is raised first, so the touch sound below is heard as the answer to switching on.
  audio_.setEffectsVolume(on ? 1.f : 0.f);
  if (on) audio_.playEffect(soundPath("touch_name"));
  storage_.setBool(kSoundSwitch, on);
}

void QelSound::setMusicWork(bool on) {
  if (on) {
    audio_.setMusicVolume(1.f);
    if (currentMusic_) audio_.playMusic(*currentMusic_, true);
  } else {
    audio_.setMusicVolume(0.f);
    // currentMusic_ is left alone, so switching on again starts the same track.
    audio_.stopMusic(false);
  }
  storage_.setBool(kMusicSwitch, on);
}

// Without `keep` the previous sound stops, even when the switch is off and nothing new starts.
// With `keep` the older sound plays on, but its id is overwritten and later calls no longer stop
// it.
void QelSound::playSound(const std::string& path, bool loop, bool keep) {
  if (!keep) audio_.stopEffect(currentSound_);
  if (getSoundWork()) currentSound_ = audio_.playEffect(path, loop);
}

void QelSound::playBattleSound(const std::string& name) {
  if (name == "0" || !getSoundWork()) return;
  audio_.playEffect("sound/" + name + ".mp3");
}

// The name "0" plays nothing; "12" for a boy plays sound/skill_sound/boy/12.mp3.
void QelSound::playBattleSound2(const std::string& name, bool boy) {
  if (name == "0" || !getSoundWork()) return;
  audio_.playEffect(std::string("sound/skill_sound/") + (boy ? "boy/" : "girl/") + name + ".mp3");
}

std::string QelSound::mascotPath(const char* file) const {
  return std::string(context_.isIos() ? "sound/eEX/" : "sound/e/") + file;
}

// Draws one of two variants. The path is built here and not taken from the effects table.
void QelSound::playEffect_zimbaro() {
  if (!getSoundWork()) return;
  audio_.playEffect(mascotPath(draw(1, 2) == 1 ? "Effect_zimbaro.mp3" : "Effect_zimbaro1.mp3"));
}

void QelSound::playEffect_tolvik() {
  if (getSoundWork()) audio_.playEffect(mascotPath("Effect_tolvik.mp3"));
}

void QelSound::playEffect_tolvik1() {
  if (getSoundWork()) audio_.playEffect(mascotPath("Effect_tolvik1.mp3"));
}

// Does not ask the switch; with sound off, it is the zero effects volume that mutes it. Id 17
// plays sound/zh/17_zh.mp3, and 0 plays nothing.
void QelSound::playGetHeroSound(int petId) {
  if (petId == 0) return;
  audio_.playEffect("sound/zh/" + std::to_string(petId) + "_zh.mp3");
}

void QelSound::playUISound(const std::string& name) {
  if (getSoundWork()) audio_.playEffect("sound/UI/" + name + ".mp3");
}

void QelSound::playYY(const std::string& name, int kind) {
  if (!getSoundWork()) return;
  const std::string path = "sound/MH/" + name + ".mp3";
  if (kind == 0) {
    audio_.playEffect(path);
  } else {
    // Loops in the music channel without touching currentMusic_, so setMusicWork(true) would bring
    // back the earlier track.
    audio_.playMusic(path, true);
  }
}

void QelSound::playStorySound(const std::string& name) {
  // The previous story sound stops first, so two do not overlap; this happens with sound off too.
  clearLastStory();
  if (getSoundWork()) lastStory_ = audio_.playEffect("sound/TC/" + name + ".mp3");
}

void QelSound::clearLastStory() {
  audio_.stopEffect(lastStory_);
  lastStory_ = 0;
}

void QelSound::playGuideSound(const std::string& name) { audio_.playEffect("sound/YD/" + name + ".mp3"); }

bool QelSound::isMainTrack(const std::string& path) const {
  return path == musicPath("main_name") || path == musicPath("main_name1");
}

void QelSound::ChangeMusic(const std::string& requested, bool mandatory) {
  std::string path = requested;
  // The draw comes before the comparisons because they must judge the track that would really
  // play. `mandatory` just skips this draw; the early returns below still apply.
  if (path == musicPath("main_name") && !mandatory && draw(1, 2) == 1) path = musicPath("main_name1");
  if (currentMusic_ && path == *currentMusic_) return;
  // The two main tracks count as one: while either is current, asking for the other leaves the
  // music running.
  if (isMainTrack(path) && currentMusic_ && isMainTrack(*currentMusic_)) return;
  // Recorded before the switch is asked, so music switched on later starts with the latest choice.
  currentMusic_ = path;
  if (getMusicWork()) audio_.playMusic(path, true);
}

void QelSound::ChangeMusicPao(bool mandatory) {
  const int stage = context_.currentTollgateId();
  // Stages 30001 to 30005, both included, always get the first track. Stage 30006 without
  // `mandatory` draws, and a 3 gives index 2, Music_pao2.
  if ((stage >= 30001 && stage <= 30005) || mandatory) {
    ChangeMusic(musicPath("Music_pao"));
    return;
  }
  static const char* const tracks[] = {"Music_pao", "Music_pao1", "Music_pao2"};
  ChangeMusic(musicPath(tracks[draw(1, 3) - 1]));
}

// Fades the playing track down over `seconds`, then starts `path` at full volume. The new track is
// recorded at once, so asking for it again during the fade changes nothing.
void QelSound::delayChangeMusic(const std::string& path, float seconds) {
  if (currentMusic_ && path == *currentMusic_) return;
  currentMusic_ = path;
  if (!getMusicWork()) return;
  // A new fade replaces a running one, so two callbacks do not set the volume against each other.
  clearTimer();
  // Shared, so the count survives from frame to frame and copies of the callback use the same one.
  auto remaining = std::make_shared<float>(seconds);
  fadeTimer_ = engine::scheduler().everyFrame([this, remaining, seconds, path](float dt) {
    *remaining -= dt;
    // With 2 seconds and 0.5 passed, 1.5 remain and the volume is 0.75. A length of 0 skips the
    // fade and switches on the first frame.
    if (*remaining > 0 && seconds > 0) {
      audio_.setMusicVolume(*remaining / seconds);
      return;
    }
    audio_.setMusicVolume(1.f);
    audio_.playMusic(path, true);
    // Ends the per-frame calls; without it the track would be started anew every frame.
    clearTimer();
  });
}

void QelSound::stopFightMusic() { audio_.stopMusic(true); }

// Also called when no fade is running, and then cancels an empty handle. Resetting the handle
// keeps a finished timer from being cancelled twice.
void QelSound::clearTimer() {
  engine::scheduler().cancel(fadeTimer_);
  fadeTimer_ = {};
}

}  // namespace app
