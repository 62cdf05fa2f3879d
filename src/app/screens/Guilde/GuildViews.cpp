#include "app/screens/Guilde/GuildViews.h"

#include "app/roads/BattleRoads.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Guilde/GuildScene.h"
#include "app/screens/Guilde/GuildWarLayer.h"
#include "app/screens/Guilde/GuildeJoinLayer.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {
GuildScene* runningGuildScene() {
  auto* scene = engine::Director::instance().runningScene();
  if (!scene) return nullptr;
  for (const auto& child : scene->children())
    if (auto* guild = dynamic_cast<GuildScene*>(child.get())) return guild;
  return nullptr;
}
}  // namespace

void registerGuildViews() {
  ViewRegistry::shared().add<GuildScene>("GuildScene");
  // The battle screen has entered the association home scene and asks for the boss stages.
  Roads::shared().add(std::string(battle_road::OpenGuildTollgate), [](const std::any&) -> std::any {
    if (auto* scene = runningGuildScene(); scene && scene->isRunning()) scene->OpenGuildTollgate();
    else GuildScene::openBossStagesOnEnter();
    return {};
  });
  // A replay of the association war has entered the association home scene and asks for the war.
  Roads::shared().add(std::string(battle_road::EnterGuildWar), [](const std::any&) -> std::any {
    if (auto* scene = runningGuildScene(); scene && scene->isRunning()) scene->EnterGuildWar();
    else GuildScene::enterWarOnEnter();
    return {};
  });
  // The war screen, added to the association home scene by its war button.
  Roads::shared().add("GuildWarLayer", [](const std::any& args) -> std::any {
    auto layer = std::make_shared<GuildWarLayer>();
    if (const auto* parent = std::any_cast<engine::Node*>(&args); parent && *parent) (*parent)->addChild(layer, 10);
    else addToRunningScene(layer, 10);
    return std::static_pointer_cast<engine::Node>(layer);
  });
  // The join window over the running scene (or over the node given).
  Roads::shared().add("GuildeJoinLayer", [](const std::any& args) -> std::any {
    auto layer = std::make_shared<GuildeJoinLayer>();
    if (const auto* parent = std::any_cast<engine::Node*>(&args); parent && *parent) {
      (*parent)->addChild(layer, 10);
      return std::static_pointer_cast<engine::Node>(layer);
    }
    return addToRunningScene(layer, 10) ? std::static_pointer_cast<engine::Node>(layer) : std::shared_ptr<engine::Node>();
  });
}

}  // namespace app
