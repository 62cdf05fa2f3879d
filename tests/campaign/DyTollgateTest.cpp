/*
 * Checks the campaign records: which chapters, lairs and stages are open, how many tries remain,
 * and which chests and red dots wait. The fixture loads small in-memory tables, builds the data
 * model on them and binds the records to both. Tests then either report wins through
 * tollgateChange, which also counts tries, or write a record straight into tollgate_data to reach
 * a state directly. The queries work from the tables, those records and the player's current
 * level, energy and vigor, so changing the role data between two calls changes the answer without
 * binding again.
 */
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using app::DyTollgate;
using app::StarEntry;

// Two main-line chapters (three lairs and one), an elite chapter of four lairs and a hidden one,
// the legend chapter, and daily stages of types 1 and 3.
const std::map<std::string, std::string>& tables() {
  // Keys are the paths the loader asks for. A lair covers start_tollgate up to start_tollgate +
  // tollgate_num - 1, so lair 10003 holds stages 1007 to 1009. The lairs of chapter 10001 are
  // listed out of order on purpose of the index test, and many expected numbers below come
  // straight from these rows, so a changed row can move several tests.
  static const std::map<std::string, std::string> files{
      {"st_chapter.json", R"([
        {"config_id": 10001, "enter_level": 1, "need_star_1": 3, "need_star_2": 6, "need_star_3": 9},
        {"config_id": 10002, "enter_level": 10, "need_star_1": 2, "need_star_2": 4, "need_star_3": 6},
        {"config_id": 20001, "enter_level": 1, "need_star_1": 9},
        {"config_id": 30001, "enter_level": 1, "need_star_1": 3}])"},
      {"st_lair.json", R"([
        {"config_id": 10003, "chapter_id": 10001, "start_tollgate": 1007, "tollgate_num": 3, "badge": 1},
        {"config_id": 10001, "chapter_id": 10001, "start_tollgate": 1001, "tollgate_num": 3},
        {"config_id": 10002, "chapter_id": 10001, "start_tollgate": 1004, "tollgate_num": 3},
        {"config_id": 10004, "chapter_id": 10002, "start_tollgate": 1010, "tollgate_num": 2, "badge": 1},
        {"config_id": 10011, "chapter_id": 20001, "start_tollgate": 2001, "tollgate_num": 1},
        {"config_id": 10012, "chapter_id": 20001, "start_tollgate": 2002, "tollgate_num": 1},
        {"config_id": 10013, "chapter_id": 20001, "start_tollgate": 2003, "tollgate_num": 1},
        {"config_id": 10014, "chapter_id": 20001, "start_tollgate": 2004, "tollgate_num": 1},
        {"config_id": 21011, "chapter_id": 20001, "start_tollgate": 2101, "tollgate_num": 1},
        {"config_id": 31001, "chapter_id": 30001, "start_tollgate": 3001, "tollgate_num": 2}])"},
      {"st_tollgate.json", R"([
        {"config_id": 1001, "tollgate_type": 1, "battle_times": 3, "energy": 6, "first_reward": 1, "normal_reward": 2},
        {"config_id": 1002, "tollgate_type": 1, "battle_times": 3, "energy": 6, "pre_tollgate_id": 1001},
        {"config_id": 1003, "tollgate_type": 1, "battle_times": 3, "energy": 6, "extra_reward": 7},
        {"config_id": 1004, "tollgate_type": 1, "battle_times": 3, "energy": 0},
        {"config_id": 1005, "tollgate_type": 1, "battle_times": 3},
        {"config_id": 1006, "tollgate_type": 1, "battle_times": 3, "extra_reward": 7},
        {"config_id": 1007, "tollgate_type": 1, "battle_times": 3},
        {"config_id": 1008, "tollgate_type": 1, "battle_times": 3},
        {"config_id": 1009, "tollgate_type": 1, "battle_times": 3},
        {"config_id": 1010, "tollgate_type": 1, "battle_times": 3},
        {"config_id": 1011, "tollgate_type": 1, "battle_times": 3},
        {"config_id": 2001, "tollgate_type": 2, "battle_times": 3, "extra_reward": 5},
        {"config_id": 2002, "tollgate_type": 2, "battle_times": 3},
        {"config_id": 2003, "tollgate_type": 2, "battle_times": 3},
        {"config_id": 2004, "tollgate_type": 2, "battle_times": 3},
        {"config_id": 2101, "tollgate_type": 3, "battle_times": 3, "pre_tollgate_id": 2001},
        {"config_id": 3001, "tollgate_type": 12, "energy": 10},
        {"config_id": 3002, "tollgate_type": 12, "energy": 10}])"},
      {"st_limit_gate.json", R"([
        {"gate_type": 3, "tollgate_id1": 1004, "tollgate_id2": 0, "max_times": 2, "open_time": 127},
        {"gate_type": 4, "tollgate_id1": 1005, "tollgate_id2": 1006, "max_times": 2, "open_time": 1}])"},
      {"st_gold_reward.json", R"([{"config_id": 1, "mark": 1, "hurt": 1000}, {"config_id": 2, "mark": 2, "hurt": 5000}])"},
      {"st_daily_tollgate.json", R"([
        {"config_id": 101, "player_level": 1}, {"config_id": 102, "player_level": 1},
        {"config_id": 301, "player_level": 1}, {"config_id": 304, "player_level": 1},
        {"config_id": 305, "player_level": 40}, {"config_id": 308, "player_level": 1}])"},
      {"st_vip_function.json", R"([
        {"function_id": 2, "vip_level": 0, "function_value": 10}])"},
      {"st_const_data.json", R"([
        {"key": "max_chapter", "value": "2"}, {"key": "max_elite_tollgate_number", "value": "1"}])"},
      {"st_reward.json", R"([
        {"reward_id": 1, "reward_type": 1, "item_id": 501, "number": 2},
        {"reward_id": 1, "reward_type": 10, "item_id": 9, "number": 1},
        {"reward_id": 1, "reward_type": 3, "item_id": 601, "number": 5},
        {"reward_id": 1, "reward_type": 8, "item_id": 1, "number": 100},
        {"reward_id": 2, "reward_type": 1, "item_id": 502, "number": 1}])"},
      {"st_reward_pool.json", R"([
        {"pool_id": 9, "reward_type": 1, "item_id": 501, "number": 7},
        {"pool_id": 9, "reward_type": 4, "item_id": 701, "number": 1}])"},
      {"st_prop.json", R"([{"config_id": 501, "quality": 2}, {"config_id": 502, "quality": 1}])"},
      {"st_chip.json", R"([{"config_id": 601, "quality": 4}])"},
  };
  return files;
}

class DyTollgateTest : public ::testing::Test {
 protected:
  // The order matters: the tables are loaded first, the model is built on them, and the records
  // are bound to both.
  DyTollgateTest() {
    const auto result = config.init([](const std::string& path) -> std::optional<std::string> {
      const auto found = tables().find(path);
      // A table not listed above is answered with an empty array, so it loads as a table without
      // rows instead of a missing file.
      if (found == tables().end()) return std::string("[]");
      return found->second;
    });
    EXPECT_TRUE(result.ok) << result.error;
    model = std::make_unique<app::DyDataManager>(config);
    tollgate.bind(config, model->roleData());
    // At level 0 there is no current chapter, so each test starts at level 1, the enter_level of
    // the first chapter.
    level(1);
  }
  void level(int n) { model->roleData().player_info().level = n; }
  // Reports a win the way a battle result does, with star entries numbered from 1 up to the count.
  // Repeated calls for one stage therefore also use up tries.
  void win(int stage, int stars) {
    std::vector<StarEntry> list;
    for (int i = 1; i <= stars; ++i) list.push_back({i, false});
    tollgate.tollgateChange(stage, list);
  }

  // Builds a record with plays but no stars given, for tests that need tries spent without going
  // through a win.
  static app::TollgateRecord played(int stage, int times) {
    app::TollgateRecord record;
    record.id = stage;
    record.times = times;
    return record;
  }

  // Members are destroyed in reverse order, so the records and the model go before the tables they
  // were built on. Keep the tables first.
  app::ConfigData config;
  std::unique_ptr<app::DyDataManager> model;
  DyTollgate tollgate;
};

// The chapter's list holds the first stage of each lair, sorted although the rows are not. Stage
// 1003 ends lair 10001, so its successor is the start of lair 10002; 1009 ends the chapter, so its
// successor comes from chapter 10002.
TEST_F(DyTollgateTest, IndexDoesNotDependOnRowOrder) {
  EXPECT_EQ(tollgate.getTollgateAll(10001), (std::vector<int>{1001, 1004, 1007}));
  EXPECT_EQ(*tollgate.getLair(1008), 10003);
  EXPECT_EQ(*tollgate.tollgateToChapterId(1008), 10001);
  EXPECT_FALSE(tollgate.isTollgateInLair(999).has_value());
  // Chapter 20001 also owns the hidden lair 21011. The last ordinary lair has to leave it out, or
  // winning the ordinary lairs would not count as finishing the chapter. An unknown chapter gives
  // 0.
  EXPECT_EQ(tollgate.getLastLairOfChapter(20001), 10014);
  EXPECT_EQ(tollgate.getLastHideLairOfChapter(20001), 21011);
  EXPECT_EQ(tollgate.getLastLairOfChapter(77777), 0);
  EXPECT_TRUE(tollgate.isChapterFinallyTollgate(1009));
  EXPECT_EQ(tollgate.nextTollgateId(1003), 1004);
  EXPECT_EQ(tollgate.nextTollgateId(1009), 1010) << "the next chapter's first stage";
  // max_chapter is 2, so index 5 is cut to chapter 10002. The elite version is static, has no
  // tables to look at and simply gives 20000 + 5.
  EXPECT_EQ(tollgate.IndexToChapterID(5), 10002) << "capped at the configured chapters";
  EXPECT_EQ(DyTollgate::IndexToChapterEliteID(5), 20005);
  EXPECT_TRUE(DyTollgate::isHideLair(21011));
  EXPECT_FALSE(DyTollgate::isHideLair(21000));
  EXPECT_TRUE(tollgate.isTheLastLair(10004));
}

// Two separate conditions are at work. canEnterChapter goes by the won stages, while the current
// chapter also needs the player's level to reach enter_level, which is 10 for chapter 10002.
TEST_F(DyTollgateTest, UnlockRulesFollowWonStagesAndLevel) {
  EXPECT_EQ(tollgate.getCurtChapter(), 10001);
  EXPECT_EQ(tollgate.getCurtLair(), 10001);
  EXPECT_EQ(tollgate.getCurtTollgate(), 1001);
  // Stage 1002 names 1001 as its pre_tollgate_id, so it stays closed until 1001 is won.
  EXPECT_FALSE(tollgate.canEnterTollgate(1002));
  win(1001, 3);
  EXPECT_TRUE(tollgate.canEnterTollgate(1002));
  EXPECT_EQ(tollgate.getCurtTollgate(), 1002);
  for (int stage = 1002; stage <= 1009; ++stage) win(stage, 1);
  EXPECT_TRUE(tollgate.canEnterChapter(10002)) << "the last ordinary lair is won";
  EXPECT_EQ(tollgate.getCurtChapter(), 10001) << "but the level is below its enter_level";
  level(10);
  EXPECT_EQ(tollgate.getCurtChapter(), 10002);
  EXPECT_EQ(tollgate.getCurtTollgate(), 1010);
  level(0);
  EXPECT_EQ(tollgate.getCurtChapter(), 0) << "below the first chapter's level";
  EXPECT_EQ(tollgate.getCurtEliteChapter(), 0);
  level(1);
  EXPECT_EQ(tollgate.getCurtEliteChapter(), 30001) << "the legend chapter counts as elite and is always open";
}

TEST_F(DyTollgateTest, HiddenStageOpensOnAnyRecordOfItsOpeningStage) {
  EXPECT_FALSE(tollgate.canEnterTollgate(2101));
  // Storing a first kill creates a record for 2001 without any stars. Stage 2101 names 2001 as its
  // opening stage and asks only for such a record, whereas hasWinTollgate needs stars.
  tollgate.ChangeFirstkill(2001, "someone", 77);
  EXPECT_FALSE(tollgate.hasWinTollgate(2001)) << "a first kill is no win";
  EXPECT_TRUE(tollgate.canEnterTollgate(2101)) << "a record without stars is enough";
  EXPECT_FALSE(tollgate.canEnterLair(21011)) << "the hidden lair itself needs its base lair won";
  EXPECT_EQ(tollgate.getreplay_player_name(2001), "someone");
  EXPECT_EQ(tollgate.getreplay_player_name(2002), "無");
  EXPECT_EQ(tollgate.getbattle_record_id(2001), 77);
}

// Each case replays a row of wins and checks three counters: the tries used on the stage, its best
// star count and the elite total for the day. For 1001 with wins of 3, 2 and 3 stars, the first is
// free and the other two count, giving 2 tries and still 3 stars. Elite and hidden stages pay for
// their first clear as well.
TEST_F(DyTollgateTest, WinsCountTriesByStageKind) {
  struct Case {
    int stage;
    std::vector<int> wins;  // stars of each win in turn
    int times;
    int stars;
    int eliteTimes;
  };
  const Case cases[] = {
      {1001, {3}, 0, 3, 0},        // a main-line first clear is free
      {1001, {3, 2}, 1, 3, 0},     // the best result stays
      {1001, {3, 2, 3}, 2, 3, 0},  // an equally long list does not replace it
      {1001, {1, 3}, 1, 3, 0},
      {2001, {2}, 1, 2, 1},        // elite wins use a try and count for the chapter
      {2101, {1}, 1, 1, 0},        // hidden elite stages do not count
  };
  for (const Case& c : cases) {
    // A new record set for each case keeps tries and the elite total from adding up across cases.
    // It shares the fixture's tables and role data.
    DyTollgate fresh;
    fresh.bind(config, model->roleData());
    for (int stars : c.wins) {
      std::vector<StarEntry> list;
      for (int i = 1; i <= stars; ++i) list.push_back({i, false});
      fresh.tollgateChange(c.stage, list);
    }
    EXPECT_EQ(fresh.getTollgateTimes(c.stage), c.times) << c.stage << "/" << c.wins.size();
    EXPECT_EQ(fresh.getTollgateStarNum(c.stage), c.stars) << c.stage << "/" << c.wins.size();
    EXPECT_EQ(fresh.elite_tollgate_times, c.eliteTimes) << c.stage;
  }
  tollgate.tollgateChange(0, {{1, false}});
  tollgate.tollgateChange(80002, {{1, false}});
  EXPECT_TRUE(tollgate.tollgate_data.empty()) << "ids of no table change nothing";
}

// A daily stage id is its type times 100 plus its degree, so 305 is type 3, degree 5. A win that
// moves the last finished stage forward is free; repeating the finished stage costs a try.
TEST_F(DyTollgateTest, DailyStagesAdvanceAndSpendTries) {
  EXPECT_EQ(tollgate.getDailyChallengNumber(3), 2);
  EXPECT_EQ(tollgate.getDailyCurMaxTollgateID(3), 301);
  EXPECT_FALSE(tollgate.isPassDailyTollgate(3, 1));
  // Type 1 with 2 tries left and 101 finished last. Winning 102 advances and leaves 2 tries; the
  // two repeats bring them to 1 and then 0, whatever their stars.
  tollgate.DailyTollgateData[1] = {1, 2, 101};
  win(102, 3);
  EXPECT_EQ(tollgate.DailyTollgateData[1].last_finished_tollgate, 102);
  EXPECT_EQ(tollgate.DailyTollgateData[1].remain_times, 2);
  win(102, 3);
  EXPECT_EQ(tollgate.DailyTollgateData[1].remain_times, 1);
  win(102, 2);
  EXPECT_EQ(tollgate.DailyTollgateData[1].remain_times, 0);
  win(301, 1);
  EXPECT_EQ(tollgate.DailyTollgateData[3].remain_times, 2) << "a type without a record starts one";
  EXPECT_EQ(tollgate.DailyTollgateData[3].last_finished_tollgate, 301);
  // The next stage is the next row, not the next number. After 304 comes 305, which needs level
  // 40, so at level 1 the answer stays at 304 even though 308 would accept level 1.
  tollgate.DailyTollgateData[3].last_finished_tollgate = 304;
  EXPECT_EQ(tollgate.getDailyCurMaxTollgateID(3), 304);
  level(40);
  EXPECT_EQ(tollgate.getDailyCurMaxTollgateID(3), 305);
  EXPECT_EQ(tollgate.getDailyCurMaxDegree(3), 5);
  // 308 is the last row of its type, so there is nothing to advance to and it stays the highest.
  tollgate.DailyTollgateData[3].last_finished_tollgate = 308;
  EXPECT_EQ(tollgate.getDailyCurMaxTollgateID(3), 308);
}

// A lair adds the stars of its last stage. Stages 1003 and 1006 give 3 + 2 = 5, and the 3 stars of
// 1002 are ignored because it lies in the middle of its lair. The win on 1009 then lifts the sum
// to 6.
TEST_F(DyTollgateTest, StarsAndStarChests) {
  win(1003, 3);
  win(1006, 2);
  win(1002, 3);
  win(2101, 3);
  EXPECT_EQ(tollgate.getChapterStarNum(10001), 5) << "last stages of the ordinary lairs only";
  EXPECT_EQ(tollgate.getChapterStarNum(20001), 0) << "a hidden lair's stars do not count";
  win(1009, 1);
  tollgate.setChapterRewardDataIndex(10001, 1);
  // 6 stars against 3, 6, 9 with position 1 claimed: position 2 is open.
  EXPECT_TRUE(tollgate.haveStarChest(10001));
  // Claims each chest the stars reach: position 2 at 6 stars is added, while position 3 needs 9
  // and stays open.
  tollgate.setStarChest(10001);
  EXPECT_EQ(tollgate.getChapterRewardDataIndex(10001), (std::vector<int>{1, 2}));
  EXPECT_FALSE(tollgate.haveStarChest(10001));
  EXPECT_EQ(tollgate.getChapterMaxStar(10001), 9);
  // This matches need_star_1 of the elite row, which has no second or third threshold.
  EXPECT_EQ(tollgate.getEliteChapterMaxStar(20001), 9);
  tollgate.changeChapterReward(10002, 2, true);
  EXPECT_TRUE(tollgate.isGetChapterReward(10002, 2));
  tollgate.changeChapterReward(10002, 2, false);
  EXPECT_FALSE(tollgate.isGetChapterReward(10002, 2)) << "the older mask toggles";
}

// The query for one chapter ignores the player's level, while the one over all chapters stays
// quiet below level 8. The Ex version leaves out the chapter it is given, and 10001 is the only
// one with a chest waiting.
TEST_F(DyTollgateTest, StarChestsOfAllChaptersWaitForTheRedDotLevel) {
  for (int stage = 1001; stage <= 1009; ++stage) win(stage, 3);
  level(7);
  EXPECT_TRUE(tollgate.haveStarChest(10001));
  EXPECT_FALSE(tollgate.haveStarChestAllchapter());
  level(8);
  EXPECT_TRUE(tollgate.haveStarChestAllchapter());
  EXPECT_FALSE(tollgate.haveStarChestAllchapterEx(10001));
  level(0);
  tollgate.setAllCanGetStarChest();
  EXPECT_TRUE(tollgate.getChapterRewardDataIndex(10001).empty()) << "no current chapter, no chapter visited";
}

// A chest exists only where the stage row has an extra_reward. Without a chest state from the
// server, the stage's own win decides: no win means not yet, a win means claimable.
TEST_F(DyTollgateTest, StageChestStates) {
  using B = DyTollgate::BoxState;
  EXPECT_EQ(tollgate.getOtherBoxState(1001), B::BOX_NONE) << "no chest on the row";
  EXPECT_EQ(tollgate.getOtherBoxState(1003), B::BOX_NOT_YET);
  win(1003, 1);
  EXPECT_EQ(tollgate.getOtherBoxState(1003), B::BOX_CAN_GET) << "undescribed chest of a won stage";
  tollgate.setOtherBoxState(1003);
  EXPECT_EQ(tollgate.getOtherBoxState(1003), B::BOX_GOT);
  tollgate.tollgate_data[1006] = {1006, 0, {}, 0, 1};
  EXPECT_EQ(tollgate.getOtherBoxState(1006), B::BOX_CAN_GET) << "the server says claimable";
  tollgate.tollgate_data[1006].extra_reward = 5;
  EXPECT_EQ(tollgate.getOtherBoxState(1006), B::BOX_NOT_YET);
  tollgate.setOtherBoxState(1005);
  // Uses count() because operator[] would itself create the record whose absence is checked.
  EXPECT_EQ(tollgate.tollgate_data.count(1005), 0u) << "a stage without a record is left alone";
}

TEST_F(DyTollgateTest, EliteRedDotLooksAtChestsAndTheHiddenStage) {
  EXPECT_FALSE(tollgate.haveEliteChest());
  for (int stage : {2001, 2002, 2003, 2004}) win(stage, 1);
  // Stage 2001 has a chest of its own. It must be claimed first, or it would keep the red dot lit
  // and hide whether the hidden stage does.
  tollgate.setOtherBoxState(2001);
  EXPECT_TRUE(tollgate.haveEliteChest()) << "the fourth stage is won and the hidden one waits";
  win(2101, 1);
  EXPECT_FALSE(tollgate.haveEliteChest());
}

TEST_F(DyTollgateTest, TriesAndAffordableRuns) {
  // The first clear is free, so all 3 tries remain. The next two wins use 2 of them, and the reset
  // gives them back and is counted.
  win(1001, 3);
  EXPECT_EQ(tollgate.getCanPkTimes(1001), 3);
  win(1001, 3);
  win(1001, 3);
  EXPECT_EQ(tollgate.getCanPkTimes(1001), 1);
  tollgate.resetTollgateCallback(1001);
  EXPECT_EQ(tollgate.getCanPkTimes(1001), 3);
  EXPECT_EQ(tollgate.getTollgateResetTimes(1001), 1);

  tollgate.tollgate_data[2001] = {2001, 1, {{1, false}}};
  // An elite stage is held by two limits and the smaller one wins. The VIP row allows 10 elite
  // fights, so 9 fought leaves 1; the stage allows 3 and has used 1, which leaves 2. With 5 fought
  // the stage's 2 is the smaller.
  tollgate.elite_tollgate_times = 9;
  EXPECT_EQ(tollgate.getCanPkTimes(2001), 1) << "the VIP side";
  tollgate.elite_tollgate_times = 5;
  EXPECT_EQ(tollgate.getCanPkTimes(2001), 2) << "the stage side";

  // Plays over the allowance leave none, never a negative count that reads as tries left.
  tollgate.tollgate_data[1003] = {1003, 5, {{1, false}}};
  EXPECT_EQ(tollgate.getCanPkTimes(1003), 0);
  EXPECT_EQ(tollgate.getCanPkNumber(1003), 0);
  tollgate.elite_tollgate_times = 12;
  EXPECT_EQ(tollgate.getCanPkTimes(2001), 0) << "the day's elite fights overspent";
  tollgate.elite_tollgate_times = 5;

  // Negative plays act as extra tries: 3 + 2 = 5. At 6 energy a run, 23 energy pays for 3 runs,
  // which is the limit; 80 would pay for 13, so the 5 tries decide.
  tollgate.tollgate_data[1002] = {1002, -2};
  auto& player = model->roleData().player_info();
  player.energy = 23;
  EXPECT_EQ(tollgate.getCanPkNumber(1002), 3);
  player.energy = 80;
  EXPECT_EQ(tollgate.getCanPkNumber(1002), 5);
  player.energy = 1000;
  // Leaves 23 tries and energy for 166 runs, so the 10 can only come from the function's own cap.
  tollgate.tollgate_data[1002].times = -20;
  EXPECT_EQ(tollgate.getCanPkNumber10(1002), 10);
  // The row's energy cost is 0, which must not be used as a divisor.
  EXPECT_EQ(tollgate.getCanPkNumber(1004), 3) << "a stage without an energy cost is limited by its tries";
  // The results fit 2 vigor a fight: 13 pays for 6 and is capped at 5, while 7 pays for 3.
  player.vigor = 13;
  EXPECT_EQ(tollgate.getCanPVPNumber5(), 5);
  player.vigor = 7;
  EXPECT_EQ(tollgate.getCanPVPNumber5(), 3);
}

// Before the first win the stage uses reward list 1. The shown rewards skip its entries of type 8
// and 10. The full list opens the type 10 entry as pool 9, keeps one entry for each item and sorts
// by rising quality: 2, 4, 5. Item 701 has no row in these tables and is expected with quality 5.
TEST_F(DyTollgateTest, RewardListsOpenPoolsAndSortByQuality) {
  const auto shown = tollgate.getTollgateShowRewards(1001);
  ASSERT_EQ(shown.size(), 2u) << "types 1 to 7 in list order";
  EXPECT_EQ(shown[0].item_id, 501);
  EXPECT_EQ(shown[1].item_id, 601);
  const auto all = tollgate.getTollgateCanGetRewardList(1001);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], (app::TollgateDrop{1, 501, 7, 2})) << "the pool's entry wins for the repeated item";
  EXPECT_EQ(all[1], (app::TollgateDrop{3, 601, 5, 4}));
  EXPECT_EQ(all[2], (app::TollgateDrop{4, 701, 1, 5}));
  win(1001, 1);
  EXPECT_EQ(tollgate.getTollgateShowRewards(1001).front().item_id, 502) << "a won stage shows its normal list";
}

TEST_F(DyTollgateTest, ResetKeepsTheTablesAndForgetsTheRecords) {
  win(1001, 3);
  tollgate.reset();
  EXPECT_TRUE(tollgate.tollgate_data.empty());
  // Finding the first stage again without another bind shows that the tables are still attached.
  EXPECT_EQ(tollgate.getCurtTollgate(), 1001);
}

}  // namespace

TEST_F(DyTollgateTest, HandOverSnapshotAndStoryStage) {
  // The hero is added before the player on purpose: setPlayerTemp begins a new snapshot and drops
  // it. Callers have to set the player first and add heroes afterwards.
  tollgate.addOneTempHero(6001, 3, 10, 1);
  tollgate.setPlayerTemp(12, 340, 5000, 60);
  ASSERT_TRUE(tollgate.temp_data.player.has_value());
  EXPECT_EQ(tollgate.temp_data.player->lv, 12);
  EXPECT_TRUE(tollgate.temp_data.hero.empty()) << "a new snapshot starts empty";

  tollgate.current_tollgate_id = 1001;
  tollgate.setCurStoryTollgate();
  EXPECT_EQ(tollgate.current_story_tollgate_id, 1001) << "a stage never won tells its story";
  // Cleared by hand so that the 1001 left from the first call cannot pass for a new answer.
  tollgate.current_story_tollgate_id = 0;
  win(1001, 1);
  tollgate.setCurStoryTollgate();
  EXPECT_FALSE(tollgate.isHaveStoryTollgate()) << "a won stage does not";

  level(17);
  tollgate.recordPlayerLV();
  EXPECT_EQ(tollgate.nCurPlayerLv, 17);
  tollgate.setcurrent_star(3);
  EXPECT_EQ(tollgate.current_star, (std::vector<StarEntry>{{1, false}, {2, false}, {3, false}}));
  tollgate.setcurrent_star(0);
  EXPECT_TRUE(tollgate.current_star.empty());
  tollgate.reset();
  // These three values were chosen to show that a reset restores starting values, which are not
  // zero for each field.
  EXPECT_EQ(tollgate.nCurPlayerLv, 0);
  EXPECT_TRUE(tollgate.isMyStrike);
  EXPECT_EQ(tollgate.current_time, 1);
}

// Energy is compared with cost times runs: 2 runs of 6 need 12 and 10 is too little, while one run
// fits.
TEST_F(DyTollgateTest, OlderStageKinds) {
  using Check = DyTollgate::TollageCheck;
  model->roleData().player_info().energy = 10;
  EXPECT_EQ(tollgate.checkTollage(1001, 2), Check::NotEnoughEnergy) << "10 energy, 2 runs of 6";
  EXPECT_EQ(tollgate.checkTollage(1001, 1), Check::Ok);
  EXPECT_EQ(tollgate.checkTollage(999, 1), Check::NoStage);
  // Legend plays are summed over the stages, 3 + 2 = 5, which is the limit. The 10 energy would
  // pay for one run of 3001, so the refusal comes from the limit.
  tollgate.tollgate_data[3001] = played(3001, 3);
  tollgate.tollgate_data[3002] = played(3002, 2);
  tollgate.tollgate_data[3002].rewarded = true;
  EXPECT_EQ(tollgate.getLegendTimes(), 5);
  EXPECT_EQ(tollgate.checkTollage(3001, 1), Check::LegendLimit);
  EXPECT_TRUE(tollgate.getLegendReward(31001)) << "the lair's last stage was rewarded";
  level(20);
  EXPECT_FALSE(tollgate.checkLegendRedPoint()) << "the five legend runs are used up";
  tollgate.tollgate_data[3001].times = 1;
  EXPECT_TRUE(tollgate.checkLegendRedPoint());

  // Gate type 4 owns stages 1005 and 1006, and its plays are added together: 1 + 1 uses up
  // max_times of 2. Stage 1004 alone uses up gate type 3.
  tollgate.tollgate_data[1005] = played(1005, 1);
  tollgate.tollgate_data[1006] = played(1006, 1);
  tollgate.tollgate_data[1004] = played(1004, 2);
  EXPECT_EQ(tollgate.getDailyTollgateTimes(4), 2);
  EXPECT_EQ(tollgate.getDailyTollgateMaxTimes(4), 2);
  EXPECT_EQ(tollgate.getDailyTollgateTimes(77), 0) << "no row";
  EXPECT_FALSE(tollgate.checkDailyRedPoint(1)) << "the gold and career gates are used up";
  // Frees one try of gate type 4. Its open_time of 1 has just the first day's bit set, so day 1
  // shows the dot and day 2 does not; 127 sets all seven.
  tollgate.tollgate_data[1006].times = 0;
  EXPECT_TRUE(tollgate.checkDailyRedPoint(1)) << "a career gate open on Monday";
  EXPECT_FALSE(tollgate.checkDailyRedPoint(2)) << "closed on Tuesday";
  // 2000 damage passes the first gold row at 1000 but not the second at 5000. With the first
  // claimed, nothing is left to collect.
  tollgate.gold_gate_hurt = 2000;
  EXPECT_TRUE(tollgate.checkDailyRedPoint(2)) << "the first gold reward is reachable";
  tollgate.gold_gate_reward = 1;
  EXPECT_FALSE(tollgate.canGetGoldReward()) << "claimed; the second needs more damage";
  level(9);
  // Makes the gold reward claimable again, and 1006 still has its try, so the level of 9 is the
  // only thing that can turn the dot off.
  tollgate.gold_gate_reward = 0;
  EXPECT_FALSE(tollgate.checkDailyRedPoint(1)) << "below the daily stages' level";
}
