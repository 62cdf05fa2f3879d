#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include "pro_fightback.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pro_red_point {
class SHaveRedPoint;
}

namespace devserver {

// The counter-attack: the player's row of six territories and the friends' rows. A territory
// is conquered in order, at its st_fight_back level, by a battle against its monster group
// that the server decides on its seed; the conquest pays the territory's `finish_reward`. A
// conquered territory sends one pet on a patrol of 4, 8 or 12 hours in one of three grades
// (VIP 0, 3 and 7; 2 vigor, 30 or 60 diamonds an hour, taken and pushed before the reply; these
// and the ticks are st_server_rules'); its events are fixed at the start, one find at every
// tick and a riot at the second, and the finds reached by the end are paid when the player
// collects after it. A friend may put down a riot under way, a few times a day. Every refusal
// has a result code.
class FightBackService {
 public:
  static constexpr int kTerritories = 6;
  static constexpr int kPatrolGrades = 3, kPatrolLengths = 3;  // the patrol's modes and time types

  struct Map {
    std::string owner;
    std::map<int, pro_fightback::CityData> cities;  // by territory number
  };
  struct Hooks {
    // The player's friends as id, name and head pet.
    std::function<std::vector<pro_common::PlayerCard>()> friends;
    // A battle of the saved lineup against a monster group on a seed: whether it wins; unset
    // when the battle cannot be fought.
    std::function<std::optional<bool>(int monsterGroup, std::int64_t seed)> decide;
    std::function<std::int64_t()> nextSeed;
    // The player's pets by static id (a patrol may send only an owned pet).
    std::function<bool(std::int64_t staticId)> ownsPet;
  };

  FightBackService(pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                   const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock, Hooks hooks);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The mode's red points in the reply to CHaveRedPoint.
  void addRedPointsTo(pro_red_point::SHaveRedPoint& reply) const;

  // The state, for tests and the sample world.
  Map& own() { return own_; }
  std::map<std::int64_t, Map>& friendMaps() { return friends_; }
  int helpsLeft() const { return helpsLeft_; }
  int helpsADay() const { return helpsADay_; }
  // A patrol of a conquered territory with its events fixed from `start`.
  void startPatrol(pro_fightback::CityData& city, int heroId, int timeType, int mode, std::int64_t start);

 private:
  void data(std::string_view body, const Send& send);
  void friendList(const Send& send);
  void occupy(std::string_view body, const Send& send);
  void patrol(std::string_view body, const Send& send);
  void finish(std::string_view body, const Send& send);
  void help(std::string_view body, const Send& send);
  // The record as the client sees it now: the riot flag follows the events reached.
  pro_fightback::CityData shown(const pro_fightback::CityData& city) const;
  bool riotUnderWay(const pro_fightback::CityData& city) const;
  bool anyFriendRiot() const;
  void rollDay();
  // A patrol's hours by its time type (0 for none) and its grade by its mode (null for none).
  struct PatrolGrade {
    std::int64_t tickSeconds = 0, vip = 0, pricePerHour = 0;  // vigor for the first grade, diamonds after
  };
  std::int64_t hoursOf(int timeType) const;
  const PatrolGrade* gradeOf(int mode) const;

  pro_common::PlayerInfo& player_;
  const pro_common::VipInfo& vip_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Hooks hooks_;
  nlohmann::json territories_, rewards_, pools_, heroes_;
  Map own_;
  std::map<std::int64_t, Map> friends_;
  ServerDay day_;
  int helpsADay_ = 0;  // st_server_rules
  struct {
    std::int64_t hoursPerLength = 0, riotTick = 0, surpriseEvery = 1, chipEvery = 1;
    std::array<PatrolGrade, kPatrolGrades> grades{};
  } patrol_;  // st_server_rules
  int helpsLeft_ = 0;
};

}  // namespace devserver
