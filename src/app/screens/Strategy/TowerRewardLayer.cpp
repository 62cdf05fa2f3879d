/*
 * Lays out all reward cells hidden and then reveals them one by one on timers, scrolling as new
 * rows begin. The confirm button appears last, so the toasts it queues come after the whole list
 * has been seen.
 */
#include "app/screens/Strategy/TowerRewardLayer.h"

#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

namespace app {

TowerRewardLayer::TowerRewardLayer(std::vector<TowerReward> rewards, int kind) : rewards_(std::move(rewards)) {
  setName("TowerRewardLayer");
  buildLayout(kind == TrialTowerData::REWARD_TYPE_BOX ? "StrategyUIall/StrategyUIView_Tower_box_earn"
                                                      : "StrategyUIall/StrategyUIView_Tower_wipeOutComplete");
  // Hidden until the last timer below, so the popup cannot be confirmed halfway through the
  // reveal.
  cell::setVisible(uimap_, "Button_confirm", false);
  onRelease(uimap_.find("Button_confirm"), true, [this] {
    for (const TowerReward& r : rewards_) RewardTip::addToShow(r.type, r.id, r.num);
    closeWithEffect();
  });
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  const int n = static_cast<int>(rewards_.size());
  if (view != nullptr) {
    view->removeAllChildren();
    const engine::Size size = view->contentSize();
    const trial_tower::Grid grid = trial_tower::rewardGrid(n, size.width, size.height);
    view->setInnerContainerSize({size.width, static_cast<float>(grid.contentHeight)});
    // `i` counts from 1 because the grid helpers and the delays use the place number; only the
    // access to `rewards_` subtracts 1.
    for (int i = 1; i <= n; ++i) {
      const TowerReward& reward = rewards_[static_cast<std::size_t>(i - 1)];
      UiMap item = CellHelper::createOneCell();
      if (!item.root()) continue;
      CellHelper::setCell(item, reward.type, reward.id, reward.num);
      const trial_tower::Point at = trial_tower::rewardCell(grid, i);
      item.root()->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
      item.root()->setVisible(false);
      view->addChild(item.root());
      if (engine::Node* icon = item.find("Image_itemIcon")) TipUIHelper::registTip(reward.type, reward.id, *icon);
      engine::NodePtr shown = item.root();
      // With three cells a row, cells 1, 4, 7 and so on open a new row, and only they move the
      // scroll position.
      const bool opensRow = i % 3 == 1;
      const double offset = trial_tower::rewardScrollOffset(grid, i);
      scheduleOnce(
          [shown, view, opensRow, offset](float) {
            shown->setVisible(true);
            if (opensRow) view->setInnerContainerPosition({0, static_cast<float>(offset)});
          },
          EACH_DELAY * static_cast<float>(i));
    }
  }
  // One delay after the last cell: with 5 rewards the cells appear from 0.1 s to 0.5 s and the
  // button at 0.6 s. With no rewards it still appears, after 0.1 s.
  scheduleOnce([this](float) { cell::setVisible(uimap_, "Button_confirm", true); }, EACH_DELAY * static_cast<float>(n + 1));
}

}  // namespace app
