// The elite screens' decisions over a small campaign: elite chapter 1 with four stages and a
// hidden one (stage 41002 has a chest), chapter 2 with two stages, chapter 3 from level 50.
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Elite/EliteRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/Tollgate/EliteStageDialog.h"
#include "app/screens/Tollgate/TollgateFirstkillInfoLayer.h"

#include "app/DataFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

namespace {

using app::DyTollgate;
using Challenge = app::TollgateEliteMessageLayer::Challenge;
namespace elite = app::elite;

// Built on the first call and shared by the tests, which do not change it. A lair row ties a stage
// to its chapter. Stage 41005 is the hidden one: type 3, one fight, no energy, and 41004 as the
// stage before it. The extra_reward of 41002 gives that stage its chest.
const std::map<std::string, std::string>& tables() {
  static const std::map<std::string, std::string> files{
      {"st_chapter.json", R"([
        {"config_id": 20001, "enter_level": 1, "need_star_1": 12},
        {"config_id": 20002, "enter_level": 1, "need_star_1": 6},
        {"config_id": 20003, "enter_level": 50, "need_star_1": 3}])"},
      {"st_lair.json", R"([
        {"config_id": 10101, "chapter_id": 20001, "start_tollgate": 41001, "tollgate_num": 1},
        {"config_id": 10102, "chapter_id": 20001, "start_tollgate": 41002, "tollgate_num": 1},
        {"config_id": 10103, "chapter_id": 20001, "start_tollgate": 41003, "tollgate_num": 1},
        {"config_id": 10104, "chapter_id": 20001, "start_tollgate": 41004, "tollgate_num": 1},
        {"config_id": 21101, "chapter_id": 20001, "start_tollgate": 41005, "tollgate_num": 1},
        {"config_id": 10111, "chapter_id": 20002, "start_tollgate": 41011, "tollgate_num": 1},
        {"config_id": 10112, "chapter_id": 20002, "start_tollgate": 41012, "tollgate_num": 1},
        {"config_id": 10121, "chapter_id": 20003, "start_tollgate": 41021, "tollgate_num": 1}])"},
      {"st_tollgate.json", R"([
        {"config_id": 41001, "tollgate_type": 2, "battle_times": 3, "energy": 10},
        {"config_id": 41002, "tollgate_type": 2, "battle_times": 3, "energy": 10, "extra_reward": 5},
        {"config_id": 41003, "tollgate_type": 2, "battle_times": 3, "energy": 10},
        {"config_id": 41004, "tollgate_type": 2, "battle_times": 3, "energy": 10},
        {"config_id": 41005, "tollgate_type": 3, "battle_times": 1, "energy": 0, "pre_tollgate_id": 41004},
        {"config_id": 41011, "tollgate_type": 2, "battle_times": 3, "energy": 10},
        {"config_id": 41012, "tollgate_type": 2, "battle_times": 3, "energy": 10},
        {"config_id": 41021, "tollgate_type": 2, "battle_times": 3, "energy": 10},
        {"config_id": 40003, "tollgate_type": 1, "battle_times": 5, "energy": 6, "icon_id": 5},
        {"config_id": 45001, "tollgate_type": 13, "icon_id": 7},
        {"config_id": 45002, "tollgate_type": 14, "icon_id": 7},
        {"config_id": 45003, "tollgate_type": 15, "icon_id": 7}])"},
      {"st_vip_function.json", R"([{"function_id": 2, "vip_level": 0, "function_value": 4}])"},
      {"st_const_data.json", R"([{"key": "max_elite_tollgate_number", "value": "3"}])"},
  };
  return files;
}

// Holds client records alone, with no scene and no server: the rules are called directly on a
// DyTollgate bound to the small tables and to the model's role data.
class EliteRules : public ::testing::Test {
 protected:
  EliteRules() {
    // The model comes first because bind needs its role data. Level 30 lies between the level 1 of
    // chapters 1 and 2 and the level 50 of chapter 3, and 100 energy pays for ten elite fights at
    // 10 each.
    model = std::make_unique<app::DyDataManager>(config);
    tollgate.bind(config, model->roleData());
    player().level = 30;
    player().energy = 100;
  }
  app::PlayerInfo& player() { return model->roleData().player_info(); }
  // Records a win with conditions 1 to stars met. Winning a stage again with more stars raises its
  // count, which the card test uses to bring 41002 from 2 stars to 3.
  void win(int stage, int stars) {
    std::vector<app::StarEntry> list;
    for (int i = 1; i <= stars; ++i) list.push_back({i, false});
    tollgate.tollgateChange(stage, list);
  }
  // Wins the four open stages with 4 x 3 = 12 stars, the chapter's need_star_1. The hidden stage
  // stays unwon, and chapter 2 opens without it.
  void winChapterOne() {
    for (int stage : {41001, 41002, 41003, 41004}) win(stage, 3);
  }

  // Declared before the model and the tollgate records, so it is built before both and destroyed
  // after them; both are handed a reference to it.
  app::ConfigData config = app::test::configWith(tables());
  std::unique_ptr<app::DyDataManager> model;
  DyTollgate tollgate;
};

TEST_F(EliteRules, TheCarouselStartsOnTheFurthestOpenChapterOrOnTheChapterJustFought) {
  struct Case {
    const char* what;
    int chaptersWon;
    int level;
    int maxChapters;
    int fought;
    // Holds the furthest open chapter first and the chapter in the middle second. {2, 1} means
    // that two chapters are open while the first one is shown.
    elite::CarouselStart expected;
  };
  // The fought stage moves the middle card and leaves the open range alone: 41003 lies in chapter
  // 1, so {2, 2} becomes {2, 1}. In the last case three chapters would be open, but with two
  // configured both numbers stop at 2.
  const Case cases[] = {
      {"only the first chapter open", 0, 30, 3, 0, {1, 1}},
      {"the first chapter won opens the second", 1, 30, 3, 0, {2, 2}},
      {"an elite battle puts its chapter in the middle", 1, 30, 3, 41003, {2, 1}},
      {"so does a hidden one", 1, 30, 3, 41005, {2, 1}},
      {"a main-line stage does not", 1, 30, 3, 40003, {2, 2}},
      {"below a chapter's level it stays closed", 2, 30, 3, 0, {2, 2}},
      {"from that level it opens", 2, 50, 3, 0, {3, 3}},
      {"an open chapter above the configured ones starts on the last", 2, 50, 2, 0, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset the wins of one case would open chapters in the next. Chapter 2 is then
    // won with one star per stage, which is enough to open chapter 3 once the level allows it.
    tollgate.reset();
    if (c.chaptersWon >= 1) winChapterOne();
    if (c.chaptersWon >= 2) win(41011, 1), win(41012, 1);
    player().level = c.level;
    tollgate.current_tollgate_id = c.fought;
    const auto start = elite::carouselStart(tollgate, config, c.maxChapters);
    EXPECT_EQ(start.usable, c.expected.usable);
    EXPECT_EQ(start.current, c.expected.current);
  }
}

TEST_F(EliteRules, CardsShowTheRowEndsTheLockedChapterStarsAndMarks) {
  // The arguments after the records are the card's chapter, the furthest open chapter and the
  // number of configured ones. Cards 0 and 4 lie on either side of chapters 1 to 3 and stay empty,
  // so the end chapters can stand in the middle.
  EXPECT_TRUE(elite::cardLook(tollgate, 0, 1, 3).empty) << "nothing before the first chapter";
  EXPECT_TRUE(elite::cardLook(tollgate, 4, 1, 3).empty) << "nothing after the last configured one";
  const auto locked = elite::cardLook(tollgate, 2, 1, 3);
  EXPECT_TRUE(locked.locked);
  EXPECT_FALSE(locked.counting) << "a locked card shows no count";
  auto first = elite::cardLook(tollgate, 1, 1, 3);
  EXPECT_FALSE(first.locked);
  EXPECT_TRUE(first.counting);
  EXPECT_EQ(first.need, 12);
  EXPECT_FALSE(first.redMark);

  win(41001, 3);
  win(41002, 2);
  first = elite::cardLook(tollgate, 1, 1, 3);
  // 3 stars from 41001 and 2 from 41002 make 5 of the 12 needed. The red mark therefore comes from
  // the stage chest alone, and it goes once that chest is marked as taken.
  EXPECT_EQ(first.stars, 5);
  EXPECT_TRUE(first.redMark) << "stage 41002's chest can be claimed";
  tollgate.setOtherBoxState(41002);
  EXPECT_FALSE(elite::cardLook(tollgate, 1, 1, 3).redMark);

  win(41003, 3);
  win(41004, 3);
  // The second win of 41002 lifts the sum from 11 to 12. The count then gives way to the perfect
  // mark, and the chapter's star chest brings the red mark back.
  win(41002, 3);
  first = elite::cardLook(tollgate, 1, 2, 3);
  EXPECT_TRUE(first.perfect);
  EXPECT_FALSE(first.counting);
  EXPECT_TRUE(first.redMark) << "all stars: the star chest waits";
  EXPECT_TRUE(first.hiddenBadge) << "the hidden stage is open and not won";
  // Two things are settled here: taking the star chest removes the red mark, and winning the
  // hidden stage removes its badge.
  tollgate.setChapterRewardDataIndex(20001, 1);
  win(41005, 1);
  first = elite::cardLook(tollgate, 1, 2, 3);
  EXPECT_FALSE(first.redMark);
  EXPECT_FALSE(first.hiddenBadge);
}

TEST_F(EliteRules, TheHiddenRowComesWithTheFourthStagesWin) {
  EXPECT_EQ(elite::shownStages(tollgate, 20001), (std::vector<int>{41001, 41002, 41003, 41004}));
  EXPECT_EQ(elite::shownStages(tollgate, 20002), (std::vector<int>{41011, 41012})) << "a chapter of two lairs";
  // One star on 41004 is enough, and stages 41001 to 41003 are not won here: the hidden row hangs
  // on its pre_tollgate_id alone.
  win(41004, 1);
  EXPECT_EQ(elite::shownStages(tollgate, 20001), (std::vector<int>{41001, 41002, 41003, 41004, 41005}));
}

TEST_F(EliteRules, RowsShowStarsGreyChestsTheMarkerAndWhatATapOpens) {
  using Tap = elite::RowTap;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> won;  // stage, stars
    int row;
    int stage;
    // The values stand for stars, open, grey, chest, marker and tap, in that order.
    elite::RowLook expected;
  };
  // The marker sits on the open stage that is next to be won: on row 1 with no wins, on row 3
  // after 41001 and 41002. The hidden stage gets no marker and shows 0 stars even when it was won
  // with 3, and after its win a tap gives a toast in place of a second fight.
  const std::vector<Case> cases{
      {"the first stage, not won yet", {}, 1, 41001, {0, true, false, false, true, Tap::EliteDialog}},
      {"a stage not open yet", {}, 2, 41002, {0, false, true, false, false, Tap::None}},
      {"a won stage with its chest", {{41001, 3}, {41002, 2}}, 2, 41002, {2, true, false, true, false, Tap::EliteDialog}},
      {"the stage after the last won carries the marker", {{41001, 3}, {41002, 2}}, 3, 41003,
       {0, true, false, false, true, Tap::EliteDialog}},
      {"the hidden stage open: no stars, its own dialog", {{41001, 1}, {41002, 1}, {41003, 1}, {41004, 1}}, 5, 41005,
       {0, true, false, false, false, Tap::HiddenDialog}},
      {"the hidden stage won: grey, a toast", {{41001, 1}, {41002, 1}, {41003, 1}, {41004, 1}, {41005, 3}}, 5, 41005,
       {0, true, true, false, false, Tap::FinishedToast}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tollgate.reset();
    for (auto [stage, stars] : c.won) win(stage, stars);
    // Asked once for the chapter and passed in, so the row's look does not have to work out for
    // itself whether the hidden stage is open.
    const bool hiddenOpen = tollgate.haveHiddenTollgate(20001);
    const auto look = elite::rowLook(tollgate, config, c.row, c.stage, hiddenOpen);
    EXPECT_EQ(look.stars, c.expected.stars);
    EXPECT_EQ(look.open, c.expected.open);
    EXPECT_EQ(look.grey, c.expected.grey);
    EXPECT_EQ(look.chest, c.expected.chest);
    EXPECT_EQ(look.marker, c.expected.marker);
    EXPECT_EQ(look.tap, c.expected.tap);
  }
}

TEST_F(EliteRules, TheChallengeChecksTriesThenEnergyThenTheTutorial) {
  struct Case {
    const char* what;
    int fightsToday;
    int eliteFights;
    std::int64_t energy;
    std::int64_t guide;
    Challenge expected;
  };
  // Two limits count as tries: the stage's battle_times of 3 and the day's elite fights, used up
  // here at 4, the function_value in the tables. A fight costs 10, so 9 energy is too little. With
  // 3 fights used and 0 energy the answer is NoTries, which fixes the order of the checks.
  const Case cases[] = {
      {"tries and energy", 0, 0, 100, 0, Challenge::Start},
      {"the stage's three fights used", 3, 3, 100, 0, Challenge::NoTries},
      {"the day's elite fights used while the stage has tries", 1, 4, 100, 0, Challenge::NoTries},
      {"too little energy", 0, 0, 9, 0, Challenge::NoEnergy},
      {"no tries comes before no energy", 3, 3, 0, 0, Challenge::NoTries},
      {"a tutorial step in force", 0, 0, 100, 12, Challenge::Tutorial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tollgate.reset();
    app::TollgateRecord record;
    record.id = 41001;
    record.times = c.fightsToday;
    // The record is written directly, because a case needs the stage's count and the day's count
    // set apart from each other: 1 and 4, for example, which recorded wins of this one stage would
    // not give.
    tollgate.tollgate_data[41001] = record;
    tollgate.elite_tollgate_times = c.eliteFights;
    player().energy = static_cast<int>(c.energy);
    EXPECT_EQ(app::TollgateEliteMessageLayer::challengeOf(tollgate, 41001, c.guide), c.expected);
  }
}

TEST(EliteConditionText, OnlyConditionsAfterTheFirstTakeTheirParameter) {
  using app::TollgateEliteMessageLayer;
  // The placeholder stays in the text for condition 1 and the 5 is dropped, while condition 2 puts
  // its parameter in.
  EXPECT_EQ(TollgateEliteMessageLayer::conditionText("win %d", 1, 5), "win %d") << "condition 1 is never formatted";
  EXPECT_EQ(TollgateEliteMessageLayer::conditionText("lose at most %d", 2, 1), "lose at most 1");
}

TEST(FirstKillTime, TheKillIsDatedInTheDevicesTimeZone) {
  const char* saved = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv. After the loop the
  // pointer is just compared with null, to tell an unset variable from an empty one.
  const std::string restore = saved != nullptr ? saved : "";
  const std::int64_t kill = 1457165229;  // 2016-03-05 08:07:09 UTC
  // POSIX zone strings count westwards, so JST-9 is nine hours ahead of UTC and EST5 five hours
  // behind: 08:07:09 becomes 17:07:09 and 03:07:09.
  const std::pair<const char*, const char*> cases[] = {{"UTC0", "2016/03/05  08:07:09"},
                                                       {"JST-9", "2016/03/05  17:07:09"},
                                                       {"EST5", "2016/03/05  03:07:09"}};
  for (auto [zone, shown] : cases) {
    setenv("TZ", zone, 1);
    // The C library takes over a changed TZ here. The checks in the loop are EXPECTs, so a failure
    // still reaches the lines that restore the zone for the tests that follow.
    tzset();
    const std::string line = app::TollgateFirstkillInfoLayer::timeLine(kill);
    EXPECT_TRUE(line.ends_with(shown)) << zone << ": " << line;
  }
  if (saved != nullptr) setenv("TZ", restore.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

// A first-kill replay is shown on the stage's own picture, a guild stage's (weekly, normal or
// boss) on the guild battle background.
TEST_F(EliteRules, AFirstKillReplayOfAGuildStageUsesTheGuildBackground) {
  struct Case {
    int stage;
    int background;
  };
  // Stage 40003 uses its own icon_id, 5. The three guild stages have icon_id 7 in the tables and
  // still get 10008, so their type decides before the icon is read.
  for (const Case c : {Case{40003, 5}, Case{45001, 10008}, Case{45002, 10008}, Case{45003, 10008}})
    EXPECT_EQ(app::TollgateFirstkillInfoLayer::replayBackground(config, c.stage), c.background) << c.stage;
}

}  // namespace
