#pragma once

#include "PlayerGoods.h"

#include "ServerRules.h"
#include "pro_formation.pb.h"
#include "pro_friend.pb.h"
#include "pro_hero.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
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
    bool account = false;                           // a player who logs in, not a sample friend
  };

  // The card of a player who logs in (the second account) while he is the sample player's
  // friend, or nothing: such a friend is visited and worshipped like a sample one, on a lineup
  // made for him the first time his home is asked for.
  using AccountFriend = std::function<std::optional<pro_common::PlayerCard>(std::int64_t playerId)>;
  // Told of the prestige a visit or a worship gives a friend, so that his card says it.
  using PrestigeRaised = std::function<void(std::int64_t playerId, int added)>;

  struct Battles {
    const TableStageBattles* tables = nullptr;  // null: sparring is refused
    LineupService* lineup = nullptr;
    std::function<std::int64_t()> nextSeed;
  };

  FriendService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
                std::function<std::int64_t()> clock, Battles battles);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  void setAccountFriends(AccountFriend lookup) { accountFriend_ = std::move(lookup); }
  void setOnPrestige(PrestigeRaised raised) { prestigeRaised_ = std::move(raised); }

  std::vector<SampleFriend>& friends() { return friends_; }
  int visitsToday() const { return static_cast<int>(visited_.size()); }
  int worshipsToday() const { return worships_; }

 private:
  void cultHeroData(std::string_view body, const Send& send);
  void detail(std::string_view body, const Send& send);
  void visit(std::string_view body, const Send& send);
  void sparring(std::string_view body, const Send& send);
  void worship(std::string_view body, const Send& send);
  void fastVisit(const Send& send);
  // A visit of a friend who can be visited today: booked, his prestige raised, the reward given.
  void bookVisit(SampleFriend& f, const Send& send);
  // The friend of that id: a sample friend, or a player who logs in and is a friend now.
  SampleFriend* find(std::int64_t playerId);
  void raisePrestige(SampleFriend& f, int added);
  // Starts a new day's counters when the server day changed.
  void rollDay();

  const pro_common::PlayerInfo& player_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  Battles battles_;
  nlohmann::json consts_, levels_, rewards_, cultCosts_;
  std::vector<SampleFriend> friends_;
  int prestigePerVisit_ = 0;  // st_server_rules
  AccountFriend accountFriend_;
  PrestigeRaised prestigeRaised_;
  std::int64_t day_ = -1;
  std::vector<std::int64_t> visited_;  // today, in visiting order
  int worships_ = 0;                   // free worships today
};

}  // namespace devserver
