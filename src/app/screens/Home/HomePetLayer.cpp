/*
 * Keeps each pet moving by a chain of actions: PetPlay draws a walk or a stand, and the callback
 * at its end draws again. A touch holds one pet through armIndex_, and its release breaks the
 * chain and starts a short stand or the pet's death. Stage indices count from 1, so 0 can mean
 * that no pet is held.
 */
#include "app/screens/Home/HomePetLayer.h"

#include "engine/action/Actions.h"

#include <cmath>

namespace app {

namespace {
constexpr int kStandOutOf = 10;
constexpr int kStandChances = 7;  // of ten: "stand", else "win"
constexpr int kLongestStand = 5;
}  // namespace

HomePetLayer::HomePetLayer(HomePetCast cast, Options options)
    : cast_(std::move(cast)), options_(std::move(options)), random_(options_.seed) {
  setName("HomePetLayer");
  for (std::size_t i = 1; i <= cast_.stage.size(); ++i) {
    auto pet = std::make_shared<PetNode>(
        cast_.stage[i - 1], options_.modelOf, [this, i] { PetPlay(i); },
        [this, i] { return cast_.replace(i - 1, random_); });
    const float y = static_cast<float>(kRows[randomInt(0, std::size(kRows) - 1)]) + kFeet;
    pet->setScale(kScale);
    pet->setPosition({static_cast<float>(randomInt(kMinX, kMaxX)), y});
    // Row 200 gives y 285 and draw order 315; a pet lower on the screen gets a higher order and
    // covers those behind it.
    addChild(pet, static_cast<int>(600 - y));
    pets_.push_back(pet);
  }
  // The pets must be in pets_ by now, as PetPlay looks them up there.
  for (std::size_t i = 1; i <= pets_.size(); ++i) PetPlay(i);
}

int HomePetLayer::randomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

void HomePetLayer::onEnter() {
  Node::onEnter();
  engine::TouchHandlers handlers;
  handlers.began = [this](const engine::Touch& touch, engine::EventControl&) { return touchBegan(touch.location); };
  handlers.ended = [this](const engine::Touch&, engine::EventControl&) { PetClickPlay(); };
  // A cancelled touch ends like a release, or armIndex_ would stay set and block later taps.
  handlers.cancelled = [this](const engine::Touch&, engine::EventControl&) { PetClickPlay(); };
  handlers.swallow = false;
  touch_ = engine::eventDispatcher().addTouch(kTouchPriority, std::move(handlers));
}

void HomePetLayer::onExit() {
  touch_.reset();
  Node::onExit();
}

void HomePetLayer::PetPlay(std::size_t i) {
  // A held pet starts nothing new when its action runs out; PetClickPlay sets it going again.
  if (armIndex_ == i || !pet(i)) return;
  if (randomInt(0, 1) == 0) PetMove(i);
  else Petstant(i);
}

void HomePetLayer::PetMove(std::size_t i) {
  PetNode* node = pet(i);
  if (!node) return;
  const int x = static_cast<int>(std::lround(node->position().x));
  bool left = randomInt(0, 1) == 0;
  if (x <= kMinX) left = false;
  if (x >= kMaxX) left = true;
  // The clamps keep the low bound from passing the high one, which the distribution requires.
  const int target = left ? randomInt(kMinX, std::max(kMinX, x)) : randomInt(std::min(x, kMaxX), kMaxX);
  node->setScaleX(left ? -kScale : kScale);
  node->PlayWalk();
  // From x 600 to 1050 is 450 units, so 5 seconds.
  const float seconds = static_cast<float>(std::abs(target - x)) / kSpeed;
  node->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, {static_cast<float>(target), node->position().y}),
                                           engine::CallFunc::create([this, i] { PetPlay(i); })));
}

void HomePetLayer::Petstant(std::size_t i, std::optional<float> seconds) {
  PetNode* node = pet(i);
  if (!node) return;
  const float stay = seconds.value_or(static_cast<float>(randomInt(1, kLongestStand)));
  if (randomInt(1, kStandOutOf) <= kStandChances) node->PlayStand();
  else node->PlayWin();
  const bool walkAfter = seconds.has_value();
  node->runAction(engine::Sequence::create(engine::DelayTime::create(stay), engine::CallFunc::create([this, i, walkAfter] {
    if (walkAfter) PetMove(i);
    else PetPlay(i);
  })));
}

bool HomePetLayer::touchBegan(engine::Vec2 location) {
  const std::int64_t now = options_.deviceSeconds ? options_.deviceSeconds() : 0;
  // After a tap at second 100, second 103 is still refused and 104 accepted. Without a device
  // clock the time stays 0 and no tap is taken.
  if (now <= clickTime_ + kClickGuardSeconds || armIndex_ != 0 || !isVisible()) return false;
  for (std::size_t i = 1; i <= pets_.size(); ++i) {
    PetNode* node = pet(i);
    if (node->isDying() || !node->hits(location)) continue;
    armIndex_ = i;
    clickTime_ = now;
    return true;
  }
  return false;
}

void HomePetLayer::PetClickPlay() {
  PetNode* node = pet(armIndex_);
  if (!node) return;
  const std::size_t i = armIndex_;
  // Ends the old chain first, or its callback would run beside the new stand.
  node->stopAllActions();
  node->OnClick();
  armIndex_ = 0;
  if (node->isCanPlayDead()) node->PlayDead();
  else Petstant(i, kTapStandSeconds);
}

}  // namespace app
