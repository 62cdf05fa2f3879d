#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/screens/Battle/FloaterLane.h"
#include "app/screens/Battle/HPBar.h"
#include "app/screens/kit/ModelLoader.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Node.h"

#include "fight/HeroRecord.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>


namespace app {

class BossHPBar;
class ConfigData;

// One fighter on the battlefield: its skeleton model (the pet's figure from its `st_hero` row's
// model id; the mega figure after a transformation), its HP and anger bar over the "bf" bone,
// the icons of its buffs on their bones, and the numbers and words its packs show at the "mz"
// bone. The battlefield mirrors enemy nodes (horizontal scale -1); texts and the bar are turned
// back so that they read the right way. Numbers of one step are staggered by `spacing` seconds on
// timers of the node, so they freeze with it.
//
// The model drives the fighter's timing: a continuation waiting on a flinch runs when "hurt"
// ends, the mega figure takes over when "mega" ends, "dead" ends in a 0.5 s fade. A model whose
// file is missing is the engine's stand-in, which plays any animation for one second, so every
// continuation still runs; it is drawn as a labelled box with fixed bone points.
class BattleHeroNode : public engine::Node {
 public:
  // Number kinds of `hurtEffect`.
  enum NumberKind { kOrdinary = 1, kCritical = 2, kHeal = 3, kBuffDamage = 4 };
  static constexpr float kMaxAnger = 4;
  static constexpr float kDeadFadeSeconds = 0.5f;

  // `config` gives the `st_hero`, `st_buff` rows; a fighter without a `st_hero` row is a fault
  // of the battle data: it is logged and drawn with the default model.
  BattleHeroNode(const fight::HeroRecord& record, int camp, float spacing, const ConfigData* config = nullptr,
                 ModelLoader models = ModelLoader::forClient());

  int fighterId() const { return id_; }
  int camp() const { return camp_; }
  int heroId() const { return heroId_; }
  int iconId() const { return iconId_; }
  double life() const { return life_; }
  double shownHp() const { return vhp_; }
  double shownAnger() const { return anger_; }
  // What the small bar shows now (it slides to a new value over 18 frames).
  float hpBarPercent() const;
  const HPBar& hpBar() const { return *hpBar_; }
  // A boss's life on a boss bar: HP changes slide the boss bar instead of the small one, and
  // `nextHp` starts the boss's next strip on it (on the small bar, full, without one).
  void attachBossBar(std::shared_ptr<BossHPBar> bar);
  const std::shared_ptr<BossHPBar>& bossBar() const { return bossBar_; }
  void nextHp(double current, double max);
  // The combo display (children "AtlasLabel_hitNumber" and "AtlasLabel_damageTimes"): a hit of
  // a chain shows its count and damage percentage there; a hit outside a chain hides it.
  void attachCombo(std::shared_ptr<engine::Node> combo) { hitCombo_ = std::move(combo); }
  // In the modes where enemy bars keep their value, HP changes leave the small bar alone.
  void keepBarValue() { barKeepsValue_ = true; }
  // The small bar hidden (the enemies of a shared-HP battle); a dead fighter's never shows.
  void setBarShown(bool shown);
  bool isDead() const { return dead_; }

  // Lowers the shown HP (never below 0) and answers what was actually removed; `hitCount`, the
  // hit's place in a chain, drives the combo display.
  double SubHp(double amount, std::optional<int> hitCount = std::nullopt);
  // Raises the shown HP up to the full HP and answers what was actually added.
  double AddHp(double amount);
  void setAnger(double current);
  // An anger skill's caster spends its anger on screen before its cast circle.
  void playBigSkill() { setAnger(0); }
  void setLife(double life, double current);

  // Records the buff and shows its icon (`st_buff.buff_icon`, "0" none) on the bone `buff_pos`
  // names; answers the buff's row. An icon shown already starts its opening movement again.
  Row addBuff(int buffId);
  // Forgets the buff; its icon goes at once, the rebirth buff's after its closing movement.
  void removeBuff(int buffId);
  bool hasBuffIcon(int buffId) const { return buffIcons_.count(buffId) != 0; }
  bool carriesBuff(int buffId) const { return buffInfos_.count(buffId) != 0; }
  const engine::ArmatureNode* buffIcon(int buffId) const;
  // The icons stay behind while the fighter dashes out to strike.
  void hideBuffs();
  void showBuffs();

  // After-images trail the fighter while it dashes (one a frame, each fading out).
  void Phantom() { phantoming_ = true; }
  void stopPhantom() { phantoming_ = false; }
  bool phantoming() const { return phantoming_; }
  static constexpr const char* kAfterImage = "phantom";
  void onEnter() override;
  void onExit() override;

  // Animations of the model. Every request is ignored once the fighter has fallen.
  void playStand();
  void playWalk();
  void PlayPaoqiu();
  // The flinch; a continuation waiting on the fighter runs when "hurt" ends.
  void playHurt();
  bool isHurting() const { return hurting_; }
  // Runs `then` at once unless the fighter is flinching or transforming; then keeps it (a later
  // one replaces it) until that ends, so a fighter hit just before its turn flinches first.
  void hurtCallback(std::function<void()> then);
  // The skill's own animation (its `ActionChange`); nothing for an empty name or "0".
  void playSkill(const std::string& animation);
  // The end of a battle: the winners cheer, the losers' living fighters fall.
  void playOver(bool win);
  // The fall: "dead" once, then the model fades out and the node hides; the bar and icons go.
  void Dead();
  // The transformation: "mega", then the mega model takes the base model's place.
  void Mega();
  bool isMegaing() const { return megaing_; }
  bool isMega() const { return mega_; }
  // The model shown now: the mega model after a transformation, else the base model.
  engine::SkeletonNode& getCurrModle() const;
  engine::SkeletonNode& figure() const { return getCurrModle(); }
  const std::string& currentAnimation() const { return getCurrModle().currentAnimation(); }

  // The cast circle at the hit point; `then` runs when it has played.
  void playSF(std::function<void()> then);
  // The appear flash at the fighter's feet, and the entrance of a fighter joining mid-battle
  // (flashes below and above, "cast", the model fading in over 1 s).
  void playAppear();
  void showEnterEffect();
  static constexpr const char* kAppearEffect = "TX_JL_chuchang";
  static constexpr const char* kEnterEffect = "TX_CC";
  static constexpr const char* kCastCircle = "TX_SF";
  // The model and the bar hidden or shown (a fighter that walks in unseen, a new wave).
  void hideModle();
  void showModle();
  bool modelShown() const { return getCurrModle().isVisible(); }
  // Aura skills of this fighter, one after another in the order added: `play` starts one on
  // the battlefield; `nextAura` (when it has finished) starts the next or ends the queue.
  void addAura(int skillId, const std::function<void(int skillId)>& play);
  void nextAura();
  bool isPlayingAura() const { return playingAura_; }
  std::size_t aurasWaiting() const { return auraQueue_.size(); }
  // The grey of the ball-skill pause, and back to the model's own colours.
  void setDimmed(bool dimmed);
  bool isDimmed() const { return dimmed_; }

  // One staggered number: waits `Numberjump` spacings, then shows the sign and the rounded-down
  // amount; 0 shows nothing but still takes its place.
  void hurtEffect(double amount, NumberKind kind);
  // A word picture ("UI/fanyi/zi/<name>.png") at the hit point, at once; it rises as a number does.
  void showWord(const std::string& image, engine::Vec2 offset = {});
  // A buff's floating word: it rises 80 from the hit point for a second and fades over the second half.
  void floatWord(const std::string& image);
  // The absorbed amount as it is (no sign) in its own map, with its word, beside the hit point.
  void absorbEffect(double value);
  // The numbers and words floating up from this fighter.
  const FloaterLane& floaters() const { return lane_; }
  // The boss mark under the enemy at the wave's boss slot; it stays with the node.
  void addBossBuff();
  // The ball skill's splash: its sky animation of the skill's colour over the fighter, its dark
  // one under it, and the skill's word at the feet for `wordSeconds`.
  void addBallSkillBuffEX2(const std::string& colour, const std::string& word, float wordSeconds);
  // The ground mark under a ball-skill caster (and its partner) at the feet; `then`, when given,
  // runs when it has played.
  void addBallSkillBuffEX(std::function<void()> then = {});
  // The aim mark over the body centre (the boss introduction); `then` runs when it has played.
  void addMiaozhun(std::function<void()> then);
  static constexpr const char* kAimMark = "TX_miaozhun";
  static constexpr const char* kAimMarkFile = "TX/TX_miaozhun/TX_miaozhun.ExportJson";
  // The skill's charge effect at the launch point, removed when played.
  void playXuLi(const std::string& effect);
  static constexpr const char* kBossMark = "TX_jiban";
  static constexpr const char* kBallSplash = "TX_bisha";
  void resetNumberjump() { numberjump_ = 0; }
  // Counts one action in the round and answers the count; a new round starts again at 0.
  int checkSecondAction();
  void beginRound() { actionsThisRound_ = 0; }
  int numberjump() const { return numberjump_; }

  engine::Vec2 homePosition() const { return home_; }
  void setHomePosition(engine::Vec2 home) { home_ = home; }
  bool isAway() const { return away_; }
  // A caster that struck from behind its target faces back until it walks home.
  void turnRound(bool turned);
  bool turnedRound() const { return turned_; }
  void setAway(bool away) { away_ = away; }

  // Bone positions in the node's own space, and in its parent's (x follows the mirroring, y is
  // not scaled). A bone the model lacks gives (0, 0) and is reported once per node.
  engine::Vec2 getLocalBonePosSp(const std::string& bone) const;
  engine::Vec2 getBonePosSp(const std::string& bone) const;
  engine::Vec2 getBulletPos() const { return getBonePosSp("fs"); }
  engine::Vec2 getHurtPos() const { return getBonePosSp("mz"); }
  engine::Vec2 getShadowPos() const { return getBonePosSp("yz"); }
  engine::Vec2 getBuffPos() const { return getBonePosSp("bf"); }

 private:
  std::shared_ptr<engine::SkeletonNode> makeModel(std::shared_ptr<engine::SkeletonNode> model);
  void onAnimationEnd(engine::SkeletonNode& model, const std::string& animation);
  bool play(const std::string& animation);
  bool specialStand() const;
  void swapToMega();
  void endFlinch();
  void fadeAway();
  void follow();
  void stepAfterImages(float dt);
  std::shared_ptr<engine::Node> afterImage();
  void showHpValue();
  void showAnger();
  void showCombo(std::optional<int> hitCount);
  // The number of a hit or heal: its sign and `digits` drawn with the kind's character map.
  void showNumber(const std::string& digits, NumberKind kind);
  void readable(engine::Node& text) const;
  std::shared_ptr<engine::Node> wordPicture(const std::string& image);
  // Adds a number or word at `scale`, turned to read on a mirrored fighter, to the lane.
  void launch(const std::shared_ptr<engine::Node>& floater, float scale, float seconds, engine::Vec2 offset = {});
  void tint(engine::Color3B colour);
  void dropBuffIcons();
  std::shared_ptr<engine::ArmatureNode> bodyEffect(const std::string& name, engine::Size standIn,
                                                   engine::Color3B colour) const;
  void playEffectOnce(engine::ArmatureNode& effect, const std::string& movement, std::function<void()> then);

  const ConfigData* config_ = nullptr;
  ModelLoader models_;
  int id_ = 0;
  int camp_ = 0;
  int heroId_ = 0;
  int iconId_ = 0;
  float spacing_ = 0;
  double life_ = 1;
  double vhp_ = 1;
  double anger_ = 0;
  int numberjump_ = 0;
  int actionsThisRound_ = 0;
  bool phantoming_ = false;
  float phantomTime_ = 0;
  std::vector<std::shared_ptr<engine::Node>> afterImages_;
  std::vector<std::shared_ptr<engine::Node>> afterImageCache_;
  bool dead_ = false;
  bool hurting_ = false;
  bool megaing_ = false;
  bool mega_ = false;
  std::function<void()> waiting_;
  std::deque<int> auraQueue_;
  std::function<void(int)> playAura_;
  bool playingAura_ = false;
  bool away_ = false;
  bool turned_ = false;
  bool dimmed_ = false;
  engine::Vec2 home_;

  std::shared_ptr<engine::SkeletonNode> modle_;
  std::shared_ptr<engine::SkeletonNode> modle1_;
  mutable std::set<std::string> missingBones_;
  std::shared_ptr<HPBar> hpBar_;
  std::shared_ptr<BossHPBar> bossBar_;
  std::shared_ptr<engine::Node> hitCombo_;
  bool barKeepsValue_ = false;
  bool barShown_ = true;
  struct BuffIcon {
    std::shared_ptr<engine::ArmatureNode> icon;
    std::string bone;
  };
  std::map<int, BuffIcon> buffIcons_;
  FloaterLane lane_;
  std::set<int> buffInfos_;
  bool buffsHidden_ = false;
};

}  // namespace app
