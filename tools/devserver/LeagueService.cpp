/*
 * Keeps the leagues of the local server in memory and answers the client's league requests.
 * handle() looks the command up in a table and calls one method, which checks the request, changes
 * the records and sends its answer with a result code. Leagues, memberships, visiting cards and
 * purses live in separate maps tied together by player and league ids. Membership changes go
 * through join() and leave(), which also tell the setGuild hook. Daily figures are reset lazily,
 * when member() or mutableLeagueOf() next looks at a record, so request methods fetch records
 * through these.
 */
#include "LeagueService.h"
#include "ItemIds.h"
#include "LeagueRanks.h"
#include "TextChecks.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_enum.pb.h"
#include "pro_guild_fight.pb.h"

#include <algorithm>

namespace devserver {

namespace {

// What the three donations are paid with (the first gold, the others diamonds, as the donation
// window shows them).
constexpr std::int64_t kDonationItems[] = {kGoldItem, kDiamondItem, kDiamondItem};

// Stored ranks and protocol ranks are separate numberings, so they are mapped by name. Any rank
// other than the two chairs goes out as a member.
pro_enum::GuildPermission wireRank(int rank) {
  return rank == kChairmanRank ? pro_enum::CHAIRMAN : rank == kViceChairmanRank ? pro_enum::VICE_CHAIRMAN : pro_enum::MEMBER;
}


// A made-up player for the sample leagues. The constructor turns each one into a visiting card in
// people_.
struct SamplePerson {
  std::int64_t id;
  const char* name;
  int hero, level;
  std::int64_t offlineDays;  // 0 online
};
// The constructor refers to these ids when it fills the leagues, so an id changed here must change
// there too. 20021 and 20022 belong to no league and appear as applicants.
constexpr SamplePerson kPeople[] = {
    {20011, "夜貓子", 61, 31, 2},   {20012, "阿澤", 62, 28, 0},     {20013, "路人甲", 63, 22, 8},
    {20021, "風之旅者", 64, 25, 0}, {20022, "星野小葵", 65, 30, 1}, {20031, "月影", 66, 40, 0},
    {20032, "銀狼", 67, 36, 3},     {20033, "黑羽", 68, 33, 0},     {20041, "晨曦", 69, 18, 0},
    {20051, "疾風", 60, 45, 0},
};

}  // namespace

// Seeds the whole sample world. The tables are read first because maxPeople() needs st_guild to
// fill the last league. Seeding goes through join(), so the setGuild hook is already called during
// construction and must be ready by then.
LeagueService::LeagueService(Hooks hooks, const pro_common::PlayerInfo& sample, const pro_common::PlayerInfo& second,
                             const std::string& tablesFolder, const ServerRules& rules, bool sampleLeague)
    : hooks_(std::move(hooks)), sample_(sample.player_id()) {
  rules_ = rules;
  // The top level bounds the automatic acceptance level in autoAccept(). Without this row
  // topPlayerLevel_ keeps its initial value.
  for (const auto& c : readTable(tablesFolder, "st_const_data"))
    if (c.value("key", std::string()) == "player_max_level") topPlayerLevel_ = static_cast<int>(number(c, "value"));
  guildTable_ = readTable(tablesFolder, "st_guild");
  skillTable_ = readTable(tablesFolder, "st_guild_skill");
  rewardTable_ = readTable(tablesFolder, "st_reward");
  const std::int64_t now = hooks_.clock ? hooks_.clock() : 0;
  // The two real accounts get cards without a last-offline time; card() takes that as the sign to
  // ask the online hook instead.
  for (const auto* info : {&sample, &second}) {
    pro_common::PlayerCard c;
    c.set_player_id(info->player_id());
    c.set_name(info->name());
    c.set_level(info->level());
    c.set_hero_id(62);
    people_[info->player_id()] = c;
    accounts_.insert(info->player_id());
  }
  // The second account's money is held in purses_, since hooks_.goods serves the sample player
  // only.
  purses_[{second.player_id(), kGoldItem}] = 200000;
  purses_[{second.player_id(), kDiamondItem}] = 1000;
  for (const auto& p : kPeople) {
    pro_common::PlayerCard c;
    c.set_player_id(p.id);
    c.set_name(p.name);
    c.set_hero_id(p.hero);
    c.set_level(p.level);
    c.set_vip(p.level / 10);
    c.set_power(1000 * p.level);
    // The extra 600 seconds put the time safely past the last full day: for 3 days, the whole-day
    // division in replace() gives 3. An online person gets an explicit 0, so card() keeps it and
    // does not ask the hook.
    c.set_last_offline(p.offlineDays ? now - p.offlineDays * kSecondsPerDay - 600 : 0);
    people_[p.id] = c;
  }
  // Creates a league with the three skill classes present at 0. learn() and research() accept only
  // classes found in this map, so a missing entry would make a class unusable.
  auto make = [this](std::int64_t id, const char* name, int level, int icon, const char* notice) -> League& {
    League& l = leagues_[id];
    l.id = id;
    l.name = name;
    l.level = level;
    l.icon = icon;
    l.notice = notice;
    // Level 3 starts with 400 * 3 * 3 = 3600 experience, level 5 with 10000.
    l.exp = 400 * level * level;
    for (int cls = 1; cls <= 3; ++cls) l.researched[cls] = 0;
    return l;
  };
  // The league the sample player starts in, with figures that give its windows something to show.
  // Its two donors match the two members below who have a contribution for today.
  League& own = make(kFirstLeagueId, "星辰聯盟", 3, 1, "歡迎加入星辰聯盟！每天記得捐獻，寶箱人人有份。");
  own.contribution = 5000;
  own.researched = {{1, 4}, {2, 2}, {3, 1}};
  own.progress = 25;
  own.donors = 2;
  if (sampleLeague) {
    // Personal figures are set after join(), because join() replaces the whole member record.
    join(sample_, own, kChairmanRank);
    members_[sample_].personal = 1500;
    // Against the researched levels 4, 2 and 1, classes 1 and 2 can still be learned further,
    // while class 3 is already at its limit.
    members_[sample_].learned = {{1, 2}, {2, 0}, {3, 1}};
  }
  // When the sample player starts without a league, this member takes the chair, so the league
  // still has a chairman.
  join(20011, own, sampleLeague ? kViceChairmanRank : kChairmanRank);
  join(20012, own, kMemberRank);
  join(20013, own, kMemberRank);
  // join() has already stamped the record with today, so these figures last until the server's day
  // changes.
  members_[20011].today = 500;
  members_[20011].total = 8600;
  members_[20012].today = 100;
  members_[20012].total = 2300;
  members_[20013].total = 400;
  own.applicants = {20021, 20022};
  League& moon = make(kFirstLeagueId + 1, "月影公會", 5, 2, "只收活躍玩家，週末一起打聯盟戰。");
  join(20031, moon, kChairmanRank);
  join(20032, moon, kViceChairmanRank);
  join(20033, moon, kMemberRank);
  League& dawn = make(kFirstLeagueId + 2, "晨曦之翼", 1, 3, "新手聯盟，10級以上自動通過。");
  // apply() lets a player of level 10 or more in at once; one of level 9 goes on the list of
  // applicants.
  dawn.autoAccept = 10;
  join(20041, dawn, kChairmanRank);
  League& wind = make(kFirstLeagueId + 3, "疾風騎士團", 1, 4, "名額已滿，請等待空位。");
  join(20051, wind, kChairmanRank);
  // A full league: fill its places with members who never log in.
  for (int k = 1; static_cast<int>(membersOf(wind.id).size()) < maxPeople(wind.level); ++k) {
    // Ids start at 29001, clear of the named people. Each pass adds one new member, so the loop
    // ends when the level's places are filled; with no st_guild rows the limit is 0 and it does
    // not run.
    const std::int64_t id = 29000 + k;
    pro_common::PlayerCard c;
    c.set_player_id(id);
    c.set_name("騎士" + std::to_string(k));
    c.set_level(20 + k % 10);
    c.set_hero_id(60 + k % 10);
    c.set_last_offline(now - kSecondsPerDay);
    people_[id] = c;
    join(id, wind, kMemberRank);
  }
}

// The one list of commands this service answers; a new request needs its method and an entry here.
// The table is built on the first call and shared afterwards.
const std::map<std::uint32_t, LeagueService::Handler>& LeagueService::handlers() {
  static const std::map<std::uint32_t, Handler> table = {
      {game_cmd::CGuildInfo, &LeagueService::info},
      {game_cmd::CGuildMemberList, &LeagueService::memberList},
      {game_cmd::CRequestJoinList, &LeagueService::requestList},
      {game_cmd::CGuildList, &LeagueService::list},
      {game_cmd::CSearchGuild, &LeagueService::search},
      {game_cmd::CRequestJoinGuild, &LeagueService::apply},
      {game_cmd::CCreateGuild, &LeagueService::create},
      {game_cmd::CChangeGuildName, &LeagueService::rename},
      {game_cmd::CChangePermission, &LeagueService::permission},
      {game_cmd::CKickMember, &LeagueService::kick},
      {game_cmd::CReplaceChairman, &LeagueService::replace},
      {game_cmd::CLearnGuildSkill, &LeagueService::learn},
      {game_cmd::CUpgradeGuildSkill, &LeagueService::research},
      {game_cmd::CDistroyGuild, &LeagueService::dissolve},
      {game_cmd::CQuitGuild, &LeagueService::quit},
      {game_cmd::CChangeNotice, &LeagueService::notice},
      {game_cmd::CDonate, &LeagueService::donate},
      {game_cmd::CGetDonateReward, &LeagueService::chest},
      {game_cmd::CDealJoinRequest, &LeagueService::deal},
      {game_cmd::CSetAutoAccept, &LeagueService::autoAccept},
  };
  return table;
}

// False means that the command is not a league request, and nothing has been sent. A known command
// counts as handled even if its body cannot be read: its method then sends its usual answer.
bool LeagueService::handle(std::int64_t playerId, std::uint32_t cmd, std::string_view body, const Send& send) {
  const auto it = handlers().find(cmd);
  if (it == handlers().end()) return false;
  (this->*(it->second))(playerId, body, send);
  return true;
}

const LeagueService::League* LeagueService::league(std::int64_t id) const {
  const auto it = leagues_.find(id);
  return it == leagues_.end() ? nullptr : &it->second;
}

LeagueService::League* LeagueService::mutableLeague(std::int64_t id) {
  const auto it = leagues_.find(id);
  return it == leagues_.end() ? nullptr : &it->second;
}

// Reads without turning the league's day, so the daily progress and donors may still be
// yesterday's. Callers that use those figures go through mutableLeagueOf().
const LeagueService::League* LeagueService::leagueOf(std::int64_t playerId) const {
  const auto it = members_.find(playerId);
  return it == members_.end() ? nullptr : league(it->second.guild);
}

// Null for a player without a league. Otherwise the league's day is turned before the caller sees
// it, so progress and donors belong to today.
LeagueService::League* LeagueService::mutableLeagueOf(std::int64_t playerId) {
  const auto it = members_.find(playerId);
  if (it == members_.end()) return nullptr;
  League* l = mutableLeague(it->second.guild);
  if (l) rollDay(*l);
  return l;
}

// The test for being in a league: a player who left keeps a record with guild 0 (for the time of
// leaving) and gets null here. A record that is returned has its day turned first.
LeagueService::Member* LeagueService::member(std::int64_t playerId) {
  const auto it = members_.find(playerId);
  if (it == members_.end() || it->second.guild == 0) return nullptr;
  rollDay(it->second);
  return &it->second;
}

// The highest rank comes first, so front() is the chairman; guildInfo(), apply() and replace()
// rely on that. Members of equal rank keep their order from members_. The result is a list of its
// own, so a caller may change memberships while walking it.
std::vector<std::int64_t> LeagueService::membersOf(std::int64_t guildId) const {
  std::vector<std::int64_t> ids;
  for (const auto& [id, m] : members_)
    if (m.guild == guildId) ids.push_back(id);
  std::stable_sort(ids.begin(), ids.end(), [this](std::int64_t a, std::int64_t b) { return members_.at(a).rank > members_.at(b).rank; });
  return ids;
}

// The sample player's money is the count in his goods; everyone else's is an entry in purses_,
// where a missing entry means 0. pay() and grant() choose the store by the same test, and the
// three must agree.
std::int64_t LeagueService::purse(std::int64_t playerId, std::int64_t item) const {
  if (playerId == sample_ && hooks_.goods) return hooks_.goods->count(PlayerGoods::kItem, item);
  const auto it = purses_.find({playerId, item});
  return it == purses_.end() ? 0 : it->second;
}

// Takes the whole amount or nothing: a purse of 200 pays a price of 200, while 199 returns false
// and stays as it was. Callers make it their last check, so a request refused for another reason
// costs nothing.
bool LeagueService::pay(std::int64_t playerId, std::int64_t item, std::int64_t amount, const Send& send) {
  if (purse(playerId, item) < amount) return false;
  if (playerId == sample_ && hooks_.goods) hooks_.goods->add(PlayerGoods::kItem, item, -amount, send);
  else purses_[{playerId, item}] -= amount;
  return true;
}

// Adds to the same store that pay() takes from; for others an entry is made when there is none.
void LeagueService::grant(std::int64_t playerId, std::int64_t item, std::int64_t amount, const Send& send) {
  if (playerId == sample_ && hooks_.goods) hooks_.goods->add(PlayerGoods::kItem, item, amount, send);
  else purses_[{playerId, item}] += amount;
}

// Applications are stored with the leagues, not with the player, so every league is searched.
std::vector<std::int64_t> LeagueService::applicationsOf(std::int64_t playerId) const {
  std::vector<std::int64_t> ids;
  for (const auto& [id, l] : leagues_)
    if (std::find(l.applicants.begin(), l.applicants.end(), playerId) != l.applicants.end()) ids.push_back(id);
  return ids;
}

// False when the league does not exist or the player is not among its applicants; nothing changes
// then.
bool LeagueService::withdraw(std::int64_t playerId, std::int64_t guildId) {
  League* l = mutableLeague(guildId);
  if (!l) return false;
  const auto it = std::find(l->applicants.begin(), l->applicants.end(), playerId);
  if (it == l->applicants.end()) return false;
  l->applicants.erase(it);
  return true;
}

// An unknown league id is ignored.
void LeagueService::setNotice(std::int64_t guildId, const std::string& notice) {
  if (League* l = mutableLeague(guildId)) l->notice = notice;
}

// Clears what counts per day: today's contribution, the donation made and the chests opened.
// Personal and total contribution and the learned skills carry over. Without a clock the day is
// the same at each call, so nothing is cleared after the first look.
void LeagueService::rollDay(Member& m) {
  const std::int64_t today = serverDay(hooks_.clock ? hooks_.clock() : 0);
  if (m.day == today) return;
  m.day = today;
  m.today = 0;
  m.donateType = 0;
  m.chests.clear();
}

// Resets the shared donation progress and the number of donors; contribution and experience stay.
void LeagueService::rollDay(League& l) {
  const std::int64_t today = serverDay(hooks_.clock ? hooks_.clock() : 0);
  if (l.day == today) return;
  // The first look of a league sets its day without clearing its sample figures.
  if (l.day >= 0) l.progress = l.donors = 0;
  l.day = today;
}

// A positive level without a row of its own gets the limit of the table's last row, so a level
// past the end keeps the highest listed size when rows ascend. An empty table gives 0, which
// apply() treats as a full league.
int LeagueService::maxPeople(int level) const {
  const nlohmann::json* last = nullptr;
  for (const auto& row : guildTable_) {
    if (number(row, "guild_level") == level) return static_cast<int>(number(row, "max_member_number"));
    last = &row;
  }
  return last && level > 0 ? static_cast<int>(number(*last, "max_member_number")) : 0;
}

// Null marks a level the table does not have; learn() and research() refuse on it.
const nlohmann::json* LeagueService::skillRow(int skillClass, int level) const {
  for (const auto& row : skillTable_)
    if (number(row, "skill_class") == skillClass && number(row, "skill_level") == level) return &row;
  return nullptr;
}

// Builds a fresh copy, since the stored card lacks what changes: the league's name, and for real
// accounts the power and whether they are online. An id without a stored card still gets one with
// its id and these fields.
pro_common::PlayerCard LeagueService::card(std::int64_t playerId) const {
  pro_common::PlayerCard c;
  const auto it = people_.find(playerId);
  if (it != people_.end()) c = it->second;
  c.set_player_id(playerId);
  if (accounts_.count(playerId) && hooks_.power) c.set_power(hooks_.power(playerId));
  // The sample people keep their stored time; the real accounts and unknown ids are asked for
  // through the hook. One who is offline is shown as gone for an hour, which replace() counts as 0
  // full days away.
  if (hooks_.online && (playerId == sample_ || it == people_.end() || !it->second.has_last_offline()))
    c.set_last_offline(hooks_.online(playerId) ? 0 : (hooks_.clock ? hooks_.clock() : 0) - 3600);
  const League* l = leagueOf(playerId);
  c.set_guild_name(l ? l->name : "");
  return c;
}

// The public view of a league. `viewer` matters only for the flag that says whether he has
// applied.
pro_guild::GuildInfo LeagueService::guildInfo(const League& l, std::int64_t viewer) const {
  pro_guild::GuildInfo g;
  g.set_guild_id(l.id);
  g.set_name(l.name);
  g.set_level(l.level);
  g.set_exp(l.exp);
  g.set_notice(l.notice);
  const auto ids = membersOf(l.id);
  g.set_member_number(static_cast<int>(ids.size()));
  if (!ids.empty()) {
    const auto chair = card(ids.front());
    g.set_chairman_id(chair.player_id());
    g.set_chairman_level(chair.level());
    g.set_chairman_name(chair.name());
  }
  g.set_guild_icon(l.icon);
  g.set_auto_accept_level(l.autoAccept);
  // The rank is simply the order of the ids: the league with id kFirstLeagueId + 2 is shown third.
  g.set_rank(static_cast<int>(l.id - kFirstLeagueId + 1));
  g.set_is_apply(std::find(l.applicants.begin(), l.applicants.end(), viewer) != l.applicants.end());
  return g;
}

// The player's own view of his league, empty when he has none. Both look-ups turn the day, so
// yesterday's donation, chests and progress are gone before they are copied.
pro_guild::MyGuildInfo LeagueService::myGuild(std::int64_t playerId) {
  pro_guild::MyGuildInfo mine;
  Member* m = member(playerId);
  League* l = mutableLeagueOf(playerId);
  if (!m || !l) return mine;
  *mine.mutable_guild_info() = guildInfo(*l, playerId);
  mine.set_permission(wireRank(m->rank));
  mine.set_personal_contribution(m->personal);
  auto* donate = mine.mutable_donate_info();
  donate->set_today_donate_type(m->donateType);
  // The list is filled up with zeros to four entries: a player who has opened only chest 2 gets 2,
  // 0, 0, 0.
  for (int chest : m->chests) donate->add_donate_award_rewarded_ids(chest);
  while (donate->donate_award_rewarded_ids_size() < 4) donate->add_donate_award_rewarded_ids(0);
  donate->set_today_donate_num(l->donors);
  donate->set_donate_progress(l->progress);
  auto* skills = mine.mutable_guild_skill_info();
  skills->set_guild_total_contribution(l->contribution);
  // The league's researched level is the cap for each member's own level; a class he has not
  // learned is sent as 0.
  for (const auto& [cls, cap] : l->researched) {
    auto* s = skills->add_skill_info();
    s->set_skill_id(cls);
    s->set_current_level(m->learned.count(cls) ? m->learned.at(cls) : 0);
    s->set_max_level(cap);
  }
  return mine;
}

// Puts a player into a league with a new record. It checks neither room nor an existing
// membership; apply(), create() and deal() do that before calling it.
void LeagueService::join(std::int64_t playerId, League& league, int rank) {
  Member& m = members_[playerId];
  // Copied out first, since the next line wipes the record it is read from. The time of the last
  // leaving is all that survives a change of league.
  const std::int64_t lastLeave = m.lastLeave;
  m = Member{};
  m.guild = league.id;
  m.rank = rank;
  m.lastLeave = lastLeave;
  rollDay(m);
  // A player in a league waits nowhere any more.
  for (auto& [id, other] : leagues_)
    other.applicants.erase(std::remove(other.applicants.begin(), other.applicants.end(), playerId), other.applicants.end());
  if (hooks_.setGuild) hooks_.setGuild(playerId, league.id, league.name);
}

// Used for quitting, being kicked and the end of a league. Contributions and learned skills go
// with the record; only the time of leaving is kept, which info() reports. Whether the player may
// leave is the caller's decision.
void LeagueService::leave(std::int64_t playerId) {
  Member& m = members_[playerId];
  m = Member{};
  m.lastLeave = hooks_.clock ? hooks_.clock() : 0;
  if (hooks_.setGuild) hooks_.setGuild(playerId, 0, "");
}

// Returns SUCCESS for a usable name. Length is counted in letters, not bytes, so Chinese names get
// the full limit. The comparison includes the asker's own league, so renaming a league to its
// present name is refused.
int LeagueService::nameRefusal(const std::string& name) const {
  if (name.empty() || utf8Letters(name) > kNameMaxLetters || hasControlCharacters(name, false)) return error_message::NAME_ERROR;
  for (const auto& [id, l] : leagues_)
    if (l.name == name) return error_message::NAME_ERROR;
  return error_message::SUCCESS;
}

void LeagueService::info(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SGuildInfo answer;
  // Also without a league the block comes, empty: the client then knows it has none.
  *answer.mutable_my_guild_info() = myGuild(me);
  // The subscript makes an empty record for a player who was never in a league; its guild is 0, so
  // member() still reports none.
  if (!member(me)) answer.set_last_leave_guild_time(members_[me].lastLeave);
  send(game_cmd::SGuildInfo, &answer);
}

void LeagueService::memberList(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SGuildMemberList answer;
  if (const League* l = mutableLeagueOf(me))
    for (std::int64_t id : membersOf(l->id)) {
      // Fetched through member() so that each one's day is turned; otherwise someone who has not
      // been looked at today would show yesterday's contribution. It cannot be null here, as the
      // ids come from this league's members.
      Member* m = member(id);
      auto* entry = answer.add_members();
      *entry->mutable_player_info() = card(id);
      entry->set_permission(wireRank(m->rank));
      entry->set_today_contribution(m->today);
      entry->set_total_contribution(m->total);
    }
  send(game_cmd::SGuildMemberList, &answer);
}

// Someone without the rank or without a league gets an empty list, not an error.
void LeagueService::requestList(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SRequestJoinList answer;
  const Member* m = member(me);
  // The chairman and the vice chairmen review the requests; a member is shown none.
  if (const League* l = leagueOf(me); l && m && m->rank >= kViceChairmanRank)
    for (std::int64_t id : l->applicants) *answer.add_player_info() = card(id);
  send(game_cmd::SRequestJoinList, &answer);
}

void LeagueService::list(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SGuildList answer;
  for (auto& [id, l] : leagues_) *answer.add_guilds() = guildInfo(l, me);
  send(game_cmd::SGuildList, &answer);
}

// Finds the typed text anywhere in a name, so "月影" matches "月影公會". Empty, overlong or unreadable
// text gives an empty result, still with SUCCESS.
void LeagueService::search(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CSearchGuild msg;
  pro_guild::SSearchGuild answer;
  // The typed text is only compared with the names, as text.
  if (parse(msg, body) && !msg.name().empty() && utf8Letters(msg.name()) <= kSearchMaxLetters)
    for (auto& [id, l] : leagues_)
      if (l.name.find(msg.name()) != std::string::npos) *answer.add_guild_info() = guildInfo(l, me);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SSearchGuild, &answer);
}

// Refuses an unknown league, a player who already has one, a repeated application and a full
// league, in that order. An accepted request either joins at once or waits in the list; the result
// code is SUCCESS for both.
void LeagueService::apply(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CRequestJoinGuild msg;
  pro_guild::SRequestJoinGuild answer;
  League* l = parse(msg, body) ? mutableLeague(msg.guild_id()) : nullptr;
  int ret = error_message::SUCCESS;
  if (!l) ret = error_message::GUILD_NOT_EXIST;
  else if (member(me)) ret = error_message::ERROR_REQ_ID;
  else if (std::find(l->applicants.begin(), l->applicants.end(), me) != l->applicants.end()) ret = error_message::ERROR_REQ_ID;
  else if (static_cast<int>(membersOf(l->id).size()) >= maxPeople(l->level)) ret = error_message::ERROR_NUMBER;
  answer.set_ret(ret);
  if (ret == error_message::SUCCESS) {
    // An acceptance level below 1 means that it is switched off; autoAccept() stores -1 for that.
    if (l->autoAccept >= 1 && card(me).level() >= l->autoAccept) {
      join(me, *l, kMemberRank);
    } else {
      l->applicants.push_back(me);
      // Only the chairman, first in the list, is notified, and only while he is online.
      const auto ids = membersOf(l->id);
      if (!ids.empty() && hooks_.pushTo && hooks_.online && hooks_.online(ids.front())) {
        pro_guild::SHaveJoinGuildRequestNotify notify;
        hooks_.pushTo(ids.front(), game_cmd::SHaveJoinGuildRequestNotify, &notify);
      }
    }
  }
  send(game_cmd::SRequestJoinGuild, &answer);
}

// Each check runs only if those before it passed, and payment comes last, so a refused name, an
// existing membership or a wrong icon takes no diamonds.
void LeagueService::create(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CCreateGuild msg;
  pro_guild::SCreateGuild answer;
  int ret = parse(msg, body) ? nameRefusal(msg.guild_name()) : error_message::ERROR_REQ_ID;
  if (ret == error_message::SUCCESS && member(me)) ret = error_message::ERROR_REQ_ID;
  if (ret == error_message::SUCCESS && (msg.guild_icon() < 1 || msg.guild_icon() > 4)) ret = error_message::ERROR_REQ_ID;
  if (ret == error_message::SUCCESS && !pay(me, kDiamondItem, rules_["league_create_diamonds"], send)) ret = error_message::DIAMOND_NOTENOUGH;
  answer.set_ret(ret);
  if (ret == error_message::SUCCESS) {
    // The entry is made under nextId_ before the counter moves on, so the map key and l.id are the
    // same number. The counter only goes up here, so a dissolved league's id is not given out
    // again.
    League& l = leagues_[nextId_];
    l.id = nextId_++;
    l.name = msg.guild_name();
    l.icon = msg.guild_icon();
    for (int cls = 1; cls <= 3; ++cls) l.researched[cls] = 0;
    // Stamps the new league with today. join() needs the id and name set above, because it passes
    // them to the setGuild hook.
    rollDay(l);
    join(me, l, kChairmanRank);
    *answer.mutable_guild_info() = myGuild(me);
  }
  send(game_cmd::SCreateGuild, &answer);
}

// The name is checked before the rank, and the rank before the payment, so l is known to be valid
// by the time the name is set.
void LeagueService::rename(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CChangeGuildName msg;
  pro_guild::SChangeGuildName answer;
  const Member* m = member(me);
  League* l = mutableLeagueOf(me);
  int ret = parse(msg, body) ? nameRefusal(msg.name()) : error_message::ERROR_REQ_ID;
  if (ret == error_message::SUCCESS && (!m || !l || m->rank != kChairmanRank)) ret = error_message::ERROR_REQ_ID;
  if (ret == error_message::SUCCESS && !pay(me, kDiamondItem, rules_["league_rename_diamonds"], send)) ret = error_message::DIAMOND_NOTENOUGH;
  if (ret == error_message::SUCCESS) {
    l->name = msg.name();
    // Every member's player record carries the league's name through the hook, so each has to be
    // told of the new one.
    for (std::int64_t id : membersOf(l->id))
      if (hooks_.setGuild) hooks_.setGuild(id, l->id, l->name);
  }
  answer.set_ret(ret);
  send(game_cmd::SChangeGuildName, &answer);
}

// Only the chairman may change ranks, only within his own league and not his own. A change that
// fits none of the three cases, such as making a plain member chairman directly, stays refused.
void LeagueService::permission(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CChangePermission msg;
  pro_guild::SChangePermission answer;
  Member* mine = member(me);
  Member* target = parse(msg, body) ? member(msg.player_id()) : nullptr;
  int ret = error_message::ERROR_REQ_ID;
  if (mine && target && mine->rank == kChairmanRank && target->guild == mine->guild && msg.player_id() != me) {
    const auto ids = membersOf(mine->guild);
    const auto vices = std::count_if(ids.begin(), ids.end(), [this](std::int64_t id) { return members_.at(id).rank == kViceChairmanRank; });
    // The request numbers ranks from the top (1 chairman, 2 vice chairman, 3 member), the reverse
    // of the stored ranks, so the two must not be compared directly.
    if (msg.permission() == 2 && target->rank == kMemberRank) {
      ret = vices >= rules_["league_most_vice_chairmen"] ? error_message::ERROR_NUMBER : error_message::SUCCESS;
      if (ret == error_message::SUCCESS) target->rank = kViceChairmanRank;
    } else if (msg.permission() == 1 && target->rank == kViceChairmanRank) {
      // Both ranks change together, which keeps exactly one chairman. The two swap places, so the
      // number of vice chairmen stays the same and needs no check against the limit.
      target->rank = kChairmanRank;
      mine->rank = kViceChairmanRank;
      ret = error_message::SUCCESS;
    } else if (msg.permission() == 3 && target->rank == kViceChairmanRank) {
      target->rank = kMemberRank;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SChangePermission, &answer);
}

// The rank must be strictly higher: the chairman can remove anyone below him, a vice chairman only
// plain members. Equal ranks are refused, which also covers naming oneself.
void LeagueService::kick(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CKickMember msg;
  pro_guild::SKickMember answer;
  Member* mine = member(me);
  Member* target = parse(msg, body) ? member(msg.player_id()) : nullptr;
  const bool allowed = mine && target && target->guild == mine->guild && mine->rank > target->rank;
  if (allowed) leave(msg.player_id());
  answer.set_ret(allowed ? error_message::SUCCESS : error_message::ERROR_REQ_ID);
  send(game_cmd::SKickMember, &answer);
}

// Lets a member take the chair from a chairman who has been away long enough. How many days that
// is depends on whether a vice chairman or a plain member asks.
void LeagueService::replace(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SReplaceChairman answer;
  Member* mine = member(me);
  int ret = error_message::ERROR_REQ_ID;
  if (mine && mine->rank < kChairmanRank) {
    const auto ids = membersOf(mine->guild);
    const std::int64_t chair = ids.empty() ? 0 : ids.front();
    const auto chairCard = card(chair);
    const std::int64_t now = hooks_.clock ? hooks_.clock() : 0;
    // Whole days only: 2 days and 23 hours count as 2. An online chairman has 0 as his
    // last-offline time and counts as not away.
    const std::int64_t away = chairCard.last_offline() > 0 ? (now - chairCard.last_offline()) / kSecondsPerDay : 0;
    if (chair && away >= rules_[mine->rank == kViceChairmanRank ? "league_chairman_away_days_vice" : "league_chairman_away_days_member"]) {
      // The old chairman drops to plain member, not to vice chairman, so the limit on vice
      // chairmen cannot be exceeded.
      members_[chair].rank = kMemberRank;
      mine->rank = kChairmanRank;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SReplaceChairman, &answer);
}

// Raises the player's own skill by one level, up to what the league has researched. It costs
// personal contribution and gold; the gold is taken last, once nothing else can refuse.
void LeagueService::learn(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CLearnGuildSkill msg;
  pro_guild::SLearnGuildSkill answer;
  Member* mine = member(me);
  League* l = mutableLeagueOf(me);
  int ret = error_message::ERROR_REQ_ID;
  if (mine && l && parse(msg, body) && l->researched.count(msg.skill_class())) {
    // A class not learned yet starts at 0. The reference stays tied to the record, so the
    // increment below is stored directly.
    int& level = mine->learned[msg.skill_class()];
    // The row of the present level holds the price of the next step: going from 2 to 3 is paid by
    // row 2.
    const nlohmann::json* row = skillRow(msg.skill_class(), level);
    if (!row || level >= l->researched[msg.skill_class()]) ret = error_message::LEVEL_NOTENOUGH;
    else if (mine->personal < number(*row, "donation")) ret = error_message::ERROR_NUMBER;
    else if (!pay(me, kGoldItem, number(*row, "gold"), send)) ret = error_message::GOLD_NOTENOUGH;
    else {
      mine->personal -= number(*row, "donation");
      ++level;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SLearnGuildSkill, &answer);
}

// Raises the cap for all members' learning by one. Only the chairman may do it, and the league's
// common contribution pays.
void LeagueService::research(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CUpgradeGuildSkill msg;
  pro_guild::SUpgradeGuildSkill answer;
  Member* mine = member(me);
  League* l = mutableLeagueOf(me);
  int ret = error_message::ERROR_REQ_ID;
  if (mine && l && mine->rank == kChairmanRank && parse(msg, body) && l->researched.count(msg.skill_class())) {
    int& cap = l->researched[msg.skill_class()];
    // Two rows are needed: the present level's row gives the price, the next one the league level
    // required. With a cap of 2, row 2 is paid and row 3 must allow the league's level; without a
    // row 3 the skill is at its end.
    const nlohmann::json* row = skillRow(msg.skill_class(), cap);
    const nlohmann::json* next = skillRow(msg.skill_class(), cap + 1);
    if (!row || !next || l->level < number(*next, "guild_level")) ret = error_message::LEVEL_NOTENOUGH;
    else if (l->contribution < number(*row, "guild_donation")) ret = error_message::ERROR_NUMBER;
    else {
      l->contribution -= number(*row, "guild_donation");
      ++cap;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SUpgradeGuildSkill, &answer);
}

void LeagueService::dissolve(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SDistroyGuild answer;
  const Member* mine = member(me);
  const bool allowed = mine && mine->rank == kChairmanRank;
  if (allowed) {
    // The id is copied first: leave() wipes the chairman's own record, which `mine` points to, and
    // the id is still needed to erase the league.
    const std::int64_t id = mine->guild;
    // Members leave before the league is erased, so no record is left pointing at a league that is
    // gone. Waiting applications vanish with it.
    for (std::int64_t m : membersOf(id)) leave(m);
    leagues_.erase(id);
  }
  answer.set_ret(allowed ? error_message::SUCCESS : error_message::ERROR_REQ_ID);
  send(game_cmd::SDistroyGuild, &answer);
}

void LeagueService::quit(std::int64_t me, std::string_view, const Send& send) {
  pro_guild::SQuitGuild answer;
  const Member* mine = member(me);
  // The chairman dissolves or hands the chair over; he cannot just leave.
  const bool allowed = mine && mine->rank != kChairmanRank;
  if (allowed) leave(me);
  answer.set_ret(allowed ? error_message::SUCCESS : error_message::ERROR_REQ_ID);
  send(game_cmd::SQuitGuild, &answer);
}

// Only the chairman may change the notice. The length is counted in letters, and a refused text
// leaves the old notice in place.
void LeagueService::notice(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CChangeNotice msg;
  pro_guild::SChangeNotice answer;
  const Member* mine = member(me);
  League* l = mutableLeagueOf(me);
  int ret = error_message::ERROR_REQ_ID;
  if (mine && l && mine->rank == kChairmanRank && parse(msg, body)) {
    const std::string& text = msg.new_notice();
    if (utf8Letters(text) > kNoticeMaxLetters || hasControlCharacters(text, true)) ret = error_message::WORD_ERROR;
    else {
      l->notice = text;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SChangeNotice, &answer);
}

// One donation a day for each member, of one of three kinds. It feeds the league's progress,
// contribution and experience as well as the member's own figures.
void LeagueService::donate(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CDonate msg;
  pro_guild::SDonate answer;
  Member* mine = member(me);
  League* l = mutableLeagueOf(me);
  int ret = error_message::ERROR_REQ_ID;
  if (mine && l && parse(msg, body) && msg.donate_type() >= 1 && msg.donate_type() <= 3) {
    // The prices and what a donation adds are the rules'; what it adds is what the client adds after it.
    const std::string kind = "league_donation_" + std::to_string(msg.donate_type()) + "_";
    // Kinds run from 1 to 3 and the array from 0, so kind 2 reads entry 1, diamonds. The range
    // check above keeps the index inside the array. The rules for that kind have names such as
    // "league_donation_2_price".
    const std::int64_t item = kDonationItems[msg.donate_type() - 1];
    const std::int64_t league = rules_[kind + "league"], personal = rules_[kind + "personal"];
    // A kind other than 0 means that he has donated today; the turn of the day in member() sets it
    // back.
    if (mine->donateType != 0) ret = error_message::TIME_EXCEED;
    else if (!pay(me, item, rules_[kind + "price"], send))
      ret = item == kGoldItem ? error_message::GOLD_NOTENOUGH : error_message::DIAMOND_NOTENOUGH;
    else {
      // Reached only after the payment. Both league totals grow by the same amount, but research()
      // spends the contribution and leaves the experience alone. For the member, `personal` is
      // what learn() spends, `today` is cleared each day and `total` keeps adding up.
      l->progress += static_cast<int>(rules_[kind + "progress"]);
      l->contribution += league;
      l->exp += league;
      ++l->donors;
      mine->personal += personal;
      mine->today += personal;
      mine->total += personal;
      mine->donateType = msg.donate_type();
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SDonate, &answer);
}

// Opens one of the four donation chests. The progress is the whole league's, but each member opens
// each chest for himself once a day, even if he has not donated.
void LeagueService::chest(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CGetDonateReward msg;
  pro_guild::SGetDonateReward answer;
  Member* mine = member(me);
  League* l = mutableLeagueOf(me);
  int ret = error_message::ERROR_REQ_ID;
  const nlohmann::json* row = l ? findRow(guildTable_, "guild_level", l->level) : nullptr;
  if (mine && l && row && parse(msg, body) && msg.donate_reward_id() >= 1 && msg.donate_reward_id() <= 4) {
    const int chest = msg.donate_reward_id();
    // The chest's number picks the columns: chest 2 needs progress_2 and gives reward_2, from the
    // row of the league's level. Reaching the figure exactly is enough.
    const std::string k = std::to_string(chest);
    if (mine->chests.count(chest)) ret = error_message::REWARD_HAS_BEEN_GOT;
    else if (l->progress < number(*row, ("progress_" + k).c_str())) ret = error_message::LEVEL_NOTENOUGH;
    else {
      // Marked for any member; the reward goes into the goods only for the sample player, whose
      // bag this service can reach.
      mine->chests.insert(chest);
      if (me == sample_ && hooks_.goods)
        for (const auto& reward : rewardList(rewardTable_, number(*row, ("reward_" + k).c_str()))) hooks_.goods->give(reward, send);
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SGetDonateReward, &answer);
}

// Accepts or refuses several applicants in one request; the chairman and the vice chairmen may do
// so.
void LeagueService::deal(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CDealJoinRequest msg;
  pro_guild::SDealJoinRequest answer;
  const Member* mine = member(me);
  League* l = mutableLeagueOf(me);
  int ret = error_message::ERROR_REQ_ID;
  if (mine && l && mine->rank >= kViceChairmanRank && parse(msg, body)) {
    // Keeps only ids that really applied, so an acceptance cannot bring in someone who did not
    // ask. Other ids are passed over, and the answer is still SUCCESS.
    std::vector<std::int64_t> ids;
    for (std::int64_t id : msg.player_id())
      if (std::find(l->applicants.begin(), l->applicants.end(), id) != l->applicants.end()) ids.push_back(id);
    const auto room = maxPeople(l->level) - static_cast<int>(membersOf(l->id).size());
    // An acceptance that does not fit is refused as a whole: three applicants for two places admit
    // nobody, and all three stay on the list. Refusing applicants needs no room.
    if (msg.is_accept() && static_cast<int>(ids.size()) > room) {
      ret = error_message::ERROR_NUMBER;
    } else {
      for (std::int64_t id : ids) {
        // Taken off the list in either case. If an id is named twice, the second pass finds
        // nothing to remove, and the member() check keeps it from joining again.
        l->applicants.erase(std::remove(l->applicants.begin(), l->applicants.end(), id), l->applicants.end());
        // One who has joined another league meanwhile stays where he is.
        if (msg.is_accept() && !member(id)) join(id, *l, kMemberRank);
      }
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SDealJoinRequest, &answer);
}

// Sets the level from which apply() admits players without review. -1 turns it off; 0 and levels
// above the top player level are refused and leave the setting as it was.
void LeagueService::autoAccept(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CSetAutoAccept msg;
  pro_guild::SSetAutoAccept answer;
  const Member* mine = member(me);
  League* l = mutableLeagueOf(me);
  int ret = error_message::ERROR_REQ_ID;
  if (mine && l && mine->rank == kChairmanRank && parse(msg, body)) {
    const int level = msg.min_level();
    if (level != -1 && (level < 1 || level > topPlayerLevel_)) ret = error_message::ERROR_NUMBER;
    else {
      l->autoAccept = level;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SSetAutoAccept, &answer);
}

}  // namespace devserver
