#pragma once

#include "app/records/DataCenter/ConfigData.h"
#include "fight/HeroRecord.h"

#include "pro_formation.pb.h"
#include "pro_hero.pb.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace devserver {

class TableStageBattles;

// Another player's lineup as the server keeps it for the sample players (friends, arena
// rivals): pets of a kind and level, each in the slot of its order (1 to 6), bare until dressed.
struct SampleLineup {
  std::vector<pro_hero::heroProto> pets;
  std::vector<pro_formation::TFData> formation;

  // Pets of (static id, level); unique ids are `ownerId` x 10 plus the order.
  static SampleLineup make(std::int64_t ownerId, const std::vector<std::pair<int, int>>& pets);
  // Dresses the lineup as a player's own: each pet its kind's ball (st_hero morlball_id) at the
  // pet's level, each slot its four pieces at the pet's level, of grades 1 to 3 by slot and piece
  // as the sample player's; only levels and grades the growth tables hold.
  void dress(const app::ConfigData& tables);
  // The fighters of the lineup as the battle tables build them, with their slots' gear and balls.
  std::vector<fight::HeroRecord> fighters(const TableStageBattles& tables) const;
};

}  // namespace devserver
