/*
 * Runs the limited summon card: it shows the chosen servant, counts down the open window and sends
 * the draw. The choice lives in DyCall::chooseData, which this card shares with the servant choice
 * layer. A ServantChoose event leads through updataLimit() back into initUi(), which redraws the
 * card from that choice. initUi() has to run first, and clearLimit() detaches the card so that it
 * can be set up on another node.
 */
#include "app/screens/Call/LimitNode.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/screens/Call/CallScene.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/Call/ChooseLayer.h"
#include "app/screens/Call/SummonMaterials.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

namespace app {

namespace {
std::string headIcon(std::int64_t iconId) { return kitHeadIcon(static_cast<int>(iconId)); }
}  // namespace

// Only a zero limit_duration means closed; the end time is not compared with the clock here.
bool LimitNode::isOpen() const { return DyCall::shared().limit_duration != 0; }

// The first call binds the node, the scene and the buttons. Later calls only refresh the card and
// ignore a different node or scene until clearLimit() has run.
void LimitNode::initUi(engine::Node& node, CallScene& scene, std::optional<LimitDrawRow> row) {
  DyCall& call = DyCall::shared();
  if (!scene_) {
    scene_ = &scene;
    map_ = createMap(node.shared_from_this());
    onRelease(map_.find("Button_call"), true, [this] { this->call(); });
    onRelease(map_.find("Image_lock"), true, [] { MoveMessage::show(kitText("callui", "not_open_limitActive")); });
  }
  if (!row && !call.limit_active_data.empty()) row = call.limit_active_data.front();
  // The shared choice is rebuilt to hold the shown row alone, or nothing when no servant is
  // offered. The tap, the material lines and the draw all read it from there.
  call.chooseData.clear();
  if (row) call.chooseData.push_back(*row);
  scene_->registerTouchBox(SummonCarousel::kLimit, map_.find("Image_frame_light"));

  // Without a row the lookup uses id 0; the name text below tests the result and stays empty when
  // no record is found.
  const Row hero = kitRow("st_hero", row ? row->hero_id : 0);
  if (auto* servant = map_.find("ProjectNode_servant")) {
    UiMap head = createMap(servant->shared_from_this());
    cell::setImage(head, "Image_headIcon", headIcon(hero.integer("icon_id")));
    cell::setVisible(head, "Image_selected", false);
    cell::setVisible(head, "Image_headIcon_out", false);
  }
  const bool open = isOpen();
  for (const char* name : {"Text_remainTime", "TX_limitCallTip", "TX_limitCallChoose"}) cell::setVisible(map_, name, open);
  // limit_duration is an end time in server seconds: an end at 1000 with the server at 940 gives
  // 60 seconds. A running countdown is left alone, so choosing another servant doesn't restart it.
  if (open && !timer_) timeSurplus(call.limit_duration - scene_->serverNow());
  if (auto* button = dynamic_cast<engine::Widget*>(map_.find("Button_call"))) button->setBright(open);
  cell::setVisible(map_, "Image_lock", !open);
  const std::string career = kitText("chinese_career_name", std::to_string(hero.integer("career")));
  cell::setText(map_, "Text_illustrate_N", hero ? kitPetName(hero.integer("config_id")) + "\n" + career : std::string());
  cell::setVisible(map_, "Image_headBlackCover", false);
  cell::setImage(map_, "Image_headIcon01", IconPath::heroHeadRoundIcon(hero.whole("icon_id")));
  if (auto* head = map_.find("Image_headIcon01")) {
    if (open) {
      onRelease(head, true, [] {
        // Read at the tap rather than captured, so the layer opens with the choice of that moment.
        const auto& chosen = DyCall::shared().chooseData;
        if (!chosen.empty()) UILayer::show<ChooseLayer>(chosen.front());
      });
    } else if (auto* widget = dynamic_cast<engine::Widget*>(head)) {
      widget->setTouchEnabled(false);
    }
  }
  // Subscribed once, because the event itself runs initUi() again through updataLimit().
  if (!stopEvent_) stopEvent_ = kitOnEvent(QelEvent::ServantChoose, this, [this] { updataLimit(); });
  imageToucEvent();
}

void LimitNode::imageToucEvent() {
  if (!scene_) return;
  const auto& chosen = DyCall::shared().chooseData;
  // Without a chosen servant the four needs are all zero. While the window is closed onIcon stays
  // empty, so no shop opens from the icons.
  const std::array<std::int64_t, 4> need = chosen.empty() ? std::array<std::int64_t, 4>{} : chosen.front().prop_number;
  std::function<void(std::size_t, bool)> onIcon;
  if (isOpen())
    onIcon = [](std::size_t k, bool isShort) {
      if (isShort) openMaterialShop(DyCall::propid[k]);
    };
  showSummonMaterials(map_, need, onIcon);
}

void LimitNode::timeSurplus(std::int64_t seconds) {
  seconds_ = seconds;
  cell::setText(map_, "Text_remainTime", ServerTime::secondToHHMMSS(std::max<std::int64_t>(seconds_, 0)));
  // The earlier timer goes first, or two would count seconds_ down together.
  scene_->unschedule(timer_);
  // Real time: a long frame counts each of its seconds.
  timer_ = scene_->schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
}

// Zero is still shown for a second: from 2 the ticks show 1 and 0, and the third reaches -1, stops
// the timer and hides the label.
void LimitNode::tick() {
  --seconds_;
  if (seconds_ >= 0) {
    cell::setText(map_, "Text_remainTime", ServerTime::secondToHHMMSS(seconds_));
    return;
  }
  scene_->unschedule(timer_);
  timer_ = {};
  cell::setVisible(map_, "Text_remainTime", false);
}

void LimitNode::updataLimit() {
  if (!scene_) return;
  DyCall& call = DyCall::shared();
  std::optional<LimitDrawRow> row;
  // The row is copied out because initUi() clears chooseData before filling it again. With no
  // choice the row stays empty and initUi() falls back to the first offered servant.
  if (!call.chooseData.empty()) row = call.chooseData.front();
  initUi(*map_.root(), *scene_, row);
}

// Does nothing while isclick is false. The window and the materials are checked before anything is
// sent, and the scene gets the draw's data before the request goes out.
void LimitNode::call() {
  if (!DyCall::shared().isclick) return;
  if (!isOpen()) {
    MoveMessage::show(kitText("callui", "not_open_limitActive"));
    return;
  }
  const auto& chosen = DyCall::shared().chooseData;
  if (chosen.empty() || !DyCall::isMaterialEnough(chosen.front().prop_number, heldItem)) {
    MoveMessage::show(kitText("not_enough_metarial"));
    return;
  }
  const int configId = chosen.front().config_id;
  scene_->bttonEventData(1, configId, map_.root().get(), "TX2", CallScene::placeOnCard(*map_.root(), map_.find("Image_headIcon01")));
  sendLimitSummon(configId);
}

// Must run before this object goes away, as the timer and the event callback hold a bare pointer
// to it. The timer is removed while scene_ is still set, since only the scene can unschedule it.
void LimitNode::clearLimit() {
  if (scene_) scene_->unschedule(timer_);
  if (stopEvent_) stopEvent_();
  stopEvent_ = nullptr;
  timer_ = {};
  scene_ = nullptr;
  map_ = UiMap();
}

}  // namespace app
