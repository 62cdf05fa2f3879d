#pragma once

#include "ArenaService.h"
#include "EarlierLineupService.h"
#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include "fight/HeroRecord.h"

#include <nlohmann/json.hpp>

#include "pro_arena.pb.h"
#include "pro_formation.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LineupPower;
class TableStageBattles;

// The strategy hub's melee arena: the player's score and rank among the arena's sample players,
// five tries a day plus those bought (the VIP row's `pvp_times` purchases a day, priced by the
// consume rows of type 102), the melee team the earlier-design lineup service keeps, a rival
// search, and a fight fought here with that team against the rival found, on the server's seed, handed over as
// the JSON text of a stored battle. A search needs a try left and a team; a fight needs a rival
// found and not yet fought. The team's power is its fighters' as the client reckons a lineup's. The fights and one defence fought by a sample player are the
// player's records, whose stored battles can be watched again. Tries and purchases start again
// at the server's midnight. The melee information carries the game server's day number (1 on
// the server day it opened), from which the client counts the first season.
class MeleeService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: fights are refused
    std::function<std::int64_t()> nextSeed;
    const LineupPower* power = nullptr;  // null: the team shows no power
  };
  static constexpr std::int64_t kFirstRecordId = 700000001;

  MeleeService(const pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
               const EarlierLineupService& team, const ArenaService& arena, const std::string& tablesFolder, const ServerRules& rules,
               std::function<std::int64_t()> clock, std::int64_t openedAt, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // What the team-edit reply adds for the melee team: the figures and the team as stored.
  void fillEditReply(pro_formation::SEditTeam& reply);

  std::int64_t score() const { return score_; }
  int triesUsed() const { return used_; }
  int bought() const { return bought_; }
  int triesLeft() const { return static_cast<int>(rules_["melee_tries_a_day"]) + bought_ - used_; }
  void setTriesUsed(int used) { used_ = used; }
  int rank() const;

 private:
  struct Record {
    pro_arena::PVPReplayerData entry;
    std::string replay;  // JSON text of the stored battle
  };
  void rollDay();
  void info(const Send& send);
  void teamInfo(const Send& send) const;
  void search(const Send& send);
  void enter(const Send& send);
  void buy(const Send& send);
  void records(const Send& send);
  void see(std::string_view body, const Send& send) const;
  // The team's power as the client reckons a lineup's; 0 without a team.
  std::int64_t power() const;
  // The fighters of the melee team the player keeps.
  std::vector<fight::HeroRecord> teamSide() const;
  pro_formation::PVPTeamData storedTeam() const;
  // Fights `attacker` (the player when null) against `defender` (the player when null).
  std::optional<Record> fight(const ArenaService::Rival* attacker, const ArenaService::Rival* defender);
  void seedDefence();

  const pro_common::PlayerInfo& player_;
  const pro_common::VipInfo& vip_;
  PlayerGoods& goods_;
  const EarlierLineupService& team_;
  const ArenaService& arena_;
  std::function<std::int64_t()> clock_;
  std::int64_t openedAt_;
  Battles battles_;
  nlohmann::json vipTable_;
  nlohmann::json consumeTable_;
  ServerDay day_;
  ServerRules rules_;  // the server's own numbers of play
  std::int64_t score_ = 0;
  int used_ = 0;
  int bought_ = 0;
  std::optional<std::size_t> rival_;  // index in the arena's rivals of the rival found
  std::size_t nextRival_ = 0;
  bool defenceSeeded_ = false;
  std::int64_t nextRecordId_ = kFirstRecordId;
  std::vector<Record> records_;
};

}  // namespace devserver
