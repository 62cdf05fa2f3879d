/*
 * Fills reward cells, either the four fixed ones of a layout or a newly created one, with
 * CellHelper doing the drawing.
 */
#include "app/public/RewardCells.h"

#include "app/public/CellHelper.h"

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr std::size_t kFixedCells = 4;

void keepTouch(UiMap& cell) {
  // A touch on the icon stops there and does not go on to the widgets behind it.
  if (auto* icon = dynamic_cast<engine::Widget*>(cell.find("Image_itemIcon"))) icon->setSwallowTouches(true);
}
}  // namespace

void fillFixedRewardCells(UiMap& layout, const std::string& prefix, const std::vector<RewardInfo>& rewards) {
  if (rewards.size() > kFixedCells) engine::logWarning("reward cells: " + std::to_string(rewards.size()) + " rewards for 4 cells");
  for (std::size_t i = 0; i < kFixedCells; ++i) {
    // Node names count from 1, so index 0 with prefix "cell" looks for "cell1".
    engine::Node* node = layout.find(prefix + std::to_string(i + 1));
    if (node == nullptr) continue;
    // With two rewards, cells 1 and 2 are shown and filled, while 3 and 4 are hidden and left
    // unfilled.
    node->setVisible(i < rewards.size());
    if (i >= rewards.size()) continue;
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setReward(cell, rewards[i], true);
    keepTouch(cell);
  }
}

UiMap makeRewardCell(const RewardInfo& reward, bool withTip) {
  UiMap cell = CellHelper::createOneCell();
  CellHelper::setReward(cell, reward, withTip);
  if (withTip) keepTouch(cell);
  return cell;
}

}  // namespace app
