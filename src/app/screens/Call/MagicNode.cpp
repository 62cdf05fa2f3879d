/*
 * Runs the diamond card, with a single draw that is at times free and a ten draw. setUp() asks
 * DyCall whether the free draw is available and either shows it or starts a countdown, at whose
 * end tick() frees the draw by itself. callOne() and callTen() check the price and pass paid draws
 * to callEvent(), which informs the scene and then sends the request. A FreeLotteryChange event
 * runs setUp() again, and clearMagic() undoes the whole set-up.
 */
#include "app/screens/Call/MagicNode.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/ServerTime.h"
#include "app/records/Call/DyCall.h"
#include "app/screens/Call/CallScene.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Vec2.h"

namespace app {

namespace {
// The diamond card's draw animation stands at a fixed place on the card.
constexpr engine::Vec2 kArmPosition{-3.56f, 40.89f};
const ConfigData* tables() { return callTables(); }
// Without loaded tables the price reads 0.
std::int64_t price(int row) { return tables() ? summonDrawRow(*tables(), row).prop_number[0] : 0; }
}  // namespace

void MagicNode::initUi(engine::Node& node, CallScene& scene) {
  // Buttons are bound only on the first call, while the state below is renewed each time.
  if (!scene_) {
    scene_ = &scene;
    map_ = createMap(node.shared_from_this());
    onRelease(map_.find("Button_callOne"), true, [this] { callOne(); });
    onRelease(map_.find("Button_callTen"), true, [this] { callTen(); });
  }
  scene_->registerTouchBox(SummonCarousel::kMagic, map_.find("Image_frame_light"));
  setUp();
  if (!stopEvent_) stopEvent_ = kitOnEvent(QelEvent::FreeLotteryChange, this, [this] { updateCallTime(); });
}

void MagicNode::setUp() {
  const std::int64_t now = scene_->serverNow();
  free_ = DyCall::shared().canFreeMagicCall(now);
  cell::setText(map_, "Text_one_cost", std::to_string(price(1)));
  cell::setText(map_, "Text_ten_cost", std::to_string(price(2)));
  cell::setVisible(map_, "Text_one_free_N", free_);
  cell::setVisible(map_, "Text_one_cost", !free_);
  cell::setVisible(map_, "Image_one_diamond", !free_);
  if (free_) {
    // A countdown left from before is stopped, or its end would later run on a card that is
    // already free.
    scene_->unschedule(timer_);
    timer_ = {};
    seconds_ = 0;
    cell::setText(map_, "Text_time", "00:00:00");
  } else {
    timeSurplus(DyCall::getCurrMorning(now) - now);
  }
}

void MagicNode::timeSurplus(std::int64_t seconds) {
  seconds_ = seconds;
  cell::setText(map_, "Text_time", ServerTime::secondToHHMMSS(std::max<std::int64_t>(seconds_, 0)));
  // Replaces the running timer, so repeated set-ups don't make the clock run faster.
  scene_->unschedule(timer_);
  // Real time: a long frame counts each of its seconds.
  timer_ = scene_->schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
}

// The draw turns free one tick after the clock shows zero: from 1, the first tick shows 0 and the
// second reaches -1. The card changes over on its own here, without asking DyCall again.
void MagicNode::tick() {
  --seconds_;
  if (seconds_ >= 0) {
    cell::setText(map_, "Text_time", ServerTime::secondToHHMMSS(seconds_));
    return;
  }
  scene_->unschedule(timer_);
  timer_ = {};
  free_ = true;
  cell::setVisible(map_, "Text_one_free_N", true);
  cell::setVisible(map_, "Text_one_cost", false);
  cell::setVisible(map_, "Image_one_diamond", false);
}

void MagicNode::callOne() {
  if (!DyCall::shared().isclick) return;
  // The free draw comes before the diamond check, so it works with no diamonds at all.
  if (free_) {
    scene_->bttonEventData(1, std::string("DIAMOND_FREE"), map_.root().get(), "TX1", kArmPosition);
    sendSummon("DIAMOND_FREE");
    return;
  }
  // Missing tables end in the same diamond prompt as too few diamonds, so no paid draw is sent
  // without a known price.
  if (tables() && DyCall::isDiamondEnough(1, playerDiamonds(), *tables())) return callEvent(ONCE, *scene_);
  scene_->askDiamonds();
}

void MagicNode::callTen() {
  if (!DyCall::shared().isclick) return;
  if (tables() && DyCall::isDiamondEnough(10, playerDiamonds(), *tables())) return callEvent(TEN, *scene_);
  scene_->askDiamonds();
}

// Any kind other than TEN is treated as the single draw. Rows 1 and 2 are the same ones whose
// prices setUp() shows, and the number of takes falls back to 1 without tables.
void MagicNode::callEvent(int kind, CallScene& scene) {
  const int row = kind == TEN ? 2 : 1;
  const int takes = tables() ? static_cast<int>(summonDrawRow(*tables(), row).take_number) : 1;
  const std::string type = kind == TEN ? "DIAMOND_TEN" : "DIAMOND_ONCE";
  scene.bttonEventData(takes, type, map_.root().get(), "TX1", kArmPosition);
  sendSummon(type);
}

void MagicNode::updateCallTime() {
  if (!scene_) return;
  setUp();
}

// The timer and the event callback both point at this object, so they are removed before the scene
// and the map are dropped. With scene_ null, the next initUi() binds the buttons afresh.
void MagicNode::clearMagic() {
  if (scene_) scene_->unschedule(timer_);
  if (stopEvent_) stopEvent_();
  stopEvent_ = nullptr;
  timer_ = {};
  scene_ = nullptr;
  map_ = UiMap();
}

}  // namespace app
