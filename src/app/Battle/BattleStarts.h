#pragma once

namespace app {

struct BattleServices;

// The battle start that needs no server: the first tutorial battle, both sides from the
// monster groups of the constants "first_fight_id1" (the player's) and "first_fight_id2",
// seed 1000, background 8083, speed 1 (stored for later battles too). False, with the reason
// logged and nothing entered, when a group cannot be built or a side would be empty.
bool initNewBattle(BattleServices& services);

}  // namespace app
