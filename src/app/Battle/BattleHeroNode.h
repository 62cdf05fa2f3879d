#pragma once

#include "app/Battle/HPBar.h"

#include "engine/scene/Node.h"

#include "fight/HeroRecord.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>


namespace app {

class BossHPBar;

// One fighter on the battlefield: its figure (the pet's picture, or the engine's placeholder
// when the art is missing), HP and anger bars, buff icons, and the numbers and words its packs
// show. The figure faces right on the player's side and left on the enemy side. Numbers of one
// step are staggered by `spacing` seconds on timers of the node, so they freeze with it.
class BattleHeroNode : public engine::Node {
 public:
  // Number kinds of `hurtEffect`.
  enum NumberKind { kOrdinary = 1, kCritical = 2, kHeal = 3, kBuffDamage = 4 };
  static constexpr float kMaxAnger = 4;

  BattleHeroNode(const fight::HeroRecord& record, int camp, float spacing);

  int fighterId() const { return id_; }
  int camp() const { return camp_; }
  int heroId() const { return heroId_; }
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
  // In the modes where enemy bars keep their value, HP changes leave the small bar alone.
  void keepBarValue() { barKeepsValue_ = true; }
  // The small bar hidden (the enemies of a shared-HP battle); a dead fighter's never shows.
  void setBarShown(bool shown);
  bool isDead() const { return dead_; }

  // Lowers the shown HP (never below 0) and answers what was actually removed.
  double SubHp(double amount);
  // Raises the shown HP up to the full HP and answers what was actually added.
  double AddHp(double amount);
  void setAnger(double current);
  void setLife(double life, double current);
  // The buff's icon on the row above the bars (one per buff id).
  void addBuff(int buffId);
  void removeBuff(int buffId);
  bool hasBuffIcon(int buffId) const { return buffIcons_.count(buffId) != 0; }
  // After-images trail the fighter while it dashes (one a frame, each fading out).
  void Phantom() { phantoming_ = true; }
  void stopPhantom() { phantoming_ = false; }
  bool phantoming() const { return phantoming_; }
  static constexpr const char* kAfterImage = "phantom";
  void onEnter() override;
  void onExit() override;
  // The icons stay behind while the fighter dashes out to strike.
  void hideBuffs();
  void showBuffs();
  // The fall: the figure fades and the bars go.
  void Dead();
  // The transformation: the figure swells for `kMegaSeconds`, then the mega figure takes its
  // place; a continuation waiting on the fighter runs then.
  void Mega();
  static constexpr float kMegaSeconds = 0.3f;
  bool isMegaing() const { return megaing_; }
  bool isMega() const { return mega_; }
  // The flinch; a continuation waiting on the fighter runs when it ends.
  void playHurt();
  static constexpr float kHurtSeconds = 0.2f;
  bool isHurting() const { return hurting_; }
  // Runs `then` at once unless the fighter is flinching or transforming; then keeps it (a later
  // one replaces it) until that ends, so a fighter hit just before its turn flinches first.
  void hurtCallback(std::function<void()> then);
  // The skill's own animation on the figure (a short lunge of the picture); nothing for "0".
  void playSkill(const std::string& animation);
  static constexpr const char* kCastPose = "cast_pose";
  // The appear flash at the fighter's feet, and the entrance of a fighter joining mid-battle
  // (flashes below and above, the cast pose, the figure fading in over 1 s).
  void playAppear();
  void showEnterEffect();
  static constexpr const char* kAppearEffect = "TX_JL_chuchang";
  static constexpr const char* kEnterEffect = "TX_CC";
  // The figure and the bar hidden or shown (a fighter that walks in unseen, a new wave).
  void hideModle();
  void showModle();
  bool modelShown() const { return figure_->isVisible(); }
  // Aura skills of this fighter, one after another in the order added: `play` starts one on
  // the battlefield; `nextAura` (when it has finished) starts the next or ends the queue.
  void addAura(int skillId, const std::function<void(int skillId)>& play);
  void nextAura();
  bool isPlayingAura() const { return playingAura_; }
  std::size_t aurasWaiting() const { return auraQueue_.size(); }
  // The grey of the ball-skill pause, and back to the figure's own colours.
  void setDimmed(bool dimmed);
  bool isDimmed() const { return dimmed_; }

  // One staggered number: waits `Numberjump` spacings, then shows the sign and the rounded-down
  // amount; 0 shows nothing but still takes its place.
  void hurtEffect(double amount, NumberKind kind);
  // A word picture ("UI/fanyi/zi/<name>.png") at the hit point, at once.
  void showWord(const std::string& image, engine::Vec2 offset = {});
  // The boss mark under the enemy at the wave's boss slot; it stays with the node.
  void addBossBuff();
  // The ball skill's splash: its sky animation of the skill's colour over the fighter, its dark
  // one under it, and the skill's word at the feet for `wordSeconds`.
  void addBallSkillBuffEX2(const std::string& colour, const std::string& word, float wordSeconds);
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
  engine::Vec2 getHurtPos() const;
  // The feet, where ground marks and foot effects stand.
  engine::Vec2 getShadowPos() const;
  engine::Node& figure();

 private:
  void showHpValue();
  void showAnger();
  void showNumber(const std::string& text, NumberKind kind);

  int id_ = 0;
  int camp_ = 0;
  int heroId_ = 0;
  float spacing_ = 0;
  double life_ = 1;
  double vhp_ = 1;
  double anger_ = 0;
  int numberjump_ = 0;
  int actionsThisRound_ = 0;
  bool phantoming_ = false;
  float phantomTime_ = 0;
  std::string picture_;
  engine::Color3B standIn_{};
  std::vector<std::shared_ptr<engine::Node>> afterImages_;
  std::vector<std::shared_ptr<engine::Node>> afterImageCache_;
  void stepAfterImages(float dt);
  void endFlinch();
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
  void tint(engine::Color3B colour);

  std::shared_ptr<engine::Node> figure_;
  engine::Color3B figureColour_{255, 255, 255};  // white: a picture shows its own colours
  std::shared_ptr<HPBar> hpBar_;
  std::shared_ptr<BossHPBar> bossBar_;
  bool barKeepsValue_ = false;
  bool barShown_ = true;
  static constexpr int kCastTag = 71;
  std::shared_ptr<engine::Node> buffRow_;
  std::map<int, std::shared_ptr<engine::Node>> buffIcons_;
};

}  // namespace app
