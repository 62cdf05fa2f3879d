#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace app {

// The name-and-head icons of the war map: a marching team walks from fort to fort through the
// nine waypoints of its route (st_association_fight_route), 2 s a leg, and removes itself on
// arrival; a march that began earlier starts where the guild-battle clock puts it. Also fills
// the two player cells of the fight result popup.
namespace GuildWarTeamIconFactory {

// The forts' map positions, from the war screen's "Node_01".."Node_08".
void init(UiMap& uimap);
const std::map<int, engine::Vec2>& pointMap();
void setIconInfo(UiMap& cell, const std::string& name, std::int64_t master, int camp);
engine::NodePtr createOneIcon(const std::string& name, std::int64_t master, int camp);
// A new icon already walking; null when the route or a fort is not on the map.
engine::NodePtr create(int start_id, int end_id, const std::string& name, std::int64_t master, std::int64_t start_time, int camp);

}  // namespace GuildWarTeamIconFactory
}  // namespace app
