#pragma once

#include "app/records/Leagues/LeaguesFightInfo.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <vector>

namespace engine {
class ScrollView;
}

namespace app {

// The rows of the registered players, in fighting order, as the sign-up panel and the match-up
// panel's order editor draw them: name, level, power, place, the pet head, the player's own row
// on blue and the others alternating (even places shaded). With `onMoveUp`, every row but the
// first offers its order button, which calls it with the row's place (from 1); without it the
// buttons are hidden.
std::vector<UiMap> drawFighters(engine::ScrollView& list, const std::vector<LeaguesFightInfo>& players,
                                std::int64_t ownId, const std::function<void(int place)>& onMoveUp);

}  // namespace app
