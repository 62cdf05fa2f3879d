#pragma once

#include "PlayerGoods.h"
#include "SampleLineup.h"

#include "common.pb.h"
#include "pro_rank.pb.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// The ranking boards other than the arena's (which the arena answers from its ladder): player
// power, level, stage stars, tower progress, leagues, raider points and damage, elite stars,
// world-boss damage and pet power, made from the sample players and the player, best first.
// Every player entry also carries the flat fields of the strategy hub's numbering, and board
// 109 also its associations, since the same board number names different boards there.
class RankService {
 public:
  struct Player {
    pro_common::PlayerCard card;
    int headPet = 0;      // static id of the strongest pet
    int headPetLevel = 1;
    std::vector<std::pair<int, int>> team;  // the lineup's pets: static id and level
  };
  static constexpr int kShown = 20;

  explicit RankService(std::function<std::vector<Player>()> players) : players_(std::move(players)) {}

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send) const;

  // The fields that the strategy rank window and the earlier popup list read flat on an entry,
  // copied from its `player_info` and the player's lineup: the head, association, tower
  // progress, the strongest servant and the team with a master.
  static void fillFlat(pro_rank::RankData& entry, const Player& player);
  // A sample player on the boards: the card, the lineup's first pet as head, the lineup.
  static Player playerOf(const pro_common::PlayerCard& card, const SampleLineup& lineup);

  // A board's value for a player (the tower board's st_tower id), by the board's rule.
  static std::int64_t scoreOf(int board, const pro_common::PlayerCard& card);

 private:
  std::function<std::vector<Player>()> players_;
};

}  // namespace devserver
