// What a won stage pays on the local server: `first_reward` on the first clear and
// `normal_reward` after, the `seq_reward` lists on every win, a pool entry (reward type 10) as
// one row of its pool drawn by weight; a sweep run pays what one win pays, the level's gold and
// experience included.
#include "GameServer.h"
#include "TableRows.h"
#include "TollgateService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A campaign of two stages: stage 1 with every list, stage 2 without a first-clear list and with
// a pool entry; pool 7 holds gold (weight 3), diamonds (weight 1) and a row of weight 0.
class StageLists : public ::testing::Test {
 protected:
  StageLists() : folder_(fs::temp_directory_path() / ("pet-stage-pay-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    write("st_tollgate", R"([
      {"config_id": 1, "tollgate_type": 1, "energy": 0, "first_reward": 11, "normal_reward": 12, "seq_reward_1": 13, "seq_reward_2": 0},
      {"config_id": 2, "tollgate_type": 1, "energy": 0, "first_reward": 0, "normal_reward": 12, "seq_reward_1": 0, "seq_reward_2": 14}])");
    write("st_reward", R"([
      {"reward_id": 11, "reward_type": 6, "item_id": 2101, "number": 5},
      {"reward_id": 11, "reward_type": 1, "item_id": 2, "number": 50},
      {"reward_id": 12, "reward_type": 1, "item_id": 9, "number": 4},
      {"reward_id": 13, "reward_type": 1, "item_id": 10001, "number": 1},
      {"reward_id": 14, "reward_type": 10, "item_id": 7, "number": 1}])");
    write("st_reward_pool", R"([
      {"pool_id": 7, "reward_type": 1, "item_id": 1, "number": 100, "weight": 3},
      {"pool_id": 7, "reward_type": 1, "item_id": 2, "number": 5, "weight": 1},
      {"pool_id": 7, "reward_type": 1, "item_id": 3, "number": 9, "weight": 0},
      {"pool_id": 8, "reward_type": 1, "item_id": 4, "number": 1, "weight": 5}])");
  }
  ~StageLists() override { fs::remove_all(folder_); }

  void write(const std::string& table, const std::string& rows) { std::ofstream(folder_ / (table + ".json")) << rows; }
  std::unique_ptr<devserver::TollgateService> service(std::uint32_t seed) {
    auto made = std::make_unique<devserver::TollgateService>(goods_, folder_.string(), devserver::ServerRules::of(folder_.string()));
    made->setDrawSeed(seed);
    return made;
  }
  static std::vector<std::pair<std::int64_t, std::int64_t>> items(const std::vector<pro_common::RewardInfo>& paid) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    for (const auto& r : paid) out.emplace_back(r.item_id(), r.number());
    return out;
  }

  fs::path folder_;
  pro_common::PlayerInfo info_;
  devserver::PlayerGoods goods_{info_, pro_item::SItemData(), pro_hero::SHerosData(), false};
};

TEST_F(StageLists, TheFirstClearPaysItsListTheLaterWinsTheNormalOneAndEveryWinTheSeqLists) {
  using Items = std::vector<std::pair<std::int64_t, std::int64_t>>;
  struct Case {
    int stage;
    bool firstClear;
    Items paid;
  } cases[] = {
      {1, true, {{2101, 5}, {2, 50}, {10001, 1}}},
      {1, false, {{9, 4}, {10001, 1}}},
      {2, false, {{9, 4}, {2, 5}}},  // the pool's first draw on this seed: the diamonds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << (c.firstClear ? " first clear" : " later win"));
    auto tollgates = service(1);
    EXPECT_EQ(items(tollgates->winRewards(c.stage, c.firstClear)), c.paid);
  }
  EXPECT_TRUE(service(1)->winRewards(99, true).empty()) << "an unknown stage pays nothing";
}

TEST_F(StageLists, APoolEntryDrawsOneRowByWeightFromTheSeed) {
  auto tollgates = service(42);
  std::map<std::int64_t, int> drawn;
  std::vector<std::int64_t> sequence;
  constexpr int kWins = 4000;
  for (int i = 0; i < kWins; ++i) {
    const auto paid = tollgates->winRewards(2, false);
    ASSERT_EQ(paid.size(), 2u) << "the normal list and one pool row";
    ++drawn[paid[1].item_id()];
    if (i < 20) sequence.push_back(paid[1].item_id());
  }
  EXPECT_EQ(drawn.count(3), 0u) << "a row of weight 0 is never drawn";
  EXPECT_EQ(drawn.count(4), 0u) << "another pool's row";
  EXPECT_NEAR(drawn[1] / static_cast<double>(kWins), 0.75, 0.03);
  EXPECT_NEAR(drawn[2] / static_cast<double>(kWins), 0.25, 0.03);
  auto again = service(42);
  for (const std::int64_t item : sequence) EXPECT_EQ(again->winRewards(2, false)[1].item_id(), item) << "the same seed, the same draws";
}

// A sweep of a main stage won with three stars: each run pays the level's gold (the client's
// 50 x level + 300 below level 13), level x 10 experience, the normal list and the seq lists.
// The player stands at level 9, whose 2520 to the next level the three runs (270) stay far below,
// so every run is paid at the same level.
TEST(StageSweep, ARunPaysWhatOneWinPays) {
  devserver::GameServer::Options options;
  options.tablesFolder = testsupport::sourceDir() + "/res/data";
  options.player.info.set_level(9);
  options.player.info.set_exp(0);
  options.player.info.set_energy(100);
  devserver::GameServer server(options);
  constexpr int kStage = 40003;
  server.tollgates().recordWin(kStage, 3);
  const auto stages = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_tollgate");
  const auto rewards = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_reward");
  const auto& row = *devserver::findRow(stages, "config_id", kStage);
  std::size_t listed = 0;
  for (const char* column : {"normal_reward", "seq_reward_1", "seq_reward_2"})
    listed += devserver::rewardList(rewards, devserver::number(row, column)).size();
  for (const int runs : {1, 2}) {
    SCOPED_TRACE(runs);
    const std::int64_t expBefore = server.player().info.exp();
    const std::int64_t goldBefore = server.player().info.gold();
    pro_tollgate::CMopUpTollgate sweep;
    sweep.set_tollgate_id(kStage);
    sweep.set_times(runs);
    pro_tollgate::SMopUpTollgate answer;
    server.tollgates().handle(game_cmd::CMopUpTollgate, sweep.SerializeAsString(), [&](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (cmd == game_cmd::SMopUpTollgate) answer.CopyFrom(*m);
    });
    ASSERT_EQ(answer.ret(), error_message::SUCCESS);
    EXPECT_EQ(server.player().info.level(), 9);
    EXPECT_EQ(server.player().info.exp() - expBefore, runs * 9 * 10);
    EXPECT_EQ(answer.gold(), runs * 750);
    EXPECT_GE(server.player().info.gold() - goldBefore, runs * 750);
    EXPECT_EQ(static_cast<std::size_t>(answer.rewards_size()), runs * listed);
  }
}

}  // namespace
