/*
 * Shows the collection rewards as a scrolling list and lets the player claim them. buildList joins
 * the reward table with the player's pet records and gives each row a button bound to its rate.
 * claim notes that rate in pending_ and sends the request; the reply is read only for its result
 * code, so onReply goes back to pending_ to find the reward to show and the row to mark. A success
 * ends in a full rebuild of the list, so a row holds no state that must be kept up to date.
 */
#include "app/screens/Handbook/HandbookRewardLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/Handbook/HandbookRules.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_handbook.pb.h"

namespace app {

namespace {
constexpr float kRowHeight = 110;

DyHero* ownedPetRecords() {
  DyDataManager* model = kitModel();
  return model ? &model->dyHero() : nullptr;
}

// Goes from the rate's row to its reward_id and takes the first st_reward entry of that group;
// further entries are not shown. Without a model or entries the result is an empty Row.
Row firstReward(std::int64_t rate) {
  DyDataManager* model = kitModel();
  if (!model) return {};
  const auto rewards = model->config().list("st_reward", model->config().row("st_handbook_reward", rate).integer("reward_id"));
  return rewards.empty() ? Row() : rewards.front();
}

// The quality column sits in a different table for each item type; any type without a case of its
// own is looked up in st_prop.
int itemQuality(Define::Item_Type kind, std::int64_t id) {
  switch (kind) {
    case Define::Item_Type::PET: return kitRow("st_hero", id).whole("quality");
    case Define::Item_Type::TREASURE: return kitRow("st_treasure", id).whole("quality");
    case Define::Item_Type::PET_BALL: return kitRow("st_morlball", id).whole("quality");
    default: return kitRow("st_prop", id).whole("quality");
  }
}
}  // namespace

std::shared_ptr<HandbookRewardLayer> HandbookRewardLayer::show() { return UILayer::show<HandbookRewardLayer>(); }

HandbookRewardLayer::HandbookRewardLayer() {
  setName("handbookRewardLayer");
  buildLayout("Duobao/Node_reward");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  buildList();
  openEffect();
}

void HandbookRewardLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    // A null reply is mapped to ERROR_REQ_ID, so it takes the error branch of onReply and marks
    // nothing as claimed.
    return kitOnReply(game_cmd::SGetHandbookReward, [this](const pro_handbook::SGetHandbookReward* reply) {
      onReply(reply ? reply->ret() : error_message::ERROR_REQ_ID);
    });
  });
}

void HandbookRewardLayer::buildList() {
  DyHero* hero = ownedPetRecords();
  DyDataManager* model = kitModel();
  std::vector<std::int64_t> all;
  if (const Table* table = model ? model->config().index("st_handbook_reward").table() : nullptr)
    for (std::size_t r = 0; r < table->rowCount(); ++r) all.push_back(table->row(r).integer("rate"));
  // Without pet records every rate counts as unclaimed.
  const auto claimed = [hero](std::int64_t rate) { return hero && hero->isHandBookReward(rate); };
  rates_ = handbook::rewardRows(all, claimed);
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_reward"));
  if (!view) return;
  // buildList runs again after each successful claim, so the rows of the previous run have to go
  // first.
  view->removeAllChildren();
  // Rows are placed downward from this height, so it must not fall below the view, or a short list
  // would not start at the top. With 7 rows the rows need 770: the first gets y 715 and the last y
  // 55.
  const float height = std::max(kRowHeight * static_cast<float>(rates_.size()), view->contentSize().height);
  view->setInnerContainerSize({view->contentSize().width, height});
  const int count = hero ? hero->nhandBook_number() : 0;
  for (std::size_t k = 0; k < rates_.size(); ++k) {
    const std::int64_t rate = rates_[k];
    UiMap row = UiBuilder::shared().createCellNode("Duobao/Node_reward_lingqu");
    if (!row.root()) continue;
    row.root()->setPosition({view->contentSize().width / 2, height - 55 - kRowHeight * static_cast<float>(k)});
    view->addChild(row.root());
    const Row reward = firstReward(rate);
    const auto kind = Define::get_Index_to_Item_Type(reward.whole("reward_type"));
    const std::int64_t item = reward.integer("item_id");
    cell::setText(row, "Text_tiaojian_N", fillText(kitText("handBook", "RewardGet_X"), {static_cast<long long>(rate)}));
    // A quality of 0 leaves the label in the colour of the layout.
    if (const int quality = itemQuality(kind, item); quality > 0) cell::setTextColor(row, "Text_tiaojian_N", kitQualityColor(quality));
    cell::setText(row, "Text_jindu_N", kitText("public", "progress") + std::to_string(count) + "/" + std::to_string(rate));
    cell::setText(row, "Text_reward_num_N", std::to_string(reward.integer("number")));
    if (engine::Node* holder = row.find("FileNode_reward")) {
      UiMap icon = CellHelper::initWithNode(holder->shared_from_this());
      CellHelper::setCell(icon, static_cast<int>(kind), item, reward.integer("number"), true);
    }
    const bool done = claimed(rate);
    cell::setVisible(row, "Button_lingqu", !done);
    cell::setVisible(row, "Text_jindu_N", !done);
    cell::setVisible(row, "Image_receive", done);
    // Below the count the button is only dimmed and keeps its handler; claim itself turns the tap
    // down.
    if (auto* button = dynamic_cast<engine::Widget*>(row.find("Button_lingqu"))) button->setBright(count >= rate);
    onRelease(row.find("Button_lingqu"), true, [this, rate] { claim(rate); });
  }
  view->jumpToTop();
}

bool HandbookRewardLayer::claim(std::int64_t rate) {
  DyHero* hero = ownedPetRecords();
  if (!hero || hero->nhandBook_number() < rate) return false;
  // Must be set before the reply arrives, because onReply takes the rate from here.
  pending_ = rate;
  pro_handbook::CGetHandbookReward msg;
  msg.set_number(static_cast<int>(rate));
  kitSend(game_cmd::CGetHandbookReward, msg, true);
  return true;
}

void HandbookRewardLayer::onReply(int ret) {
  if (ret != error_message::SUCCESS) {
    kitShowError(ret);
    return;
  }
  const Row reward = firstReward(pending_);
  RewardTip::addToShow(reward.whole("reward_type"), reward.integer("item_id"), reward.integer("number"));
  // Has to come before buildList, which asks isHandBookReward for each rate; the other way round
  // the row just claimed would still show its button.
  if (DyHero* hero = ownedPetRecords()) hero->addHandBookReward(pending_);
  buildList();
}

}  // namespace app
