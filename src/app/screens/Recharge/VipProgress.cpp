/*
 * Works out a player's VIP progress from the level table and writes it to the nodes that show it.
 * VipProgress::of does the arithmetic without touching the screen, and showVipProgress only
 * displays the finished result.
 */
#include "app/screens/Recharge/VipProgress.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/screens/kit/UiMap.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace app {

VipProgress VipProgress::of(const ConfigData& config, int level, std::int64_t exp) {
  VipProgress p;
  p.level = level;
  p.exp = exp;
  // The levels run from 0 to the top without gaps.
  while (config.row("st_vip_level_config", p.top + 1)) ++p.top;
  // At the top, next stays at the current level, so no row above the table is asked for. If there
  // is no row for level 1, top stays 0 and level 0 already counts as the top.
  p.next = level < p.top ? level + 1 : level;
  p.need = config.row("st_vip_level_config", p.next).integer("vip_exp");
  if (p.atTop()) {
    p.percent = 100;
  } else if (p.need <= 0 || exp == p.need) {
    p.percent = 0;
  } else {
    // Both values become double first, because integer division would drop the fraction: 300 of
    // 1200 gives 25, not 0.
    p.percent = static_cast<double>(exp) / static_cast<double>(p.need) * 100.0;
  }
  return p;
}

void showVipProgress(UiMap& map, const VipProgress& p, const std::string& missingTemplate) {
  map.at<engine::LoadingBar>("LoadingBar_vip").setPercent(static_cast<float>(p.percent));
  map.at<engine::Node>("Text_VIPMAX").setVisible(p.atTop());
  map.at<engine::Node>("Node_Desc").setVisible(!p.atTop());
  map.at<engine::AtlasLabel>("AtlasLabel_vip").setString(std::to_string(p.level));
  map.at<engine::Text>("Text_vip_next").setString(fillText("vip%d", {static_cast<long long>(p.next)}));
  map.at<engine::Text>("Text_chongzhi").setString(fillText(missingTemplate, {static_cast<long long>(p.need - p.exp)}));
}

}  // namespace app
