/*
 * Registers the older stage popups by name and gives the run map its way to open the stage
 * information. The registry's factories run only when a popup is shown, and receive the optional
 * number passed to that call. Factories that need no number ignore it.
 */
#include "app/OlderStages/OlderStageViews.h"

#include "app/OlderStages/GoldTollgateInfoLayer.h"
#include "app/OlderStages/OlderStageKit.h"
#include "app/OlderStages/OlderStageRules.h"
#include "app/OlderStages/TollgateDailyLayer.h"
#include "app/OlderStages/TollgateInfoLayer.h"
#include "app/OlderStages/TollgateLegendLayer.h"
#include "app/PopupRegistry.h"
#include "app/Tollgate/TollgateRunMapLayer.h"
#include "app/UILayer.h"

namespace app {

void registerOlderStageViews() {
  PopupRegistry& popups = PopupRegistry::shared();
  popups.add("TollgateDailyLayer", [](std::optional<int>) { return std::make_shared<TollgateDailyLayer>(); });
  popups.add("TollgateLegendLayer", [](std::optional<int>) { return std::make_shared<TollgateLegendLayer>(); });
  popups.add("TollgateInfoLayer", [](std::optional<int> stage) -> engine::NodePtr {
    // A null popup makes PopupRegistry::showOn return false and add nothing.
    if (!stage) return nullptr;
    return std::make_shared<TollgateInfoLayer>(*stage);
  });
  popups.add("GoldTollgateInfoLayer", [](std::optional<int> stage) -> engine::NodePtr {
    // Unlike TollgateInfoLayer, this one is still created without a stage, with 0 in its place.
    return std::make_shared<GoldTollgateInfoLayer>(stage.value_or(0));
  });
  // This path bypasses the registry because it also hands over a callback, which a factory cannot
  // take.
  TollgateRunMapLayer::setStageInfoOpener([](int stage, std::function<void()> closed) {
    UILayer::show<TollgateInfoLayer>(stage, std::move(closed));
  });
}

}  // namespace app
