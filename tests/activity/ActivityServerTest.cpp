// The local server's activities: the announcement and its description files, the daily sign-in
// (a marked day's double and second claim, refusals, the day moving on at the server's
// midnight) and the gold buying's count rewards (each once a day, never below its count); the
// carnival's account day, which moves on at the server's midnight.
#include "ActivityService.h"
#include "BuyGoldService.h"
#include "SamplePlayer.h"
#include "SevenDayService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_active.pb.h"
#include "pro_buy_gold.pb.h"
#include "pro_rank.pb.h"
#include "pro_seven_days_activity.pb.h"
#include "pro_signin.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>

namespace {

using devserver::PlayerGoods;

class ServerActivities : public ::testing::Test {
 protected:
  ServerActivities() {
    player.info.set_diamond(5000);
    player.info.set_gold(0);
    player.vip.set_vip_level(3);
    pro_item::SItemData noItems;
    pro_hero::SHerosData noPets;
    goods = std::make_unique<PlayerGoods>(player.info, noItems, noPets, false);
    const std::string tables = PET_SOURCE_DIR "/res/data";
    activities = std::make_unique<devserver::ActivityService>(*goods, player.vip, tables, devserver::ServerRules::of(tables), [this] { return now; });
    gold = std::make_unique<devserver::BuyGoldService>(*goods, player.info, player.vip, tables, [this] { return now; });
  }

  devserver::Send recorder() {
    return [this](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (!m) return;
      last[cmd] = std::shared_ptr<google::protobuf::Message>(m->New());
      last[cmd]->CopyFrom(*m);
    };
  }
  template <class Reply>
  const Reply& reply(std::uint32_t cmd) {
    return dynamic_cast<const Reply&>(*last.at(cmd));
  }
  int signIn() {
    activities->handle(game_cmd::CGetSignReward, "", recorder());
    return reply<pro_signin::SGetSignReward>(game_cmd::SGetSignReward).ret();
  }
  int claimGold(int times) {
    pro_buy_gold::CGetBuyGoldReward msg;
    msg.set_times(times);
    gold->handle(game_cmd::CGetBuyGoldReward, msg.SerializeAsString(), recorder());
    return reply<pro_buy_gold::SGetBuyGoldReward>(game_cmd::SGetBuyGoldReward).ret();
  }

  devserver::SamplePlayer player = devserver::SamplePlayer::make(1, 1);
  std::unique_ptr<PlayerGoods> goods;
  std::unique_ptr<devserver::ActivityService> activities;
  std::unique_ptr<devserver::BuyGoldService> gold;
  std::map<std::uint32_t, std::shared_ptr<google::protobuf::Message>> last;
  std::int64_t now = 1798790400;  // a server midnight (UTC+8) plus 16 hours
};

TEST_F(ServerActivities, TheAnnouncementNamesADescriptionFilePerActivity) {
  activities->handle(game_cmd::CActiveList, "", recorder());
  const auto& list = reply<pro_active::SActiveList>(game_cmd::SActiveList);
  const auto files = activities->descriptionFiles();
  ASSERT_GE(list.actives_size(), 2);
  for (const auto& a : list.actives()) {
    const auto file = files.find("ClientActivity" + std::to_string(a.active_id()) + ".json");
    ASSERT_NE(file, files.end()) << a.active_id();
    const auto description = nlohmann::json::parse(file->second);
    EXPECT_EQ(description["header"]["lastChangeTime"], a.last_change_time()) << a.active_id();
    EXPECT_EQ(description["body"]["activeType"], a.active_type());
  }
}

TEST_F(ServerActivities, SignInOnAMarkedDayDoublesThenAllowsItsSecondClaimAndRefusesMore) {
  // Day 13 gives 20 diamonds and is marked for VIP 3 with two claims.
  activities->setSignState(13, 0);
  const auto diamonds = player.info.diamond();
  EXPECT_EQ(signIn(), error_message::SUCCESS);
  EXPECT_EQ(player.info.diamond(), diamonds + 40) << "the first claim doubled";
  EXPECT_EQ(signIn(), error_message::SUCCESS);
  EXPECT_EQ(player.info.diamond(), diamonds + 60) << "the second at the single amount";
  EXPECT_EQ(signIn(), error_message::REWARD_HAS_BEEN_GOT);
  EXPECT_EQ(player.info.diamond(), diamonds + 60);
  EXPECT_EQ(activities->todayTimes(), 2);

  now += 8 * 3600;  // past the server's midnight
  activities->handle(game_cmd::CGetSignInfo, "", recorder());
  const auto& info = reply<pro_signin::SGetSignInfo>(game_cmd::SGetSignInfo);
  EXPECT_EQ(info.sign_times(), 14);
  EXPECT_EQ(info.today_times(), 0);
  EXPECT_EQ(signIn(), error_message::SUCCESS);
  EXPECT_EQ(signIn(), error_message::REWARD_HAS_BEEN_GOT) << "an ordinary day: once";
}

TEST_F(ServerActivities, AnUnsignedDayDoesNotMoveOnAndOtherVipLevelsClaimOnce) {
  activities->setSignState(13, 0);
  now += 24 * 3600;
  EXPECT_EQ(activities->signTimes(), 13) << "nothing signed yesterday";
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
  const auto before = player.info.gold();
  EXPECT_EQ(claimGold(5), error_message::SUCCESS);
  EXPECT_GT(player.info.gold(), before);
  EXPECT_EQ(reply<pro_buy_gold::SGetBuyGoldReward>(game_cmd::SGetBuyGoldReward).get_reward(), 1);
  EXPECT_EQ(claimGold(5), error_message::REWARD_HAS_BEEN_GOT);

  gold->handle(game_cmd::CBuyGoldData, "", recorder());
  const auto& data = reply<pro_buy_gold::SBuyGoldData>(game_cmd::SBuyGoldData);
  EXPECT_EQ(data.buy_times(), 5);
  EXPECT_EQ(data.get_reward(0), 1);
  EXPECT_GT(data.today_gold(), 0);

  now += 8 * 3600;
  gold->handle(game_cmd::CBuyGoldData, "", recorder());
  const auto& tomorrow = reply<pro_buy_gold::SBuyGoldData>(game_cmd::SBuyGoldData);
  EXPECT_EQ(tomorrow.buy_times(), 0);
  EXPECT_EQ(tomorrow.get_reward(0), 0);
  EXPECT_EQ(tomorrow.today_gold(), 0);
}

TEST_F(ServerActivities, TheCarnivalsAccountDayMovesOnAtTheServersMidnightAndKeepsItsClaims) {
  player.info.set_create_days(3);
  devserver::SevenDayService carnival(*goods, player.info, PET_SOURCE_DIR "/res/data", [this] { return now; }, {});
  const auto login = [&](int day) {
    pro_signin::CGetLoginReward msg;
    msg.set_day(day);
    carnival.handle(game_cmd::CGetLoginReward, msg.SerializeAsString(), recorder());
    return reply<pro_signin::SGetLoginReward>(game_cmd::SGetLoginReward).result();
  };
  EXPECT_EQ(login(4), error_message::TIME_EXCEED) << "a day not reached";
  EXPECT_EQ(login(3), error_message::SUCCESS);
  EXPECT_EQ(login(3), error_message::REWARD_HAS_BEEN_GOT);
  now += 8 * 3600 - 1;  // the last second of the server day
  EXPECT_EQ(carnival.accountDay(), 3);
  EXPECT_EQ(login(4), error_message::TIME_EXCEED);
  now += 1;
  EXPECT_EQ(login(4), error_message::SUCCESS);
  EXPECT_EQ(player.info.create_days(), 4) << "what the next login tells the client";
  EXPECT_EQ(login(3), error_message::REWARD_HAS_BEEN_GOT) << "kept across the midnight";
  now += 3 * 86400;
  EXPECT_EQ(carnival.accountDay(), 7);
}

// The growth missions read the player as it stands: the level missions its level, the power
// missions the lineup's power, in the progress the window shows and in what may be claimed.
TEST_F(ServerActivities, TheCarnivalsGrowthMissionsFollowTheLevelAndThePower) {
  player.info.set_create_days(3);
  player.info.set_level(30);
  std::int64_t power = 60000;
  devserver::SevenDayService carnival(*goods, player.info, PET_SOURCE_DIR "/res/data", [this] { return now; },
                                      [&power] { return power; });
  const auto progress = [&] {
    carnival.handle(game_cmd::CGetServerDaysInfo, "", recorder());
    std::map<int, long long> num;
    for (const auto& m : reply<pro_rank::SGetServerDaysInfo>(game_cmd::SGetServerDaysInfo).mission_data())
      num[m.mission_id()] = m.num();
    return num;
  };
  struct Case {
    int mission;  // day 1: level 25, power 5萬; day 2: level 30, power 10萬; day 3: level 35, power 15萬
    long long shown;
    int state;
  };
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

// The table's growth missions are the level and power targets the server reads them as.
TEST(SevenDayTable, EachGrowthMissionIsALevelOrAPowerTarget) {
  std::ifstream in(PET_SOURCE_DIR "/res/data/st_seven_days_active.json");
  const auto table = nlohmann::json::parse(in);
  int level = 0, power = 0;
  for (const auto& row : table) {
    if (row.at("fin_cond") != 2) continue;
    const std::string desc = row.at("desc");
    switch (devserver::SevenDayService::reachOf(row)) {
      case devserver::SevenDayService::Reach::Level: ++level; EXPECT_EQ(desc.rfind("主角等級", 0), 0u) << desc; break;
      case devserver::SevenDayService::Reach::Power: ++power; EXPECT_EQ(desc.rfind("戰鬥力", 0), 0u) << desc; break;
      case devserver::SevenDayService::Reach::None: ADD_FAILURE() << "mission " << row.at("config_id") << " " << desc;
    }
  }
  EXPECT_EQ(level, 14);
  EXPECT_EQ(power, 14);
}

}  // namespace
