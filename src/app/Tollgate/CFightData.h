#pragma once

#include "fight/HeroRecord.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace app {

// The input of the next battle as the controllers prepare it and the battle scene reads it:
// the seed the server handed out, the scene, the modes and the enemy waves still to fight.
// Waves are monster-group ids; the battle scene builds their fighters from the static tables.
class CFightData {
 public:
  static constexpr int kOrdinaryPk = 1;
  static constexpr int kDefaultFightType = 1;

  std::int64_t seed = 0;
  std::int64_t backgroundid = 0;
  int fight_type = kDefaultFightType;  // the battle engine's mode
  int pk_type = kOrdinaryPk;           // the battle kind
  std::vector<std::string> replaygroups;  // stored enemy teams (JSON), for replayed battles
  bool is_space_fight = false;
  std::vector<fight::HeroRecord> our_heroes;
  std::vector<fight::HeroRecord> peer_heroes;
  // A battle of the test bench or a developer trial: it reports nothing to the server. Every
  // battle start of the game sets it back to false.
  bool test_battle = false;

  void clearMonsterGroups() { queued_.clear(); }
  void addMonsterGroup(std::int64_t groupId) { queued_.push_back(groupId); }
  // Makes the first queued wave the enemy side; false (and no enemy) when none is left.
  bool nextMonsterGroup();
  const std::deque<std::int64_t>& queuedMonsterGroups() const { return queued_; }
  // The wave being fought, 0 when none.
  std::int64_t currentMonsterGroup() const { return current_; }

  void reset() { *this = CFightData(); }

 private:
  std::deque<std::int64_t> queued_;
  std::int64_t current_ = 0;
};

}  // namespace app
