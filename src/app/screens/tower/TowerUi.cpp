/*
 * Gives the tower screens one place to reach the game's records and a few helpers for filling
 * their layouts. TowerUi is a set of plain pointers copied from the battle services, and its
 * accessors return 0 or null when the source is not there.
 */
#include "app/screens/tower/TowerUi.h"

#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace app {

// The pointers are copied at the time of the call and do not follow a later install, so fetch them
// again in each handler instead of storing the result.
TowerUi TowerUi::current() {
  const BattleServices& battle = BattleServices::current();
  return {battle.tower, battle.tollgate, battle.fight, battle.config, battle.data};
}

MyApp* TowerUi::app() const {
  const BattleServices& battle = BattleServices::current();
  // The source is tested before it is called, since it may not be set.
  return battle.app ? &battle.app() : nullptr;
}

long long TowerUi::diamonds() const { return data ? data->roleData().player_info().diamond : 0; }

int TowerUi::vipFunction(int function) const {
  return data ? static_cast<int>(data->roleData().getCurVipFunctionValue(static_cast<Define::VIP_OpenFunctionType>(function))) : 0;
}

const std::string& towerText(std::string_view key) { return kitText("tower", key); }

void setText(UiMap& map, std::string_view name, const std::string& text) { map.at<engine::Text>(name).setString(text); }

void setShown(UiMap& map, std::string_view name, bool shown) {
  // A missing node is skipped silently here, whereas setText() goes through at().
  if (auto* node = map.find(name)) node->setVisible(shown);
}

void setButtonLive(UiMap& map, std::string_view name, bool live) {
  auto* widget = dynamic_cast<engine::Widget*>(map.find(name));
  // A node that is not a widget is left as it is, like a missing one.
  if (!widget) return;
  widget->setBright(live);
  widget->setTouchEnabled(live);
}

std::vector<RewardInfo> toRewards(const google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& rewards) {
  std::vector<RewardInfo> out;
  for (const auto& reward : rewards) out.push_back(RewardInfo::fromProto(reward));
  return out;
}

std::string buffLine(int attrId, long long value, bool plus) {
  return kitItem("Attr_Name", attrId) + (plus ? ":+" : ":") + getAttrString(attrId, value);
}

}  // namespace app
