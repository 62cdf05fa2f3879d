/*
 * Shows the remains map with its seven sites, and a popup for opening three kinds of chest. The
 * map layer draws the fixed part of each card once in its constructor, while updateRemainsLayer
 * redraws what changes; onEnter starts the closing countdown and the meteor waves, and onExit
 * stops them. A tap on a site is judged by remains_rules and may open the detail layer, with the
 * chosen site kept in RemainsData across a battle. In the chest popup a press sends a request, and
 * the reply drives a chain of animations that ends with the rewards and releases the touch lock.
 */
#include "app/Strategy/RemainsLayer.h"

#include "app/Battle/BattleServices.h"
#include "app/DataCenter/BagData.h"
#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/Define.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/QelEventCenter/QelEvent.h"
#include "app/QelInit.h"
#include "app/ServerTime.h"
#include "app/Strategy/MovementEnd.h"
#include "app/Strategy/RemainsDetailLayer.h"
#include "app/Strategy/StrategyClock.h"
#include "app/Strategy/StrategyData.h"
#include "app/TextFormat.h"
#include "app/TouchLock.h"
#include "app/UiBuilder.h"
#include "app/public/CellHelper.h"
#include "app/public/CellTools.h"
#include "app/public/KitData.h"
#include "app/public/MoveMessage.h"
#include "app/public/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_lottery.pb.h"

#include <array>
#include <chrono>

namespace app {

namespace {

// Where the meteors may fall on the band.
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
// From this level on, a chest offers the one-key button in place of the single opening.
constexpr int kOneKeyLevel = 50;

// Gives 0 while QelInit is not running, so the clock object is not touched then.
std::int64_t serverNow() { return QelInit::isRunning() ? global::ServerTime().getTime() : 0; }
void toast(const char* key) { MoveMessage::show(kitText("remainsui", key)); }
int vipLevel() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().vip_info().vip_level : 0;
}
// The number of an item in the bag, or 0 without a model, which open then treats as nothing to
// spend.
long long held(std::int64_t item) {
  DyDataManager* model = kitModel();
  return model ? static_cast<long long>(model->bagData().itemNum(item, Define::Item_Type::ITEM)) : 0;
}

}  // namespace

// The random engine for the meteors is seeded from the system clock, so their places differ from
// one visit to the next.
RemainsLayer::RemainsLayer()
    : meteorDraws_(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {
  setName("RemainsLayer");
  buildLayout("StrategyUIall/StrategyUIView_Remains");
  if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_REMAINS;
  // Read once per layer: the locks drawn below and the check in tapSite use the same level.
  level_ = kitPlayerLevel();
  cell::setVisible(uimap_, "Button_fightRecord", false);
  onRelease(uimap_.find("Button_box"), true, [this] { addChild(std::make_shared<RemainsBoxLayer>(), 10); });
  // Leaving by this button resets the hub's map type set above and clears the selection. The
  // selection matters because onEnter opens the detail layer again whenever selected_id is not 0.
  onRelease(uimap_.find("Button_back"), true, [this] {
    if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_NONE;
    if (RemainsData* r = remains()) r->clearSelectedInfo();
    closeWithEffect();
  });
  if (auto* band = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"))) {
    const engine::Size screen = engine::Director::instance().visibleSize();
    // The content is as wide as the visible area and the band is shifted left by half of that: a
    // visible width of 1136 gives an x of -568.
    band->setContentSize({screen.width, 640});
    band->setPosition(-screen.width / 2, band->position().y);
    band->setBounceEnabled(false);
  }
  // Sites are numbered 1 to 7 here, while nodes and table rows use 101 to 107: site 3 is
  // FileNode_remains_103 and row 103 of st_explore.
  for (int i = 1; i <= 7; ++i) {
    engine::Node* node = uimap_.find("FileNode_remains_10" + std::to_string(i));
    const Row row = kitRow("st_explore", 100 + i);
    if (node == nullptr) continue;
    UiMap card = createMap(node->shared_from_this());
    if (row) {
      cell::setImage(card, "Sprite_scene", RemainsData::getBackgroundSpriteFrame(static_cast<int>(row.integer("icon_id"))));
      cell::setText(card, "Text_name", row.text("name"));
      cell::setText(card, "Text_tip_N", fillText(kitText("remainsui", "open_level"), {static_cast<long long>(row.integer("level"))}));
      // Reaching the level is enough: with a required level of 30, a player at 29 sees the lock
      // and one at 30 does not.
      const bool locked = level_ < row.integer("level");
      cell::setVisible(card, "Text_tip_N", locked);
      cell::setVisible(card, "Sprite_blackLucency", locked);
      if (auto* stars = dynamic_cast<engine::ArmatureNode*>(card.find("TX_star_middle")))
        stars->animation().play("star" + std::to_string(row.integer("quality")), 0);
      // A quality of 3 shows stars 1 to 3 and hides 4 and 5.
      for (int s = 1; s <= 5; ++s) cell::setVisible(card, "Image_star_" + std::to_string(s), s <= row.integer("quality"));
    }
    // Locked cards get the handler too, because tapSite answers them with a message.
    onRelease(card.find("Panel_touch"), false, [this, i] { tapSite(i); });
  }
  whileShown([this] { return kitOnEvent(QelEvent::UpdateRemainsLayer, this, [this] { updateRemainsLayer(); }); });
  updateRemainsLayer();
  openEffect();
}

// Looked up on each call and possibly null, so callers test it.
RemainsData* RemainsLayer::remains() const { return BattleServices::current().remains; }

void RemainsLayer::onEnter() {
  UILayer::onEnter();
  // The remaining time is taken afresh from the server clock on each entry, since the countdown
  // does not run while the layer is away.
  left_ = strategy_clock::secondsToRemainsClose(serverNow());
  // Draws the time at once instead of a second later. If this call already finds the period over,
  // closed_ is set and no timer is started below.
  tick();
  if (!countdown_ && !closed_) countdown_ = schedule([this](float) { tick(); }, {.interval = 1});
  // The value has to stay below the -1 that meteorWave gives its meteors; keep that order when
  // either is changed.
  if (auto* bg = uimap_.find("Sprite_baseMap_01")) bg->setLocalZOrder(-2);
  meteorWave();
  // The test on the handle prevents a second timer; onExit empties it so that the next entry
  // starts one again.
  if (!meteors_) meteors_ = schedule([this](float) { meteorWave(); }, {.interval = 3});
  // Back from a rob: the site left for the battle opens again.
  if (RemainsData* r = remains(); r && r->selected_id != 0) addChild(std::make_shared<RemainsDetailLayer>(r->selected_id), 5);
}

void RemainsLayer::onExit() {
  // The exchange empties the member while handing the old handle over, so the tests in onEnter see
  // that nothing is running.
  if (countdown_) unschedule(std::exchange(countdown_, {}));
  if (meteors_) unschedule(std::exchange(meteors_, {}));
  UILayer::onExit();
}

// Shows the time first and counts down after. Whole days are dropped from the text: 90061 seconds
// give 1 hour, 1 minute and 1 second. At 0 the zero is still drawn, left_ becomes -1, and in the
// same call closed_ is set and the timer ends. From then on tapSite passes closed_ to the rules.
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

// Redraws the robberies left, the team count and the occupied marks; the constructor calls it once
// and the UpdateRemainsLayer event calls it later. The robberies left are held at 0 or more.
void RemainsLayer::updateRemainsLayer() {
  RemainsData* r = remains();
  if (r == nullptr) return;
  cell::setText(uimap_, "Text_plunderTimes_N",
                fillText(kitText("remainsui", "rob_remain_times"),
                         {static_cast<long long>(std::max(0, RemainsData::kRobsADay - r->rob_times)), 5LL}));
  // The team count depends on the VIP level, which is read again on each redraw.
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
  // A site without a table row is judged with a required level of 0.
  const int level = row ? static_cast<int>(row.integer("level")) : 0;
  // The verdict comes from remains_rules; this switch only turns it into a message or the detail
  // layer, so the conditions themselves are changed there.
  switch (remains_rules::judgeSiteTap(closed_, level_, level, r->hasTeamExplore(100 + site), r->getRemainsTeamNum(vipLevel()))) {
    case remains_rules::SiteTap::Closed: return toast("explore_open_time");
    case remains_rules::SiteTap::LevelTooLow: return MoveMessage::show(kitText("level_not_get"));
    case remains_rules::SiteTap::NoTeamLeftOfTwo: return toast("can_get_a_team");
    case remains_rules::SiteTap::NoTeamLeftOfThree: return toast("all_team_is_use");
    case remains_rules::SiteTap::Open:
      // Stored before the layer opens, because onEnter uses it to bring the same site back after a
      // battle.
      r->selected_id = site;
      addChild(std::make_shared<RemainsDetailLayer>(site), 5);
      return;
  }
}

// Walks the whole tree below the band, so meteors are counted at whatever depth they hang. The
// lambda is kept in a std::function so that it can call itself.
int RemainsLayer::meteorsFalling() const {
  auto* band = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"));
  if (band == nullptr) return 0;
  int n = 0;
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
  // The distribution includes both ends of the range. The points count from 1, hence the -1 at the
  // lookup below, and they must lie within 1 to 13, the size of the position table.
  const auto points = remains_rules::meteorPoints([this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(meteorDraws_); });
  for (int p : points) {
    auto meteor = engine::ArmatureNode::create("TX_meteor");
    if (!meteor) continue;
    meteor->setName("meteor");
    meteor->setPosition(RemainsMetorPosition[static_cast<std::size_t>(p - 1)]);
    // The callbacks hold a plain pointer, so they do not themselves keep the meteor alive.
    engine::ArmatureNode* raw = meteor.get();
    onMovementEnd(*meteor, [raw, band] {
      // Removed by the band on the next tick: the meteor's own player is still running now.
      band->scheduleOnce([raw](float) { raw->removeFromParent(); }, 0);
    });
    meteor->animation().play("liuxing", 0);
    band->addChild(meteor, -1);
  }
}

RemainsBoxLayer::RemainsBoxLayer() {
  setName("RemainsBoxLayer");
  buildLayout("StrategyUIall/StrategyUIView_Remains_openBox");
  // A release on the layer itself closes the popup, whereas one on a chest's panel has an empty
  // handler below and does nothing.
  onRelease(this, false, [this] { closeWithEffect(); });
  // Must be set before the loop, because collect uses it to choose the button.
  level_ = kitPlayerLevel();
  static constexpr std::array<const char*, 3> kChests = {"FileNode_green", "FileNode_blue", "FileNode_purple"};
  // Chest numbers 1, 2 and 3 stand for green, blue and purple, in the order of kChests, and they
  // are also the row ids of st_explore_chest.
  for (int i = 1; i <= 3; ++i) {
    engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(i - 1)]);
    const Row row = kitRow("st_explore_chest", i);
    if (node == nullptr) continue;
    UiMap chest = createMap(node->shared_from_this());
    cell::setText(chest, "Text_boxName_N", row ? row.text("name") : std::string());
    if (auto* fire = dynamic_cast<engine::ArmatureNode*>(chest.find("TX_remains_fire")))
      fire->animation().play(i == 1 ? "green" : i == 2 ? "blue" : "purple", 1);
    cell::setVisible(chest, "TX_remains_openBoxdown", false);
    cell::setVisible(chest, "TX_remains_openBoxup", false);
    for (int k = 1; k <= 3; ++k) cell::setVisible(chest, "FileNode_reward_0" + std::to_string(k), false);
    // Without a row the chest still gets its buttons, but open returns early for it.
    if (row) {
      const std::string icon = CellHelper::frameReward(static_cast<int>(Define::Reward_Type::RW_PROP), row.integer("cost_prop")).type_icon;
      cell::setImage(chest, "Sprite_daoju_01", icon);
      cell::setImage(chest, "Sprite_daoju_02", icon);
      cell::setText(chest, "Text_number_daoju_consume_N", "x" + std::to_string(row.integer("cost_prop_number")));
    }
    onRelease(chest.find("Image_baseMap_04"), true, [] {});
    onRelease(chest.find("Button_open"), true, [this, i] { open(i, false); });
    onRelease(chest.find("Button_oneKeyOpen"), true, [this, i] { open(i, true); });
    onRelease(chest.find("Button_ok"), true, [this, i] { collect(i); });
    // Brings the chest to its starting look: refresh writes the amount of the cost item held, and
    // collect shows the closed box with the right button.
    refresh(i);
    collect(i);
  }
  whileShown([this] {
    return kitOnReply(game_cmd::SOpenChest, [this](const google::protobuf::Message* msg) {
      const auto* reply = dynamic_cast<const pro_lottery::SOpenChest*>(msg);
      // A reply that is missing or of another type counts as a failure. On failure only the error
      // is shown and the chest keeps its closed look, so it can be tried again.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // One inner list for each chest_rewards entry of the reply; openBoxCallback merges them
      // before showing anything.
      std::vector<std::vector<remains_rules::ChestReward>> chests;
      for (const auto& opened : reply->chest_rewards()) {
        auto& list = chests.emplace_back();
        for (const auto& r : opened.rewards()) list.push_back({r.reward_type(), r.item_id(), r.number()});
      }
      openBoxCallback(chests);
    });
  });
  openEffect();
}

// The chest number must be 1 to 3, since it indexes the array unchecked. The amount comes from the
// bag at the time of the call.
void RemainsBoxLayer::refresh(int chest) {
  static constexpr std::array<const char*, 3> kChests = {"FileNode_green", "FileNode_blue", "FileNode_purple"};
  engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(chest - 1)]);
  const Row row = kitRow("st_explore_chest", chest);
  if (node == nullptr || !row) return;
  cell::setText(createMap(node->shared_from_this()), "Text_number_daoju_remain_N", "x" + std::to_string(held(row.integer("cost_prop"))));
}

void RemainsBoxLayer::open(int chest, bool oneKey) {
  const Row row = kitRow("st_explore_chest", chest);
  if (!row) return;
  const std::int64_t per = row.integer("cost_prop_number");
  // The count follows from the mode, the amount held and the cost per opening. A result of 0 means
  // that nothing can be opened, so the player is told which item is lacking and no request is
  // sent.
  const int times = remains_rules::chestOpenings(oneKey, held(row.integer("cost_prop")), per);
  if (times == 0) {
    const Row key = kitRow("st_prop", row.integer("cost_prop"));
    return MoveMessage::show(fillText(kitText("remainsui", "open_box_prop_lack"), {key ? key.text("name") : std::string()}));
  }
  // The reply handler passes on only the rewards, so this is how openBoxCallback knows which chest
  // to animate.
  lastChest_ = chest;
  pro_lottery::COpenChest request;
  request.set_chest_id(chest);
  request.set_times(times);
  kitSend(game_cmd::COpenChest, request);
}

// Plays the opening in three stages: the down animation, then the up animation, then the reward
// cells. The stages are lambdas that hold the chest map by value, because they run after this
// function has returned.
void RemainsBoxLayer::openBoxCallback(const std::vector<std::vector<remains_rules::ChestReward>>& rewards) {
  static constexpr std::array<const char*, 3> kChests = {"FileNode_green", "FileNode_blue", "FileNode_purple"};
  // Guards the array lookups below; a reply that comes before any request from this popup is
  // dropped here.
  if (lastChest_ < 1 || lastChest_ > 3) return;
  refresh(lastChest_);
  engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(lastChest_ - 1)]);
  if (node == nullptr) return;
  UiMap chest = createMap(node->shared_from_this());
  const auto pool = remains_rules::mergeChestRewards(rewards);
  cell::setVisible(chest, "Button_ok", true);
  cell::setVisible(chest, "Button_open", false);
  cell::setVisible(chest, "Button_oneKeyOpen", false);
  // Touches stay locked through the whole animation. Only reveal schedules the release, so each
  // path from here on has to end in it; that is why a missing down or up node goes straight to the
  // next stage.
  lock_ = TouchLock::shared().hold();
  auto* down = dynamic_cast<engine::ArmatureNode*>(chest.find("TX_remains_openBoxdown"));
  auto* up = dynamic_cast<engine::ArmatureNode*>(chest.find("TX_remains_openBoxup"));
  auto reveal = [this, chest, pool] {
    // Only the three cells of the view show; more kinds stay in the reward toasts' records.
    const int shown = std::min<int>(3, static_cast<int>(pool.size()));
    for (int k = 1; k <= shown; ++k) {
      const auto& entry = pool[static_cast<std::size_t>(k - 1)];
      engine::Node* cellNode = chest.find("FileNode_reward_0" + std::to_string(k));
      if (cellNode == nullptr) continue;
      UiMap item = createMap(cellNode->shared_from_this());
      cell::setImage(item, "Image_icon", CellHelper::frameReward(entry.reward_type, entry.item_id).type_icon);
      cell::setText(item, "Text_amount_N", "x" + std::to_string(entry.number));
      // The shared pointer keeps the cell alive until its timer has fired.
      engine::NodePtr shownCell = cellNode->shared_from_this();
      // The cells appear 0.4 seconds apart: cell 1 after 0.2 seconds, cell 2 after 0.6 and cell 3
      // after 1.0.
      scheduleOnce([shownCell](float) {
        shownCell->setVisible(true);
        kitSound("Effect_zhaohuanhuode");
      }, 0.4f * static_cast<float>(k) - 0.2f);
    }
    // The lock ends together with the last cell, after 1.0 seconds for three. With no rewards the
    // formula would give -0.2, so a fixed 0.1 is used.
    const float unlock = pool.empty() ? 0.1f : 0.4f * static_cast<float>(shown) - 0.2f;
    scheduleOnce([this](float) { lock_.reset(); }, unlock);
  };
  auto second = [chest, up, reveal] {
    cell::setVisible(chest, "TX_remains_fire", false);
    cell::setVisible(chest, "Sprite_box", false);
    if (up == nullptr) return reveal();
    up->setVisible(true);
    // The handler is set before play starts. It hides the finished animation before the rewards
    // appear.
    onMovementEnd(*up, [up, reveal] {
      up->setVisible(false);
      reveal();
    });
    up->animation().play("up", 0);
  };
  if (down == nullptr) return second();
  down->setVisible(true);
  onMovementEnd(*down, [down, second] {
    down->setVisible(false);
    second();
  });
  down->animation().play("down", 0);
}

// Puts a chest back to its closed look, both at the start and after Button_ok. Just one opening
// button is visible: at level 49 the single one, at level 50 the one-key one. It changes only what
// is shown.
void RemainsBoxLayer::collect(int chest) {
  static constexpr std::array<const char*, 3> kChests = {"FileNode_green", "FileNode_blue", "FileNode_purple"};
  engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(chest - 1)]);
  if (node == nullptr) return;
  UiMap box = createMap(node->shared_from_this());
  cell::setVisible(box, "Button_ok", false);
  cell::setVisible(box, "Button_open", level_ < kOneKeyLevel);
  cell::setVisible(box, "Button_oneKeyOpen", level_ >= kOneKeyLevel);
  cell::setVisible(box, "TX_remains_fire", true);
  cell::setVisible(box, "Sprite_box", true);
  for (int k = 1; k <= 3; ++k) cell::setVisible(box, "FileNode_reward_0" + std::to_string(k), false);
}

// Counts the reward cells visible at this moment, so during a reveal the result rises as the
// timers fire. A missing chest node gives 0.
int RemainsBoxLayer::cellsShown(int chest) const {
  static constexpr std::array<const char*, 3> kChests = {"FileNode_green", "FileNode_blue", "FileNode_purple"};
  engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(chest - 1)]);
  if (node == nullptr) return 0;
  UiMap box = createMap(node->shared_from_this());
  int n = 0;
  for (int k = 1; k <= 3; ++k) n += cell::isVisible(box, "FileNode_reward_0" + std::to_string(k));
  return n;
}

}  // namespace app
