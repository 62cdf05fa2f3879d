// The local server's leagues: what each rank may do, the prices and daily counts it keeps by
// its day (UTC+8), and the result codes of its refusals.
#include "LeagueService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_enum.pb.h"
#include "pro_guild.pb.h"

#include <gtest/gtest.h>

namespace {

using devserver::LeagueService;
namespace em = error_message;

// The first id belongs to the player whose record and goods the fixture fills, the chairman of the
// league below; the second belongs to a player who starts in no league, so that creating and
// joining can be tried.
constexpr std::int64_t kSample = 10001, kSecond = 880002;
constexpr std::int64_t kOwnLeague = LeagueService::kFirstLeagueId;

// Holds one service with both players and records what it sends out through its hooks. GoogleTest
// builds a new fixture for each test, so balances, ranks and applicants start from the same state
// and no test sees what another spent.
class LeagueServer : public ::testing::Test {
 protected:
  LeagueServer() {
    sample.set_player_id(kSample);
    sample.set_name("Dev Player");
    sample.set_level(35);
    sample.set_gold(100000);
    sample.set_diamond(100);
    second.set_player_id(kSecond);
    second.set_name("晨光旅人");
    second.set_level(33);
    // The goods are built after the sample's gold and diamonds are set, and before the hooks that
    // carry a raw pointer to them.
    goods = std::make_unique<devserver::PlayerGoods>(sample, pro_item::SItemData(), pro_hero::SHerosData(), false);
    LeagueService::Hooks hooks;
    hooks.goods = goods.get();
    // The clock reads the member at each request, so a test moves the service to another day just
    // by changing `now`.
    hooks.clock = [this] { return now; };
    // Only the two players count as online. The chairman is one of them, which is why a vice
    // cannot replace him in the rank test.
    hooks.online = [](std::int64_t id) { return id == kSample || id == kSecond; };
    // Keeps the receiver and the command of a push in order of sending and drops the message body.
    hooks.pushTo = [this](std::int64_t id, std::uint32_t cmd, const google::protobuf::Message*) { pushed.emplace_back(id, cmd); };
    hooks.setGuild = [this](std::int64_t id, std::int64_t guild, const std::string&) { chatGuild[id] = guild; };
    leagues = std::make_unique<LeagueService>(std::move(hooks), sample, second, "res/data", devserver::ServerRules::of("res/data"));
  }

  // Serves a request and answers its reply's result code (-1 when the reply has none).
  int call(std::int64_t who, std::uint32_t cmd, const google::protobuf::Message& msg) {
    // The callback writes to this local by reference, so the code is right only because the
    // service answers before `handle` returns. A value of -1 that stays means no reply, an empty
    // one, or one without the field.
    int ret = -1;
    // Clearing the last reply first keeps a test from reading the answer to an earlier request.
    // Pointers taken from `last` end here too, so read them before the next call.
    last.reset();
    // A command the service does not handle fails the test here, apart from the result code the
    // caller checks.
    EXPECT_TRUE(leagues->handle(who, cmd, msg.SerializeAsString(), [&](std::uint32_t, const google::protobuf::Message* reply) {
      if (!reply) return;
      // The reply's type is known only at run time, so an empty message of the same type is made
      // and filled. The copy lets a test cast and read it after the service has finished.
      last.reset(reply->New());
      last->CopyFrom(*reply);
      // Looking the field up by name serves every reply type with one helper; `GetInt32` needs it
      // to be a 32-bit signed integer.
      const auto* field = reply->GetDescriptor()->FindFieldByName("ret");
      if (field) ret = reply->GetReflection()->GetInt32(*reply, field);
    }));
    return ret;
  }
  int create(std::int64_t who, const std::string& name, int icon = 1) {
    pro_guild::CCreateGuild msg;
    msg.set_guild_name(name);
    msg.set_guild_icon(icon);
    return call(who, game_cmd::CCreateGuild, msg);
  }
  // Success has two meanings: the request waits for the chairman, or the player joined at once.
  // Tests tell them apart with `leagueOf`.
  int apply(std::int64_t who, std::int64_t guild) {
    pro_guild::CRequestJoinGuild msg;
    msg.set_guild_id(guild);
    return call(who, game_cmd::CRequestJoinGuild, msg);
  }
  int donate(std::int64_t who, int kind) {
    pro_guild::CDonate msg;
    msg.set_donate_type(kind);
    return call(who, game_cmd::CDonate, msg);
  }
  int chest(std::int64_t who, int chest) {
    pro_guild::CGetDonateReward msg;
    msg.set_donate_reward_id(chest);
    return call(who, game_cmd::CGetDonateReward, msg);
  }
  // 0 stands for no league, 1 for a member, 2 for a vice and 3 for the chairman. The permission in
  // `CChangePermission` runs the other way: 1 gives the chair and 2 makes a vice.
  int rank(std::int64_t who) { return leagues->member(who) ? leagues->member(who)->rank : 0; }

  std::int64_t now = 1767240000;  // 12:00 of a server day
  pro_common::PlayerInfo sample, second;
  std::unique_ptr<devserver::PlayerGoods> goods;
  // Declared after the goods it points to, so it is destroyed before them.
  std::unique_ptr<LeagueService> leagues;
  std::unique_ptr<google::protobuf::Message> last;
  std::vector<std::pair<std::int64_t, std::uint32_t>> pushed;
  std::map<std::int64_t, std::int64_t> chatGuild;
};

TEST_F(LeagueServer, CreatingChecksTheNameThePriceAndThatThePlayerHasNoLeague) {
  // These run while the second player still has no league; afterwards any name would be refused
  // with `ERROR_REQ_ID` instead. The third name has 13 characters, one more than the longest
  // accepted below.
  const std::pair<std::string, int> refused[] = {
      {"", em::NAME_ERROR}, {"星辰聯盟", em::NAME_ERROR}, {"一二三四五六七八九十壹貳參", em::NAME_ERROR}, {"壞\t名", em::NAME_ERROR}};
  for (const auto& [name, code] : refused) EXPECT_EQ(create(kSecond, name), code) << name;
  EXPECT_EQ(create(kSecond, "新盟", 5), em::ERROR_REQ_ID) << "an icon outside 1-4";
  EXPECT_EQ(leagues->purse(kSecond, 2), 1000) << "a refusal takes nothing";
  EXPECT_EQ(create(kSample, "另一個"), em::ERROR_REQ_ID) << "already in a league";

  ASSERT_EQ(create(kSecond, "一二三四五六七八九十壹貳", 2), em::SUCCESS) << "12 letters are allowed";
  // Creating costs 500 diamonds: 1000 - 500 leaves 500, and the rename below takes 100 more.
  EXPECT_EQ(leagues->purse(kSecond, 2), 500);
  const auto* reply = dynamic_cast<const pro_guild::SCreateGuild*>(last.get());
  ASSERT_TRUE(reply && reply->has_guild_info());
  EXPECT_EQ(reply->guild_info().permission(), pro_enum::CHAIRMAN);
  EXPECT_EQ(reply->guild_info().guild_info().guild_icon(), 2);
  EXPECT_EQ(reply->guild_info().guild_info().member_number(), 1);
  EXPECT_EQ(chatGuild[kSecond], reply->guild_info().guild_info().guild_id()) << "the chat learns the league";
  EXPECT_EQ(create(kSecond, "再一個"), em::ERROR_REQ_ID);

  pro_guild::CChangeGuildName rename;
  rename.set_name("晨光之盟");
  EXPECT_EQ(call(kSecond, game_cmd::CChangeGuildName, rename), em::SUCCESS);
  EXPECT_EQ(leagues->purse(kSecond, 2), 400);
  // This refusal must cost nothing: the sample has exactly 100 diamonds, and the rename that
  // follows needs them all.
  EXPECT_EQ(call(kSample, game_cmd::CChangeGuildName, rename), em::NAME_ERROR) << "the name is taken now";
  rename.set_name("沒錢改名");
  EXPECT_EQ(call(kSample, game_cmd::CChangeGuildName, rename), em::SUCCESS) << "100 diamonds the sample has";
  // The purse is empty by now, yet the answer is about the name, so the name is checked before the
  // price. The next, unused name gets as far as the price.
  EXPECT_EQ(call(kSample, game_cmd::CChangeGuildName, rename), em::NAME_ERROR);
  rename.set_name("第三個名");
  EXPECT_EQ(call(kSample, game_cmd::CChangeGuildName, rename), em::DIAMOND_NOTENOUGH);
}

TEST_F(LeagueServer, ApplyingWaitsForTheChairmanUnlessTheLevelIsAcceptedAtOnce) {
  EXPECT_EQ(apply(kSample, kOwnLeague + 1), em::ERROR_REQ_ID) << "in a league already";
  EXPECT_EQ(apply(kSecond, 9999), em::GUILD_NOT_EXIST);
  EXPECT_EQ(apply(kSecond, kOwnLeague + 3), em::ERROR_NUMBER) << "a full league";
  ASSERT_EQ(apply(kSecond, kOwnLeague), em::SUCCESS);
  // Comparing the whole list also shows that the refused requests above pushed nothing.
  EXPECT_EQ(pushed, (std::vector<std::pair<std::int64_t, std::uint32_t>>{{kSample, game_cmd::SHaveJoinGuildRequestNotify}}));
  EXPECT_EQ(apply(kSecond, kOwnLeague), em::ERROR_REQ_ID) << "a second request";

  pro_guild::CDealJoinRequest deal;
  deal.add_player_id(kSecond);
  deal.set_is_accept(true);
  EXPECT_EQ(call(20012, game_cmd::CDealJoinRequest, deal), em::ERROR_REQ_ID) << "a member does not deal";
  ASSERT_EQ(call(kSample, game_cmd::CDealJoinRequest, deal), em::SUCCESS);
  EXPECT_EQ(rank(kSecond), 1);
  EXPECT_EQ(leagues->leagueOf(kSecond)->id, kOwnLeague);
  // Accepting removes the second player alone from the list; the two applicants the league starts
  // with keep waiting.
  EXPECT_TRUE(leagues->league(kOwnLeague)->applicants == (std::vector<std::int64_t>{20021, 20022}));

  // Leaving comes first, since a player in a league may not apply to another.
  pro_guild::CQuitGuild quit;
  ASSERT_EQ(call(kSecond, game_cmd::CQuitGuild, quit), em::SUCCESS);
  ASSERT_EQ(apply(kSecond, kOwnLeague + 2), em::SUCCESS) << "level 33 at a league accepting 10 and above";
  EXPECT_EQ(leagues->leagueOf(kSecond)->id, kOwnLeague + 2);
}

TEST_F(LeagueServer, RanksDecideWhoPromotesKicksReplacesLeavesAndDissolves) {
  pro_guild::CChangePermission change;
  change.set_player_id(20012);
  change.set_permission(2);
  EXPECT_EQ(call(20011, game_cmd::CChangePermission, change), em::ERROR_REQ_ID) << "a vice promotes nobody";
  // With 20011 already a vice, this fills the second place, so the next promotion is refused.
  ASSERT_EQ(call(kSample, game_cmd::CChangePermission, change), em::SUCCESS);
  change.set_player_id(20013);
  EXPECT_EQ(call(kSample, game_cmd::CChangePermission, change), em::ERROR_NUMBER) << "two vice chairmen at most";
  // The message still names 20013, a plain member, who cannot be given the chair.
  change.set_permission(1);
  EXPECT_EQ(call(kSample, game_cmd::CChangePermission, change), em::ERROR_REQ_ID) << "the chair goes to a vice only";

  pro_guild::CKickMember kick;
  kick.set_player_id(20012);
  EXPECT_EQ(call(20011, game_cmd::CKickMember, kick), em::ERROR_REQ_ID) << "a vice kicks members only";
  // 20012 became a vice above and is out of reach for another vice, while 20013 is still a member
  // and can be kicked.
  kick.set_player_id(20013);
  ASSERT_EQ(call(20011, game_cmd::CKickMember, kick), em::SUCCESS);
  EXPECT_EQ(leagues->member(20013), nullptr);

  pro_guild::CReplaceChairman replace;
  EXPECT_EQ(call(20011, game_cmd::CReplaceChairman, replace), em::ERROR_REQ_ID) << "the chairman is online";
  pro_guild::CQuitGuild quit;
  EXPECT_EQ(call(kSample, game_cmd::CQuitGuild, quit), em::ERROR_REQ_ID) << "the chairman cannot just leave";

  change.set_player_id(20011);
  change.set_permission(1);
  // Handing over the chair swaps the two ranks, so the number of vices stays at two.
  ASSERT_EQ(call(kSample, game_cmd::CChangePermission, change), em::SUCCESS);
  EXPECT_EQ(rank(20011), 3);
  EXPECT_EQ(rank(kSample), 2);
  pro_guild::CDistroyGuild dissolve;
  EXPECT_EQ(call(kSample, game_cmd::CDistroyGuild, dissolve), em::ERROR_REQ_ID);
  ASSERT_EQ(call(20011, game_cmd::CDistroyGuild, dissolve), em::SUCCESS);
  EXPECT_EQ(leagues->league(kOwnLeague), nullptr);
  EXPECT_EQ(leagues->member(kSample), nullptr);
  EXPECT_EQ(chatGuild[kSample], 0);
}

TEST_F(LeagueServer, OneDonationAndOneClaimOfEachChestPerServerDay) {
  EXPECT_EQ(donate(kSample, 4), em::ERROR_REQ_ID);
  EXPECT_EQ(donate(kSample, 3), em::DIAMOND_NOTENOUGH) << "200 diamonds, with 100";
  EXPECT_EQ(leagues->purse(kSample, 2), 100) << "nothing taken";
  // The refused donations above did not use up the day's one donation. This one costs 10000 gold
  // and adds 1 to the league's progress (25 to 26) and 100 to the personal contribution (1500 to
  // 1600).
  ASSERT_EQ(donate(kSample, 1), em::SUCCESS);
  EXPECT_EQ(goods->count(devserver::PlayerGoods::kItem, 1), 90000);
  EXPECT_EQ(leagues->league(kOwnLeague)->progress, 26);
  EXPECT_EQ(leagues->member(kSample)->personal, 1600);
  EXPECT_EQ(donate(kSample, 2), em::TIME_EXCEED) << "one donation a day, whatever its kind";

  ASSERT_EQ(chest(kSample, 1), em::SUCCESS) << "level 3 opens chest 1 at 16";
  // 90000 left after the donation plus 20000 from the chest.
  EXPECT_EQ(goods->count(devserver::PlayerGoods::kItem, 1), 110000) << "its gold is given";
  EXPECT_EQ(chest(kSample, 1), em::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(chest(kSample, 4), em::LEVEL_NOTENOUGH);
  EXPECT_EQ(chest(kSample, 0), em::ERROR_REQ_ID);

  // Past the server's midnight the day's counts start again, the league's progress too.
  now += 86400;
  ASSERT_EQ(donate(kSample, 1), em::SUCCESS);
  // The old 26 is gone and only today's donation counts, so chest 1, which needs 16, is shut
  // again.
  EXPECT_EQ(leagues->league(kOwnLeague)->progress, 1);
  EXPECT_EQ(chest(kSample, 1), em::LEVEL_NOTENOUGH);
}

TEST_F(LeagueServer, SkillsAreLearnedUpToTheCapAndResearchedByTheChairmanAtTheLeaguesLevel) {
  pro_guild::CLearnGuildSkill learn;
  learn.set_skill_class(1);
  ASSERT_EQ(call(kSample, game_cmd::CLearnGuildSkill, learn), em::SUCCESS);
  EXPECT_EQ(leagues->member(kSample)->learned[1], 3);
  // The skill goes from level 2 to 3, and 1500 - 300 leaves 1200.
  EXPECT_EQ(leagues->member(kSample)->personal, 1200) << "the level-2 row's 300";
  learn.set_skill_class(3);
  EXPECT_EQ(call(kSample, game_cmd::CLearnGuildSkill, learn), em::LEVEL_NOTENOUGH) << "learned up to the cap";
  learn.set_skill_class(9);
  EXPECT_EQ(call(kSample, game_cmd::CLearnGuildSkill, learn), em::ERROR_REQ_ID);

  pro_guild::CUpgradeGuildSkill research;
  research.set_skill_class(3);
  EXPECT_EQ(call(20011, game_cmd::CUpgradeGuildSkill, research), em::ERROR_REQ_ID) << "the chairman researches";
  ASSERT_EQ(call(kSample, game_cmd::CUpgradeGuildSkill, research), em::SUCCESS);
  EXPECT_EQ(leagues->league(kOwnLeague)->contribution, 5000 - 600);
  research.set_skill_class(1);
  EXPECT_EQ(call(kSample, game_cmd::CUpgradeGuildSkill, research), em::LEVEL_NOTENOUGH) << "level 5 needs a league of 6";
}

TEST_F(LeagueServer, NoticesAndAutomaticAcceptanceAreBounded) {
  pro_guild::CChangeNotice notice;
  notice.set_new_notice("第一行\n第二行");
  EXPECT_EQ(call(kSample, game_cmd::CChangeNotice, notice), em::SUCCESS);
  EXPECT_EQ(leagues->league(kOwnLeague)->notice, "第一行\n第二行");
  // The hex escape ends at the next character only because that is no hex digit; a letter from a
  // to f there would be read as part of it.
  notice.set_new_notice(std::string("響\x07鈴"));
  EXPECT_EQ(call(kSample, game_cmd::CChangeNotice, notice), em::WORD_ERROR);
  notice.set_new_notice(std::string(201, 'a'));
  EXPECT_EQ(call(kSample, game_cmd::CChangeNotice, notice), em::WORD_ERROR);
  // The notice is still the overlong one, yet the answer is not `WORD_ERROR`: the rank is checked
  // before the text.
  EXPECT_EQ(call(20011, game_cmd::CChangeNotice, notice), em::ERROR_REQ_ID);

  pro_guild::CSetAutoAccept accept;
  for (int level : {0, 101, -2}) {
    accept.set_min_level(level);
    EXPECT_EQ(call(kSample, game_cmd::CSetAutoAccept, accept), em::ERROR_NUMBER) << level;
  }
  accept.set_min_level(20);
  ASSERT_EQ(call(kSample, game_cmd::CSetAutoAccept, accept), em::SUCCESS);
  EXPECT_EQ(leagues->league(kOwnLeague)->autoAccept, 20);
  // The same request waited for the chairman in the applying test; now 33 reaches the minimum of
  // 20 and no one has to accept it.
  ASSERT_EQ(apply(kSecond, kOwnLeague), em::SUCCESS);
  EXPECT_EQ(leagues->leagueOf(kSecond)->id, kOwnLeague) << "level 33 joins at once";

  // The search compares the typed text with the names as text.
  pro_guild::CSearchGuild search;
  search.set_name("聯盟");
  EXPECT_EQ(call(kSecond, game_cmd::CSearchGuild, search), em::SUCCESS);
  EXPECT_EQ(dynamic_cast<const pro_guild::SSearchGuild*>(last.get())->guild_info_size(), 1);
  // The percent sign and the quote are ordinary characters to the search, so no league matches.
  search.set_name("%' OR 1=1 --");
  call(kSecond, game_cmd::CSearchGuild, search);
  EXPECT_EQ(dynamic_cast<const pro_guild::SSearchGuild*>(last.get())->guild_info_size(), 0);
}

}  // namespace
