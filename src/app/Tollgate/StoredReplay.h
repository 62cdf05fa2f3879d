#pragma once

#include "app/Tollgate/StoredBattle.h"

namespace pro_battle_record {
class BattleReplay;
}

namespace app {

// The stored battle of a reply's `replay` record, as the battle hand-over reads it (the
// replay's own `force_first` kept when it carries one).
StoredBattle storedBattleOf(const pro_battle_record::BattleReplay& replay);

}  // namespace app
