#pragma once

#include "PlayerGoods.h"
#include "SampleLineup.h"

#include "common.pb.h"
#include "pro_rank.pb.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// The ranking boards other than the arena's (which the arena answers from its ladder): player
// power, level, stage stars, tower progress, raider points and damage, elite stars, world-boss
// damage and pet power, made from the sample players and the player, best first; the leagues
// board from the leagues the server holds, highest level first.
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
  // A league as the leagues board shows it.
  struct League {
    std::int64_t id = 0;
    std::string name, chairman;
    int level = 1, icon = 1, members = 0, capacity = 0;
  };
  static constexpr int kShown = 20;

  RankService(std::function<std::vector<Player>()> players, std::function<std::vector<League>()> leagues)
      : players_(std::move(players)), leagues_(std::move(leagues)) {}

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
  void fillLeagues(pro_rank::SGetRankList& answer) const;

  std::function<std::vector<Player>()> players_;
  std::function<std::vector<League>()> leagues_;
};

}  // namespace devserver
