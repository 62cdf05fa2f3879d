// The strategy hub's state tables on small fixture tables: what `clear` and `reset` restore,
// the melee tries and team forms, the attackers' HP bars, battle results and red points by
// mark bits, and the boss gate's weekday rules, counters and intro-panel flag.
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/WorldBossData.h"

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>

namespace {

using app::StrategyData;
using app::WorldBossData;

// Fixture tables by file name, built on the first call and shared by the tests. The rows are
// linked: strike 7 names group 900, whose boss position 3 picks monster 503, which takes its base
// HP from hero 61. Some gaps are deliberate, such as VIP level 0 without the world boss column and
// rewards whose level is out of reach.
const std::map<std::string, std::string>& tables() {
  static const std::map<std::string, std::string> files = {
      {"st_monster_strike.json", R"([{"config_id": 7, "monster_group": 900, "monster_id": 61, "level_min": 30, "quality": 3}])"},
      // Boss at position 3 with four bars.
      {"st_monster_group.json", R"([{"config_id": 900, "boss_value1": 3, "boss_value2": 4, "monster_id1": 501,
                                     "monster_id3": 503}])"},
      {"st_monster.json", R"([{"config_id": 501, "hero_id": 61, "level": 1},
                              {"config_id": 503, "hero_id": 61, "level": 11, "hp_percent_add": 500}])"},
      {"st_hero.json", R"([{"config_id": 61, "init_hp": 1000, "hp_growup": 50}])"},
      {"st_strike_reward.json", R"([{"config_id": 1, "need_level": 10, "honor": 100, "mark": 1},
                                    {"config_id": 2, "need_level": 10, "honor": 300, "mark": 2},
                                    {"config_id": 3, "need_level": 60, "honor": 50, "mark": 4}])"},
      {"st_limit_gate.json", R"([{"gate_type": 16, "tollgate_id1": 60001, "min_level1": 30, "max_times": 3},
                                 {"gate_type": 17, "tollgate_id1": 60002, "min_level1": 32, "max_times": 4},
                                 {"gate_type": 18, "tollgate_id1": 60003, "min_level1": 34, "max_times": 5}])"},
      {"st_vip.json", R"([{"vip_level": 0, "pvp_times": 2}, {"vip_level": 3, "pvp_times": 4, "buy_world_boss_times": 6}])"},
      {"st_world_boss_reward.json", R"([{"need_level": 1, "score": 100, "mark": 1}, {"need_level": 1, "score": 200, "mark": 2},
                                        {"need_level": 99, "score": 0, "mark": 4}])"},
  };
  return files;
}

// Each test gets a freshly loaded `config` and a new `hub`, so a test may change the state freely.
// Functions that need table rows take `config` as an argument, and the hub keeps only the state
// under test.
class StrategyState : public ::testing::Test {
 protected:
  // The reader answers a table outside the fixture with an empty JSON array, so loading succeeds
  // and that table simply has no rows. The result is checked with EXPECT because the ASSERT macros
  // return from the function, which a constructor does not allow.
  StrategyState() {
    const auto result = config.init([](const std::string& path) -> std::optional<std::string> {
      const auto found = tables().find(path);
      return found == tables().end() ? std::string("[]") : found->second;
    });
    EXPECT_TRUE(result.ok) << result.error;
  }
  // An attacker of strike row 7, so its full HP resolves to 1500 with four bars. It starts below
  // that, at 800 HP and 3 strips, which lets a test tell a kept value from a refilled one.
  static app::StrikeServerRecord strike(std::int64_t id, int playTimes = 0) {
    app::StrikeServerRecord r;
    r.strike_id = id;
    r.config_id = 7;
    r.play_times = playTimes;
    r.cur_hp = 800;
    r.cur_hp_strip = 3;
    return r;
  }
  app::ConfigData config;
  StrategyData hub;
};

// `clear` drops the melee side (map type, score, purchases, fight records) and leaves what belongs
// to the attackers. `reset` drops the attackers' state as well. Every field is first given a value
// other than its default, so that a forgotten one shows.
TEST_F(StrategyState, ClearKeepsTheAttackersAndResetRestoresBoth) {
  hub.map_type = StrategyData::MAP_TYPE_ASSAULT;
  hub.score = 90;
  hub.currentBuytimes = 3;
  app::PvpReplayServerRecord record;
  record.replayer_id = 5;
  hub.setReplayerData({record});
  hub.strike_checkbox_id = 2;
  hub.strike_id = 4;
  hub.strike_top_data.honor = 70;
  hub.setStrikeDataInfo(config, {strike(4)});
  hub.add_strike_id = 4;

  hub.clear();
  EXPECT_EQ(hub.map_type, StrategyData::MAP_TYPE_NONE);
  EXPECT_EQ(hub.score, 0);
  // The default is 1, not 0, because the field holds the number of the next purchase.
  EXPECT_EQ(hub.currentBuytimes, 1);
  EXPECT_TRUE(hub.replayer_data.empty());
  EXPECT_EQ(hub.strike_checkbox_id, 2);
  EXPECT_EQ(hub.strike_id, 4);
  EXPECT_EQ(hub.strike_top_data.honor, 70);
  EXPECT_EQ(hub.strike_data.size(), 1u);
  EXPECT_EQ(hub.add_strike_id, 4);

  hub.map_type = StrategyData::MAP_TYPE_PVP;
  // Zero is set here because the default is 1; without it the last check would pass even if
  // `reset` left the field alone.
  hub.strike_cur_hp_strip = 0;
  hub.reset();
  EXPECT_EQ(hub.map_type, StrategyData::MAP_TYPE_NONE);
  EXPECT_EQ(hub.strike_checkbox_id, 1);
  EXPECT_FALSE(hub.strike_id);
  EXPECT_EQ(hub.strike_top_data.honor, 0);
  EXPECT_TRUE(hub.strike_data.empty());
  EXPECT_EQ(hub.add_strike_id, 0);
  EXPECT_EQ(hub.strike_cur_hp_strip, 1);
}

// Tries left are the total minus the used ones: 7 - 5 = 2. Both cases fit a base of five tries,
// with each one above it bought: a total of 7 means two purchases, so the next is number 3.
TEST_F(StrategyState, TriesLeftAndTheNextPurchaseComeFromUsedAndTotal) {
  struct Case {
    int used, total, left, next;
  };
  for (const Case& c : {Case{0, 5, 5, 1}, Case{5, 7, 2, 3}}) {
    hub.setBattleTimesInfo(c.used, c.total);
    EXPECT_EQ(hub.battletimes, c.left) << c.used << "/" << c.total;
    EXPECT_EQ(hub.currentBuytimes, c.next) << c.used << "/" << c.total;
  }
}

// The team arrives as pairs of hero id and position, while the picker wants a map from position to
// hero id, so {11, 2} becomes position 2 holding hero 11. Half a team gives a lineup without a
// master, which is how the caller recognises that nothing is set.
TEST_F(StrategyState, TheTeamReachesThePickerOnlyWithAMasterAndHeroes) {
  app::PvpTeamInfo team;
  team.master_id = 3;
  hub.setPVPTeamInfo(team);
  EXPECT_FALSE(hub.getPVPTeamInfoData().master) << "a master without heroes";
  team.master_id.reset();
  team.pvp_team_hero_data = {{11, 2}};
  hub.setPVPTeamInfo(team);
  EXPECT_FALSE(hub.getPVPTeamInfoData().master) << "heroes without a master";
  team.master_id = 3;
  team.master_link = 5;
  team.pvp_team_hero_data = {{11, 2}, {12, 5}};
  hub.setPVPTeamInfo(team);
  const auto lineup = hub.getPVPTeamInfoData();
  EXPECT_EQ(lineup.master, 3);
  EXPECT_EQ(lineup.link, 5);
  EXPECT_EQ(lineup.heroes, (std::map<int, std::int64_t>{{2, 11}, {5, 12}}));
}

// The lookup goes from the strike row to its group, to the monster at the boss position, and to
// that monster's hero. Position 1 holds a level 1 monster, which would give 1000, so 1500 also
// proves that the boss position was followed. Applying the percentage would give 2250.
TEST_F(StrategyState, TheBarHpIsTheBossMonstersHpWithoutItsPercentage) {
  // monster 503 (position 3): 1000 + 50 x (11 - 1) = 1500; its 500 per mille is the battle's.
  const auto [hp, bars] = StrategyData::getStrikeHpCount(config, 7);
  EXPECT_DOUBLE_EQ(hp, 1500);
  EXPECT_EQ(bars, 4);
  // An unknown strike row yields zero HP and zero bars, so a caller that divides by them must
  // check first.
  const auto [noHp, noBars] = StrategyData::getStrikeHpCount(config, 99);
  EXPECT_EQ(noHp, 0);
  EXPECT_EQ(noBars, 0);
  hub.setStrikeDataInfo(config, {strike(4)});
  EXPECT_DOUBLE_EQ(hub.strike_data[0].hp_full, 1500);
  EXPECT_EQ(hub.strike_data[0].hp_strip_full, 4);
}

// Result 1 keeps the chosen attacker and counts the fight; result 2 removes it. The HP left after
// a battle waits in `strike_cur_hp` and `strike_cur_hp_strip` until the result is applied, so both
// must be set before `updataStrikeData` is called.
TEST_F(StrategyState, ABattleResultUpdatesTheChosenAttackerOrRemovesIt) {
  hub.setStrikeDataInfo(config, {strike(4), strike(5)});
  hub.strike_id = 4;
  hub.updataStrikeData(1);
  EXPECT_EQ(hub.strike_data[0].play_times, 1);
  EXPECT_DOUBLE_EQ(hub.strike_data[0].cur_hp, 800) << "nothing pending: the HP stays";

  hub.strike_cur_hp = 500;
  hub.strike_cur_hp_strip = 2;
  hub.updataStrikeData(1);
  EXPECT_DOUBLE_EQ(hub.strike_data[0].cur_hp, 500);
  EXPECT_EQ(hub.strike_data[0].cur_hp_strip, 2);
  // Applying the pending HP also uses it up. The pair goes back to 0 and 1, so the next result
  // does not write the same HP again, possibly to another attacker.
  EXPECT_EQ(hub.strike_cur_hp, 0);
  EXPECT_EQ(hub.strike_cur_hp_strip, 1);

  // Removal shifts the list: attacker 5 moves to index 0, so an index kept from before is no
  // longer valid.
  hub.updataStrikeData(2);
  ASSERT_EQ(hub.strike_data.size(), 1u);
  EXPECT_EQ(hub.strike_data[0].strike_id, 5);
  hub.strike_id = 99;
  hub.updataStrikeData(2);
  hub.removeStrike(99);
  EXPECT_EQ(hub.strike_data.size(), 1u) << "an unknown id changes nothing";
}

// The marks of the rows reached by level and honour are combined into one number, and the point is
// on when it differs from the claimed bits. At level 60 with 500 honour the marks are 1 + 2 + 4 =
// 7, so claimed 3 lights it and claimed 7 does not.
TEST_F(StrategyState, RedPointsCompareTheClaimedBitsWithTheReachedMarks) {
  const auto rows = StrategyData::strikeRewardRows(config);
  struct Case {
    int level;
    std::int64_t honor, claimed;
    bool red;
  };
  for (const Case& c : {Case{10, 0, 0, false}, Case{10, 0, 1, true},  // nothing reached: on exactly when claimed is not 0
                        Case{10, 100, 0, true}, Case{10, 100, 1, false},  // the threshold itself counts
                        Case{10, 300, 1, true}, Case{10, 300, 3, false},
                        Case{59, 500, 3, false},  // the level-60 row is not reachable
                        Case{60, 500, 3, true}, Case{60, 500, 7, false}}) {
    hub.strike_top_data.honor = c.honor;
    hub.strike_top_data.get_reward = c.claimed;
    EXPECT_EQ(hub.checkStrickRewardRedPoint(rows, c.level), c.red) << c.level << " " << c.honor << " " << c.claimed;
  }
  // Honour and claims go back to zero so that the reward part is off and only the attackers can
  // light the point.
  hub.strike_top_data = {};
  hub.setStrikeDataInfo(config, {strike(4, 1)});
  EXPECT_FALSE(hub.checkRedPoint(rows, 10));
  hub.setStrikeDataInfo(config, {strike(4, 1), strike(5, 0)});
  EXPECT_TRUE(hub.checkRedPoint(rows, 10)) << "an attacker never fought";
}

// The record is found by `replayer_id` and gives the left card, then the right one, each as name,
// level and icon. Values the record lacks read as 0, as the left icon and the right level do here.
TEST_F(StrategyState, TheChosenRecordGivesItsCardsAndAnUnknownOneNothing) {
  app::PvpReplayServerRecord record;
  record.replayer_id = 8;
  record.left_name = "甲";
  record.left_level = 20;
  record.right_name = "乙";
  record.right_icon = 6;
  hub.setReplayerData({record});
  hub.replayer_id = 9;
  EXPECT_FALSE(hub.getReplayerRoleData());
  hub.replayer_id = 8;
  const auto cards = hub.getReplayerRoleData();
  ASSERT_TRUE(cards);
  EXPECT_EQ(cards->first, (app::StrategyPlayerCard{"甲", 20, 0}));
  EXPECT_EQ(cards->second, (app::StrategyPlayerCard{"乙", 0, 6}));
}

// The new day clears honour and claimed marks but leaves the crystals, here 3. Events go through
// the callback passed in, so the test can record their names and compare the order as well.
TEST_F(StrategyState, TheDailyResetZeroesHonourAndClaimsThenTellsInOrder) {
  hub.strike_top_data = {3, 400, 77, 5};
  std::vector<std::string> fired;
  hub.resetStrickDataByDay([&](const char* event) { fired.emplace_back(event); });
  EXPECT_EQ(hub.strike_top_data.honor, 0);
  EXPECT_EQ(hub.strike_top_data.get_reward, 0);
  EXPECT_EQ(hub.strike_top_data.crystal, 3);
  EXPECT_EQ(fired, (std::vector<std::string>{"crystalChange", "StrikeRewardCallback"}));
}

// 5 January 2026 00:00:00 UTC+8 was a Monday.
constexpr std::int64_t kMondayMidnight = 1767542400;
constexpr std::int64_t kDay = 86400;

// Gates exist on Monday, Wednesday and Friday only. On the other days the type is 0, yet the stage
// still falls back to the one of row 16 and the level to 40, a value that is in no fixture row. A
// caller must therefore use the type, not the stage, to tell whether there is a gate.
TEST_F(StrategyState, TheGateFollowsTheServerWeekday) {
  EXPECT_EQ(WorldBossData::serverWeekday(kMondayMidnight), 1);
  EXPECT_EQ(WorldBossData::serverWeekday(kMondayMidnight - 1), 7) << "23:59:59 of the Sunday before";
  struct Case {
    int weekday, type, stage, level;
  };
  for (const Case& c : {Case{1, 16, 60001, 30}, Case{2, 0, 60001, 40}, Case{3, 17, 60002, 32}, Case{4, 0, 60001, 40},
                        Case{5, 18, 60003, 34}, Case{6, 0, 60001, 40}, Case{7, 0, 60001, 40}}) {
    EXPECT_EQ(WorldBossData::getTollgateType(c.weekday), c.type) << c.weekday;
    EXPECT_EQ(WorldBossData::getCurrentTollgateID(config, c.weekday), c.stage) << c.weekday;
    EXPECT_EQ(WorldBossData::getWorldBossOpenLevel(config, c.weekday), c.level) << c.weekday;
  }
}

// Fights left are the free ones plus the bought ones minus those played: 4 + 2 - 5 = 1. The second
// fill has 3 free and none bought against the 5 kept from before, hence -2.
TEST_F(StrategyState, FillingTakesTheGateRowTheStageCountAndTheVipRowWhenThere) {
  WorldBossData boss;
  boss.setWorldBossData({150, 1, 2}, config, {.weekday = 3, .stagePlayTimes = 5, .vipLevel = 3});
  EXPECT_EQ(boss.score, 150);
  EXPECT_EQ(boss.rewarded, 1);
  EXPECT_EQ(boss.free_times, 4);
  EXPECT_EQ(boss.play_times, 5);
  EXPECT_EQ(boss.max_buy_times, 6);
  EXPECT_EQ(boss.getRemainsBattleTimes(), 1);
  // No stage record, a VIP row without the column: both keep their values.
  boss.setWorldBossData({150, 1, 0}, config, {.weekday = 2, .stagePlayTimes = std::nullopt, .vipLevel = 0});
  EXPECT_EQ(boss.free_times, 3) << "row 16 stands in on a day without a gate";
  EXPECT_EQ(boss.play_times, 5);
  EXPECT_EQ(boss.max_buy_times, 6);
  EXPECT_EQ(boss.getRemainsBattleTimes(), -2) << "fights left may fall below 0";

  const auto rows = WorldBossData::rewardRows(config);
  // A score of 250 reaches marks 1 and 2, together 3, so claimed 1 leaves one to collect. The
  // third row asks for no score but for level 99, so it must not count at level 10.
  boss.score = 250;
  boss.rewarded = 1;
  EXPECT_TRUE(boss.checkRewardRedPoint(rows, 10));
  boss.rewarded = 3;
  EXPECT_FALSE(boss.checkRewardRedPoint(rows, 10)) << "every reachable reward claimed";
}

// `init` decides whether the panel shows, and `changePanelState` records that the gate was seen
// together with the time. The process id in the file name keeps parallel runs apart, and removing
// the file first makes sure that no keys are left over.
TEST_F(StrategyState, ThePanelShowsOnTheFirstLoginOfANewWeekdayUntilTheGateWasSeen) {
  const auto file = std::filesystem::temp_directory_path() / ("strategy_panel_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  engine::KeyValueStore storage(file.string());
  WorldBossData boss;
  // Turned off beforehand, so that only `init` can have switched it on.
  boss.show_panel = false;
  boss.init(storage, kMondayMidnight + 13 * 3600);
  EXPECT_TRUE(boss.show_panel) << "no stored keys";

  boss.changePanelState(storage, kMondayMidnight + 13 * 3600);
  EXPECT_FALSE(boss.show_panel);
  const double stored = storage.getDouble(WorldBossData::kEnterTimeKey, 0);
  // The clock is an hour later, so a second write would change the stored time.
  boss.changePanelState(storage, kMondayMidnight + 14 * 3600);
  EXPECT_EQ(storage.getDouble(WorldBossData::kEnterTimeKey, 0), stored) << "it acts once";

  struct Case {
    std::int64_t login;
    bool shown;
  };
  // Only the weekdays are compared, not the dates, so a login exactly a week later does not bring
  // the panel back.
  for (const Case& c : {Case{kMondayMidnight + 20 * 3600, false},     // later the same day
                        Case{kMondayMidnight + 7 * kDay + 3600, false},  // the same weekday a week later counts as today
                        Case{kMondayMidnight + 2 * kDay, true}}) {     // Wednesday
    boss.init(storage, c.login);
    EXPECT_EQ(boss.show_panel, c.shown) << c.login;
  }
  std::filesystem::remove(file);
}

// The device store is outside input: a stored entry time that is not a number of the epoch to
// the year 9999 counts as absent (today), so the stored flag applies; one inside is read.
TEST_F(StrategyState, AStoredEntryTimeOutOfRangeCountsAsAbsent) {
  const auto file = std::filesystem::temp_directory_path() / ("strategy_enter_" + std::to_string(::getpid()) + ".json");
  const std::int64_t now = kMondayMidnight + 13 * 3600;
  struct Case {
    double stored;
    bool read;  // a Thursday (0) or a Friday (the last second of 9999): not today, the panel shows
  };
  // The edges are tried one step apart. The range must be checked before converting to an integer:
  // 1e300 and infinity do not fit 64 bits, and the value near 9.2e18 just fits but would overflow
  // once the UTC+8 offset is added. NaN fails every comparison, so a check for "too low or too
  // high" alone would let it pass.
  for (const Case& c : {Case{0, true}, Case{-1, false}, Case{253402300799.0, true}, Case{253402300800.0, false},
                        Case{9.2233720368547748e18, false}, Case{1e300, false}, Case{-1e300, false},
                        Case{std::numeric_limits<double>::quiet_NaN(), false}, Case{std::numeric_limits<double>::infinity(), false}}) {
    // Each case starts from an empty store, so no key of the case before can answer for it.
    std::filesystem::remove(file);
    engine::KeyValueStore storage(file.string());
    // With the stored flag off, the panel can show only because the stored time was read and falls
    // on another weekday.
    storage.setBool(WorldBossData::kShowPanelKey, false);
    storage.setDouble(WorldBossData::kEnterTimeKey, c.stored);
    WorldBossData boss;
    boss.init(storage, now);
    EXPECT_EQ(boss.show_panel, c.read) << c.stored;
    // The cast runs only for values in range, since converting the others would be undefined.
    EXPECT_EQ(WorldBossData::storedEnterTime(c.stored, now), c.read ? static_cast<std::int64_t>(c.stored) : now) << c.stored;
  }
  std::filesystem::remove(file);
}

}  // namespace
