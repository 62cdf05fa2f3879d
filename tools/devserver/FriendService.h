#pragma once

#include "PlayerGoods.h"

#include "pro_formation.pb.h"
#include "pro_friend.pb.h"
#include "pro_hero.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class LineupService;
class TableStageBattles;

// The sample player's friends and the visits to their homes (the lists themselves are the
// social service's): today's visit
// and worship counters, a friend's lineup with its worship states and slots, the daily visit
// (one per friend and day, at most "friend_visit_max" a day, rewarded with the player level's
// "friend_visit_reward"; the quick visit books every friend still open), the worship of a
// lineup pet (free, at most "mobai_times" a day, then once for diamonds) and
// "friend_visit_reward") and the sparring fight, decided here and handed over as a replay.
class FriendService {
 public:
  struct SampleFriend {
    pro_friend::FriendEntry entry;
    std::vector<pro_hero::heroProto> pets;          // the lineup's pets
    std::vector<pro_formation::TFData> formation;   // their slots
    std::vector<int> worship;                       // worship state of each pet, same order
  };

  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: sparring is refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
  };

  FriendService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder,
                std::function<std::int64_t()> clock, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  std::vector<SampleFriend>& friends() { return friends_; }
  int visitsToday() const { return static_cast<int>(visited_.size()); }
  int worshipsToday() const { return worships_; }

 private:
  void cultHeroData(std::string_view body, const Send& send) const;
  void detail(std::string_view body, const Send& send) const;
  void visit(std::string_view body, const Send& send);
  void sparring(std::string_view body, const Send& send) const;
  void worship(std::string_view body, const Send& send);
  void fastVisit(const Send& send);
  // A visit of a friend who can be visited today: booked, his prestige raised, the reward given.
  void bookVisit(SampleFriend& f, const Send& send);
  const SampleFriend* find(std::int64_t playerId) const;
  // Starts a new day's counters when the server day changed.
  void rollDay();

  const pro_common::PlayerInfo& player_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  nlohmann::json consts_, levels_, rewards_, cultCosts_;
  std::vector<SampleFriend> friends_;
  std::int64_t day_ = -1;
  std::vector<std::int64_t> visited_;  // today, in visiting order
  int worships_ = 0;                   // free worships today
};

}  // namespace devserver
