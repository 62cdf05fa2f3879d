#pragma once

#include "PlayerGoods.h"
#include "ServerDay.h"
#include "ServerRules.h"

#include "common.pb.h"
#include "pro_guild.pb.h"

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

// The leagues of the local server: their members and ranks, the join requests, the day's
// donations and chests (per member and server day, UTC+8), the league skills and the
// contributions that pay for them. The sample player is the chairman of a league with a vice
// chairman, two members and two players waiting; the second account belongs to no league; a
// few leagues of sample players fill the list. What the Parts let only a rank do, the server
// checks here.
//
// Refusals: an action the player's rank may not take, an unknown member or a second request
// ERROR_REQ_ID; a name that is empty, too long, has control characters or is taken NAME_ERROR;
// a notice too long or with control characters WORD_ERROR; an unknown league GUILD_NOT_EXIST;
// a full league, too little contribution or a level outside 1-100 ERROR_NUMBER; too few
// diamonds DIAMOND_NOTENOUGH, too little gold GOLD_NOTENOUGH; a second donation of the day
// TIME_EXCEED; a chest claimed today REWARD_HAS_BEEN_GOT; a skill at its cap, a research above
// the league's level or a chest below its threshold LEVEL_NOTENOUGH.
class LeagueService {
 public:
  static constexpr std::size_t kNameMaxLetters = 12;
  static constexpr std::size_t kNoticeMaxLetters = 200;
  static constexpr std::size_t kSearchMaxLetters = 24;
  static constexpr std::int64_t kFirstLeagueId = 7001;

  using PushTo = std::function<void(std::int64_t playerId, std::uint32_t cmd, const google::protobuf::Message* msg)>;
  struct Hooks {
    PlayerGoods* goods = nullptr;  // the sample player's purse; other accounts keep their own here
    std::function<std::int64_t()> clock;
    PushTo pushTo;
    std::function<bool(std::int64_t playerId)> online;
    // Tells the chat who belongs to which league.
    std::function<void(std::int64_t playerId, std::int64_t guildId, const std::string& name)> setGuild;
    // The power of an account's lineup as the client reckons it; the accounts' cards show it.
    std::function<std::int64_t(std::int64_t playerId)> power;
  };

  struct Member {
    std::int64_t guild = 0;
    int rank = 1;  // 3 chairman, 2 vice chairman, 1 member
    std::int64_t today = 0, total = 0;
    std::int64_t personal = 0;  // contribution to spend on skills
    int donateType = 0;
    std::set<int> chests;       // claimed today
    std::int64_t day = -1;      // the server day of the counts above
    std::map<int, int> learned; // skill class -> level
    std::int64_t lastLeave = 0;
  };
  struct League {
    std::int64_t id = 0;
    std::string name, notice;
    int level = 1, icon = 1, autoAccept = -1;
    std::int64_t exp = 0, contribution = 0;
    std::map<int, int> researched;  // skill class -> cap
    std::vector<std::int64_t> applicants;
    int progress = 0, donors = 0;
    std::int64_t day = -1;
  };

  LeagueService(Hooks hooks, const pro_common::PlayerInfo& sample, const pro_common::PlayerInfo& second,
                const std::string& tablesFolder, const ServerRules& rules, bool sampleLeague = true);

  bool handle(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send);

  const League* league(std::int64_t id) const;
  const League* leagueOf(std::int64_t playerId) const;
  Member* member(std::int64_t playerId);
  // The members of a league, chairman first.
  std::vector<std::int64_t> membersOf(std::int64_t guildId) const;
  std::int64_t purse(std::int64_t playerId, std::int64_t item) const;
  const std::map<std::int64_t, League>& leagues() const { return leagues_; }
  // The leagues the player has applied to and that have not answered.
  std::vector<std::int64_t> applicationsOf(std::int64_t playerId) const;
  // Takes the player's application back; false when there was none.
  bool withdraw(std::int64_t playerId, std::int64_t guildId);
  void setNotice(std::int64_t guildId, const std::string& notice);
  pro_guild::GuildInfo guildInfo(const League& league, std::int64_t viewer) const;
  // A player as the league lists show them (name, level, power, head, league name).
  pro_common::PlayerCard card(std::int64_t playerId) const;
  int maxPeople(int level) const;
  // Takes a price from the player's purse; false when it holds too little.
  bool pay(std::int64_t playerId, std::int64_t item, std::int64_t amount, const Send& send);
  // Gives the sample player (whose purse is the goods) or another account what a reward grants.
  void grant(std::int64_t playerId, std::int64_t item, std::int64_t amount, const Send& send);

 private:
  ServerRules rules_;  // the server's own numbers of play
  int topPlayerLevel_ = 0;  // st_const_data player_max_level: the highest auto-accept level
  using Handler = void (LeagueService::*)(std::int64_t me, std::string_view body, const Send& send);
  static const std::map<std::uint32_t, Handler>& handlers();

  void info(std::int64_t me, std::string_view body, const Send& send);
  void memberList(std::int64_t me, std::string_view body, const Send& send);
  void requestList(std::int64_t me, std::string_view body, const Send& send);
  void list(std::int64_t me, std::string_view body, const Send& send);
  void search(std::int64_t me, std::string_view body, const Send& send);
  void apply(std::int64_t me, std::string_view body, const Send& send);
  void create(std::int64_t me, std::string_view body, const Send& send);
  void rename(std::int64_t me, std::string_view body, const Send& send);
  void permission(std::int64_t me, std::string_view body, const Send& send);
  void kick(std::int64_t me, std::string_view body, const Send& send);
  void replace(std::int64_t me, std::string_view body, const Send& send);
  void learn(std::int64_t me, std::string_view body, const Send& send);
  void research(std::int64_t me, std::string_view body, const Send& send);
  void dissolve(std::int64_t me, std::string_view body, const Send& send);
  void quit(std::int64_t me, std::string_view body, const Send& send);
  void notice(std::int64_t me, std::string_view body, const Send& send);
  void donate(std::int64_t me, std::string_view body, const Send& send);
  void chest(std::int64_t me, std::string_view body, const Send& send);
  void deal(std::int64_t me, std::string_view body, const Send& send);
  void autoAccept(std::int64_t me, std::string_view body, const Send& send);

  League* mutableLeague(std::int64_t id);
  League* mutableLeagueOf(std::int64_t playerId);
  pro_guild::MyGuildInfo myGuild(std::int64_t playerId);
  int nameRefusal(const std::string& name) const;
  void join(std::int64_t playerId, League& league, int rank);
  void leave(std::int64_t playerId);
  void rollDay(Member& m);
  void rollDay(League& l);
  const nlohmann::json* skillRow(int skillClass, int level) const;

  Hooks hooks_;
  nlohmann::json guildTable_, skillTable_, rewardTable_;
  std::map<std::int64_t, League> leagues_;
  std::map<std::int64_t, Member> members_;
  std::map<std::int64_t, pro_common::PlayerCard> people_;
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> purses_;  // (player, item) -> count
  std::int64_t sample_ = 0;
  std::set<std::int64_t> accounts_;  // the players who log in here: the sample and the second
  std::int64_t nextId_ = kFirstLeagueId + 10;
};

}  // namespace devserver
