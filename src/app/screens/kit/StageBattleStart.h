#pragma once

#include <cstdint>

namespace app {

// What a stage dialog does when the player starts the stage named by `current_tollgate_id`: the
// result screen's exp and gold, no first-kill record to come back to, the ordinary battle kind,
// the level before the battle for the level-up tip, the stage's story when `withStory` (main
// line only) and the career a career stage restricts (0 for every other stage); then the stage
// controller is asked to start the battle.
void startStageBattle(std::int64_t exp, std::int64_t gold, bool withStory, int restrictedCareer = 0);

// A career stage's battle on `current_tollgate_id`: started as an earlier stage is (the level's
// exp and gold, no story), with every fighter of the player's side whose pet is not of `career`
// carrying the restriction skill.
void gotoCareerBattle(int career);

}  // namespace app
