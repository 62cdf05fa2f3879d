// The local server's tower over the packaged tables: chapter 1 is floors 1-6 (monster, buff,
// chest, monster, chest, monster), chapter 2 floors 7-12 laid out the same way.
#include "TowerService.h"

#include "ServerRules.h"
#include "TowerTables.h"
#include "support/TablesCopy.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using devserver::TowerService;

// Every test gets a fresh fixture, so a run, its stars and the diamonds never carry over from one
// test to the next. The requests go through TowerService::handle as serialized messages, while the
// tests read the player's side effects straight from info.
class TowerServiceTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so info, items and heroes must stay above
  // goods, and goods and vip above service. The battle callback captures this and reads earned
  // when it is called, so a test can change the next battle's outcome after construction. The last
  // argument always returns 77.
  TowerServiceTest()
      : goods(info, items, heroes, false),
        service(goods, vip, testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), [this](int, std::int64_t) -> std::optional<int> { return earned; },
                [] { return std::int64_t{77}; }) {
    // The diamond checks count down from this sum: 950 after one bought try, 880 after three
    // hidden chests.
    info.set_diamond(1000);
  }

  // Sends one request and returns the reply sent under replyCmd. Replies under other commands are
  // dropped, and a later one under the same command replaces the earlier. If none comes, the
  // caller gets a default-constructed message, so Reply must be the message type that belongs to
  // replyCmd.
  template <class Reply>
  Reply ask(std::uint32_t cmd, const google::protobuf::Message& request, std::uint32_t replyCmd) {
    Reply reply;
    // The reply is filled while handle() runs, because the lambda refers to locals that are gone
    // once ask() returns.
    const devserver::Send send = [&](std::uint32_t out, const google::protobuf::Message* msg) {
      if (out == replyCmd && msg != nullptr) reply.CopyFrom(*msg);
    };
    // An EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(service.handle(cmd, request.SerializeAsString(), send));
    return reply;
  }
  int enter(int chapter) {
    pro_tower::CEnterTowerChapter request;
    request.set_tower_chapter_id(chapter);
    return ask<pro_tower::SEnterTowerChapter>(game_cmd::CEnterTowerChapter, request, game_cmd::SEnterTowerChapter).ret();
  }
  // The argument is the difficulty the player picks, not the battle's result, which comes from
  // earned. With 0 the star field stays unset, as the tests do for buff and chest floors.
  pro_tower::SExcuteTower play(int stars = 0) {
    pro_tower::CExcuteTower request;
    if (stars > 0) request.set_star(stars);
    return ask<pro_tower::SExcuteTower>(game_cmd::CExcuteTower, request, game_cmd::SExcuteTower);
  }
  pro_tower::SFinishTower finish() {
    return ask<pro_tower::SFinishTower>(game_cmd::CFinishTower, pro_tower::CFinishTower(), game_cmd::SFinishTower);
  }
  // Hands out the service's own record for writing, so a test can reset the run without going
  // through requests.
  pro_tower::TowerInfo& tower() { return service.tower(); }
  pro_tower::SFastExcuteTower sweep() {
    return ask<pro_tower::SFastExcuteTower>(game_cmd::CFastExcuteTower, pro_tower::CFastExcuteTower(), game_cmd::SFastExcuteTower);
  }
  // The count is the number of the chest to open on this floor, not how many to open at once: the
  // first is 1, the next 2.
  pro_tower::SOpenTowerHideBox openChest(int count) {
    pro_tower::COpenTowerHideBox request;
    request.set_count(count);
    return ask<pro_tower::SOpenTowerHideBox>(game_cmd::COpenTowerHideBox, request, game_cmd::SOpenTowerHideBox);
  }
  pro_tower::SChooseTowerBuff choose(int index) {
    pro_tower::CChooseTowerBuff request;
    request.set_buff_idx(index);
    return ask<pro_tower::SChooseTowerBuff>(game_cmd::CChooseTowerBuff, request, game_cmd::SChooseTowerBuff);
  }
  // Plays floors 1 to 5 of chapter 1, all won with three stars.
  void climbToLastFloor() {
    ASSERT_EQ(enter(1), error_message::SUCCESS);
    // The zeros are the buff floor 2 and the chest floors 3 and 5. No buff is chosen on the way,
    // and the climb goes on without it. After five plays current_tower is the floor to play next,
    // 6.
    for (int stars : {3, 0, 0, 3, 0}) ASSERT_EQ(play(stars).ret(), error_message::SUCCESS);
    ASSERT_EQ(service.tower().current_tower(), 6);
  }

  int earned = 3;  // the stars the next battle earns, 0 for a lost one
  pro_common::PlayerInfo info;
  pro_common::VipInfo vip;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods;
  TowerService service;
};

// Floor 6 is won with two stars on purpose: the total of 8 and the best three-star floor of 4 then
// differ from what a perfect run would give.
TEST_F(TowerServiceTest, OnlyTheRepliesThatEndARunCarryItsEnd) {
  climbToLastFloor();
  const auto& tower = service.tower();
  EXPECT_EQ(tower.current_star(), 6);
  EXPECT_EQ(tower.current_chapter(), 1) << "floors below the last one never end the run";
  const auto last = play(2);
  ASSERT_EQ(last.ret(), error_message::SUCCESS);
  // The floor's own pay and the run's total are separate figures: here 2 * 500 = 1000 for the
  // floor and 8 * 500 = 4000 for the run.
  EXPECT_EQ(last.gold(), 2 * 500) << "st_server_rules' tower_gold_per_star for each star";
  EXPECT_EQ(last.result().gold(), (3 + 3 + 2) * 500) << "the run's three monster floors";
  ASSERT_TRUE(last.has_result());
  ASSERT_TRUE(last.has_tower());
  EXPECT_EQ(last.result().tower_num(), 6);
  EXPECT_EQ(last.result().star(), 8);
  // Chapter 0 means that no run is open.
  EXPECT_EQ(last.tower().current_chapter(), 0);
  EXPECT_EQ(last.tower().chapter_data(0).chapter_award_rewarded(), 1) << "a cleared chapter's chest opens";
  // Floor 6 was won with two stars, so the best three-star floor stays at 4, the monster floor
  // before it.
  EXPECT_EQ(last.tower().chapter_data(0).max_3star_tower_id(), 4);
  EXPECT_EQ(last.tower().random_reward().random_reward_id(), 1) << "the chapter's offer follows the run";

  ASSERT_EQ(enter(2), error_message::TIME_EXCEED) << "the day's one try is spent";
  ASSERT_EQ(ask<pro_tower::SBuyTowerCount>(game_cmd::CBuyTowerCount, pro_tower::CBuyTowerCount(), game_cmd::SBuyTowerCount).ret(),
            error_message::SUCCESS);
  // One extra try costs 50 diamonds: 1000 - 50 = 950.
  EXPECT_EQ(info.diamond(), 950);
  ASSERT_EQ(enter(2), error_message::SUCCESS) << "chapter 2 opened by climbing chapter 1";
  // From here the battle earns no star, so even the lowest difficulty, 1, is lost.
  earned = 0;
  const auto lost = play(1);
  EXPECT_EQ(lost.win(), 0);
  ASSERT_TRUE(lost.has_result() && lost.has_tower()) << "a lost battle ends the run";
  EXPECT_EQ(lost.tower().current_chapter(), 0);
}

// The chosen difficulty is won only by a battle that earned as many stars; the floor then pays
// the chosen stars, and a difficulty the battle fell short of ends the run like a lost battle.
TEST_F(TowerServiceTest, AChosenDifficultyIsWonOnlyByABattleThatEarnedItsStars) {
  struct Case {
    int chosen;
    int earned;
    bool won;
  };
  // Read from the rules table, so the expected gold follows the table when the rate changes.
  const std::int64_t goldPerStar = devserver::ServerRules::of(testsupport::sourceDir() + "/res/data")["tower_gold_per_star"];
  for (const Case c : {Case{1, 1, true}, Case{1, 3, true}, Case{3, 3, true}, Case{3, 2, false}, Case{3, 1, false},
                       Case{2, 1, false}, Case{1, 0, false}, Case{3, 0, false}}) {
    SCOPED_TRACE("chosen " + std::to_string(c.chosen) + ", battle earned " + std::to_string(c.earned));
    // Gold starts from zero in each case, so info.gold() afterwards is this floor's pay alone.
    info.set_gold(0);
    // A blank record also drops the chapter data, so a three-star win of an earlier case can't
    // show up in max_3star_tower_id. The day's try is then set by hand, for enter() to spend.
    tower() = pro_tower::TowerInfo();
    tower().set_today_remain_enter_times(1);
    ASSERT_EQ(enter(1), error_message::SUCCESS);
    earned = c.earned;
    const auto floor = play(c.chosen);
    ASSERT_EQ(floor.ret(), error_message::SUCCESS);
    EXPECT_EQ(floor.win(), c.won ? 1 : 0);
    // The floor counts the chosen stars even when the battle earned more: chosen 1 with 3 earned
    // gives 1 star and one star's gold, while chosen 3 with 2 earned gives nothing.
    EXPECT_EQ(floor.star(), c.won ? c.chosen : 0);
    EXPECT_EQ(floor.gold(), c.won ? c.chosen * goldPerStar : 0);
    EXPECT_EQ(info.gold(), c.won ? c.chosen * goldPerStar : 0);
    EXPECT_EQ(floor.has_result(), !c.won) << "a difficulty not met ends the run";
    if (c.won) {
      EXPECT_EQ(tower().current_star(), c.chosen);
      EXPECT_EQ(tower().chapter_data(0).max_3star_tower_id(), c.chosen == 3 ? 1 : 0) << "only three stars open the sweep";
      // A won first floor leaves the run open, so finishing it must be accepted. In the other
      // branch the loss has already ended it.
      ASSERT_EQ(finish().ret(), error_message::SUCCESS);
    } else {
      EXPECT_EQ(floor.result().star(), 0);
      EXPECT_EQ(floor.tower().chapter_data(0).max_tower_id(), 0) << "the floor stays unclimbed";
    }
  }
}

// The run holds exactly two stars, enough for the second offer but not the third.
TEST_F(TowerServiceTest, BuffsAreBoughtWithTheRunsStarsOnce) {
  ASSERT_EQ(enter(1), error_message::SUCCESS);
  ASSERT_EQ(play(2).ret(), error_message::SUCCESS);
  const auto buffs = play();
  ASSERT_EQ(buffs.type(), 3);
  ASSERT_EQ(buffs.need_choose_buffs_size(), 3);
  EXPECT_FALSE(buffs.has_result()) << "a buff floor in the middle does not end the run";
  // The offers are those of the server's rules table, in its order.
  const auto rules = devserver::ServerRules::of(testsupport::sourceDir() + "/res/data");
  for (const auto& offer : buffs.need_choose_buffs()) {
    // The offer's index picks its row of rules: index 2 reads tower_buff_2_attr,
    // tower_buff_2_value and tower_buff_2_stars.
    const std::string rule = "tower_buff_" + std::to_string(offer.buff_idx()) + "_";
    EXPECT_EQ(offer.buff().attr_id(), rules[rule + "attr"]) << rule;
    EXPECT_EQ(offer.buff().attr_value(), rules[rule + "value"]) << rule;
    EXPECT_EQ(offer.need_star(), rules[rule + "stars"]) << rule;
  }
  // The refusal must leave the two stars untouched, or the purchase that follows would fail.
  EXPECT_EQ(choose(3).ret(), error_message::ERROR_NUMBER) << "three stars cost more than the two held";
  const auto bought = choose(2);
  ASSERT_EQ(bought.ret(), error_message::SUCCESS);
  EXPECT_EQ(bought.remain_buff_star(), 0);
  ASSERT_EQ(bought.current_buffs_size(), 1);
  // No buff stars are left by now, yet the answer is ERROR_REQ_ID and not the ERROR_NUMBER of a
  // price too high: an offer already taken is recognised before its price is weighed.
  EXPECT_EQ(choose(2).ret(), error_message::ERROR_REQ_ID) << "each offer serves once";
  // Two balances are kept: remain_buff_star falls with a purchase, from 2 to 0, while current_star
  // still counts towards the run's result.
  EXPECT_EQ(service.tower().current_star(), 2) << "buying keeps the run's stars";
}

// The chests are tried before any chest floor, out of order, up to the limit, past it, and at last
// without diamonds.
TEST_F(TowerServiceTest, HiddenChestsFollowTheVipLimitAndThePrices) {
  ASSERT_EQ(enter(1), error_message::SUCCESS);
  EXPECT_EQ(openChest(1).ret(), error_message::ERROR_REQ_ID) << "no chest floor played yet";
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  ASSERT_EQ(play().ret(), error_message::SUCCESS);
  const auto chest = play();
  ASSERT_EQ(chest.type(), 2);
  EXPECT_GT(chest.rewards_size(), 0);
  EXPECT_EQ(openChest(2).ret(), error_message::ERROR_NUMBER) << "chests open in order";
  // VIP 0 allows three hidden chests a floor, priced 20, 40, 60.
  for (int count = 1; count <= 3; ++count) {
    const auto opened = openChest(count);
    ASSERT_EQ(opened.ret(), error_message::SUCCESS) << count;
    EXPECT_EQ(opened.open_count(), count);
    EXPECT_EQ(opened.hide_box_rewards_size(), 1);
  }
  EXPECT_EQ(openChest(4).ret(), error_message::TIME_EXCEED);
  EXPECT_EQ(service.hiddenChestPrices(), (std::vector<std::int64_t>{20, 40, 60}));
  // The three chests cost 20 + 40 + 60 = 120; the refused requests before and after them took
  // nothing.
  EXPECT_EQ(info.diamond(), 1000 - 120);
  // Floor 5 is a new chest floor where the numbering starts again at 1, so the first chest there
  // is refused for the missing diamonds and not for its order or the limit.
  info.set_diamond(0);
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  ASSERT_EQ(play().type(), 2);
  EXPECT_EQ(openChest(1).ret(), error_message::DIAMOND_NOTENOUGH);
}

// The last floor is won with three stars here, which makes 6 the best three-star floor and lets
// the sweep run through the whole chapter.
TEST_F(TowerServiceTest, SweepsStopAtTheBestThreeStarFloorAndEndOnTheLastFloor) {
  climbToLastFloor();
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  EXPECT_EQ(sweep().ret(), error_message::ERROR_REQ_ID) << "no run to sweep";
  // The climb spent the day's try, so a second run needs a bought one.
  ASSERT_EQ(ask<pro_tower::SBuyTowerCount>(game_cmd::CBuyTowerCount, pro_tower::CBuyTowerCount(), game_cmd::SBuyTowerCount).ret(),
            error_message::SUCCESS);
  ASSERT_EQ(enter(1), error_message::SUCCESS);
  for (int floor = 1; floor <= 5; ++floor) {
    const auto swept = sweep();
    ASSERT_EQ(swept.ret(), error_message::SUCCESS) << floor;
    // One sweep request plays one floor, and the reply names the floor just swept, not the next.
    EXPECT_EQ(swept.current_tower_id(), floor);
    EXPECT_FALSE(swept.has_result()) << floor;
  }
  const auto last = sweep();
  ASSERT_EQ(last.ret(), error_message::SUCCESS);
  ASSERT_TRUE(last.has_result() && last.has_tower()) << "sweeping the last floor ends the run";
  EXPECT_EQ(service.tower().current_chapter(), 0);
}

// The same request is sent three times: before the chapter is cleared, after it, and once more
// when the chest is already taken.
TEST_F(TowerServiceTest, ChapterChestsAreGrantedOnce) {
  pro_tower::CGetTowerChapterReward clear;
  clear.set_tower_chapter_id(1);
  EXPECT_EQ(ask<pro_tower::SGetTowerChapterReward>(game_cmd::CGetTowerChapterReward, clear, game_cmd::SGetTowerChapterReward).ret(),
            error_message::ERROR_REQ_ID)
      << "not cleared yet";
  climbToLastFloor();
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  const auto first = ask<pro_tower::SGetTowerChapterReward>(game_cmd::CGetTowerChapterReward, clear, game_cmd::SGetTowerChapterReward);
  ASSERT_EQ(first.ret(), error_message::SUCCESS);
  EXPECT_GT(first.rewards_size(), 0);
  EXPECT_EQ(ask<pro_tower::SGetTowerChapterReward>(game_cmd::CGetTowerChapterReward, clear, game_cmd::SGetTowerChapterReward).ret(),
            error_message::REWARD_HAS_BEEN_GOT);
  pro_tower::CGetTowerStarReward star;
  star.set_tower_chapter_id(1);
  // All three monster floors were won with three stars, 3 + 3 + 3 = 9, as the star chest asks.
  EXPECT_EQ(ask<pro_tower::SGetTowerStarReward>(game_cmd::CGetTowerStarReward, star, game_cmd::SGetTowerStarReward).ret(),
            error_message::SUCCESS)
      << "nine of nine stars";
}


// Changes one cell of a table of the copy (null removes the column).
void setCell(const testsupport::TablesCopy& copy, const std::string& table, int row, const std::string& column,
             const nlohmann::json& value) {
  // The table is read whole, changed in memory and written back. A row number that isn't in the
  // table changes nothing and raises no error, so a case must name an existing config_id.
  nlohmann::json rows = copy.read(table);
  for (auto& entry : rows) {
    if (entry["config_id"] != row) continue;
    if (value.is_null()) entry.erase(column);
    else entry[column] = value;
  }
  copy.write(table, rows);
}

// The towers' gold, stones, groups and recommended powers are checked when the server starts: a
// cell missing or out of its range keeps it from starting and names the table, row and column.
TEST(TowerTables, ACellOutOfItsRangeKeepsTheServerFromStartingAndSaysWhere) {
  struct Case {
    const char* table;
    int row;
    const char* column;
    nlohmann::json value;
    const char* reason;
  };
  // The reasons are matched as parts of the message, so some stop after the value and leave out
  // the wording of the allowed range. The string "1" shows that a number in quotes is refused too.
  const Case cases[] = {
      {"st_trial_tower", 3, "box_gold", nullptr, "st_trial_tower row 3: box_gold is missing"},
      {"st_trial_tower", 1, "place_gold", -100, "st_trial_tower row 1: place_gold is -100, not a whole number from 0"},
      {"st_trial_tower", 12, "sweep_bonus_places", 13, "st_trial_tower row 12: sweep_bonus_places is 13, not a whole number from 1 to 12"},
      {"st_trial_tower", 2, "box_stones", "1", "st_trial_tower row 2: box_stones is \"1\""},
      {"st_tower", 1, "value_1", 0, "st_tower row 1: value_1 is 0"},
      {"st_tower", 4, "power_2", nullptr, "st_tower row 4: power_2 is missing"},
      {"st_tower", 6, "power_3", 100, "st_tower row 6: power_1 to power_3 do not rise"},
      {"st_tower", 12, "monster_name", "", "st_tower row 12: monster_name is missing or empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.column);
    // A new copy for each case, so a message can only come from the one cell changed in it.
    const testsupport::TablesCopy folder("tower-tables");
    setCell(folder, c.table, c.row, c.column, c.value);
    std::string error;
    EXPECT_FALSE(devserver::checkTowerTables(folder.path(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;

    // The same copy is tried twice: by calling the check directly, and by starting a server on it,
    // which must refuse with the same reason.
    const std::string refusal = testsupport::serverStartRefusal(folder.path());
    EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
  }
  std::string error;
  EXPECT_TRUE(devserver::checkTowerTables(testsupport::sourceDir() + "/res/data", &error)) << error;
  // The counterpart of the st_tower row 4 case: a missing power is refused on a monster floor but
  // accepted on floor 3, a chest floor.
  const testsupport::TablesCopy chestPowers("tower-tables");
  setCell(chestPowers, "st_tower", 3, "power_1", nullptr);
  EXPECT_TRUE(devserver::checkTowerTables(chestPowers.path(), &error)) << "a chest floor fights nobody: " << error;
}

}  // namespace
