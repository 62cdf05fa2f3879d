#pragma once

#include "EarlierLineupService.h"
#include "PlayerGoods.h"
#include "ServerDay.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The strategy hub's trial tower: 144 places climbed one a day from the bottom, the best climb
// kept, today's three boxes (the first free, the others for diamonds and a VIP level by
// st_tower_config), the floors of the best climb swept one a request, and no battle or sweep
// from 04:55:00 to 05:04:59 or once the first box is taken. Each battle is fought here with
// the player's formation against the place's monster group (its floor's st_trial_tower row) on
// the server's seed, and handed over as that seed; a won or swept place, a sweep and a box pay
// the gold and breakthrough stones of the floor rows (place_gold, box_gold, sweep_stones,
// sweep_bonus_places, sweep_bonus_stones, box_stones). The climb and the boxes start again at the server's midnight (UTC+8).
class TrialTowerService {
 public:
  // Decides a battle of the formation against a monster group on a seed: won or not; nothing
  // without the battle tables.
  using FloorBattle = std::function<std::optional<bool>(int monsterGroup, std::int64_t seed)>;
  static constexpr int kPositions = 144;

  TrialTowerService(const pro_common::VipInfo& vip, PlayerGoods& goods,
                    const EarlierLineupService& lineups, const std::string& tablesFolder, std::function<std::int64_t()> clock,
                    FloorBattle battle, std::function<std::int64_t()> nextSeed);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  // The enemy group of a place 1..144, from its floor's st_trial_tower row: its monster_group
  // for the normal places, its boss_group for the bosses at places 6 and 12; 0 for a floor
  // without a row.
  int monsterGroupOf(int position) const;
  // The floors of st_trial_tower as read (checked by the server at its start).
  const nlohmann::json& floorRows() const { return floors_; }
  // The gold a won place 1..144 pays: its floor's place_gold times the place's number, so the
  // climb pays more the higher it goes; 0 for a floor without a row.
  std::int64_t placeGold(int position) const;
  // The gold box k pays after `floors` floors climbed: k times the box_gold of each of them.
  std::int64_t boxGold(int k, int floors) const;
  // The breakthrough stones box k pays after `floors` floors climbed: k times the box_stones of each.
  std::int64_t boxStones(int k, int floors) const;
  // The breakthrough stones a sweep of `places` places to the end of `floor` pays: the floor's
  // sweep_stones, and its sweep_bonus_stones more when the sweep passes at least its
  // sweep_bonus_places places; 0 for a floor without a row.
  std::int64_t sweepStones(int floor, int places) const;

  int curPos() const { return curPos_; }
  int hisPos() const { return hisPos_; }
  void setClimb(int curPos, int hisPos) {
    curPos_ = curPos;
    hisPos_ = hisPos;
  }
  int boxTaken(int k) const { return boxes_[static_cast<std::size_t>(k - 1)]; }
  // Box k taken today on another device of the same account.
  void takeBox(int k) { boxes_[static_cast<std::size_t>(k - 1)] = k; }

 private:
  void settleDay();
  void data(const Send& send) const;
  void enterNext(std::string_view body, const Send& send);
  void mopUp(const Send& send);
  void giveReward(std::string_view body, const Send& send);
  bool sleeping() const;
  std::int64_t config(const char* name) const;
  // What box k pays after `floors` floors climbed by one column of the floor rows: k times its sum.
  std::int64_t boxPay(int k, int floors, const char* column) const;

  const pro_common::VipInfo& vip_;
  PlayerGoods& goods_;
  const EarlierLineupService& lineups_;
  nlohmann::json config_;
  nlohmann::json floors_;
  std::function<std::int64_t()> clock_;
  FloorBattle battle_;
  std::function<std::int64_t()> nextSeed_;
  ServerDay day_;
  int curPos_ = 0;
  int hisPos_ = 30;  // the sample player swept two floors' worth on earlier days
  std::array<int, 3> boxes_{};
};

}  // namespace devserver
