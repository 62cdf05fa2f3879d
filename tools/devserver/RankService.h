#pragma once

#include "PlayerGoods.h"

#include "common.pb.h"

#include <functional>
#include <string_view>
#include <vector>

namespace devserver {

// The ranking boards other than the arena's (which the arena answers from its ladder): player
// power, level, stage stars, tower progress, leagues, raider points and damage, elite stars,
// world-boss damage and pet power, made from the sample players and the player, best first.
class RankService {
 public:
  struct Player {
    pro_common::PlayerCard card;
    int headPet = 0;      // static id of the strongest pet
    int headPetLevel = 1;
  };
  static constexpr int kShown = 20;

  explicit RankService(std::function<std::vector<Player>()> players) : players_(std::move(players)) {}

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send) const;

  // A board's value for a player (the tower board's st_tower id), by the board's rule.
  static std::int64_t scoreOf(int board, const pro_common::PlayerCard& card);

 private:
  std::function<std::vector<Player>()> players_;
};

}  // namespace devserver
