/*
 * Registers factories for the two league windows with the shared popup registry, both at depth 4;
 * the first passes an optional tab on to LeaguesLayer, the second ignores it.
 */
#include "app/screens/Leagues/LeaguesViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/screens/Leagues/LeaguesAppLayer.h"
#include "app/screens/Leagues/LeaguesLayer.h"

#include <memory>
#include <string>

namespace app {

namespace {
constexpr int kLeagueViewZ = 4;
}

void registerLeaguesViews() {
  PopupRegistry::shared().add(
      std::string(LeaguesLayer::kName), [](std::optional<int> tab) -> engine::NodePtr { return std::make_shared<LeaguesLayer>(tab); },
      kLeagueViewZ);
  PopupRegistry::shared().add(
      "LeaguesAppLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<LeaguesAppLayer>(); }, kLeagueViewZ);
}

}  // namespace app
