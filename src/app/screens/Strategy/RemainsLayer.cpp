/*
 * Shows the seven remains sites with the time until they close, the robs left, the teams in use
 * and falling meteors. A tap is judged in tapSite and, if allowed, opens a RemainsDetailLayer
 * above the list; that layer reports back through the UpdateRemainsLayer event, on which counts
 * and marks are redrawn from RemainsData. onEnter starts the countdown and the meteors and onExit
 * stops them. The chosen site is kept in RemainsData as selected_id, which lets onEnter open it
 * again after a battle.
 */
#include "app/screens/Strategy/RemainsLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/StrategyClock.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Strategy/MovementEnd.h"
#include "app/screens/Strategy/RemainsBoxLayer.h"
#include "app/screens/Strategy/RemainsDetailLayer.h"
#include "app/screens/Strategy/SitePicture.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/AnimationCache.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <array>

namespace app {

namespace {

// Where the meteors may fall on the band.
constexpr const char* kMeteorFile = "TX/TX_meteor/TX_meteor.ExportJson";
// The points are numbered from 1 in meteorWave, which takes one off for the index: point 1 is the
// first entry and point 13 the last.
constexpr std::array<engine::Vec2, 13> RemainsMetorPosition = {{{0.42f, 638.91f},
                                                                 {59.16f, 508.38f},
                                                                 {144.28f, 633.56f},
                                                                 {248.57f, 670.62f},
                                                                 {227.89f, 514.62f},
                                                                 {446.6f, 630.55f},
                                                                 {479.29f, 529.3f},
                                                                 {652.74f, 581.62f},
                                                                 {834.82f, 588.53f},
                                                                 {947.76f, 631.53f},
                                                                 {1238.08f, 611.95f},
                                                                 {1448.38f, 622.3f},
                                                                 {1158.81f, 543.0f}}};
using strategy_screen_kit::serverNow;
void toast(const char* key) { MoveMessage::show(kitText("remainsui", key)); }
// Without a data model the level counts as 0, so the team count can still be asked for.
int vipLevel() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().vip_info().vip_level : 0;
}

}  // namespace

// The player's level is read once here, and both the locks on the cards and the later taps are
// judged by that value. The hub is told that the remains are the open map until the back button
// sets it to none again.
RemainsLayer::RemainsLayer()
    : meteorDraws_(engine::randomSeed()) {
  setName("RemainsLayer");
  buildLayout("StrategyUIall/StrategyUIView_Remains");
  if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_REMAINS;
  level_ = kitPlayerLevel();
  cell::setVisible(uimap_, "Button_fightRecord", false);
  onRelease(uimap_.find("Button_box"), true, [this] { addChild(std::make_shared<RemainsBoxLayer>(), 10); });
  onRelease(uimap_.find("Button_back"), true, [this] {
    if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_NONE;
    if (RemainsData* r = remains()) r->clearSelectedInfo();
    closeWithEffect();
  });
  if (auto* band = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"))) {
    const engine::Size screen = engine::Director::instance().visibleSize();
    band->setContentSize({screen.width, 640});
    // The band is as wide as the visible screen and is moved left by half of that: a width of 1280
    // puts it at -640.
    band->setPosition(-screen.width / 2, band->position().y);
    band->setBounceEnabled(false);
  }
  // Node names, config rows and site records all use 100 plus the number, as RemainsDetailLayer
  // does. A missing node skips its card, while a missing row leaves the card as laid out but still
  // open to taps.
  for (int i = 1; i <= 7; ++i) {
    engine::Node* node = uimap_.find("FileNode_remains_10" + std::to_string(i));
    const Row row = kitRow("st_explore", 100 + i);
    if (node == nullptr) continue;
    UiMap card = createMap(node->shared_from_this());
    if (row) {
      cell::setImage(card, "Sprite_scene", RemainsData::getBackgroundSpriteFrame(row.whole("icon_id")));
      clipSitePicture(card, -1);
      cell::setText(card, "Text_name", row.text("name"));
      cell::setText(card, "Text_tip_N", fillText(kitText("remainsui", "open_level"), {row.integer("level")}));
      // The required level itself is enough: for a site of level 40 a player at 39 sees it locked
      // and one at 40 does not.
      const bool locked = level_ < row.integer("level");
      cell::setVisible(card, "Text_tip_N", locked);
      cell::setVisible(card, "Sprite_blackLucency", locked);
      if (auto* stars = dynamic_cast<engine::ArmatureNode*>(card.find("TX_star_middle")))
        stars->animation().play("star" + std::to_string(row.integer("quality")), 0);
    }
    // Locked cards get the handler too, so that tapSite can tell the player why the site does not
    // open.
    onRelease(card.find("Panel_touch"), false, [this, i] { tapSite(i); });
  }
  // Sent by the detail layer when a search takes a free site and when the player leaves one.
  whileShown([this] { return kitOnEvent(QelEvent::UpdateRemainsLayer, this, [this] { updateRemainsLayer(); }); });
  updateRemainsLayer();
  openEffect();
}

RemainsData* RemainsLayer::remains() const { return BattleServices::current().remains; }

void RemainsLayer::onEnter() {
  UILayer::onEnter();
  // The time left is asked for again at each entry, because the countdown stands still while the
  // layer is off the stage. The tick by hand shows it at once, and if that already finds the
  // remains closed, no timer is started.
  left_ = strategy_clock::secondsToRemainsClose(serverNow());
  tick();
  if (!countdown_ && !closed_) countdown_ = schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
  if (auto* bg = uimap_.find("Sprite_baseMap_01")) bg->setLocalZOrder(-2);
  // The armature has to be loaded before meteorWave creates meteors from it; asking the cache
  // first avoids loading it again at each entry.
  if (engine::AnimationCache::shared().armatureNames(kMeteorFile).empty()) ArmatureFiles::shared().addArmatureFile(kMeteorFile);
  meteorWave();
  if (!meteors_) meteors_ = schedule([this](float) { meteorWave(); }, {.interval = 3});
  // Back from a rob: the site left for the battle opens again.
  if (RemainsData* r = remains(); r && r->selected_id != 0) addChild(std::make_shared<RemainsDetailLayer>(r->selected_id), 5);
}

// The handles are emptied as well as unscheduled, since onEnter starts a timer only when its
// handle is empty.
void RemainsLayer::onExit() {
  if (countdown_) unschedule(std::exchange(countdown_, {}));
  if (meteors_) unschedule(std::exchange(meteors_, {}));
  UILayer::onExit();
}

// Shows the time and then lowers it. With left_ at 1 this call shows 1 and the next shows 0,
// reaches -1 and sets closed_, after which tapSite turns taps away. Hours are counted within the
// day, so whole days are not shown.
void RemainsLayer::tick() {
  const std::int64_t t = left_;
  cell::setText(uimap_, "Text_remainTime_N",
                fillText(kitText("remainsui", "explore_time"),
                         {static_cast<long long>(t % 86400 / 3600), static_cast<long long>(t % 3600 / 60), static_cast<long long>(t % 60)}));
  left_ -= 1;
  if (left_ < 0) {
    closed_ = true;
    if (countdown_) unschedule(std::exchange(countdown_, {}));
  }
}

// Redraws only what can change while the list is open: the robs left, never below 0, the team
// count for the current VIP level and the occupied mark of each site.
void RemainsLayer::updateRemainsLayer() {
  RemainsData* r = remains();
  if (r == nullptr) return;
  cell::setText(uimap_, "Text_plunderTimes_N",
                fillText(kitText("remainsui", "rob_remain_times"),
                         {static_cast<long long>(std::max(0, RemainsData::kRobsADay - r->rob_times)), 5LL}));
  const RemainsData::TeamCount count = r->getRemainsTeamNum(vipLevel());
  cell::setText(uimap_, "Text_teamNumber_N",
                fillText(kitText("remainsui", "explore_team"), {static_cast<long long>(count.occupied), static_cast<long long>(count.allowed)}));
  for (int i = 1; i <= 7; ++i)
    if (engine::Node* node = uimap_.find("FileNode_remains_10" + std::to_string(i)))
      cell::setVisible(createMap(node->shared_from_this()), "TX_remains_occupy", r->hasTeamExplore(100 + i));
}

void RemainsLayer::tapSite(int site) {
  RemainsData* r = remains();
  if (r == nullptr) return;
  const Row row = kitRow("st_explore", 100 + site);
  const int level = row ? row.whole("level") : 0;
  // The team count is taken afresh for each tap, so a site won or left since the last one is
  // already counted. A site without a config row asks for level 0.
  switch (remains_rules::judgeSiteTap(closed_, level_, level, r->hasTeamExplore(100 + site), r->getRemainsTeamNum(vipLevel()))) {
    case remains_rules::SiteTap::Closed: return toast("explore_open_time");
    case remains_rules::SiteTap::LevelTooLow: return MoveMessage::show(kitText("level_not_get"));
    case remains_rules::SiteTap::NoTeamLeftOfTwo: return toast("can_get_a_team");
    case remains_rules::SiteTap::NoTeamLeftOfThree: return toast("all_team_is_use");
    case remains_rules::SiteTap::Open:
      // Stored before the detail opens, so that the site is known when the list is entered again
      // after a battle.
      r->selected_id = site;
      addChild(std::make_shared<RemainsDetailLayer>(site), 5);
      return;
  }
}

int RemainsLayer::meteorsFalling() const {
  auto* band = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"));
  if (band == nullptr) return 0;
  int n = 0;
  // Walks the whole tree below the band, so the count does not depend on whether the band holds
  // its children directly or in an inner node. It is a std::function because the lambda has to
  // call itself.
  std::function<void(const engine::Node&)> count = [&](const engine::Node& node) {
    for (const auto& child : node.children()) {
      n += child->name() == "meteor";
      count(*child);
    }
  };
  count(*band);
  return n;
}

void RemainsLayer::meteorWave() {
  auto* band = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"));
  if (band == nullptr) return;
  // The draw includes both ends of the range and uses the layer's own generator, seeded once in
  // the constructor.
  const auto points = remains_rules::meteorPoints([this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(meteorDraws_); });
  for (int p : points) {
    auto meteor = engine::ArmatureNode::create("TX_meteor");
    if (!meteor) continue;
    // meteorsFalling counts by this name, so the two must stay the same.
    meteor->setName("meteor");
    meteor->setPosition(RemainsMetorPosition[static_cast<std::size_t>(p - 1)]);
    engine::ArmatureNode* raw = meteor.get();
    onMovementEnd(*meteor, [raw, band] {
      // Removed by the band on the next tick: the meteor's own player is still running now.
      band->scheduleOnce([raw](float) { raw->removeFromParent(); }, 0);
    });
    meteor->animation().play("liuxing", 0);
    // The negative order puts the meteor behind children of the band that have the default order
    // of 0, such as cards left at it.
    band->addChild(meteor, -1);
  }
}

}  // namespace app
