/*
 * Turns the fight's packs into what is seen on the battlefield: it owns the fighter nodes of both
 * camps, keyed by slot, and drives them as the host hands packs to doAction. A cast runs as a
 * chain of timers: playSkill waits for its turn, prepareCast and startCast lead in, hit strikes
 * and asks the host for the next packs, and walkBack with afterLastHit ends it and reports back.
 * The other packs act directly on one node. Aura skills share the cast path but leave it in hit,
 * so they ask the host for nothing; checkAura holds a continuation until they are done.
 */
#include "app/screens/Battle/BattleHeroesLayer.h"

#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/Battle/BattleBulletNode.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/ParkedMark.h"
#include "engine/scene/Sprite.h"

#include "fight/BattleEnums.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace app {

namespace {

using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;
namespace CMD = fight::FIGHTCMD;

// Length of one shake; shakeSequence starts them 4 frames apart, so 2 still frames lie between two
// shakes.
constexpr int kShakeFrames = 2;
constexpr int kBallSkill = 3;
constexpr int kAfterImages = 4;  // the Special value of a skill whose dash leaves after-images
constexpr engine::Size kHitPlaceholder{44, 44};
constexpr engine::Size kAreaPlaceholder{160, 90};
constexpr engine::Color3B kEffectStandIn{255, 170, 60};

}  // namespace

// Fighters that stand from the start go straight onto the field; the others are built now but held
// outside the scene until addHero brings them in.
BattleHeroesLayer::BattleHeroesLayer(BattlePlaybackHost& host, Tables tables, const std::vector<fight::HeroRecord>& ours,
                                     const std::vector<fight::HeroRecord>& peers, float walkDistance, float walkTime)
    : host_(host), tables_(tables), points_(tables.config, [] {
        const auto screen = engine::Director::instance().visibleSize();
        return engine::Vec2{screen.width / 2, screen.height / 2};
      }()) {
  setName("BattleHeroesLayer");
  for (const auto& record : ours) {
    if (!standsFromStart(record)) {
      holdEntrant(record, OUR);
      continue;
    }
    auto node = makeNode(record, OUR);
    if (walkTime > 0) walkIn(*node, walkDistance, walkTime);
    // With an entrance, our side starts hidden except fighter 5, who stays in view to throw in
    // OnPaoqiu. In the first tutorial fighter 5 is hidden too, and so are the enemies below;
    // appear shows the models again.
    if (tables_.entrance && (tables_.firstTutorial || node->fighterId() != 5)) node->hideModle();
  }
  for (const auto& record : peers) {
    if (!standsFromStart(record)) {
      holdEntrant(record, PEER);
      continue;
    }
    auto node = makeNode(record, PEER);
    if (tables_.entrance && tables_.firstTutorial) node->hideModle();
  }
}

// A record without a mark, or with the mark {1, 1}, is on the field at once; any other mark makes
// it a later entrant.
bool BattleHeroesLayer::standsFromStart(const fight::HeroRecord& record) {
  return !record.sky || *record.sky == fight::StoryMark{1, 1};
}

// The node is neither a child nor in ours_ or peers_, so getHero does not find it. The key is camp
// and slot, the same pair addHero looks up.
void BattleHeroesLayer::holdEntrant(const fight::HeroRecord& record, int camp) {
  auto node = createNode(record, camp);
  reLoads_[{camp, node->fighterId()}] = node;
}

void BattleHeroesLayer::onExit() {
  reLoads_.clear();
  engine::Node::onExit();
}

// Needs the enemies in place, since the slots are taken from peers_; with no enemy or no picker
// nothing is dealt. The modulo keeps any answer of the picker in range: with slots 2, 4 and 5, an
// answer of 4 gives 4 % 3 = 1, which is slot 4. One slot may receive several rewards.
void BattleHeroesLayer::dealDrops(const std::vector<RewardInfo>& rewards,
                                  const std::function<std::size_t(std::size_t)>& pickSlot) {
  std::vector<int> slots;
  for (const auto& [id, node] : peers_) slots.push_back(id);
  if (slots.empty() || !pickSlot) return;
  for (const RewardInfo& reward : rewards) propDrop_[slots[pickSlot(slots.size()) % slots.size()]].push_back(reward);
}

void BattleHeroesLayer::reportDrops(int slot) {
  auto dealt = propDrop_.find(slot);
  if (dealt == propDrop_.end()) return;
  // Each reward is counted once: a later wave's enemy on the same slot brings nothing more.
  const std::vector<RewardInfo> rewards = std::move(dealt->second);
  // The list is moved out before the entry goes, because erasing ends the life of what `dealt`
  // points to. The entry goes even when nobody listens.
  propDrop_.erase(dealt);
  if (onDrop_)
    for (const RewardInfo& reward : rewards) onDrop_(reward.reward_type, reward.number);
}

// Switches the bars of the enemies standing now; createNode reads the flag for those built later.
void BattleHeroesLayer::setSharedPool(bool shared) {
  sharedPool_ = shared;
  for (const auto& [id, node] : peers_) node->setBarShown(!shared);
}

// 0 means no boss. The slot is also kept for BOSSHP packs, which find the boss through it and not
// through their own fighter id.
void BattleHeroesLayer::setBossPos(int bossPos) {
  bossPos_ = bossPos;
  if (BattleHeroNode* boss = bossPos != 0 ? getHero(bossPos, PEER) : nullptr) boss->addBossBuff();
}

// The copy's id is overwritten so that the avatar gets its own slot, position and draw order
// whatever id the record carries. Only our avatar walks in; an enemy one stands in place at once.
void BattleHeroesLayer::addAvatar(const fight::HeroRecord& record, int camp, float walkDistance, float walkTime) {
  fight::HeroRecord avatar = record;
  avatar.id = kAvatarSlot;
  auto node = makeNode(avatar, camp);
  if (camp == OUR && walkTime > 0) walkIn(*node, walkDistance, walkTime);
}

// Starts `distance` to the left of home and arrives after `time` seconds. The home position itself
// is not touched, so PlayAppearAll can cut the walk short and put the node there.
void BattleHeroesLayer::walkIn(BattleHeroNode& node, float distance, float time) {
  node.setPosition(node.homePosition().x - distance, node.homePosition().y);
  // It sets out off the screen's left edge: parked there until it has walked to its place.
  engine::setParked(node, true);
  BattleHeroNode* walker = &node;
  node.runAction(engine::Sequence::create(engine::MoveTo::create(time, node.homePosition()),
                                          engine::CallFunc::create([walker] { engine::setParked(*walker, false); })));
  node.playWalk();
}

// Id 0 is read as the avatar's slot, matching the lookup in getHero.
engine::Vec2 BattleHeroesLayer::place(int id, int camp) const { return points_.heroPos(id == 0 ? kAvatarSlot : id, camp); }

// battleOver does not call this; it reads the flag in tables_, which has to be set from this
// answer for the rule to take effect.
bool BattleHeroesLayer::enemiesKeepPose(int pkType, int fightType) {
  return pkType == static_cast<int>(Define::PK_TYPE::worldboss) || fightType == fight::FIGHTMODE::MODE4 ||
         fightType == fight::FIGHTMODE::MODE6;
}

// Draw order by slot, with the enemies 10 higher so that they all lie in front of our side: slot 3
// gives 6 for us and 16 for an enemy. Ids outside the range are clamped to the nearest slot, so
// the array is not overrun. A dash replaces this order for a while and walkBack restores it from
// here.
int BattleHeroesLayer::heroZOrder(int slot, int camp) {
  static constexpr int kBySlot[] = {1, 3, 6, 2, 4, 7, 5};
  return kBySlot[std::clamp(slot, 1, kAvatarSlot) - 1] + (camp == PEER ? 10 : 0);
}

// Builds and places a fighter without showing it, which lets holdEntrant prepare one ahead of
// time. putOnField is the second half.
std::shared_ptr<BattleHeroNode> BattleHeroesLayer::createNode(const fight::HeroRecord& record, int camp) const {
  auto node = std::make_shared<BattleHeroNode>(record, camp, tables_.numberSpacing, tables_.config);
  node->setHomePosition(place(node->fighterId(), camp));
  node->setPosition(node->homePosition());
  // Enemies face left: the whole node is mirrored.
  node->setScaleX(camp == PEER ? -1.f : 1.f);
  // Bar rules concern enemies alone: two modes freeze the bar's value, and a shared HP pool hides
  // the bar.
  if (camp == PEER) {
    if (tables_.mode == fight::FIGHTMODE::MODE4 || tables_.mode == fight::FIGHTMODE::MODE5) node->keepBarValue();
    node->setBarShown(!sharedPool_);
  }
  return node;
}

// The scene child and the map entry must be made together: packs reach a fighter through the map,
// while drawing goes through the scene. Assigning over a taken slot replaces the map entry but
// leaves the old child in the scene, so a caller reusing a slot removes that child first.
void BattleHeroesLayer::putOnField(const std::shared_ptr<BattleHeroNode>& node, int camp) {
  addChild(node, heroZOrder(node->fighterId(), camp));
  (camp == OUR ? ours_ : peers_)[node->fighterId()] = node;
}

std::shared_ptr<BattleHeroNode> BattleHeroesLayer::makeNode(const fight::HeroRecord& record, int camp) {
  auto node = createNode(record, camp);
  putOnField(node, camp);
  return node;
}

// Answers null for an empty slot, which callers must check. Fallen and removed fighters are still
// found, because their nodes stay in the map.
BattleHeroNode* BattleHeroesLayer::getHero(int id, int camp) const {
  const auto& nodes = side(camp);
  auto it = nodes.find(id == 0 ? 7 : id);
  return it == nodes.end() ? nullptr : it->second.get();
}

const std::map<int, std::shared_ptr<BattleHeroNode>>& BattleHeroesLayer::side(int camp) const {
  return camp == OUR ? ours_ : peers_;
}

// Puts a fighter on a slot in mid-battle, taking the place of whoever stood there. A node held for
// that camp and slot is preferred, and then `record` is not read.
BattleHeroNode* BattleHeroesLayer::addHero(const fight::HeroRecord& record, int slot, int camp) {
  auto& nodes = camp == OUR ? ours_ : peers_;
  if (auto old = nodes.find(slot); old != nodes.end()) old->second->removeFromParent();
  std::shared_ptr<BattleHeroNode> node;
  if (auto held = reLoads_.find({camp, slot}); held != reLoads_.end()) {
    node = held->second;
  } else {
    fight::HeroRecord entrant = record;
    // The node's own id must equal its slot, since putOnField files it under fighterId.
    entrant.id = slot;
    node = createNode(entrant, camp);
  }
  node->setHomePosition(place(slot, camp));
  node->setPosition(node->homePosition());
  putOnField(node, camp);
  node->showEnterEffect();
  return node.get();
}

// Hides the node but keeps it in the map and the scene, so raw pointers held by running timers
// stay valid and later packs still find it.
void BattleHeroesLayer::removeHero(int slot, int camp) {
  if (BattleHeroNode* node = getHero(slot, camp)) node->setVisible(false);
}

// The throw and the others' appearance are tied by time alone: kAppearDelay runs from this call,
// not from the end of the throw, and also when slot 5 is empty.
void BattleHeroesLayer::OnPaoqiu() {
  if (BattleHeroNode* thrower = getHero(5, OUR)) thrower->PlayPaoqiu();
  std::vector<BattleHeroNode*> others;
  for (const auto& [id, node] : ours_)
    if (id != 5) others.push_back(node.get());
  scheduleOnce([this, others](float) { appear(others); }, kAppearDelay);
}

// Without an enemy on the slot `then` runs at once, so the caller's sequence goes on either way.
void BattleHeroesLayer::OnPlayMiaozhun(int slot, std::function<void()> then) {
  if (BattleHeroNode* target = getHero(slot, PEER)) target->addMiaozhun(std::move(then));
  else if (then) then();
}

void BattleHeroesLayer::PlayAppearAll() {
  std::vector<BattleHeroNode*> all;
  for (const auto* nodes : {&ours_, &peers_})
    for (const auto& [id, node] : *nodes) {
      // A walk-in still running would go on moving the node after it has been set down at home, so
      // the actions stop before the position is set.
      node->stopAllActions();
      node->setPosition(node->homePosition());
      node->setVisible(true);
      // The avatar is put in place and made visible like the rest, but gets no flash and no change
      // to the stand animation here.
      if (id != kAvatarSlot) all.push_back(node.get());
    }
  appear(all);
}

// Plays the flash first and brings up model and stand animation kShowDelay later, under its cover.
// It does not hide the model itself: a caller that wants it unseen until then calls hideModle
// beforehand, as battleNext does.
void BattleHeroesLayer::appear(const std::vector<BattleHeroNode*>& nodes) {
  for (BattleHeroNode* node : nodes) {
    node->playAppear();
    node->scheduleOnce([node](float) {
      node->showModle();
      node->playStand();
    }, kShowDelay);
  }
}

// The old wave slides left by `distance` and removes itself after `time` seconds, while the new
// wave already stands hidden on its slots and appears without waiting for the slide to end.
void BattleHeroesLayer::battleNext(const std::vector<fight::HeroRecord>& peers, float distance, float time) {
  for (auto& [id, node] : peers_) {
    leaving_.push_back(node);
    node->runAction(engine::Sequence::create(engine::MoveBy::create(time, {-distance, 0}), engine::RemoveSelf::create()));
  }
  // Emptied before the new nodes are made, so that from here on enemy lookups reach the new wave
  // and not the fighters sliding away.
  peers_.clear();
  std::vector<BattleHeroNode*> arriving;
  for (const auto& record : peers) {
    auto node = makeNode(record, PEER);
    node->beginRound();
    node->hideModle();
    arriving.push_back(node.get());
  }
  appear(arriving);
}

// Sets the action counts back to 0; playSkill shows its word when a fighter's count reaches 2
// within a round.
void BattleHeroesLayer::beginRound() {
  for (const auto* nodes : {&ours_, &peers_})
    for (const auto& [id, node] : *nodes) node->beginRound();
}

void BattleHeroesLayer::resetNumberjump() {
  for (const auto* nodes : {&ours_, &peers_})
    for (const auto& [id, node] : *nodes) node->resetNumberjump();
}

// Gathers a cast's numbers from two rows: the skill's own, and the state row its `state_id` names.
// Without the tables or either row the defaults of Timing come back, so a cast still runs through.
BattleHeroesLayer::Timing BattleHeroesLayer::timingOf(int skillId) const {
  Timing t;
  if (!tables_.config) return t;
  Row skill = tables_.config->row("st_skill", skillId);
  Row state = skill ? tables_.config->row("st_skill_state", skill.integer("state_id")) : Row();
  if (!state) return t;
  // Negative frame counts become 0, so the sums built from them never shorten a delay. Columns
  // read without this helper, such as movepos, are kinds and not durations.
  auto frames = [&state](const char* column) { return std::max(0, state.whole(column)); };
  t.standtime = frames("standtime");
  t.movetime = frames("movetime");
  t.readytime = frames("readytime");
  t.flytime = frames("flytime");
  t.othersTime = frames("othersTime");
  t.interval = frames("interval");
  t.backtime = frames("backtime");
  t.backMoveTime = frames("backMoveTime");
  t.movepos = state.whole("movepos");
  t.moves = t.movepos != 0;
  t.skillType = skill.whole("skill_type");
  t.movement = state.whole("movement");
  t.others = state.whole("others");
  t.special = state.whole("Special");
  t.specialNum = frames("SpecialNum");
  t.specialEffect = frames("SpecialEffect");
  t.floorPos = state.whole("floorPos");
  t.floorTime = frames("floorTime");
  t.ceilingPos = state.whole("ceilingPos");
  t.ceilingTime = frames("ceilingTime");
  if (state.has("name")) t.effect = state.text("name");
  if (state.has("ActionChange")) t.animation = state.text("ActionChange");
  t.xuli = state.integer("XuLi") == 1;
  // A missing column reads as "0", the value startCast takes for no sound.
  auto sound = [&state](const char* column) { return state.has(column) ? state.text(column) : std::string("0"); };
  t.startSound = sound("SkillPreEffect1");
  t.startSoundDelay = frames("SkillPreEffect_Delay1");
  t.hitSound = sound("HitEffect");
  t.shootSound = sound("SkillShootEffect");
  if (skill.has("colour")) t.colour = skill.text("colour");
  if (skill.has("icon_zi")) t.word = skill.text("icon_zi");
  // Not the same as t.readytime: this one comes from the skill row and sets how long the ball
  // skill's word stays, while the state row's value is the wait before the strike.
  t.skillReadyFrames = std::max(0, skill.whole("readytime"));
  return t;
}

// Holds a cast back while a fighter of the other camp is away from home, so that dashes of the two
// sides do not cross. With nobody away `then` runs inside this call; otherwise a repeating timer
// asks again.
void BattleHeroesLayer::waitingForDo(const fight::FightPack& pack, std::function<void()> then) {
  const int opposite = pack.camp == OUR ? PEER : OUR;
  auto anyAway = [this, opposite] {
    for (const auto& [id, node] : side(opposite))
      if (node->isAway()) return true;
    return false;
  };
  if (!anyAway()) {
    then();
    return;
  }
  // The timer has to cancel itself, but its handle exists only after schedule returns. The shared
  // cell is captured empty and filled by the assignment.
  auto handle = std::make_shared<engine::TimerHandle>();
  *handle = schedule(
      [this, anyAway, then = std::move(then), handle](float) {
        if (anyAway()) return;
        // Cancelled before going on, so that the continuation runs once.
        unschedule(*handle);
        then();
      },
      {});
}

// The full cast. Its steps wait for one another in this order: the other camp is home, the
// caster's flinch or transformation has ended, the cast circle of a big skill has played, and then
// the animation starts.
void BattleHeroesLayer::playSkill(const fight::FightPack& pack, std::function<void()> firstHit) {
  ++skillsPlayed_;
  BattleHeroNode* caster = getHero(pack.id, pack.camp);
  const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data);
  playingTargets_ = release ? release->target_count : 0;
  const Timing timing = timingOf(release ? release->skill_id : 0);
  // Without a caster there is nothing to animate, but the strike still goes through hit, which
  // asks the host for the following packs; otherwise the battle would stand still here.
  if (!caster) {
    hit(nullptr, pack, timing, std::move(firstHit), true);
    return;
  }
  // The kind is tested first, so an uncounted skill does not raise the caster's count. The word
  // comes with the second action exactly: a third one answers 3 and shows nothing.
  if (!isUncounted(timing.skillType) && caster->checkSecondAction() == 2) caster->showWord("word_09");
  // `pack` is captured by value through the whole chain, because the callbacks can run long after
  // the caller's reference has gone.
  waitingForDo(pack, [this, caster, pack, timing, firstHit = std::move(firstHit)]() mutable {
    caster->hurtCallback([this, caster, pack, timing, firstHit = std::move(firstHit)]() mutable {
      prepareCast(*caster, timing, [this, caster, pack, timing, firstHit = std::move(firstHit)]() mutable {
        startCast(caster, pack, timing, std::move(firstHit));
      });
    });
  });
}

void BattleHeroesLayer::prepareCast(BattleHeroNode& caster, Timing timing, std::function<void()> then) {
  // Big skills and the command seal play at normal speed whatever the chosen speed; the
  // speed comes back when the caster turns home.
  if (isUncounted(timing.skillType)) engine::Director::instance().setTimeScale(1);
  // Other skills go on within this call. A big skill empties the anger bar and continues when the
  // cast circle has played.
  if (!isBigSkill(timing.skillType)) {
    then();
    return;
  }
  caster.playBigSkill();
  global::QelSound().playUISound("UI_dazhao");
  caster.playSF(std::move(then));
}

// Lays out the cast on one time line, with `ready` as the running offset. With standtime 10,
// movetime 6 and readytime 14 the dash starts at frame 10 and the strike falls at frame 30;
// without a dash it falls at frame 24. The floors of 0.0001 s keep a delay above zero when the
// table gives 0 frames.
void BattleHeroesLayer::startCast(BattleHeroNode* caster, const fight::FightPack& pack, Timing timing,
                                  std::function<void()> firstHit) {
  if (timing.skillType == kBallSkill && (tables_.enemyBallSkillsShown || caster->camp() == OUR))
    caster->addBallSkillBuffEX2(timing.colour, timing.word, static_cast<float>(timing.skillReadyFrames) * kFrame);
  caster->playSkill(timing.animation);
  if (timing.startSound != "0")
    scheduleOnce([sound = timing.startSound](float) { global::QelSound().playBattleSound(sound); },
                 std::max(static_cast<float>(timing.startSoundDelay) * kFrame, 0.0001f));
  float ready = static_cast<float>(timing.standtime) * kFrame;
  if (timing.moves) {
    // The dash aims at the first target. With no target or no strike point the caster strikes from
    // where it stands, no dash time is added, and it does not count as away.
    std::optional<BattlePoints::Strike> strike;
    if (const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data); release && release->target_count > 0)
      strike = points_.strikePoint(timing.movepos, caster->fighterId(), caster->camp(), release->targets[0].id,
                                   release->targets[0].camp);
    if (strike) {
      const float moveSeconds = static_cast<float>(timing.movetime) * kFrame;
      caster->scheduleOnce(
          [caster, strike = *strike, moveSeconds, trails = timing.special == kAfterImages](float) {
            // Marked away when the dash begins and not when it is planned; from here waitingForDo
            // holds the other camp back. The order, the icons and the after-images changed here
            // are set back at the end of walkBack.
            caster->setAway(true);
            caster->setLocalZOrder(kMovingZOrder);
            caster->hideBuffs();
            if (trails) caster->Phantom();
            caster->runAction(engine::Sequence::create(
                engine::MoveTo::create(moveSeconds, strike.point),
                engine::CallFunc::create([caster, turns = strike.turns] { caster->turnRound(turns); })));
          },
          std::max(ready, 0.0001f));
      ready += moveSeconds;
    }
  }
  // The charge effect starts when the dash has ended and has the `readytime` frames to play before
  // the strike.
  if (timing.xuli) caster->scheduleOnce([caster, effect = timing.effect](float) { caster->playXuLi(effect); }, std::max(ready, 0.0001f));
  ready += static_cast<float>(timing.readytime) * kFrame;
  caster->scheduleOnce([this, caster, pack, timing, firstHit](float) { hit(caster, pack, timing, firstHit, true); },
                       std::max(ready, 0.0001f));
}

// One strike of a cast, and the point where control goes back to the host. The effects start
// first, then the packs belonging to the strike are requested, and the host's answer decides: 0
// means it was the last, 2 means another segment follows; other answers plan nothing here.
void BattleHeroesLayer::hit(BattleHeroNode* caster, const fight::FightPack& pack, Timing timing,
                            std::function<void()> firstHit, bool firstOfCast) {
  if (firstHit) firstHit();
  if (const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data); release && caster)
    hitEffects(*caster, *release, timing, firstOfCast);
  // An aura asks the host for nothing, so it neither uses up packs nor reports a finished skill.
  if (timing.aura && caster) {
    if (const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data)) afterAura(*caster, release->skill_id, timing);
    return;
  }
  // The follow-up timers run on the caster, or on the layer when there is none, so that the
  // sequence still goes on.
  engine::Node& clock = caster ? static_cast<engine::Node&>(*caster) : *this;
  // When the hits show, counted from the strike: flight time plus the extra delay. With flytime
  // 12, othersTime 3 and interval 10 this is 15, and the next packs wait max(10, 15) = 15 frames.
  const int othersFrames = timing.flytime > 0 ? timing.flytime + timing.othersTime : timing.othersTime;
  host_.playUntilSkill(static_cast<float>(othersFrames) * kFrame);
  // The next segment never shows before this hit's packs (a ranged hit's packs wait for the
  // flight): the step's packs reach the battlefield in the engine's order.
  const int nextFrames = std::max(timing.interval, othersFrames);
  const auto [answer, held] = host_.playNextData(static_cast<float>(nextFrames) * kFrame, 0);
  if (answer == 0) {
    afterLastHit(clock, caster, timing);
  } else if (answer == 2) {
    const bool away = caster && caster->isAway();
    // A caster that dashed gets time to walk home before the next data is asked for: with backtime
    // 8 and backMoveTime 6 the request comes at frame 14, for one that stayed in place at frame 8.
    // The walk itself starts at frame 8.
    const float release = static_cast<float>(timing.backtime + (away ? timing.backMoveTime : 0)) * kFrame;
    clock.scheduleOnce(
        [this, caster, timing](float) {
          walkBack(caster, timing);
          engine::Director::instance().setTimeScale(static_cast<float>(host_.playbackSpeed()));
        },
        std::max(static_cast<float>(timing.backtime) * kFrame, 0.0001f));
    clock.scheduleOnce([this, timing, held = held](float) { host_.playNextData(static_cast<float>(timing.interval) * kFrame, held); },
                        std::max(release, 0.0001f));
  }
}

// Ends the cast in two steps: the walk home with the return of the chosen speed, then the report
// to the host once the flight and the walk are both over. With flytime 20, backtime 8 and
// backMoveTime 6 the report comes at frame max(20, 14) + 1 = 21. The walk's time is counted even
// if the caster never left.
void BattleHeroesLayer::afterLastHit(engine::Node& clock, BattleHeroNode* caster, Timing timing) {
  clock.scheduleOnce([this, caster, timing](float) {
    walkBack(caster, timing);
    engine::Director::instance().setTimeScale(static_cast<float>(host_.playbackSpeed()));
  }, std::max(static_cast<float>(timing.backtime) * kFrame, 0.0001f));
  const int endFrames = std::max(timing.flytime, timing.backtime + timing.backMoveTime) + 1;
  clock.scheduleOnce(
      [this](float) {
        // Cleared before the host hears of the end, so a cast started from inside that call keeps
        // its own count.
        playingTargets_ = 0;
        host_.skillFinished();
      },
      static_cast<float>(endFrames) * kFrame);
}

// Does nothing without a caster or for one already home, so it can follow each segment and the
// walk still happens once.
void BattleHeroesLayer::walkBack(BattleHeroNode* caster, Timing timing) {
  if (!caster || !caster->isAway()) return;
  // Cleared at the start of the walk, not on arrival: a waiting cast of the other camp may begin
  // while this fighter is still on its way.
  caster->setAway(false);
  caster->turnRound(false);
  caster->runAction(engine::Sequence::create(
      engine::MoveTo::create(static_cast<float>(timing.backMoveTime) * kFrame, caster->homePosition()),
      engine::CallFunc::create([caster] {
        caster->setLocalZOrder(heroZOrder(caster->fighterId(), caster->camp()));
        caster->showBuffs();
        caster->stopPhantom();
      })));
}

// A skill with a flight lets its bullets bring the hit effects to the targets; one without shows
// them on each target straight away. The sound and the shake come with each strike, the area
// effects only with the first of the cast.
void BattleHeroesLayer::hitEffects(BattleHeroNode& caster, const fight::ReleaseSkillData& release, const Timing& timing,
                                   bool firstOfCast) {
  if (timing.movement > 0) {
    fireBullets(caster, release, timing);
  } else {
    for (int i = 0; i < release.target_count; ++i)
      if (BattleHeroNode* target = getHero(release.targets[i].id, release.targets[i].camp))
        targetOnAtk(*target, timing, false);
  }
  global::QelSound().playBattleSound(timing.shootSound);
  shakeSequence(timing);
  if (!firstOfCast) return;
  // The delays count from the strike and include the flight. Depth 0 puts the ground effect behind
  // the standing fighters (1 to 17), and 110 puts the sky effect in front of them, the bullets
  // (100) and the hit effects (101).
  areaEffect(caster, release, timing, timing.floorPos, timing.flytime + timing.floorTime, "dimian", 0);
  areaEffect(caster, release, timing, timing.ceilingPos, timing.flytime + timing.ceilingTime, "tiankong", 110);
}

void BattleHeroesLayer::fireBullets(BattleHeroNode& caster, const fight::ReleaseSkillData& release, const Timing& timing) {
  const engine::Vec2 from = caster.getBulletPos();
  const float seconds = static_cast<float>(timing.flytime) * kFrame;
  for (int i = 0; i < release.target_count; ++i) {
    // This kind of flight sends a bullet to the first target alone, however many the skill has.
    if (i > 0 && timing.movement == BattleBulletNode::kUnseenToMain) break;
    BattleHeroNode* target = getHero(release.targets[i].id, release.targets[i].camp);
    if (!target) continue;
    const bool isMe = target->camp() == OUR;
    auto bullet = std::make_shared<BattleBulletNode>(
        from, target->getHurtPos(), timing.movement, seconds, timing.effect,
        caster.camp() == PEER ? -1.f : 1.f,
        [this, target, timing, isMe] { targetOnAtk(*target, timing, isMe); });
    addChild(bullet, 100);
  }
}

// The delay is applied here, so with bullets it runs from their arrival. Kind 0 shows no picture,
// kind 1 places it at the hit point, and other kinds place it at the shadow point.
void BattleHeroesLayer::targetOnAtk(BattleHeroNode& target, const Timing& timing, bool isMe) {
  auto show = [this, &target, timing, isMe] {
    // The hit sounds whether or not the skill has a picture for it.
    global::QelSound().playBattleSound(timing.hitSound);
    if (timing.effect == "0" || timing.effect.empty() || timing.others == 0) return;
    // The effect is a child of the layer and so does not take over the target's mirroring; the
    // flip is set by hand. The position is read when the effect shows, not when it was planned.
    auto effect = battleEffect(timing.effect);
    if (isMe) effect->setScaleX(-1);
    effect->setPosition(timing.others == 1 ? target.getHurtPos() : target.getShadowPos());
    markStandInEffect(*effect, kHitPlaceholder, kEffectStandIn);
    addChild(effect, 101);
    playOnceAndRemove(*effect, "mingzhong");
  };
  if (timing.othersTime == 0) show();
  else scheduleOnce([show](float) { show(); }, static_cast<float>(timing.othersTime) * kFrame);
}

// Kind 1 is the screen centre and needs no target. Kinds 5 and 6 follow the first target's shadow
// and hit points, and the rest come from the position table. No value means the effect is left
// out.
std::optional<engine::Vec2> BattleHeroesLayer::effectPoint(int kind, const fight::ReleaseSkillData& release) const {
  if (kind == 1) return points_.centre();
  if (release.target_count < 1) return std::nullopt;
  const fight::FighterRef& main = release.targets[0];
  if (kind == 5 || kind == 6) {
    if (const BattleHeroNode* target = getHero(main.id, main.camp))
      return kind == 5 ? target->getShadowPos() : target->getHurtPos();
    return std::nullopt;
  }
  return points_.areaPoint(kind, main.id, main.camp);
}

void BattleHeroesLayer::areaEffect(BattleHeroNode& caster, const fight::ReleaseSkillData& release, const Timing& timing,
                                   int kind, int delayFrames, const char* movement, int z) {
  if (kind == 0) return;
  const float facing = caster.camp() == PEER ? -1.f : 1.f;
  // `movement` is captured as a bare pointer, so it must be a string that outlives the delay, such
  // as the literals hitEffects passes. The point is worked out when the timer fires, which lets
  // kinds 5 and 6 use the target's position at that moment.
  scheduleOnce(
      [this, release, timing, kind, movement, z, facing](float) {
        const auto point = effectPoint(kind, release);
        if (!point) return;
        auto effect = battleEffect(timing.effect);
        effect->setName(std::string(timing.effect) + "_" + movement);
        effect->setScaleX(facing);
        effect->setPosition(*point);
        markStandInEffect(*effect, kAreaPlaceholder, kEffectStandIn);
        addChild(effect, z);
        playOnceAndRemove(*effect, movement);
        // Area effects bring their own round of shakes, in addition to the one started by the
        // strike.
        shakeSequence(timing);
      },
      std::max(static_cast<float>(delayFrames) * kFrame, 0.0001f));
}

// Shakes for Special value 1 only. With specialEffect 10 and specialNum 3 they start at frames 10,
// 14 and 18.
void BattleHeroesLayer::shakeSequence(const Timing& timing) {
  if (timing.special != 1) return;
  for (int k = 0; k < timing.specialNum; ++k)
    scheduleOnce([this](float) { host_.shakeEffect(kShakeFrames * kFrame); },
                 std::max(static_cast<float>(timing.specialEffect + 4 * k) * kFrame, 0.0001f));
}

// The visible side of a hit, without touching the HP, so that fake hits can use it as well. Buff
// damage wins over critical: a critical tick of a buff is still drawn as buff damage.
void BattleHeroesLayer::heroSubHp(BattleHeroNode& node, const fight::SubHpData& sub) {
  const auto kind = sub.skill_or_buff == fight::SKILL_OR_BUFF::BUFF ? BattleHeroNode::kBuffDamage
                    : sub.is_crit                                  ? BattleHeroNode::kCritical
                                                                   : BattleHeroNode::kOrdinary;
  node.hurtEffect(sub.sub_hp, kind);
  if (sub.is_gedang) node.showWord("block");
  node.playHurt();
}

// A skill's hit starts the stagger afresh so that its number shows at once, while buff damage
// queues behind the numbers before it.
void BattleHeroesLayer::subHp(BattleHeroNode& node, const fight::SubHpData& sub) {
  if (sub.skill_or_buff == fight::SKILL_OR_BUFF::SKILL) node.resetNumberjump();
  node.SubHp(sub.sub_hp);
  // In the shared-pool boss mode the enemies' numbers and flinches come from the fake hits.
  if (!(tables_.mode == fight::FIGHTMODE::MODE3 && node.camp() == PEER)) heroSubHp(node, sub);
  if (worldBoss_ && node.camp() == PEER) {
    // Adds the pack's amount and not what SubHp answers, so damage beyond the HP shown counts in
    // full.
    peerTotalBear_ += sub.sub_hp;
    if (reports_.worldBossHurt) reports_.worldBossHurt(peerTotalBear_);
  }
}

void BattleHeroesLayer::playBossStopEffect() {
  for (const auto& [id, node] : peers_) {
    auto seal = battleEffect(kSealEffect);
    seal->setPosition(node->getHurtPos());
    addChild(seal, 101);
    playOnceAndRemove(*seal, "mingzhong");
  }
}

// Runs `then` as soon as no aura is listed, at once if there is none. An empty `then` keeps the
// stored one and merely checks again, as auraComp does.
void BattleHeroesLayer::checkAura(std::function<void()> then) {
  if (then) afterAuras_ = std::move(then);
  // The stored continuation is taken out before it is called, so it runs once and may itself call
  // checkAura with a new one.
  if (allAuras_.empty())
    if (auto go = std::exchange(afterAuras_, {})) go();
}

// Builds a cast aimed at the caster itself and enters at startCast, so it skips the waiting for
// the other camp, the action count and the cast circle. The aura flag is what leads hit to
// afterAura.
void BattleHeroesLayer::playAura(BattleHeroNode& caster, int skillId) {
  fight::ReleaseSkillData self;
  self.skill_id = skillId;
  self.release_num = 1;
  self.target_count = 1;
  self.targets[0] = {caster.fighterId(), caster.camp()};
  Timing timing = timingOf(skillId);
  timing.aura = true;
  startCast(&caster, {CMD::RELEASESKILL, caster.fighterId(), caster.camp(), self}, timing, {});
}

// The counterpart of afterLastHit for auras: same frames, but the playback speed is left alone and
// the host is not told.
void BattleHeroesLayer::afterAura(BattleHeroNode& caster, int skillId, Timing timing) {
  caster.scheduleOnce([this, &caster, timing](float) { walkBack(&caster, timing); },
                      std::max(static_cast<float>(timing.backtime) * kFrame, 0.0001f));
  const int endFrames = std::max(timing.flytime, timing.backtime + timing.backMoveTime) + 1;
  caster.scheduleOnce(
      [this, &caster, skillId](float) {
        // The fighter's next aura was listed when its pack came, so auraComp does not release the
        // waiting continuation while it is still to play.
        caster.nextAura();
        auraComp(skillId);
      },
      static_cast<float>(endFrames) * kFrame);
}

void BattleHeroesLayer::auraComp(int skillId) {
  // Removes one entry, since two fighters may carry the same aura: with 7, 7, 9 listed, the end of
  // one 7 leaves 7, 9.
  if (auto it = std::find(allAuras_.begin(), allAuras_.end(), skillId); it != allAuras_.end()) allAuras_.erase(it);
  checkAura({});
}

// `node` may be null here; the attribute and aura cases test it, and the others do not use it.
void BattleHeroesLayer::showOlderPack(BattleHeroNode* node, const fight::FightPack& pack) {
  switch (pack.cmd) {
    case CMD::ATTRCHANGE:
      if (const auto* attr = std::get_if<fight::AttrChangeData>(&pack.data); node && attr && attr->attr_type == kHpAttribute)
        node->setLife(attr->attr_num, attr->cur_num);
      break;
    case CMD::BOSSHP:
      if (const auto* boss = std::get_if<fight::BossHpData>(&pack.data); boss && bossPos_ != 0)
        if (BattleHeroNode* bossNode = getHero(bossPos_, PEER)) {
          bossNode->nextHp(boss->cur_hp, boss->base_hp);
          ++bossHpCount_;
        }
      break;
    case CMD::HITCOUNTBREAK:
      if (reports_.hitCountBreak) reports_.hitCountBreak();
      break;
    case CMD::STEP:
      if (const auto* step = std::get_if<fight::StepData>(&pack.data)) {
        if (reports_.blockedBossActions) reports_.blockedBossActions(step->num);
        // The seal shows only when the number has risen since the last pack. The number is stored
        // either way, so after a fall from 3 to 1 a step to 2 shows it again.
        if (step->num > bossStepNum_) playBossStopEffect();
        bossStepNum_ = step->num;
      }
      break;
    case CMD::AURASKILL:
      // Without its fighter an aura is not announced, so it never holds the battle.
      if (const auto* aura = std::get_if<fight::AuraData>(&pack.data); aura && node) {
        // Listed before it is handed to the fighter, which may start it at once, so that auraComp
        // finds the entry when it ends.
        allAuras_.push_back(aura->aura_id);
        node->addAura(aura->aura_id, [this, node](int skillId) { playAura(*node, skillId); });
      }
      break;
    default:
      break;
  }
}

// Splits the comma list in `special_show` and floats the words 0.3 s apart. "a,,b" shows a at once
// and b after 0.3 s: the empty piece is skipped before the delay grows.
void BattleHeroesLayer::floatBuffWords(BattleHeroNode& node, int buffId) {
  if (!tables_.config) return;
  Row buff = tables_.config->row("st_buff", buffId);
  if (!buff || !buff.has("special_show")) return;
  const std::string words = buff.text("special_show");
  float delay = 0;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(',', start);
    if (end == std::string::npos) end = words.size();
    const std::string name = words.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    if (delay == 0) node.floatWord(name);
    else node.scheduleOnce([&node, name](float) { node.floatWord(name); }, delay);
    delay += 0.3f;
  }
}

// Answers whether the pack was dealt with. Only a skill release can answer false; other packs
// answer true even when their fighter is absent, so such a pack is passed over quietly. Each pack
// is recorded in handed_ first, whatever the answer.
bool BattleHeroesLayer::doAction(const fight::FightPack& pack, bool isMandatory) {
  handed_.push_back(pack);
  BattleHeroNode* node = getHero(pack.id, pack.camp);
  switch (pack.cmd) {
    case CMD::RELEASESKILL:
      if (!node) return false;
      if (isMandatory) {
        playSkill(pack);
      } else if (const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data); release && release->is_first_skill) {
        // A release that is not mandatory strikes at once: no waiting, no animation and no dash.
        // One without the flag is refused, and the caller learns so from the false.
        hit(node, pack, timingOf(release->skill_id), {});
      } else {
        return false;
      }
      return true;
    case CMD::SUBHP:
      if (node)
        if (const auto* sub = std::get_if<fight::SubHpData>(&pack.data)) subHp(*node, *sub);
      return true;
    case CMD::FAKESUBHP:
      if (node)
        if (const auto* sub = std::get_if<fight::SubHpData>(&pack.data)) heroSubHp(*node, *sub);
      return true;
    case CMD::ADDHP:
      if (node)
        if (const auto* add = std::get_if<fight::AddHpData>(&pack.data)) {
          node->AddHp(add->add_hp);
          // The number is the pack's amount, even where the full HP lets AddHp add less.
          node->hurtEffect(add->add_hp, BattleHeroNode::kHeal);
        }
      return true;
    case CMD::ADDBUFF:
      if (node)
        if (const auto* buff = std::get_if<fight::BuffIdData>(&pack.data)) {
          node->addBuff(buff->buff_id);
          floatBuffWords(*node, buff->buff_id);
        }
      return true;
    case CMD::REMOVEBUFF:
      if (node)
        if (const auto* buff = std::get_if<fight::BuffIdData>(&pack.data)) node->removeBuff(buff->buff_id);
      return true;
    // Both packs carry the resulting anger, not a difference, so one path serves them.
    case CMD::SUBANGER:
    case CMD::ADDANGER:
      if (node)
        if (const auto* anger = std::get_if<fight::AngerData>(&pack.data)) node->setAnger(anger->cur_anger);
      return true;
    case CMD::DEATH:
      if (node) node->Dead();
      // Outside the test for the node, so the rewards of an enemy slot are reported even if nobody
      // stands there.
      if (pack.camp == PEER) reportDrops(pack.id);
      return true;
    case CMD::MISS:
      if (node) node->showWord("miss");
      return true;
    case CMD::ABSORB:
      if (node)
        if (const auto* absorb = std::get_if<fight::AbsorbData>(&pack.data)) node->absorbEffect(absorb->num);
      return true;
    case CMD::CAREERDAMAGE:
      if (node) node->showWord("word_10", {-100, 0});
      return true;
    case CMD::TRANSFORM:
      if (node) node->Mega();
      return true;
    case CMD::COMBO:
      if (const auto* combo = std::get_if<fight::ComboData>(&pack.data); combo && onCombo_)
        onCombo_(combo->combo, combo->total_damage);
      return true;
    case CMD::ATTRCHANGE:
    case CMD::BOSSHP:
    case CMD::HITCOUNTBREAK:
    case CMD::STEP:
    case CMD::AURASKILL:
      showOlderPack(node, pack);
      return true;
    default:
      // Buff changes, trait and skill beginnings, debuts and exits, growth, super-skill
      // readiness and ball-skill states show nothing.
      return true;
  }
}

void BattleHeroesLayer::battleOver(bool win) {
  // The winning side cheers, the losing side's living fighters fall; some enemies keep their pose.
  for (const auto& [id, node] : ours_) node->playOver(win);
  if (tables_.enemiesKeepPose) return;
  for (const auto& [id, node] : peers_) node->playOver(!win);
}

// A cast has timers on the layer and on the fighters, so both must stop together; halting one
// alone would pull effects and movements apart.
void BattleHeroesLayer::pauseAll() { pauseSubtree(); }
void BattleHeroesLayer::resumeAll() { resumeSubtree(); }

}  // namespace app
