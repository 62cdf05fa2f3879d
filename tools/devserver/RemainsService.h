#pragma once

#include "PlayerGoods.h"
#include "SampleLineup.h"
#include "ServerDay.h"
#include "ServerRules.h"
#include "StageBattles.h"

#include "pro_battle_record.pb.h"
#include "pro_tollgate.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class TableStageBattles;

// The strategy hub's remains: seven sites (domain ids 101 to 107); a search with a lineup of
// a master and five servants takes a free site or finds its holder, whom the player may rob
// (five robs a server day, breaking a protection for 100 diamonds). A held site yields its
// prop_number of st_explore for every full ten minutes, once more for every ten minutes spent
// under protection (one protection item buys an hour; none that would end at 21:00 or later);
// leaving pays nine tenths of it. No search or rob after 21:00. The chests are opened with
// their keys (st_explore_chest), up to 500 times a request.
class RemainsService {
 public:
  struct Battles {
    const TableStageBattles* tables = nullptr;
    std::function<std::int64_t()> nextSeed;
  };
  static constexpr std::int64_t kProtectItem = 30043;

  RemainsService(const pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                 const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  bool holds(int domain) const { return sites_.count(domain) > 0; }
  const pro_tollgate::ExploreData* site(int domain) const;
  int robTimes() const { return robTimes_; }
  bool hasHolder(int domain) const { return holders_.count(domain) > 0; }
  // Whether `team` would win a rob of the holder of `domain` on `seed`; nothing when no fight
  // can be made (no holder, no battle tables).
  std::optional<bool> wouldWin(int domain, const pro_tollgate::DomainTeam& team, std::int64_t seed) const;
  // The holder of a site leaves it (a rob then finds nobody there).
  void holderLeaves(int domain) { holders_.erase(domain); }
  // The day's robs as another device of the same account left them.
  void setRobTimes(int times) { robTimes_ = times; }
  int robsADay() const { return robsADay_; }

 private:
  struct Holder {
    pro_tollgate::DomainHolder record;
    SampleLineup lineup;
  };
  // A rob's battle: the team's servants as the detail set them up against the holder.
  struct RobFight {
    std::vector<fight::HeroRecord> our, theirs;
    StageBattles::Outcome outcome;
  };
  std::optional<RobFight> robFight(const Holder& holder, const pro_tollgate::DomainTeam& team, std::int64_t seed) const;
  void data(const Send& send) const;
  void search(std::string_view body, const Send& send);
  void rob(std::string_view body, const Send& send);
  void buyProtect(std::string_view body, const Send& send);
  void changeTeam(std::string_view body, const Send& send);
  void leave(std::string_view body, const Send& send);
  void openChest(std::string_view body, const Send& send);
  bool validTeam(const pro_tollgate::DomainTeam& team) const;
  bool closed() const;
  std::int64_t now() const { return clock_ ? clock_() : 0; }
  std::int64_t benefit(int domain, std::int64_t start, std::int64_t protectStart, int hours, int totalMin) const;
  std::int64_t propOf(int domain) const;
  void take(int domain, const pro_tollgate::DomainTeam& team);

  const pro_common::PlayerInfo& player_;
  const pro_common::VipInfo& vip_;
  PlayerGoods& goods_;
  nlohmann::json sitesTable_;
  nlohmann::json chests_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  ServerDay day_;
  std::map<int, pro_tollgate::ExploreData> sites_;
  std::map<int, Holder> holders_;
  int robTimes_ = 0;
  int robsADay_ = 0;  // st_server_rules
  std::int64_t breakPrice_ = 0;  // st_server_rules
  std::int64_t mostOpenings_ = 0;  // st_server_rules: the most chests one request opens
  std::optional<int> searched_;  // the site of the last search that found a holder
};

}  // namespace devserver
