#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"

#include "ServerRules.h"
#include "pro_strike.pb.h"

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

// The strikes: monsters that turn up for the player, answered for the two screens that show
// them. Both screens share the strike commands, so each request is told apart by its shape.
//
// The raiders' screen: the player's own raider and a friend's shared one, each with its HP and
// run-out time. An attack (`CStartStrike` with its type) costs tickets (a heavy attack 2, 1
// from 12:00 to 15:59 server time), is fought here in the engine's raider mode against the
// raider's monster group on the server's seed and handed over as a replay; its damage is the
// battle's, its points grow with the damage (heavy attacks and the 18:00-21:59 period double
// them) and it earns courage. A gone raider answers STRIKE_IS_FINISHED. Point rewards of the
// day's class are claimed once by their row, when the points reach them.
//
// The strategy hub's attackers: monster groups led by a boss with several HP bars that stay two
// hours. The player holds crystals (at most five, one back every two hours since the last
// recovery, or one from the crystal item 30028); every battle start (`CStartStrike` without a
// type) and every roll takes one. The battle is the client's: its damage (`CEndStrike`) comes
// off the attacker's HP and earns honour (one a hundred damage), answered with the gain and the
// day's total (`SEndStrike`); one whose HP is gone is removed (and the removal pushed). The roll
// crushes an own attacker never fought for honour (10 a quality grade). Attackers fought and not
// shared can be shared with the association, whose members' shared attackers are listed too.
// Honour rewards are claimed by their threshold into a bit set of their marks.
//
// The honour (the raiders' courage) is one count of the day: it and the honour rewards claimed
// start again at the server's midnight.
class RaiderService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: attacks are refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
  };
  struct Raider {
    std::int64_t strike_id = 0;
    int config_id = 0;
    std::int64_t hp = 0;
    std::int64_t total = 0;
    std::int64_t run_end = 0;  // 0: stays
    std::string finder;
    bool shared = false;
    int play_times = 0;
  };
  struct Attacker {
    pro_strike::StrikeData record;  // as the client gets it
    bool own = true;
  };
  static constexpr std::int64_t kTicketItem = 8;
  static constexpr std::int64_t kCourageItem = 13;
  static constexpr int kCrystalItem = 30028;

  RaiderService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
                std::function<std::int64_t()> clock, Battles battles, std::function<bool()> inLeague);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The battle report of the attacker chosen by the last attackers battle start, answered with
  // the honour it gained (`SEndStrike`); `accepted` is false for a report the checks of the
  // strategy reports refused (it gains nothing and ends the battle).
  void ended(std::string_view body, bool accepted, const Send& send);
  // A won campaign stage: a player left without an attacker of their own meets a new one, of
  // the highest row their level reaches, pushed (`SAddStrike`) before the stage's reply.
  void campaignStageWon(const Send& send);

  // The raiders, for tests and the sample world.
  std::optional<Raider>& own() { return own_; }
  std::optional<Raider>& friendShared() { return friend_; }
  std::int64_t points() const { return points_; }
  void setPoints(std::int64_t points) { points_ = points; }
  const std::vector<int>& claimed() const { return claimed_; }
  // The day's reward class by the player's level (1 to 13).
  int rewardClass() const;

  // A crystal that came back by the clock since the last look is pushed (`SCrystalChange`):
  // the client only counts down to the next one and takes the count the push brings.
  void pushRecovered(const Send& send);

  // The attackers, for tests and the sample world.
  int crystal();
  void setCrystal(int crystal) { crystal_ = crystal; }
  std::int64_t honor() const { return honor_; }
  std::int64_t honorRewardMarks() const { return honorMarks_; }
  const std::vector<Attacker>& attackers() const { return attackers_; }
  // Adds an attacker of that config row for the player (own) or shared by an association member.
  pro_strike::StrikeData& addAttacker(int configId, bool own, std::int64_t age = 600);
  // Lets the player's own attackers go (as if their two hours had passed).
  void dropOwnAttackers();

 private:
  void rollDay();
  void data(std::string_view body, const Send& send);
  // The raiders' requests.
  void attack(const pro_strike::CStartStrike& msg, const Send& send);
  void shareRaider(const pro_strike::CShareStrike& msg, const Send& send);
  void fetch(const pro_strike::CFetchStrikeReward& msg, const Send& send);
  void fetchAll(const Send& send);
  Raider* live(std::int64_t strikeId);
  int serverHour() const;
  // The class's rows that the points reach and that are not claimed yet.
  std::vector<const nlohmann::json*> reachable() const;
  void grant(const nlohmann::json& row, const Send& send);
  // The attackers' requests.
  void recover();
  void sharedList(const Send& send);
  void shareAttacker(const pro_strike::CShareStrike& msg, const Send& send);
  void roll(std::string_view body, const Send& send);
  void startAttacker(const pro_strike::CStartStrike& msg, const Send& send);
  void claimHonorReward(const pro_strike::CFetchStrikeReward& msg, const Send& send);
  bool useCrystalItem(std::string_view body, const Send& send);
  void takeCrystal();
  void pushCrystal(const Send& send);
  Attacker* findAttacker(std::int64_t id);
  bool alive(const Attacker& attacker) const;
  void removeAttacker(std::int64_t id);
  // HP of one bar and the bar count of the attacker's boss (the tables' monster group).
  std::pair<std::int64_t, int> bars(int configId) const;

  const pro_common::PlayerInfo& player_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  std::function<bool()> inLeague_;
  nlohmann::json strikes_;
  nlohmann::json rewards_;
  nlohmann::json rewardLists_;
  nlohmann::json groups_, monsters_, heroes_;
  ServerDay day_;
  std::int64_t honor_ = 120;
  // The raiders.
  std::optional<Raider> own_;
  std::optional<Raider> friend_;
  std::int64_t points_ = 0;
  std::int64_t maxDamage_ = 0;
  std::vector<int> claimed_;
  // The attackers.
  int crystal_ = 3;
  std::int64_t lastRecover_ = 0;
  // st_server_rules
  std::int64_t runSeconds_ = 0, recoverSeconds_ = 1, attackerSeconds_ = 0;
  std::int64_t damagePerPoint_ = 1, damagePerHonour_ = 1, honourPerQuality_ = 0, courage_ = 0, fullTickets_ = 0;
  int cheapFrom_ = 0, cheapTo_ = -1, doubleFrom_ = 0, doubleTo_ = -1;  // hours, both ends in
  int crystalCap_ = 0;
  std::int64_t honorMarks_ = 0;
  std::int64_t nextAttackerId_ = 5001;
  std::optional<std::int64_t> fighting_;
  std::vector<Attacker> attackers_;
};

}  // namespace devserver
