/*
 * Gives the stage screens their shared lookups, small layout edits and the two ways into a battle.
 * Records and tables come from the current BattleServices, the player's data from the kit model,
 * and either may be null. throughLineupEditor doesn't start a battle itself: it settles the lineup
 * and then runs the caller's `fight`, while startBattle selects the stage and starts the battle
 * directly.
 */
#include "app/screens/kit/OlderStageKit.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/Team_Data.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/roads/BattleServices.h"
#include "app/roads/Roads.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MaskedPicture.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/StageBattleStart.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app::older_stage_kit {

namespace {
constexpr const char* kRedPointName = "Image_redPoint";
constexpr float kMaskAlphaThreshold = 0.1f;
}  // namespace

DyTollgate* tollgate() { return BattleServices::current().tollgate; }
const ConfigData* config() { return BattleServices::current().config; }

const std::string& tollgateText(std::string_view key) { return kitText("tollgate", key); }
const std::string& dailyTollgateText(std::string_view key) { return kitText("daily_tollgate", key); }

// Without a model the energy reads as 0, the same as an empty store.
std::int64_t playerEnergy() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().energy : 0;
}

void clipPicture(UiMap& map, std::string_view pictureName, std::string_view maskName, const std::string& image) {
  auto* picture = dynamic_cast<engine::ImageView*>(map.find(pictureName));
  auto* mask = map.find(maskName);
  if (picture == nullptr) return;
  picture->setImage(image);
  // Without a usable mask the new image still shows, only unclipped.
  if (mask == nullptr || mask->parent() == nullptr) return;
  // These layouts place the portrait's frame, not the portrait, where the clipped picture stands.
  const engine::Vec2 frameAt = mask->position();
  // Position and drawing order are read before maskPicture, which takes the mask out of the layout
  // and moves the picture into the clipping node.
  const int z = picture->localZOrder();
  if (auto clip = maskPicture(picture, mask, kMaskAlphaThreshold)) {
    clip->setPosition(frameAt);
    // The portrait keeps its own place in the drawing order: these dialogs lay it over their
    // panel, which would hide it behind.
    clip->setLocalZOrder(z);
  }
}

void standModel(engine::Node* holder, int modelId) {
  if (holder == nullptr) return;
  holder->removeAllChildren();
  // The holder is already empty here, so id 0 clears the stand, and a model that fails to load
  // leaves it empty too instead of keeping the previous one.
  if (modelId == 0) return;
  static const IconPath fallbackIcons;
  // The global icon paths are used only while QelInit runs; otherwise a default-built set takes
  // their place.
  const IconPath& icons = QelInit::isRunning() ? global::IconPath() : fallbackIcons;
  ModelLoader loader(icons, {[](const std::string& path) { return engine::FileUtils::shared().exists(path); }, {}});
  auto model = loader.loadHeroModle(modelId);
  if (!model) return;
  loader.checkAction(*model, "stand", std::to_string(modelId));
  holder->addChild(model);
}

engine::Node* redPoint(engine::Node& target) {
  // The lookup goes by name among the target's children, so a second call returns the first point,
  // whether it is visible or not.
  if (auto* made = target.childByName(kRedPointName)) return made;
  auto dot = engine::ImageView::create(IconPath::redPointIcon());
  dot->setContentSize({24, 24});
  // Six units in from the right and top edges: a target of 100 x 60 gets its point at (94, 54).
  dot->setPosition({target.contentSize().width - 6, target.contentSize().height - 6});
  target.addChild(dot, 1, kRedPointName);
  // The target owns the point, so the returned pointer is good only while the point stays its
  // child.
  return dot.get();
}

void centreCell(UiMap& cell, engine::Vec2 centre, engine::Size size) {
  if (!cell.root()) return;
  cell.root()->setContentSize(size);
  // With the anchor in the middle, the position set next is the cell's centre rather than a
  // corner.
  cell.root()->setAnchorPoint({0.5f, 0.5f});
  cell.root()->setPosition(centre);
}

void startBattle(int stage) {
  DyTollgate* records = tollgate();
  if (records == nullptr) return;
  // The stage is recorded before the start because startStageBattle isn't given it; the experience
  // and gold passed along follow from the player's level, not from the stage.
  records->current_tollgate_id = stage;
  const int level = kitPlayerLevel();
  startStageBattle(CFightData::getPkExp(level), CFightData::getPkGlod(level), false);
}

void throughLineupEditor(engine::Node& opener, std::function<void()> fight, std::function<bool()> mayFight) {
  DyDataManager* model = kitModel();
  if (model == nullptr || !Roads::shared().has(team_road::TeamLayer)) {
    // An empty `mayFight` counts as consent, and an empty `fight` does nothing. The check is asked
    // here as well, so a missing editor doesn't bypass it.
    if (fight && (!mayFight || mayFight())) fight();
    return;
  }
  // Both ids are captured by value for the callback, so the confirmed lineup is stored under the
  // same server and player it was read for.
  const std::int64_t server = model->roleData().state().server_id;
  const std::int64_t player = model->roleData().player_info().player_id;
  const TeamData::RememberedTeam cached = TeamData::readData(global::QelFileUtils(), server, player);
  team_road::TeamLayerOpening opening;
  opening.cache.heroes = cached.heroes;
  if (cached.master) opening.cache.master = static_cast<int>(*cached.master);
  opening.cache.link = cached.link;
  opening.type = 1;  // PVE: the editor stays while the battle starts
  opening.parent = &opener;
  opening.callback = [server, player, fight = std::move(fight), mayFight = std::move(mayFight)](const Team_Data& team) {
    // Asked before anything is stored, so a refusal leaves the remembered lineup as it was.
    if (mayFight && !mayFight()) return;
    TeamData::RememberedTeam remembered;
    remembered.heroes = team.heroes;
    if (team.master) remembered.master = *team.master;
    remembered.link = team.link;
    // Stored before `fight` runs, since `fight` receives no lineup of its own.
    TeamData::saveTeam(global::QelFileUtils(), remembered, server, player);
    if (fight) fight();
  };
  Roads::shared().take(team_road::TeamLayer, std::move(opening));
}

void setShown(UiMap& map, std::string_view name, bool visible) {
  if (auto* node = map.find(name)) node->setVisible(visible);
}

void setLabel(UiMap& map, std::string_view name, const std::string& value) {
  // A node that isn't a Text is left alone, just like a missing one.
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(value);
}

std::string petName(std::int64_t staticId) { return kitRow("st_hero", staticId).text("name"); }

}  // namespace app::older_stage_kit
