/*
 * Shows a question with the rewards it would yield in a three-column grid, and runs a stored
 * action when the player confirms. The constructor fills the layout; the confirm button and the
 * tutorial pointer both end in the same method, which runs the action and then closes the popup,
 * while the other button closes it without running anything.
 */
#include "app/screens/Bag/DecReward.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace app {

std::shared_ptr<DecReward> DecReward::show(const std::string& text, std::vector<RewardInfo> rewards,
                                           std::function<void()> confirm) {
  return UILayer::show<DecReward>(text, std::move(rewards), std::move(confirm));
}

DecReward::DecReward(const std::string& text, std::vector<RewardInfo> rewards, std::function<void()> action)
    : confirm_(std::move(action)) {
  buildLayout("fenjieqi/confirm");
  if (auto* label = dynamic_cast<engine::Text*>(uimap_.find("Text_confirm_N"))) label->setString(text);
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_1"))) {
    list->removeAllChildren();
    // Rounds up, so a part-filled row counts whole: 7 rewards in 3 columns need 3 rows, 330 units.
    // The content never gets shorter than the list itself.
    const float rows = std::ceil(static_cast<float>(rewards.size()) / kColumns);
    const float height = std::max(list->contentSize().height, rows * kCell);
    list->setInnerContainerSize({list->contentSize().width, height});
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      UiMap cell = CellHelper::createOneCell();
      if (!cell.root()) continue;
      CellHelper::setReward(cell, rewards[i], false);
      // Centres the cell by index, top row first: index 4 lands in column 1 of row 1, at x 165 and
      // height - 165.
      cell.root()->setPosition({kCell / 2 + kCell * static_cast<float>(i % kColumns),
                                height - kCell / 2 - kCell * static_cast<float>(i / kColumns)});
      list->addChild(cell.root());
    }
  }
  onRelease(uimap_.find("Button_fenjie"), true, [this] { confirm(); });
  onRelease(uimap_.find("Button_next"), true, [this] { closeWithEffect(); });
  openEffect();
}

void DecReward::confirm() {
  auto action = std::move(confirm_);
  // Holds the popup alive until close() returns, even if the action drops the last other
  // reference.
  auto keep = shared_from_this();
  // The action first, then the popup goes at once.
  if (action) action();
  close();
}

void DecReward::onEnter() {
  UILayer::onEnter();
  auto* model = kitModel();
  if (model == nullptr || model->roleData().player_info().guide != kGuideStep || !uiKit().showGuide) return;
  if (engine::Node* button = uimap_.find("Button_fenjie")) {
    // Weak, so the pointer's stored callback doesn't keep a closed popup alive.
    std::weak_ptr<DecReward> weak = std::static_pointer_cast<DecReward>(shared_from_this());
    uiKit().showGuide(*button, static_cast<int>(kGuideStep), [weak] {
      auto popup = weak.lock();
      if (!popup) return;
      if (auto* m = kitModel()) m->roleData().player_info().guide = kGuideNext;
      popup->confirm();
    });
  }
}

}  // namespace app
