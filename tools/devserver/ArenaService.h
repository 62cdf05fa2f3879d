#pragma once

#include "PlayerGoods.h"
#include "SampleLineup.h"
#include "ServerRules.h"

#include "common.pb.h"
#include "pro_battle_record.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LineupService;
class LineupPower;
class TableStageBattles;

// The arena: a ladder of sample players with their lineups and the player on it. It answers
// the arena data (the rivals around the player's rank), challenges fought here on the
// server's seed (a won challenge of a better rank swaps the two places; a new best rank pays
// diamonds), quick challenges against lower ranks without replay, the battle reports with
// their stored replays, the arena board (103) and the lineup of a ranked player. A challenge
// costs 2 vigor; the vigor, the rewards and a level-up are pushed before the reply. The top-ten
// rule and the quick challenge's lower-rank rule are enforced here, as a real server does.
class ArenaService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: challenges are refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
    const LineupPower* power = nullptr;  // null: the player's card shows no power
  };
  struct Rival {
    pro_common::PlayerCard card;
    SampleLineup lineup;
  };
  struct Report {
    pro_battle_record::RankChangeReport entry;
    pro_battle_record::BattleReplay replay;
  };

  static constexpr std::int64_t kFirstRecordId = 900000001;

  ArenaService(pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
               std::function<std::int64_t()> clock, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // Told of every challenge fought (won or lost, quick or not).
  void setOnChallenge(std::function<void()> onChallenge) { onChallenge_ = std::move(onChallenge); }

  int rank() const { return rank_; }
  int maxRank() const { return maxRank_; }
  void setRank(int rank) { rank_ = maxRank_ = rank; }
  const std::vector<Report>& reports() const { return reports_; }
  const std::vector<Rival>& rivals() const { return rivals_; }
  // The player's own card as the boards show it.
  pro_common::PlayerCard ownCard() const;
  // The ladder: the player id at each rank (index 0 is rank 1).
  std::int64_t holderOf(int rank) const;
  // Whether the player's lineup beats the holder of `rank` on `seed` (for choosing seeds);
  // nothing when the battle cannot be built.
  std::optional<bool> wouldWin(int rank, std::int64_t seed) const;

 private:
  ServerRules rules_;  // the server's own numbers of play
  void arenaData(const Send& send) const;
  void challenge(std::string_view body, const Send& send);
  void quickChallenge(std::string_view body, const Send& send);
  void battleRecords(const Send& send) const;
  bool replayOf(std::string_view body, const Send& send) const;
  void board(const Send& send) const;
  bool lineupOf(std::string_view body, const Send& send) const;
  const Rival* rivalAt(int rank) const;
  const Rival* rivalById(std::int64_t id) const;
  // Fights the player's lineup against the rival; nothing when the battle cannot be built.
  std::optional<pro_battle_record::BattleReplay> fight(const Rival& rival);
  std::vector<fight::HeroRecord> ownSide() const;
  // Experience with its level-ups, pushed as the live server does.
  template <class Reply>
  void payBattle(Reply& answer, bool won, const Send& send);

  pro_common::PlayerInfo& player_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  std::function<void()> onChallenge_;
  nlohmann::json levels_;
  std::vector<Rival> rivals_;
  std::vector<std::int64_t> ladder_;  // player ids by rank
  int rank_ = 15;
  int maxRank_ = 15;
  int fights_ = 0;
  std::vector<Report> reports_;  // newest first
  std::vector<pro_battle_record::DefenceReport> defences_;
};

}  // namespace devserver
