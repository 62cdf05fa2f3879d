#pragma once

#include "GuildBattleServer.h"
#include "PlayerGoods.h"
#include "ServerRules.h"

#include "battle_guild_fight.pb.h"
#include "fight/HeroRecord.h"
#include "pro_battle_record.pb.h"
#include "pro_red_point.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class ArenaService;
class LeagueService;
class LineupService;
class TableStageBattles;

// The league war of the local server, fought once a server day (UTC+8):
//   before 10:00   not open (the opening time is announced);
//   10:00-19:59    phase 1: the chairman registers the league, members sign up with their
//                  lineup as it stands (and may refresh it);
//   20:00-20:59    phase 2: every registered league meets an opponent, the chairman may change
//                  the fighting order;
//   21:00-21:29    phase 3: the fights are decided, the k-th fighter of each side against the
//                  other's k-th, by the battle engine on the server's seed;
//   21:30 on       phase 4: the result and the records stay until the server's midnight.
// A league that finds no registered opponent meets a league of sample players. The winner of a
// war gains 100 rank points; each member claims a rank-reward tier once a week when the
// league's best points of the week reach its threshold.
//
// The game server's part (open status, registration, sign-up, lineup refresh, rank rewards)
// and the guild-battle server's part (registration and phase, the registered list and its
// order, the match-up, the records and their replays) share this state. What a rank or a
// phase does not allow is refused here: another league's id or no league ERROR_REQ_ID (a
// missing league GUILD_NOT_EXIST), a rank that may not or a second registration, sign-up or
// claim ERROR_REQ_ID / REWARD_HAS_BEEN_GOT, the wrong phase ACTIVE_NOT_OPEN, an order that is
// not a permutation of the registered players ERROR_REQ_ID, a tier above the points
// LEVEL_NOTENOUGH, an unknown record ERROR_REQ_ID.
class LeagueWarService {
 public:
  struct Hooks {
    LeagueService* leagues = nullptr;
    std::function<std::int64_t()> clock;
    PlayerGoods* goods = nullptr;  // the sample player's purse, paid for its claims
    std::int64_t samplePlayer = 0;
    const TableStageBattles* tables = nullptr;  // null: fights are not decided, no records
    LineupService* lineup = nullptr;
    const ArenaService* arena = nullptr;  // the sample players who fight for an opponent league
    std::function<std::int64_t()> nextSeed;
    std::string tablesFolder = "res/data";
    ServerRules rules;  // the server's own numbers of play
  };

  explicit LeagueWarService(Hooks hooks);

  bool handleGame(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send);
  bool handleBattle(const GuildBattleServer::Session& from, std::uint32_t cmd, std::string_view body, const Send& send);

  // 0 not open, else the phase 1-4 of the schedule above.
  int phase();
  // Holds the war in a phase whatever the clock says (developers and tests); nullopt frees it.
  void pinPhase(std::optional<int> phase) { pinned_ = phase; }
  // The war's red points of a player: a sign-up is open to them, a rank reward is claimable.
  std::vector<pro_red_point::RedPointData> redPoints(std::int64_t playerId);

  bool registered(std::int64_t guildId);
  std::vector<std::int64_t> fighters(std::int64_t guildId);
  int rankPoints(std::int64_t guildId);
  int rewarded(std::int64_t playerId);

 private:
  struct Fighter {
    battle_guild_fight::RegPlayer shown;
    std::vector<fight::HeroRecord> side;
  };
  struct Record {
    battle_guild_fight::ReportNode left;  // as the attacking league sees it
    pro_battle_record::BattleReplay replay;
    std::int64_t attacker = 0, defender = 0;  // the two leagues
  };
  struct Entry {
    std::vector<Fighter> fighters;
    std::int64_t peer = 0;
    int win = 0;
  };
  struct Points {
    int rank = 0;
    int weekMax = 0;
    std::int64_t week = -1;
  };

  void rollDay();
  Entry* entryOf(std::int64_t guildId);
  std::int64_t ownLeague(std::int64_t playerId) const;
  bool chairman(std::int64_t playerId) const;
  Fighter fighterOf(std::int64_t playerId) const;
  void matchUp();
  void decide();
  battle_guild_fight::FightGuild side(std::int64_t guildId);
  Points& pointsOf(std::int64_t guildId);
  std::set<int>& claimedOf(std::int64_t playerId);
  const nlohmann::json* tier(int configId) const;

  void openStatus(std::int64_t me, const Send& send);
  void registerLeague(std::int64_t me, const Send& send);
  void signUp(std::int64_t me, bool refresh, const Send& send);
  void rankData(std::int64_t me, const Send& send);
  void claim(std::int64_t me, std::string_view body, const Send& send);

  void isRegistered(std::int64_t me, std::string_view body, const Send& send);
  void registeredList(std::int64_t me, std::string_view body, const Send& send);
  void reorder(std::int64_t me, std::string_view body, const Send& send);
  void matchInfo(std::int64_t me, std::string_view body, const Send& send);
  void records(std::int64_t me, std::string_view body, const Send& send);
  void replay(std::int64_t me, std::string_view body, const Send& send);

  Hooks hooks_;
  nlohmann::json tiers_;
  ServerRules rules_;  // the server's own numbers of play
  std::optional<int> pinned_;
  std::int64_t day_ = -1;
  std::map<std::int64_t, Entry> entries_;  // registered leagues of the day
  bool matched_ = false, decided_ = false;
  std::vector<Record> records_;
  std::int64_t nextRecordId_ = 910000001;
  std::map<std::int64_t, Points> points_;
  std::map<std::int64_t, std::pair<std::int64_t, std::set<int>>> claimed_;  // player -> (week, tiers)
};

}  // namespace devserver
