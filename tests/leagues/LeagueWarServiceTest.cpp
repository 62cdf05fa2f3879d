// The local server's league war: the day's phases, who may register, sign up and reorder and
// when, the match-up and its result, and the rank rewards claimed once a week.
#include "LeagueService.h"
#include "LeagueWarService.h"
#include "ServerRules.h"

#include "battle_guild_fight.pb.h"
#include "battle_record.pb.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

#include <gtest/gtest.h>

namespace {

using devserver::LeagueService;
using devserver::LeagueWarService;
namespace em = error_message;

// Drives the league war service directly, with no network or client: a fixture wires it to a
// league service, one player's goods and a clock the tests move by hand. A request goes through
// call(), which picks the game or battle handler, returns the reply's result code and keeps a copy
// of the reply for reply() to read. Phases follow the clock, so a test sets the hour first, then
// registers the league, then signs players up, and a later step is refused if an earlier one is
// missing. State builds up within a test, and each test gets a fresh fixture.
constexpr std::int64_t kSamplePlayer = 10001, kVice = 20011, kMember = 20012, kOutsider = 880002;
// The sample player is the chairman of this league, and kVice and kMember belong to it. kOutsider
// belongs to none, so their requests end in GUILD_NOT_EXIST rather than ERROR_REQ_ID.
constexpr std::int64_t kPlayerLeague = LeagueService::kFirstLeagueId;
// 00:00 of a server day (UTC+8).
constexpr std::int64_t kMidnight = 1767196800;

// Members are destroyed in reverse order of declaration: wars goes before leagues, and both before
// goods, which matters because the hooks hold raw pointers to them. Keep that order when adding
// members.
class LeagueWarServer : public ::testing::Test {
 protected:
  LeagueWarServer() {
    sample.set_player_id(kSamplePlayer);
    sample.set_name("Dev Player");
    sample.set_level(35);
    sample.set_gold(100000);
    outsider.set_player_id(kOutsider);
    outsider.set_name("晨光旅人");
    goods = std::make_unique<devserver::PlayerGoods>(sample, pro_item::SItemData(), pro_hero::SHerosData(), false);
    LeagueService::Hooks hooks;
    hooks.goods = goods.get();
    // The lambda reads now at the time of each call, so moving the clock takes effect at once
    // without rebuilding a service. The war's clock below reads the same field, which keeps both
    // services on the same day.
    hooks.clock = [this] { return now; };
    leagues = std::make_unique<LeagueService>(std::move(hooks), sample, outsider, "res/data", devserver::ServerRules::of("res/data"));
    LeagueWarService::Hooks war;
    war.leagues = leagues.get();
    war.clock = [this] { return now; };
    war.goods = goods.get();
    war.samplePlayer = kSamplePlayer;
    war.rules = rules;
    wars = std::make_unique<LeagueWarService>(std::move(war));
  }

  // Also read by the tests, so expected times and points follow the rule data instead of being
  // repeated as numbers.
  const devserver::ServerRules rules = devserver::ServerRules::of("res/data");

  // Counts from the first day's midnight, so it drops any days added to now: at(20, 15) is
  // kMidnight + 72900 whatever the clock showed before.
  void at(int hour, int minute = 0) { now = kMidnight + hour * 3600 + minute * 60; }

  // Serves a request of either server and answers its reply's result code (-1 when it has none).
  int call(std::int64_t who, std::uint32_t cmd, const google::protobuf::Message& msg, bool battle = false) {
    int ret = -1;
    last.reset();
    // Runs for every message the handler sends. The last message stays in last, and one without a
    // body leaves both last and the code as they were.
    const devserver::Send send = [&](std::uint32_t, const google::protobuf::Message* reply) {
      if (!reply) return;
      // A deep copy, so the test can read the reply after the handler has returned. New() makes an
      // empty message of the same concrete type, which lets reply() find that type again with its
      // cast.
      last.reset(reply->New());
      last->CopyFrom(*reply);
      // The code is looked up by field name, so one helper serves every reply type. A reply with
      // no such field leaves -1, which is why some callers ignore the return value.
      if (const auto* field = reply->GetDescriptor()->FindFieldByName("ret"))
        ret = reply->GetReflection()->GetInt32(*reply, field);
    };
    // Both handlers take the request serialized, so it is parsed as it would be from the wire. An
    // unhandled command fails the check below, separately from any result code.
    const bool served = battle ? wars->handleBattle({who, 1}, cmd, msg.SerializeAsString(), send)
                               : wars->handleGame(who, cmd, msg.SerializeAsString(), send);
    EXPECT_TRUE(served);
    return ret;
  }
  // The reference points into last and dies with the next call(), so copy the message if it is
  // needed longer. With no reply, or one of another type, it gives a message with every field at
  // its default.
  template <class T>
  const T& reply() {
    static const T empty;
    const auto* msg = dynamic_cast<const T*>(last.get());
    return msg ? *msg : empty;
  }
  int registerLeague(std::int64_t who) { return call(who, game_cmd::CGuildReg, pro_guild_fight::CGuildReg()); }
  int signUp(std::int64_t who) { return call(who, game_cmd::CGuildPlayerReg, pro_guild_fight::CGuildPlayerReg()); }
  int refresh(std::int64_t who) { return call(who, game_cmd::CUpdateRegPlayerTeam, pro_guild_fight::CUpdateRegPlayerTeam()); }
  // The ids are sent in the order given, since that order is the request itself. This one goes
  // through the battle handler, unlike registration and sign-up.
  int reorder(std::int64_t who, std::vector<std::int64_t> ids, std::int64_t guild = kPlayerLeague) {
    battle_guild_fight::CChangeRegPlayerList msg;
    msg.set_guild_id(guild);
    for (auto id : ids) msg.add_player_id(id);
    return call(who, battle_cmd::CChangeRegPlayerList, msg, true);
  }
  int claim(std::int64_t who, int tier) {
    pro_guild_fight::CGetGuildRankReward msg;
    msg.set_config_id(tier);
    return call(who, game_cmd::CGetGuildRankReward, msg);
  }
  // Returns a copy, so the state stays readable after further calls. Its result code is read from
  // the message with ret().
  battle_guild_fight::SIsGuildReg isRegistered(std::int64_t who, std::int64_t guild = kPlayerLeague) {
    battle_guild_fight::CIsGuildReg msg;
    msg.set_guild_id(guild);
    call(who, battle_cmd::CIsGuildReg, msg, true);
    return reply<battle_guild_fight::SIsGuildReg>();
  }
  // The sample league registered with the chairman and a member signed up, in that order.
  void registeredWithTwo() {
    // Leaves the clock at 12:00, in the sign-up phase, so a test that needs a later phase calls
    // at() afterwards. The line-up is then {kSamplePlayer, kMember}. A failed ASSERT here returns
    // from this helper, not from the test that called it.
    at(12);
    ASSERT_EQ(registerLeague(kSamplePlayer), em::SUCCESS);
    ASSERT_EQ(signUp(kSamplePlayer), em::SUCCESS);
    ASSERT_EQ(signUp(kMember), em::SUCCESS);
  }

  std::int64_t now = kMidnight + 12 * 3600;
  pro_common::PlayerInfo sample, outsider;
  std::unique_ptr<devserver::PlayerGoods> goods;
  std::unique_ptr<LeagueService> leagues;
  std::unique_ptr<LeagueWarService> wars;
  std::unique_ptr<google::protobuf::Message> last;
};

}  // namespace

TEST_F(LeagueWarServer, TheDayRunsThroughItsPhasesAndAnnouncesTheOpening) {
  struct Case {
    int hour, minute, phase;
  };
  // The pairs around each change show that a phase includes its first minute: 19:59 is still phase
  // 1 and 20:00 is phase 2. Phase 4 lasts to the end of the day.
  const Case cases[] = {{0, 0, 0}, {9, 59, 0}, {10, 0, 1}, {19, 59, 1}, {20, 0, 2}, {21, 0, 3}, {21, 29, 3}, {21, 30, 4}, {23, 59, 4}};
  for (const Case& c : cases) {
    at(c.hour, c.minute);
    EXPECT_EQ(wars->phase(), c.phase) << c.hour << ":" << c.minute;
    call(kSamplePlayer, game_cmd::CGetActiveOpenStatus, pro_guild_fight::CGetActiveOpenStatus());
    const auto& status = reply<pro_guild_fight::SGetActiveOpenStatus>();
    // The war still counts as open in phase 4, after the fight; only phase 0 is closed.
    EXPECT_EQ(status.is_open(), c.phase > 0);
    // The opening is given as a time of the current day, and stays the same after it has passed. A
    // rule of 600 minutes would give 36000 seconds after midnight, which is 10:00.
    EXPECT_EQ(status.open_time(), kMidnight + rules["league_war_opens_minute"] * 60);
    EXPECT_EQ(status.guild_id(), kPlayerLeague);
  }
  // The clock still stands at 23:59 from the last case. Pinning the phase then overrides it: the
  // same time answers 2.
  EXPECT_EQ(isRegistered(kSamplePlayer).time_status(), 4);
  wars->pinPhase(2);
  EXPECT_EQ(isRegistered(kSamplePlayer).time_status(), 2);
}

TEST_F(LeagueWarServer, OnlyTheChairmanRegistersAndOnlyInTheSignUpPhase) {
  at(12);
  // The vice chairman is in the league but lacks the right, while the outsider has no league at
  // all, so the two refusals carry different codes.
  EXPECT_EQ(registerLeague(kVice), em::ERROR_REQ_ID);
  EXPECT_EQ(registerLeague(kOutsider), em::GUILD_NOT_EXIST);
  EXPECT_EQ(signUp(kMember), em::ERROR_REQ_ID) << "the league is not registered";
  EXPECT_FALSE(isRegistered(kSamplePlayer).is_reg());
  at(20, 30);
  // Sent by the chairman for a league not yet registered, so the phase is the one thing left to
  // refuse.
  EXPECT_EQ(registerLeague(kSamplePlayer), em::ACTIVE_NOT_OPEN);
  at(12);
  EXPECT_EQ(registerLeague(kSamplePlayer), em::SUCCESS);
  // A second registration on the same day is refused, and the state read next shows that the first
  // one stands.
  EXPECT_EQ(registerLeague(kSamplePlayer), em::ERROR_REQ_ID);
  const auto state = isRegistered(kSamplePlayer);
  EXPECT_TRUE(state.is_reg());
  EXPECT_EQ(state.time_status(), 1);
  // Another league's registration is not this player's to ask for.
  const auto other = isRegistered(kSamplePlayer, kPlayerLeague + 1);
  EXPECT_EQ(other.ret(), em::ERROR_REQ_ID);
  EXPECT_FALSE(other.is_reg());
  // The registration is the day's: the next day starts over.
  now += 86400;
  EXPECT_FALSE(isRegistered(kSamplePlayer).is_reg());
}

TEST_F(LeagueWarServer, EveryMemberSignsUpOnceAndRefreshesOnlyWhatIsSignedUp) {
  at(12);
  ASSERT_EQ(registerLeague(kSamplePlayer), em::SUCCESS);
  struct Step {
    const char* what;
    std::function<int()> act;
    int ret;
  };
  // The lambdas run in the loop below, not while the array is built, and each step relies on the
  // ones before it: the second sign-up fails because the first succeeded.
  const Step steps[] = {
      {"refresh before signing up", [&] { return refresh(kVice); }, em::ERROR_REQ_ID},
      {"vice chairman signs up", [&] { return signUp(kVice); }, em::SUCCESS},
      {"signs up twice", [&] { return signUp(kVice); }, em::ERROR_REQ_ID},
      {"refreshes", [&] { return refresh(kVice); }, em::SUCCESS},
      {"a member signs up", [&] { return signUp(kMember); }, em::SUCCESS},
      {"someone of no league", [&] { return signUp(kOutsider); }, em::GUILD_NOT_EXIST},
  };
  for (const Step& s : steps) EXPECT_EQ(s.act(), s.ret) << s.what;
  // Fighters stand in the order they signed up, and the refused repeat added no second entry.
  EXPECT_EQ(wars->fighters(kPlayerLeague), (std::vector<std::int64_t>{kVice, kMember}));
  at(20, 10);
  // The chairman has not signed up and the vice chairman has, so at noon both requests would have
  // passed. Here the phase refuses them.
  EXPECT_EQ(signUp(kSamplePlayer), em::ACTIVE_NOT_OPEN);
  EXPECT_EQ(refresh(kVice), em::ACTIVE_NOT_OPEN);

  battle_guild_fight::CGetRegPlayerList ask;
  ask.set_guild_id(kPlayerLeague);
  call(kMember, battle_cmd::CGetRegPlayerList, ask, true);
  // Refers to the kept reply, so it must not be read after the second request below replaces that
  // reply.
  const auto& list = reply<battle_guild_fight::SGetRegPlayerList>();
  ASSERT_EQ(list.reg_player_data_size(), 2);
  EXPECT_EQ(list.reg_player_data(0).player_id(), kVice);
  EXPECT_EQ(list.reg_player_data(0).guild_id(), kPlayerLeague);
  EXPECT_FALSE(list.reg_player_data(0).name().empty());
  ask.set_guild_id(kPlayerLeague + 1);
  call(kMember, battle_cmd::CGetRegPlayerList, ask, true);
  EXPECT_EQ(reply<battle_guild_fight::SGetRegPlayerList>().reg_player_data_size(), 0) << "not the player's league";
}

TEST_F(LeagueWarServer, OnlyTheChairmanReordersAndOnlyToAPermutationInTheAdjustmentPhase) {
  registeredWithTwo();
  // The order sent is a valid permutation from the chairman, so nothing but the phase can refuse
  // it.
  EXPECT_EQ(reorder(kSamplePlayer, {kMember, kSamplePlayer}), em::ACTIVE_NOT_OPEN) << "phase 1";
  at(20, 15);
  struct Case {
    const char* what;
    std::int64_t who;
    std::vector<std::int64_t> order;
    int ret;
  };
  // The line-up starts as {kSamplePlayer, kMember}. The repeated id has the right count and names
  // a known fighter, so comparing sizes and membership alone would let it through. The stranger is
  // a league member who did not sign up.
  const Case cases[] = {
      {"a member", kMember, {kMember, kSamplePlayer}, em::ERROR_REQ_ID},
      {"one left out", kSamplePlayer, {kMember}, em::ERROR_REQ_ID},
      {"one twice", kSamplePlayer, {kMember, kMember}, em::ERROR_REQ_ID},
      {"a stranger added", kSamplePlayer, {kMember, kSamplePlayer, kVice}, em::ERROR_REQ_ID},
      {"the new order", kSamplePlayer, {kMember, kSamplePlayer}, em::SUCCESS},
  };
  for (const Case& c : cases) EXPECT_EQ(reorder(c.who, c.order), c.ret) << c.what;
  EXPECT_EQ(wars->fighters(kPlayerLeague), (std::vector<std::int64_t>{kMember, kSamplePlayer}));
  EXPECT_EQ(reorder(kSamplePlayer, {kSamplePlayer, kMember}, kPlayerLeague + 1), em::ERROR_REQ_ID) << "another league";
}

TEST_F(LeagueWarServer, TheMatchUpNamesTheOpponentAndTheFightDecidesTheResult) {
  registeredWithTwo();
  battle_guild_fight::CGetFightAgainstGuildInfo ask;
  ask.set_guild_id(kPlayerLeague);
  at(20, 5);
  call(kSamplePlayer, battle_cmd::CGetFightAgainstGuildInfo, ask, true);
  // A copy, not a reference, because info is assigned again from the reply after the fight.
  auto info = reply<battle_guild_fight::SGetFightAgainstGuildInfo>();
  EXPECT_EQ(info.our_guild().guild_id(), kPlayerLeague);
  EXPECT_EQ(info.our_guild().guild_reg_num(), 2);
  EXPECT_NE(info.peer_guild().guild_id(), 0) << "a league of sample players meets a lone one";
  EXPECT_NE(info.peer_guild().guild_id(), kPlayerLeague);
  EXPECT_EQ(info.win(), 0) << "not fought yet";
  // Taken in the adjustment phase, before the result, so the test checks the gain and does not
  // depend on the points the league starts with.
  const int before = wars->rankPoints(kPlayerLeague);

  at(21, 40);
  call(kSamplePlayer, battle_cmd::CGetFightAgainstGuildInfo, ask, true);
  info = reply<battle_guild_fight::SGetFightAgainstGuildInfo>();
  // Without the battle tables no fight is fought: the league with more fighters wins.
  EXPECT_EQ(info.win(), 1);
  EXPECT_EQ(wars->rankPoints(kPlayerLeague), before + rules["league_war_win_points"]);

  battle_record::CGetRecordReplay unknown;
  unknown.set_battle_record_id(12345);
  EXPECT_EQ(call(kSamplePlayer, battle_cmd::CGetRecordReplay, unknown, true), em::ERROR_REQ_ID);
  EXPECT_FALSE(reply<battle_record::SGetRecordReplay>().has_replay());
}

TEST_F(LeagueWarServer, ARankTierIsClaimedOnceAWeekWhenTheWeeksBestReachesIt) {
  at(12);
  call(kSamplePlayer, game_cmd::CGetGuildRankRewardData, pro_guild_fight::CGetGuildRankRewardData());
  const auto data = reply<pro_guild_fight::SGetGuildRankRewardData>();
  EXPECT_EQ(data.rewarded(), 0);
  // The cases below rely on this range: the week's best must reach tiers 1 and 2 and fall short of
  // tier 3.
  ASSERT_GE(data.week_max_rank(), 1200);
  ASSERT_LT(data.week_max_rank(), 1400);
  auto points = wars->redPoints(kSamplePlayer);
  // Entry 1 of the red points is for rewards; entry 0 is for the sign-up.
  EXPECT_TRUE(points[1].have_red_point()) << "a tier waits";

  const std::int64_t gold = goods->count(devserver::PlayerGoods::kItem, 1);
  struct Case {
    const char* what;
    std::int64_t who;
    int tier, ret, rewarded;
  };
  // The last column is a bit mask of claimed tiers, which a refusal also reports unchanged: tier 1
  // sets 1, tier 2 sets 2, so both give 3. The member starts from 0 again, since the mask is kept
  // for each player.
  const Case cases[] = {
      {"above the points", kSamplePlayer, 3, em::LEVEL_NOTENOUGH, 0},
      {"an unknown tier", kSamplePlayer, 9, em::ERROR_REQ_ID, 0},
      {"no league", kOutsider, 1, em::GUILD_NOT_EXIST, 0},
      {"tier 1", kSamplePlayer, 1, em::SUCCESS, 1},
      {"tier 1 again", kSamplePlayer, 1, em::REWARD_HAS_BEEN_GOT, 1},
      {"tier 2", kSamplePlayer, 2, em::SUCCESS, 3},
      {"a member claims for themself", kMember, 1, em::SUCCESS, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(claim(c.who, c.tier), c.ret) << c.what;
    EXPECT_EQ(reply<pro_guild_fight::SGetGuildRankReward>().rewarded(), c.rewarded) << c.what;
  }
  // The member's claim of tier 1 does not show in these goods, which are the sample player's, and
  // neither does the refused repeat.
  EXPECT_EQ(goods->count(devserver::PlayerGoods::kItem, 1), gold + 20000 + 40000) << "the tiers' gold, once each";
  // Tier 3 is still unclaimed but out of reach, so it does not keep the point lit.
  EXPECT_FALSE(wars->redPoints(kSamplePlayer)[1].have_red_point());
  // A new week: the tiers can be claimed again.
  now += 7 * 86400;
  EXPECT_EQ(claim(kSamplePlayer, 1), em::SUCCESS);
}

TEST_F(LeagueWarServer, TheSignUpRedPointIsOnForAMemberNotYetSignedUp) {
  at(12);
  EXPECT_FALSE(wars->redPoints(kMember)[0].have_red_point()) << "not registered";
  ASSERT_EQ(registerLeague(kSamplePlayer), em::SUCCESS);
  EXPECT_TRUE(wars->redPoints(kMember)[0].have_red_point());
  ASSERT_EQ(signUp(kMember), em::SUCCESS);
  EXPECT_FALSE(wars->redPoints(kMember)[0].have_red_point());
  // The point is each player's own: the member's sign-up leaves the vice chairman's lit.
  EXPECT_TRUE(wars->redPoints(kVice)[0].have_red_point());
  at(20, 30);
  EXPECT_FALSE(wars->redPoints(kVice)[0].have_red_point()) << "the sign-up is over";
}
