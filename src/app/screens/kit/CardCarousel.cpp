/*
 * Shows three neighbouring cards of a numbered row, the current one in the middle, and moves the
 * row one step on a drag or a tap on a side card. attach and setRange come before build, which
 * asks the card hook for the three cards. Both kinds of touch end in slide, which animates the
 * nodes first and reorders cells_ only when the animation is done. Until then moving_ turns
 * further slides away.
 */
#include "app/screens/kit/CardCarousel.h"

#include "app/base/TextFormat.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kLongestSlide = 0.5f;
constexpr float kShortestSlide = 0.1f;
constexpr float kDragPerSecond = 200;

engine::Vec2 slot(int i) {
  static constexpr float xs[] = {CardCarousel::kLeftX, CardCarousel::kMiddleX, CardCarousel::kRightX};
  return {xs[i], CardCarousel::kCardY};
}

}  // namespace

// The further the finger has gone, the shorter the slide: 20 units give 0.5 - 20 / 200 = 0.4 s,
// and from 80 on it stays at 0.1 s. A tap covers almost no distance and gets about the full 0.5 s.
float CardCarousel::slideSeconds(float distance) {
  return std::clamp(kLongestSlide - distance / kDragPerSecond, kShortestSlide, kLongestSlide);
}

void CardCarousel::attach(engine::Node& panel, Hooks hooks) {
  panel_ = &panel;
  hooks_ = std::move(hooks);
}

void CardCarousel::setRange(int current, int usable, int max) {
  // max_ is settled first because the other two are clamped to it, and its floor of 1 keeps the
  // clamp bounds in order. Nothing is redrawn here; build does that.
  max_ = std::max(1, max);
  usable_ = std::clamp(usable, 1, max_);
  current_ = std::clamp(current, 1, max_);
}

void CardCarousel::build() {
  if (panel_ == nullptr || !hooks_.card) return;
  panel_->removeAllChildren();
  for (int i = 0; i < 3; ++i) {
    auto& card = cells_[static_cast<std::size_t>(i)];
    // With current_ at 1 the hook is asked for card 0, which it may answer with null. An empty
    // node then takes the place, because slide uses the side cells without a null check.
    card = hooks_.card(current_ - 1 + i);
    if (!card) card = std::make_shared<engine::Node>();
    card->setPosition(slot(i));
    card->setScale(i == 1 ? 1 : kSideScale);
    panel_->addChild(card, i == 1 ? 1 : 0);
  }
}

void CardCarousel::jumpTo(int index) {
  if (index == current_) return;
  current_ = std::clamp(index, 1, max_);
  build();
}

void CardCarousel::listen(std::optional<int> priority, bool swallow) {
  engine::TouchHandlers handlers;
  handlers.began = [this](const engine::Touch& touch, engine::EventControl&) { return touchBegan(touch.location); };
  handlers.moved = [this](const engine::Touch& touch, engine::EventControl&) { touchMoved(touch.location); };
  handlers.ended = [this](const engine::Touch& touch, engine::EventControl&) { touchEnded(touch.location); };
  handlers.swallow = swallow;
  // Without a priority the listener is tied to the panel, so attach must have run; with neither,
  // nothing is registered.
  if (priority) touches_ = engine::eventDispatcher().addTouch(*priority, std::move(handlers));
  else if (panel_ != nullptr) touches_ = engine::eventDispatcher().addTouch(*panel_, std::move(handlers));
}

bool CardCarousel::hits(const engine::NodePtr& card, engine::Vec2 at) const {
  if (!card || card->parent() == nullptr) return false;
  // A card's position is in its parent's space, so it is converted through the parent. The hit box
  // keeps the full card size whatever the card's scale.
  const engine::Vec2 centre = card->parent()->convertToWorldSpace(card->position());
  return std::abs(at.x - centre.x) <= kCardWidth / 2 && std::abs(at.y - centre.y) <= kCardHeight / 2;
}

bool CardCarousel::touchBegan(engine::Vec2 at) {
  // Only a touch that begins on the row of cards is the carousel's: one beside it goes on to the
  // buttons around the row (the back button, the map button), which a carousel listening before
  // the screen's widgets would otherwise swallow.
  if (panel_ != nullptr && !engine::Rect({0, 0}, panel_->contentSize()).contains(panel_->convertToNodeSpace(at))) return false;
  beganX_ = at.x;
  if (hits(cells_[1], at)) cells_[1]->setScale(kPressedScale);
  return true;
}

// Called for each finger movement; once a slide has started, moving_ makes the further calls do
// nothing.
void CardCarousel::touchMoved(engine::Vec2 at) {
  if (beganX_ - at.x > kDragThreshold) onPlayActionL(at.x);
  else if (beganX_ - at.x < -kDragThreshold) onPlayActionR(at.x);
}

void CardCarousel::touchEnded(engine::Vec2 at) {
  // A finger lifted while the row still slides is the end of a drag, not a tap, so no card is
  // opened or chosen.
  if (!moving_) {
    // The cards overlap at the middle card's edges: the middle one is tested first.
    if (hits(cells_[1], at)) {
      cells_[1]->setScale(1);
      if (hooks_.openMiddle) hooks_.openMiddle();
      return;
    }
    if (hits(cells_[0], at)) {
      onPlayActionR(at.x);
    } else if (hits(cells_[2], at)) {
      if (isCanMoveL()) onPlayActionL(at.x);
      else if (current_ < max_) MoveMessage::show(fillText(kitText("tollgate", "plotIsNotOpen"), {current_}));
    }
  }
  if (cells_[1]) cells_[1]->setScale(1);
}

void CardCarousel::onPlayActionL(float x) {
  if (moving_ || !isCanMoveL()) return;
  slide(true, x);
}

void CardCarousel::onPlayActionR(float x) {
  if (moving_ || !isCanMoveR()) return;
  slide(false, x);
}

void CardCarousel::slide(bool toNext, float x) {
  // The time has to be taken before beganX_ is moved to x below. That move makes a finger that
  // stays down cover the whole threshold again before it can start another slide.
  const float t = slideSeconds(toNext ? beganX_ - x : x - beganX_);
  moving_ = true;
  beganX_ = x;
  const int incoming = toNext ? 2 : 0;  // the side the row moves away from
  const int outgoing = toNext ? 0 : 2;
  auto& in = cells_[static_cast<std::size_t>(incoming)];
  auto& out = cells_[static_cast<std::size_t>(outgoing)];
  // The middle card has order 1, so 2 lets the incoming card pass over it.
  in->setLocalZOrder(2);
  // The new card is the one beyond the visible three. With cards 3, 4, 5 on show and current_ 4,
  // moving on asks for 6 and moving back asks for 2. It grows from nothing in the place the
  // incoming card leaves.
  engine::NodePtr fresh = hooks_.card ? hooks_.card(toNext ? current_ + 2 : current_ - 2) : nullptr;
  if (!fresh) fresh = std::make_shared<engine::Node>();
  fresh->setPosition(slot(incoming));
  fresh->setScale(0);
  panel_->addChild(fresh);
  fresh->runAction(engine::ScaleTo::create(t, kSideScale));
  out->runAction(engine::ScaleTo::create(t, 0));
  in->runAction(engine::ScaleTo::create(t, 1));
  in->runAction(engine::MoveTo::create(t, slot(1)));
  cells_[1]->runAction(engine::ScaleTo::create(t, kSideScale));
  cells_[1]->runAction(engine::Sequence::create(engine::MoveTo::create(t, slot(outgoing)), engine::CallFunc::create([this, toNext, fresh] {
    const std::size_t leaving = toNext ? 0 : 2;
    const std::size_t arriving = toNext ? 2 : 0;
    // The leaving card is taken off the panel before its cell is overwritten, since afterwards
    // cells_ no longer refers to it. Moving on from 3, 4, 5 removes 3 and leaves 4, 5, 6.
    cells_[leaving]->removeFromParent();
    cells_[leaving] = cells_[1];
    cells_[1] = cells_[arriving];
    cells_[arriving] = fresh;
    cells_[leaving]->setLocalZOrder(0);
    cells_[1]->setLocalZOrder(1);
    current_ += toNext ? 1 : -1;
    // current_ and moving_ are final before the hook runs, so it sees the new card and may start
    // another slide.
    moving_ = false;
    if (hooks_.slid) hooks_.slid();
  })));
}

}  // namespace app
