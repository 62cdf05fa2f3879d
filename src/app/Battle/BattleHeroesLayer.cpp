/*
 * Turns fight packs into what the two sides do on screen. doAction takes each pack, finds the
 * fighter by slot and camp, and changes its node or starts a skill. A full skill runs from
 * playSkill through waitingForDo to hit, which asks the host for the following packs and ends in
 * afterLastHit, where the host hears skillFinished. Durations come from the config as frames and
 * become seconds through kFrame. The away flag on the fighters links the skills: one side holds
 * its skill back until the other side's strikers have started home.
 */
#include "app/Battle/BattleHeroesLayer.h"

#include "app/Battle/BattleArt.h"

#include "app/DataCenter/ConfigData.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

#include "fight/BattleEnums.h"

#include <algorithm>
#include <memory>

namespace app {

namespace {

using fight::CAMPTYPE::OUR;
using fight::CAMPTYPE::PEER;
namespace CMD = fight::FIGHTCMD;

constexpr float kScreenWidth = 1024;
// Positions are given for the player's side; place mirrors x across the 1024 width for the enemy.
constexpr float kFrontX = 400;
constexpr float kBackX = 250;
constexpr float kRowY[] = {400, 275, 150};
constexpr float kMeleeGap = 110;
constexpr float kBulletSize = 24;

}  // namespace

// makeNode already puts a fighter on its home place, so the walk only moves it back by
// walkDistance and lets it return there. The enemies stand in place from the start.
BattleHeroesLayer::BattleHeroesLayer(BattlePlaybackHost& host, Tables tables, const std::vector<fight::HeroRecord>& ours,
                                     const std::vector<fight::HeroRecord>& peers, float walkDistance, float walkTime)
    : host_(host), tables_(tables) {
  setName("BattleHeroesLayer");
  for (const auto& record : ours) {
    auto node = makeNode(record, OUR);
    if (walkTime > 0) {
      node->setPosition(node->homePosition().x - walkDistance, node->homePosition().y);
      node->runAction(engine::MoveTo::create(walkTime, node->homePosition()));
    }
  }
  for (const auto& record : peers) makeNode(record, PEER);
}

// Spreads the rewards over the enemies now on the field, so the enemy nodes must exist first. The
// picker answers an index into the list of occupied slots, and the modulo keeps it in range: with
// three slots, an answer of 4 means the second. With no enemies or no picker nothing is dealt.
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
  // Erased before the callbacks run, so a callback that leads back here for the same slot finds
  // nothing. The rewards are moved out first, since erasing ends the life of the entry.
  propDrop_.erase(dealt);
  if (onDrop_)
    for (const RewardInfo& reward : rewards) onDrop_(reward.reward_type, reward.number);
}

// Slots 1 to 3 form the front column and 4 to 6 the back one, from top to bottom. Slot 5 has index
// 4, so it stands at (250, 275) for the player and at (774, 275) for the enemy. Ids outside 1 to 6
// are clamped: 7 shares the place of slot 6.
engine::Vec2 BattleHeroesLayer::place(int id, int camp) const {
  const int index = std::clamp(id, 1, 6) - 1;
  const float x = index < 3 ? kFrontX : kBackX;
  const float y = kRowY[index % 3];
  return {camp == OUR ? x : kScreenWidth - x, y};
}

// Home is set before the position because the position is read from it. The z order is 10 minus
// the row height in hundreds: row 400 gets 6, row 275 gets 8 and row 150 gets 9, as the division
// is truncated.
std::shared_ptr<BattleHeroNode> BattleHeroesLayer::makeNode(const fight::HeroRecord& record, int camp) {
  auto node = std::make_shared<BattleHeroNode>(record, camp, tables_.numberSpacing);
  node->setHomePosition(place(node->fighterId(), camp));
  node->setPosition(node->homePosition());
  // Lower rows are nearer the viewer and drawn over the upper ones.
  addChild(node, 10 - static_cast<int>(node->homePosition().y / 100));
  (camp == OUR ? ours_ : peers_)[node->fighterId()] = node;
  return node;
}

// Id 0 is looked up as 7. The answer is a borrowed pointer, null when the slot is empty, so
// callers must test it.
BattleHeroNode* BattleHeroesLayer::getHero(int id, int camp) const {
  const auto& nodes = side(camp);
  auto it = nodes.find(id == 0 ? 7 : id);
  return it == nodes.end() ? nullptr : it->second.get();
}

const std::map<int, std::shared_ptr<BattleHeroNode>>& BattleHeroesLayer::side(int camp) const {
  return camp == OUR ? ours_ : peers_;
}

void BattleHeroesLayer::OnPaoqiu() {
  // The jump runs on the figure, not on the node, because PlayAppearAll stops the nodes' actions
  // right afterwards.
  if (BattleHeroNode* thrower = getHero(5, OUR)) thrower->figure().runAction(engine::JumpBy::create(0.5f, {0, 0}, 40, 1));
  PlayAppearAll();
}

// Cuts a walk-in short: stopping the actions comes first, or a running move would carry the
// fighter away from the home place just set.
void BattleHeroesLayer::PlayAppearAll() {
  for (const auto* nodes : {&ours_, &peers_})
    for (const auto& [id, node] : *nodes) {
      node->stopAllActions();
      node->setPosition(node->homePosition());
      node->setVisible(true);
    }
}

// The old enemies slide out and remove themselves while the new wave is already in place. The map
// is cleared before the new nodes are made, because both waves use the same slot ids and getHero
// must find the new ones.
void BattleHeroesLayer::battleNext(const std::vector<fight::HeroRecord>& peers, float distance, float time) {
  for (auto& [id, node] : peers_) {
    leaving_.push_back(node);
    node->runAction(engine::Sequence::create(engine::MoveBy::create(time, {distance, 0}), engine::RemoveSelf::create()));
  }
  peers_.clear();
  for (const auto& record : peers) makeNode(record, PEER);
}

void BattleHeroesLayer::resetNumberjump() {
  for (const auto* nodes : {&ours_, &peers_})
    for (const auto& [id, node] : *nodes) node->resetNumberjump();
}

// Follows the skill row to its state row. If the config or either row is missing, the default
// Timing comes back and the skill still plays.
BattleHeroesLayer::Timing BattleHeroesLayer::timingOf(int skillId) const {
  Timing t;
  if (!tables_.config) return t;
  Row skill = tables_.config->row("st_skill", skillId);
  Row state = skill ? tables_.config->row("st_skill_state", skill.integer("state_id")) : Row();
  if (!state) return t;
  // Negative frame counts are raised to 0, so they cannot shorten a sum of delays.
  auto frames = [&state](const char* column) { return static_cast<int>(std::max<std::int64_t>(0, state.integer(column))); };
  t.standtime = frames("standtime");
  t.movetime = frames("movetime");
  t.readytime = frames("readytime");
  t.flytime = frames("flytime");
  t.othersTime = frames("othersTime");
  t.interval = frames("interval");
  t.backtime = frames("backtime");
  t.backMoveTime = frames("backMoveTime");
  t.moves = state.integer("movepos") != 0;
  return t;
}

// Runs the continuation at once when nobody on the opposite side is away, and otherwise looks
// again on each tick. This keeps a fighter from striking at a target that is still out of its
// place.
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
  // The handle is known only after schedule returns, yet the callback needs it to stop itself. A
  // shared handle, captured first and filled afterwards, solves this.
  auto handle = std::make_shared<engine::TimerHandle>();
  *handle = schedule(
      [this, anyAway, then = std::move(then), handle](float) {
        if (anyAway()) return;
        unschedule(*handle);
        then();
      },
      {});
}

// Plays a skill from the start: stand, walk to the target if the skill moves, make ready, hit.
// With standtime 5, movetime 6 and readytime 4, the walk starts after 5 frames and the hit falls
// after 15. Without a caster there is nothing to move, so the hit comes at once and the packs keep
// flowing.
void BattleHeroesLayer::playSkill(const fight::FightPack& pack, std::function<void()> firstHit) {
  ++skillsPlayed_;
  BattleHeroNode* caster = getHero(pack.id, pack.camp);
  const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data);
  playingTargets_ = release ? release->target_count : 0;
  const Timing timing = timingOf(release ? release->skill_id : 0);
  if (!caster) {
    hit(nullptr, pack, timing, std::move(firstHit));
    return;
  }
  // The pack is copied into the callback because it may run many ticks later, when the caller's
  // reference may be gone.
  waitingForDo(pack, [this, caster, pack, timing, firstHit = std::move(firstHit)]() mutable {
    float ready = static_cast<float>(timing.standtime) * kFrame;
    if (timing.moves) {
      const BattleHeroNode* target = nullptr;
      if (const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data); release && release->target_count > 0)
        target = getHero(release->targets[0].id, release->targets[0].camp);
      if (target) {
        // The caster stops 110 short of the target on its own side. An enemy at home on x 624 is
        // struck from x 514.
        const float gap = pack.camp == OUR ? -kMeleeGap : kMeleeGap;
        const engine::Vec2 to{target->homePosition().x + gap, target->homePosition().y};
        const float moveSeconds = static_cast<float>(timing.movetime) * kFrame;
        // Away is set when the walk begins, not when the skill is requested, and from then on it
        // holds back the other side in waitingForDo.
        caster->scheduleOnce(
            [caster, to, moveSeconds](float) {
              caster->setAway(true);
              caster->runAction(engine::MoveTo::create(moveSeconds, to));
            },
            std::max(ready, 0.0001f));
        // The walk counts towards the hit only when there was a target to walk to.
        ready += moveSeconds;
      }
    }
    ready += static_cast<float>(timing.readytime) * kFrame;
    caster->scheduleOnce([this, caster, pack, timing, firstHit](float) { hit(caster, pack, timing, firstHit); },
                         std::max(ready, 0.0001f));
  });
}

// The moment of impact, reached from playSkill or directly from doAction. It releases the packs of
// this hit and asks the host what follows.
void BattleHeroesLayer::hit(BattleHeroNode* caster, const fight::FightPack& pack, Timing timing,
                            std::function<void()> firstHit) {
  if (firstHit) firstHit();
  if (timing.flytime > 0 && caster) shootBullet(*caster, pack, timing);
  // Timers hang on the caster, or on the layer itself when there is no caster.
  engine::Node& clock = caster ? static_cast<engine::Node&>(*caster) : *this;
  // A ranged hit adds the flight: flytime 12 and othersTime 3 hold the packs for 15 frames, so the
  // damage shows after the bullets land.
  const int othersFrames = timing.flytime > 0 ? timing.flytime + timing.othersTime : timing.othersTime;
  host_.playUntilSkill(static_cast<float>(othersFrames) * kFrame);
  // The next segment never shows before this hit's packs (a ranged hit's packs wait for the
  // flight): the step's packs reach the battlefield in the engine's order.
  const int nextFrames = std::max(timing.interval, othersFrames);
  // The first part of the answer decides what follows: 0 winds the skill up, 2 sends the caster
  // home before the held part goes back to the host, and any other answer needs nothing more from
  // here.
  const auto [answer, held] = host_.playNextData(static_cast<float>(nextFrames) * kFrame, 0);
  if (answer == 0) {
    afterLastHit(clock, caster, timing);
  } else if (answer == 2) {
    // Read now, before walkBack clears the flag. With backtime 8 and backMoveTime 6, the held part
    // is released after 14 frames if the caster is away and after 8 if not.
    const bool away = caster && caster->isAway();
    const float release = static_cast<float>(timing.backtime + (away ? timing.backMoveTime : 0)) * kFrame;
    clock.scheduleOnce([this, caster, timing](float) { walkBack(caster, timing); },
                       std::max(static_cast<float>(timing.backtime) * kFrame, 0.0001f));
    // The held value is copied under its own name because a C++17 lambda cannot capture a
    // structured binding directly.
    clock.scheduleOnce([this, timing, held = held](float) { host_.playNextData(static_cast<float>(timing.interval) * kFrame, held); },
                        std::max(release, 0.0001f));
  }
}

// Ends the skill in two steps: the walk home after backtime, then the report to the host once
// everything has come to rest.
void BattleHeroesLayer::afterLastHit(engine::Node& clock, BattleHeroNode* caster, Timing timing) {
  clock.scheduleOnce([this, caster, timing](float) {
    walkBack(caster, timing);
    // The time scale belongs to the shared Director, so this sets the pace for the whole scene to
    // the host's playback speed.
    engine::Director::instance().setTimeScale(static_cast<float>(host_.playbackSpeed()));
  }, std::max(static_cast<float>(timing.backtime) * kFrame, 0.0001f));
  // The longer of flight and return, plus one frame so that the report follows the last movement.
  // With flytime 12, backtime 8 and backMoveTime 6 it comes after 15 frames.
  const int endFrames = std::max(timing.flytime, timing.backtime + timing.backMoveTime) + 1;
  clock.scheduleOnce(
      [this](float) {
        // Cleared before skillFinished, since the host may start the next skill from that call and
        // playSkill then sets a new count.
        playingTargets_ = 0;
        host_.skillFinished();
      },
      static_cast<float>(endFrames) * kFrame);
}

// Does nothing for a caster that never left or is already on its way, so a second call is
// harmless. The flag falls at the start of the walk, which lets the other side begin while the
// caster is still returning.
void BattleHeroesLayer::walkBack(BattleHeroNode* caster, Timing timing) {
  if (!caster || !caster->isAway()) return;
  caster->setAway(false);
  caster->runAction(engine::MoveTo::create(static_cast<float>(timing.backMoveTime) * kFrame, caster->homePosition()));
}

// One bullet per target that has a node, flying for flytime frames, the same span that hit adds to
// its packs. The end point is fixed at launch, so a bullet does not follow a moving target.
void BattleHeroesLayer::shootBullet(BattleHeroNode& caster, const fight::FightPack& pack, Timing timing) {
  const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data);
  if (!release) return;
  const engine::Vec2 from = caster.position() + caster.getHurtPos();
  for (int i = 0; i < release->target_count; ++i) {
    const BattleHeroNode* target = getHero(release->targets[i].id, release->targets[i].camp);
    if (!target) continue;
    auto bullet = pictureOr("battle/skilleffs/bullet_" + std::to_string(release->skill_id) + ".png",
                            {kBulletSize, kBulletSize}, {255, 230, 90});
    bullet->setName("bullet");
    bullet->setPosition(from);
    addChild(bullet, 150);
    bullet->runAction(engine::Sequence::create(
        engine::MoveTo::create(static_cast<float>(timing.flytime) * kFrame, target->position() + target->getHurtPos()),
        engine::RemoveSelf::create()));
  }
}

void BattleHeroesLayer::heroSubHp(BattleHeroNode& node, const fight::SubHpData& sub) {
  // Buff damage is tested first, so a critical flag on it changes neither colour nor word.
  const auto kind = sub.skill_or_buff == fight::SKILL_OR_BUFF::BUFF ? BattleHeroNode::kBuffDamage
                    : sub.is_crit                                  ? BattleHeroNode::kCritical
                                                                   : BattleHeroNode::kOrdinary;
  node.hurtEffect(sub.sub_hp, kind);
  if (sub.is_gedang) node.showWord("block");
  node.playHurt();
}

// A skill hit restarts the stagger, so its number shows without delay, while buff damage queues
// behind numbers already counted. The reset must come before heroSubHp, which uses the counter.
void BattleHeroesLayer::subHp(BattleHeroNode& node, const fight::SubHpData& sub) {
  if (sub.skill_or_buff == fight::SKILL_OR_BUFF::SKILL) node.resetNumberjump();
  node.SubHp(sub.sub_hp);
  // With a shared pool the enemies' own HP is still lowered, but they show no number, block word
  // or flinch.
  if (!(sharedPool_ && node.camp() == PEER)) heroSubHp(node, sub);
}

// Shows the comma-separated words of special_show 0.3 seconds apart. "a,,b" shows a at once and b
// after 0.3 seconds, as an empty name takes no time.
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
    if (delay == 0) node.showWord(name);
    else node.scheduleOnce([&node, name](float) { node.showWord(name); }, delay);
    delay += 0.3f;
  }
}

// Records each pack in handed_, also one it then refuses. False comes back only for a skill
// release without a fighter, or for an optional one that is not a first skill. The other commands
// answer true even when the fighter is missing, and a payload of another type is passed over.
bool BattleHeroesLayer::doAction(const fight::FightPack& pack, bool isMandatory) {
  handed_.push_back(pack);
  BattleHeroNode* node = getHero(pack.id, pack.camp);
  switch (pack.cmd) {
    case CMD::RELEASESKILL:
      if (!node) return false;
      if (isMandatory) {
        playSkill(pack);
      } else if (const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data); release && release->is_first_skill) {
        // An optional first skill skips the standing, walking and readying and goes straight to
        // the impact.
        hit(node, pack, timingOf(release->skill_id), {});
      } else {
        return false;
      }
      return true;
    case CMD::SUBHP:
      if (node)
        if (const auto* sub = std::get_if<fight::SubHpData>(&pack.data)) subHp(*node, *sub);
      return true;
    // Shows the number and the flinch of a hit but leaves the HP as it is.
    case CMD::FAKESUBHP:
      if (node)
        if (const auto* sub = std::get_if<fight::SubHpData>(&pack.data)) heroSubHp(*node, *sub);
      return true;
    case CMD::ADDHP:
      if (node)
        if (const auto* add = std::get_if<fight::AddHpData>(&pack.data)) {
          node->AddHp(add->add_hp);
          // The number is the pack's full amount, even when AddHp could add less because the
          // fighter was nearly full.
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
    case CMD::SUBANGER:
    // Both commands carry the resulting anger, not the change, so they share one path.
    case CMD::ADDANGER:
      if (node)
        if (const auto* anger = std::get_if<fight::AngerData>(&pack.data)) node->setAnger(anger->cur_anger);
      return true;
    case CMD::DEATH:
      if (node) node->Dead();
      // Drops are reported by slot, even if no node stands there.
      if (pack.camp == PEER) reportDrops(pack.id);
      return true;
    case CMD::MISS:
      if (node) node->showWord("miss");
      return true;
    case CMD::ABSORB:
      if (node)
        if (const auto* absorb = std::get_if<fight::AbsorbData>(&pack.data)) {
          node->showWord("recv", {-40, 20});
          // The absorbed amount appears as an ordinary number, without touching the HP or starting
          // a flinch.
          node->hurtEffect(absorb->num, BattleHeroNode::kOrdinary);
        }
      return true;
    case CMD::CAREERDAMAGE:
      if (node) node->showWord("word_10", {-100, 0});
      return true;
    case CMD::TRANSFORM:
      if (node) node->Mega();
      return true;
    case CMD::COMBO:
      // A combo belongs to no fighter, so it goes to the callback with its running total.
      if (const auto* combo = std::get_if<fight::ComboData>(&pack.data); combo && onCombo_)
        onCombo_(combo->combo, combo->total_damage);
      return true;
    default:
      // Buff changes, trait and skill beginnings, debuts and exits, boss strips, steps, growth,
      // auras, super-skill readiness and ball-skill states show nothing here.
      return true;
  }
}

// The survivors hop 30 high after a win. After a loss the hop has height 0 and they turn grey
// instead. Moving the figure leaves the node on its place.
void BattleHeroesLayer::battleOver(bool win) {
  for (const auto& [id, node] : ours_)
    if (!node->isDead()) node->figure().runAction(engine::JumpBy::create(0.4f, {0, 0}, win ? 30.f : 0.f, 1));
  if (win) return;
  for (const auto& [id, node] : ours_)
    if (!node->isDead()) node->setDimmed(true);
}

void BattleHeroesLayer::pauseAll() { pauseSubtree(); }
void BattleHeroesLayer::resumeAll() { resumeSubtree(); }

}  // namespace app
