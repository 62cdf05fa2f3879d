/*
 * Fills the records of the strategy modes from two sources. The STrialTowerData handler replaces
 * the trial tower's state and then announces it, while bindStrategyModeTables() copies static
 * table rows into the space crack and remains records. Both clear the old lists before filling
 * them, so running them again does not pile up entries.
 */
#include "app/controllers/TrialTowerCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Strategy/RemainsData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/TrialTowerData.h"
#include "app/records/Tollgate/TowerData.h"
#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

#include <algorithm>

namespace app {

void TrialTowerCtrl::init() {
  handlers_.on<pro_tower::STrialTowerData>(game_cmd::STrialTowerData, [this](const pro_tower::STrialTowerData* msg) {
    const auto& m = msg ? *msg : pro_tower::STrialTowerData::default_instance();
    // Both positions are held within 0 to kPositions, whatever the server sends.
    trial_.cur_pos = std::clamp(m.cur_pos(), 0, TrialTowerData::kPositions);
    trial_.his_pos = std::clamp(m.his_pos(), 0, TrialTowerData::kPositions);
    trial_.give_reward1 = m.give_reward1();
    trial_.give_reward2 = m.give_reward2();
    trial_.give_reward3 = m.give_reward3();
    trial_.team_data = TrialTowerTeam{};
    // A master id of 0 means no saved lineup: the team stays empty and its heroes are not read.
    if (m.has_team() && m.team().master() != 0) {
      trial_.team_data.master_id = m.team().master();
      trial_.team_data.master_link = m.team().master_link();
      for (const auto& hero : m.team().heros()) trial_.team_data.tower_hero_data.push_back({hero.hero_pos(), hero.hero_id()});
    }
    trial_.hero_states.clear();
    for (const auto& state : m.hero_states()) trial_.hero_states[state.hero_id()] = {state.hp(), state.anger()};
    trial_.received = true;
    // TollgateCtrl sends this group when the tower battle starts and queues it once the server
    // agrees.
    tower_.monster_group = m.monster_group();
    // Dispatched last, so listeners read the complete new state.
    context_.events.DispichEvent(QelEvent::TowerInfoUpdate);
  });
}

void bindStrategyModeTables(const ConfigData& config, SpaceCrackData& crack, RemainsData& remains) {
  crack.reward_rows.clear();
  if (auto table = config.load("st_timerift_reward")) {
    for (std::size_t i = 0; i < table->rowCount(); ++i) {
      const Row row = table->row(i);
      crack.reward_rows.push_back({row.integer("combat_power"), row.integer("stone_per_power"), row.whole("basic_stone")});
    }
    // The rows end up in rising combat_power, whatever order the table has them in.
    std::sort(crack.reward_rows.begin(), crack.reward_rows.end(),
              [](const TimeRiftRewardRow& a, const TimeRiftRewardRow& b) { return a.combat_power < b.combat_power; });
  }
  remains.prop_numbers.clear();
  // Covers the seven domains 101 to 107; one without a row gets no entry, not a zero.
  for (int domain = 101; domain <= 107; ++domain)
    if (const Row row = config.row("st_explore", domain)) remains.prop_numbers[domain] = row.whole("prop_number");
}

}  // namespace app
