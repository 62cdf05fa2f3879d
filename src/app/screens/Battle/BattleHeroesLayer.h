#pragma once

#include "app/records/DataCenter/RewardInfo.h"

#include "app/records/Battle/BattlePoints.h"
#include "app/screens/Battle/BattleHeroNode.h"

#include "engine/scene/Node.h"

#include "fight/FightPack.h"
#include "fight/HeroRecord.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class ConfigData;

// What the battlefield asks of the step loop while a skill plays: the packs of a landing hit,
// the next pack (played, or held as a follow-up skill), and the end of the step's animations.
class BattlePlaybackHost {
 public:
  virtual ~BattlePlaybackHost() = default;
  virtual void playUntilSkill(float delaySeconds) = 0;
  // (0, 0) nothing left; (1, 0) the next pack was played; (2, id) a follow-up skill of fighter
  // `id` is held until it is asked for with `mandatoryPos` = id.
  virtual std::pair<int, int> playNextData(float delaySeconds, int mandatoryPos) = 0;
  // The step's last skill animation ended.
  virtual void skillFinished() = 0;
  // The chosen playback speed, restored after the slowed moments.
  virtual double playbackSpeed() const = 0;
  // Shakes the field for that long.
  virtual void shakeEffect(float /*seconds*/) {}
};

// The battlefield: both sides' fighter nodes on their grid places, the walk-in, the packs
// shown on the nodes (numbers, words, buff icons, bars, deaths) and the skill playback that
// paces the step loop. Pack displays and skill timings are timers of this layer and of the
// caster's node, so pausing the layer holds them. Every pack handed to `doAction` is kept in
// `handed()` in order, for the battle log and for checks.
class BattleHeroesLayer : public engine::Node {
 public:
  struct Tables {
    const ConfigData* config = nullptr;
    float numberSpacing = 0.1f;
    bool enemyBallSkillsShown = false;  // the ball-skill splash for both camps, not only ours
    int mode = 1;  // the engine's battle mode: in modes 4 and 5 enemy bars keep their value
    // The battle screen's entrance: our fighters walk in unseen but for the ball thrower at
    // slot 5 and appear with the throw; in the first tutorial battle everyone appears at once.
    bool entrance = false;
    bool firstTutorial = false;
    // The enemies keep their pose at the end (see `enemiesKeepPose`).
    bool enemiesKeepPose = false;
  };
  // A world boss and the enemies of battle modes 4 and 6 stand through the end of the battle:
  // the engine leaves them standing whoever wins.
  static bool enemiesKeepPose(int pkType, int fightType);
  // The slot of a side's avatar (its master), behind the formation.
  static constexpr int kAvatarSlot = 7;
  static constexpr float kFrame = 1.0f / 30;
  static constexpr float kAppearDelay = 0.7f;  // from the ball throw to the others' appear effect
  static constexpr float kShowDelay = 0.2f;    // from an appear effect to the figure showing

  BattleHeroesLayer(BattlePlaybackHost& host, Tables tables, const std::vector<fight::HeroRecord>& ours,
                    const std::vector<fight::HeroRecord>& peers, float walkDistance, float walkTime);

  BattleHeroNode* getHero(int id, int camp) const;
  // The fighters' draw order: lower rows over upper ones, within a row the back slot over the
  // front one; the enemy's slots 10 above ours.
  static int heroZOrder(int slot, int camp);
  static constexpr int kMovingZOrder = 30;
  const BattlePoints& points() const { return points_; }
  const std::map<int, std::shared_ptr<BattleHeroNode>>& side(int camp) const;

  // A fighter entering mid-battle (a story's entrant) at `slot`: its node at the slot's place
  // with the entrance effect, in place of any node there. A record whose entry mark names a
  // later round or wave did not stand on the field from the start; its node was made then and
  // waits for this call.
  BattleHeroNode* addHero(const fight::HeroRecord& record, int slot, int camp);
  // True when the record stands on the field from the start: no entry mark, or wave 1 round 1.
  static bool standsFromStart(const fight::HeroRecord& record);
  // The node of a later entrant, made at the start and not on the field (null when none).
  BattleHeroNode* heldEntrant(int slot, int camp) const {
    auto it = reLoads_.find({camp, slot});
    return it == reLoads_.end() ? nullptr : it->second.get();
  }
  void onExit() override;
  // A fighter leaving mid-battle: its node hides and stays in its side's map.
  void removeHero(int slot, int camp);
  void OnPaoqiu();
  // The aim mark on the enemy at `slot`; `then` runs when it has played (at once without one).
  void OnPlayMiaozhun(int slot, std::function<void()> then);
  void PlayAppearAll();
  void battleStart() {}
  // The beaten wave slides `distance` to the left over `time` and leaves; the new one appears
  // in its places.
  void battleNext(const std::vector<fight::HeroRecord>& peers, float distance, float time);
  // A new round: every fighter's count of actions starts again.
  void beginRound();
  void resetNumberjump();
  // Runs `then` once every announced aura skill has been played (at once without auras). Each
  // fighter plays its own auras one after another as their packs come; fighters play theirs
  // side by side.
  void checkAura(std::function<void()> then);
  const std::vector<int>& auras() const { return allAuras_; }

  // Shows one pack; false only for a skill pack that is not played.
  bool doAction(const fight::FightPack& pack, bool isMandatory = false);
  // Plays a skill pack on its caster; `firstHit` runs once when its first hit lands.
  void playSkill(const fight::FightPack& pack, std::function<void()> firstHit = {});
  // Runs `then` as soon as no fighter of the side opposite to the caster is away from its place.
  void waitingForDo(const fight::FightPack& pack, std::function<void()> then);
  // Win poses or the fall of the beaten side.
  void battleOver(bool win);
  void pauseAll();
  void resumeAll();

  const std::vector<fight::FightPack>& handed() const { return handed_; }
  int skillsPlayed() const { return skillsPlayed_; }
  // Targets of the skill playing now; 0 between skills.
  int playingTargets() const { return playingTargets_; }
  void setOnCombo(std::function<void(int combo, double total)> onCombo) { onCombo_ = std::move(onCombo); }
  // Enemy damage shows no numbers in shared-pool battles (their fake hits do).
  // Their small bars are hidden too: the HUD shows the pool.
  void setSharedPool(bool shared);
  // Stage drops: each reward goes to the enemy at the slot `pickSlot` picks among the first
  // wave's slots (the client's own random source, never the engine's); that enemy's death
  // reports each of its rewards once through `onDrop`. Nothing is dealt without an enemy.
  void dealDrops(const std::vector<RewardInfo>& rewards, const std::function<std::size_t(std::size_t slots)>& pickSlot);
  void setOnDrop(std::function<void(int rewardType, std::int64_t number)> onDrop) { onDrop_ = std::move(onDrop); }
  // What the HUD hears beyond drops and combos: the world boss's damage total after each enemy
  // hit, the end of a boss hit chain, the boss's count of sealed actions.
  struct HudReports {
    std::function<void(double total)> worldBossHurt;
    std::function<void()> hitCountBreak;
    std::function<void(int count)> blockedBossActions;
  };
  void setHudReports(HudReports reports) { reports_ = std::move(reports); }
  // A world-boss stage counts the damage its enemies take; `bossPos` is the slot of the
  // enemy whose HP strips older records report (0: none).
  void setWorldBoss(bool worldBoss) { worldBoss_ = worldBoss; }
  // Also marks the enemy standing there now (later waves carry no mark).
  void setBossPos(int bossPos);
  // A side's avatar at slot 7, walking in with our side or standing with the enemies.
  void addAvatar(const fight::HeroRecord& record, int camp, float walkDistance, float walkTime);
  // A fighter of our side walks `distance` in from the left to its place over `time`.
  void walkIn(BattleHeroNode& node, float distance, float time);
  double peerTotalBear() const { return peerTotalBear_; }
  int bossStepNum() const { return bossStepNum_; }
  int bossHpCount() const { return bossHpCount_; }
  // The seal on every enemy, played once and removed.
  void playBossStopEffect();
  static constexpr const char* kSealEffect = "TX_fengjin";
  static constexpr const char* kCastCircle = "TX_SF";
  static constexpr int kHpAttribute = 1;  // the HP attribute as older records number it
  const std::map<int, std::vector<RewardInfo>>& propDrop() const { return propDrop_; }

 private:
  struct Timing {
    int standtime = 0, movetime = 0, readytime = 0, flytime = 0, othersTime = 0, interval = 0, backtime = 0,
        backMoveTime = 0;
    bool moves = false;
    int skillType = 0;
    int movepos = 0;   // where a moving caster stops (BattlePoints::strikePoint)
    bool aura = false;  // an aura skill: its hit applies no packs, its end starts the next aura
    std::string animation = "0";  // the caster's skill animation
    int movement = 0;  // 0 melee; 1 straight, 2 lobbed, 3 unseen to all, 4 unseen to the main target
    int others = 0;    // the hit effect: 0 none, 1 on the body, 2 at the feet
    int special = 0, specialNum = 0, specialEffect = 0;
    int floorPos = 0, floorTime = 0, ceilingPos = 0, ceilingTime = 0;
    std::string effect = "0";
    bool xuli = false;
    std::string startSound = "0", hitSound = "0", shootSound = "0";  // battle sounds; "0": none
    int startSoundDelay = 0;
    std::string colour, word;  // the ball skill's splash colour and word
    int skillReadyFrames = 0;
  };
  Timing timingOf(int skillId) const;
  static bool isBigSkill(int skillType) { return skillType == 4 || skillType == 5; }
  static bool isUncounted(int skillType) { return skillType >= 4 && skillType <= 6; }
  void startCast(BattleHeroNode* caster, const fight::FightPack& pack, Timing timing, std::function<void()> firstHit);
  void prepareCast(BattleHeroNode& caster, Timing timing, std::function<void()> then);
  engine::Vec2 place(int id, int camp) const;
  std::shared_ptr<BattleHeroNode> makeNode(const fight::HeroRecord& record, int camp);
  std::shared_ptr<BattleHeroNode> createNode(const fight::HeroRecord& record, int camp) const;
  void putOnField(const std::shared_ptr<BattleHeroNode>& node, int camp);
  void holdEntrant(const fight::HeroRecord& record, int camp);
  // A landing hit; the caster may be missing, the layer then keeps the pace.
  void hit(BattleHeroNode* caster, const fight::FightPack& pack, Timing timing, std::function<void()> firstHit,
           bool firstOfCast = false);
  // The hit's look: bullets or melee hit effects, the shakes, and on a cast's first hit its
  // ground and sky effects. Only what is shown; the hit's packs keep their own time.
  void hitEffects(BattleHeroNode& caster, const fight::ReleaseSkillData& release, const Timing& timing, bool firstOfCast);
  void targetOnAtk(BattleHeroNode& target, const Timing& timing, bool isMe);
  void areaEffect(BattleHeroNode& caster, const fight::ReleaseSkillData& release, const Timing& timing, int kind,
                  int delayFrames, const char* movement, int z);
  std::optional<engine::Vec2> effectPoint(int kind, const fight::ReleaseSkillData& release) const;
  void shakeSequence(const Timing& timing);
  void afterLastHit(engine::Node& clock, BattleHeroNode* caster, Timing timing);
  void walkBack(BattleHeroNode* caster, Timing timing);
  void fireBullets(BattleHeroNode& caster, const fight::ReleaseSkillData& release, const Timing& timing);
  void subHp(BattleHeroNode& node, const fight::SubHpData& sub);
  void heroSubHp(BattleHeroNode& node, const fight::SubHpData& sub);
  void floatBuffWords(BattleHeroNode& node, int buffId);
  void reportDrops(int slot);
  void showOlderPack(BattleHeroNode* node, const fight::FightPack& pack);
  // The appear effect on each node, then (kShowDelay later) its figure and bar.
  void appear(const std::vector<BattleHeroNode*>& nodes);
  // An aura of `caster`: the steps of a cast on itself, without a pack.
  void playAura(BattleHeroNode& caster, int skillId);
  void auraComp(int skillId);
  void afterAura(BattleHeroNode& caster, int skillId, Timing timing);

  BattlePlaybackHost& host_;
  Tables tables_;
  BattlePoints points_;
  std::map<int, std::shared_ptr<BattleHeroNode>> ours_;
  std::map<int, std::shared_ptr<BattleHeroNode>> peers_;
  std::map<std::pair<int, int>, std::shared_ptr<BattleHeroNode>> reLoads_;  // later entrants by (camp, slot)
  std::vector<fight::FightPack> handed_;
  std::function<void(int, double)> onCombo_;
  int skillsPlayed_ = 0;
  int playingTargets_ = 0;
  bool sharedPool_ = false;
  std::map<int, std::vector<RewardInfo>> propDrop_;
  std::function<void(int, std::int64_t)> onDrop_;
  std::vector<std::shared_ptr<BattleHeroNode>> leaving_;
  HudReports reports_;
  bool worldBoss_ = false;
  int bossPos_ = 0;
  double peerTotalBear_ = 0;
  int bossStepNum_ = 0;
  int bossHpCount_ = 0;
  std::vector<int> allAuras_;
  std::function<void()> afterAuras_;
};

}  // namespace app
