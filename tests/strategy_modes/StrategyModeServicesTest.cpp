// The local server's side of the strategy modes, on a clock the test sets: the maze's walk
// (points, dice, pushes, time), the trial tower's boxes and closed window, the space crack's
// milestones and the remains' searches, protections and chests, with the result codes the
// screens show.
#include "ItemIds.h"
#include "MazeService.h"
#include "RemainsService.h"
#include "SpaceCrackService.h"
#include "TableRows.h"
#include "TrialTowerService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_formation.pb.h"
#include "pro_hero.pb.h"
#include "pro_lottery.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"

#include "../engine/TempFolder.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t kStrategyModeServicesMidnight = 1798387200;  // a server day's 00:00 (UTC+8)
// Gives the server time on the test day. Adding 86400 to the result reaches the same time on the
// next day.
constexpr std::int64_t strategyModeServicesAt(int h, int m, int s = 0) { return kStrategyModeServicesMidnight + h * 3600 + m * 60 + s; }

// The player holds one pet of each kind 60 to 65.
pro_hero::SHerosData heldPets() {
  // Instance ids run from 1060 to 1065, apart from the kinds. The teams in the requests below name
  // the kind, so 60 to 65 are held and 70 is not.
  pro_hero::SHerosData held;
  for (int kind = 60; kind <= 65; ++kind) {
    auto* pet = held.add_hero();
    pet->set_id(1000 + kind);
    pet->set_hero_id(kind);
    pet->set_hero_level(30);
  }
  return held;
}

// Stands in for the client and the connection. A test changes the player's data or the time
// directly, sends a request through ask and reads the answers through reply. The services share
// info, vip and goods with the fixture, so what they charge or pay can be read there afterwards.
// Every test gets a new fixture, but the cases looped over inside one test share it, along with
// what earlier cases earned or spent.
class StrategyServer : public ::testing::Test {
 protected:
  // goods is built from info, items and heroes, and members are initialised in the order of their
  // declaration. Those three must therefore stay declared above goods. The level, diamonds, gold
  // and maze points set here are the starting amounts for the sums in the tests.
  StrategyServer() : goods(info, items, heroes, false) {
    info.set_level(40);
    info.set_diamond(500);
    info.set_gold(1000);
    info.set_maze_point(30);
    vip.set_vip_level(3);
  }

  // Sends one request and keeps what came back, in order.
  template <class Service>
  void ask(Service& service, std::uint32_t cmd, const google::protobuf::Message& request) {
    // Only the order list starts afresh with each request. The messages in last stay, so reply
    // returns an earlier answer when a request brings no new one under that id.
    heard.clear();
    // The service may send several messages for one request, pushes as well as the reply. Each id
    // is noted even when it comes without a message.
    const devserver::Send send = [this](std::uint32_t out, const google::protobuf::Message* msg) {
      heard.push_back(out);
      // The message is passed by pointer for the length of the call, so it is copied. New makes an
      // empty message of the same concrete type, which lets one map hold every kind.
      if (msg) last[out].reset(msg->New()), last[out]->CopyFrom(*msg);
    };
    // A false return means that the service does not take this command. The assertion ends only
    // this helper; the calling test goes on.
    ASSERT_TRUE(service.handle(cmd, request.SerializeAsString(), send));
  }
  // The type must belong to the command id, because the cast is not checked. The reference points
  // into last and is valid until another message with the same id arrives, which replaces the
  // object.
  template <class Reply>
  const Reply& reply(std::uint32_t cmd) {
    // If nothing has arrived under the id, the caller reads a message with default values instead
    // of a null.
    static const Reply empty;
    auto found = last.find(cmd);
    return found == last.end() ? empty : static_cast<const Reply&>(*found->second);
  }

  // The trial tower's lineup: kind 60 alone.
  void setTowerTeam(devserver::EarlierLineupService& lineups) {
    // The lineup goes through the same service object that the tower is built with, so it has to
    // be set on the one passed in.
    pro_tower::CEditTowerTeam team;
    team.set_master(1);
    auto* pet = team.add_heros();
    pet->set_hero_pos(1);
    pet->set_hero_id(60);
    ask(lineups, game_cmd::CEditTowerTeam, team);
  }

  const std::string tables = testsupport::sourceDir() + "/res/data";
  // Noon lies outside the tower's closed window and before the remains close, so a test that
  // leaves the clock alone meets neither.
  std::int64_t now = strategyModeServicesAt(12, 0);
  // The lambda reads now through this on each call. Changing now in a test moves the time for a
  // service that has already been built.
  std::function<std::int64_t()> clock = [this] { return now; };
  pro_common::PlayerInfo info;
  pro_common::VipInfo vip;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes = heldPets();
  devserver::PlayerGoods goods;
  std::vector<std::uint32_t> heard;
  std::map<std::uint32_t, std::unique_ptr<google::protobuf::Message>> last;
};

// buy asks for the step that is paid with a die, which the maze test sends together with the
// direction RANDOM.
pro_tollgate::CMoveToNext moveTo(const char* dir, bool buy = false) {
  pro_tollgate::CMoveToNext move;
  move.set_dir(dir);
  move.set_buy_road(buy);
  return move;
}

TEST_F(StrategyServer, MazeStepsCostPointsAndTheWayPushesItsShopBeforeTheReply) {
  // The random source always returns 0, which makes the walk and its offers the same on every run.
  devserver::MazeService maze(info, vip, goods, tables, devserver::ServerRules::of(tables), clock, [] { return 0; });
  pro_tollgate::CStartMaze start;
  start.set_maze_id(1);
  ask(maze, game_cmd::CStartMaze, start);
  EXPECT_EQ(reply<pro_tollgate::SStartMaze>(game_cmd::SStartMaze).config_id(), 1001);
  // Taken after the start of the maze, so that the check below measures the step alone.
  const std::int32_t energy = info.energy();
  // Maze 1's start row has arg 3: each step costs 6 points.
  ask(maze, game_cmd::CMoveToNext, moveTo("STRAIGHT"));
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).config_id(), 1002);
  // 30 - 6 = 24. The player's data and the reply must agree, as the next check shows.
  EXPECT_EQ(info.maze_point(), 24);
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).maze_point(), 24);
  // The step's gold is 5 x 3 x 40 = 600 at level 40, and its energy 5 x 3 = 15.
  EXPECT_EQ(info.gold(), 1000 + 15 * 40) << "5 x arg x level gold, as the walk screen shows";
  EXPECT_EQ(info.energy(), energy + 15) << "and 5 x arg of item 3, the walk screen's other toast";
  ask(maze, game_cmd::CMoveToNext, moveTo("LEFT"));
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).ret(), error_message::ERROR_REQ_ID) << "no way left here";
  EXPECT_EQ(info.maze_point(), 24) << "a refused step costs nothing";
  ask(maze, game_cmd::CMoveToNext, moveTo("STRAIGHT"));  // onto the fork
  // A divined step needs a pointer die.
  ask(maze, game_cmd::CMoveToNext, moveTo("RANDOM", true));
  // The player holds no die, so the step is refused and costs no points either. The total at the
  // reward node shows this.
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).ret(), error_message::PROP_NOTENOUGH);
  ask(maze, game_cmd::CMoveToNext, moveTo("LEFT"));
  ask(maze, game_cmd::CMoveToNext, moveTo("STRAIGHT"));  // onto the reward node
  // The reply has to be the last message of the request. The check of the shop push below relies
  // on that.
  ASSERT_EQ(heard.back(), game_cmd::SMoveToNext);
  EXPECT_NE(std::find(heard.begin(), heard.end(), game_cmd::SMazeShopItem), heard.end());
  // Compares the position of the push with that of the last message, so the push must stand
  // strictly before the reply.
  EXPECT_LT(std::find(heard.begin(), heard.end(), game_cmd::SMazeShopItem) - heard.begin(),
            static_cast<std::ptrdiff_t>(heard.size() - 1)) << "the offer comes before the move's reply";
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).rewards_size(), 1);
  EXPECT_NE(maze.shopOffer(), 0);
  // Four steps have been paid for, 30 - 4 x 6 = 6, and neither refused move was charged. That
  // leaves exactly one more step.
  EXPECT_EQ(info.maze_point(), 6);
  ask(maze, game_cmd::CMoveToNext, moveTo("STRAIGHT"));
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).ret(), error_message::SUCCESS) << "exactly the cost";
  ask(maze, game_cmd::CMoveToNext, moveTo("STRAIGHT"));
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).ret(), error_message::MAZE_POINT_NOTENOUGH);
  // Five moves succeeded. The refused LEFT, the refused RANDOM and the last move without points
  // are not counted.
  EXPECT_EQ(maze.step(), 5);
}

TEST_F(StrategyServer, MazeWalkEndsAfterTwoHoursAndPointsAreBoughtByTheDay) {
  devserver::MazeService maze(info, vip, goods, tables, devserver::ServerRules::of(tables), clock, [] { return 0; });
  pro_tollgate::CStartMaze start;
  start.set_maze_id(2);
  ask(maze, game_cmd::CStartMaze, start);
  pro_tollgate::CStartMaze other;
  other.set_maze_id(1);
  ask(maze, game_cmd::CStartMaze, other);
  EXPECT_EQ(reply<pro_tollgate::SStartMaze>(game_cmd::SStartMaze).ret(), error_message::ERROR_REQ_ID)
      << "another maze while a walk is under way";
  // Exactly two hours after the start is already too late, so the limit itself belongs to the
  // ended walk.
  now += 7200;
  ask(maze, game_cmd::CMoveToNext, moveTo("STRAIGHT"));
  // The end of the walk is announced first and the refusal of the step follows in the same
  // request.
  EXPECT_EQ(heard.front(), game_cmd::SMazeFinish);
  EXPECT_EQ(reply<pro_tollgate::SMoveToNext>(game_cmd::SMoveToNext).ret(), error_message::TIME_EXCEED);
  ask(maze, game_cmd::CMazeData, pro_tollgate::CMazeData());
  // A start time of 0 tells the client that no walk is under way.
  EXPECT_EQ(reply<pro_tollgate::SMazeData>(game_cmd::SMazeData).start_time(), 0);

  // VIP 3 (st_vip allows 5) buys six times a day, as the prompt offers them, at the prices of
  // st_consume's maze-point list: 20, 40, 60, ...
  for (int i = 0; i < 6; ++i) {
    // The request names how many purchases the client believes were made today, beginning with 0.
    // The loop keeps this in step with the service's own count.
    pro_tollgate::CBuyMazePoint buy;
    buy.set_buy_times(i);
    // The diamonds are refilled each round so that the price can be read as a difference: the
    // first purchase costs 20, the sixth 120.
    info.set_diamond(1000);
    ask(maze, game_cmd::CBuyMazePoint, buy);
    EXPECT_EQ(reply<pro_tollgate::SBuyMazePoint>(game_cmd::SBuyMazePoint).ret(), error_message::SUCCESS) << i;
    EXPECT_EQ(info.diamond(), 1000 - 20 * (i + 1)) << i;
  }
  pro_tollgate::CBuyMazePoint seventh;
  // The count matches the six purchases made and 880 diamonds are left, so the day's limit is what
  // refuses this one.
  seventh.set_buy_times(6);
  ask(maze, game_cmd::CBuyMazePoint, seventh);
  EXPECT_EQ(reply<pro_tollgate::SBuyMazePoint>(game_cmd::SBuyMazePoint).ret(), error_message::TIME_EXCEED);
  // Six purchases brought 600 points, 100 each. The 30 from the start are untouched, so the step
  // refused for its time cost nothing.
  EXPECT_EQ(info.maze_point(), 30 + 600);
  // Ten seconds past the next midnight the count starts again. The default request says 0
  // purchases, which is right once more.
  now = kStrategyModeServicesMidnight + 86400 + 10;
  ask(maze, game_cmd::CBuyMazePoint, pro_tollgate::CBuyMazePoint());
  EXPECT_EQ(reply<pro_tollgate::SBuyMazePoint>(game_cmd::SBuyMazePoint).ret(), error_message::SUCCESS) << "a new day";
}

TEST_F(StrategyServer, TrialTowerBoxesOpenInOrderForTheirPriceAndTheDayStartsAgain) {
  devserver::MasterService masters(true);
  devserver::EarlierLineupService lineups(goods, masters);
  // No battle function is given. The one fight in this test has to be refused before a battle
  // would be run.
  devserver::TrialTowerService tower(vip, goods, lineups, tables, clock, nullptr, [] { return 7; });
  auto box = [&](int k) {
    pro_tower::CGiveTowerReward request;
    request.set_select(k);
    ask(tower, game_cmd::CGiveTowerReward, request);
    return reply<pro_tower::SGiveTowerReward>(game_cmd::SGiveTowerReward).ret();
  };
  EXPECT_EQ(box(1), error_message::ERROR_REQ_ID) << "no floor cleared yet";
  // Sets the current place to 24 and the best one to 30. A floor has twelve places, so two floors
  // are cleared today.
  tower.setClimb(24, 30);
  EXPECT_EQ(box(2), error_message::ERROR_REQ_ID) << "the second before the first";
  // The first box opens without a price. Asking for it again gives a code of its own, apart from
  // the one for a wrong order.
  EXPECT_EQ(box(1), error_message::SUCCESS);
  EXPECT_EQ(box(1), error_message::REWARD_HAS_BEEN_GOT);
  // The player still has 500 diamonds here, so this refusal comes from the VIP level alone.
  vip.set_vip_level(3);
  EXPECT_EQ(box(2), error_message::VIP_LEVEL_NOTENOUGH) << "st_tower_config: VIP 4";
  vip.set_vip_level(4);
  // One diamond below the price of 50 is refused and exactly 50 is enough, which leaves 0. The
  // refused tries charge nothing.
  info.set_diamond(49);
  EXPECT_EQ(box(2), error_message::DIAMOND_NOTENOUGH);
  info.set_diamond(50);
  EXPECT_EQ(box(2), error_message::SUCCESS);
  EXPECT_EQ(info.diamond(), 0);
  EXPECT_EQ(tower.boxTaken(2), 2);
  // The first box ends the day's climb: no battle, no sweep.
  pro_arena::CFightEnterNext fight;
  // Place 25 is the right next place after 24, so the refusal is caused by the opened box and not
  // by a wrong monster group.
  fight.set_monster_group(tower.monsterGroupOf(25));
  ask(tower, game_cmd::CFightEnterNext, fight);
  EXPECT_EQ(reply<pro_arena::SFightEnterNext>(game_cmd::SFightEnterNext).ret(), error_message::TIME_EXCEED);
  // A full day later the current place and the boxes are back at 0, while the best place of 30 is
  // kept. The next monster group is that of place 1 again.
  now += 86400;
  ask(tower, game_cmd::CTrialTowerData, pro_tower::CTrialTowerData());
  const auto& state = reply<pro_tower::STrialTowerData>(game_cmd::STrialTowerData);
  EXPECT_EQ(state.cur_pos(), 0);
  EXPECT_EQ(state.his_pos(), 30);
  EXPECT_EQ(state.give_reward1(), 0);
  EXPECT_EQ(state.monster_group(), tower.monsterGroupOf(1));
}

TEST_F(StrategyServer, TrialTowerRefusesBattlesAndSweepsInTheClosedWindow) {
  devserver::MasterService masters(true);
  devserver::EarlierLineupService lineups(goods, masters);
  // The battle function always reports a win, so a fight that gets past the checks also moves the
  // climb forward. The last function supplies the seed that is sent to the client.
  devserver::TrialTowerService tower(vip, goods, lineups, tables, clock, [](int, std::int64_t) { return true; },
                                     [] { return 7; });
  pro_arena::CFightEnterNext fight;
  fight.set_monster_group(tower.monsterGroupOf(1));
  // The closed window includes 4:55:00 and ends before 5:05:00. The same request is sent at all
  // three times, so only the clock can change its result.
  for (auto [h, m, s, ret] : std::vector<std::tuple<int, int, int, int>>{{4, 55, 0, error_message::NOT_IN_OPEN_TIME},
                                                                         {5, 4, 59, error_message::NOT_IN_OPEN_TIME},
                                                                         {5, 5, 0, error_message::SUCCESS}}) {
    now = strategyModeServicesAt(h, m, s);
    ask(tower, game_cmd::CFightEnterNext, fight);
    EXPECT_EQ(reply<pro_arena::SFightEnterNext>(game_cmd::SFightEnterNext).ret(), ret) << h << ":" << m << ":" << s;
  }
  // The two refused fights left the climb alone. Only the third one counted.
  EXPECT_EQ(tower.curPos(), 1);
  EXPECT_EQ(reply<pro_arena::SFightEnterNext>(game_cmd::SFightEnterNext).seed(), 7);
  // The player stands at place 1 and the clock is at 5:05, inside opening hours. Group 6 is
  // therefore refused for its position alone.
  fight.set_monster_group(tower.monsterGroupOf(6));
  ask(tower, game_cmd::CFightEnterNext, fight);
  EXPECT_EQ(reply<pro_arena::SFightEnterNext>(game_cmd::SFightEnterNext).ret(), error_message::ERROR_POS)
      << "only the next place's group can be fought";
  // The window closes sweeps as well as battles.
  now = strategyModeServicesAt(4, 58);
  ask(tower, game_cmd::CMopUpNextLayer, pro_tollgate::CMopUpNextLayer());
  EXPECT_EQ(reply<pro_tollgate::SMopUpNextLayer>(game_cmd::SMopUpNextLayer).ret(), error_message::NOT_IN_OPEN_TIME);
}

// The gold of the packaged floors (st_trial_tower's place_gold 100 and box_gold 2,000): a won
// place pays 100 x its number in the tower, a sweep the places it passes, box k k x 2,000 a floor
// climbed.
TEST_F(StrategyServer, TrialTowerPaysItsPlacesAndBoxesTheFloorsGold) {
  devserver::MasterService masters(true);
  devserver::EarlierLineupService lineups(goods, masters);
  setTowerTeam(lineups);
  devserver::TrialTowerService tower(vip, goods, lineups, tables, clock, [](int, std::int64_t) { return true; },
                                     [] { return 7; });
  // Place 12 ends the first floor, so the fight is for the first place of the second, and the best
  // place of 30 leaves room for a sweep.
  tower.setClimb(12, 30);
  pro_arena::CFightEnterNext fight;
  fight.set_monster_group(tower.monsterGroupOf(13));
  ask(tower, game_cmd::CFightEnterNext, fight);
  ASSERT_EQ(reply<pro_arena::SFightEnterNext>(game_cmd::SFightEnterNext).ret(), error_message::SUCCESS);
  // The reward is 100 for each place number: 13 x 100 = 1300.
  EXPECT_EQ(info.gold(), 1000 + 1300) << "place 13";
  ask(tower, game_cmd::CMopUpNextLayer, pro_tollgate::CMopUpNextLayer());
  // The reference stays usable below because the box request answers under another id.
  const auto& swept = reply<pro_tollgate::SMopUpNextLayer>(game_cmd::SMopUpNextLayer);
  ASSERT_EQ(swept.ret(), error_message::SUCCESS);
  ASSERT_GE(swept.tower_reward_data_size(), 1);
  // The sweep starts after the place just won and stops at the end of the floor, not at the best
  // place of 30. Places 14 to 24 are eleven, and their numbers add up to (14 + 24) x 11 / 2 = 209,
  // which makes 20900 gold.
  EXPECT_EQ(swept.tower_reward_data(0).num(), 100 * (14 + 24) * 11 / 2) << "places 14 to 24";
  EXPECT_EQ(info.gold(), 1000 + 1300 + 20900);
  pro_tower::CGiveTowerReward box;
  box.set_select(1);
  ask(tower, game_cmd::CGiveTowerReward, box);
  const auto& opened = reply<pro_tower::SGiveTowerReward>(game_cmd::SGiveTowerReward);
  ASSERT_EQ(opened.ret(), error_message::SUCCESS);
  ASSERT_GE(opened.tower_reward_data_size(), 1);
  // Place 24 closes the second floor, so box 1 pays 1 x 2000 for each of two floors.
  EXPECT_EQ(opened.tower_reward_data(0).num(), 2 * 2000) << "two floors climbed";
}

// The breakthrough stones of the floor rows: a sweep pays the floor's sweep_stones, and
// sweep_bonus_stones more when it passes at least sweep_bonus_places places; box k pays k x the
// box_stones of each floor climbed. Each case gives every floor one column changed (none: the
// packaged rows, 1, 6, 1 and 1).
TEST_F(StrategyServer, TrialTowerPaysTheFloorsBreakthroughStonesForSweepsAndBoxes) {
  struct Case {
    const char* column;
    int value;
    std::int64_t longSweep, shortSweep, firstBox;  // 11 places, 4 places, after two floors
  };
  // With the packaged rows, eleven places pay 1 + 1 bonus = 2 and four places pay 1, since the
  // bonus needs six. Raising the bonus limit to 12 takes it from the long sweep; lowering it to 4
  // gives it to the short one. Four stones a box pay 1 x 4 x 2 floors = 8.
  const Case cases[] = {
      {nullptr, 0, 2, 1, 2},          {"sweep_stones", 3, 4, 3, 2}, {"sweep_bonus_stones", 5, 6, 1, 2},
      {"sweep_bonus_places", 12, 1, 1, 2}, {"sweep_bonus_places", 4, 2, 2, 2}, {"box_stones", 4, 2, 1, 8},
  };
  // Works on the reward lists of both replies. -1 stands for a list without stones, so a missing
  // entry is not taken for an amount of 0.
  const auto stonesOf = [](const auto& rewards) {
    for (const auto& reward : rewards)
      if (reward.id() == devserver::kBreakStoneItem) return reward.num();
    return std::int64_t{-1};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column ? std::string(c.column) + " " + std::to_string(c.value) : std::string("the packaged floors"));
    // Each case gets its own folder, and the service is built on that folder after the tables are
    // written. The packaged data is not changed.
    TempFolder folder;
    for (const char* table : {"st_tower_config", "st_trial_tower"}) {
      // Both tables are copied because the service is pointed at the new folder. The column is
      // changed in the floor table alone, and in all its rows, so that it does not matter which
      // floor a sweep or box reads.
      nlohmann::json rows = devserver::readTable(tables, table);
      if (c.column && std::string(table) == "st_trial_tower")
        for (auto& floor : rows) floor[c.column] = c.value;
      folder.write(std::string(table) + ".json", rows.dump());
    }
    devserver::MasterService masters(true);
    devserver::EarlierLineupService lineups(goods, masters);
    setTowerTeam(lineups);
    devserver::TrialTowerService tower(vip, goods, lineups, folder.path.string(), clock,
                                       [](int, std::int64_t) { return true; }, [] { return 7; });
    // The goods are shared by all cases of the loop, so the check further down needs the count
    // from before this case.
    const std::int64_t held = goods.count(devserver::PlayerGoods::kItem, devserver::kBreakStoneItem);
    // Places 14 to 24 make eleven, which is above the packaged bonus limit and below the limit of
    // 12 used in one case.
    tower.setClimb(13, 36);
    ask(tower, game_cmd::CMopUpNextLayer, pro_tollgate::CMopUpNextLayer());
    EXPECT_EQ(stonesOf(reply<pro_tollgate::SMopUpNextLayer>(game_cmd::SMopUpNextLayer).tower_reward_data()), c.longSweep)
        << "places 14 to 24";
    // From 32 the floor ends at 36, which leaves four places: too few for the packaged bonus, just
    // enough for a limit of 4.
    tower.setClimb(32, 36);
    ask(tower, game_cmd::CMopUpNextLayer, pro_tollgate::CMopUpNextLayer());
    EXPECT_EQ(stonesOf(reply<pro_tollgate::SMopUpNextLayer>(game_cmd::SMopUpNextLayer).tower_reward_data()), c.shortSweep)
        << "places 33 to 36";
    // The stones named in the replies must also have reached the player's goods, and exactly once
    // for each sweep.
    EXPECT_EQ(goods.count(devserver::PlayerGoods::kItem, devserver::kBreakStoneItem), held + c.longSweep + c.shortSweep);
    // The climb is put back to 24 so that the box counts two floors again.
    tower.setClimb(24, 36);
    pro_tower::CGiveTowerReward box;
    box.set_select(1);
    ask(tower, game_cmd::CGiveTowerReward, box);
    EXPECT_EQ(stonesOf(reply<pro_tower::SGiveTowerReward>(game_cmd::SGiveTowerReward).tower_reward_data()), c.firstBox)
        << "two floors climbed";
  }
}

TEST_F(StrategyServer, SpaceCrackMilestonesAreClaimedOnceAndOnlyWhenReached) {
  // The battle function is left empty, since the only fight in this test is refused.
  devserver::SpaceCrackService crack(info, goods, tables, clock, {});
  ask(crack, game_cmd::CTimeRiftData, pro_tollgate::CTimeRiftData());
  // The reference is used again for the fight near the end. That works as long as no later request
  // brings a new ladder message.
  const auto& ladder = reply<pro_tollgate::STimeRiftData>(game_cmd::STimeRiftData);
  ASSERT_EQ(ladder.teams_size(), 30);
  // Index 10 is the eleventh team. The message lists all ten stages of one difficulty before the
  // next, so this is stage 1 again.
  EXPECT_EQ(ladder.teams(10).difficult(), 2) << "the second team of stage 1";
  auto claim = [&](int star) {
    pro_tollgate::CFetchTimeRiftStarReward request;
    request.set_star(star);
    ask(crack, game_cmd::CFetchTimeRiftStarReward, request);
    return reply<pro_tollgate::SFetchTimeRiftStarReward>(game_cmd::SFetchTimeRiftStarReward).ret();
  };
  EXPECT_EQ(claim(10), error_message::ERROR_REQ_ID) << "no stars yet";
  // Four stages with three stars make 12 and move the current stage to 5.
  for (int stage = 1; stage <= 4; ++stage) crack.setStars(stage, 3, 3);
  EXPECT_EQ(crack.currentStage(), 5);
  // 12 stars are held, but 12 is not a milestone. The number asked for must be one of the
  // milestones as well as reached.
  EXPECT_EQ(claim(12), error_message::ERROR_REQ_ID);
  EXPECT_EQ(claim(10), error_message::SUCCESS);
  EXPECT_EQ(claim(10), error_message::REWARD_HAS_BEEN_GOT);
  // The second claim was refused, so the item arrived once.
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kItem, 30049), 1);
  pro_arena::CStartTimeFight fight;
  // This team belongs to stage 1, while stage 5 is the current one.
  fight.set_player_id(ladder.teams(0).player_id());  // a stage already starred
  ask(crack, game_cmd::CStartTimeFight, fight);
  EXPECT_EQ(reply<pro_arena::SStartTimeFight>(game_cmd::SStartTimeFight).ret(), error_message::ERROR_REQ_ID);
}

// Uses the kinds 61 to 65 at places 1 to 5. All are held and none is named twice, so the team
// itself gives no reason for a refusal.
pro_tollgate::DomainTeam fiveServants() {
  pro_tollgate::DomainTeam team;
  team.set_master_id(1);
  team.set_link_pos(1);
  for (int pos = 1; pos <= 5; ++pos) {
    auto* hero = team.add_heros();
    hero->set_pos(pos);
    hero->set_hero_id(60 + pos);
  }
  return team;
}

TEST_F(StrategyServer, RemainsSearchTakesAFreeSiteFindsHoldersAndClosesAtNinePm) {
  devserver::RemainsService remains(info, vip, goods, tables, devserver::ServerRules::of(tables), clock, {});
  pro_tollgate::CSearchDomain search;
  search.set_domain_id(101);
  ask(remains, game_cmd::CSearchDomain, search);
  // The first search carries no team and must leave site 101 untaken.
  EXPECT_EQ(reply<pro_tollgate::SSearchDomain>(game_cmd::SSearchDomain).ret(), error_message::ERROR_REQ_ID) << "no lineup";
  *search.mutable_team_info() = fiveServants();
  ask(remains, game_cmd::CSearchDomain, search);
  EXPECT_EQ(reply<pro_tollgate::SSearchDomain>(game_cmd::SSearchDomain).ret(), error_message::SUCCESS);
  // No holder data in the answer means that the site was free and now belongs to the player.
  EXPECT_FALSE(reply<pro_tollgate::SSearchDomain>(game_cmd::SSearchDomain).has_domain_data());
  EXPECT_TRUE(remains.holds(101));
  search.set_domain_id(103);
  ask(remains, game_cmd::CSearchDomain, search);
  const auto& found = reply<pro_tollgate::SSearchDomain>(game_cmd::SSearchDomain);
  // Site 103 is occupied. The search reports its holder instead of taking it, and a buff time
  // other than 0 marks the protection.
  EXPECT_NE(found.domain_data().player_id(), 0);
  EXPECT_NE(found.domain_data().start_buff_time(), 0) << "site 103's holder is protected";
  // Robbing without breaking the protection is refused; the holder leaving is its own code.
  pro_tollgate::CRobDomain rob;
  *rob.mutable_team_info() = fiveServants();
  // The request sets no site, so the rob is aimed at the holder found by the search before it. The
  // flag for breaking the protection is not set yet.
  ask(remains, game_cmd::CRobDomain, rob);
  EXPECT_EQ(reply<pro_tollgate::SRobDomain>(game_cmd::SRobDomain).ret(), error_message::ERROR_REQ_ID);
  remains.holderLeaves(103);
  // With the flag set the protection no longer stands in the way, so the answer shows that the
  // holder has gone.
  rob.set_is_destroy_protect(true);
  ask(remains, game_cmd::CRobDomain, rob);
  EXPECT_EQ(reply<pro_tollgate::SRobDomain>(game_cmd::SRobDomain).ret(), error_message::DOMAIN_HOLDER_LEFT);
  // At 21:00:00 exactly the site is already closed. The search still carries a full team, so the
  // time is the cause.
  now = strategyModeServicesAt(21, 0);
  search.set_domain_id(104);
  ask(remains, game_cmd::CSearchDomain, search);
  EXPECT_EQ(reply<pro_tollgate::SSearchDomain>(game_cmd::SSearchDomain).ret(), error_message::NOT_IN_OPEN_TIME);
}

TEST_F(StrategyServer, RemainsProtectionLeaveAndChests) {
  devserver::RemainsService remains(info, vip, goods, tables, devserver::ServerRules::of(tables), clock, {});
  pro_tollgate::CSearchDomain search;
  search.set_domain_id(101);
  *search.mutable_team_info() = fiveServants();
  ask(remains, game_cmd::CSearchDomain, search);
  pro_tollgate::CBuyProtect protect;
  protect.set_domain_id(101);
  ask(remains, game_cmd::CBuyProtect, protect);
  // Holding the site is not enough: without the protection item the purchase is refused.
  EXPECT_EQ(reply<pro_tollgate::SBuyProtect>(game_cmd::SBuyProtect).ret(), error_message::PROP_NOTENOUGH);
  // The pushes that come with the added items go to an empty function, because the test looks only
  // at the counts.
  goods.add(devserver::PlayerGoods::kItem, 30043, 3, [](std::uint32_t, const google::protobuf::Message*) {});
  now = strategyModeServicesAt(19, 0);
  ask(remains, game_cmd::CBuyProtect, protect);
  EXPECT_EQ(reply<pro_tollgate::SBuyProtect>(game_cmd::SBuyProtect).ret(), error_message::SUCCESS);
  // The second hour joins the running one, so the end moves from 20:00 to 21:00. It is still
  // allowed, since the end before the purchase decides.
  ask(remains, game_cmd::CBuyProtect, protect);  // 19:00 to 21:00
  EXPECT_EQ(reply<pro_tollgate::SBuyProtect>(game_cmd::SBuyProtect).ret(), error_message::SUCCESS);
  EXPECT_EQ(remains.site(101)->protect_hour(), 2);
  ask(remains, game_cmd::CBuyProtect, protect);
  EXPECT_EQ(reply<pro_tollgate::SBuyProtect>(game_cmd::SBuyProtect).ret(), error_message::NOT_IN_OPEN_TIME)
      << "a protection ending strategyModeServicesAt 21:00 takes no more";
  // Three items less two purchases leave one. The refused third purchase took nothing, although
  // there was an item to pay with.
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kItem, 30043), 1);
  ask(remains, game_cmd::CExploreData, pro_tollgate::CExploreData());
  // Site 101 is the only one held, and buying protection made no second record.
  EXPECT_EQ(reply<pro_tollgate::SExploreData>(game_cmd::SExploreData).explore_datas_size(), 1);
  pro_tollgate::CLeaveDomain leave;
  leave.set_domain_id(101);
  ask(remains, game_cmd::CLeaveDomain, leave);
  EXPECT_EQ(reply<pro_tollgate::SLeaveDomain>(game_cmd::SLeaveDomain).ret(), error_message::SUCCESS);
  EXPECT_FALSE(remains.holds(101));

  pro_lottery::COpenChest chest;
  chest.set_chest_id(2);
  chest.set_times(2);
  ask(remains, game_cmd::COpenChest, chest);
  // The player has no keys yet, and the two openings are refused as a whole.
  EXPECT_EQ(reply<pro_lottery::SOpenChest>(game_cmd::SOpenChest).ret(), error_message::PROP_NOTENOUGH);
  goods.add(devserver::PlayerGoods::kItem, 30045, 5, [](std::uint32_t, const google::protobuf::Message*) {});
  ask(remains, game_cmd::COpenChest, chest);
  EXPECT_EQ(reply<pro_lottery::SOpenChest>(game_cmd::SOpenChest).chest_rewards_size(), 2);
  // Two openings at two keys each take four of the five.
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kItem, 30045), 1) << "two keys an opening";
  // One more than the 500 openings allowed in a request. Only one key is left, yet the code is not
  // the one for missing goods, so the number is checked before the keys.
  chest.set_times(501);
  ask(remains, game_cmd::COpenChest, chest);
  EXPECT_EQ(reply<pro_lottery::SOpenChest>(game_cmd::SOpenChest).ret(), error_message::ERROR_REQ_ID);
}

// Every remains request that names a team refuses a servant named twice or not held, whole: the
// search takes no site, the team change keeps the old team and the rob fights nothing.
TEST_F(StrategyServer, RemainsRequestsRefuseATeamNamingAServantTwiceOrOneNotHeld) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> servants;  // at places 1 to 5
    bool refused;
  };
  // The first case must be accepted, which shows that the refusals come from the servants. In the
  // three refused teams the fifth servant is 60, 61 or 70, never the 65 of the good team, and the
  // team change check below relies on that.
  const std::vector<Case> cases = {
      {"five held kinds", {61, 62, 63, 64, 65}, false},
      {"one kind on all five places", {60, 60, 60, 60, 60}, true},
      {"one kind twice", {61, 62, 63, 64, 61}, true},
      {"a kind not held", {61, 62, 63, 64, 70}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pro_tollgate::DomainTeam team;
    team.set_master_id(1);
    team.set_link_pos(1);
    for (std::size_t i = 0; i < c.servants.size(); ++i) {
      auto* hero = team.add_heros();
      hero->set_pos(static_cast<int>(i) + 1);
      hero->set_hero_id(c.servants[i]);
    }
    // A new service for each case starts with site 101 free, so the result of one search cannot
    // affect the next.
    devserver::RemainsService remains(info, vip, goods, tables, devserver::ServerRules::of(tables), clock, {});
    pro_tollgate::CSearchDomain search;
    search.set_domain_id(101);
    *search.mutable_team_info() = team;
    ask(remains, game_cmd::CSearchDomain, search);
    EXPECT_EQ(reply<pro_tollgate::SSearchDomain>(game_cmd::SSearchDomain).ret() == error_message::ERROR_REQ_ID, c.refused) << "search";
    // The refusal has to leave the site untaken, not just return the code.
    EXPECT_EQ(remains.holds(101), !c.refused);

    // A team change on the site held with a good team.
    devserver::RemainsService held(info, vip, goods, tables, devserver::ServerRules::of(tables), clock, {});
    *search.mutable_team_info() = fiveServants();
    // The second service takes the site with the good team first, so that a refused change has an
    // old team to keep.
    ask(held, game_cmd::CSearchDomain, search);
    ASSERT_TRUE(held.holds(101));
    pro_formation::CChangeDomainTeam change;
    change.set_domain_id(101);
    *change.mutable_team_info() = team;
    ask(held, game_cmd::CChangeDomainTeam, change);
    EXPECT_EQ(reply<pro_formation::SChangeDomainTeam>(game_cmd::SChangeDomainTeam).ret() == error_message::ERROR_REQ_ID, c.refused)
        << "team change";
    // Index 4 is the fifth place. 65 there after a refusal means that the old team is still whole
    // at the place where the refused ones differ from it.
    EXPECT_EQ(held.site(101)->team_info().heros(4).hero_id(), c.refused ? 65 : c.servants[4]);

    // A rob of a holder who has left: the team is read before the holder is looked for.
    search.set_domain_id(103);
    // The search still carries the good team, so site 103's holder is found in every case and
    // becomes the target of the rob.
    ask(held, game_cmd::CSearchDomain, search);
    // With the holder gone, the two outcomes get different codes: a good team gets as far as the
    // missing holder, a bad one is stopped earlier. No battle is needed, which suits the empty
    // battle function.
    held.holderLeaves(103);
    pro_tollgate::CRobDomain rob;
    // Without this flag a protected holder could bring the same code as a bad team, and the two
    // reasons could not be told apart.
    rob.set_is_destroy_protect(true);
    *rob.mutable_team_info() = team;
    ask(held, game_cmd::CRobDomain, rob);
    EXPECT_EQ(reply<pro_tollgate::SRobDomain>(game_cmd::SRobDomain).ret(),
              c.refused ? error_message::ERROR_REQ_ID : error_message::DOMAIN_HOLDER_LEFT)
        << "rob";
  }
}

}  // namespace
