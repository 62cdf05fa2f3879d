/*
 * Writes one line for each entry of badge::kBonusTypes, pairing it by index with the totals, so
 * both must keep the same order.
 */
#include "app/screens/Badge/BadgeDetailsLayer.h"

#include "app/base/SharedTexts.h"
#include "app/records/Badge/BadgeRules.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

namespace app {

BadgeDetailsLayer::BadgeDetailsLayer() {
  setName("BadgeDetailsLayer");
  buildLayout("buzhentu/huizhang/huizhang_tanchuang");
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
  DyDataManager* model = kitModel();
  // Without a model the totals are all zero and the lines still appear.
  const auto totals = model ? badge::bonusTotals(model->config(), model->roleData().player_info().badge_lv) : std::array<long long, 5>{};
  // The array counts from 0 and the text nodes from 1, so entry 0 goes to Text_attr_1.
  for (std::size_t i = 0; i < badge::kBonusTypes.size(); ++i) {
    const int type = badge::kBonusTypes[i];
    cell::setText(uimap_, "Text_attr_" + std::to_string(i + 1),
                  kitText("public", "Allthe") + kitItem("Attr_Name", type) + ":+" + getAttrString(type, totals[i]));
  }
}

}  // namespace app
