/*
 * Writes the vigor line and the crit part of a result row into named texts of a layout, with
 * wording and limits from the shared kit lookups.
 */
#include "app/screens/kit/PvPTexts.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include <string>

namespace app::pvp_texts {

void drawVigor(const UiMap& map, std::string_view name) {
  DyDataManager* model = kitModel();
  // Without a player model the line is still drawn, with a vigor of 0.
  const long long vigor = model ? model->roleData().player_info().vigor : 0;
  cell::setText(map, name, kitText("public", "cur_Vigor") + std::to_string(vigor) + "/" +
                               std::to_string(static_cast<long long>(kitConstInt("init_vigor_limit"))));
}

void drawCrit(const UiMap& map, std::string_view name, std::int64_t number, int critType) {
  // The text is emptied and not merely left alone, so a row used again does not keep an earlier
  // crit.
  if (critType == 0) return cell::setText(map, name, "");
  std::string text = "+";
  text += std::to_string(getCritNumber(number, critType));
  text += kitItem("CRIT", critType);
  cell::setText(map, name, text);
  cell::setTextColor(map, name, getCritColor(critType));
}

}  // namespace app::pvp_texts
