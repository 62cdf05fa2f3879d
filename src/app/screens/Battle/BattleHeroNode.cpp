/*
 * Runs one fighter on the battlefield: its model, HP and anger, buff icons, floating numbers and
 * after-images. Animation requests mostly go through play(), and the model's completion listener
 * then returns the figure to its stand, ends a flinch, swaps in the mega model or fades out the
 * fallen. Code that must wait for a flinch or transformation leaves one continuation with
 * hurtCallback(). HP and anger are kept here and pushed to the bars on a change. On the stage, a
 * frame update keeps the bar and icons on their bones and ages the after-images.
 */
#include "app/screens/Battle/BattleHeroNode.h"

#include "app/screens/Battle/BattleArt.h"
#include "app/screens/Battle/BossHPBar.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/MissingPicture.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"

#include "fight/BattleEnums.h"
#include "fight/BuffType.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

namespace {

// Opacity lost per frame. From 255 an image reaches 5 after ten steps, and the eleventh takes it
// off the stage.
constexpr std::uint8_t kAfterImageFade = 25;
constexpr float kAfterImageEvery = 1.0f / 60;
// Numbers and the words of a hit rise for this long from the floor of the fighter's lane
// (FloaterLane), and come to rest under its HP bar, clear of the bar's anger count.
constexpr float kNumberSeconds = 0.8f;
// A buff's floating words rise 80 from the hit point for a second and fade over its second half,
// on their own path rather than in the lane.
constexpr float kFloatWordSeconds = 1.0f;
constexpr float kFloatWordRise = 80;
constexpr float kFloatWordFadeAfter = 0.5f;
// The maps' glyphs (34 x 37) drawn at this scale, so that a six-figure number stays within its
// column of the grid and does not meet its neighbour's.
constexpr float kNumberScale = 0.7f;
constexpr float kWordScale = 0.75f;
constexpr float kComboGrow = 0.2f;
constexpr engine::Size kStandInSize{80, 80};

// Where the stand-in figure (a box of kStandInSize standing on the feet) has its bones.
std::optional<engine::Vec2> standInBone(const std::string& bone) {
  if (bone == "yz") return engine::Vec2{0, 0};
  if (bone == "mz") return engine::Vec2{0, 48};
  if (bone == "wq") return engine::Vec2{30, 20};
  if (bone == "fs") return engine::Vec2{30, 52};
  if (bone == "bf") return engine::Vec2{0, 92};
  if (bone == "bone") return engine::Vec2{0, 40};
  // getLocalBonePosSp() turns a name outside this list into the node's origin, the place of the
  // feet.
  return std::nullopt;
}

// The bone a buff icon follows, by the row's `buff_pos`; a position beyond the list goes over
// the head like position 0.
const char* buffBone(std::int64_t position) {
  static constexpr const char* kBones[] = {"bf", "mz", "yz", "wq", "bone"};
  // Position 3 gives "wq", while 0, -1 and 5 all give "bf".
  return position >= 1 && position <= 4 ? kBones[position] : kBones[0];
}

// A number's character map (twelve glyphs of 34 x 37 from ".") and the character of its sign:
// "." is the map's minus of damage, "/" its plus of a heal.
struct NumberGlyphs {
  const char* map;
  char sign;
};
constexpr float kNumberGlyphWidth = 34;
constexpr float kNumberGlyphHeight = 37;

NumberGlyphs numberGlyphs(BattleHeroNode::NumberKind kind) {
  switch (kind) {
    case BattleHeroNode::kCritical: return {"UI/fanyi/zi/fight_number_baoji.png", '.'};
    case BattleHeroNode::kHeal: return {"UI/fanyi/zi/fight_number_zhiliao.png", '/'};
    // Buff damage shares the map of ordinary hits; its own colour shows up only in the text drawn
    // without a map.
    default: return {"UI/fanyi/zi/fight_number_putonggongji.png", '.'};
  }
}

// Used only when the kind's character map is not installed; the map's glyphs are drawn untinted.
engine::Color3B numberColour(BattleHeroNode::NumberKind kind) {
  switch (kind) {
    case BattleHeroNode::kCritical: return {255, 140, 0};
    case BattleHeroNode::kHeal: return {60, 220, 80};
    case BattleHeroNode::kBuffDamage: return {200, 90, 255};
    default: return {255, 60, 40};
  }
}

// The node name under which a number can be found on the fighter. Kinds without a case of their
// own, heals among them, share "putong".
const char* numberName(BattleHeroNode::NumberKind kind) {
  switch (kind) {
    case BattleHeroNode::kCritical: return "baoji";
    case BattleHeroNode::kBuffDamage: return "buff";
    default: return "putong";
  }
}

// What a word picture says, for the stand-in drawn when the picture is not installed.
std::string wordText(const std::string& image) {
  if (image == "word_11") return "暴擊";
  if (image == "word_10") return "雙倍";
  if (image == "miss") return "閃避";
  if (image == "block") return "格擋";
  if (image == "recv") return "吸收";
  if (image == "word_09") return "再動";
  return image;
}

// The damage percentage a chain's hit adds over 100: 5 a hit up to 10 hits, then 1 a hit, at
// most 140 in all.
int comboBonus(int hitCount) {
  // The steps meet without a jump: 10 hits give 50, 11 give 51, 99 give 139 and 100 give 140.
  if (hitCount <= 10) return 5 * hitCount;
  if (hitCount < 100) return 50 + (hitCount - 10);
  return 140;
}

// Accepts either label type, because the number may be an atlas label or plain text; a node of
// another type is left unchanged.
void setLabel(engine::Node* label, const std::string& text) {
  if (auto* atlas = dynamic_cast<engine::AtlasLabel*>(label)) atlas->setString(text);
  else if (auto* plain = dynamic_cast<engine::Text*>(label)) plain->setString(text);
}

// Plays `movement` once and removes the effect at its end; an effect without that movement
// (a colour its art does not have) goes at once instead of resting on the stage.
void playOrDrop(engine::ArmatureNode& effect, const std::string& movement) {
  if (effect.isStandIn() || effect.animation().hasMovement(movement)) playOnceAndRemove(effect, movement);
  else effect.removeFromParent();
}

// Opacity set on an armature reaches its pictures, so a model and its after-images fade.
void fadeWhole(engine::Node& armature) {
  armature.setCascadeOpacityEnabled(true);
  for (const auto& bone : armature.children()) bone->setCascadeOpacityEnabled(true);
}

}  // namespace

BattleHeroNode::BattleHeroNode(const fight::HeroRecord& record, int camp, float spacing, const ConfigData* config,
                               ModelLoader models)
    : config_(config),
      models_(std::move(models)),
      id_(record.id.value_or(0)),
      camp_(camp),
      heroId_(record.hero_id.value_or(0)),
      spacing_(spacing) {
  setName("hero_" + std::to_string(camp) + "_" + std::to_string(id_));
  if (config_) {
    if (const Row hero = config_->row("st_hero", heroId_)) iconId_ = hero.whole("icon_id");
    else engine::logError("st_hero表没有hero_id：" + std::to_string(heroId_));
  }
  modle_ = makeModel(models_.loadPetModleSp(iconId_));
  ModelLoader::checkActionSp(*modle_, "walk");
  addChild(modle_, 0);

  // Kept at 1 or more here and in the later setters, because the bar percentages divide by it.
  life_ = std::max(1.0, startingHp(record));
  // A stored HP counts only between 0 and full: with a life of 1000, 300 is kept, while 0 or 1500
  // starts the fighter at 1000.
  vhp_ = record.cur_hp > 0 && record.cur_hp < life_ ? record.cur_hp : life_;
  anger_ = record.cur_anger;
  playStand();

  hpBar_ = std::make_shared<HPBar>(HPBar::kFill, HPBar::kBoard, camp);
  addChild(hpBar_, 3);
  hpBar_->setCurrent(vhp_ * 100 / life_);
  showAnger();
  // The frame update begins only once the node enters the stage, so the bar gets its first place
  // here.
  follow();
}

// Prepares the base and the mega model alike, so both are named "figure", fade as a whole and
// report their finished animations to onAnimationEnd().
std::shared_ptr<engine::SkeletonNode> BattleHeroNode::makeModel(std::shared_ptr<engine::SkeletonNode> model) {
  model->setName("figure");
  fadeWhole(*model);
  if (model->isStandIn()) {
    const engine::Color3B colour = camp_ == fight::CAMPTYPE::OUR ? engine::Color3B{70, 120, 200} : engine::Color3B{190, 80, 70};
    auto box = pictureOr("", kStandInSize, colour, "#" + std::to_string(heroId_));
    box->userData() = engine::MissingPicture{"the model of pet " + std::to_string(heroId_)};
    // Moved left by half its width, 40, so that the box stands centred over the feet.
    box->setPosition(-kStandInSize.width / 2, 0);
    model->addChild(box);
  }
  // The raw pointer tells onAnimationEnd() which model finished. A shared pointer would make the
  // model own itself through its own listener, and it would not be freed.
  model->setCompleteListener([this, model = model.get()](const std::string& animation) { onAnimationEnd(*model, animation); });
  return model;
}

// Bones, colour, opacity and animations are asked of this model, so they all move to the mega
// model once swapToMega() has set mega_.
engine::SkeletonNode& BattleHeroNode::getCurrModle() const { return mega_ && modle1_ ? *modle1_ : *modle_; }

// Returns false when the animation did not start: the fighter is dead, is transforming, or has no
// such animation. Callers rely on this to go on without it, as Dead() fades at once and Mega()
// swaps at once.
bool BattleHeroNode::play(const std::string& animation) {
  if (dead_) return false;
  // The transformation runs to its swap; only the fall may cut it short.
  if (megaing_ && animation != "mega" && animation != "dead") return false;
  if (!ModelLoader::checkActionSp(getCurrModle(), animation)) return false;
  // An animation that cuts a flinch short ends it, so that nothing waits for a "hurt" that no
  // longer plays.
  if (hurting_ && animation != "hurt") endFlinch();
  return true;
}

void BattleHeroNode::onAnimationEnd(engine::SkeletonNode& model, const std::string& animation) {
  // The base model stays in the tree, hidden, after a transformation; a late completion from it
  // must not steer the mega model.
  if (&model != &getCurrModle()) return;
  if (animation == "dead") {
    fadeAway();
    return;
  }
  if (animation == "mega") {
    swapToMega();
    return;
  }
  // A finished walk does not lead back to the stand; the figure leaves it when another animation
  // is asked for.
  if (animation == "walk") return;
  // Started again at each end, so the winner goes on celebrating.
  if (animation == "win") {
    play("win");
    return;
  }
  playStand();
  // Starting the stand already ends the flinch inside play(). This call covers a figure whose
  // stand could not start, because it lacks the animation or the fighter has died meanwhile.
  if (animation == "hurt") endFlinch();
}

bool BattleHeroNode::specialStand() const {
  if (!config_) return false;
  // A buff row marks the special stand with `special_show` 1 (a list of word names never does).
  return std::any_of(buffInfos_.begin(), buffInfos_.end(), [this](int buffId) {
    const Row row = config_->row("st_buff", buffId);
    return row && row.has("special_show") && row.text("special_show") == "1";
  });
}

// A finished stand comes back here through onAnimationEnd() too, so a buff gained or lost
// meanwhile changes the stand at its next cycle.
void BattleHeroNode::playStand() {
  // A figure without the special stand keeps to its ordinary one.
  if (!(specialStand() && play("stand2"))) play("stand");
}

void BattleHeroNode::playWalk() { play("walk"); }

void BattleHeroNode::PlayPaoqiu() { play("paoqiu"); }

void BattleHeroNode::playHurt() {
  if (dead_) return;
  // Without a "hurt" animation there is no flinch to wait for.
  hurting_ = play("hurt");
}

void BattleHeroNode::endFlinch() {
  hurting_ = false;
  // During a transformation the continuation stays in waiting_, and swapToMega() or Dead()
  // releases it.
  if (megaing_) return;
  // The slot is emptied before the call, so a continuation that registers another one through
  // hurtCallback() does not have it wiped out.
  if (auto then = std::exchange(waiting_, {})) then();
}

// Runs `then` at once on an idle fighter, otherwise when the flinch or transformation ends. There
// is a single slot: a second call before the release replaces the first continuation. `then` must
// not be empty, as it is called unchecked.
void BattleHeroNode::hurtCallback(std::function<void()> then) {
  if (!hurting_ && !megaing_) {
    then();
    return;
  }
  waiting_ = std::move(then);
}

void BattleHeroNode::playSkill(const std::string& animation) {
  // Both an empty name and "0" stand for a skill without an animation.
  if (animation.empty() || animation == "0") return;
  play(animation);
}

void BattleHeroNode::playOver(bool win) {
  if (win) play("win");
  else Dead();
}

void BattleHeroNode::Dead() {
  if (dead_) return;
  // The fall has to start before dead_ is set, since play() refuses everything on a dead fighter.
  const bool falls = play("dead");
  dead_ = true;
  if (megaing_) {
    // Fallen while transforming: a continuation waiting on it still runs.
    megaing_ = false;
    // megaing_ is cleared first, because endFlinch() keeps the continuation back while it is set.
    endFlinch();
  }
  // Only the icons go; the ids in buffInfos_ stay until removeBuff().
  dropBuffIcons();
  hpBar_->setVisible(false);
  anger_ = 0;
  vhp_ = 0;
  showAnger();
  // With no "dead" animation there will be no completion to start the fade, so it starts here.
  if (!falls) fadeAway();
}

// Fades the model alone, then hides the whole node. The node is not removed from its parent.
void BattleHeroNode::fadeAway() {
  getCurrModle().runAction(engine::Sequence::create(engine::FadeOut::create(kDeadFadeSeconds),
                                                    engine::CallFunc::create([this] { setVisible(false); })));
}

void BattleHeroNode::Mega() {
  if (dead_) return;
  // Set before play(): starting "mega" ends a running flinch, and endFlinch() must already see the
  // transformation to hold the continuation until the swap.
  megaing_ = true;
  if (!play("mega")) swapToMega();
}

// Replaces the base model by the mega model, then releases whoever waited. The stand is started
// through ModelLoader directly, because play() still refuses it while megaing_ is set.
void BattleHeroNode::swapToMega() {
  if (!mega_) {
    modle_->animation().pause();
    modle_->setVisible(false);
    // Gives up the name "figure", which makeModel() is about to give to the mega model.
    modle_->setName("figure_base");
    modle1_ = makeModel(models_.loadHeroModleSp(iconId_));
    // Carries the current colour over, so a dimmed fighter stays dimmed through the swap.
    modle1_->setColor(modle_->color());
    addChild(modle1_, 0);
    mega_ = true;
    afterImageCache_.clear();  // they show the base model
  }
  // A second transformation keeps the mega model and only plays its animation again.
  ModelLoader::checkActionSp(*modle1_, "stand");
  // Both flags are cleared before the continuation runs; otherwise an animation it asks for would
  // be refused by play().
  hurting_ = false;
  megaing_ = false;
  if (auto then = std::exchange(waiting_, {})) then();
}

// A boss bar takes HP as a value, the fighter's own bar a percentage: 300 of 1200 sends 300 to the
// first or 25 to the second. While a boss bar is attached the own bar is not moved.
void BattleHeroNode::showHpValue() {
  if (bossBar_) {
    bossBar_->tweenTo(vhp_);
    return;
  }
  if (!barKeepsValue_) hpBar_->TweenTo(vhp_ * 100 / life_);
}

void BattleHeroNode::showAnger() {
  // The fill is held between 0 and 100, while the count beside it shows the anger as it is, even
  // beyond kMaxAnger.
  hpBar_->setAnger(std::clamp(anger_ / kMaxAnger, 0.0, 1.0) * 100, anger_);
}

float BattleHeroNode::hpBarPercent() const { return static_cast<float>(hpBar_->currentPercent()); }

// An empty pointer detaches the boss bar, and later HP changes go to the fighter's own bar again.
void BattleHeroNode::attachBossBar(std::shared_ptr<BossHPBar> bar) {
  bossBar_ = std::move(bar);
  if (!bossBar_) return;
  bossBar_->setMaxHp(life_);
  bossBar_->setCurrHp(vhp_);
}

// Changes HP and its ceiling together when one strip is used up and the next begins, so the
// percentage is worked out from the new pair.
void BattleHeroNode::nextHp(double current, double max) {
  vhp_ = current;
  life_ = std::max(1.0, max);
  if (!bossBar_) {
    // Without a boss bar the fighter's own bar starts the new strip full.
    hpBar_->setCurrent(vhp_ * 100 / life_);
    return;
  }
  bossBar_->setMaxHp(life_);
  bossBar_->nextHp(vhp_);
}

// The wish is remembered even if the bar cannot show now; showModle() applies it when the model
// comes back. A dead fighter keeps its bar hidden.
void BattleHeroNode::setBarShown(bool shown) {
  barShown_ = shown;
  hpBar_->setVisible(shown && !dead_ && getCurrModle().isVisible());
}

void BattleHeroNode::tint(engine::Color3B colour) { getCurrModle().setColor(colour); }

void BattleHeroNode::setDimmed(bool dimmed) {
  dimmed_ = dimmed;
  // Undimming sets plain white, which also clears a colour given earlier through tint().
  tint(dimmed ? engine::Color3B{77, 77, 77} : engine::Color3B{255, 255, 255});
}

// Returns the HP really lost: a hit of 500 on a fighter with 120 left gives 120, and a negative
// amount gives 0. Reaching 0 does not start the fall; that takes a call of Dead().
double BattleHeroNode::SubHp(double amount, std::optional<int> hitCount) {
  const double lost = std::clamp(amount, 0.0, vhp_);
  vhp_ -= lost;
  showCombo(hitCount);
  showAnger();
  showHpValue();
  return lost;
}

void BattleHeroNode::showCombo(std::optional<int> hitCount) {
  if (!hitCombo_) return;
  if (!hitCount || *hitCount < 1) {
    hitCombo_->setVisible(false);
    return;
  }
  hitCombo_->setVisible(true);
  if (engine::Node* count = hitCombo_->childByName("AtlasLabel_hitNumber")) {
    // The count shown is one higher than hitCount: a hitCount of 1 shows 2 hits and 105 percent,
    // 12 shows 13 hits and 152 percent.
    setLabel(count, std::to_string(*hitCount + 1));
    count->setVisible(true);
    // A shrink still running from the previous hit would fight over the scale, so it is stopped
    // before the count starts again at double size.
    count->stopAllActions();
    count->setScale(2);
    count->runAction(engine::ScaleTo::create(kComboGrow, 1));
  }
  if (engine::Node* times = hitCombo_->childByName("AtlasLabel_damageTimes"))
    setLabel(times, std::to_string(100 + comboBonus(*hitCount)));
}

// Returns the HP really gained: healing 300 at 900 of 1000 gives 100.
double BattleHeroNode::AddHp(double amount) {
  const double added = std::clamp(amount, 0.0, life_ - vhp_);
  vhp_ += added;
  showAnger();
  showHpValue();
  return added;
}

void BattleHeroNode::setAnger(double current) {
  anger_ = current;
  showAnger();
}

// Puts the bar at its new value directly, without the tween that SubHp() and AddHp() use.
void BattleHeroNode::setLife(double life, double current) {
  life_ = std::max(1.0, life);
  vhp_ = current;
  hpBar_->setCurrent(vhp_ * 100 / life_);
}

// Returns the buff's row even when no icon is shown; the row is empty without a config or an
// entry.
Row BattleHeroNode::addBuff(int buffId) {
  const Row row = config_ ? config_->row("st_buff", buffId) : Row();
  // Recorded ahead of the early returns, because specialStand() must see buffs that have no icon
  // too.
  buffInfos_.insert(buffId);
  const std::string iconName = row && row.has("buff_icon") ? row.text("buff_icon") : "0";
  if (dead_ || iconName.empty() || iconName == "0") return row;
  auto shown = buffIcons_.find(buffId);
  // A buff that already has an icon keeps it and only restarts its animation below.
  if (shown == buffIcons_.end()) {
    auto icon = models_.loadBuff(iconName);
    if (!icon) return row;
    icon->setName("buff_" + std::to_string(buffId));
    // An icon that arrives while the buffs are hidden stays hidden until showBuffs().
    icon->setVisible(!buffsHidden_);
    addChild(icon, 10);
    // The listener is stored inside the icon's own animation, so it holds a raw pointer; a shared
    // one would keep the icon alive after its removal.
    auto* raw = icon.get();
    raw->animation().setMovementListener([raw](engine::MovementEventType, const std::string&) {
      raw->animation().play("buff");
    });
    shown = buffIcons_.emplace(buffId, BuffIcon{std::move(icon), buffBone(row.integer("buff_pos"))}).first;
  }
  engine::ArmatureNode& icon = *shown->second.icon;
  icon.animation().play(icon.animation().hasMovement("buff_start") ? "buff_start" : "buff");
  // Placed at once, so the icon does not wait at the node's origin for the next follow().
  icon.setPosition(getLocalBonePosSp(shown->second.bone));
  return row;
}

void BattleHeroNode::removeBuff(int buffId) {
  buffInfos_.erase(buffId);
  auto it = buffIcons_.find(buffId);
  if (it == buffIcons_.end()) return;
  // Taken out of the map first, so follow() no longer moves the icon and a new buff of this id
  // gets its own.
  std::shared_ptr<engine::ArmatureNode> icon = std::move(it->second.icon);
  buffIcons_.erase(it);
  const Row row = config_ ? config_->row("st_buff", buffId) : Row();
  if (row && row.integer("effect") == fight::BUFFTYPE::REBORN && icon->animation().hasMovement("buff_over")) {
    auto* raw = icon.get();
    // Replaces the listener set in addBuff(), which would go back to "buff" and leave the icon on
    // the stage.
    raw->animation().setMovementListener([raw](engine::MovementEventType type, const std::string& movement) {
      if (type == engine::MovementEventType::Complete && movement == "buff_over") raw->removeFromParent();
    });
    raw->animation().play("buff_over", 0);
    return;
  }
  icon->removeFromParent();
}

const engine::ArmatureNode* BattleHeroNode::buffIcon(int buffId) const {
  auto it = buffIcons_.find(buffId);
  return it == buffIcons_.end() ? nullptr : it->second.icon.get();
}

void BattleHeroNode::dropBuffIcons() {
  for (auto& [id, shown] : buffIcons_) shown.icon->removeFromParent();
  buffIcons_.clear();
}

void BattleHeroNode::hideBuffs() {
  buffsHidden_ = true;
  for (auto& [id, shown] : buffIcons_) shown.icon->setVisible(false);
}

void BattleHeroNode::showBuffs() {
  buffsHidden_ = false;
  for (auto& [id, shown] : buffIcons_) shown.icon->setVisible(true);
}

std::shared_ptr<engine::ArmatureNode> BattleHeroNode::bodyEffect(const std::string& name, engine::Size standIn,
                                                                 engine::Color3B colour) const {
  auto effect = battleEffect(name);
  markStandInEffect(*effect, standIn, colour);
  return effect;
}

// Plays one movement, removes the effect, then runs `then`. The effect must already be a child of
// a node, which keeps it alive while it plays. Missing art or a missing movement still leads to
// `then`, so a battle step that waits on it goes on.
void BattleHeroNode::playEffectOnce(engine::ArmatureNode& effect, const std::string& movement,
                                    std::function<void()> then) {
  // Shared by the copies of `finish`, so `then` runs once even if the end is signalled twice.
  auto pending = std::make_shared<std::function<void()>>(std::move(then));
  auto finish = [&effect, pending] {
    // Moved to a local before the removal, which may free the effect together with its listener
    // and this closure.
    auto go = std::exchange(*pending, {});
    effect.removeFromParent();
    if (go) go();
  };
  engine::AnimationPlayer& player = effect.animation();
  player.setMovementListener([finish](engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::Complete) finish();
  });
  if (effect.isStandIn() || (!movement.empty() && player.hasMovement(movement))) {
    player.play(movement.empty() ? "play" : movement, 0);
    return;
  }
  // Without that movement the effect's first one plays (reported when one was named), so that
  // `then` runs; an effect without any movement ends at once.
  if (!movement.empty()) models_.reportMissing("动画:" + effect.armatureName() + "没有动作:" + movement);
  if (player.playWithIndex(0, 0)) return;
  // No movement could start, so no completion will come: the listener is dropped and the end is
  // called directly.
  player.setMovementListener(nullptr);
  finish();
}

void BattleHeroNode::playSF(std::function<void()> then) {
  auto circle = bodyEffect(kCastCircle, {90, 30}, {255, 230, 120});
  circle->setPosition(getLocalBonePosSp("mz"));
  // Depth 15 lies above the model at 0, the bar at 3 and the buff icons at 10.
  addChild(circle, 15);
  playEffectOnce(*circle, "shifa", std::move(then));
}

void BattleHeroNode::playAppear() {
  auto flash = bodyEffect(kAppearEffect, kStandInSize, {255, 255, 200});
  addChild(flash, 1);
  playEffectOnce(*flash, "", {});
}

void BattleHeroNode::showEnterEffect() {
  // One flash behind the model and one in front of it, so the fighter appears between them.
  for (int z : {-1, 1}) {
    auto flash = bodyEffect(kEnterEffect, kStandInSize, {200, 230, 255});
    flash->setName(std::string(kEnterEffect) + (z < 0 ? "_below" : "_above"));
    addChild(flash, z);
    playEffectOnce(*flash, "mingzhong", {});
  }
  showModle();
  play("cast");
  // Starts the model invisible and brings it up over one second. follow() copies this opacity to
  // the buff icons, so they come in with it.
  getCurrModle().setOpacity(0);
  getCurrModle().runAction(engine::FadeIn::create(1));
}

// Hides the model and the bar; the buff icons have their own switch in hideBuffs().
void BattleHeroNode::hideModle() {
  getCurrModle().setVisible(false);
  hpBar_->setVisible(false);
}

void BattleHeroNode::showModle() {
  if (dead_) return;
  getCurrModle().setVisible(true);
  // Brings the bar back only if setBarShown() has not turned it off meanwhile.
  hpBar_->setVisible(barShown_);
}

// Plays auras one after another: the first starts at once and later ones queue. Whoever plays an
// aura must call nextAura() at its end, or the queue stands still. The callback given last also
// serves the auras queued before it.
void BattleHeroNode::addAura(int skillId, const std::function<void(int)>& play) {
  playAura_ = play;
  if (playingAura_) {
    auraQueue_.push_back(skillId);
    return;
  }
  playingAura_ = true;
  if (playAura_) playAura_(skillId);
}

void BattleHeroNode::nextAura() {
  if (auraQueue_.empty()) {
    playingAura_ = false;
    return;
  }
  const int next = auraQueue_.front();
  // Taken off the queue before it is played, so a callback that calls nextAura() straight away
  // gets the following aura.
  auraQueue_.pop_front();
  if (playAura_) playAura_(next);
}

// Gives a bone's place inside this node, unaffected by its mirroring. A missing bone yields the
// node's origin.
engine::Vec2 BattleHeroNode::getLocalBonePosSp(const std::string& bone) const {
  const engine::SkeletonNode& model = getCurrModle();
  if (model.isStandIn()) return standInBone(bone).value_or(engine::Vec2{});
  if (auto at = model.bonePosition(bone)) return model.position() + *at;
  // insert() succeeds only the first time, so a bone asked for in every frame is reported once.
  if (missingBones_.insert(bone).second) models_.reportMissing(std::to_string(heroId_) + "骨骼" + bone + "不存在");
  return {};
}

engine::Vec2 BattleHeroNode::getBonePosSp(const std::string& bone) const {
  const engine::Vec2 local = getLocalBonePosSp(bone);
  // Mirrors the horizontal offset with the node: at x 500 with scale -1, a bone 30 to the right
  // lands at 470. The height is added unscaled.
  return {position().x + local.x * scaleX(), position().y + local.y};
}

// A second flip cancels that of a mirrored fighter. Call it after setScale(), which would
// overwrite the flip; calling it twice does no harm, thanks to abs().
void BattleHeroNode::readable(engine::Node& text) const {
  if (scaleX() < 0) text.setScaleX(-std::abs(text.scaleX()));
}

void BattleHeroNode::hurtEffect(double amount, NumberKind kind) {
  const float delay = static_cast<float>(numberjump_) * spacing_;
  // Counted before the check for zero, so an empty hit still takes its turn. With a spacing of 0.1
  // the third number waits 0.2 s.
  ++numberjump_;
  if (amount == 0) return;
  const std::string digits = std::to_string(static_cast<long long>(std::floor(amount)));
  if (delay <= 0) {
    showNumber(digits, kind);
    return;
  }
  scheduleOnce([this, digits, kind](float) { showNumber(digits, kind); }, delay);
}

void BattleHeroNode::showNumber(const std::string& digits, NumberKind kind) {
  if (kind == kCritical) showWord("word_11");
  const NumberGlyphs glyphs = numberGlyphs(kind);
  std::shared_ptr<engine::Node> label;
  if (engine::FileUtils::shared().exists(glyphs.map)) {
    // The map begins at ".", which is followed in ASCII by "/" and the ten digits, so its twelve
    // glyphs cover both signs and every digit.
    label = engine::AtlasLabel::create(glyphs.sign + digits, glyphs.map, kNumberGlyphWidth, kNumberGlyphHeight, U'.');
  } else {
    auto text = engine::Text::create((kind == kHeal ? "+" : "-") + digits, std::string(Define::DEFAULT_FONT), 30);
    text->setTextColor(numberColour(kind));
    label = text;
  }
  label->setName(numberName(kind));
  launch(label, kNumberScale, kNumberSeconds);
}

void BattleHeroNode::absorbEffect(double value) {
  constexpr const char* kMap = "UI/fanyi/zi/recv_number.png";
  const std::string digits = std::to_string(static_cast<long long>(std::floor(value)));
  std::shared_ptr<engine::Node> label;
  if (engine::FileUtils::shared().exists(kMap)) {
    label = engine::AtlasLabel::create(digits, kMap, kNumberGlyphWidth, kNumberGlyphHeight, U'.');
  } else {
    auto text = engine::Text::create(digits, std::string(Define::DEFAULT_FONT), 30);
    text->setTextColor({90, 200, 255});
    label = text;
  }
  label->setName("recv_number");
  // The word rides on its number, up and to the left of the number's origin.
  auto word = pictureOr("UI/fanyi/zi/recv.png", {80, 26}, {150, 60, 30}, wordText("recv"));
  word->setName("recv");
  word->setAnchorPoint({0.5f, 0.5f});
  word->setPosition(-40, label->contentSize().height / 2 + 20);
  label->addChild(word, 1);
  // Only the number is launched; the word, being its child, shares its scale, mirroring and path.
  launch(label, kNumberScale, kNumberSeconds, {40, 0});
}

std::shared_ptr<engine::Node> BattleHeroNode::wordPicture(const std::string& image) {
  auto word = pictureOr("UI/fanyi/zi/" + image + ".png", {80, 26}, {150, 60, 30}, wordText(image));
  word->setName(image);
  return word;
}

void BattleHeroNode::showWord(const std::string& image, engine::Vec2 offset) {
  launch(wordPicture(image), kWordScale, kNumberSeconds, offset);
}

void BattleHeroNode::floatWord(const std::string& image) {
  std::shared_ptr<engine::Node> word = wordPicture(image);
  word->setAnchorPoint({0.5f, 0.5f});
  word->setScale(kWordScale);
  readable(*word);
  word->setPosition(getLocalBonePosSp("mz"));
  addChild(word, 200);
  // Two actions run side by side: the rise lasts 1 s and then removes the word, while the fade
  // waits 0.5 s and takes 0.5 s, so both end together.
  word->runAction(engine::Sequence::create(engine::MoveBy::create(kFloatWordSeconds, {0, kFloatWordRise}),
                                           engine::RemoveSelf::create()));
  word->runAction(engine::Sequence::create(engine::DelayTime::create(kFloatWordFadeAfter),
                                           engine::FadeOut::create(kFloatWordSeconds - kFloatWordFadeAfter)));
}

void BattleHeroNode::launch(const std::shared_ptr<engine::Node>& floater, float scale, float seconds, engine::Vec2 offset) {
  floater->setAnchorPoint({0.5f, 0.5f});
  floater->setScale(scale);
  // Must follow setScale(), which would undo the flip.
  readable(*floater);
  addChild(floater, 200);
  // The offset is meant as the player sees it, also on a mirrored fighter.
  lane_.launch(floater, getLocalBonePosSp("mz"), seconds, {scaleX() < 0 ? -offset.x : offset.x, offset.y});
}

void BattleHeroNode::onEnter() {
  Node::onEnter();
  scheduleUpdate([this](float dt) {
    stepAfterImages(dt);
    follow();
  });
}

// After-images are children of the fighter's parent, not of the fighter, so they would stay behind
// if they were not removed here.
void BattleHeroNode::onExit() {
  for (const auto& image : afterImages_) image->removeFromParent();
  afterImages_.clear();
  afterImageCache_.clear();
  Node::onExit();
}

void BattleHeroNode::follow() {
  hpBar_->setPosition(getLocalBonePosSp("bf"));
  // The bar reads as both camps see it, also on a mirrored node.
  hpBar_->setScaleX(scaleX() < 0 ? -1.f : 1.f);
  // The icons take the model's opacity, so they fade in with showEnterEffect().
  const std::uint8_t opacity = getCurrModle().opacity();
  for (auto& [id, shown] : buffIcons_) {
    shown.icon->setPosition(getLocalBonePosSp(shown.bone));
    shown.icon->setOpacity(opacity);
  }
}

void BattleHeroNode::stepAfterImages(float dt) {
  // Walks backwards, because an erase moves only the entries behind it, which have already been
  // handled.
  for (std::size_t i = afterImages_.size(); i-- > 0;) {
    // A copy of the pointer, which keeps the image alive through its removal from the parent and
    // the list.
    const std::shared_ptr<engine::Node> image = afterImages_[i];
    if (image->opacity() > kAfterImageFade) {
      image->setOpacity(static_cast<std::uint8_t>(image->opacity() - kAfterImageFade));
      continue;
    }
    image->removeFromParent();
    image->setOpacity(255);
    afterImageCache_.push_back(image);
    afterImages_.erase(afterImages_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Checked after the ageing loop, so images already on the stage fade out even when the fighter
  // has died or stopped leaving them.
  if (dead_ || !phantoming_ || parent() == nullptr) return;
  phantomTime_ += dt;
  if (phantomTime_ <= kAfterImageEvery) return;
  // Reset instead of reduced by the interval: a long frame leaves one image, not several to catch
  // up.
  phantomTime_ = 0;
  std::shared_ptr<engine::Node> image = afterImage();
  image->setPosition(position());
  image->setScale(scaleX(), scaleY());
  // Added beside the fighter and one step below it, so the image stays where it was left and lies
  // behind the figure.
  parent()->addChild(image, localZOrder() - 1);
  afterImages_.push_back(image);
}

std::shared_ptr<engine::Node> BattleHeroNode::afterImage() {
  const engine::SkeletonNode& model = getCurrModle();
  while (!afterImageCache_.empty()) {
    std::shared_ptr<engine::Node> image = std::move(afterImageCache_.back());
    afterImageCache_.pop_back();
    auto* copy = dynamic_cast<engine::ArmatureNode*>(image->childByName("figure"));
    // A cached copy that cannot show the current model's frame is dropped, and the loop tries the
    // next one.
    if (copy && copy->showFrozenFrameOf(model)) {
      copy->setOpacity(255);
      copy->setVisible(true);
      return image;
    }
  }
  // The after-image is a holder at the node's place, so it mirrors like the node; the copy in it
  // keeps the model's own place and colour.
  auto image = std::make_shared<engine::Node>();
  image->setName(kAfterImage);
  image->setCascadeOpacityEnabled(true);
  auto copy = model.frozenCopy();
  copy->setName("figure");
  // The copy starts opaque and visible whatever state the model is in; the holder's opacity alone
  // then drives the fade.
  copy->setOpacity(255);
  copy->setVisible(true);
  fadeWhole(*copy);
  image->addChild(copy);
  return image;
}

void BattleHeroNode::turnRound(bool turned) {
  // Turning is a change of sign, so a repeated call with the same value must stop here or it would
  // turn the fighter back.
  if (turned == turned_) return;
  turned_ = turned;
  setScaleX(-scaleX());
}

// Asking counts as an action, so it must be called once for each.
int BattleHeroNode::checkSecondAction() { return ++actionsThisRound_; }

void BattleHeroNode::addBossBuff() {
  auto mark = bodyEffect(kBossMark, {100, 22}, {230, 60, 40});
  mark->setPosition(getLocalBonePosSp("yz"));
  mark->animation().play("jiban");
  // Depth -1 puts the mark behind the model. No completion listener is set, so it is not removed
  // when "jiban" ends.
  addChild(mark, -1);
}

// Surrounds the fighter with a coloured splash in front and a dark one behind, both dropped when
// their movement is missing. An empty `word` leaves it at that; otherwise the word's picture
// stands 10 below the feet for `wordSeconds`.
void BattleHeroNode::addBallSkillBuffEX2(const std::string& colour, const std::string& word, float wordSeconds) {
  auto sky = bodyEffect(kBallSplash, {128, 128}, {255, 220, 90});
  sky->setName(std::string(kBallSplash) + "_sky");
  sky->setPosition(getLocalBonePosSp("bone"));
  addChild(sky, 1);
  playOrDrop(*sky, "tiankong_" + colour);
  auto dark = battleEffect(kBallSplash);
  dark->setName(std::string(kBallSplash) + "_dark");
  dark->setPosition(getLocalBonePosSp("bone"));
  addChild(dark, -1);
  playOrDrop(*dark, "hei");
  if (word.empty()) return;
  auto picture = pictureOr("UI/fanyi/skill/" + word + ".png", {96, 32}, {150, 60, 30}, word);
  picture->setName("ball_skill_word");
  picture->setAnchorPoint({0.5f, 0.5f});
  const engine::Vec2 feet = getLocalBonePosSp("yz");
  picture->setPosition(feet.x, feet.y - 10);
  readable(*picture);
  addChild(picture, 1);
  picture->runAction(engine::Sequence::create(engine::DelayTime::create(wordSeconds), engine::RemoveSelf::create()));
}

void BattleHeroNode::addBallSkillBuffEX(std::function<void()> then) {
  auto mark = bodyEffect(kBallSplash, {110, 30}, {255, 210, 80});
  mark->setName(std::string(kBallSplash) + "_ground");
  mark->setPosition(getLocalBonePosSp("yz"));
  addChild(mark, 0);
  playEffectOnce(*mark, "dimian", std::move(then));
}

void BattleHeroNode::addMiaozhun(std::function<void()> then) {
  std::shared_ptr<engine::ArmatureNode> mark = models_.loadUITX(kAimMark, kAimMarkFile);
  if (!mark) {
    // Reported by the loader; the engine's stand-in keeps the wait, so the introduction goes on.
    mark = engine::ArmatureNode::create(kAimMark);
    markStandInEffect(*mark, {120, 120}, {220, 40, 40});
  }
  mark->setName("Miaozhun");
  mark->setPosition(getLocalBonePosSp("bone"));
  addChild(mark, 0);
  // With no movement named, the effect's first one plays without being reported as missing.
  playEffectOnce(*mark, "", std::move(then));
}

void BattleHeroNode::playXuLi(const std::string& effect) {
  if (effect.empty() || effect == "0") return;
  auto charge = battleEffect(effect);
  charge->setName(effect + "_xuli");
  // Placed once: follow() moves only the bar and the buff icons, so the charge stays where the
  // bone was at its start.
  charge->setPosition(getLocalBonePosSp("fs"));
  addChild(charge, 15);
  playEffectOnce(*charge, "xuli", {});
}

}  // namespace app
