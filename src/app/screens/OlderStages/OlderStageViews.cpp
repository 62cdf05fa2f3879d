/*
 * Connects the stage dialogs to the names and the road through which other code opens them.
 * Registration builds no layer; the stored factories do so when they are called, with an optional
 * stage number as their argument.
 */
#include "app/screens/OlderStages/OlderStageViews.h"

#include "app/records/OlderStages/OlderStageRules.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/StageRoads.h"
#include "app/screens/OlderStages/GoldTollgateInfoLayer.h"
#include "app/screens/OlderStages/TollgateDailyLayer.h"
#include "app/screens/OlderStages/TollgateInfoLayer.h"
#include "app/screens/OlderStages/TollgateLegendLayer.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/UILayer.h"

namespace app {

void registerOlderStageViews() {
  PopupRegistry& popups = PopupRegistry::shared();
  popups.add("TollgateDailyLayer", [](std::optional<int>) { return std::make_shared<TollgateDailyLayer>(); });
  popups.add("TollgateLegendLayer", [](std::optional<int>) { return std::make_shared<TollgateLegendLayer>(); });
  popups.add("TollgateInfoLayer", [](std::optional<int> stage) -> engine::NodePtr {
    // This dialog cannot be built without a stage, so the factory returns null; the gold dialog
    // below takes 0 instead.
    if (!stage) return nullptr;
    return std::make_shared<TollgateInfoLayer>(*stage);
  });
  popups.add("GoldTollgateInfoLayer", [](std::optional<int> stage) -> engine::NodePtr {
    return std::make_shared<GoldTollgateInfoLayer>(stage.value_or(0));
  });
  Roads::shared().add(std::string(stage_road::StageInfo), [](const std::any& args) -> std::any {
    // The pointer form of any_cast yields null for an argument of another type, so the road then
    // answers false instead of throwing. Otherwise the answer tells whether a layer was shown.
    const auto* opening = std::any_cast<stage_road::StageInfoOpening>(&args);
    return opening && UILayer::show<TollgateInfoLayer>(opening->stage, opening->closed) != nullptr;
  });
}

}  // namespace app
