/*
 * Builds the popup that lists a board's reward tiers, entirely in the constructor and from local
 * config rows. The `st_rank` rows for the board give the title and one list row per tier, and each
 * tier's `RewardId` leads to the `st_reward` rows that fill its reward cells. With no model or no
 * tiers the popup still opens, with an empty list and the layout's own title.
 */
#include "app/screens/Ranking/RankRewardLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app {

RankRewardLayer::RankRewardLayer(int rankType) {
  setName("RankRewardLayer");
  buildLayout("RankUIall/RankUIView_rewardView");
  DyDataManager* model = kitModel();
  const std::vector<Row> tiers = model ? model->config().list("st_rank", rankType) : std::vector<Row>{};
  if (!tiers.empty()) cell::setText(uimap_, "Text_name_N", tiers.front().text("RankName"));
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_reward"));
  if (list != nullptr) {
    list->removeAllChildren();
    // The container is never shorter than the visible list, so a few tiers hang from its top. Five
    // tiers need 470: if the list is no taller than that, the first row centres at 423 and the
    // second at 329.
    const float height = std::max(list->contentSize().height, kRowHeight * static_cast<float>(tiers.size()));
    list->setInnerContainerSize({list->contentSize().width, height});
    for (std::size_t i = 0; i < tiers.size(); ++i) {
      UiMap row = UiBuilder::shared().createCellNode("RankUIall/RankUIView_rewardViewItem");
      // A row that can't be built leaves its place blank, because positions follow the tier index;
      // `rows_` is then shorter than the tier list.
      if (!row.root()) continue;
      row.root()->setPosition(list->contentSize().width / 2, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
      list->addChild(row.root());
      const long long best = tiers[i].integer("RewardMax");
      const long long worst = tiers[i].integer("RewardMin");
      // A tier covering one place, such as 3 to 3, gets the single-number text; 4 and 10 get the
      // range text.
      cell::setText(row, "Text_rank", best == worst ? fillText(kitText("rankui", "rank_own"), {best})
                                                    : fillText(kitText("rankui", "rank_to_rank"), {best, worst}));
      const std::vector<Row> rewards = model->config().list("st_reward", tiers[i].integer("RewardId"));
      for (int slot = 1; slot <= kSlots; ++slot) {
        engine::Node* holder = row.find("ProjectNode_000" + std::to_string(slot));
        if (holder == nullptr) continue;
        const auto at = static_cast<std::size_t>(slot - 1);
        // Slots count from 1 and rewards from 0. A tier with two rewards hides its third holder,
        // and rewards past `kSlots` aren't drawn.
        holder->setVisible(at < rewards.size());
        if (at >= rewards.size()) continue;
        const Row& reward = rewards[at];
        const auto kind = reward.whole("reward_type");
        UiMap item = CellHelper::initWithNode(holder->shared_from_this());
        CellHelper::setCell(item, kind, reward.integer("item_id"), reward.integer("number"));
        if (engine::Node* icon = item.find("Image_itemIcon")) TipUIHelper::registTip(kind, reward.integer("item_id"), *icon);
      }
      rows_.push_back(std::move(row));
    }
    list->jumpToTop();
  }
  // Any touch ending on the popup closes it, the tier list included.
  onRelease(this, true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Panel_reward"), true, [this] { closeWithEffect(); });
  onRelease(list, true, [this] { closeWithEffect(); });
  openEffect();
}

std::shared_ptr<RankRewardLayer> RankRewardLayer::showOver(engine::Node& parent, int rankType) {
  auto popup = std::make_shared<RankRewardLayer>(rankType);
  parent.addChild(popup, 10);
  return popup;
}

}  // namespace app
