// The local server's day: every daily count comes back at the server's midnight (UTC+8) while
// the server keeps running, and not before it; what is kept across days stays.
#include "GameServer.h"
#include "net/ServiceReplies.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend_visit.pb.h"
#include "pro_mission.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// 2026-12-27 23:59:00 at the server (15:59:00 UTC).
constexpr std::int64_t kLastMinute = 1798387140;
// 1798387200, the first second of the new server day; one second less still belongs to the old
// one.
constexpr std::int64_t kServerMidnight = kLastMinute + 60;
constexpr std::int64_t kUtcMidnight = kServerMidnight + 8 * 3600;

class ServerDay : public ::testing::Test {
 protected:
  // The clock reads now each time it is called, so a test moves the server's time by assigning
  // now, without building a new server.
  ServerDay() {
    devserver::GameServer::Options options;
    options.tablesFolder = PET_SOURCE_DIR "/res/data";
    options.clock = [this] { return now; };
    server = std::make_unique<devserver::GameServer>(options);
  }

  template <class Reply, class Service>
  Reply ask(Service& service, std::uint32_t cmd, const google::protobuf::Message& msg) {
    return nettest::askService<Reply>(service, cmd, msg);
  }

  // Declared before server and so destroyed after it: the server's clock reads this field through
  // the fixture.
  std::int64_t now = kLastMinute;
  std::unique_ptr<devserver::GameServer> server;
};

TEST_F(ServerDay, DailyTasksPointsAndChestsStartAgainAtTheServersMidnight) {
  auto& missions = server->missions();
  pro_mission::CGetMissionReward claim;
  claim.set_mission_id(1);  // a daily task done and waiting for its claim
  ASSERT_EQ(ask<pro_mission::SGetMissionReward>(missions, game_cmd::CGetMissionReward, claim).ret(), error_message::SUCCESS);
  ASSERT_EQ(missions.missions().at(1).status, 4);
  // With no points earned here, the check for 0 after midnight would prove nothing.
  ASSERT_GT(missions.points(), 0);
  pro_mission::CGetMissionReward achievement;
  achievement.set_mission_id(20);  // an achievement done: claimed, it stays claimed
  ASSERT_EQ(ask<pro_mission::SGetMissionReward>(missions, game_cmd::CGetMissionReward, achievement).ret(), error_message::SUCCESS);
  // Sends a new CMissionData on each call, so every check sees a reply made at the current value
  // of now.
  const auto data = [&] { return ask<pro_mission::SMissionData>(missions, game_cmd::CMissionData, pro_mission::CMissionData()); };
  // 23:59:59 at the server, the last moment at which the points and the claimed state must still
  // stand.
  now = kServerMidnight - 1;
  EXPECT_EQ(data().mission_points(), missions.points()) << "the same day";
  EXPECT_EQ(missions.missions().at(1).status, 4);

  now = kServerMidnight;
  const auto fresh = data();
  EXPECT_EQ(fresh.mission_points(), 0);
  EXPECT_EQ(fresh.get_reward(), 0);
  // The task screen lists the ids below 20 as the day's tasks: those start again, no other.
  for (const auto& info : fresh.mission_infos()) {
    if (info.mission_id() >= 20) continue;
    EXPECT_EQ(info.status(), 2) << "daily task " << info.mission_id() << " taken anew";
    EXPECT_EQ(info.finish(), 0) << info.mission_id();
  }
  EXPECT_EQ(missions.missions().at(20).status, 4) << "an achievement is kept";
  EXPECT_EQ(missions.missions().at(21).status, 2) << "an achievement under way is kept";
  EXPECT_EQ(missions.missions().at(21).finish, 35);
  // The same claim succeeded a minute earlier by the server's clock. Task 1 is back at status 2,
  // so a reset that left it claimable would show up here.
  EXPECT_EQ(ask<pro_mission::SGetMissionReward>(missions, game_cmd::CGetMissionReward, claim).ret(), error_message::ERROR_REQ_ID)
      << "today's task is not done yet";
}

TEST_F(ServerDay, TowerEntriesAndDailyStageTriesComeBackAtTheServersMidnight) {
  auto& tower = server->towers();
  // Read before the tries are spent, so the amount expected after midnight is the server's own and
  // not a number fixed here.
  const int fullTries = tower.tower().today_remain_enter_times();
  // Writes the spent state straight into the tower record, with no entry played: none remain and
  // all are counted as used.
  tower.tower().set_today_remain_enter_times(0);
  tower.tower().set_today_enter_times(fullTries);
  auto& dailies = server->dailyStages();
  // No tries left, with 102 as the last stage finished. Midnight must bring back the first number
  // and leave the second alone.
  dailies.progress()[1] = {0, 102};
  const auto towerInfo = [&] { return ask<pro_tower::SGetTowerInfo>(tower, game_cmd::CGetTowerInfo, pro_tower::CGetTowerInfo()).tower(); };
  // Reads the tries from the data a client would be sent. An empty list gives -1, so a missing
  // entry cannot pass for one with 0 tries left.
  const auto dailyTries = [&] {
    pro_tollgate::STollgateData data;
    dailies.addProgressTo(data);
    return data.daily_tollgate_size() > 0 ? data.daily_tollgate(0).remain_times() : -1;
  };

  // One second before midnight both counts must still be spent; a reset made too early fails here.
  now = kServerMidnight - 1;
  EXPECT_EQ(towerInfo().today_remain_enter_times(), 0);
  EXPECT_EQ(dailyTries(), 0);
  now = kServerMidnight;
  EXPECT_EQ(towerInfo().today_remain_enter_times(), fullTries);
  EXPECT_EQ(towerInfo().today_enter_times(), 0);
  EXPECT_EQ(dailyTries(), 2);
  EXPECT_EQ(dailies.progress().at(1).last_finished_tollgate, 102) << "the degrees cleared stay";
}

TEST_F(ServerDay, FriendVisitsComeBackAtTheServersMidnightNotAtUtcMidnight) {
  auto& friends = server->friends();
  const auto& all = friends.friends();
  // Takes the first friend that can be visited, whichever the sample data offers. The assertion
  // below must come before open is dereferenced, as it may be the end iterator.
  const auto open = std::find_if(all.begin(), all.end(), [](const auto& f) { return f.entry.friend_can_visit(); });
  ASSERT_NE(open, all.end());
  const auto friendId = open->entry.player_info().player_id();
  pro_friend_visit::CFriendVisit visit;
  visit.set_friend_id(friendId);
  // 23:00 at the server, which is 15:00 UTC. This sets the clock back from the fixture's 23:59,
  // but within the same server day.
  now = kServerMidnight - 3600;
  ASSERT_EQ(ask<pro_friend_visit::SFriendVisit>(friends, game_cmd::CFriendVisit, visit).ret(), error_message::SUCCESS);
  EXPECT_EQ(friends.visitsToday(), 1);
  // An hour after the first visit. This second visit is the one that the later request, at UTC's
  // midnight, must still find counted.
  now = kServerMidnight;
  EXPECT_EQ(ask<pro_friend_visit::SFriendVisit>(friends, game_cmd::CFriendVisit, visit).ret(), error_message::SUCCESS)
      << "a new server day: the friend may be visited again";
  // Eight hours on, 08:00 at the server. A day reckoned in UTC would turn over here and allow a
  // third visit.
  now = kUtcMidnight;
  EXPECT_EQ(ask<pro_friend_visit::SFriendVisit>(friends, game_cmd::CFriendVisit, visit).ret(), error_message::REWARD_HAS_BEEN_GOT)
      << "UTC's midnight is 08:00 at the server: the same day";
  // Only the visit made at the server's midnight counts: the one from 23:00 went with the old day,
  // and the refused one adds nothing.
  EXPECT_EQ(friends.visitsToday(), 1);
}

}  // namespace
