// The local server's tasks: the day's tasks are the ones the task screen lists as such (ids
// below 20, the kind whose points fill the point bar), and every task carries its reward; a claimed task of an experience kind gives the player experience by
// the level's factor, and a level's worth of it is a level-up; a claimed main-line task is
// answered as claimed and followed by the next.
#include "GameServer.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_mission.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

TEST(ServerTasks, AnExperienceTaskGivesTheLevelsFactorTimesFiftyAndLevelsUp) {
  // Level 9's factor and the experience level 9 needs (the level 10 row) are the tables'; the
  // player starts 100 short of what the claim's factor x 50 brings it past the level.
  const auto levels = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_player_level_config");
  const std::int64_t factor = devserver::number(*devserver::findRow(levels, "level", 9), "daily_exp_lv_para");
  const std::int64_t need = devserver::number(*devserver::findRow(levels, "level", 10), "exp");
  ASSERT_GT(need, factor * 50) << "one claim from no experience stays below a level";
  devserver::GameServer::Options options;
  options.tablesFolder = testsupport::sourceDir() + "/res/data";
  options.player.info.set_level(9);
  options.player.info.set_exp(need - factor * 50 + 100);
  devserver::GameServer server(options);
  auto& missions = server.missions();
  missions.missions()[2] = {3, 5};  // an achievement of experience kind 1, done
  pro_mission::CGetMissionReward claim;
  claim.set_mission_id(2);
  std::vector<std::uint32_t> pushed;
  pro_player::SLevelup levelUp;
  pro_player::SExpChange expChange;
  int ret = -1;
  missions.handle(game_cmd::CGetMissionReward, claim.SerializeAsString(), [&](std::uint32_t cmd, const google::protobuf::Message* m) {
    pushed.push_back(cmd);
    if (cmd == game_cmd::SLevelup) levelUp.CopyFrom(*m);
    if (cmd == game_cmd::SExpChange) expChange.CopyFrom(*m);
    if (cmd == game_cmd::SGetMissionReward) ret = dynamic_cast<const pro_mission::SGetMissionReward&>(*m).ret();
  });
  ASSERT_EQ(ret, error_message::SUCCESS);
  // factor x 50 experience takes the player 100 past what level 9 needs: one level up, 100 left.
  EXPECT_EQ(server.player().info.level(), 10);
  EXPECT_EQ(server.player().info.exp(), 100);
  EXPECT_NE(std::find(pushed.begin(), pushed.end(), game_cmd::SLevelup), pushed.end());
  EXPECT_EQ(levelUp.level(), 10);
  EXPECT_EQ(levelUp.exp(), 100);
}

// The claimed main-line task leaves the records before the answer is written: the answer must
// still name it (read from freed records before, which only a memory checker saw).
TEST(ServerTasks, AClaimedMainLineTaskIsAnsweredAsClaimedAndTheNextOneFollows) {
  devserver::GameServer::Options options;
  options.tablesFolder = testsupport::sourceDir() + "/res/data";
  devserver::GameServer server(options);
  auto& missions = server.missions();
  missions.missions().clear();
  missions.missions()[301] = {3, 1};  // the first main-line task, done
  pro_mission::CGetMissionReward claim;
  claim.set_mission_id(301);
  pro_mission::SGetMissionReward answer;
  missions.handle(game_cmd::CGetMissionReward, claim.SerializeAsString(), [&](std::uint32_t cmd, const google::protobuf::Message* m) {
    if (cmd == game_cmd::SGetMissionReward) answer.CopyFrom(*m);
  });
  ASSERT_EQ(answer.ret(), error_message::SUCCESS);
  EXPECT_EQ(answer.mission_info().mission_id(), 301);
  EXPECT_EQ(answer.mission_info().status(), 4);
  EXPECT_EQ(answer.mission_info().finish(), 1);
  EXPECT_EQ(missions.missions().count(301), 0u);
  ASSERT_EQ(missions.missions().count(302), 1u);
  EXPECT_EQ(missions.missions().at(302).status, 2);
}

TEST(ServerTasks, TheDaysTasksAreTheListedOnesAndTheOnlyOnesScoredAndEveryTaskCarriesItsReward) {
  const auto table = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_mission");
  ASSERT_FALSE(table.empty());
  constexpr int kLastListedDaily = 19;
  constexpr int kDailyKind = 2;
  for (const auto& row : table) {
    const auto id = devserver::number(row, "config_id");
    SCOPED_TRACE(id);
    EXPECT_EQ(id <= kLastListedDaily, devserver::number(row, "mission_type") == kDailyKind);
    for (const char* column : {"point", "exp_type", "item_type1", "item_id1", "item_number1", "param"})
      EXPECT_TRUE(row.contains(column)) << column;
    EXPECT_TRUE(devserver::number(row, "item_id1") != 0 || devserver::number(row, "exp_type") != 0) << "claimed for nothing";
  }
  // An achievement claimed adds no daily points, a day's task its own.
  devserver::GameServer::Options options;
  options.tablesFolder = testsupport::sourceDir() + "/res/data";
  devserver::GameServer server(options);
  auto& missions = server.missions();
  const auto claim = [&](int id) {
    missions.missions()[id] = {3, 1};
    pro_mission::CGetMissionReward ask;
    ask.set_mission_id(id);
    missions.handle(game_cmd::CGetMissionReward, ask.SerializeAsString(), devserver::kSendNothing);
  };
  const int before = missions.points();
  claim(20);
  EXPECT_EQ(missions.points(), before);
  claim(4);
  EXPECT_EQ(missions.points(), before + devserver::number(*devserver::findRow(table, "config_id", 4), "point"));
}

}  // namespace
