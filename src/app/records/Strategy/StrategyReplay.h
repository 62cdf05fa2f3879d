#pragma once

#include "app/records/Tollgate/StoredBattle.h"

#include <optional>
#include <string_view>

namespace app::strategy_replay {

// A stored battle the hub's fights hand over as text (the JSON form of a
// pro_battle_record.BattleReplay). The text comes from outside: anything that is not such a
// record gives nothing; the sides themselves are checked when the battle is loaded.
std::optional<StoredBattle> parse(std::string_view text);

}  // namespace app::strategy_replay
