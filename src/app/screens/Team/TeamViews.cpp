/*
 * Registers the team scenes, the treasure picker and the lineup editor under string names, so that
 * callers can open them without including their classes. registerTeamViews() must run before any
 * of these names is used.
 */
#include "app/screens/Team/TeamViews.h"

#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/screens/Team/TeamLayer.h"

#include "app/roads/TeamRoads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Team/BackupScene.h"
#include "app/screens/Team/TeamScene.h"
#include "app/screens/kit/TeamPopups.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace app {

void registerTeamViews() {
  ViewRegistry::shared().add<TeamScene>("TeamScene");
  ViewRegistry::shared().add<BackupScene>("BackupScene");
  // The treasure picker of the selected slot and place, also opened by the treasure growth scene.
  PopupRegistry::shared().add("ChangeBaojuLayer", [](std::optional<int>) -> engine::NodePtr { return std::make_shared<ChangeBaojuLayer>(); });
  // The earlier design's lineup editor, which battle entries open on their own screen.
  Roads::shared().add(std::string(team_road::TeamLayer), [](const std::any& args) -> std::any {
    // The pointer form of any_cast gives null instead of throwing when the argument has another
    // type; the road then returns an empty result and opens nothing.
    const auto* opening = std::any_cast<team_road::TeamLayerOpening>(&args);
    engine::Node* parent = opening ? opening->parent : nullptr;
    if (parent == nullptr) parent = engine::Director::instance().runningScene();
    if (opening == nullptr || parent == nullptr) return {};
    std::optional<TeamLayer::Extra> extra;
    // Either list is enough to build the extra data; the absent one becomes an empty vector.
    if (opening->ext_heroes || opening->ext_masters)
      extra = TeamLayer::Extra{opening->ext_heroes.value_or(std::vector<std::int64_t>{}),
                               opening->ext_masters.value_or(std::vector<int>{})};
    auto popup = std::make_shared<TeamLayer>(opening->cache, opening->callback, opening->type, std::move(extra));
    parent->addChild(popup, 100);
    // Stored as a Node pointer, because any_cast on the caller's side must name exactly the stored
    // type.
    return std::static_pointer_cast<engine::Node>(popup);
  });
}

}  // namespace app
