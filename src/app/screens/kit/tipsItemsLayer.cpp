/*
 * Shows what a tapped item is, in one of two layouts. The constructor asks StrengthenRules whether
 * the item opens into several rewards: if so update_2 lists them, otherwise update_1 shows the
 * single item. Both finish with closeBy, which wires the way out, and the open effect starts once
 * the layout is ready. Every way out wired here goes through close().
 */
#include "app/screens/kit/tipsItemsLayer.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app {
namespace {

using Define::Item_Type;

constexpr float kRowHeight = 110;

// A table index 1-8 or a bag kind: both number the same kinds, others read as items.
Item_Type normalise(int kind) { return Define::get_Index_to_Item_Type(kind); }

engine::Color3B qualityColour(const Row& r) {
  const Rgb c = IconPath::getQualityColor(r.whole("quality"));
  return {c.r, c.g, c.b};
}

// The prop's effect decides which table param1 points into; effect 10, for instance, reads the
// list from st_reward. With any other effect the result is empty and the popup lists no rows.
std::vector<Row> contentsOf(const ConfigData& config, const Row& prop) {
  const std::int64_t list = prop.integer("param1");
  switch (prop.integer("effect")) {
    case 6: return config.list("st_reward_pool", list);
    case 10: return config.list("st_reward", list);
    case 15: return config.list("st_reward_choice", list);
    default: return {};
  }
}

}  // namespace

std::shared_ptr<tipsItemsLayer> tipsItemsLayer::showToRunningScene(std::int64_t itemId, int kind) {
  return UILayer::show<tipsItemsLayer>(itemId, kind);
}

tipsItemsLayer::tipsItemsLayer(std::int64_t itemId, int kind) {
  DyDataManager* model = uiKit().model;
  const Item_Type type = normalise(kind);
  // Without a model this stays false, so the single-item view is used and update_2 can count on a
  // model.
  contents_ = model && StrengthenRules(model->config(), 1).isOneToMultiProp(itemId, type);
  if (contents_) update_2(itemId);
  else update_1(itemId, kind);
  openEffect();
}

void tipsItemsLayer::update_1(std::int64_t itemId, int kind) {
  const Item_Type type = normalise(kind);
  buildLayout("TollgateUIall/tips/tips_items");
  engine::Node* cellNode = uimap_.find("FileNode_items");
  UiMap cellMap = CellHelper::initWithNode(cellNode ? cellNode->sharedPtr() : nullptr);
  // Fills the cell and also returns the item's config row, from which the name, colour and
  // description below are taken.
  const FrameRecord record = CellHelper::setCell(cellMap, static_cast<int>(type), itemId, "");
  cell::setText(uimap_, "Text_item_name", record.cfg.text("name"));
  cell::setTextColor(uimap_, "Text_item_name", qualityColour(record.cfg));
  cell::setText(uimap_, "Text_9", record.cfg.text("desc"));

  DyDataManager* model = uiKit().model;
  const bool ownCharacter = type == Item_Type::PET && model && StrengthenRules(model->config(), 1).isMainUser(itemId);
  // Replaces the table name written above with the player's own, so it has to come after it.
  if (ownCharacter) cell::setText(uimap_, "Text_item_name", model->roleData().player_info().name);
  const bool currency = type == Item_Type::ITEM && itemId < Define::Special_Item_Id_Max;
  // The missing model is part of this condition because the branch below reads the bag through it
  // without another check.
  const bool hideCount = type == Item_Type::PET_BALL || ownCharacter || currency || model == nullptr;
  cell::setVisible(uimap_, "Text_item_num", !hideCount);
  if (!hideCount) {
    const long long held = model->bagData().itemNum(itemId, type);
    cell::setText(uimap_, "Text_item_num", fillText(kitText("bag", "have"), {held}));
  }
  closeBy("Button_search");
}

void tipsItemsLayer::update_2(std::int64_t itemId) {
  buildLayout("store/vip");
  const ConfigData& config = uiKit().model->config();
  const Row prop = config.row("st_prop", itemId);
  // Exactly one of the two hints is visible: effect 10 shows the first, while 6 and 15 show the
  // second.
  const bool fixedList = prop.integer("effect") == 10;
  cell::setVisible(uimap_, "Text_tips_1_N", fixedList);
  cell::setVisible(uimap_, "Text_tips_2_N", !fixedList);

  auto& list = uimap_.at<engine::ScrollView>("ScrollView_reward");
  list.removeAllChildren();
  const std::vector<RewardInfo> rewards = rewardsFromTableRows(contentsOf(config, prop));
  const engine::Size view = list.contentSize();
  // Never smaller than the view, so a short list still starts at its top edge: in a view 400 high,
  // 3 rows need 330 and get 400, while 8 rows get 880 and scroll.
  const float height = std::max(view.height, static_cast<float>(rewards.size()) * kRowHeight);
  list.setInnerContainerSize({view.width, height});
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    UiMap rowMap = UiBuilder::shared().createCellNode("store/Node_vip");
    engine::Node* cellNode = rowMap.find("FileNode_rewardicon");
    UiMap cellMap = CellHelper::initWithNode(cellNode ? cellNode->shared_from_this() : nullptr);
    if (auto* image = dynamic_cast<engine::ImageView*>(cellMap.find("Image_itemIcon"))) image->setTouchEnabled(false);
    const FrameRecord record = CellHelper::setCell(cellMap, rewards[i].reward_type, rewards[i].item_id,
                                                   std::to_string(rewards[i].number));
    cell::setText(rowMap, "Text_item_N", record.cfg.text("name"));
    cell::setTextColor(rowMap, "Text_item_N", qualityColour(record.cfg));
    cell::setText(rowMap, "Text_jieshao_N", record.cfg.text("desc"));
    // Heights count from the bottom, so the first row gets the largest y. With a height of 880,
    // row 0 sits at 825, row 1 at 715 and row 7 at 55, each half a row from its edges.
    rowMap.root()->setPosition({view.width / 2, height - kRowHeight / 2 - static_cast<float>(i) * kRowHeight});
    list.addChild(rowMap.root());
  }
  // Done after the inner size and the rows are set, so the list opens at row 0.
  list.jumpToTop();
  closeBy("Button_close");
}

void tipsItemsLayer::closeBy(const char* buttonName) {
  // The cast fails both for a missing node and for one that is not a button; either way the
  // fallback below is used.
  if (auto* button = dynamic_cast<engine::Button*>(uimap_.find(buttonName))) {
    button->addClickEventListener([this](engine::Widget&) { close(); });
    return;
  }
  // A layout without its button must not hold the player: the dim closes the popup then.
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) close();
  });
}

void tipsItemsLayer::close() {
  // Further taps while the closing effect runs are ignored, so the effect is started only once.
  if (closing_) return;
  closing_ = true;
  closeWithEffect();
}

}  // namespace app
