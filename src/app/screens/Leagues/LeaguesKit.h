#pragma once

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/Table.h"
#include "app/records/Leagues/LeaguesMemberInfor.h"
#include "app/screens/kit/ReplyCode.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ScrollView;
}

namespace app {

class LeaguesData;
class LeaguesFightData;
struct LeaguesTables;

// Small reads and writes the league screens share.
namespace league_kit {

LeaguesData& data();
// Whether the player chairs the league.
bool playerIsChairman();
LeaguesFightData& fight();
const LeaguesTables& tables();
std::int64_t now();
std::int64_t ownId();
// A text of Language.Leagues.
const std::string& text(std::string_view key);
OfflineWords offlineWords();
// The rows of a reward id (st_reward).
std::vector<Row> rewardRows(std::int64_t rewardId);
// "UI/League/league_%d.png".
std::string iconPath(int icon);

using app::retOf;

// A reply as a value; an empty one for a reply without a body.
template <class T>
T as(const T* reply) {
  return reply ? *reply : T();
}

// Rebuilds a list: `count` rows of `rowHeight` stacked from the top of the scroll view, each
// built by `build(i)` (a null row leaves its place empty).
void fillRows(engine::ScrollView& list, int count, float rowHeight, const std::function<engine::NodePtr(int i)>& build);

// Fills the placeholders of the format text the label holds in the layout (kept from the first
// fill, so a label can be filled again).
void fillLabel(UiMap& map, std::string_view name, std::initializer_list<TextArg> values);

void setEnabled(UiMap& map, std::string_view name, bool on);  // touchable and bright, or grey
void setImage(UiMap& map, std::string_view name, const std::string& image);

}  // namespace league_kit
}  // namespace app
