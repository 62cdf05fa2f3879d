/*
 * Answers the friend, mail and chat commands of a small shared world of players, from state kept
 * in the service's own members. handle() is the way in: it finds the handler of a command, makes
 * sure the caller has an account, starts a new day's counters if due, and then runs the handler,
 * which changes the state and sends its reply. The handlers count on that order and dereference
 * the caller's account without a test. people_ holds the cards of known persons, while accounts_
 * holds friends, gifts and mails for those with a social life of their own; a person may have a
 * card and no account. What concerns another player goes out through hooks_.pushTo, and rewards go
 * through hooks_.goods.
 */
#include "SocialService.h"
#include "ItemIds.h"
#include "TextChecks.h"

#include "TableRows.h"

#include "app/records/Friends/WorldTalkRules.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"
#include "pro_rank.pb.h"

#include <algorithm>
#include <limits>

namespace devserver {

namespace {

constexpr std::int64_t kWorldTalkPause = app::kWorldTalkPauseSeconds;  // seconds between free world lines
constexpr std::int64_t kPaidTalkPrice = app::kPaidWorldTalkDiamonds;   // diamonds of a line sent within the pause
// The id passed to the player's goods, as a PlayerGoods::kItem, when a friend's gift is received.
constexpr std::int64_t kVigor = 4;

// Text without a single byte is blank too, since all_of holds for an empty range. Besides the
// space, the range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Words no line may carry (a stand-in for the live server's list).
bool badWords(const std::string& text) {
  // The search is for the bytes of the word anywhere in the line, so a word inside a longer one is
  // caught as well, and letter case counts.
  for (const char* word : {"髒話", "fuck"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

// Hero and VIP level are derived from the id, so a stranger looks the same at each start. Id 20005
// gives hero 60 + 1 = 61 (20005 % 6 is 1) and VIP 7 (20005 % 9 is 7); id 20007 gives hero 63 and
// VIP 0.
pro_common::PlayerCard stranger(std::int64_t id, const char* name, int level, std::int64_t power, const char* guild) {
  pro_common::PlayerCard card;
  card.set_player_id(id);
  card.set_hero_id(60 + static_cast<int>(id % 6));
  card.set_name(name);
  card.set_level(level);
  card.set_vip(static_cast<int>(id % 9));
  card.set_power(power);
  card.set_guild_name(guild);
  return card;
}

// Builds the card others see of an account from its player info. Hero 60 and VIP 0 are fixed, and
// power follows the level: level 30 gives 40000 + 500 x 30 = 55000. The product is taken in 64
// bits, so a huge level is cut down to the field's maximum instead of overflowing before the
// comparison.
pro_common::PlayerCard accountCard(const pro_common::PlayerInfo& info) {
  pro_common::PlayerCard card;
  card.set_player_id(info.player_id());
  card.set_hero_id(60);
  card.set_name(info.name());
  card.set_level(info.level());
  card.set_vip(0);
  // A stored level may be anything a login carried; the card's power stays within its field.
  card.set_power(static_cast<std::int32_t>(
      std::min<std::int64_t>(40000 + 500LL * info.level(), std::numeric_limits<std::int32_t>::max())));
  card.set_prestige(info.prestige());
  return card;
}

// Item and number are narrowed to the 32 bits of their fields, so callers must pass values that
// fit.
pro_common::RewardInfo reward(int type, std::int64_t item, std::int64_t number) {
  pro_common::RewardInfo r;
  r.set_reward_type(type);
  r.set_item_id(static_cast<std::int32_t>(item));
  r.set_number(static_cast<std::int32_t>(number));
  return r;
}

}  // namespace

// Fills the world with its starting state: cards and accounts for the two players, and friends,
// gifts, a request and mails for the first one. rules_ reads from hooks_ because the parameter has
// already been moved from, so hooks_ must be declared before rules_ in the class.
SocialService::SocialService(Hooks hooks, const pro_common::PlayerInfo& sample, const pro_common::PlayerInfo& second,
                             const std::vector<pro_common::PlayerCard>& sampleFriends)
    : hooks_(std::move(hooks)), rules_(hooks_.rules) {
  const std::int64_t me = sample.player_id(), other = second.player_id();
  const std::int64_t now = hooks_.clock();
  people_[me] = accountCard(sample);
  people_[other] = accountCard(second);
  Account& mine = accounts_[me];
  Account& theirs = accounts_[other];
  // Spreads the friends' last visits: the first was away for 3 hours, the second for 27, the third
  // for 243 (about ten days), so the list shows quite different ages.
  std::int64_t away = 3 * 3600;
  for (const auto& card : sampleFriends) {
    people_[card.player_id()] = card;
    mine.friends.insert(card.player_id());
    lastOffline_[card.player_id()] = now - away;
    away *= 9;
  }
  // Someone the player blocked, two players to recommend and one request waiting.
  for (const auto& card : {stranger(20004, "路人甲", 22, 15800, ""), stranger(20005, "風之旅者", 31, 42100, "星辰盟"),
                           stranger(20006, "小雨", 26, 23950, ""), stranger(20007, "鐵壁阿強", 45, 99100, "鋼鐵之心")}) {
    people_[card.player_id()] = card;
    lastOffline_[card.player_id()] = now - 600;
  }
  // recommend() leaves out blocked persons and those with a request waiting, so of the four
  // strangers 20005 and 20007 remain on offer at the start.
  mine.blocked.push_back(20004);
  requestsTo_[me].push_back(20006);
  // Gifts wait from the first and the third friend, so a list of three shows friends with and
  // without a gift to collect. The size tests keep a shorter list from being read past its end.
  if (!sampleFriends.empty()) mine.giftsWaiting.push_back(sampleFriends.front().player_id());
  if (sampleFriends.size() > 2) mine.giftsWaiting.push_back(sampleFriends[2].player_id());
  mine.receivedToday = 3;
  // The day must be set along with the count: with another day in the account, the first command
  // would make rollDay() put the 3 receipts back to 0.
  mine.day = serverDay(now);
  theirs.day = serverDay(now);

  // Puts a mail in the first player's box. A sender id of 0 stands for the system and leaves the
  // field unset.
  auto mail = [&](const std::string& title, const std::string& sender, std::int64_t from, int head,
                  const std::string& text, std::vector<pro_common::RewardInfo> rewards, bool read) {
    pro_mail::MailInfo m;
    m.set_mail_id(nextMailId_++);
    m.set_title(title);
    m.set_sender(sender);
    if (from != 0) m.set_sender_player_id(from);
    m.set_hero_config_id(head);
    // The mail is not in the box yet, so the size counts the earlier ones: the first mail is dated
    // one day back, the second two days, the fifth five. A new call added at the end is thus the
    // oldest.
    m.set_time(now - 86400 * static_cast<std::int64_t>(mine.mails.size() + 1));
    m.set_context(text);
    for (auto& r : rewards) *m.add_rewards() = r;
    m.set_is_read(read);
    mine.mails.push_back(std::move(m));
  };
  mail("每日登入獎勵", "系統", 0, 60, "感謝您每天的陪伴，請收下今天的金幣。", {reward(1, 1, 5000)}, false);
  mail("維護補償", "系統", 0, 60, "伺服器維護造成不便，敬請見諒。", {reward(1, 2, 100), reward(1, 3, 60), reward(1, 1, 20000)}, false);
  mail("冒險禮袋", "系統", 0, 60, "冒險者的獎勵袋，打開看看吧。", {reward(1, 10014, 1)}, false);
  mail("系統公告", "系統", 0, 60, "新的活動即將開放，敬請期待！", {}, false);
  if (!sampleFriends.empty())
    mail("私信", sampleFriends.front().name(), sampleFriends.front().player_id(), sampleFriends.front().hero_id(),
         "明天一起去打世界首領嗎？", {}, true);
}

// Null for a person known by card alone, such as a sample friend or a stranger, so code that
// reaches for another player's account must test the result. For the caller of a command handle()
// has made one.
SocialService::Account* SocialService::account(std::int64_t playerId) {
  auto it = accounts_.find(playerId);
  return it == accounts_.end() ? nullptr : &it->second;
}

// Adds a person to the world by card, without an account, as last seen ten minutes ago. A card
// already held is kept as it is, so calling this again neither refreshes the card nor moves the
// last visit.
void SocialService::know(const pro_common::PlayerCard& card) {
  if (people_.count(card.player_id()) != 0) return;
  people_[card.player_id()] = card;
  lastOffline_[card.player_id()] = hooks_.clock() - 600;
}

// Adds to the prestige on the person's card; an id without a card is ignored.
void SocialService::addPrestige(std::int64_t playerId, int added) {
  if (auto it = people_.find(playerId); it != people_.end()) it->second.set_prestige(it->second.prestige() + added);
}

// Records the guild even for a person without a card. An id of 0 or less means no guild and
// empties the name on the card, but the entry in guildOf_ stays, so readers must test for an id
// above 0 and not just for an entry.
void SocialService::setGuild(std::int64_t playerId, std::int64_t guildId, const std::string& guildName) {
  guildOf_[playerId] = guildId;
  if (auto it = people_.find(playerId); it != people_.end()) it->second.set_guild_name(guildId > 0 ? guildName : "");
}

// The table is built once, at the first call, and shared by all instances. A new command needs its
// row here, or handle() reports it as not its own.
const std::map<std::uint32_t, SocialService::Handler>& SocialService::handlers() {
  static const std::map<std::uint32_t, Handler> table = {
      {game_cmd::CFriendList, &SocialService::friendList},
      {game_cmd::CFriendRequestList, &SocialService::requestList},
      {game_cmd::CFriendRecommend, &SocialService::recommend},
      {game_cmd::CFriendRequest, &SocialService::request},
      {game_cmd::CFriendResponse, &SocialService::response},
      {game_cmd::CFriendRefuseAll, &SocialService::refuseAll},
      {game_cmd::CFriendRemove, &SocialService::remove},
      {game_cmd::CFriendBan, &SocialService::ban},
      {game_cmd::CFriendUnban, &SocialService::unban},
      {game_cmd::CFriendGiveVigor, &SocialService::giveVigor},
      {game_cmd::CFriendReciveVigor, &SocialService::receiveVigor},
      {game_cmd::CFriendReciveAllVigor, &SocialService::receiveAllVigor},
      {game_cmd::CGetPlayerSimpleInfo, &SocialService::simpleInfo},
      {game_cmd::CMailList, &SocialService::mailList},
      {game_cmd::CGetMailReward, &SocialService::mailReward},
      {game_cmd::CGetAllMailReward, &SocialService::allMailReward},
      {game_cmd::CReadMail, &SocialService::readMail},
      {game_cmd::CDeleteMail, &SocialService::deleteMail},
      {game_cmd::CSendMail, &SocialService::sendMail},
      {game_cmd::CGetLoginWorldMessage, &SocialService::worldMessages},
      {game_cmd::CGetLoginGuildMessage, &SocialService::guildMessages},
      {game_cmd::CSendToWorld, &SocialService::sendToWorld},
      {game_cmd::CSendToGuild, &SocialService::sendToGuild},
      {game_cmd::CMutePlayer, &SocialService::mutePlayer},
  };
  return table;
}

// Returns false for a command outside the table, before anything is changed, so the caller can
// offer it elsewhere. True means that a handler ran, even if its reply was a refusal.
bool SocialService::handle(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send) {
  const auto it = handlers().find(cmd);
  if (it == handlers().end()) return false;
  // A player this world does not know (a freshly created one) gets an empty social life.
  if (!account(playerId)) {
    // A card that know() brought earlier is kept and just gets its id set again. A card made here
    // has no name, which keeps the player out of recommend() and idByName().
    people_[playerId].set_player_id(playerId);
    accounts_[playerId];
  }
  // Must come before the handler, which reads the gift counters as today's. The account exists by
  // now, so the dereference holds.
  rollDay(*account(playerId));
  (this->*(it->second))(playerId, body, send);
  return true;
}

// Resets the daily gift counters at the first command of a new server day, so no timer is needed.
// Gifts not yet collected stay in giftsWaiting and can be taken on a later day.
void SocialService::rollDay(Account& account) {
  const std::int64_t today = serverDay(hooks_.clock());
  if (account.day == today) return;
  account.day = today;
  account.givenToday.clear();
  account.receivedToday = 0;
}

// The card as shown right now: a copy whose last_offline is set afresh, whatever the stored card
// says. 0 marks a person online; otherwise it is the recorded time, or one minute ago if there is
// none. Without an online hook nobody counts as online, and an unknown id gives a card that is
// empty but for this time.
pro_common::PlayerCard SocialService::cardOf(std::int64_t playerId) const {
  auto it = people_.find(playerId);
  pro_common::PlayerCard card = it == people_.end() ? pro_common::PlayerCard() : it->second;
  if (hooks_.online && hooks_.online(playerId)) {
    card.set_last_offline(0);
  } else if (auto off = lastOffline_.find(playerId); off != lastOffline_.end()) {
    card.set_last_offline(off->second);
  } else {
    card.set_last_offline(hooks_.clock() - 60);
  }
  return card;
}

// Describes one person as a friend of the viewer. The sample entry is copied first because the
// assignment replaces the whole message; the card and the two gift flags then overwrite its values
// with the current ones.
pro_friend::FriendEntry SocialService::entryOf(std::int64_t viewer, std::int64_t other) {
  pro_friend::FriendEntry entry;
  if (hooks_.sampleEntry)
    if (const auto* sample = hooks_.sampleEntry(other)) entry = *sample;
  *entry.mutable_player_info() = cardOf(other);
  if (const Account* mine = account(viewer)) {
    // True while the viewer has not yet given to this friend today; the flag below it is true
    // while a gift from the friend waits to be collected.
    entry.set_give_vigor(mine->givenToday.count(other) == 0);
    entry.set_get_vigor(std::find(mine->giftsWaiting.begin(), mine->giftsWaiting.end(), other) != mine->giftsWaiting.end());
  }
  return entry;
}

// Finds a person by exact name; if several share it, the first one met wins. An empty name finds
// nobody, which matters because people_ can hold cards without a name.
std::optional<std::int64_t> SocialService::idByName(const std::string& name) const {
  for (const auto& [id, card] : people_)
    if (!name.empty() && card.name() == name) return id;
  return std::nullopt;
}

// Cuts the tie in both directions, along with gifts still waiting between the two; a side without
// an account is skipped. givenToday is left alone, so two players who become friends again on the
// same day cannot give a second time. Calling it for two who are not friends changes nothing.
void SocialService::unfriend(std::int64_t a, std::int64_t b) {
  for (auto [one, two] : {std::pair{a, b}, std::pair{b, a}})
    if (Account* acc = account(one)) {
      acc->friends.erase(two);
      acc->giftsWaiting.erase(std::remove(acc->giftsWaiting.begin(), acc->giftsWaiting.end(), two), acc->giftsWaiting.end());
    }
}

// ---- friends ----

void SocialService::friendList(std::int64_t me, std::string_view, const Send& send) {
  Account& mine = *account(me);
  pro_friend::SFriendList list;
  for (std::int64_t id : mine.friends) *list.add_friends() = entryOf(me, id);
  for (std::int64_t id : mine.blocked) *list.add_black_list()->mutable_player_info() = cardOf(id);
  // The number of gifts received today, which counts towards the daily limit, not the number still
  // waiting.
  list.set_get_vigor_num(mine.receivedToday);
  send(game_cmd::SFriendList, &list);
}

void SocialService::requestList(std::int64_t me, std::string_view, const Send& send) {
  pro_friend::SFriendRequestList list;
  for (std::int64_t id : requestsTo_[me]) *list.add_friends()->mutable_player_info() = cardOf(id);
  send(game_cmd::SFriendRequestList, &list);
}

void SocialService::recommend(std::int64_t me, std::string_view, const Send& send) {
  Account& mine = *account(me);
  pro_friend::SFriendRecommend answer;
  answer.set_ret(error_message::SUCCESS);
  const auto& waiting = requestsTo_[me];
  for (const auto& [id, card] : people_) {
    const bool excluded = id == me || mine.friends.count(id) ||
                          std::count(mine.blocked.begin(), mine.blocked.end(), id) ||
                          std::count(waiting.begin(), waiting.end(), id);
    // Nameless cards belong to players handle() created on the spot, and are not offered. The
    // number of persons offered has no upper limit here.
    if (!excluded && !card.name().empty()) *answer.add_friends()->mutable_player_info() = cardOf(id);
  }
  send(game_cmd::SFriendRecommend, &answer);
}

void SocialService::request(std::int64_t me, std::string_view body, const Send& send) {
  pro_friend::CFriendRequest msg;
  pro_friend::SFriendRequest answer;
  std::optional<std::int64_t> target;
  // An id wins over a name; the name is looked up when the id is 0. A body that does not parse
  // leaves the target empty and ends as UNKNOW_PLAYER.
  if (parse(msg, body)) target = msg.player_id() != 0 ? std::optional(msg.player_id()) : idByName(msg.player_name());
  if (!target || !known(*target)) {
    answer.set_ret(error_message::UNKNOW_PLAYER);
  } else if (*target == me) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (account(me)->friends.count(*target)) {
    answer.set_ret(error_message::FRIEND_ALREADY_IS_FRIEND);
  } else {
    // A repeated request and one to a player who has blocked the sender are also answered with
    // SUCCESS, but neither is stored or pushed. The sender therefore does not learn of the block.
    answer.set_ret(error_message::SUCCESS);
    auto& waiting = requestsTo_[*target];
    const bool fresh = std::find(waiting.begin(), waiting.end(), me) == waiting.end();
    // A target with a card but no account has no block list, so the request is simply stored.
    const Account* theirs = account(*target);
    const bool blockedThere = theirs && std::count(theirs->blocked.begin(), theirs->blocked.end(), me);
    if (fresh && !blockedThere) {
      waiting.push_back(me);
      pro_friend::SFriendRequestNotify push;
      push.set_player_id(me);
      *push.add_friends()->mutable_player_info() = cardOf(me);
      if (hooks_.pushTo) hooks_.pushTo(*target, game_cmd::SFriendRequestNotify, &push);
    }
  }
  send(game_cmd::SFriendRequest, &answer);
}

void SocialService::response(std::int64_t me, std::string_view body, const Send& send) {
  pro_friend::CFriendResponse msg;
  pro_friend::SFriendResponse answer;
  auto& waiting = requestsTo_[me];
  const bool parsed = parse(msg, body);
  // A body that does not parse is treated like a request that does not exist, so both get the same
  // answer below.
  const auto pending = parsed ? std::find(waiting.begin(), waiting.end(), msg.player_id()) : waiting.end();
  if (pending == waiting.end()) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SFriendResponse, &answer);
  }
  const std::int64_t other = msg.player_id();
  // The request is used up whatever follows, be it acceptance, refusal or the finding that the two
  // are friends already.
  waiting.erase(pending);
  Account& mine = *account(me);
  if (mine.friends.count(other)) {
    answer.set_ret(error_message::FRIEND_ALREADY_IS_FRIEND);
    return send(game_cmd::SFriendResponse, &answer);
  }
  answer.set_ret(error_message::SUCCESS);
  // Any other result is a refusal: the request is gone and the reply is SUCCESS without a friend
  // entry. The refused player is not told.
  if (msg.result() == 1) {
    mine.friends.insert(other);
    // The request the accepted player may have had waiting the other way goes too.
    auto& theirWaiting = requestsTo_[other];
    theirWaiting.erase(std::remove(theirWaiting.begin(), theirWaiting.end(), me), theirWaiting.end());
    // A person without an account cannot hold friends, so the friendship is then kept on this
    // player's side alone. Otherwise both sides are entered, and the other player is pushed an
    // entry made from his own point of view.
    if (Account* theirs = account(other)) {
      theirs->friends.insert(me);
      pro_friend::SFriendAddNotify push;
      push.set_player_id(me);
      *push.add_friends() = entryOf(other, me);
      if (hooks_.pushTo) hooks_.pushTo(other, game_cmd::SFriendAddNotify, &push);
    }
    *answer.add_friends() = entryOf(me, other);
  }
  send(game_cmd::SFriendResponse, &answer);
}

void SocialService::refuseAll(std::int64_t me, std::string_view, const Send& send) {
  pro_friend::SFriendRefuseAll answer;
  auto& waiting = requestsTo_[me];
  // The result and the ids have to be taken before the list is cleared. With no request waiting
  // the answer is ERROR_REQ_ID and carries no ids.
  answer.set_ret(waiting.empty() ? error_message::ERROR_REQ_ID : error_message::SUCCESS);
  for (std::int64_t id : waiting) answer.add_player_ids(id);
  waiting.clear();
  send(game_cmd::SFriendRefuseAll, &answer);
}

void SocialService::remove(std::int64_t me, std::string_view body, const Send& send) {
  pro_friend::CFriendRemove msg;
  pro_friend::SFriendRemove answer;
  // The parse comes first, so the id is read from a message that was understood. A person who is
  // known but not a friend gets the same refusal as an unknown one.
  const bool isFriend = parse(msg, body) && account(me)->friends.count(msg.player_id());
  answer.set_ret(isFriend ? error_message::SUCCESS : error_message::UNKNOW_PLAYER);
  if (isFriend) unfriend(me, msg.player_id());
  send(game_cmd::SFriendRemove, &answer);
}

void SocialService::ban(std::int64_t me, std::string_view body, const Send& send) {
  pro_friend::CFriendBan msg;
  pro_friend::SFriendBan answer;
  Account& mine = *account(me);
  const bool ok = parse(msg, body) && known(msg.player_id()) && msg.player_id() != me;
  answer.set_ret(ok ? error_message::SUCCESS : error_message::UNKNOW_PLAYER);
  if (ok) {
    // Blocking also ends a friendship and drops gifts waiting between the two. Blocking somebody
    // twice succeeds again but leaves a single entry, so one unban() is enough to lift it.
    unfriend(me, msg.player_id());
    if (!std::count(mine.blocked.begin(), mine.blocked.end(), msg.player_id())) mine.blocked.push_back(msg.player_id());
  }
  send(game_cmd::SFriendBan, &answer);
}

void SocialService::unban(std::int64_t me, std::string_view body, const Send& send) {
  pro_friend::CFriendUnban msg;
  pro_friend::SFriendUnban answer;
  // Lifting a block does not bring back the friendship that ban() ended; a new request is needed
  // for that.
  auto& blocked = account(me)->blocked;
  const auto it = parse(msg, body) ? std::find(blocked.begin(), blocked.end(), msg.player_id()) : blocked.end();
  answer.set_ret(it == blocked.end() ? error_message::ERROR_REQ_ID : error_message::SUCCESS);
  if (it != blocked.end()) blocked.erase(it);
  send(game_cmd::SFriendUnban, &answer);
}

void SocialService::giveVigor(std::int64_t me, std::string_view body, const Send& send) {
  pro_friend::CFriendGiveVigor msg;
  pro_friend::SFriendGiveVigor answer;
  Account& mine = *account(me);
  const bool isFriend = parse(msg, body) && mine.friends.count(msg.player_id());
  if (!isFriend) {
    answer.set_ret(error_message::UNKNOW_PLAYER);
  } else if (mine.givenToday.count(msg.player_id())) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    answer.set_ret(error_message::SUCCESS);
    // The gift counts as given even if the friend has no account to receive it, so a second try
    // today is refused in that case too.
    mine.givenToday.insert(msg.player_id());
    if (Account* theirs = account(msg.player_id())) {
      // At most one gift per giver waits. If yesterday's is still there, today's does not add
      // another, though the friend is notified again.
      if (std::find(theirs->giftsWaiting.begin(), theirs->giftsWaiting.end(), me) == theirs->giftsWaiting.end())
        theirs->giftsWaiting.push_back(me);
      pro_friend::SFriendGiveVigorNotify push;
      push.set_player_id(me);
      if (hooks_.pushTo) hooks_.pushTo(msg.player_id(), game_cmd::SFriendGiveVigorNotify, &push);
    }
  }
  send(game_cmd::SFriendGiveVigor, &answer);
}

void SocialService::receiveVigor(std::int64_t me, std::string_view body, const Send& send) {
  pro_friend::CFriendReciveVigor msg;
  pro_friend::SFriendReciveVigor answer;
  Account& mine = *account(me);
  auto& waiting = mine.giftsWaiting;
  const auto it = parse(msg, body) ? std::find(waiting.begin(), waiting.end(), msg.player_id()) : waiting.end();
  // The missing gift is reported before the daily limit is looked at. A gift refused for the limit
  // stays in the list and can be taken another day.
  if (it == waiting.end()) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (mine.receivedToday >= rules_["friend_vigor_receipts_a_day"]) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else {
    waiting.erase(it);
    ++mine.receivedToday;
    if (hooks_.goods) hooks_.goods->add(PlayerGoods::kItem, kVigor, rules_["friend_vigor_per_gift"], send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFriendReciveVigor, &answer);
}

void SocialService::receiveAllVigor(std::int64_t me, std::string_view, const Send& send) {
  Account& mine = *account(me);
  pro_friend::SFriendReciveAllVigor answer;
  int taken = 0;
  // Takes the oldest gifts first until none is left or the daily limit is reached. With a limit of
  // 5, 3 received already and 4 waiting, two are taken and two stay for another day.
  while (!mine.giftsWaiting.empty() && mine.receivedToday < rules_["friend_vigor_receipts_a_day"]) {
    answer.add_player_ids(mine.giftsWaiting.front());
    mine.giftsWaiting.erase(mine.giftsWaiting.begin());
    ++mine.receivedToday;
    ++taken;
  }
  // One addition covers all gifts taken, such as 2 x the amount per gift. It is skipped when
  // nothing was taken.
  if (taken > 0 && hooks_.goods) hooks_.goods->add(PlayerGoods::kItem, kVigor, rules_["friend_vigor_per_gift"] * taken, send);
  // TIME_EXCEED answers both a reached limit and an empty list.
  answer.set_ret(taken > 0 ? error_message::SUCCESS : error_message::TIME_EXCEED);
  answer.set_get_vigor_num(mine.receivedToday);
  send(game_cmd::SFriendReciveAllVigor, &answer);
}

void SocialService::simpleInfo(std::int64_t, std::string_view body, const Send& send) {
  pro_rank::CGetPlayerSimpleInfo msg;
  pro_rank::SGetPlayerSimpleInfo answer;
  // Works for any known person; neither friendship nor an account is needed.
  const bool ok = parse(msg, body) && known(msg.player_id());
  answer.set_ret(ok ? error_message::SUCCESS : error_message::UNKNOW_PLAYER);
  if (ok) *answer.mutable_info() = cardOf(msg.player_id());
  send(game_cmd::SGetPlayerSimpleInfo, &answer);
}

// ---- mail ----

void SocialService::mailList(std::int64_t me, std::string_view, const Send& send) {
  pro_mail::SMailList list;
  list.set_ret(error_message::SUCCESS);
  for (const auto& mail : account(me)->mails) *list.add_mail_list() = mail;
  send(game_cmd::SMailList, &list);
}

void SocialService::mailReward(std::int64_t me, std::string_view body, const Send& send) {
  pro_mail::CGetMailReward msg;
  pro_mail::SGetMailReward answer;
  auto& mails = account(me)->mails;
  const bool parsed = parse(msg, body);
  // A mail without rewards is treated as not found, and so is everything after a failed parse.
  const auto it = std::find_if(mails.begin(), mails.end(), [&](const pro_mail::MailInfo& m) {
    return parsed && m.mail_id() == msg.mail_id() && m.rewards_size() > 0;
  });
  answer.set_mail_id(msg.mail_id());
  if (it == mails.end()) {
    answer.set_ret(error_message::FAILUE);
    return send(game_cmd::SGetMailReward, &answer);
  }
  for (const auto& r : it->rewards())
    if (hooks_.goods) hooks_.goods->give(r, send);
  // The rewards must be given before this, as they live inside the mail. Removing the mail is what
  // stops a second claim: asked again, the same id ends in FAILUE. The text of the mail goes with
  // it.
  mails.erase(it);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SGetMailReward, &answer);
}

void SocialService::allMailReward(std::int64_t me, std::string_view, const Send& send) {
  auto& mails = account(me)->mails;
  pro_mail::SGetAllMailReward answer;
  bool any = false;
  // Claims and removes the mails with rewards in one pass and leaves the plain ones. erase()
  // returns the mail after the removed one, so the loop steps on by itself just for mails it
  // keeps.
  for (auto it = mails.begin(); it != mails.end();) {
    if (it->rewards_size() == 0) {
      ++it;
      continue;
    }
    for (const auto& r : it->rewards())
      if (hooks_.goods) hooks_.goods->give(r, send);
    it = mails.erase(it);
    any = true;
  }
  answer.set_ret(any ? error_message::SUCCESS : error_message::FAILUE);
  send(game_cmd::SGetAllMailReward, &answer);
}

void SocialService::readMail(std::int64_t me, std::string_view body, const Send& send) {
  pro_mail::CReadMail msg;
  pro_mail::SReadMail answer;
  auto& mails = account(me)->mails;
  const bool parsed = parse(msg, body);
  auto it = std::find_if(mails.begin(), mails.end(), [&](const pro_mail::MailInfo& m) { return parsed && m.mail_id() == msg.mail_id(); });
  answer.set_mail_id(msg.mail_id());
  // Reading a mail again succeeds as well; the mark is simply set once more.
  answer.set_ret(it == mails.end() ? error_message::FAILUE : error_message::SUCCESS);
  if (it != mails.end()) it->set_is_read(true);
  send(game_cmd::SReadMail, &answer);
}

void SocialService::deleteMail(std::int64_t me, std::string_view body, const Send& send) {
  pro_mail::CDeleteMail msg;
  pro_mail::SDeleteMail answer;
  auto& mails = account(me)->mails;
  std::size_t before = mails.size();
  // A mail whose rewards wait cannot be deleted before it is claimed.
  if (parse(msg, body))
    for (std::int64_t id : msg.mail_ids())
      mails.erase(std::remove_if(mails.begin(), mails.end(),
                                 [id](const pro_mail::MailInfo& m) { return m.mail_id() == id && m.rewards_size() == 0; }),
                  mails.end());
  // One removed mail is enough for SUCCESS: of the ids 3, 4 and 5, with rewards waiting in 4 and
  // 5, mail 3 goes, the others stay, and the reply is still SUCCESS.
  answer.set_ret(mails.size() < before ? error_message::SUCCESS : error_message::FAILUE);
  send(game_cmd::SDeleteMail, &answer);
}

void SocialService::sendMail(std::int64_t me, std::string_view body, const Send& send) {
  pro_mail::CSendMail msg;
  pro_mail::SSendMail answer;
  const bool parsed = parse(msg, body);
  if (!parsed || !known(msg.target_player_id()) || msg.target_player_id() == me) {
    answer.set_ret(error_message::UNKNOW_PLAYER);
  } else if (blank(msg.content()) || utf8Letters(msg.content()) > kLetterMaxLetters) {
    answer.set_ret(error_message::WORD_ERROR);
  } else {
    // A target with a card but no account is answered with SUCCESS too, though there is no box to
    // put the letter in.
    answer.set_ret(error_message::SUCCESS);
    if (Account* theirs = account(msg.target_player_id())) {
      const auto& card = people_[me];
      pro_mail::MailInfo mail;
      // One counter numbers the mails of every account, the sample ones included, so an id is not
      // repeated between boxes.
      mail.set_mail_id(nextMailId_++);
      mail.set_title("私信");
      mail.set_sender(card.name());
      mail.set_sender_player_id(me);
      mail.set_hero_config_id(card.hero_id());
      mail.set_time(hooks_.clock());
      mail.set_context(msg.content());
      mail.set_is_read(false);
      theirs->mails.push_back(mail);
      pro_mail::SNewMail push;
      *push.add_mail_info() = mail;
      if (hooks_.pushTo) hooks_.pushTo(msg.target_player_id(), game_cmd::SNewMail, &push);
    }
  }
  send(game_cmd::SSendMail, &answer);
}

// ---- chat ----

int SocialService::makeLine(std::int64_t me, const std::string& talk, pro_chat::chat_message& line) const {
  // Both text checks return before the line is touched. Blankness and length come first, so an
  // overlong line with a bad word in it gives WORD_ERROR and not BAD_WORDS.
  if (blank(talk) || utf8Letters(talk) > kTalkMaxLetters) return error_message::WORD_ERROR;
  if (badWords(talk)) return error_message::BAD_WORDS;
  const auto card = people_.find(me);
  line.set_player_id(me);
  if (card != people_.end()) {
    line.set_player_name(card->second.name());
    line.set_level(card->second.level());
    line.set_hero_id(card->second.hero_id());
    line.set_icon(card->second.hero_id());
    line.set_vip_level(card->second.vip());
    line.set_guild_name(card->second.guild_name());
  }
  if (auto guild = guildOf_.find(me); guild != guildOf_.end()) line.set_guild_id(guild->second);
  line.set_type(1);
  line.set_talk(talk);
  return error_message::SUCCESS;
}

void SocialService::worldMessages(std::int64_t, std::string_view, const Send& send) {
  pro_chat::SGetLoginWorldMessage answer;
  answer.set_ret(error_message::SUCCESS);
  for (const auto& line : world_) *answer.add_chat_message() = line;
  send(game_cmd::SGetLoginWorldMessage, &answer);
}

void SocialService::guildMessages(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SGetLoginGuildMessage answer;
  answer.set_ret(error_message::SUCCESS);
  const auto guild = guildOf_.find(me);
  // No entry and no guild are both reported as id 0. The test for an id above 0 then keeps
  // guildChat_ from gaining an empty list under 0.
  const std::int64_t id = guild == guildOf_.end() ? 0 : guild->second;
  answer.set_guild_id(id);
  if (id > 0)
    for (const auto& line : guildChat_[id]) *answer.add_chat_message() = line;
  send(game_cmd::SGetLoginGuildMessage, &answer);
}

// Only the speaker hears the accepted line: the others read it when they open the tab.
void SocialService::sendToWorld(std::int64_t me, std::string_view body, const Send& send) {
  pro_chat::CSendToWorld msg;
  pro_chat::SSendToWorld answer;
  const bool parsed = parse(msg, body);
  const std::string talk = parsed ? (msg.has_talk() ? msg.talk() : msg.chat_message().talk()) : std::string();
  // The line is built right inside the reply, which later serves as the source of the copy kept in
  // world_.
  int ret = makeLine(me, talk, *answer.mutable_chat_message());
  const std::int64_t now = hooks_.clock();
  const auto last = lastWorldTalk_.find(me);
  // A player's first line is never too soon. A line sent exactly kWorldTalkPause seconds after the
  // last accepted one is free again, as the comparison is strict.
  const bool tooSoon = last != lastWorldTalk_.end() && now - last->second < kWorldTalkPause;
  // The text is judged before the price, so a line refused for its words costs nothing. A line
  // outside the pause is free even if the client set use_diamond.
  if (ret == error_message::SUCCESS && tooSoon) {
    // The refusal's text names the price of the paid line the client offers next.
    if (!msg.use_diamond()) ret = error_message::WORLD_TALK_NEEDS_DIAMOND;
    else if (!hooks_.goods || hooks_.goods->count(PlayerGoods::kItem, kDiamondItem) < kPaidTalkPrice) ret = error_message::DIAMOND_NOTENOUGH;
    else hooks_.goods->add(PlayerGoods::kItem, kDiamondItem, -kPaidTalkPrice, send);
  }
  answer.set_ret(ret);
  if (ret != error_message::SUCCESS) {
    // makeLine() may have filled the line before the price was refused, and a refusal must not
    // carry it.
    answer.clear_chat_message();
    return send(game_cmd::SSendToWorld, &answer);
  }
  // Accepted lines, paid ones included, start the pause anew; a refused try does not prolong it.
  // The oldest lines are dropped once more than kWorldLinesKept are held.
  lastWorldTalk_[me] = now;
  world_.push_back(answer.chat_message());
  while (world_.size() > kWorldLinesKept) world_.pop_front();
  send(game_cmd::SSendToWorld, &answer);
}

void SocialService::sendToGuild(std::int64_t me, std::string_view body, const Send& send) {
  pro_chat::CSendToGuild msg;
  pro_chat::SSendToGuild answer;
  const bool parsed = parse(msg, body);
  const std::string talk = parsed ? (msg.has_talk() ? msg.talk() : msg.chat_message().talk()) : std::string();
  const auto guild = guildOf_.find(me);
  // Not GUILD_NOT_EXIST: the client takes that for a player just put out of his league.
  int ret = guild == guildOf_.end() || guild->second <= 0 ? error_message::ERROR_REQ_ID
                                                          : makeLine(me, talk, *answer.mutable_chat_message());
  // Unlike world talk, a guild line has neither a pause nor a price.
  answer.set_ret(ret);
  if (ret != error_message::SUCCESS) {
    answer.clear_chat_message();
    return send(game_cmd::SSendToGuild, &answer);
  }
  // Past the refusal the guild entry is known to exist with an id above 0, so it can be
  // dereferenced here.
  auto& lines = guildChat_[guild->second];
  lines.push_back(answer.chat_message());
  while (lines.size() > kWorldLinesKept) lines.pop_front();
  send(game_cmd::SSendToGuild, &answer);
}

void SocialService::mutePlayer(std::int64_t me, std::string_view body, const Send& send) {
  // The result codes of this reply are its own and not those of error_message.
  constexpr int kReported = 0, kRefused = 1, kRefusedVip = 2;
  pro_chat::CMutePlayer msg;
  pro_chat::SMutePlayer answer;
  const auto card = parse(msg, body) ? people_.find(msg.player_id()) : people_.end();
  // A failed parse, an unknown person and the player himself are refused alike. VIP 2 and above
  // gets kRefusedVip, while VIP 1 can still be reported. insert() tells whether the report is new,
  // so a second one against the same person is refused; rollDay() does not clear these reports.
  if (card == people_.end() || msg.player_id() == me) answer.set_ret(kRefused);
  else if (card->second.vip() > 1) answer.set_ret(kRefusedVip);
  else answer.set_ret(reported_[me].insert(msg.player_id()).second ? kReported : kRefused);
  send(game_cmd::SMutePlayer, &answer);
}

}  // namespace devserver
