// The local server's associations: what each position may do, the rejoin cool-down, the day's
// contribution rewards, the sign-in and the luxury dinner, the boss stages' hours and plays and
// the war sign-up days and the war's settlements, all on the server's calendar (UTC+8), with
// their result codes.
#include "AssociationService.h"
#include "GuildWarService.h"
#include "LeagueService.h"

#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_dine.pb.h"
#include "pro_guild.pb.h"
#include "pro_guild_fight.pb.h"
#include "pro_tollgate.pb.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using devserver::AssociationService;
using devserver::LeagueService;
namespace em = error_message;

// The literal ids in the tests belong to the sample association's data: 20011 is its vice
// chairman, 20012 and 20013 are members, and 20021 and 20022 wait with join requests.
constexpr std::int64_t kSample = 10001, kSecond = 880002;
// The sample account's association holds the first id. The war test meets its opponent under the
// next one, kOwn + 1.
constexpr std::int64_t kOwn = LeagueService::kFirstLeagueId;
constexpr std::int64_t kMonday = 1766937600;  // 2025-12-29 00:00 UTC+8
constexpr std::int64_t kHour = 3600, kDay = 86400;
constexpr int kVanguard = 45001, kBoss = 45003;

// Gives Unix seconds for a moment of the test week on the server's calendar. Weekday 1 is Monday,
// so at(2, 12) is kMonday + 86400 + 43200, Tuesday noon. Nothing is clamped: at(8, 10) is ten
// o'clock on the Monday after, which is how a test steps into the next week.
std::int64_t at(int weekday, int hour, int minute = 0) { return kMonday + (weekday - 1) * kDay + hour * kHour + minute * 60; }

// Runs the league and association services in process, with no client or connection. Both read the
// time through hooks that return `now`, so a test moves the whole server's clock by assigning it.
// Each test gets a new fixture and therefore starts again from Monday noon with the sample data.
class AssociationServer : public ::testing::Test {
 protected:
  // The order matters: the accounts are filled in before the goods and the leagues are built from
  // them, the goods exist before the league hooks take their raw pointer, and the associations are
  // built on the finished league service. "res/data" is a relative path, so the tests depend on
  // the directory they are run from.
  AssociationServer() {
    sample.set_player_id(kSample);
    sample.set_name("Dev Player");
    sample.set_level(35);
    sample.set_diamond(2000);
    second.set_player_id(kSecond);
    second.set_name("晨光旅人");
    second.set_level(33);
    goods = std::make_unique<devserver::PlayerGoods>(sample, pro_item::SItemData(), pro_hero::SHerosData(), false);
    LeagueService::Hooks hooks;
    hooks.goods = goods.get();
    // Captures `this`, not a time, so a later change of `now` is seen by the next request.
    hooks.clock = [this] { return now; };
    hooks.online = [](std::int64_t id) { return id == kSample || id == kSecond; };
    leagues = std::make_unique<LeagueService>(std::move(hooks), sample, second, "res/data", devserver::ServerRules::of("res/data"));
    associations = std::make_unique<AssociationService>(AssociationService::Hooks{[this] { return now; }, {}}, *leagues, "res/data", devserver::ServerRules::of("res/data"));
  }

  // Sends one request as player `who` and returns the reply's `ret`. The field is looked up by
  // name through protobuf reflection, so one helper serves every reply type that has an int32
  // `ret`. The result stays -1 when no reply carries one, and the last one counts when several do.
  int call(std::int64_t who, std::uint32_t cmd, const google::protobuf::Message& msg) {
    int ret = -1;
    const bool served = associations->handle(who, cmd, msg.SerializeAsString(), [&](std::uint32_t out, const google::protobuf::Message* reply) {
      if (!reply) return;
      // The association info is kept whole besides its code, because infoOf returns it from here.
      // A request that brings no new info leaves the earlier one in place.
      if (out == game_cmd::SGuildInfo) info.CopyFrom(*reply);
      const auto* field = reply->GetDescriptor()->FindFieldByName("ret");
      if (field) ret = reply->GetReflection()->GetInt32(*reply, field);
    });
    // The associations are asked first, and only a command they decline goes on to the leagues.
    // The tests can therefore send either service's commands without knowing which one answers.
    if (!served) leagues->handle(who, cmd, msg.SerializeAsString(), [&](std::uint32_t, const google::protobuf::Message* reply) {
      const auto* field = reply ? reply->GetDescriptor()->FindFieldByName("ret") : nullptr;
      if (field) ret = reply->GetReflection()->GetInt32(*reply, field);
    });
    return ret;
  }
  // Returns a copy, so an info a test has stored keeps its values while later calls overwrite the
  // member.
  pro_guild::SGuildInfo infoOf(std::int64_t who) {
    call(who, game_cmd::CGuildInfo, pro_guild::CGuildInfo());
    return info;
  }
  // `pos` is the position's number: 1 hands over the chair, 2 makes a vice chairman and 3 puts the
  // target back to a plain member.
  int position(std::int64_t who, std::int64_t target, int pos) {
    pro_guild::CChangePosition msg;
    msg.set_player_id(target);
    msg.set_position(pos);
    return call(who, game_cmd::CChangePosition, msg);
  }
  // `contribute` names a reward tier by the contribution it requires, such as 300 or 600; it is
  // not an amount the player pays in.
  int claim(std::int64_t who, std::int64_t contribute) {
    pro_guild::CFetchGuildReward msg;
    msg.set_contribute(contribute);
    return call(who, game_cmd::CFetchGuildReward, msg);
  }
  int apply(std::int64_t who, std::int64_t guild = kOwn) {
    pro_guild::CRequestJoinGuild msg;
    msg.set_guild_id(guild);
    return call(who, game_cmd::CRequestJoinGuild, msg);
  }
  // Diamonds are counted as item 2 of the sample account's goods. The tests read item 4 the same
  // way for energy.
  std::int64_t diamonds() { return goods->count(devserver::PlayerGoods::kItem, 2); }

  std::int64_t now = at(1, 12);
  pro_common::PlayerInfo sample, second;
  // Members are destroyed in reverse order, so the associations go first, then the leagues, then
  // the goods whose raw pointer the league hooks hold. Keep the declarations in this order.
  std::unique_ptr<devserver::PlayerGoods> goods;
  std::unique_ptr<LeagueService> leagues;
  std::unique_ptr<AssociationService> associations;
  pro_guild::SGuildInfo info;
};

TEST_F(AssociationServer, TheInfoCarriesTheAssociationAndItsMembersByPosition) {
  const auto mine = infoOf(kSample);
  ASSERT_TRUE(mine.has_guild_info());
  EXPECT_EQ(mine.guild_info().guild_id(), kOwn);
  // The claims test rests on this figure: 320 reaches the 300 tier and falls short of the 600 one.
  EXPECT_EQ(mine.guild_info().dialy_contribution(), 320);
  EXPECT_EQ(mine.guild_info().max_boss_config_id(), 1);
  ASSERT_EQ(mine.members_size(), 4);
  EXPECT_EQ(mine.members(0).position(), "CHAIRMAN");
  EXPECT_EQ(mine.members(1).position(), "VICE_CHAIRMAN");
  EXPECT_FALSE(infoOf(kSecond).has_guild_info()) << "the second account is in no association";
}

// The steps build on each other. With 20011 a vice chairman from the start, promoting 20012 and
// 20013 fills the three places, so the second account, once accepted, is refused until 20013 steps
// down.
TEST_F(AssociationServer, PositionsAreTheChairmansAndViceChairmenStopAtThree) {
  EXPECT_EQ(position(20011, 20012, 2), em::ERROR_REQ_ID) << "a vice chairman promotes nobody";
  EXPECT_EQ(position(kSample, 20012, 2), em::SUCCESS);
  EXPECT_EQ(position(kSample, 20013, 2), em::SUCCESS);
  EXPECT_EQ(position(kSample, 20012, 2), em::ERROR_REQ_ID) << "already vice";
  EXPECT_EQ(apply(kSecond), em::SUCCESS);
  pro_guild::CDealJoinRequest deal;
  deal.add_player_id(kSecond);
  deal.set_is_accept(true);
  EXPECT_EQ(call(kSample, game_cmd::CDealJoinRequest, deal), em::SUCCESS);
  EXPECT_EQ(position(kSample, kSecond, 2), em::ERROR_NUMBER) << "three vice chairmen already";
  EXPECT_EQ(position(kSample, 20013, 3), em::SUCCESS);
  EXPECT_EQ(position(kSample, kSecond, 2), em::SUCCESS);
  // The old chairman takes the vice place that the new one leaves: 20011, 20012 and the sample
  // account are then the vice chairmen, still three.
  EXPECT_EQ(position(kSample, kSecond, 1), em::SUCCESS) << "hands the chair over";
  const auto after = infoOf(kSample);
  EXPECT_EQ(after.guild_info().chairman_id(), kSecond);
  EXPECT_EQ(leagues->member(kSample)->rank, 2);
}

TEST_F(AssociationServer, TheChairmanAndTheViceChairmenReviewJoinRequestsAndMembersDoNot) {
  // Goes to the league service directly, since call() would give only a code and the ids are
  // wanted here. The empty body is a valid protobuf message with every field at its default. An
  // empty result means either an empty list or no list at all.
  const auto listFor = [&](std::int64_t who) {
    std::vector<std::int64_t> ids;
    leagues->handle(who, game_cmd::CRequestJoinList, "", [&](std::uint32_t, const google::protobuf::Message* reply) {
      if (const auto* list = dynamic_cast<const pro_guild::SRequestJoinList*>(reply))
        for (const auto& card : list->player_info()) ids.push_back(card.player_id());
    });
    return ids;
  };
  const std::vector<std::int64_t> waiting{20021, 20022};
  EXPECT_EQ(listFor(kSample), waiting);
  EXPECT_EQ(listFor(20011), waiting) << "a vice chairman sees the requests";
  EXPECT_TRUE(listFor(20012).empty()) << "a member is shown none";

  pro_guild::CDealJoinRequest deal;
  deal.add_player_id(20021);
  deal.set_is_accept(true);
  EXPECT_EQ(call(20012, game_cmd::CDealJoinRequest, deal), em::ERROR_REQ_ID) << "a member may not answer them";
  // The list is read again to show that the refused answer changed nothing: 20021 is still waiting
  // for the vice chairman to accept.
  EXPECT_EQ(listFor(kSample), waiting);
  ASSERT_EQ(call(20011, game_cmd::CDealJoinRequest, deal), em::SUCCESS);
  EXPECT_EQ(leagues->leagueOf(20021)->id, kOwn);
  EXPECT_EQ(listFor(20011), std::vector<std::int64_t>{20022});
}

// Joining and leaving happen at the same `now`, so the wait ends at the same second here whether
// it is counted from the one or the other.
TEST_F(AssociationServer, RejoiningWaitsADayUnlessBoughtOff) {
  EXPECT_EQ(apply(kSecond), em::SUCCESS);
  pro_guild::CDealJoinRequest deal;
  deal.add_player_id(kSecond);
  deal.set_is_accept(true);
  ASSERT_EQ(call(kSample, game_cmd::CDealJoinRequest, deal), em::SUCCESS);
  EXPECT_EQ(infoOf(kSecond).last_join_guild_time(), now);
  ASSERT_EQ(call(kSecond, game_cmd::CQuitGuild, pro_guild::CQuitGuild()), em::SUCCESS);
  now += kDay;
  EXPECT_EQ(apply(kSecond), em::ACTIVE_NOT_OPEN) << "86 400 s still counts as cooling down";
  // The wait has to be exceeded, not just reached: 86400 seconds are refused and 86401 pass.
  now += 1;
  EXPECT_EQ(apply(kSecond), em::SUCCESS);
}

// An association's name follows the association screens' rule: one that reads as a number (or
// none) is refused at founding and renaming; a league's name is not held to it.
TEST_F(AssociationServer, AnAssociationNameThatReadsAsANumberIsRefused) {
  // The founder is the second account, which is in no association, and the renamer below is a
  // chairman. Neither lacks the standing for the request, which leaves the name as the reason for
  // a refusal.
  const auto found = [&](const std::string& name) {
    pro_guild::CCreateGuild msg;
    msg.set_guild_name(name);
    msg.set_notice("歡迎");
    msg.set_guild_flag(2);
    return call(kSecond, game_cmd::CCreateGuild, msg);
  };
  const auto rename = [&](const std::string& name) {
    pro_guild::CChangeGuildName msg;
    msg.set_name(name);
    return call(kSample, game_cmd::CChangeGuildName, msg);
  };
  // The rule asks whether the whole text reads as a number, not whether it is made of digits:
  // surrounding spaces, a hexadecimal prefix and a minus sign do not save a name. Digits next to
  // other characters are accepted further down.
  const struct {
    std::string name;
    int ret;
  } names[] = {{"12345", em::NAME_ERROR}, {" 0x1F ", em::NAME_ERROR}, {"-7", em::NAME_ERROR}, {"", em::NAME_ERROR}};
  for (const auto& n : names) {
    EXPECT_EQ(found(n.name), n.ret) << "founding \"" << n.name << "\"";
    EXPECT_EQ(rename(n.name), n.ret) << "renaming to \"" << n.name << "\"";
  }
  // No refused founding may leave an association behind; the accepted one that follows also needs
  // the second account to be free.
  EXPECT_EQ(leagues->leagueOf(kSecond), nullptr);
  EXPECT_EQ(found("晨風12"), em::SUCCESS);
  EXPECT_EQ(rename("12星辰"), em::SUCCESS);
}

// The day's action-point purchases stop where the purchase prompt stops them: at the VIP
// level's `buy_action_point_times`, even with a price row left.
TEST_F(AssociationServer, ActionPointPurchasesStopAtTheVipLevelsAllowance) {
  for (const int vip : {0, 1}) {
    SCOPED_TRACE(vip);
    devserver::GuildWarService::Hooks hooks;
    hooks.clock = [this] { return now; };
    hooks.vipLevel = [vip](std::int64_t) { return vip; };
    // Each VIP level gets a war service of its own, so the purchases counted in the first round do
    // not use up the second round's allowance.
    devserver::GuildWarService war(std::move(hooks), *leagues, *associations, "res/data", devserver::ServerRules::of("res/data"));
    // The goods are shared by both rounds. Setting the diamonds back to 2000 keeps the first
    // round's spending from causing a refusal in the second.
    goods->set(devserver::PlayerGoods::kItem, 2, 2000, [](std::uint32_t, const google::protobuf::Message*) {});
    const auto buy = [&] {
      int ret = -1;
      war.handleGame(kSample, game_cmd::CBuyActionPoint, "", [&](std::uint32_t cmd, const google::protobuf::Message* reply) {
        // The command is checked before the cast because a dynamic_cast to a reference throws when
        // the message is of another type.
        if (cmd == game_cmd::SBuyActionPoint) ret = dynamic_cast<const pro_tollgate::SBuyActionPoint&>(*reply).ret();
      });
      return ret;
    };
    const int allowed = vip == 0 ? 3 : 4;
    for (int i = 0; i < allowed; ++i) EXPECT_EQ(buy(), em::SUCCESS) << "purchase " << i + 1;
    EXPECT_EQ(buy(), em::TIME_EXCEED);
    // The refused purchase is not counted: after four tries at VIP 0 the record says 3, after five
    // at VIP 1 it says 4.
    EXPECT_EQ(war.player(kSample).bought, allowed);
  }
}

TEST_F(AssociationServer, ContributionTiersAreClaimedOnceADayWhenReached) {
  EXPECT_EQ(claim(kSample, 300), em::SUCCESS);
  EXPECT_EQ(claim(kSample, 300), em::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(claim(kSample, 600), em::LEVEL_NOTENOUGH);
  EXPECT_EQ(infoOf(kSample).got_reward(), 2) << "the tier's own mark";
  // Only the clock moves. The new day's values appear with the next request, without any reset
  // being called.
  now += kDay;
  EXPECT_EQ(infoOf(kSample).got_reward(), 0) << "a new day, new claims";
  EXPECT_EQ(infoOf(kSample).guild_info().dialy_contribution(), 0);
}

TEST_F(AssociationServer, SignInOnceADayDoubledInALuxuryWeek) {
  // The gain is measured as a difference, so the test does not depend on how much energy the
  // account starts with.
  const auto energy = goods->count(devserver::PlayerGoods::kItem, 4);
  EXPECT_EQ(call(kSample, game_cmd::CGuildSignin, pro_guild::CGuildSignin()), em::SUCCESS);
  EXPECT_EQ(goods->count(devserver::PlayerGoods::kItem, 4) - energy, 2 * 30) << "level 3 row, luxury week";
  EXPECT_EQ(call(kSample, game_cmd::CGuildSignin, pro_guild::CGuildSignin()), em::TIME_EXCEED);
  EXPECT_TRUE(infoOf(kSample).is_signed());
  now += kDay;
  EXPECT_FALSE(infoOf(kSample).is_signed());
}

// Next week's dinner is opened on Sunday; this week's luxury (the sample association's) stays to
// the week's end, so that Sunday's sign-in is still doubled.
TEST_F(AssociationServer, TheLuxuryDinnerOpensOnSundaysOnlyAndLeavesThisWeeksStanding) {
  EXPECT_EQ(call(kSample, game_cmd::COpenRitzyDinner, pro_dine::COpenRitzyDinner()), em::ACTIVE_NOT_OPEN);
  ASSERT_TRUE(infoOf(kSample).guild_info().ritzy_dinner_open()) << "the sample's week is luxurious";
  // Sunday evening of the same week, so this week's dinner and the one opened for next week can be
  // seen side by side.
  now = at(7, 20);
  EXPECT_EQ(call(20012, game_cmd::COpenRitzyDinner, pro_dine::COpenRitzyDinner()), em::SUCCESS) << "any member";
  // The opening belongs to the association, not to the member: after 20012 has opened it, the
  // chairman is told it is already done.
  EXPECT_EQ(call(kSample, game_cmd::COpenRitzyDinner, pro_dine::COpenRitzyDinner()), em::REWARD_HAS_BEEN_GOT);
  EXPECT_TRUE(infoOf(kSample).guild_info().next_ritzy_dinner_open());
  EXPECT_TRUE(infoOf(kSample).guild_info().ritzy_dinner_open()) << "this week's stays";
  const auto energy = goods->count(devserver::PlayerGoods::kItem, 4);
  EXPECT_EQ(call(kSample, game_cmd::CGuildSignin, pro_guild::CGuildSignin()), em::SUCCESS);
  EXPECT_EQ(goods->count(devserver::PlayerGoods::kItem, 4) - energy, 2 * 30) << "Sunday's sign-in is still doubled";
  // Monday of the next week: the dinner opened on Sunday becomes the current one, and the mark for
  // the week after starts out unset.
  now = at(8, 10);
  const auto next = infoOf(kSample).guild_info();
  EXPECT_TRUE(next.ritzy_dinner_open());
  EXPECT_FALSE(next.next_ritzy_dinner_open());
}

TEST_F(AssociationServer, BossStagesInTheirHoursTwiceADay) {
  struct Case {
    int hour, minute, refusal;
  };
  // Both edges of the opening hours, to the minute: 10:00 is already inside and 22:00 is already
  // outside. A refusal of 0 means that the fight may start.
  const Case cases[] = {{9, 59, em::ACTIVE_NOT_OPEN}, {10, 0, 0}, {21, 59, 0}, {22, 0, em::ACTIVE_NOT_OPEN}};
  for (const auto& c : cases) {
    now = at(2, c.hour, c.minute);
    EXPECT_EQ(associations->startRefusal(kSample, kVanguard), c.refusal) << c.hour << ":" << c.minute;
  }
  now = at(2, 12);
  // A win and a loss each use up one of the day's two plays.
  associations->recordFight(kSample, kVanguard, true);
  associations->recordFight(kSample, kVanguard, false);
  EXPECT_EQ(associations->startRefusal(kSample, kVanguard), em::TIME_EXCEED);
  EXPECT_EQ(infoOf(kSample).play_guild_boss_times(), 2);
  EXPECT_EQ(associations->startRefusal(kSecond, kVanguard), em::GUILD_NOT_EXIST);
  // Asked with the day's plays already used up, so the 0 shows that neither the count nor the
  // membership is applied to such a stage.
  EXPECT_EQ(associations->startRefusal(kSample, 40003), 0) << "other stages are not the association's";
}

TEST_F(AssociationServer, ABeatenBossOpensItsFirstKillRewardAndTheNextLevel) {
  now = at(2, 12);
  const int before = infoOf(kSample).guild_info().boss_config_id();
  // A plain member beats the boss and the chairman claims below: the first-kill reward is open to
  // members who did not fight, once for each.
  associations->recordFight(20012, kBoss, true);
  const auto g = infoOf(kSample).guild_info();
  EXPECT_EQ(g.max_boss_config_id(), before);
  EXPECT_EQ(g.boss_config_id(), before + 1);
  pro_guild::CFetchGuildBossReward msg;
  msg.set_config_id(before);
  EXPECT_EQ(call(kSample, game_cmd::CFetchGuildBossReward, msg), em::SUCCESS);
  EXPECT_EQ(call(kSample, game_cmd::CFetchGuildBossReward, msg), em::REWARD_HAS_BEEN_GOT);
  // The level just opened has not been beaten yet, so its reward is out of reach.
  msg.set_config_id(before + 1);
  EXPECT_EQ(call(kSample, game_cmd::CFetchGuildBossReward, msg), em::LEVEL_NOTENOUGH);
}

TEST_F(AssociationServer, TheWarIsSignedUpOnMondayOrWednesdayByTheChairOrAVice) {
  now = at(2, 12);
  EXPECT_EQ(call(kSample, game_cmd::CApplyGuildBattle, pro_guild_fight::CApplyGuildBattle()), em::ACTIVE_NOT_OPEN);
  now = at(3, 12);
  // The member has to try before the vice chairman succeeds. Both refusals carry the same code,
  // and afterwards this one could not be told from a second sign-up.
  EXPECT_EQ(call(20012, game_cmd::CApplyGuildBattle, pro_guild_fight::CApplyGuildBattle()), em::ERROR_REQ_ID) << "a member";
  EXPECT_EQ(call(20011, game_cmd::CApplyGuildBattle, pro_guild_fight::CApplyGuildBattle()), em::SUCCESS);
  EXPECT_EQ(call(kSample, game_cmd::CApplyGuildBattle, pro_guild_fight::CApplyGuildBattle()), em::ERROR_REQ_ID) << "a second time";
  now = at(4, 12);
  const auto signedUp = infoOf(kSample);
  EXPECT_TRUE(signedUp.guild_info().is_apply_gvg());
  EXPECT_TRUE(signedUp.is_in_gvg());
  // The chairman may dissolve the association otherwise, as the founding test does, so the sign-up
  // is what stops it here.
  EXPECT_EQ(call(kSample, game_cmd::CDistroyGuild, pro_guild::CDistroyGuild()), em::ERROR_REQ_ID) << "no dissolving while signed up";
}

TEST_F(AssociationServer, CreatingTakesAFlagTheNoticeAndFiveHundredDiamonds) {
  pro_guild::CCreateGuild msg;
  msg.set_guild_name("晨曦");
  msg.set_notice("歡迎");
  msg.set_guild_flag(11);
  // The sample account has to be out of its association before it can found another, and as
  // chairman it gets out by dissolving it.
  ASSERT_EQ(call(kSample, game_cmd::CDistroyGuild, pro_guild::CDistroyGuild()), em::SUCCESS);
  EXPECT_EQ(call(kSample, game_cmd::CCreateGuild, msg), em::ERROR_REQ_ID) << "flags run 1 to 10";
  msg.set_guild_flag(7);
  // Read after the refused attempt, so that the difference covers the accepted founding alone:
  // 2000 diamonds become 1500.
  const auto before = diamonds();
  EXPECT_EQ(call(kSample, game_cmd::CCreateGuild, msg), em::SUCCESS);
  EXPECT_EQ(before - diamonds(), 500);
  const auto g = infoOf(kSample).guild_info();
  EXPECT_EQ(g.guild_flag(), 7);
  EXPECT_EQ(g.notice(), "歡迎");
  pro_guild::CSearchGuild search;
  search.set_guild_id(g.guild_id());
  EXPECT_EQ(call(kSecond, game_cmd::CSearchGuild, search), em::SUCCESS);
}

}  // namespace

namespace {

// The war's settlements: at 12:30, 18:30 and 21:30 of a war day the players of both
// associations are pushed the owners of the forts that can be taken, each settlement once.
TEST_F(AssociationServer, TheWarPushesTheFortOwnersAtEachSettlement) {
  // Each pushed settlement with the player it went to. The hook stores a copy of the message,
  // since it is handed only a pointer. The list is declared before the war service, whose hook
  // refers to it.
  std::vector<std::pair<std::int64_t, battle_guild_war::SGvGSettlement>> pushed;
  devserver::GuildWarService::Hooks hooks;
  hooks.clock = [this] { return now; };
  hooks.pushTo = [&](std::int64_t id, std::uint32_t cmd, const google::protobuf::Message* msg) {
    if (cmd == battle_cmd::SGvGSettlement) pushed.emplace_back(id, *dynamic_cast<const battle_guild_war::SGvGSettlement*>(msg));
  };
  devserver::GuildWarService war(std::move(hooks), *leagues, *associations, "res/data", devserver::ServerRules::of("res/data"));
  now = at(1, 12);
  ASSERT_EQ(call(kSample, game_cmd::CApplyGuildBattle, pro_guild_fight::CApplyGuildBattle()), em::SUCCESS);
  now = at(2, 12);
  war.handle(kSample, battle_cmd::CGvGData, "", [](std::uint32_t, const google::protobuf::Message*) {});
  // The members of both sides as a set, to be compared with the set of players told; the order of
  // the pushes does not matter.
  std::set<std::int64_t> everyone;
  for (std::int64_t guild : {kOwn, kOwn + 1})
    for (std::int64_t id : leagues->membersOf(guild)) everyone.insert(id);

  // Moves the clock to a time on Tuesday, runs the settlement step by hand and returns who was
  // told. Clearing the list first makes each result cover that one step only.
  const auto settledAt = [&](int hour, int minute, int second = 0) {
    pushed.clear();
    now = at(2, hour, minute) + second;
    war.settleMarches();
    std::set<std::int64_t> told;
    for (const auto& [id, notice] : pushed) told.insert(id);
    return told;
  };
  EXPECT_TRUE(settledAt(12, 29, 59).empty());
  EXPECT_EQ(settledAt(12, 30), everyone);
  // Stops the test before front() would be called on an empty list. The list still holds the 12:30
  // pushes, because only the next settledAt clears it.
  ASSERT_FALSE(pushed.empty());
  std::map<int, std::int64_t> owners;
  for (const auto& f : pushed.front().second.fort_infos()) owners[f.fort_id()] = f.guild_id();
  // Comparing whole maps also rules out additional forts: the notice names 2 and 7 and nothing
  // else, both held by the opponent.
  EXPECT_EQ(owners, (std::map<int, std::int64_t>{{2, kOwn + 1}, {7, kOwn + 1}})) << "the garrisons' forts; no base";
  EXPECT_TRUE(settledAt(12, 31).empty()) << "once";
  EXPECT_EQ(settledAt(18, 30), everyone);
  EXPECT_EQ(settledAt(21, 30), everyone);
  EXPECT_TRUE(settledAt(23, 0).empty());
}

// A war team is set over the game link with five servants the player holds, each once and each
// at a position of its own, and a master, none of which stands in another of the player's war
// teams; anything else is refused.
TEST_F(AssociationServer, AWarTeamTakesFiveDifferentServantsThePlayerHoldsAndNoneOfAnotherTeam) {
  std::map<std::int64_t, pro_hero::heroProto> held;
  for (int kind = 60; kind <= 69; ++kind) held[kind].set_hero_id(kind);
  devserver::GuildWarService::Hooks hooks;
  hooks.clock = [this] { return now; };
  // Answers with a pointer into `held`, or null for a servant the player lacks. The map is not
  // changed once the service runs, so the pointers stay valid.
  hooks.servantOf = [&held](std::int64_t, std::int64_t kind) -> const pro_hero::heroProto* {
    const auto it = held.find(kind);
    return it == held.end() ? nullptr : &it->second;
  };
  devserver::GuildWarService war(std::move(hooks), *leagues, *associations, "res/data", devserver::ServerRules::of("res/data"));
  now = at(1, 12);
  ASSERT_EQ(call(kSample, game_cmd::CApplyGuildBattle, pro_guild_fight::CApplyGuildBattle()), em::SUCCESS);
  now = at(2, 12);
  // Sends one team and returns the code. The servants are pairs of id and position, and -1 would
  // mean that no reply came.
  const auto setTeam = [&](int slot, const std::vector<std::pair<int, int>>& servants, std::int64_t master) {
    pro_guild_fight::CSetGvGTeam msg;
    msg.set_number(slot);
    msg.mutable_team_info()->set_master_id(master);
    for (auto [kind, pos] : servants) {
      auto* hero = msg.mutable_team_info()->add_heros();
      hero->set_hero_id(kind);
      hero->set_pos(pos);
    }
    int ret = -1;
    war.handleGame(kSample, game_cmd::CSetGvGTeam, msg.SerializeAsString(), [&](std::uint32_t, const google::protobuf::Message* reply) {
      ret = dynamic_cast<const pro_guild_fight::SSetGvGTeam&>(*reply).ret();
    });
    return ret;
  };
  // The rows run in order against one war service, and the later ones need what the earlier ones
  // left. Slot 1 ends up with 60, 61, 62, 63, 65 and master 1, which is why slot 2 is refused that
  // master and servant 60. Servant 64 is still free for slot 2, because the slot 1 teams that
  // named it were refused and stored nothing. The last row shows that a slot's own members do not
  // block setting it again. Position 6 is accepted and 7 is not.
  const struct {
    const char* what;
    int slot;
    std::vector<std::pair<int, int>> servants;
    std::int64_t master;
    int ret;
  } cases[] = {
      {"four servants", 1, {{60, 1}, {61, 2}, {62, 3}, {63, 4}}, 1, em::ERROR_REQ_ID},
      {"one servant twice", 1, {{60, 1}, {60, 2}, {62, 3}, {63, 4}, {64, 5}}, 1, em::ERROR_REQ_ID},
      {"two at one position", 1, {{60, 1}, {61, 1}, {62, 3}, {63, 4}, {64, 5}}, 1, em::ERROR_REQ_ID},
      {"a position off the field", 1, {{60, 1}, {61, 2}, {62, 3}, {63, 4}, {64, 7}}, 1, em::ERROR_REQ_ID},
      {"a servant not held", 1, {{60, 1}, {61, 2}, {62, 3}, {63, 4}, {99, 5}}, 1, em::ERROR_REQ_ID},
      {"no master", 1, {{60, 1}, {61, 2}, {62, 3}, {63, 4}, {64, 5}}, 0, em::ERROR_REQ_ID},
      {"five held servants and a master", 1, {{60, 1}, {61, 2}, {62, 4}, {63, 5}, {65, 6}}, 1, em::SUCCESS},
      {"slot 2 with slot 1's master", 2, {{64, 1}, {66, 2}, {67, 3}, {68, 4}, {69, 5}}, 1, em::ERROR_REQ_ID},
      {"slot 2 with one of slot 1's servants", 2, {{64, 1}, {66, 2}, {67, 3}, {68, 4}, {60, 5}}, 2, em::ERROR_REQ_ID},
      {"slot 2 with members of its own", 2, {{64, 1}, {66, 2}, {67, 3}, {68, 4}, {69, 5}}, 2, em::SUCCESS},
      {"slot 1 again with its own members", 1, {{61, 1}, {60, 2}, {62, 4}, {63, 5}, {65, 6}}, 1, em::SUCCESS},
  };
  for (const auto& c : cases) EXPECT_EQ(setTeam(c.slot, c.servants, c.master), c.ret) << c.what;
  // at() throws when a slot was never stored, so these lines also check that both teams were kept.
  EXPECT_EQ(war.player(kSample).teams.at(1).wire.team_info().heros_size(), 5);
  EXPECT_EQ(war.player(kSample).teams.at(2).wire.team_info().master_id(), 2);
}

}  // namespace
