/*
 * Makes the name-and-head icons of the war map and sets them walking. init stores the fort
 * positions of the war screen in one shared map; create reads them, adds the waypoints from the
 * guild tables, and turns the march plan for the current battle time into a chain of moves. init
 * must therefore run before create, which returns null for a fort it can't find.
 */
#include "app/screens/Guilde/GuildWarTeamIconFactory.h"

#include "app/base/IconPath.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/records/Guilde/GuildWarMarch.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"

#include <vector>

namespace app::GuildWarTeamIconFactory {

namespace {
// Built on first use and shared by the functions here; pointMap hands out this same map, so a
// later init changes what its callers see.
std::map<int, engine::Vec2>& points() {
  static std::map<int, engine::Vec2> map;
  return map;
}
constexpr int kRedCamp = 1;
}  // namespace

void init(UiMap& uimap) {
  // Positions of an earlier screen must not survive, since a fort whose node is missing now would
  // otherwise keep its old place.
  points().clear();
  for (int fort = 1; fort <= 8; ++fort)
    if (auto* node = uimap.find("Node_0" + std::to_string(fort))) points()[fort] = node->position();
}

const std::map<int, engine::Vec2>& pointMap() { return points(); }

void setIconInfo(UiMap& cell, const std::string& name, std::int64_t master, int camp) {
  guild_kit::setLabel(cell, "Text_playerName_N", name);
  if (auto* head = cell.find("FileNode_headIcon")) HeadUIHelper::setMaster(*head, master, false);
  guild_kit::setImage(cell, "Image_redBlue", IconPath::getGuildWarMoveIconBg(camp == kRedCamp));
}

engine::NodePtr createOneIcon(const std::string& name, std::int64_t master, int camp) {
  UiMap cell = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_fight_nameHead");
  if (!cell.root()) return nullptr;
  setIconInfo(cell, name, master, camp);
  return cell.root();
}

engine::NodePtr create(int start_id, int end_id, const std::string& name, std::int64_t master, std::int64_t start_time, int camp) {
  const auto start = points().find(start_id);
  const auto end = points().find(end_id);
  if (start == points().end() || end == points().end()) return nullptr;
  // The eleven points of the walk: the start fort, the nine waypoints, the end fort.
  std::vector<engine::Vec2> route{start->second};
  for (int i = 1; i <= 9; ++i) {
    // One missing waypoint gives up the whole icon, because the march plan's indexes count on all
    // eleven points being present.
    const auto* p = guild_kit::tables().route(start_id, end_id, i);
    if (!p) return nullptr;
    route.push_back({p->x, p->y});
  }
  route.push_back(end->second);
  engine::NodePtr icon = createOneIcon(name, master, camp);
  if (!icon) return nullptr;
  const GuildWarMarch march = GuildWarMarch::plan(guild_kit::battleNow(), start_time);
  // The plan's indexes refer to route: 0 is the start fort, 1 to 9 the waypoints, 10 the end fort.
  const engine::Vec2 a = route[static_cast<std::size_t>(march.from)], b = route[static_cast<std::size_t>(march.to)];
  const float f = static_cast<float>(march.fraction);
  // Linear interpolation within the current leg: from x 100 to x 200 at fraction 0.25 the icon
  // stands at 125.
  icon->setPosition(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
  std::vector<engine::FiniteActionPtr> steps;
  for (const auto& step : march.steps)
    steps.push_back(engine::MoveTo::create(static_cast<float>(step.seconds), route[static_cast<std::size_t>(step.to)]));
  // Must come last in the sequence, as it takes the icon off the map on arrival.
  steps.push_back(engine::RemoveSelf::create());
  icon->runAction(std::make_unique<engine::Sequence>(std::move(steps)));
  return icon;
}

}  // namespace app::GuildWarTeamIconFactory
