#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

namespace app {

class ConfigData;
class UiMap;

// The VIP progress both recharge pages show: the level, the next level, the experience still
// missing and the bar. The bar shows the share of the next level's whole requirement (experience
// counts from 0): full at the top level, empty when the experience equals the requirement below
// the top, and empty too when the next level's requirement is missing or 0.
struct VipProgress {
  int level = 0;
  int next = 0;
  int top = 0;  // the highest level of st_vip_level_config
  std::int64_t exp = 0;
  std::int64_t need = 0;  // `vip_exp` of the next level
  double percent = 0;
  bool atTop() const { return level >= top; }

  static VipProgress of(const ConfigData& config, int level, std::int64_t exp);
};

// The progress nodes shared by both pages (`AtlasLabel_vip`, `Text_vip_next`, `Text_chongzhi`,
// `LoadingBar_vip`, `Text_VIPMAX`, `Node_Desc`); `missingTemplate` is the layout text of
// `Text_chongzhi`, read when the page was built.
void showVipProgress(UiMap& map, const VipProgress& progress, const std::string& missingTemplate);

}  // namespace app
