/*
 * Shows the items a stage can drop as a scrollable grid of icons with tips. All the work happens
 * once in the constructor: the drops are fetched from the shared record, sorted, and laid out in
 * rows of kColumns.
 */
#include "app/screens/OlderStages/TollgateDailyRewardLayer.h"

#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/TipUIHelper.h"

#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app {

TollgateDailyRewardLayer::TollgateDailyRewardLayer(int stage) {
  buildLayout("DailyCopyUIall/DailyCopyUIView_classBattleRewardView");
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  DyTollgate* tollgate = older_stage_kit::tollgate();
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"));
  if (tollgate != nullptr && list != nullptr) {
    auto drops = tollgate->getTollgateCanGetRewardList(stage);
    // Lower quality comes first, and equal quality is ordered by item id: (2, 9), (1, 30), (2, 4)
    // become (1, 30), (2, 4), (2, 9).
    std::stable_sort(drops.begin(), drops.end(), [](const TollgateDrop& a, const TollgateDrop& b) {
      return a.quality != b.quality ? a.quality < b.quality : a.item_id < b.item_id;
    });
    // Rounds up so that a partly filled row counts: with 5 columns, 11 drops give 15 / 5 = 3 rows,
    // and no drops give 0.
    const int rows = (static_cast<int>(drops.size()) + kColumns - 1) / kColumns;
    const float inner = older_stages::innerHeightFor(rows, kCell, list->contentSize().height);
    list->setInnerContainerSize({kColumns * kCell, inner});
    for (std::size_t i = 0; i < drops.size(); ++i) {
      UiMap cell = CellHelper::createOneCell();
      if (!cell.root()) continue;
      CellHelper::setCell(cell, drops[i].reward_type, drops[i].item_id, std::string());
      if (auto* icon = cell.find("Image_icon")) TipUIHelper::registTip(drops[i].reward_type, drops[i].item_id, *icon);
      // Grid places count from 1, hence the added one.
      const auto place = older_stages::gridPlace(static_cast<int>(i) + 1, kColumns, kCell, inner);
      cell.root()->setPosition({place.x, place.y});
      list->addChild(cell.root());
      // Counts the cells really added; a drop whose cell could not be created is left out.
      ++cells_;
    }
  }
  openEffect();
}

}  // namespace app
