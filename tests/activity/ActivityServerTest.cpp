// The local server's activities: the announcement and its description files, the daily sign-in
// (a marked day's double and second claim, refusals, the day moving on at the server's
// midnight) and the gold buying's count rewards (each once a day, never below its count); the
// carnival's account day, which moves on at the server's midnight, and its missions, which
// count what the player does on the server.
#include "ActivityService.h"
#include "BuyGoldService.h"
#include "GameServer.h"
#include "SamplePlayer.h"
#include "SevenDayService.h"
#include "login/ClientDriver.h"
#include "net/ServiceReplies.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_active.pb.h"
#include "pro_active_login_addup.pb.h"
#include "pro_arena.pb.h"
#include "pro_buy_gold.pb.h"
#include "pro_rank.pb.h"
#include "pro_seven_days_activity.pb.h"
#include "pro_shop.pb.h"
#include "pro_signin.pb.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using devserver::PlayerGoods;

// Each test gets its own player, goods and services, all sharing one settable clock. A test calls
// a service's handle() with a command, a serialized request and recorder(), then reads the answer
// back through reply() and checks the effect on player.info.
class ServerActivities : public ::testing::Test {
 protected:
  ServerActivities() {
    // The balances are fixed before the goods are built from player.info. VIP 3 is the level the
    // sign-in tests rely on: the marked day's double and its second claim both depend on it.
    player.info.set_diamond(5000);
    player.info.set_gold(0);
    player.vip.set_vip_level(3);
    pro_item::SItemData noItems;
    pro_hero::SHerosData noPets;
    goods = std::make_unique<PlayerGoods>(player.info, noItems, noPets, false);
    const std::string tables = testsupport::sourceDir() + "/res/data";
    // The clock is handed over as a function that reads `now` on each call, so a test moves time
    // for both services by changing the member, with no need to rebuild them.
    activities = std::make_unique<devserver::ActivityService>(*goods, player.vip, tables, devserver::ServerRules::of(tables), [this] { return now; });
    gold = std::make_unique<devserver::BuyGoldService>(*goods, player.info, player.vip, tables, [this] { return now; });
  }

  // Returns a callback that keeps the latest message of each command in `last`. It captures
  // `this`, so it must not outlive the fixture.
  devserver::Send recorder() {
    return [this](std::uint32_t cmd, const google::protobuf::Message* m) {
      // A send without a message records nothing and leaves the previous reply of that command in
      // place.
      if (!m) return;
      // New() makes an empty message of the sender's concrete type and CopyFrom fills it, so the
      // recorded reply does not depend on how long the sender keeps its own. The old entry is
      // replaced, which ends the life of any reference reply() gave out for the same command.
      last[cmd] = std::shared_ptr<google::protobuf::Message>(m->New());
      last[cmd]->CopyFrom(*m);
    };
  }
  // Gives the last recorded reply of a command. The reference holds only until that command is
  // recorded again, so read or copy what is needed before the next such request.
  template <class Reply>
  const Reply& reply(std::uint32_t cmd) {
    // A command never answered makes at() throw std::out_of_range, and a reply of another type
    // makes the reference cast throw std::bad_cast. Either way the test fails instead of reading a
    // wrong message.
    return dynamic_cast<const Reply&>(*last.at(cmd));
  }
  // Sends a sign-in claim with an empty body and returns its result code. What was paid has to be
  // read from the player's balances.
  int signIn() {
    activities->handle(game_cmd::CGetSignReward, "", recorder());
    return reply<pro_signin::SGetSignReward>(game_cmd::SGetSignReward).ret();
  }
  // Claims the reward for `times` gold buys, where `times` is the count itself, such as 5, and not
  // an index into the list of rewards.
  int claimGold(int times) {
    pro_buy_gold::CGetBuyGoldReward msg;
    msg.set_times(times);
    gold->handle(game_cmd::CGetBuyGoldReward, msg.SerializeAsString(), recorder());
    return reply<pro_buy_gold::SGetBuyGoldReward>(game_cmd::SGetBuyGoldReward).ret();
  }

  devserver::SamplePlayer player = devserver::SamplePlayer::make(1, 1);
  // Declared after the player and before the services built on it: members are destroyed in
  // reverse order, so the services go first, then the goods, then the player.
  std::unique_ptr<PlayerGoods> goods;
  std::unique_ptr<devserver::ActivityService> activities;
  std::unique_ptr<devserver::BuyGoldService> gold;
  std::map<std::uint32_t, std::shared_ptr<google::protobuf::Message>> last;
  std::int64_t now = 1798790400;  // a server midnight (UTC+8) plus 16 hours
};

TEST_F(ServerActivities, TheAnnouncementNamesADescriptionFilePerActivity) {
  activities->handle(game_cmd::CActiveList, "", recorder());
  const auto& list = reply<pro_active::SActiveList>(game_cmd::SActiveList);
  // Kept in a local because the iterators from find() below point into this map.
  const auto files = activities->descriptionFiles();
  ASSERT_GE(list.actives_size(), 2);
  for (const auto& a : list.actives()) {
    const auto file = files.find("ClientActivity" + std::to_string(a.active_id()) + ".json");
    // Has to be an ASSERT: the next lines dereference the iterator, which must not be end().
    ASSERT_NE(file, files.end()) << a.active_id();
    const auto description = nlohmann::json::parse(file->second);
    // The announcement and the file must carry the same change time and type, as both describe one
    // activity.
    EXPECT_EQ(description["header"]["lastChangeTime"], a.last_change_time()) << a.active_id();
    EXPECT_EQ(description["body"]["activeType"], a.active_type());
  }
}

// The cumulative login's steps are the st_reward lists its rule names: each listed in the
// description with its rewards, each paid once its login days are reached (the sample has 5).
TEST_F(ServerActivities, TheLoginDaysStepsAreTheRulesListsAndPayThemOnce) {
  // Stays null if no description has type 15. Iterating a null value yields nothing, so `listed`
  // would be empty and the comparison with `expected` would fail.
  nlohmann::json steps;
  for (const auto& [name, text] : activities->descriptionFiles()) {
    const auto description = nlohmann::json::parse(text);
    if (description["body"]["activeType"] == 15) steps = description["body"]["rechargeType"];
  }
  using Rewards = std::vector<std::tuple<int, int, int>>;  // type, item, number
  // Keyed by login days. The rewards are vectors, so their order within a step matters too, and a
  // missing or an additional step fails the comparison.
  const std::map<int, Rewards> expected = {{1, {{1, 1, 20000}, {1, 1, 10000}}},
                                           {3, {{1, 10001, 5}, {1, 1, 30000}}},
                                           {5, {{1, 2, 100}, {1, 1, 50000}}},
                                           {7, {{1, 10004, 5}, {1, 1, 70000}}},
                                           {15, {{1, 2, 300}, {1, 1, 150000}}}};
  std::map<int, Rewards> listed;
  for (const auto& step : steps)
    for (const auto& r : step["reward"])
      listed[step["days"]].emplace_back(r["rewardType"], r["rewardID"], r["number"]);
  EXPECT_EQ(listed, expected);
  const auto claim = [&](int days) {
    pro_active_login_addup::CFetchLoginAddupReward msg;
    msg.set_days(days);
    activities->handle(game_cmd::CFetchLoginAddupReward, msg.SerializeAsString(), recorder());
    return reply<pro_active_login_addup::SFetchLoginAddupReward>(game_cmd::SFetchLoginAddupReward).ret();
  };
  // Taken as baselines, so the checks hold whatever the player starts with. Step 3 pays one item
  // and one sum of gold, which lets both parts be checked separately: 5 of item 10001 and 30000
  // gold.
  const auto potions = goods->count(PlayerGoods::kItem, 10001);
  const auto goldBefore = player.info.gold();
  EXPECT_EQ(claim(3), error_message::SUCCESS);
  EXPECT_EQ(goods->count(PlayerGoods::kItem, 10001), potions + 5);
  EXPECT_EQ(player.info.gold(), goldBefore + 30000);
  // The refusal codes tell three cases apart: a step already paid, a step that exists but needs
  // more than the 5 login days, and a number of days that is no step at all, even though 2 days
  // have been reached.
  EXPECT_EQ(claim(3), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(claim(7), error_message::TIME_EXCEED) << "5 login days";
  EXPECT_EQ(claim(2), error_message::ERROR_REQ_ID) << "no step of 2 days";
}

TEST_F(ServerActivities, SignInOnAMarkedDayDoublesThenAllowsItsSecondClaimAndRefusesMore) {
  // Day 13 gives 20 diamonds and is marked for VIP 3 with two claims.
  activities->setSignState(13, 0);
  // The baseline for the whole day: 20 doubled gives +40, the second claim adds a single 20 for
  // +60, and the refused third must leave it at +60.
  const auto diamonds = player.info.diamond();
  EXPECT_EQ(signIn(), error_message::SUCCESS);
  EXPECT_EQ(player.info.diamond(), diamonds + 40) << "the first claim doubled";
  EXPECT_EQ(signIn(), error_message::SUCCESS);
  EXPECT_EQ(player.info.diamond(), diamonds + 60) << "the second at the single amount";
  EXPECT_EQ(signIn(), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(player.info.diamond(), diamonds + 60);
  // Counts granted claims only: three were sent and two were paid.
  EXPECT_EQ(activities->todayTimes(), 2);

  // The clock starts at 16:00 server time, so eight hours bring it to exactly 00:00, the first
  // second of the new day.
  now += 8 * 3600;  // past the server's midnight
  activities->handle(game_cmd::CGetSignInfo, "", recorder());
  const auto& info = reply<pro_signin::SGetSignInfo>(game_cmd::SGetSignInfo);
  // The day moves from 13 to 14 because day 13 was signed, by one step although it was claimed
  // twice. The count of today's claims starts again at 0.
  EXPECT_EQ(info.sign_times(), 14);
  EXPECT_EQ(info.today_times(), 0);
  EXPECT_EQ(signIn(), error_message::SUCCESS);
  EXPECT_EQ(signIn(), error_message::REWARD_HAS_BEEN_GOT) << "an ordinary day: once";
}

TEST_F(ServerActivities, AnUnsignedDayDoesNotMoveOnAndOtherVipLevelsClaimOnce) {
  activities->setSignState(13, 0);
  // A full day passes with no claim on day 13, so a midnight is crossed but the sign-in day has to
  // stay where it is.
  now += 24 * 3600;
  EXPECT_EQ(activities->signTimes(), 13) << "nothing signed yesterday";
  // Changed after the service was built and expected to take effect at the next claim. The double
  // asks for VIP 3 or higher, the second claim for exactly VIP 3.
  player.vip.set_vip_level(4);
  const auto diamonds = player.info.diamond();
  EXPECT_EQ(signIn(), error_message::SUCCESS);
  EXPECT_EQ(player.info.diamond(), diamonds + 40) << "VIP 4 has reached the mark";
  EXPECT_EQ(signIn(), error_message::REWARD_HAS_BEEN_GOT) << "the second claim is VIP 3's alone";
}

TEST_F(ServerActivities, GoldCountRewardsAreClaimedOnceADayAndNotBeforeTheirCount) {
  for (int k = 0; k < 4; ++k) gold->handle(game_cmd::CBuyGold, "", recorder());
  EXPECT_EQ(claimGold(5), error_message::TIME_EXCEED) << "four buys";
  EXPECT_EQ(claimGold(7), error_message::ERROR_REQ_ID) << "no such count";
  gold->handle(game_cmd::CBuyGold, "", recorder());
  // Read after the fifth buy, since a buy raises the gold as well. Only the reward can account for
  // the increase checked below.
  const auto before = player.info.gold();
  EXPECT_EQ(claimGold(5), error_message::SUCCESS);
  EXPECT_GT(player.info.gold(), before);
  EXPECT_EQ(reply<pro_buy_gold::SGetBuyGoldReward>(game_cmd::SGetBuyGoldReward).get_reward(), 1);
  EXPECT_EQ(claimGold(5), error_message::REWARD_HAS_BEEN_GOT);

  gold->handle(game_cmd::CBuyGoldData, "", recorder());
  const auto& data = reply<pro_buy_gold::SBuyGoldData>(game_cmd::SBuyGoldData);
  // The refused claims and the paid one do not add to the buys: four in the loop and one after it
  // make 5.
  EXPECT_EQ(data.buy_times(), 5);
  EXPECT_EQ(data.get_reward(0), 1);
  EXPECT_GT(data.today_gold(), 0);

  // Reaches exactly 00:00 server time, when the buys, the claimed flags and the day's gold all go
  // back to 0.
  now += 8 * 3600;
  gold->handle(game_cmd::CBuyGoldData, "", recorder());
  // Recording this reply replaced the one `data` refers to, so `data` must not be read from here
  // on.
  const auto& tomorrow = reply<pro_buy_gold::SBuyGoldData>(game_cmd::SBuyGoldData);
  EXPECT_EQ(tomorrow.buy_times(), 0);
  EXPECT_EQ(tomorrow.get_reward(0), 0);
  EXPECT_EQ(tomorrow.today_gold(), 0);
}

TEST_F(ServerActivities, TheCarnivalsAccountDayMovesOnAtTheServersMidnightAndKeepsItsClaims) {
  // The carnival takes its starting day from here, so the account is on day 3 when the service is
  // built. The setting must therefore come first.
  player.info.set_create_days(3);
  devserver::SevenDayService carnival(*goods, player.info, testsupport::sourceDir() + "/res/data", [this] { return now; }, {});
  const auto login = [&](int day) {
    pro_signin::CGetLoginReward msg;
    msg.set_day(day);
    carnival.handle(game_cmd::CGetLoginReward, msg.SerializeAsString(), recorder());
    return reply<pro_signin::SGetLoginReward>(game_cmd::SGetLoginReward).result();
  };
  EXPECT_EQ(login(4), error_message::TIME_EXCEED) << "a day not reached";
  EXPECT_EQ(login(3), error_message::SUCCESS);
  EXPECT_EQ(login(3), error_message::REWARD_HAS_BEEN_GOT);
  // From 16:00 this gives 23:59:59. One second less than the eight hours shows that the day turns
  // at midnight itself and not earlier.
  now += 8 * 3600 - 1;  // the last second of the server day
  EXPECT_EQ(carnival.accountDay(), 3);
  EXPECT_EQ(login(4), error_message::TIME_EXCEED);
  now += 1;
  EXPECT_EQ(login(4), error_message::SUCCESS);
  // The service writes the new day back into player.info, so the stored value follows the account
  // day.
  EXPECT_EQ(player.info.create_days(), 4) << "what the next login tells the client";
  EXPECT_EQ(login(3), error_message::REWARD_HAS_BEEN_GOT) << "kept across the midnight";
  // Three midnights pass with no request in between, and each one counts: 4 + 3 = 7.
  now += 3 * 86400;
  EXPECT_EQ(carnival.accountDay(), 7);
}

// The growth missions read the player as it stands: the level missions its level, the power
// missions the lineup's power, in the progress the window shows and in what may be claimed.
TEST_F(ServerActivities, TheCarnivalsGrowthMissionsFollowTheLevelAndThePower) {
  player.info.set_create_days(3);
  player.info.set_level(30);
  std::int64_t power = 60000;
  // The power is passed as a function reading the local by reference, so assigning `power` later
  // changes what the service sees without rebuilding it.
  devserver::SevenDayService carnival(*goods, player.info, testsupport::sourceDir() + "/res/data", [this] { return now; },
                                      [&power] { return power; });
  // Asks for the window's data anew on each call and copies the progress into a map by mission id,
  // so the result stays valid after later requests.
  const auto progress = [&] {
    carnival.handle(game_cmd::CGetServerDaysInfo, "", recorder());
    std::map<int, long long> num;
    for (const auto& m : reply<pro_rank::SGetServerDaysInfo>(game_cmd::SGetServerDaysInfo).mission_data())
      num[m.mission_id()] = m.num();
    return num;
  };
  struct Case {
    int mission;  // day 1: level 25, power 5萬; day 2: level 30, power 10萬; day 3: level 35, power 15萬
    // The player's actual value, not cut off at the mission's target: mission 3 wants level 25 and
    // shows 30.
    long long shown;
    // 0 is not reached, 1 may be claimed, 2 is claimed.
    int state;
  };
  // Ids go up by 10 a day, so 3, 13 and 23 are the level missions of days 1 to 3. Level 30 meets
  // mission 13's target exactly and counts as reached, but misses mission 23's 35. A power of
  // 60000 passes mission 4's 50000 and misses mission 14's 100000.
  for (const Case& c : {Case{3, 30, 1}, Case{13, 30, 1}, Case{23, 30, 0}, Case{4, 60000, 1}, Case{14, 60000, 0}}) {
    EXPECT_EQ(progress().at(c.mission), c.shown) << c.mission;
    EXPECT_EQ(carnival.missionState(c.mission), c.state) << c.mission;
  }
  power = 150000;
  player.info.set_level(36);
  EXPECT_EQ(progress().at(24), 150000);
  EXPECT_EQ(carnival.missionState(24), 1) << "the power reached";
  EXPECT_EQ(carnival.missionState(23), 1) << "the level reached";
  pro_seven_days_activity::CGetSevenDayMissReward claim;
  claim.set_mission_id(24);
  carnival.handle(game_cmd::CGetSevenDayMissReward, claim.SerializeAsString(), recorder());
  EXPECT_EQ(reply<pro_seven_days_activity::SGetSevenDayMissReward>(game_cmd::SGetSevenDayMissReward).result(),
            error_message::SUCCESS);
  EXPECT_EQ(carnival.missionState(24), 2);
  EXPECT_EQ(carnival.finished(), 1) << "a growth mission does not count towards the chests";
}

// Every mission of the table is one of the kinds the server counts, its text naming what it counts.
TEST(SevenDayTable, EachMissionIsOfAKindTheServerCounts) {
  using Kind = devserver::SevenDayService::Kind;
  std::ifstream in(testsupport::sourceDir() + "/res/data/st_seven_days_active.json");
  const auto table = nlohmann::json::parse(in);
  const std::map<Kind, std::string> texts = {{Kind::Level, "主角等級"},
                                             {Kind::Power, "戰鬥力"},
                                             {Kind::MainStageWins, "通關主線關卡"},
                                             {Kind::ArenaChallenges, "競技場挑戰"},
                                             {Kind::DiamondsSpent, "累計消耗鑽石"}};
  std::map<Kind, int> rows;
  for (const auto& row : table) {
    // Rows of another client type or without a day are left out, so the totals below cover only
    // the day missions.
    if (row.at("client_type") != 0 || row.at("day") < 1) continue;
    const std::string desc = row.at("desc");
    const Kind kind = devserver::SevenDayService::kindOf(row);
    // An unknown kind is reported with its id and text, then skipped: it has no entry in `texts`,
    // so at() below would throw and hide the remaining rows.
    if (kind == Kind::None) {
      ADD_FAILURE() << "mission " << row.at("config_id") << " " << desc;
      continue;
    }
    ++rows[kind];
    // rfind with position 0 can match only at the start, so this tests that the description begins
    // with the kind's text.
    EXPECT_EQ(desc.rfind(texts.at(kind), 0), 0u) << desc;
  }
  // Loops over the expected kinds and not over those found: a kind with no rows reads as 0 and
  // fails.
  for (const auto& [kind, text] : texts) EXPECT_EQ(rows[kind], 14) << text << ": one a day";
}

// The counting missions count what the player does on the server since the account was made:
// main stages won (a sweep run is a win; an elite stage is no main stage), arena challenges
// (won or lost), diamonds spent (not those gained).
class CarnivalCounts : public ::testing::Test {
 protected:
  // Builds a whole server, so that stage, arena and shop actions reach the carnival by the
  // server's own wiring. The account is started anew, which puts the carnival on day 1.
  CarnivalCounts() {
    devserver::GameServer::Options options;
    options.tablesFolder = testsupport::sourceDir() + "/res/data";
    options.stageBattles = logintest::sampleStageBattles();
    options.clock = [this] { return now; };
    options.nextSeed = devserver::GameServer::seedsCountedFrom(1);
    server = std::make_unique<devserver::GameServer>(options);
    server->sevenDays().startNewAccount();
    server->goods().add(PlayerGoods::kItem, 3, 500, ignore);  // energy
    server->goods().add(PlayerGoods::kItem, 4, 100, ignore);  // vigor
  }
  // Reply is named by the caller and Service is deduced from the argument. The reply is returned
  // by value, so it is not tied to a later request.
  template <class Reply, class Service>
  Reply ask(Service& service, std::uint32_t cmd, const google::protobuf::Message& msg) {
    return nettest::askService<Reply>(service, cmd, msg);
  }
  // The progress the carnival window shows, by mission id.
  std::map<int, long long> progress() {
    const auto data = ask<pro_rank::SGetServerDaysInfo>(server->sevenDays(), game_cmd::CGetServerDaysInfo,
                                                        pro_rank::CGetServerDaysInfo());
    std::map<int, long long> num;
    for (const auto& m : data.mission_data()) num[m.mission_id()] = m.num();
    return num;
  }
  int sweep(int stage, int runs) {
    // Records a win first so that the stage can be swept. This must not count as a main stage won
    // itself: the test expects one run to add exactly 1.
    server->tollgates().recordWin(stage, 3);
    pro_tollgate::CMopUpTollgate msg;
    msg.set_tollgate_id(stage);
    msg.set_times(runs);
    return ask<pro_tollgate::SMopUpTollgate>(server->tollgates(), game_cmd::CMopUpTollgate, msg).ret();
  }
  // Returns whether the challenge was accepted, not who won, since a lost one counts as well.
  int challenge(int rank) {
    pro_arena::CArenaChallenge msg;
    msg.set_rank(rank);
    return ask<pro_arena::SArenaChallenge>(server->arena(), game_cmd::CArenaChallenge, msg).ret();
  }

  devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};
  // 23:59 server time. The test adds whole days, so it moves to the same time on the next account
  // day.
  std::int64_t now = 1798387140;
  std::unique_ptr<devserver::GameServer> server;
};

TEST_F(CarnivalCounts, EachCountingMissionCountsThePlayersOwnActions) {
  // Day 1's counting missions: 5 main stages won, 3 arena challenges, 100 diamonds spent.
  constexpr int kStages = 5, kArena = 6, kDiamonds = 7;
  struct Case {
    const char* what;
    std::function<void()> act;
    // A mission not named here is expected to add nothing, so an empty map means the action counts
    // nowhere.
    std::map<int, long long> counted;  // by mission, what the action adds
  };
  // The cases share one server and run in this order, so their counts add up: 1 + 3 leaves 4 main
  // stages won, one short of mission 5's target, which the steps after the loop build on.
  const Case cases[] = {
      {"a main stage swept once", [&] { EXPECT_EQ(sweep(40001, 1), error_message::SUCCESS); }, {{kStages, 1}}},
      {"a sweep of three runs", [&] { EXPECT_EQ(sweep(40003, 3), error_message::SUCCESS); }, {{kStages, 3}}},
      {"an elite stage swept", [&] { EXPECT_EQ(sweep(41001, 1), error_message::SUCCESS); }, {}},
      {"an arena challenge", [&] { EXPECT_EQ(challenge(14), error_message::SUCCESS); }, {{kArena, 1}}},
      {"an arena challenge refused", [&] { EXPECT_NE(challenge(99999), error_message::SUCCESS); }, {}},
      {"a snap-up pack bought for 30 diamonds",
       [&] {
         pro_shop::CBuySnapUp buy;
         buy.set_day(1);
         EXPECT_EQ(ask<pro_shop::SBuySnapUp>(server->sevenDays(), game_cmd::CBuySnapUp, buy).result(), error_message::SUCCESS);
       },
       {{kDiamonds, 30}}},
      {"diamonds gained", [&] { server->goods().add(PlayerGoods::kItem, 2, 500, ignore); }, {}},
  };
  for (const Case& c : cases) {
    const auto before = progress();
    c.act();
    const auto after = progress();
    // All three missions are checked after every action, so one that also moved another mission's
    // count would be caught.
    for (const int mission : {kStages, kArena, kDiamonds}) {
      const auto added = c.counted.count(mission) ? c.counted.at(mission) : 0;
      EXPECT_EQ(after.at(mission) - before.at(mission), added) << c.what << ", mission " << mission;
    }
  }
  // Every day's mission of a kind reads the same count: day 2's wants 10 main stages won.
  EXPECT_EQ(progress().at(kStages), 4);
  // Moves to account day 2. The count is not reset by the midnight: mission 15, day 2's main stage
  // mission, shows the same 4.
  now += 86400;
  EXPECT_EQ(progress().at(15), 4);
  EXPECT_EQ(server->sevenDays().missionState(kStages), 0);
  // Won on day 2 but completing day 1's mission, as a mission of an earlier day can still be
  // finished and claimed.
  EXPECT_EQ(sweep(40001, 1), error_message::SUCCESS);
  EXPECT_EQ(server->sevenDays().missionState(kStages), 1) << "the fifth main stage won";
  pro_seven_days_activity::CGetSevenDayMissReward claim;
  claim.set_mission_id(kStages);
  EXPECT_EQ(ask<pro_seven_days_activity::SGetSevenDayMissReward>(server->sevenDays(), game_cmd::CGetSevenDayMissReward, claim)
                .result(),
            error_message::SUCCESS);
  EXPECT_EQ(server->sevenDays().finished(), 1);
}

// Counted missions claimed open the chests of their threshold, each edition's own: edition 1's
// first chest (10) leaves edition 2's chest of the same threshold to be opened.
TEST_F(ServerActivities, TheCarnivalsChestsOpenAtTheirThresholdsEachEditionItsOwn) {
  using Kind = devserver::SevenDayService::Kind;
  player.info.set_create_days(4);
  devserver::SevenDayService carnival(*goods, player.info, testsupport::sourceDir() + "/res/data", [this] { return now; }, {});
  carnival.startNewAccount();
  // startNewAccount() put the account back on day 1 despite the 4 set above, so three days later
  // it is on day 4.
  now += 3 * 86400;  // account day 4
  // The request's mission id field carries the chest's table row here, not a mission.
  const auto chest = [&](int row) {
    pro_seven_days_activity::CGetFiniMissNumReward msg;
    msg.set_mission_id(row);
    carnival.handle(game_cmd::CGetFiniMissNumReward, msg.SerializeAsString(), recorder());
    return reply<pro_seven_days_activity::SGetFiniMissNumReward>(game_cmd::SGetFiniMissNumReward).result();
  };
  const auto claim = [&](int mission) {
    pro_seven_days_activity::CGetSevenDayMissReward msg;
    msg.set_mission_id(mission);
    carnival.handle(game_cmd::CGetSevenDayMissReward, msg.SerializeAsString(), recorder());
    return reply<pro_seven_days_activity::SGetSevenDayMissReward>(game_cmd::SGetSevenDayMissReward).result();
  };
  EXPECT_EQ(claim(5), error_message::TIME_EXCEED) << "nothing done yet";
  // Days 1-4: 20 main stages, 6 arena challenges, 400 diamonds.
  carnival.counted(Kind::MainStageWins, 20);
  carnival.counted(Kind::ArenaChallenges, 6);
  carnival.counted(Kind::DiamondsSpent, 400);
  // `day` starts at 0, so the ids run from 5, 6, 7 to 35, 36, 37: twelve claims in all.
  for (int day = 0; day < 4; ++day)
    for (int mission : {5, 6, 7}) EXPECT_EQ(claim(10 * day + mission), error_message::SUCCESS) << 10 * day + mission;
  EXPECT_EQ(claim(45), error_message::TIME_EXCEED) << "day 5 not reached";
  EXPECT_EQ(carnival.finished(), 12);
  // 12 finished missions pass the threshold of 10 but not the 30 of row 147.
  EXPECT_EQ(chest(146), error_message::SUCCESS);
  EXPECT_EQ(chest(146), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(chest(147), error_message::TIME_EXCEED) << "30 missions";
  // Edition 2's chest of 5. Claimed missions are not used up by a chest, so the same 12 open this
  // one and the next.
  EXPECT_EQ(chest(219), error_message::SUCCESS);
  EXPECT_EQ(chest(220), error_message::SUCCESS) << "edition 2's chest of 10 is its own";
  // Lists an edition's opened chests by their thresholds, not their rows: row 146 appears as 10.
  // The values are copied out because the second call replaces the recorded reply.
  const auto opened = [&](int edition) {
    pro_rank::CGetServerDaysInfo msg;
    msg.set_seven_days_type(edition);
    carnival.handle(game_cmd::CGetServerDaysInfo, msg.SerializeAsString(), recorder());
    const auto& got = reply<pro_rank::SGetServerDaysInfo>(game_cmd::SGetServerDaysInfo).fini_miss_num_get();
    return std::vector<int>(got.begin(), got.end());
  };
  EXPECT_EQ(opened(1), std::vector<int>{10});
  // The outer parentheses are needed: without them the preprocessor would take the comma between 5
  // and 10 as separating macro arguments.
  EXPECT_EQ(opened(2), (std::vector<int>{5, 10}));
}

}  // namespace
