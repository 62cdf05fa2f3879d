// The local server's energy, vigor and guard points and its level-up: each point comes back one
// interval of the tables after the last (counted on the server's clock, from the moment the
// resource fell below its cap), never above the cap; a level-up refills by the row of the level
// reached only, above the recovery cap but not above the players' greatest energy and vigor,
// pushed before the level-up; the player's own character is raised with the player's level and
// breaks through on it.
#include "GameServer.h"
#include "HomeService.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a whole GameServer on a clock the tests set by hand, and checks how spent points return and
// what a level-up gives. A test changes now, spends or sets goods, calls settle() to bring the
// points up to date, then compares the held counts and the announced recovery times. The level-up
// tests collect the pushed commands in order, since the order is part of what they check. Where a
// case needs a clean state, restart() replaces the server, so references into the old one must not
// be used afterwards.
constexpr std::int64_t kStart = 1798387140;
constexpr std::int64_t kLeader = 100000;  // the sample player's own character
// The item ids under which PlayerGoods counts these three resources; spending, setting and reading
// all go through them.
constexpr std::int64_t kEnergy = 3, kVigor = 4, kGuard = 8;

class ServerStamina : public ::testing::Test {
 protected:
  ServerStamina() { restart(); }

  // Builds a new server at the current now, so a test that wants a certain start time sets now
  // first. Energy, vigor and guard points begin at their caps, so nothing is recovering until
  // something is spent.
  void restart() {
    devserver::GameServer::Options options;
    options.tablesFolder = testsupport::sourceDir() + "/res/data";
    options.clock = [this] { return now; };
    options.player.info.set_energy(100);
    options.player.info.set_vigor(30);
    options.player.info.set_guard_times(5);
    server = std::make_unique<devserver::GameServer>(options);
  }

  std::int64_t held(std::int64_t item) { return server->goods().count(devserver::PlayerGoods::kItem, item); }
  // Applies the recovery due by now and discards the pushes. Tests call it after moving the clock
  // and before reading held().
  void settle() { server->stamina().settle(devserver::kSendNothing); }
  // Asks through a HomeService built on the server's own player and stamina, so it reports the
  // live state. The times are moments on the server's clock, not durations, and 0 stands for a
  // resource with nothing to recover.
  pro_player::SGetRefreshTimes refreshTimes() {
    devserver::HomeService home(server->player(), server->stamina());
    pro_player::SGetRefreshTimes times;
    home.handle(game_cmd::CGetRefreshTimes, "", [&](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (cmd == game_cmd::SGetRefreshTimes) times.CopyFrom(*m);
    });
    return times;
  }
  // The table is static: it is read once, and the returned reference stays valid after the call.
  // The level must have a row, since the found row is dereferenced directly.
  const nlohmann::json& levelRow(int level) {
    static const nlohmann::json table = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_player_level_config");
    return *devserver::findRow(table, "level", level);
  }

  // Declared before server, so it outlives the server whose clock reads it.
  std::int64_t now = kStart;
  std::unique_ptr<devserver::GameServer> server;
};

// The sample tables: energy 1 per 360 s up to 100, vigor 1 per 600 s up to 30, guard 1 per
// 3600 s up to 5.
TEST_F(ServerStamina, EachPointComesBackOneIntervalAfterTheLastUpToTheCap) {
  // Take energy at five and a half intervals: 6 spent from 100 leaves 94, 1980 s hold five whole
  // intervals of 360 s, so 99 are held, and the sixth point is due 2160 s after the spend.
  struct Case {
    const char* what;
    std::int64_t item;
    std::int64_t spent;
    std::int64_t elapsed;
    std::int64_t held;
    std::int64_t nextIn;  // seconds to the next point from the spend; -1: none (at the cap)
  } cases[] = {
      {"energy, a second early", kEnergy, 6, 359, 94, 360},
      {"energy, one interval", kEnergy, 6, 360, 95, 720},
      {"energy, five and a half", kEnergy, 6, 5 * 360 + 180, 99, 6 * 360},
      {"energy, back at the cap", kEnergy, 6, 6 * 360, 100, -1},
      {"energy, a day later: the cap, no more", kEnergy, 6, 86400, 100, -1},
      {"vigor, two intervals", kVigor, 10, 1200, 22, 1800},
      {"vigor, at the cap", kVigor, 1, 600, 30, -1},
      {"guard, three hours", kGuard, 4, 3 * 3600 + 1, 4, 4 * 3600},
      {"guard, under an hour", kGuard, 1, 3599, 4, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set back before restart(), so every case starts a full server at the same moment and
    // inherits nothing from the one before.
    now = kStart;
    restart();
    // The gap of 100 s tells the two possible starting points apart. Counted from the server's
    // start, the case of 359 s would already be at 459 s and show 95 instead of 94.
    now = kStart + 100;  // the spend comes later than the server's start
    server->goods().add(devserver::PlayerGoods::kItem, c.item, -c.spent, devserver::kSendNothing);
    // Moves the whole span in one jump, so a single settle() has to give back every interval that
    // fits in it.
    now += c.elapsed;
    settle();
    EXPECT_EQ(held(c.item), c.held);
    const auto times = refreshTimes();
    // The reply carries guard points under strike_recover_time, the branch left after energy and
    // vigor.
    const std::int64_t next = c.item == kEnergy  ? times.energy_recover_time()
                              : c.item == kVigor ? times.vigor_recover_time()
                                                 : times.strike_recover_time();
    // Measured from the spend and not from the settling: two vigor intervals after it, the next
    // point is due at 1800 s, which is the third interval's end.
    EXPECT_EQ(next, c.nextIn < 0 ? 0 : kStart + 100 + c.nextIn);
  }
}

TEST_F(ServerStamina, AServerStartedBelowTheCapCountsFromItsClocksStartAndAFullOneNotAtAll) {
  now = kStart + 7 * 86400;  // a clock started later (--clock)
  devserver::GameServer::Options options;
  options.tablesFolder = testsupport::sourceDir() + "/res/data";
  options.clock = [this] { return now; };
  options.player.info.set_energy(90);
  options.player.info.set_vigor(30);
  server = std::make_unique<devserver::GameServer>(options);
  // Energy starts at 90, below its cap of 100, so its first interval runs from the clock's value
  // at the start and not from zero or a fixed date.
  EXPECT_EQ(refreshTimes().energy_recover_time(), now + 360);
  EXPECT_EQ(refreshTimes().vigor_recover_time(), 0) << "vigor is full";
  now += 3 * 360;
  settle();
  EXPECT_EQ(held(kEnergy), 93);
  EXPECT_EQ(held(kVigor), 30);
  // Energy above the cap (a level-up's refill, a potion) recovers nothing until spent below it.
  server->goods().set(devserver::PlayerGoods::kItem, kEnergy, 120, devserver::kSendNothing);
  EXPECT_EQ(refreshTimes().energy_recover_time(), 0);
  // Ten energy intervals pass. Held energy must neither grow above 120 nor be cut down to the cap
  // of 100.
  now += 3600;
  settle();
  EXPECT_EQ(held(kEnergy), 120);
  server->goods().add(devserver::PlayerGoods::kItem, kEnergy, -30, devserver::kSendNothing);
  // The hour spent above the cap earns nothing: the first point is a full 360 s after the spend.
  EXPECT_EQ(refreshTimes().energy_recover_time(), now + 360) << "90 is below the cap again: the count starts";
}

// A level-up adds the refill of the level reached only, however many levels were crossed.
TEST_F(ServerStamina, ALevelUpRefillsByTheLevelReachedUpToTheGreatestEnergyAndVigorBeforeItIsPushed) {
  // Energy and vigor are the amounts held before the level-up. An expected value of -1 is worked
  // out from the reached level's row; the other cases state the result outright because a limit
  // decides it.
  struct Case {
    const char* what;
    std::int64_t energy, vigor;
    int levels;  // crossed from level 5
    std::int64_t energyAfter, vigorAfter;  // -1: before + the reached row's refill
  } cases[] = {
      {"one level", 40, 10, 1, -1, -1},
      {"three levels: the third's refill only", 40, 10, 3, -1, -1},
      {"above the recovery cap", 100, 10, 1, -1, -1},
      {"up to the greatest energy and vigor", 145, 29, 1, 150, 30},
      {"above the greatest: kept, not cut", 170, 30, 1, 170, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // Taken after restart(), because a reference into the previous server would no longer be
    // valid.
    auto& info = server->player().info;
    info.set_level(5);
    // From no experience at a price of 100 a level, levels * 100 crosses exactly that many: 300
    // takes level 5 to level 8.
    info.set_exp(0);
    server->goods().set(devserver::PlayerGoods::kItem, kEnergy, c.energy, devserver::kSendNothing);
    server->goods().set(devserver::PlayerGoods::kItem, kVigor, c.vigor, devserver::kSendNothing);
    std::vector<std::uint32_t> pushed;
    std::vector<std::int64_t> propsBeforeLevelUp;
    server->goods().addPlayerExp(c.levels * 100, [](int) { return std::int64_t{100}; }, 100,
                                 [&](std::uint32_t cmd, const google::protobuf::Message* m) {
                                   // Recorded before the test for SLevelup below, so property
                                   // changes are collected only until the first level-up push
                                   // appears.
                                   pushed.push_back(cmd);
                                   const bool levelled = std::count(pushed.begin(), pushed.end(), game_cmd::SLevelup) > 0;
                                   if (cmd == game_cmd::SPropChange && !levelled)
                                     propsBeforeLevelUp.push_back(dynamic_cast<const pro_item::SPropChange&>(*m).prop_id());
                                 });
    const int reached = 5 + c.levels;
    ASSERT_EQ(info.level(), reached);
    // Only this row's refill is expected. For three levels from 5 that is the row of level 8;
    // adding those of 6 and 7 as well would break the comparison.
    const auto& row = levelRow(reached);
    const std::int64_t energy = c.energyAfter >= 0 ? c.energyAfter : c.energy + devserver::number(row, "energy_recover");
    // Vigor is limited to 30 here as well, since the refill added to 10 could pass its greatest
    // amount.
    const std::int64_t vigor = c.vigorAfter >= 0 ? c.vigorAfter : std::min<std::int64_t>(30, c.vigor + devserver::number(row, "power_recover"));
    EXPECT_EQ(held(kEnergy), energy);
    EXPECT_EQ(held(kVigor), vigor);
    EXPECT_EQ(std::count(pushed.begin(), pushed.end(), game_cmd::SLevelup), 1);
    // A resource the refill changes is pushed once before the level-up, and an unchanged one not
    // at all: energy going from 145 to 150 gives one push, energy kept at 170 gives none.
    EXPECT_EQ(std::count(propsBeforeLevelUp.begin(), propsBeforeLevelUp.end(), kEnergy), energy != c.energy ? 1 : 0);
    EXPECT_EQ(std::count(propsBeforeLevelUp.begin(), propsBeforeLevelUp.end(), kVigor), vigor != c.vigor ? 1 : 0);
  }
}

TEST_F(ServerStamina, TheLeadingPetIsRaisedWithThePlayersLevelWithTheAttributesOfThatLevel) {
  auto& info = server->player().info;
  // With no experience held and 100 asked for each level, the 200 given below make exactly two
  // levels.
  info.set_exp(0);
  const int from = info.level();
  ASSERT_EQ(server->goods().hero(kLeader)->hero_level(), from) << "the sample's leader stands at the player's level";
  // A copy and not a reference, since the level-up changes the stored pet and the old attributes
  // are needed for comparison.
  const auto before = *server->goods().hero(kLeader);
  std::vector<std::uint32_t> pushed;
  server->goods().addPlayerExp(200, [](int) { return std::int64_t{100}; }, 100,
                               [&](std::uint32_t cmd, const google::protobuf::Message*) { pushed.push_back(cmd); });
  const auto& leader = *server->goods().hero(kLeader);
  EXPECT_EQ(leader.hero_level(), from + 2);
  // Builds the reference result: the old pet with only its level changed, shaped by the server's
  // own lineup. The raised leader must match it attribute by attribute.
  pro_hero::heroProto expected = before;
  expected.set_hero_level(from + 2);
  server->lineup().shape(expected);
  // Two empty attribute lists would be equal too, so the comparison needs at least one attribute.
  ASSERT_GT(leader.attrs_size(), 0);
  ASSERT_EQ(leader.attrs_size(), expected.attrs_size());
  for (int i = 0; i < leader.attrs_size(); ++i) EXPECT_EQ(leader.attrs(i).SerializeAsString(), expected.attrs(i).SerializeAsString()) << i;
  const auto total = [](const pro_hero::heroProto& pet) {
    std::int64_t sum = 0;
    for (const auto& attr : pet.attrs()) sum += attr.attr_value();
    return sum;
  };
  // Matching the shaped copy does not show growth by itself, as both could carry unchanged
  // numbers; the sum has to rise.
  EXPECT_GT(total(leader), total(before)) << "two levels stronger";
  const auto change = std::find(pushed.begin(), pushed.end(), game_cmd::SHeroChange);
  ASSERT_NE(change, pushed.end());
  // Compares positions in the push order: the pet's change must go out ahead of the level-up.
  EXPECT_LT(change - pushed.begin(), std::find(pushed.begin(), pushed.end(), game_cmd::SLevelup) - pushed.begin());
}

TEST_F(ServerStamina, TheLeadingPetsBreakthroughAsksThePlayersLevel) {
  // Finds the table row for breakthrough level 1 at aptitude 10. The row is returned by value
  // because the table it comes from ends with the lambda.
  const auto step = [] {
    const auto table = devserver::readTable(testsupport::sourceDir() + "/res/data", "st_hero_breakup");
    for (const auto& row : table)
      if (devserver::number(row, "level") == 1 && devserver::number(row, "aptitude") == 10) return row;
    return nlohmann::json();
  }();
  const int need = static_cast<int>(devserver::number(step, "need_hero_level"));
  // Keeps need - 1 a level of at least 1 and puts the leader, set to level 1 below, under the
  // required level. The success case then shows that only the player's level is asked.
  ASSERT_GT(need, 1);
  struct Case {
    int playerLevel;
    int ret;
  } cases[] = {{need - 1, error_message::LEVEL_NOTENOUGH}, {need, error_message::SUCCESS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerLevel);
    restart();
    // Writes the level directly instead of giving experience, so the leader is not raised along
    // with it.
    server->player().info.set_level(c.playerLevel);
    auto leader = *server->goods().hero(kLeader);
    leader.set_hero_level(1);  // left behind, as before the level rule: its own level is not asked
    // At 0 the pet has its first breakthrough ahead, the one whose row was picked above.
    leader.set_breakup_level(0);
    server->goods().replaceHero(leader, devserver::kSendNothing);
    // Supplies the row's money and material in both cases, which leaves the player's level as the
    // only difference between refusal and success.
    server->goods().add(devserver::PlayerGoods::kItem, 1, devserver::number(step, "need_money"), devserver::kSendNothing);
    server->goods().add(devserver::PlayerGoods::kItem, devserver::number(step, "material_id_1"),
                        devserver::number(step, "material_num_1"), devserver::kSendNothing);
    pro_hero::CHeroBreakup ask;
    ask.set_hero_unique_id(kLeader);
    int ret = -1;
    server->lineup().handle(game_cmd::CHeroBreakup, ask.SerializeAsString(), [&](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (cmd == game_cmd::SHeroBreakup) ret = dynamic_cast<const pro_hero::SHeroBreakup&>(*m).ret();
    });
    EXPECT_EQ(ret, c.ret);
  }
}

}  // namespace
