/*
 * Answers a player's association commands on top of the league service, which keeps the guilds,
 * their members, ranks and money. handle() picks a method by command; some pass the request on to
 * the league service and add to its reply, others decide alone and call it only to grant, pay or
 * set a notice. Two maps hold the extra state, one record per player and one per guild, and both
 * are reached through member() and association(), which bring a record to the present day before
 * it is used. Stage fights come in from outside handle(): startRefusal() judges a start without
 * counting it, and recordFight() books the result.
 */
#include "AssociationService.h"
#include "ItemIds.h"
#include "LeagueRanks.h"
#include "TextChecks.h"

#include "TableRows.h"

#include "app/records/DataCenter/GuildNameRule.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_dine.pb.h"
#include "pro_friend.pb.h"
#include "pro_guild_fight.pb.h"

#include <algorithm>
#include <cctype>

namespace devserver {

namespace {

// Item ids handed to grant() by the sign-in and the dinner.
constexpr std::int64_t kEnergy = 4, kGuildCoin = 10;
// Values of tollgate_type in the stage table; a stage of another type is no business of this
// service.
constexpr int kVanguard = 13, kElite = 14, kBoss = 15;
// Once eliteTimes reaches this, startRefusal() turns elite stages away until the count is cleared
// by a new boss level or a new day.
constexpr int kEliteGuards = 6;

// A rank that is neither chairman nor vice-chairman reads as MEMBER.
const char* positionName(int rank) {
  return rank == kChairmanRank ? "CHAIRMAN" : rank == kViceChairmanRank ? "VICE_CHAIRMAN" : "MEMBER";
}

// A Send that keeps the message of the one reply it is handed instead of sending it.
template <class Reply>
struct Captured {
  // Keeps its default content when the message handed over is of another type, so callers can read
  // it without a null check.
  Reply reply;
  bool got = false;
  // The returned function writes through this, so the Captured object must stay in place and
  // outlive the call it is passed to.
  Send send() {
    return [this](std::uint32_t, const google::protobuf::Message* msg) {
      if (const auto* r = dynamic_cast<const Reply*>(msg)) reply = *r;
      got = true;
    };
  }
};

}  // namespace

AssociationService::AssociationService(Hooks hooks, LeagueService& leagues, const std::string& tablesFolder, const ServerRules& rules)
    : hooks_(std::move(hooks)), leagues_(leagues) {
  // Has to come before the flag count below, which reads rules_ and not the parameter.
  rules_ = rules;
  guildTable_ = readTable(tablesFolder, "st_guild");
  rewardTiers_ = readTable(tablesFolder, "st_guild_reward");
  bossTable_ = readTable(tablesFolder, "st_guild_boss");
  rewardTable_ = readTable(tablesFolder, "st_reward");
  stageTable_ = readTable(tablesFolder, "st_tollgate");
  // The sample association: a little done today, the first boss level beaten and claimable,
  // three guards down, a luxury dinner week, members with contributions of each kind.
  const std::int64_t first = LeagueService::kFirstLeagueId;
  // (Rules of 0 are those of a folder whose rules could not be read, whose server does not start.)
  const int flags = std::max(1, static_cast<int>(rules_["association_flags"]));
  // Flags go round in a ring: with 10 flags the guilds get 3, 4 and so on to 10, then 10 % 10 + 1
  // = 1. The lower bound of 1 on flags keeps the remainder from dividing by zero.
  int flag = 3;
  for (const auto& [id, league] : leagues_.leagues()) {
    Association& a = associations_[id];
    a.flag = flag;
    flag = flag % flags + 1;
    // Stamps the record with today before the sample figures are written, so they last until the
    // day changes and are then cleared like real ones.
    rollDay(a);
  }
  // Null when the league service holds no league under the first id; the sample figures are then
  // left out.
  if (Association* own = association(first)) {
    own->contribution = 320;
    own->bossLevel = 2;
    own->maxBoss = 1;
    own->eliteTimes = 3;
    own->dinnerWeeks.insert(week());
  }
  // Gives the members different figures so that lists have something to sort: the first three get
  // energy 120, 160, 200 and pve 90, 80, 70.
  std::int64_t k = 0;
  for (std::int64_t id : leagues_.membersOf(first)) {
    Member& m = member(id);
    m.energy = 120 + 40 * k;
    m.arena = 60 + 15 * k;
    m.pve = 90 - 10 * k;
    ++k;
  }
}

// The shift by 3 makes weeks start on Monday if serverDay counts from 1 January 1970, a Thursday:
// day 3, a Sunday, gives 6 / 7 = 0 and day 4 gives 7 / 7 = 1. weekday() must use the same shift,
// or the week would change in the middle of its days.
std::int64_t AssociationService::week() const { return (serverDay(now()) + 3) / 7; }

// Runs from 1 for Monday to 7 for Sunday under the same count: day 4 gives 7 % 7 + 1 = 1, day 3
// gives 6 + 1 = 7.
int AssociationService::weekday() const { return static_cast<int>((serverDay(now()) + 3) % 7) + 1; }

// Clears only what is counted per day. Boss rewards taken, the contribution figures and the time
// of joining stay, since they run on past midnight.
void AssociationService::rollDay(Member& m) {
  const std::int64_t today = serverDay(now());
  if (m.day == today) return;
  m.day = today;
  m.gotReward = 0;
  m.signedIn = false;
  m.bossPlays = 0;
}

// The boss level and the highest boss beaten survive the day; only the daily contribution and the
// stage counts start again.
void AssociationService::rollDay(Association& a) {
  const std::int64_t today = serverDay(now());
  if (a.day == today) return;
  // The first look sets the day without clearing the sample's figures.
  if (a.day >= 0) {
    a.contribution = 0;
    a.eliteTimes = 0;
    a.bossTimes = 0;
  }
  // Set on the first look too, so that the next change of day does clear the figures.
  a.day = today;
}

// Creates the record on first use, so it works for a player id not met before. Go through here and
// not through members_, or yesterday's counts would still stand.
AssociationService::Member& AssociationService::member(std::int64_t playerId) {
  Member& m = members_[playerId];
  rollDay(m);
  return m;
}

// The league service decides whether a guild exists; this map only follows. Null for id 0 and for
// a league that is gone, otherwise a record made on demand, so a league founded without
// association data gets one at its first look.
AssociationService::Association* AssociationService::association(std::int64_t guildId) {
  if (guildId == 0 || !leagues_.league(guildId)) return nullptr;
  Association& a = associations_[guildId];
  rollDay(a);
  return &a;
}

// 0 stands for no guild, which association() in turn answers with null.
std::int64_t AssociationService::guildOf(std::int64_t playerId) const {
  const auto* l = leagues_.leagueOf(playerId);
  return l ? l->id : 0;
}

// Empty for a player without a guild.
std::string AssociationService::positionOf(std::int64_t playerId) {
  const auto* m = leagues_.member(playerId);
  return m ? positionName(m->rank) : "";
}

// The sign-up is stored as a week number, so it lapses by itself when the week changes and nothing
// has to clear it.
bool AssociationService::signedUpForWar(std::int64_t guildId) {
  const Association* a = association(guildId);
  return a && a->warWeek == week();
}

// The comma expressions run a handler and then yield true, meaning the command was taken, even
// when the reply is a refusal. False leaves the command to the caller.
bool AssociationService::handle(std::int64_t me, std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CGuildInfo: return info(me, body, send), true;
    case game_cmd::CGuildList: return withFlags(me, cmd, body, send), true;
    case game_cmd::CSearchGuild: return search(me, body, send), true;
    case game_cmd::CWaitAcceptList: return waiting(me, send), true;
    case game_cmd::CCancelJoinRequest: return cancel(me, body, send), true;
    case game_cmd::CCreateGuild: return create(me, body, send), true;
    case game_cmd::CRequestJoinGuild: return apply(me, body, send), true;
    case game_cmd::CDealJoinRequest: return deal(me, body, send), true;
    case game_cmd::CResetJoinGuild: return resetJoin(me, send), true;
    case game_cmd::CChangePosition: return position(me, body, send), true;
    case game_cmd::CChangeNotice: return notice(me, body, send), true;
    case game_cmd::CChangeGuildFlag: return flag(me, body, send), true;
    case game_cmd::CChangeGuildName: return rename(me, body, send), true;
    case game_cmd::CDistroyGuild: return dissolve(me, body, send), true;
    case game_cmd::CFetchGuildReward: return contributionReward(me, body, send), true;
    case game_cmd::CGuildSignin: return signIn(me, send), true;
    case game_cmd::COpenRitzyDinner: return dinner(me, send), true;
    case game_cmd::CFetchGuildBossReward: return bossReward(me, body, send), true;
    case game_cmd::CApplyGuildBattle: return applyWar(me, send), true;
    default: return false;
  }
}

// Writes the association's figures over a guild entry already filled by the league service. The
// guild id must be set beforehand, as it is the key; an entry with an unknown id is left as it
// was.
void AssociationService::fillAssociation(pro_guild::GuildInfo& info) {
  Association* a = association(info.guild_id());
  if (!a) return;
  info.set_guild_flag(a->flag);
  info.set_fight_normal_times(a->eliteTimes);
  info.set_fight_boss_times(a->bossTimes);
  info.set_boss_config_id(a->bossLevel);
  info.set_max_boss_config_id(a->maxBoss);
  info.set_dialy_contribution(a->contribution);
  info.set_ritzy_dinner_open(a->dinnerWeeks.count(week()) > 0);
  info.set_next_ritzy_dinner_open(a->dinnerWeeks.count(week() + 1) > 0);
  info.set_is_apply_gvg(a->warWeek == week());
}

// Starts from the league service's reply and fills in the guild part only if the player has a
// guild; the last join time is sent either way, because the cool-down matters most to those
// without one.
void AssociationService::info(std::int64_t me, std::string_view body, const Send& send) {
  Captured<pro_guild::SGuildInfo> league;
  leagues_.handle(me, game_cmd::CGuildInfo, body, league.send());
  pro_guild::SGuildInfo answer = league.reply;
  // This reference is held while the loop below may add records through member(id), so members_
  // must be a container whose references survive an insertion.
  Member& mine = member(me);
  answer.set_last_join_guild_time(mine.lastJoin);
  if (const auto* l = leagues_.leagueOf(me)) {
    auto* g = answer.mutable_guild_info();
    *g = leagues_.guildInfo(*l, me);
    fillAssociation(*g);
    for (std::int64_t id : leagues_.membersOf(l->id)) {
      const auto card = leagues_.card(id);
      const Member& m = member(id);
      auto* entry = answer.add_members();
      entry->set_player_id(id);
      entry->set_level(card.level());
      entry->set_name(card.name());
      entry->set_icon_id(card.hero_id());
      entry->set_position(positionOf(id));
      entry->set_energy_contrib(m.energy);
      entry->set_arena_contrib(m.arena);
      entry->set_guild_pve_contrib(m.pve);
      entry->set_last_offline_time(card.last_offline());
    }
    answer.set_got_reward(mine.gotReward);
    answer.set_got_boss_reward(mine.gotBossReward);
    answer.set_is_signed(mine.signedIn);
    answer.set_play_guild_boss_times(mine.bossPlays);
    answer.set_is_in_gvg(signedUpForWar(l->id));
    // The hook is optional; without it the count is reported as 0.
    answer.set_buy_action_times(hooks_.actionPointsBought ? hooks_.actionPointsBought(me) : 0);
  }
  send(game_cmd::SGuildInfo, &answer);
}

// The list is held back in Captured so that each guild can be completed before the one reply goes
// out.
void AssociationService::withFlags(std::int64_t me, std::uint32_t cmd, std::string_view body, const Send& send) {
  Captured<pro_guild::SGuildList> list;
  leagues_.handle(me, cmd, body, list.send());
  for (auto& g : *list.reply.mutable_guilds()) fillAssociation(g);
  send(game_cmd::SGuildList, &list.reply);
}

// A search without a guild id is left to the league service and its hits are completed here. A
// search by id is answered directly, and an unknown id gives success with an empty list, not an
// error.
void AssociationService::search(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CSearchGuild msg;
  if (!parse(msg, body) || !msg.has_guild_id()) {
    Captured<pro_guild::SSearchGuild> found;
    leagues_.handle(me, game_cmd::CSearchGuild, body, found.send());
    for (auto& g : *found.reply.mutable_guild_info()) fillAssociation(g);
    return send(game_cmd::SSearchGuild, &found.reply);
  }
  pro_guild::SSearchGuild answer;
  answer.set_ret(error_message::SUCCESS);
  if (const auto* l = leagues_.league(msg.guild_id())) {
    auto* g = answer.add_guild_info();
    *g = leagues_.guildInfo(*l, me);
    fillAssociation(*g);
  }
  send(game_cmd::SSearchGuild, &answer);
}

void AssociationService::waiting(std::int64_t me, const Send& send) {
  pro_friend::SWaitAcceptList answer;
  // Applications to a league that no longer exists are skipped.
  for (std::int64_t id : leagues_.applicationsOf(me))
    if (const auto* l = leagues_.league(id)) {
      auto* g = answer.add_guilds();
      *g = leagues_.guildInfo(*l, me);
      fillAssociation(*g);
    }
  send(game_cmd::SWaitAcceptList, &answer);
}

void AssociationService::cancel(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CCancelJoinRequest msg;
  pro_guild::SCancelJoinRequest answer;
  // Stands for a request that cannot be read and for one where there was no application to
  // withdraw; a league that is gone has its own code.
  int ret = error_message::ERROR_REQ_ID;
  if (parse(msg, body)) {
    if (!leagues_.league(msg.guild_id())) ret = error_message::GUILD_NOT_EXIST;
    else if (leagues_.withdraw(me, msg.guild_id())) ret = error_message::SUCCESS;
  }
  answer.set_ret(ret);
  send(game_cmd::SCancelJoinRequest, &answer);
}

// A join time of 0 means no wait. The bound is inclusive: with a wait of 3600 seconds, a join at
// 1000 still blocks at 4600 and is free at 4601.
bool AssociationService::coolingDown(std::int64_t me) {
  const Member& m = member(me);
  return m.lastJoin != 0 && now() - m.lastJoin <= rules_["association_rejoin_seconds"];
}

void AssociationService::markJoined(std::int64_t playerId) { member(playerId).lastJoin = now(); }

void AssociationService::create(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CCreateGuild msg;
  // Without a flag the request is a plain league founding, so the league service answers it under
  // its own rules.
  if (!parse(msg, body) || !msg.has_guild_flag()) return void(leagues_.handle(me, game_cmd::CCreateGuild, body, send));
  // The association front-end: a flag 1 to 10 and its own notice, after the cool-down.
  int ret = error_message::SUCCESS;
  // The first failing check decides the code, so a bad name is reported even while the cool-down
  // runs. Nothing has been forwarded yet, so a refusal here costs the player nothing.
  if (app::guildNameFault(msg.guild_name()) != app::GuildNameFault::None) ret = error_message::NAME_ERROR;
  else if (msg.guild_flag() < 1 || msg.guild_flag() > rules_["association_flags"]) ret = error_message::ERROR_REQ_ID;
  else if (coolingDown(me)) ret = error_message::ACTIVE_NOT_OPEN;
  else if (utf8Letters(msg.notice()) > kNoticeMaxLetters || hasControlCharacters(msg.notice(), true)) ret = error_message::WORD_ERROR;
  if (ret != error_message::SUCCESS) {
    pro_guild::SCreateGuild answer;
    answer.set_ret(ret);
    return send(game_cmd::SCreateGuild, &answer);
  }
  pro_guild::CCreateGuild forwarded = msg;
  forwarded.set_guild_icon(1);
  const std::string bytes = forwarded.SerializeAsString();
  Captured<pro_guild::SCreateGuild> created;
  // Only the founding reply is held back, because the flag and notice must be stored before the
  // client hears of success; other messages pass through at once and so arrive first.
  leagues_.handle(me, game_cmd::CCreateGuild, bytes, [&](std::uint32_t out, const google::protobuf::Message* m) {
    if (out == game_cmd::SCreateGuild) created.send()(out, m);
    else send(out, m);  // the diamonds paid
  });
  if (created.reply.ret() == error_message::SUCCESS) {
    const std::int64_t id = guildOf(me);
    leagues_.setNotice(id, msg.notice());
    // Starts from a fresh record, then association() stamps it with today before the flag is
    // written.
    associations_[id] = Association{};
    association(id)->flag = msg.guild_flag();
    // Founding counts as joining, so it starts the cool-down too.
    markJoined(me);
  }
  send(game_cmd::SCreateGuild, &created.reply);
}

void AssociationService::rename(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CChangeGuildName msg;
  // An association's name follows the association screens' rule; a league's only its own.
  if (association(guildOf(me)) && parse(msg, body) && app::guildNameFault(msg.name()) != app::GuildNameFault::None) {
    pro_guild::SChangeGuildName answer;
    answer.set_ret(error_message::NAME_ERROR);
    return send(game_cmd::SChangeGuildName, &answer);
  }
  // Also reached by players without a guild and by requests that cannot be read, so the league
  // service gives their refusal.
  leagues_.handle(me, game_cmd::CChangeGuildName, body, send);
}

void AssociationService::apply(std::int64_t me, std::string_view body, const Send& send) {
  // Checked before forwarding, so that a blocked player leaves no application behind.
  if (coolingDown(me)) {
    pro_guild::SRequestJoinGuild answer;
    answer.set_ret(error_message::ACTIVE_NOT_OPEN);
    return send(game_cmd::SRequestJoinGuild, &answer);
  }
  leagues_.handle(me, game_cmd::CRequestJoinGuild, body, send);
  if (guildOf(me) != 0) markJoined(me);  // taken at once by the automatic acceptance
}

void AssociationService::deal(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CDealJoinRequest msg;
  // The applicants without a guild before the call. Whoever has one afterwards was taken in by it,
  // which tells accepted from refused without reading the reply; only those get a new join time.
  std::vector<std::int64_t> before;
  if (parse(msg, body))
    for (std::int64_t id : msg.player_id())
      if (guildOf(id) == 0) before.push_back(id);
  leagues_.handle(me, game_cmd::CDealJoinRequest, body, send);
  for (std::int64_t id : before)
    if (guildOf(id) != 0) markJoined(id);
}

void AssociationService::resetJoin(std::int64_t me, const Send& send) {
  pro_guild::SResetJoinGuild answer;
  int ret = error_message::SUCCESS;
  // With no cool-down running there is nothing to buy, so the request is refused before pay() can
  // take diamonds.
  if (!coolingDown(me)) ret = error_message::ERROR_REQ_ID;
  else if (!leagues_.pay(me, kDiamondItem, rules_["association_rejoin_diamonds"], send)) ret = error_message::DIAMOND_NOTENOUGH;
  if (ret == error_message::SUCCESS) member(me).lastJoin = 0;
  answer.set_ret(ret);
  send(game_cmd::SResetJoinGuild, &answer);
}

void AssociationService::position(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CChangePosition msg;
  pro_guild::SChangePosition answer;
  int ret = error_message::ERROR_REQ_ID;
  auto* mine = leagues_.member(me);
  auto* target = parse(msg, body) ? leagues_.member(msg.player_id()) : nullptr;
  // Only the chairman may change positions, only inside the same guild and not their own; the rest
  // gets ERROR_REQ_ID.
  if (mine && target && mine->rank == kChairmanRank && target->guild == mine->guild && msg.player_id() != me) {
    if (msg.position() == 1) {
      // Both ranks change together, so the guild keeps exactly one chairman. The pointers lead
      // into the league service's members, so the writes take effect there.
      target->rank = kChairmanRank;
      mine->rank = kViceChairmanRank;
      ret = error_message::SUCCESS;
    } else if (msg.position() == 2 && target->rank == kMemberRank) {
      int vices = 0;
      for (std::int64_t id : leagues_.membersOf(mine->guild))
        if (leagues_.member(id)->rank == kViceChairmanRank) ++vices;
      // The count is taken before the promotion, hence the >=: with a limit of 2 and two
      // vice-chairmen in office, a third gets ERROR_NUMBER.
      ret = vices >= rules_["association_most_vice_chairmen"] ? error_message::ERROR_NUMBER : error_message::SUCCESS;
      if (ret == error_message::SUCCESS) target->rank = kViceChairmanRank;
    } else if (msg.position() == 3 && target->rank == kViceChairmanRank) {
      target->rank = kMemberRank;
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SChangePosition, &answer);
}

void AssociationService::notice(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CChangeNotice msg;
  pro_guild::SChangeNotice answer;
  const auto* mine = leagues_.member(me);
  int ret = error_message::ERROR_REQ_ID;
  // Counts on the ranks being ordered with the chairman above the vice-chairman, so both may write
  // the notice.
  if (mine && mine->rank >= kViceChairmanRank && parse(msg, body)) {
    if (utf8Letters(msg.new_notice()) > LeagueService::kNoticeMaxLetters || hasControlCharacters(msg.new_notice(), true)) ret = error_message::WORD_ERROR;
    else {
      leagues_.setNotice(mine->guild, msg.new_notice());
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SChangeNotice, &answer);
}

void AssociationService::flag(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CChangeGuildFlag msg;
  pro_guild::SChangeGuildFlag answer;
  const auto* mine = leagues_.member(me);
  Association* a = mine ? association(mine->guild) : nullptr;
  int ret = error_message::ERROR_REQ_ID;
  // The same flag range as in create(), open to the chairman alone.
  if (a && mine->rank == kChairmanRank && parse(msg, body) && msg.guild_flag() >= 1 && msg.guild_flag() <= rules_["association_flags"]) {
    a->flag = msg.guild_flag();
    ret = error_message::SUCCESS;
  }
  answer.set_ret(ret);
  send(game_cmd::SChangeGuildFlag, &answer);
}

void AssociationService::dissolve(std::int64_t me, std::string_view body, const Send& send) {
  // An association signed up for the war stays until the war is over.
  if (signedUpForWar(guildOf(me))) {
    pro_guild::SDistroyGuild answer;
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SDistroyGuild, &answer);
  }
  // Taken before the call, since a dissolved guild can no longer be found through the player. The
  // record is erased only if the league is really gone, so a refused request loses nothing.
  const std::int64_t id = guildOf(me);
  leagues_.handle(me, game_cmd::CDistroyGuild, body, send);
  if (id != 0 && !leagues_.league(id)) associations_.erase(id);
}

void AssociationService::contributionReward(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CFetchGuildReward msg;
  pro_guild::SFetchGuildReward answer;
  Association* a = association(guildOf(me));
  int ret = error_message::ERROR_REQ_ID;
  // The requested contribution is the key of a tier and must match a row exactly; it is not the
  // amount reached.
  const nlohmann::json* tier = parse(msg, body) ? findRow(rewardTiers_, "contribute", msg.contribute()) : nullptr;
  if (a && tier) {
    Member& m = member(me);
    const auto mark = static_cast<std::int32_t>(number(*tier, "mark"));
    // Each tier has its own bit in gotReward: marks 1 and 4 taken give 5. The bits belong to the
    // player, so changing guilds does not reopen a tier that day.
    if (m.gotReward & mark) ret = error_message::REWARD_HAS_BEEN_GOT;
    else if (a->contribution < number(*tier, "contribute")) ret = error_message::LEVEL_NOTENOUGH;
    else {
      // The contribution is compared but not spent, so every member can claim the same tier.
      m.gotReward |= mark;
      for (const auto& r : rewardList(rewardTable_, number(*tier, "reward_id"))) leagues_.grant(me, r.item_id(), r.number(), send);
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SFetchGuildReward, &answer);
}

void AssociationService::signIn(std::int64_t me, const Send& send) {
  pro_guild::SGuildSignin answer;
  const auto* l = leagues_.leagueOf(me);
  Association* a = l ? association(l->id) : nullptr;
  int ret = error_message::ERROR_REQ_ID;
  // The pay depends on the guild's level; a level without a row is refused.
  const nlohmann::json* row = l ? findRow(guildTable_, "guild_level", l->level) : nullptr;
  if (a && row) {
    Member& m = member(me);
    if (m.signedIn) ret = error_message::TIME_EXCEED;
    else {
      // A luxury dinner week doubles the items, so a sign_energy of 10 pays 20. The contribution
      // below is not doubled.
      const int times = a->dinnerWeeks.count(week()) ? 2 : 1;
      leagues_.grant(me, kEnergy, number(*row, "sign_energy") * times, send);
      leagues_.grant(me, kGuildCoin, number(*row, "sign_coin") * times, send);
      m.signedIn = true;
      // Booked twice on purpose: the member's own figure keeps growing, while the association's is
      // the daily total that opens the reward tiers.
      m.energy += rules_["association_sign_contribution"];
      a->contribution += rules_["association_sign_contribution"];
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SGuildSignin, &answer);
}

void AssociationService::dinner(std::int64_t me, const Send& send) {
  pro_dine::SOpenRitzyDinner answer;
  Association* a = association(guildOf(me));
  int ret = error_message::ERROR_REQ_ID;
  if (a) {
    // Held on the last day of the week and always for the week after; finding that week in the set
    // means somebody has already opened it.
    if (weekday() != 7) ret = error_message::ACTIVE_NOT_OPEN;
    else if (a->dinnerWeeks.count(week() + 1)) ret = error_message::REWARD_HAS_BEEN_GOT;
    else {
      // Weeks gone by are forgotten; this week's luxury stays to its end.
      a->dinnerWeeks.erase(a->dinnerWeeks.begin(), a->dinnerWeeks.lower_bound(week()));
      // In week 100 a set of 98 and 100 becomes 100 and 101: the past week is dropped, the current
      // one still doubles sign-ins.
      a->dinnerWeeks.insert(week() + 1);
      leagues_.grant(me, kGuildCoin, rules_["association_dinner_coins"], send);
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SOpenRitzyDinner, &answer);
}

void AssociationService::bossReward(std::int64_t me, std::string_view body, const Send& send) {
  pro_guild::CFetchGuildBossReward msg;
  pro_guild::SFetchGuildBossReward answer;
  Association* a = association(guildOf(me));
  int ret = error_message::ERROR_REQ_ID;
  const nlohmann::json* row = parse(msg, body) ? findRow(bossTable_, "config_id", msg.config_id()) : nullptr;
  // One bit per boss level in 32 bits, so ids outside 1 to 32 must be stopped before the shift
  // below, which would otherwise be undefined.
  if (a && row && msg.config_id() >= 1 && msg.config_id() <= 32) {
    Member& m = member(me);
    // Level 5 gives 1 << 4 = 16. These bits are not cleared with the day, so each first-kill
    // reward is paid once per player.
    const auto bit = static_cast<std::int32_t>(1u << (msg.config_id() - 1));
    if (m.gotBossReward & bit) ret = error_message::REWARD_HAS_BEEN_GOT;
    else if (msg.config_id() > a->maxBoss) ret = error_message::LEVEL_NOTENOUGH;
    else {
      m.gotBossReward |= bit;
      for (const auto& r : rewardList(rewardTable_, number(*row, "first_kill_reward"))) leagues_.grant(me, r.item_id(), r.number(), send);
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SFetchGuildBossReward, &answer);
}

void AssociationService::applyWar(std::int64_t me, const Send& send) {
  pro_guild_fight::SApplyGuildBattle answer;
  const auto* mine = leagues_.member(me);
  Association* a = mine ? association(mine->guild) : nullptr;
  int ret = error_message::ERROR_REQ_ID;
  if (a && mine->rank >= kViceChairmanRank) {
    // Sign-up is open on the first and third day of the week.
    if (weekday() != 1 && weekday() != 3) ret = error_message::ACTIVE_NOT_OPEN;
    else if (a->warWeek == week()) ret = error_message::ERROR_REQ_ID;
    else {
      a->warWeek = week();
      ret = error_message::SUCCESS;
    }
  }
  answer.set_ret(ret);
  send(game_cmd::SApplyGuildBattle, &answer);
}

// False for a stage missing from the table, so callers that got true may use its row without
// checking again.
bool AssociationService::isAssociationStage(int stage) const {
  const nlohmann::json* row = findRow(stageTable_, "config_id", stage);
  if (!row) return false;
  const auto type = number(*row, "tollgate_type");
  return type == kVanguard || type == kElite || type == kBoss;
}

// Returns 0 when the fight may start, also for stages that are not an association's, and otherwise
// the error code to send. It changes no counts; the play is booked by recordFight().
int AssociationService::startRefusal(std::int64_t playerId, int stage) {
  if (!isAssociationStage(stage)) return 0;
  Association* a = association(guildOf(playerId));
  if (!a) return error_message::GUILD_NOT_EXIST;
  // Shifts the clock to UTC+8: 7200 becomes 36000, hour 10, which is just open. Fights start from
  // 10:00 up to 21:59:59. The remainder takes the sign of a negative clock, so the next line lifts
  // it back into the day.
  const std::int64_t secondOfDay = (now() + 8 * 3600) % 86400;
  const std::int64_t hour = (secondOfDay < 0 ? secondOfDay + 86400 : secondOfDay) / 3600;
  if (hour < 10 || hour >= 22) return error_message::ACTIVE_NOT_OPEN;
  if (member(playerId).bossPlays >= rules_["association_boss_plays_a_day"]) return error_message::TIME_EXCEED;
  const nlohmann::json* boss = findRow(bossTable_, "config_id", a->bossLevel);
  if (!boss) return error_message::CONFIG_ERROR;
  const nlohmann::json* row = findRow(stageTable_, "config_id", stage);
  const auto type = number(*row, "tollgate_type");
  // An elite stage must be the one of the current boss level, with guards still standing.
  if (type == kElite && (stage != number(*boss, "normal_tollgate") || a->eliteTimes >= kEliteGuards)) return error_message::ERROR_REQ_ID;
  // bossTimes rises above 0 only when the last level's boss has fallen, and closes it until the
  // next day.
  if (type == kBoss && (stage != number(*boss, "boss_tollgate") || a->bossTimes > 0)) return error_message::ERROR_REQ_ID;
  return 0;
}

void AssociationService::recordFight(std::int64_t playerId, int stage, bool won) {
  if (!isAssociationStage(stage)) return;
  Association* a = association(guildOf(playerId));
  if (!a) return;
  Member& m = member(playerId);
  // A lost fight uses up a play too, so it is counted before the result is looked at.
  ++m.bossPlays;
  if (!won) return;
  m.pve += rules_["association_stage_contribution"];
  a->contribution += rules_["association_stage_contribution"];
  const auto type = number(*findRow(stageTable_, "config_id", stage), "tollgate_type");
  if (type == kElite) ++a->eliteTimes;
  if (type == kBoss) {
    // The boss of this level is down: its first-kill reward opens and the next level comes.
    a->maxBoss = std::max(a->maxBoss, a->bossLevel);
    if (findRow(bossTable_, "config_id", a->bossLevel + 1)) {
      ++a->bossLevel;
      a->eliteTimes = 0;
    } else {
      // No further level in the table: the level stays and the boss is marked as beaten for today.
      a->bossTimes = 1;
    }
  }
}

}  // namespace devserver
