#include "app/screens/kit/RewardCells.h"

#include "app/screens/kit/CellHelper.h"

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace app {

namespace {
constexpr std::size_t kFixedCells = 4;

// Below this scale a cell's count glyphs (14x18) shrink past reading; the count is drawn as
// large as at this scale instead, still anchored in the cell's lower right corner.
constexpr float kReadableCountScale = 0.75f;

void keepTouch(UiMap& cell) {
  if (auto* icon = dynamic_cast<engine::Widget*>(cell.find("Image_itemIcon"))) icon->setSwallowTouches(true);
}

void keepCountReadable(engine::Node& holder, UiMap& cell) {
  engine::Node* count = cell.find("AtlasLabel_amount");
  const float scale = holder.scale();
  if (count == nullptr || scale <= 0 || scale >= kReadableCountScale) return;
  float grow = kReadableCountScale / scale;
  // A long count grows no further than the cell's left edge.
  const engine::Node* frame = cell.find("Image_baseMap");
  const float width = count->contentSize().width;
  if (frame != nullptr && width > 0) {
    const float room = count->position().x + frame->contentSize().width / 2;
    grow = std::min(grow, room / width);
  }
  count->setScale(std::max(1.0f, grow));
}
}  // namespace

void fillFixedRewardCells(UiMap& layout, const std::string& prefix, const std::vector<RewardInfo>& rewards) {
  if (rewards.size() > kFixedCells) engine::logWarning("reward cells: " + std::to_string(rewards.size()) + " rewards for 4 cells");
  for (std::size_t i = 0; i < kFixedCells; ++i) {
    engine::Node* node = layout.find(prefix + std::to_string(i + 1));
    if (node == nullptr) continue;
    node->setVisible(i < rewards.size());
    if (i >= rewards.size()) continue;
    UiMap cell = CellHelper::initWithNode(node->sharedPtr());
    CellHelper::setReward(cell, rewards[i], true);
    keepTouch(cell);
    keepCountReadable(*node, cell);
  }
}

UiMap makeRewardCell(const RewardInfo& reward, bool withTip) {
  UiMap cell = CellHelper::createOneCell();
  CellHelper::setReward(cell, reward, withTip);
  if (withTip) keepTouch(cell);
  return cell;
}

}  // namespace app
