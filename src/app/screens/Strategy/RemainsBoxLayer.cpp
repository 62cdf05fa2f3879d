/*
 * Opens the three exploration chests and plays each opening through to its rewards. open checks
 * the cost and sends COpenChest; the reply is flattened into reward lists for openBoxCallback,
 * which locks touches, plays the down and up animations one after the other and then reveals the
 * cells. The OK button calls collect, which puts the chest back to its closed state. lastChest_
 * links a reply to the chest that was asked for, and level_ decides which open button a closed
 * chest offers.
 */
#include "app/screens/Strategy/RemainsBoxLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/Strategy/MovementEnd.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_lottery.pb.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// From this level on a closed chest shows the one-key button instead of the single one: level 49
// gets Button_open, level 50 Button_oneKeyOpen.
constexpr int kOneKeyLevel = 50;
// Must match the number of FileNode_reward_0x cells in a chest's view, which the loops over 1 to 3
// also rely on.
constexpr int kChestRewardCells = 3;
// The chests' views, green, blue and purple, for chests 1 to 3.
constexpr std::array<const char*, 3> kChests = {"FileNode_green", "FileNode_blue", "FileNode_purple"};

// Counts the player's stock of an item, and gives 0 while there is no data model.
long long held(std::int64_t item) {
  DyDataManager* model = kitModel();
  return model ? static_cast<long long>(model->bagData().itemNum(item, Define::Item_Type::ITEM)) : 0;
}

}  // namespace

RemainsBoxLayer::RemainsBoxLayer() {
  setName("RemainsBoxLayer");
  buildLayout("StrategyUIall/StrategyUIView_Remains_openBox");
  onRelease(this, false, [this] { closeWithEffect(); });
  // Read before the loop because collect uses it to pick the open button. It is not read again
  // here, so the choice stays the same while the layer is open.
  level_ = kitPlayerLevel();
  for (int i = 1; i <= 3; ++i) {
    engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(i - 1)]);
    const Row row = kitRow("st_explore_chest", i);
    // A chest whose view is missing is skipped whole. A missing table row only leaves the name
    // empty and the cost unset, and the buttons are still bound.
    if (node == nullptr) continue;
    UiMap chest = createMap(node->shared_from_this());
    cell::setText(chest, "Text_boxName_N", row ? row.text("name") : std::string());
    if (auto* fire = dynamic_cast<engine::ArmatureNode*>(chest.find("TX_remains_fire")))
      fire->animation().play(i == 1 ? "green" : i == 2 ? "blue" : "purple", 1);
    cell::setVisible(chest, "TX_remains_openBoxdown", false);
    cell::setVisible(chest, "TX_remains_openBoxup", false);
    for (int k = 1; k <= 3; ++k) cell::setVisible(chest, "FileNode_reward_0" + std::to_string(k), false);
    if (row) {
      const std::string icon = CellHelper::frameReward(static_cast<int>(Define::Reward_Type::RW_PROP), row.integer("cost_prop")).type_icon;
      cell::setImage(chest, "Sprite_daoju_01", icon);
      cell::setImage(chest, "Sprite_daoju_02", icon);
      cell::setText(chest, "Text_number_daoju_consume_N", "x" + std::to_string(row.integer("cost_prop_number")));
    }
    // A release on the chest's base picture does nothing, whereas one on the layer itself closes
    // the screen.
    onRelease(chest.find("Image_baseMap_04"), true, [] {});
    onRelease(chest.find("Button_open"), true, [this, i] { open(i, false); });
    onRelease(chest.find("Button_oneKeyOpen"), true, [this, i] { open(i, true); });
    onRelease(chest.find("Button_ok"), true, [this, i] { collect(i); });
    refresh(i);
    // Reusing collect gives a fresh chest the same closed look it has after its rewards are taken.
    collect(i);
  }
  whileShown([this] {
    return kitOnReply(game_cmd::SOpenChest, [this](const pro_lottery::SOpenChest* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // One inner list for each opened chest, so a one-key opening can bring several. They stay
      // separate until openBoxCallback merges them.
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

// Updates the stock shown under one chest only. It runs at construction and after a successful
// reply.
void RemainsBoxLayer::refresh(int chest) {
  engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(chest - 1)]);
  const Row row = kitRow("st_explore_chest", chest);
  if (node == nullptr || !row) return;
  cell::setText(createMap(node->shared_from_this()), "Text_number_daoju_remain_N", "x" + std::to_string(held(row.integer("cost_prop"))));
}

void RemainsBoxLayer::open(int chest, bool oneKey) {
  const Row row = kitRow("st_explore_chest", chest);
  if (!row) return;
  const std::int64_t per = row.integer("cost_prop_number");
  // The number of openings comes from the stock and the price of one opening; 0 means that the
  // player can't open the chest, and no request is sent.
  const int times = remains_rules::chestOpenings(oneKey, held(row.integer("cost_prop")), per);
  if (times == 0) {
    const Row key = kitRow("st_prop", row.integer("cost_prop"));
    return MoveMessage::show(fillText(kitText("remainsui", "open_box_prop_lack"), {key ? key.text("name") : std::string()}));
  }
  // openBoxCallback receives rewards without a chest number, so the chest has to be noted before
  // the request goes out.
  lastChest_ = chest;
  pro_lottery::COpenChest request;
  request.set_chest_id(chest);
  request.set_times(times);
  kitSend(game_cmd::COpenChest, request);
}

void RemainsBoxLayer::openBoxCallback(const std::vector<std::vector<remains_rules::ChestReward>>& rewards) {
  // Chests are numbered 1 to 3 and index kChests after subtracting 1, so any other value must stop
  // here.
  if (lastChest_ < 1 || lastChest_ > 3) return;
  refresh(lastChest_);
  engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(lastChest_ - 1)]);
  if (node == nullptr) return;
  UiMap chest = createMap(node->shared_from_this());
  // Works on the merged list from here on, so the cells and toasts show its entries and not one
  // entry for each chest opened.
  const auto pool = remains_rules::mergeChestRewards(rewards);
  cell::setVisible(chest, "Button_ok", true);
  cell::setVisible(chest, "Button_open", false);
  cell::setVisible(chest, "Button_oneKeyOpen", false);
  // Touches are held from here until the timer in reveal releases them, so the OK button can't be
  // used while the box is still opening.
  lock_ = TouchLock::shared().hold();
  auto* down = dynamic_cast<engine::ArmatureNode*>(chest.find("TX_remains_openBoxdown"));
  auto* up = dynamic_cast<engine::ArmatureNode*>(chest.find("TX_remains_openBoxup"));
  // The map and the pool are captured by value because this runs after the function has returned,
  // once the animations end.
  auto reveal = [this, chest, pool] {
    // The view has three cells; the kinds past them rise as reward toasts, so that every
    // reward of the opening is shown.
    const int shown = std::min<int>(kChestRewardCells, static_cast<int>(pool.size()));
    // With 5 merged kinds, entries 0 to 2 go to the cells and entries 3 and 4 become toasts. With
    // 3 or fewer the loop does not run.
    for (auto k = static_cast<std::size_t>(kChestRewardCells); k < pool.size(); ++k)
      RewardTip::addToShow(pool[k].reward_type, pool[k].item_id, pool[k].number);
    for (int k = 1; k <= shown; ++k) {
      const auto& entry = pool[static_cast<std::size_t>(k - 1)];
      engine::Node* cellNode = chest.find("FileNode_reward_0" + std::to_string(k));
      if (cellNode == nullptr) continue;
      UiMap item = createMap(cellNode->shared_from_this());
      cell::setImage(item, "Image_icon", CellHelper::frameReward(entry.reward_type, entry.item_id).type_icon);
      cell::setText(item, "Text_amount_N", "x" + std::to_string(entry.number));
      engine::NodePtr shownCell = cellNode->shared_from_this();
      // Picture and amount are set at once, but the cells appear one by one, each with its sound:
      // cells 1, 2 and 3 after 0.2, 0.6 and 1.0 seconds.
      scheduleOnce([shownCell](float) {
        shownCell->setVisible(true);
        kitSound("Effect_zhaohuanhuode");
      }, 0.4f * static_cast<float>(k) - 0.2f);
    }
    // The lock ends at the moment the last cell appears: 1.0 second for three cells, 0.2 for one.
    // An empty pool needs its own value, since the formula would give -0.2.
    const float unlock = pool.empty() ? 0.1f : 0.4f * static_cast<float>(shown) - 0.2f;
    scheduleOnce([this](float) { lock_.reset(); }, unlock);
  };
  // Hides the closed box and its fire, then plays the up animation and reveals the rewards at its
  // end. Without that animation the reveal follows at once, which still leads to the unlock.
  auto second = [chest, up, reveal] {
    cell::setVisible(chest, "TX_remains_fire", false);
    cell::setVisible(chest, "Sprite_box", false);
    if (up == nullptr) return reveal();
    up->setVisible(true);
    // The listener is set before the movement starts, so that the end of this movement is the one
    // it hears.
    onMovementEnd(*up, [up, reveal] {
      up->setVisible(false);
      reveal();
    });
    up->animation().play("up", 0);
  };
  // A view without the down animation goes straight to the second half, so the chain still reaches
  // reveal and touches come back.
  if (down == nullptr) return second();
  down->setVisible(true);
  onMovementEnd(*down, [down, second] {
    down->setVisible(false);
    second();
  });
  down->animation().play("down", 0);
}

// Only changes what is visible; it sends nothing and grants nothing. It must undo all that
// openBoxCallback hid or showed: the buttons, the fire, the box and the reward cells.
void RemainsBoxLayer::collect(int chest) {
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

// Counts the visible reward cells, each adding 0 or 1, so the result runs from 0 to 3. Toasted
// rewards are not included, and cells still waiting for their delay do not count yet. chest must
// be 1 to 3.
int RemainsBoxLayer::cellsShown(int chest) const {
  engine::Node* node = uimap_.find(kChests[static_cast<std::size_t>(chest - 1)]);
  if (node == nullptr) return 0;
  UiMap box = createMap(node->shared_from_this());
  int n = 0;
  for (int k = 1; k <= 3; ++k) n += cell::isVisible(box, "FileNode_reward_0" + std::to_string(k));
  return n;
}

}  // namespace app
