/*
 * Draws one fighter and what hangs on it: figure, bars, buff icons, numbers, words and effects.
 * The constructor builds the parts from a HeroRecord; later calls change the stored HP and anger
 * and pass them on to the bars through showHpValue and showAnger. The flinch and the
 * transformation are timed states: hurtCallback parks a continuation while either runs, and
 * endFlinch releases it. Once dead_ is set, playHurt, Mega, playSkill and showModle return at
 * once. After-images live in the parent node, so onExit has to take them down itself.
 */
#include "app/Battle/BattleHeroNode.h"

#include "app/Battle/BattleArt.h"
#include "app/Battle/BossHPBar.h"

#include "app/DataCenter/Define.h"
#include "app/Tollgate/CFightData.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"

#include "fight/BattleEnums.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

namespace {

constexpr float kFigureSize = 80;
// Opacity lost per update. A fresh image goes 255, 230 and so on down to 5 in ten updates, and is
// retired on the eleventh because 5 is no longer above 25.
constexpr std::uint8_t kAfterImageFade = 25;
constexpr float kAfterImageEvery = 1.0f / 60;
constexpr float kBarWidth = 84;
constexpr float kBarHeight = 8;
constexpr float kAngerHeight = 5;
// Bars are placed from the nominal figure size, not from the real picture, so the bar centre lands
// at 86 + 4 = 90 and the buff row at 102 for each fighter.
constexpr float kBarTop = kFigureSize + 6;
constexpr float kIconSize = 12;
constexpr float kNumberRise = 60;
constexpr float kNumberSeconds = 0.8f;

// Ordinary damage has no case of its own and takes the default red.
engine::Color3B numberColour(BattleHeroNode::NumberKind kind) {
  switch (kind) {
    case BattleHeroNode::kCritical: return {255, 140, 0};
    case BattleHeroNode::kHeal: return {60, 220, 80};
    case BattleHeroNode::kBuffDamage: return {200, 90, 255};
    default: return {255, 60, 40};
  }
}

// The label's node name, not its text. Heals have no case here and share "putong" with ordinary
// damage, although their colour differs.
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

}  // namespace

// A record without an id or hero id falls back to 0. The node name joins camp and id, because both
// camps can use the same ids.
BattleHeroNode::BattleHeroNode(const fight::HeroRecord& record, int camp, float spacing)
    : id_(record.id.value_or(0)), camp_(camp), heroId_(record.hero_id.value_or(0)), spacing_(spacing) {
  setName("hero_" + std::to_string(camp) + "_" + std::to_string(id_));
  // The floor of 1 keeps the percentage divisions by life_ below from dividing by zero.
  life_ = std::max(1.0, startingHp(record));
  // A recorded HP counts only when it lies strictly between 0 and the full value. With life 1000,
  // a cur_hp of 300 starts the bar at 30%, while 0 or 1200 starts it full.
  vhp_ = record.cur_hp > 0 && record.cur_hp < life_ ? record.cur_hp : life_;
  anger_ = record.cur_anger;
  const engine::Color3B standIn = camp == fight::CAMPTYPE::OUR ? engine::Color3B{70, 120, 200} : engine::Color3B{190, 80, 70};
  const std::string picture = "battle/hero/" + std::to_string(heroId_) + ".png";
  picture_ = picture;
  standIn_ = standIn;
  figure_ = pictureOr(picture, {kFigureSize, kFigureSize}, standIn, "#" + std::to_string(heroId_));
  if (!engine::FileUtils::shared().exists(picture)) figureColour_ = standIn;
  figure_->setName("figure");
  // A sprite is anchored at its bottom centre, so the node's origin is the fighter's feet. The
  // other kind of figure is shifted left by half its width instead, to stand on the same spot.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(figure_.get())) {
    sprite->setAnchorPoint({0.5f, 0});
    if (camp == fight::CAMPTYPE::PEER) sprite->setFlippedX(true);
  } else {
    figure_->setPosition(-kFigureSize / 2, 0);
  }
  addChild(figure_);
  hpBar_ = std::make_shared<HPBar>(HPBar::kFill, HPBar::kBoard, camp);
  hpBar_->setPosition(0, kBarTop + kBarHeight / 2);
  addChild(hpBar_, 3);
  buffRow_ = std::make_shared<engine::Node>();
  buffRow_->setName("buffs");
  buffRow_->setPosition(-kBarWidth / 2, kBarTop + kBarHeight + kAngerHeight + 3);
  addChild(buffRow_, 10);
  hpBar_->setCurrent(vhp_ * 100 / life_);
  showAnger();
}

// The boss bar takes absolute HP, the small bar a percentage of life_. An attached boss bar wins,
// and barKeepsValue_ has no say over it.
void BattleHeroNode::showHpValue() {
  if (bossBar_) {
    bossBar_->tweenTo(vhp_);
    return;
  }
  if (!barKeepsValue_) hpBar_->TweenTo(vhp_ * 100 / life_);
}

void BattleHeroNode::showAnger() {
  // The fill is capped but the raw value is passed beside it: anger 3 gives 75 and 3, anger 6
  // gives 100 and 6.
  hpBar_->setAnger(std::clamp(anger_ / kMaxAnger, 0.0, 1.0) * 100, anger_);
}

float BattleHeroNode::hpBarPercent() const { return static_cast<float>(hpBar_->currentPercent()); }

// Passing null detaches the boss bar, and HP changes go to the small bar again. A new bar is given
// the maximum and then the present HP, so it starts in step with the fighter.
void BattleHeroNode::attachBossBar(std::shared_ptr<BossHPBar> bar) {
  bossBar_ = std::move(bar);
  if (!bossBar_) return;
  bossBar_->setMaxHp(life_);
  bossBar_->setCurrHp(vhp_);
}

// Both values are stored before a bar is touched, as the bars are fed from vhp_ and life_.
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

// The wish is kept in barShown_ even while the bar cannot show, so that showModle can apply it
// later.
void BattleHeroNode::setBarShown(bool shown) {
  barShown_ = shown;
  hpBar_->setVisible(shown && !dead_ && figure_->isVisible());
}

void BattleHeroNode::tint(engine::Color3B colour) {
  figure_->setColor({static_cast<std::uint8_t>(figureColour_.r * colour.r / 255),
                     static_cast<std::uint8_t>(figureColour_.g * colour.g / 255),
                     static_cast<std::uint8_t>(figureColour_.b * colour.b / 255)});
}

// dimmed_ is remembered so that the end of a flinch returns to grey, not to full colour, when the
// fighter was dimmed.
void BattleHeroNode::setDimmed(bool dimmed) {
  dimmed_ = dimmed;
  tint(dimmed ? engine::Color3B{77, 77, 77} : engine::Color3B{255, 255, 255});
}

// Taking 500 from a shown 300 removes and answers 300; a negative amount removes nothing. The bar
// slides even then, to the value it already has.
double BattleHeroNode::SubHp(double amount) {
  const double lost = std::clamp(amount, 0.0, vhp_);
  vhp_ -= lost;
  showHpValue();
  return lost;
}

// The room left is life_ - vhp_: healing 200 at 900 of 1000 adds and answers 100.
double BattleHeroNode::AddHp(double amount) {
  const double added = std::clamp(amount, 0.0, life_ - vhp_);
  vhp_ += added;
  showHpValue();
  return added;
}

void BattleHeroNode::setAnger(double current) {
  anger_ = current;
  showAnger();
}

// The small bar jumps to the new percentage here instead of sliding. The current value is stored
// as given, and SubHp and AddHp clamp against it, so callers must keep it between 0 and life.
void BattleHeroNode::setLife(double life, double current) {
  life_ = std::max(1.0, life);
  vhp_ = current;
  hpBar_->setCurrent(vhp_ * 100 / life_);
}

// A second icon for the same id is refused, so repeated packs for one buff do not stack up.
void BattleHeroNode::addBuff(int buffId) {
  if (buffIcons_.count(buffId)) return;
  const auto hue = static_cast<std::uint8_t>(80 + (buffId * 37) % 160);
  auto icon = pictureOr("battle/buff/" + std::to_string(buffId) + ".png", {kIconSize, kIconSize}, {hue, 200, 255});
  icon->setName("buff_" + std::to_string(buffId));
  icon->setAnchorPoint({0, 0});
  buffRow_->addChild(icon);
  buffIcons_[buffId] = icon;
  // The whole row is laid out again because the map is ordered by buff id, and a new icon may
  // belong between old ones. Positions run 0, 14, 28.
  float x = 0;
  for (auto& [id, node] : buffIcons_) {
    node->setPosition(x, 0);
    x += kIconSize + 2;
  }
}

// An id without an icon is ignored. The remaining icons keep their places until the next addBuff
// lays the row out again.
void BattleHeroNode::removeBuff(int buffId) {
  auto it = buffIcons_.find(buffId);
  if (it == buffIcons_.end()) return;
  it->second->removeFromParent();
  buffIcons_.erase(it);
}

// HP is set to 0 and shown first, so an attached boss bar also runs down; then the small bar and
// the buffs vanish at once while the figure takes half a second to fade.
void BattleHeroNode::Dead() {
  dead_ = true;
  vhp_ = 0;
  showHpValue();
  hpBar_->setVisible(false);
  buffRow_->setVisible(false);
  figure_->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create()));
}

void BattleHeroNode::Mega() {
  if (dead_) return;
  // Set before the swelling starts, so that hurtCallback already holds continuations during those
  // 0.3 seconds.
  megaing_ = true;
  figure_->runAction(engine::Sequence::create(engine::ScaleTo::create(kMegaSeconds, 1.2f), engine::CallFunc::create([this] {
    // The mega figure: the pet's mega picture, or a brighter stand-in of the same size.
    auto mega = pictureOr("battle/hero/" + std::to_string(heroId_) + "_mega.png", {kFigureSize, kFigureSize},
                          {240, 200, 80}, "#" + std::to_string(heroId_));
    mega->setName("figure");
    if (auto* sprite = dynamic_cast<engine::Sprite*>(mega.get())) {
      sprite->setAnchorPoint({0.5f, 0});
      if (camp_ == fight::CAMPTYPE::PEER) sprite->setFlippedX(true);
    } else {
      mega->setPosition(-kFigureSize / 2, 0);
    }
    // The old figure is hidden, not removed: this callback runs from an action on it. Renaming it
    // leaves the name "figure" to the mega figure alone, so a lookup by name finds the one on
    // show.
    figure_->setVisible(false);
    figure_->setName("figure_base");
    figure_ = mega;
    addChild(figure_);
    mega_ = true;
    // Must be cleared before endFlinch, which keeps the continuation waiting as long as megaing_
    // is set.
    megaing_ = false;
    endFlinch();
  })));
}

void BattleHeroNode::playHurt() {
  if (dead_) return;
  hurting_ = true;
  tint({255, 120, 120});
  // Goes through setDimmed with the remembered state, so the red is replaced by grey or by the
  // figure's own colour, whichever holds when the timer fires.
  scheduleOnce([this](float) {
    setDimmed(dimmed_);
    endFlinch();
  }, kHurtSeconds);
}

// When a flinch ends in the middle of a transformation, the continuation stays parked and Mega's
// end releases it. The slot is emptied before the call, so the continuation may itself park a new
// one without losing it.
void BattleHeroNode::endFlinch() {
  hurting_ = false;
  if (megaing_) return;
  if (auto then = std::exchange(waiting_, {})) then();
}

// There is a single slot. With neither state running, the function is called without a check, so
// it must not be empty.
void BattleHeroNode::hurtCallback(std::function<void()> then) {
  if (!hurting_ && !megaing_) {
    then();
    return;
  }
  waiting_ = std::move(then);
}

// The animation name only decides whether to play at all; the movement is the same for each skill.
void BattleHeroNode::playSkill(const std::string& animation) {
  if (dead_ || animation.empty() || animation == "0") return;
  // A lunge still running is stopped first, or two scale actions would pull at the figure
  // together. The new one settles at 1.2 for a mega figure and at 1 otherwise.
  figure_->stopActionByTag(kCastTag);
  auto lunge = engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.15f), engine::ScaleTo::create(0.1f, mega_ ? 1.2f : 1.f));
  lunge->setTag(kCastTag);
  figure_->runAction(std::move(lunge));
  // An empty marker node that lives for 0.2 seconds, as long as the two halves of the lunge.
  auto pose = std::make_shared<engine::Node>();
  pose->setName(kCastPose);
  addChild(pose);
  pose->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::RemoveSelf::create()));
}

void BattleHeroNode::playAppear() {
  auto flash = battleEffect(kAppearEffect);
  markStandInEffect(*flash, {kFigureSize, kFigureSize}, {255, 255, 200});
  addChild(flash, 1);
  playOnceAndRemove(*flash, "");
}

void BattleHeroNode::showEnterEffect() {
  for (int z : {-1, 1}) {
    auto flash = battleEffect(kEnterEffect);
    flash->setName(std::string(kEnterEffect) + (z < 0 ? "_below" : "_above"));
    markStandInEffect(*flash, {kFigureSize, kFigureSize}, {200, 230, 255});
    addChild(flash, z);
    playOnceAndRemove(*flash, "mingzhong");
  }
  // The figure must be made visible before the fade, since hideModle may have hidden it and a
  // change of opacity alone would not bring it back.
  showModle();
  playSkill("cast");
  figure_->setOpacity(0);
  figure_->runAction(engine::FadeIn::create(1));
}

// Leaves barShown_ alone, so showModle brings the bar back only if it was wanted before.
void BattleHeroNode::hideModle() {
  figure_->setVisible(false);
  hpBar_->setVisible(false);
}

void BattleHeroNode::showModle() {
  if (dead_) return;
  figure_->setVisible(true);
  hpBar_->setVisible(barShown_);
}

// The latest play function replaces the stored one, also for skills already queued. Adding 11, 12
// and 13 starts 11 and queues the others; the first nextAura starts 12, the second 13, and the
// third ends the run.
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
  // Taken off the queue before it is played, so a call back into nextAura from the play function
  // sees only what is left.
  auraQueue_.pop_front();
  if (playAura_) playAura_(next);
}

engine::Node& BattleHeroNode::figure() { return *figure_; }

// With a figure size of 80 this is 48 above the feet.
engine::Vec2 BattleHeroNode::getHurtPos() const { return {0, kFigureSize * 0.6f}; }

void BattleHeroNode::hurtEffect(double amount, NumberKind kind) {
  // With a spacing of 0.2 the numbers of a step appear after 0, 0.2 and 0.4 seconds. The counter
  // rises before the test for 0, which is how an empty hit still takes its turn.
  const float delay = static_cast<float>(numberjump_) * spacing_;
  ++numberjump_;
  if (amount == 0) return;
  // The sign comes from the kind, not from the amount, so callers pass positive amounts for damage
  // too. 12.9 shows as "-12".
  const std::string text = std::string(kind == kHeal ? "+" : "-") + std::to_string(static_cast<long long>(std::floor(amount)));
  if (delay <= 0) {
    showNumber(text, kind);
    return;
  }
  scheduleOnce([this, text, kind](float) { showNumber(text, kind); }, delay);
}

void BattleHeroNode::showNumber(const std::string& text, NumberKind kind) {
  // The critical word is raised here and not in hurtEffect, so it appears together with its
  // delayed number.
  if (kind == kCritical) showWord("word_11");
  auto label = engine::Text::create(text, std::string(Define::DEFAULT_FONT), 30);
  label->setName(numberName(kind));
  label->setTextColor(numberColour(kind));
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(getHurtPos());
  addChild(label, 200);
  label->runAction(engine::Sequence::create(engine::MoveBy::create(kNumberSeconds, {0, kNumberRise}),
                                            engine::RemoveSelf::create()));
}

void BattleHeroNode::showWord(const std::string& image, engine::Vec2 offset) {
  auto word = pictureOr("UI/fanyi/zi/" + image + ".png", {80, 26}, {250, 240, 200}, wordText(image));
  word->setName(image);
  word->setAnchorPoint({0.5f, 0.5f});
  // The word starts 30 above the hit point, clear of a number shown at the same moment.
  const engine::Vec2 at = getHurtPos();
  word->setPosition(at.x + offset.x, at.y + offset.y + 30);
  addChild(word, 200);
  word->runAction(engine::Sequence::create(engine::MoveBy::create(kNumberSeconds, {0, kNumberRise}),
                                           engine::RemoveSelf::create()));
}

void BattleHeroNode::onEnter() {
  Node::onEnter();
  scheduleUpdate([this](float dt) { stepAfterImages(dt); });
}

void BattleHeroNode::onExit() {
  // The images are the parent's children and would stay on the battlefield without their fighter.
  // Cached ones have already left the tree and need only be dropped.
  for (const auto& image : afterImages_) image->removeFromParent();
  afterImages_.clear();
  afterImageCache_.clear();
  Node::onExit();
}

void BattleHeroNode::stepAfterImages(float dt) {
  // Runs from the back so that erasing an entry does not shift those still to be visited. The
  // local shared pointer keeps the image alive while it moves from one list to the other.
  for (std::size_t i = afterImages_.size(); i-- > 0;) {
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
  // This test stands after the fading loop, so the trail left behind still fades out when the dash
  // stops or the fighter dies.
  if (dead_ || !phantoming_ || parent() == nullptr) return;
  phantomTime_ += dt;
  // The time must exceed the interval, and the surplus is dropped at the reset, so one update
  // never adds more than one image.
  if (phantomTime_ <= kAfterImageEvery) return;
  phantomTime_ = 0;
  std::shared_ptr<engine::Node> image;
  if (!afterImageCache_.empty()) {
    image = afterImageCache_.back();
    afterImageCache_.pop_back();
  } else {
    // A wrapper node carries name, position and opacity, and cascading passes its opacity down to
    // the picture inside. Cached wrappers are reused whole, which spares building the picture
    // again.
    image = std::make_shared<engine::Node>();
    image->setName(kAfterImage);
    auto copy = pictureOr(picture_, {kFigureSize, kFigureSize}, standIn_);
    copy->setCascadeOpacityEnabled(true);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(copy.get())) sprite->setAnchorPoint({0.5f, 0});
    else copy->setPosition(-kFigureSize / 2, 0);
    image->addChild(copy);
    image->setCascadeOpacityEnabled(true);
  }
  image->setPosition(position());
  image->setScaleX(scaleX());
  // Added to the parent, not to the fighter, so the image stays where it was left while the
  // fighter moves on; one z step lower keeps it behind.
  parent()->addChild(image, localZOrder() - 1);
  afterImages_.push_back(image);
}

// The flip is a toggle relative to the present facing, which suits both camps, but makes the
// equality test essential: a repeated call would turn the figure back. A figure that is not a
// sprite changes only the flag.
void BattleHeroNode::turnRound(bool turned) {
  if (turned == turned_) return;
  turned_ = turned;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(figure_.get())) sprite->setFlippedX(!sprite->flippedX());
}

void BattleHeroNode::hideBuffs() { buffRow_->setVisible(false); }

void BattleHeroNode::showBuffs() { buffRow_->setVisible(!dead_); }

// The first call after beginRound answers 1, so an answer of 2 or more means the fighter acts
// again in the same round.
int BattleHeroNode::checkSecondAction() { return ++actionsThisRound_; }

engine::Vec2 BattleHeroNode::getShadowPos() const { return {0, 0}; }

// Played without playOnceAndRemove, unlike the other effects here, which is why the mark stays.
void BattleHeroNode::addBossBuff() {
  auto mark = battleEffect(kBossMark);
  markStandInEffect(*mark, {kFigureSize + 20, 22}, {230, 60, 40});
  mark->setPosition(getShadowPos());
  mark->animation().play("jiban");
  addChild(mark, -1);
}

// Two copies of one effect enclose the fighter, z 1 over it and z -1 under it, and each removes
// itself after playing. Distinct names tell them apart. An empty word ends the method after the
// splash.
void BattleHeroNode::addBallSkillBuffEX2(const std::string& colour, const std::string& word, float wordSeconds) {
  auto sky = battleEffect(kBallSplash);
  sky->setName(std::string(kBallSplash) + "_sky");
  markStandInEffect(*sky, {kFigureSize * 1.6f, kFigureSize * 1.6f}, {255, 220, 90});
  sky->setPosition(getHurtPos());
  addChild(sky, 1);
  playOnceAndRemove(*sky, "tiankong_" + colour);
  auto dark = battleEffect(kBallSplash);
  dark->setName(std::string(kBallSplash) + "_dark");
  dark->setPosition(getHurtPos());
  addChild(dark, -1);
  playOnceAndRemove(*dark, "hei");
  if (word.empty()) return;
  auto picture = pictureOr("UI/fanyi/skill/" + word + ".png", {96, 32}, {255, 240, 200}, word);
  picture->setName("ball_skill_word");
  picture->setAnchorPoint({0.5f, 0.5f});
  picture->setPosition(getShadowPos().x, getShadowPos().y - 10);
  addChild(picture, 1);
  picture->runAction(engine::Sequence::create(engine::DelayTime::create(wordSeconds), engine::RemoveSelf::create()));
}

void BattleHeroNode::playXuLi(const std::string& effect) {
  // "0" stands for no effect, just as in playSkill.
  if (effect.empty() || effect == "0") return;
  auto charge = battleEffect(effect);
  charge->setName(effect + "_xuli");
  charge->setPosition(getHurtPos());
  addChild(charge, 15);
  playOnceAndRemove(*charge, "xuli");
}

}  // namespace app
