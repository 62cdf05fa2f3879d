/*
 * Lists the rewards the player's level allows, each with a claim button, and carries a claim from
 * the tap to its reply. The constructor filters, sorts and draws the rows, then listens for the
 * reply code while the layer is shown. A tap remembers its row in `selected_` and asks the owner
 * to send the claim. The reply carries only a code, so `onClaimed` relies on `selected_` to know
 * which row to mark, redraw and announce.
 */
#include "app/screens/Strategy/ThresholdRewardLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"

#include <algorithm>

namespace app {

std::optional<RewardInfo> firstReward(std::int64_t rewardId) {
  DyDataManager* model = kitModel();
  if (model == nullptr) return std::nullopt;
  const auto list = model->config().list("st_reward", rewardId);
  if (list.empty()) return std::nullopt;
  return RewardInfo{list.front().whole("reward_type"), list.front().integer("item_id"),
                    list.front().integer("number")};
}

// Without a data model or a loadable table the result is an empty list, so the popup opens with no
// rows.
std::vector<ThresholdRewardLayer::Row> ThresholdRewardLayer::tableRows(std::string_view table, std::string_view thresholdColumn) {
  std::vector<Row> rows;
  DyDataManager* model = kitModel();
  const auto loaded = model ? model->config().load(table) : nullptr;
  if (!loaded) return rows;
  for (std::size_t i = 0; i < loaded->rowCount(); ++i) {
    const app::Row row = loaded->row(i);
    rows.push_back({row.whole("need_level"), row.integer(thresholdColumn), row.integer("mark"), row.integer("reward_id")});
  }
  return rows;
}

ThresholdRewardLayer::ThresholdRewardLayer(Setup setup) : setup_(std::move(setup)) {
  setName(setup_.name);
  buildLayout("StrategyUIall/StrategyUIView_Assault_rewardView");
  if (auto* total = dynamic_cast<engine::Text*>(uimap_.find("Text_todayTotalIntegral_N"))) total->setString(std::to_string(setup_.total));
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  const int level = kitPlayerLevel();
  for (const Row& row : setup_.rows)
    if (row.need_level <= level) listed_.push_back(row);
  // The sort is stable, so rows with equal thresholds keep their order from the table.
  std::stable_sort(listed_.begin(), listed_.end(), [](const Row& a, const Row& b) { return a.threshold < b.threshold; });
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"))) {
    // The inner area is at least as tall as the view, so a short list still starts at the top
    // edge: 3 rows need 198, but in a view 300 high the height stays 300.
    const float height = std::max(list->contentSize().height, kRowHeight * static_cast<float>(listed_.size()));
    list->setInnerContainerSize({list->contentSize().width, height});
    for (std::size_t i = 0; i < listed_.size(); ++i) {
      UiMap cell = UiBuilder::shared().createCellNode("StrategyUIall/StrategyUIView_Assault_rewardView_item");
      if (!cell.root()) continue;
      // Rows are placed by their centres from the top down: with a height of 660, row 0 sits at
      // 627 and row 1 at 561.
      cell.root()->setPosition(list->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
      list->addChild(cell.root());
      cells_.push_back(std::move(cell));
      drawRow(i);
    }
    list->jumpToTop();
  }
  whileShown([this] {
    if (!setup_.listenToClaim) return std::function<void()>();
    return setup_.listenToClaim([this](int ret) {
      if (ret != error_message::SUCCESS) {
        // A refused claim forgets its row, so it can be tapped again and no later success is
        // booked on it.
        selected_.reset();
        return kitShowError(ret);
      }
      onClaimed();
    });
  });
  openEffect();
}

// `claimed` is a bit mask and `mark` the row's bit in it: with claimed 5, mark 4 gives 4 (claimed)
// and mark 2 gives 0 (open). An index past the list counts as not claimed.
bool ThresholdRewardLayer::claimedRow(std::size_t index) const {
  return index < listed_.size() && (setup_.claimed & listed_[index].mark) != 0;
}

const engine::Widget* ThresholdRewardLayer::claimButton(std::size_t index) const {
  return index < cells_.size() ? dynamic_cast<const engine::Widget*>(cells_[index].find("Button_get")) : nullptr;
}

void ThresholdRewardLayer::drawRow(std::size_t index) {
  if (index >= cells_.size()) return;
  UiMap& cell = cells_[index];
  const Row& row = listed_[index];
  if (auto* threshold = dynamic_cast<engine::Text*>(cell.find("Text_integral_N"))) threshold->setString(std::to_string(row.threshold));
  if (engine::Node* place = cell.find("ProjectNode_item")) {
    place->setVisible(false);
    // The reward cell is built once and found again by its name, so the redraw after a claim does
    // not stack a second one on top.
    if (!cell.find("Node_rewardCell")) {
      UiMap item = CellHelper::createOneCell();
      if (item.root()) {
        item.root()->setName("Node_rewardCell");
        item.root()->setPosition(place->position());
        item.root()->setScale(0.5f);
        if (const auto reward = firstReward(row.reward_id)) {
          CellHelper::setReward(item, *reward);
          TipUIHelper::registTip(reward->reward_type, reward->item_id, *item.root());
          // The half-size cell's own count is too small to read: the amount stands beside it.
          if (auto* amount = dynamic_cast<engine::Text*>(cell.find("Text_rewardNumber_N")))
            amount->setString("x" + std::to_string(reward->number));
        }
        place->parent()->addChild(item.root());
      }
    }
  }
  const bool claimed = (setup_.claimed & row.mark) != 0;
  auto* button = dynamic_cast<engine::Widget*>(cell.find("Button_get"));
  if (engine::Node* mark = cell.find("Image_baseMap_02")) mark->setVisible(claimed);
  if (button) {
    button->setVisible(!claimed);
    // Dimming only changes the look. A tap on a dim button still reaches `tapClaim`, which answers
    // with the "not reached" text.
    button->setBright(setup_.total >= row.threshold);
    onRelease(button, true, [this, index] { tapClaim(index); });
  }
}

void ThresholdRewardLayer::tapClaim(std::size_t index) {
  if (index >= listed_.size() || claimedRow(index)) return;
  const Row& row = listed_[index];
  if (setup_.total < row.threshold) return MoveMessage::show(kitText("strategyui", "honor_not_reach"));
  // The row is stored before the claim goes out, because the reply handler needs it.
  selected_ = index;
  if (setup_.claim) setup_.claim(row.threshold);
}

void ThresholdRewardLayer::onClaimed() {
  if (!selected_) return;
  // The exchange empties `selected_` while reading it, so a second success code finds no row and
  // does nothing.
  const std::size_t index = *std::exchange(selected_, std::nullopt);
  const Row& row = listed_[index];
  // This layer's own copy of the mask is updated before `drawRow`, which reads it to swap the
  // button for the claimed mark. The owner gets the bit last, through `claimedBit`.
  setup_.claimed |= row.mark;
  drawRow(index);
  if (const auto reward = firstReward(row.reward_id)) RewardTip::addToShow(*reward);
  if (setup_.claimedBit) setup_.claimedBit(row.mark);
}

}  // namespace app
