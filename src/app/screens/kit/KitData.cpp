/*
 * Gives cells and popups reads of the data model that tolerate its absence, along with icon paths
 * and small node helpers. The table, constant and level reads ask kitModel on each call and fall
 * back to an empty row or 0 when it is null, so they follow a model that is set or replaced later.
 */
#include "app/screens/kit/KitData.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

namespace app {

DyDataManager* kitModel() { return uiKit().model; }

Row kitRow(std::string_view table, std::int64_t id) {
  DyDataManager* model = kitModel();
  return model ? model->config().row(table, id) : Row();
}

Row kitDoubleRow(std::string_view table, std::int64_t a, std::int64_t b) {
  DyDataManager* model = kitModel();
  return model ? model->config().GetDoubleArray(table, a, b) : Row();
}

double kitConst(std::string_view key) {
  DyDataManager* model = kitModel();
  return model ? model->config().constNumber(key) : 0;
}

int kitPlayerLevel() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().level : 0;
}

engine::Color3B kitQualityColor(int quality) {
  const Rgb c = IconPath::getQualityColor(quality);
  return engine::Color3B{c.r, c.g, c.b};
}

std::string kitHeadIcon(int iconId) {
  // Uses the running client's shared icon rules, or a default IconPath built for this one call
  // when the client is not running.
  return QelInit::isRunning() ? global::IconPath().heroHeadIcon(iconId) : IconPath().heroHeadIcon(iconId);
}

std::string kitHeadIconBZ(int iconId) {
  return QelInit::isRunning() ? global::IconPath().heroHeadIconBZ(iconId) : IconPath().heroHeadIconBZ(iconId);
}

std::string kitPetName(std::int64_t staticId) {
  const Row hero = kitRow("st_hero", staticId);
  DyDataManager* model = kitModel();
  // Only rows of type 4 take the player's name; without a model even they fall back to the name in
  // the table.
  if (hero.integer("type") == 4 && model != nullptr) return model->roleData().player_info().name;
  return hero.text("name");
}

engine::Node* findBelow(engine::Node& node, std::string_view name) {
  // The pointer shares no ownership: it refers to the node without keeping it alive or ever
  // deleting it. That suffices because the map lives only for this call.
  return createMap(std::shared_ptr<engine::Node>(std::shared_ptr<engine::Node>{}, &node)).find(name);
}

void onRelease(engine::Node* node, bool swallow, std::function<void()> action) {
  auto* widget = dynamic_cast<engine::Widget*>(node);
  // A null node or one that is not a widget is skipped, and its action is dropped.
  if (widget == nullptr) return;
  widget->setTouchEnabled(true);
  widget->setSwallowTouches(swallow);
  widget->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

}  // namespace app
