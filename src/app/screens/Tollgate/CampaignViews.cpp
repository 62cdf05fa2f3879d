#include "app/screens/Tollgate/CampaignViews.h"

#include "app/roads/BattleReturn.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Tollgate/ChapterScene.h"
#include "app/screens/Tollgate/EliteStageDialog.h"
#include "app/screens/Tollgate/TollgateScene.h"

#include "engine/director/Director.h"

namespace app {

namespace {

template <class View>
View* running(std::string_view name) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  return scene != nullptr ? dynamic_cast<View*>(scene->childByName(name)) : nullptr;
}

}  // namespace

void registerCampaignViews() {
  ViewRegistry::shared().add<TollgateScene>("TollgateScene");
  ViewRegistry::shared().add<ChapterScene>("ChapterScene");
  // A battle on a main-line stage comes back to the map on that stage's chapter.
  Roads::shared().add(std::string(battle_road::AutoOpenStage), [](const std::any& args) -> std::any {
    const int* stage = std::any_cast<int>(&args);
    if (auto* map = running<TollgateScene>("TollgateScene"); map != nullptr && stage != nullptr) map->autoOpen(*stage);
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
