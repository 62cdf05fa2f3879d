#pragma once

#include "PlayerGoods.h"
#include "SampleLineup.h"
#include "ServerDay.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LineupService;
class TableStageBattles;

// The strategy hub's space crack: ten stages of three other players' lineups (difficulty 1 to
// 3), fought in stage order; a win over a lineup earns its difficulty in stars and its reward
// count (st_timerift_reward by its power) of break-through stones, and the star total's
// milestones 10, 15 and 25 are claimed once each for a card. A battle is fought here on the
// server's seed and handed over as a stored battle; none is taken from 04:55:00 to 05:04:59.
// The ladder starts again at the server's midnight (UTC+8).
class SpaceCrackService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: battles are refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
  };
  static constexpr int kStages = 10;

  SpaceCrackService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder,
                    std::function<std::int64_t()> clock, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  // The first stage without stars (11 when all have some).
  int currentStage() const;
  int starsOf(int stage, int team) const { return teams_[index(stage, team)].star; }
  void setStars(int stage, int team, int stars) { teams_[index(stage, team)].star = stars; }
  const std::vector<int>& claimed() const { return claimed_; }
  // Whether the saved lineup beats that lineup of the ladder on `seed`, as a battle request
  // would decide it; none without the battle tables.
  std::optional<bool> decide(int stage, int team, std::int64_t seed) const;

 private:
  struct Team {
    std::int64_t player_id = 0;
    std::string name;
    int master_id = 0;
    std::int64_t power = 0;
    int difficult = 1;
    int star = 0;
    SampleLineup lineup;
  };
  static std::size_t index(int stage, int team) { return static_cast<std::size_t>((team - 1) * kStages + stage - 1); }
  void settleDay();
  void makeLadder();
  void data(const Send& send) const;
  void fight(std::string_view body, const Send& send);
  void fetchStar(std::string_view body, const Send& send);
  int totalStars() const;
  int rewardCount(std::int64_t power) const;
  std::vector<fight::HeroRecord> ourSide() const;

  const pro_common::PlayerInfo& player_;
  PlayerGoods& goods_;
  nlohmann::json rewardTable_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  ServerDay day_;
  std::vector<Team> teams_;  // first teams of the ten stages, then the second ones, then the third
  std::vector<int> claimed_;
};

}  // namespace devserver
