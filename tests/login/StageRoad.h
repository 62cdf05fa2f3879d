#pragma once

// A logged-in client whose local server decides stage battles with the packaged tables, on a
// seed on which the saved lineup wins against a chosen monster group, for the end-to-end tests of
// the battle modes (tower, daily and elite stages).
#include "login/GameRoad.h"
#include "support/ScenePopup.h"

#include "StageBattles.h"
#include "TableRows.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace logintest {

// The monster group the local server fights at a stage: its packaged st_tollgate row's
// monster_group1 (0 for a stage without a row).
inline int stageGroup(int stage) {
  static const nlohmann::json table = devserver::readTable(PET_SOURCE_DIR "/res/data", "st_tollgate");
  const nlohmann::json* row = devserver::findRow(table, "config_id", stage);
  return row != nullptr ? static_cast<int>(devserver::number(*row, "monster_group1")) : 0;
}

class StageRoad : public GameRoad {
 protected:
  static std::shared_ptr<const devserver::StageBattles> packagedBattles() { return sampleStageBattles(); }

  // Logs in; every battle the server decides afterwards takes the first seed on which the saved
  // lineup beats `monsterGroup`.
  void logInWinning(int monsterGroup) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
      o.stageBattles = packagedBattles();
      o.nextSeed = [this] { return seed; };
    }}));
    for (seed = 1; seed < 1000; ++seed)
      if (driver->game().decideLineupBattle(monsterGroup, seed).value_or(false)) break;
    ASSERT_LT(seed, 1000) << "no seed wins against monster group " << monsterGroup;
  }

  // The popup of that kind on the running scene, or null.
  template <class Popup>
  static Popup* popup() {
    return scenepopup::onScene<Popup>();
  }

  std::int64_t seed = 1;
};

}  // namespace logintest
