#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"

#include "app/records/Friends/WorldTalkRules.h"


#include "common.pb.h"
#include "pro_chat.pb.h"
#include "pro_friend.pb.h"
#include "pro_mail.pb.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The social world of the local server: who is whose friend, who blocked whom, the friend
// requests waiting, the vigor gifts of the server day (UTC+8; each receipt the rule's vigor, at
// most the rule's receipts a day), the mail boxes and the world and league chat. Two accounts log in (the sample
// player and a second one); the other people are sample players who never log in. What one
// account does to the other reaches it as the push a real server sends, when it is connected.
class SocialService {
 public:
  static constexpr std::size_t kLetterMaxLetters = 200;
  static constexpr std::size_t kTalkMaxLetters = app::kWorldTalkMaxLetters;
  static constexpr std::size_t kWorldLinesKept = 30;

  using PushTo = std::function<void(std::int64_t playerId, std::uint32_t cmd, const google::protobuf::Message* msg)>;
  struct Hooks {
    PlayerGoods* goods = nullptr;  // the rewards of claimed mail and received vigor go here
    std::function<std::int64_t()> clock;
    PushTo pushTo;
    std::function<bool(std::int64_t playerId)> online;
    // The live record of a sample friend (its visit and worship marks), if it is one.
    std::function<const pro_friend::FriendEntry*(std::int64_t playerId)> sampleEntry;
    ServerRules rules;  // the server's rules of the vigor gifts
  };

  struct Account {
    std::set<std::int64_t> friends;  // in no order the client relies on
    std::vector<std::int64_t> blocked;
    std::set<std::int64_t> givenToday;        // friends given a gift this server day
    std::vector<std::int64_t> giftsWaiting;   // friends whose gift waits, in arrival order
    int receivedToday = 0;
    std::int64_t day = -1;
    std::vector<pro_mail::MailInfo> mails;
  };

  // `sample` and `second` are the two accounts; `sampleFriends` the cards of the sample
  // player's friends who never log in.
  SocialService(Hooks hooks, const pro_common::PlayerInfo& sample, const pro_common::PlayerInfo& second,
                const std::vector<pro_common::PlayerCard>& sampleFriends);

  // Serves a request of `playerId`'s client; false when the command is not social.
  bool handle(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send);

  Account* account(std::int64_t playerId);
  const std::vector<std::int64_t>& requestsTo(std::int64_t playerId) { return requestsTo_[playerId]; }
  const std::deque<pro_chat::chat_message>& worldChat() const { return world_; }
  // A player's card as others see it (online state included).
  pro_common::PlayerCard cardOf(std::int64_t playerId) const;
  // A player the boards show (an arena rival): their card can be looked at from any board row.
  void know(const pro_common::PlayerCard& card);
  // A visit or a worship gave the player prestige.
  void addPrestige(std::int64_t playerId, int added);
  // Sets a player's league (0 for none), as the league service does.
  void setGuild(std::int64_t playerId, std::int64_t guildId, const std::string& guildName);
  // The player of that name, if someone here holds it.
  std::optional<std::int64_t> idByName(const std::string& name) const;

 private:
  using Handler = void (SocialService::*)(std::int64_t me, std::string_view body, const Send& send);
  static const std::map<std::uint32_t, Handler>& handlers();

  void friendList(std::int64_t me, std::string_view body, const Send& send);
  void requestList(std::int64_t me, std::string_view body, const Send& send);
  void recommend(std::int64_t me, std::string_view body, const Send& send);
  void request(std::int64_t me, std::string_view body, const Send& send);
  void response(std::int64_t me, std::string_view body, const Send& send);
  void refuseAll(std::int64_t me, std::string_view body, const Send& send);
  void remove(std::int64_t me, std::string_view body, const Send& send);
  void ban(std::int64_t me, std::string_view body, const Send& send);
  void unban(std::int64_t me, std::string_view body, const Send& send);
  void giveVigor(std::int64_t me, std::string_view body, const Send& send);
  void receiveVigor(std::int64_t me, std::string_view body, const Send& send);
  void receiveAllVigor(std::int64_t me, std::string_view body, const Send& send);
  void simpleInfo(std::int64_t me, std::string_view body, const Send& send);
  void mailList(std::int64_t me, std::string_view body, const Send& send);
  void mailReward(std::int64_t me, std::string_view body, const Send& send);
  void allMailReward(std::int64_t me, std::string_view body, const Send& send);
  void readMail(std::int64_t me, std::string_view body, const Send& send);
  void deleteMail(std::int64_t me, std::string_view body, const Send& send);
  void sendMail(std::int64_t me, std::string_view body, const Send& send);
  void worldMessages(std::int64_t me, std::string_view body, const Send& send);
  void guildMessages(std::int64_t me, std::string_view body, const Send& send);
  void sendToWorld(std::int64_t me, std::string_view body, const Send& send);
  void sendToGuild(std::int64_t me, std::string_view body, const Send& send);
  // A report of another player's chat: 0 taken, 1 refused (no such player, the reporter
  // himself, or reported already), 2 refused because the player is a VIP above level 1.
  void mutePlayer(std::int64_t me, std::string_view body, const Send& send);

  // The entry of `other` as `viewer` sees it (gift marks, online state, visit marks).
  pro_friend::FriendEntry entryOf(std::int64_t viewer, std::int64_t other);
  bool known(std::int64_t playerId) const { return people_.count(playerId) != 0; }
  void unfriend(std::int64_t a, std::int64_t b);
  void rollDay(Account& account);
  // The line `me` says, or the result code refusing it.
  int makeLine(std::int64_t me, const std::string& talk, pro_chat::chat_message& line) const;

  Hooks hooks_;
  ServerRules rules_;  // the server's own numbers of play
  std::map<std::int64_t, pro_common::PlayerCard> people_;
  std::map<std::int64_t, Account> accounts_;
  std::map<std::int64_t, std::vector<std::int64_t>> requestsTo_;  // target -> senders, oldest first
  std::map<std::int64_t, std::int64_t> lastOffline_;
  std::map<std::int64_t, std::int64_t> guildOf_;
  std::map<std::int64_t, std::int64_t> lastWorldTalk_;
  std::map<std::int64_t, std::set<std::int64_t>> reported_;  // reporter -> the players he reported
  std::deque<pro_chat::chat_message> world_;
  std::map<std::int64_t, std::deque<pro_chat::chat_message>> guildChat_;
  std::int64_t nextMailId_ = 9001;
};

}  // namespace devserver
