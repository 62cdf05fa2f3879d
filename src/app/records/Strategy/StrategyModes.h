#pragma once

namespace engine {
class Node;
}

namespace app {

// What the strategy hub does for each mode: open its popup as a child of the hub scene, on a
// card tap, on the mode's opening event or when the hub is entered again with that mode still
// recorded in `map_type`. Each mode defines its own in its own file.
namespace strategy_modes {

// The melee arena popup (`DaluandouLayer`); nothing when it is open already.
void openMelee(engine::Node& hub);
// The attackers popup (`AssaultLayer`).
void openAssault(engine::Node& hub);
// The boss gate popup (`StrategyBossLayer`), once the gate's counters are stored.
void openWorldBoss(engine::Node& hub);
// The trial tower popup (`StrategyTowerLayer`).
void openTower(engine::Node& hub);
// The maze selection (`LabyrinthSelectLayer`).
void openMaze(engine::Node& hub);
// The remains map (`RemainsLayer`), once `SExploreData` is stored; a map already open is
// refreshed rather than a second one stacked.
void openRemains(engine::Node& hub);
// The space crack (`SpaceCrackLayer`), once `STimeRiftData` is stored.
void openSpaceCrack(engine::Node& hub);

// Whether the trial tower has something for the player to take (its card's red point).
bool towerHasReward();

}  // namespace strategy_modes

}  // namespace app
