/*
 * Shows the result of a finished gold battle. The damage arrives through the constructor, the gold
 * beside it is computed here from that damage, and the portrait is looked up from the master in
 * the current fight record. Nothing is sent or stored; the confirm button just raises BattleExit.
 */
#include "app/screens/OlderStages/GoldBattleResultLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

GoldBattleResultLayer::GoldBattleResultLayer(std::int64_t hurt) : UILayer(false) {
  buildLayout("DailyCopyUIall/DailyCopyUIView_goldFightResult");
  uimap_.at<engine::Text>("Text_damage_N").setString(std::to_string(hurt));
  uimap_.at<engine::Text>("Text_goldCoin_N").setString("+" + std::to_string(older_stages::goldForHurt(hurt)));
  // The fight record may be absent; the master id is then 0 and the portrait lookup runs with that
  // id.
  const CFightData* fight = BattleServices::current().fight;
  const std::int64_t master = fight ? fight->our_master.masterid : 0;
  if (auto* portrait = dynamic_cast<engine::ImageView*>(uimap_.find("Image_master")))
    portrait->setImage(IconPath::masterBigIcon(kitRow("st_master", master).whole("icon_id")));
  onRelease(uimap_.find("Button_confirm"), true, [] { kitEvent(QelEvent::BattleExit); });
}

}  // namespace app
