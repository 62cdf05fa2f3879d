#include "app/screens/Tollgate/CampaignViews.h"

#include "app/roads/BattleRoads.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Tollgate/ChapterScene.h"
#include "app/screens/Tollgate/EliteStageDialog.h"
#include "app/screens/Tollgate/TollgateScene.h"

namespace app {

void registerCampaignViews() {
  ViewRegistry::shared().add<TollgateScene>("TollgateScene");
  ViewRegistry::shared().add<ChapterScene>("ChapterScene");
  // A battle on a main-line stage comes back to the map on that stage's chapter.
  Roads::shared().add(std::string(battle_road::AutoOpenStage), [](const std::any& args) -> std::any {
    const auto* entered = std::any_cast<StageOnMap>(&args);
    if (auto* map = entered != nullptr ? dynamic_cast<TollgateScene*>(entered->map) : nullptr) map->autoOpen(entered->stage);
    return {};
  });
  // The dialogs of an elite chapter's stages, on the stage `current_tollgate_id` names.
  PopupRegistry::shared().add("TollgateEliteMessageLayer", [](std::optional<int>) -> engine::NodePtr {
    return std::make_shared<TollgateEliteMessageLayer>();
  });
  PopupRegistry::shared().add("TollgateEliteYCMessageLayer", [](std::optional<int>) -> engine::NodePtr {
    return std::make_shared<TollgateEliteYCMessageLayer>();
  });
}

}  // namespace app
