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
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace logintest {

// The monster group a packaged table's row names in `column` (0 for an id without a row).
inline int packagedGroup(const char* table, int id, const char* column) {
  const nlohmann::json rows = devserver::readTable(testsupport::sourceDir() + "/res/data", table);
  const nlohmann::json* row = devserver::findRow(rows, "config_id", id);
  return row != nullptr ? static_cast<int>(devserver::number(*row, column)) : 0;
}
// The monster group the local server fights at a stage (its st_tollgate row's monster_group1).
inline int stageGroup(int stage) { return packagedGroup("st_tollgate", stage, "monster_group1"); }
// The monster group the local server fights at a daily stage degree (st_daily_tollgate's).
inline int dailyStageGroup(int degree) { return packagedGroup("st_daily_tollgate", degree, "monst_group_id"); }

class StageRoad : public GameRoad {
 protected:
  static std::shared_ptr<const devserver::StageBattles> packagedBattles() { return sampleStageBattles(); }

  // Logs in; every battle the server decides afterwards takes the first seed on which the saved
  // lineup beats `monsterGroup`.
  // Logs in with a seed whose battle against `monsterGroup` is won with at least `stars` of its
  // star conditions met.
  void logInWinning(int monsterGroup, int stars = 1) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
      o.stageBattles = packagedBattles();
      o.nextSeed = [this] { return seed; };
    }}));
    for (seed = 1; seed < 1000; ++seed)
      if (driver->game().lineupBattleStars(monsterGroup, seed).value_or(0) >= stars) break;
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
