// The tower record's rules and the decisions the tower screens take from it, on a small tower of
// three chapters: chapter 1 floors 1-4, chapter 2 floors 5-8, chapter 3 floors 9-10.
#include "app/base/Language.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/records/tower/TowerRules.h"

#include "app/DataFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using app::TowerData;

// The map is built once, on the first call, and handed out by reference to each fixture. A floor's
// config_id runs on through the whole tower while its tower_id starts again at 1 in each chapter:
// floor 10 is chapter 3's tower_id 2. A chapter's max_tower_id is the config_id of its last floor,
// so the chapter rows and floor rows have to be changed together.
const std::map<std::string, std::string>& tables() {
  static const std::map<std::string, std::string> files{
      {"st_tower_chapter.json", R"([
        {"config_id": 1, "max_tower_id": 4, "tower_num": 4, "max_star": 6},
        {"config_id": 2, "max_tower_id": 8, "tower_num": 4, "max_star": 6},
        {"config_id": 3, "max_tower_id": 10, "tower_num": 2, "max_star": 3}])"},
      {"st_tower.json", R"([
        {"config_id": 1, "tower_chapter_id": 1, "tower_id": 1, "type": 1, "win_type2": 2, "win_value": 500},
        {"config_id": 2, "tower_chapter_id": 1, "tower_id": 2, "type": 2, "win_type2": 3, "win_value": 2},
        {"config_id": 3, "tower_chapter_id": 1, "tower_id": 3, "type": 3, "win_type2": 1, "win_value": 10},
        {"config_id": 4, "tower_chapter_id": 1, "tower_id": 4, "type": 1, "win_type2": 4, "win_value": 0},
        {"config_id": 5, "tower_chapter_id": 2, "tower_id": 1, "type": 1},
        {"config_id": 6, "tower_chapter_id": 2, "tower_id": 2, "type": 2},
        {"config_id": 7, "tower_chapter_id": 2, "tower_id": 3, "type": 2},
        {"config_id": 8, "tower_chapter_id": 2, "tower_id": 4, "type": 1},
        {"config_id": 9, "tower_chapter_id": 3, "tower_id": 1, "type": 1},
        {"config_id": 10, "tower_chapter_id": 3, "tower_id": 2, "type": 1}])"},
      {"st_vip_function.json", R"([
        {"function_id": 4, "vip_level": 0, "function_value": 2},
        {"function_id": 4, "vip_level": 1, "function_value": 5}])"},
      {"st_const_data.json", R"([{"key": "price_brimhold", "value": "50,80"}])"},
  };
  return files;
}

// Filled by position, so the order of the fields matters: {2, 6, 8, 8} is chapter 2 with six
// stars, climbed to floor 8 and three-starred to floor 8. Both floors are config_ids counted
// through the whole tower, and a max3Star of 0 means no floor has three stars.
struct ChapterSent {
  int id, stars, maxFloor, max3Star;
};

class TowerDataTest : public ::testing::Test {
 protected:
  // The model and the tower both take config, which its own initialiser has filled before this
  // body runs. The tower is bound to role data that the model owns, so the model must exist first.
  // EXPECT is used since an ASSERT cannot return from a constructor.
  TowerDataTest() {
    model = std::make_unique<app::DyDataManager>(config);
    tower.bind(config, &model->roleData());
    EXPECT_TRUE(texts.load(R"({"tower": {"ConditionsDescribed": {"1": "%d回合內", "2": "生命%d", "3": "陣亡%d", "4": "全滅"}}})", nullptr));
  }
  // A record naming the running chapter and floor (0, 0: none) and the chapters played.
  void take(std::vector<ChapterSent> chapters, int running = 0, int floor = 0) {
    pro_tower::SGetTowerInfo message;
    auto* record = message.mutable_tower();
    record->set_current_chapter(running);
    record->set_current_tower(floor);
    for (const ChapterSent& c : chapters) {
      auto* sent = record->add_chapter_data();
      sent->set_tower_chapter_id(c.id);
      sent->set_chapter_max_star(c.stars);
      sent->set_max_tower_id(c.maxFloor);
      sent->set_max_3star_tower_id(c.max3Star);
      // The two claim states sent here are 1 and 0. Both differ from 2, the state expected for
      // chapters that a record leaves out, so the two sorts of chapter can be told apart.
      sent->set_chapter_award_rewarded(1);
      sent->set_chapter_star_award_rewarded(0);
    }
    // Several tests call this in a loop on one tower, so the earlier record is dropped before the
    // next is set.
    tower.reset();
    tower.setTowerData(message, config);
  }

  // Members are destroyed in reverse order: the tower goes before the model whose role data it was
  // bound to, and config goes last. Keep this order when adding members.
  app::ConfigData config = app::test::configWith(tables());
  std::unique_ptr<app::DyDataManager> model;
  app::Language texts;
  TowerData tower;
};

// The open chapter moves on once the best floor reaches the chapter's max_tower_id: floor 3 of 4
// keeps chapter 1 open, floor 4 opens chapter 2. The history stays with the highest chapter that
// has stars, so chapter 2 with 0 stars and floor 5 still leaves chapter 1, floor 4.
TEST_F(TowerDataTest, OpenAndHistoryChaptersFollowTheStarredChapters) {
  struct Case {
    const char* what;
    std::vector<ChapterSent> sent;
    int open, history, historyFloor;
  } cases[] = {
      {"nothing played", {}, 1, 0, 0},
      {"chapter 1 part-way", {{1, 3, 3, 1}}, 1, 1, 3},
      {"chapter 1 climbed to its last floor opens chapter 2", {{1, 3, 4, 1}}, 2, 1, 4},
      {"order of the record does not matter", {{2, 2, 6, 0}, {1, 6, 4, 4}}, 2, 2, 6},
      {"a chapter without stars opens nothing", {{1, 2, 4, 0}, {2, 0, 5, 0}}, 2, 1, 4},
      {"the last chapter climbed stays the last", {{3, 3, 10, 9}}, 3, 3, 10},
  };
  for (const Case& c : cases) {
    take(c.sent);
    EXPECT_EQ(tower.getCurMaxChapter(), c.open) << c.what;
    EXPECT_EQ(tower.getHistoryMaxChapter(), c.history) << c.what;
    EXPECT_EQ(tower.getHistoryMaxTollgate(), c.historyFloor) << c.what;
  }
  take({});
  // The record is empty here, so the three chapters come from the table's rows.
  ASSERT_EQ(tower.chapters().size(), 3u);
  EXPECT_EQ(tower.getChapterRewardState(2), 2) << "chapters the record leaves out have nothing to claim yet";
  EXPECT_EQ(tower.getChapterStarRewardState(3), 2);
}

// A chapter is entered on the floor after the last one of the chapter before: 4 + 1 = 5 for
// chapter 2 and 8 + 1 = 9 for chapter 3.
TEST_F(TowerDataTest, FloorsAdvanceWithinTheirChapterOnly) {
  struct Case {
    int chapter, entersOn;
  } cases[] = {{1, 1}, {2, 5}, {3, 9}};
  for (const Case& c : cases) {
    take({{1, 6, 4, 4}, {2, 6, 8, 8}});
    tower.resetGoTower(c.chapter);
    EXPECT_EQ(tower.getCurTollgateId(), c.entersOn) << "chapter " << c.chapter;
    EXPECT_EQ(tower.getCurChapter(), c.chapter);
  }
  tower.resetGoTower(1);
  // Entered on floor 1, three steps reach floor 4, which is the chapter's max_tower_id. The fourth
  // step must stay there and not run into chapter 2's floor 5.
  for (int expected : {2, 3, 4, 4}) {
    tower.setNextTollgateId();
    EXPECT_EQ(tower.getCurTollgateId(), expected) << "the chapter's last floor does not move on";
  }
  EXPECT_TRUE(tower.isTheLast());
}

// A floor sweeps while it lies below the best three-star floor. Standing on that floor is too
// late, except on a chapter's first floor: 1 of 1 and 5 of 5 sweep, 3 of 3 does not.
TEST_F(TowerDataTest, SweepRule) {
  struct Case {
    const char* what;
    int chapter, floor, max3Star;
    bool sweeps;
  } cases[] = {
      {"below the best three-star floor", 1, 2, 3, true},
      {"on the best three-star floor", 1, 3, 3, false},
      {"first floor of chapter 1 as its only three-star floor", 1, 1, 1, true},
      {"first floor of another chapter as its only three-star floor", 2, 5, 5, true},
      {"the chapter's last floor never", 1, 4, 4, false},
      {"nothing three-starred", 2, 6, 0, false},
  };
  for (const Case& c : cases) {
    // The case's floor is used twice, as the best floor climbed and as the floor the run stands
    // on.
    take({{c.chapter, 3, c.floor, c.max3Star}}, c.chapter, c.floor);
    EXPECT_EQ(tower.isCanSweeping(), c.sweeps) << c.what;
    EXPECT_EQ(tower.isCanskip(), c.sweeps) << c.what;
  }
  // Floor 2 below three-star floor 3 would allow a skip if the chapter were running, so the
  // missing run alone decides.
  take({{1, 3, 2, 3}});
  EXPECT_FALSE(tower.isCanskip()) << "no skip while no chapter runs";
}

// The number shown is not the table's win_value in every case. Type 2 holds tenths of a percent,
// so 500 becomes 50, and the percent sign is added to the format's text. Type 3 shows one more
// than its value, 2 becoming 3. Type 1 shows its 10 unchanged and type 4 takes no number.
TEST_F(TowerDataTest, WinConditionTexts) {
  struct Case {
    int floor;
    const char* text;
  } cases[] = {{1, "生命50%"}, {2, "陣亡3"}, {3, "10回合內"}, {4, "全滅"}};
  for (const Case& c : cases) {
    take({}, 1, c.floor);
    tower.setCurConditionsDescribed(texts);
    EXPECT_EQ(tower.getCurConditionsDescribed(), c.text) << "floor " << c.floor;
  }
}

TEST_F(TowerDataTest, StarsBuffsTriesAndTheSummary) {
  take({{1, 3, 3, 1}}, 1, 1);
  // Stars go to two counts at once, 3 + 2 = 5 in each: those of the run, and those left to spend
  // on buffs.
  tower.addStar(3);
  tower.addStar(2);
  EXPECT_EQ(tower.getCurChapterStar(), 5);
  EXPECT_EQ(tower.getTowerBufstar(), 5);
  tower.setbuff_star(1);
  EXPECT_EQ(tower.getCurChapterStar(), 5) << "spending buff stars keeps the run's stars";

  EXPECT_EQ(tower.getRemainingNumber(), 0) << "a record without the field has no tries";
  // Tries left to buy are the VIP level's function_value less those bought: 2 - 0 at level 0. The
  // price is the list's entry at the number already bought, 50 for the first.
  EXPECT_EQ(tower.getRemainingBuyTimes(), 2);
  EXPECT_EQ(tower.nextTryPrice(), 50);
  tower.setTowerTimes(1);
  EXPECT_EQ(tower.getRemainingNumber(), 1);
  EXPECT_EQ(tower.getBuyTimes(), 1);
  EXPECT_EQ(tower.nextTryPrice(), 80);
  // Each setTowerTimes call counts one more purchase, so two are now bought. VIP level 1 then
  // leaves 5 - 2 = 3 to buy, yet the price list has just two entries, so there is no third price.
  tower.setTowerTimes(0);
  model->roleData().state().vip_info.vip_level = 1;
  EXPECT_EQ(tower.getRemainingBuyTimes(), 3);
  EXPECT_FALSE(tower.nextTryPrice().has_value()) << "past the price list a try cannot be bought";

  pro_tower::TowerFinishResult result;
  result.set_tower_num(3);
  tower.setAllRewards(result);
  EXPECT_TRUE(tower.isShowAllRewards());
  // The result names no chapter, so the 1 is taken from the run the tower still holds.
  EXPECT_EQ(tower.getallRewardChapter(), 1) << "kept before the new record ends the run";
  EXPECT_EQ(tower.curTowerNumber(), 4);
  tower.resetAllRewards();
  EXPECT_FALSE(tower.isShowAllRewards());
}

TEST_F(TowerDataTest, OfferCountsOnlyWithAnId) {
  pro_tower::TowerInfo record;
  // The mutable accessor creates the offer inside the record, so the offer is present and its id
  // of 0 alone makes it count as none.
  record.mutable_random_reward()->set_random_reward_id(0);
  tower.setTowerData(record);
  EXPECT_FALSE(tower.ishaveRandom_reward());
  record.mutable_random_reward()->set_random_reward_id(2);
  tower.setTowerData(record);
  EXPECT_TRUE(tower.hasOpenOffer());
  tower.SuccessReceiveRandomewardState();
  // Buying keeps the offer in the record but closes it, so the two questions give different
  // answers from here on.
  EXPECT_TRUE(tower.ishaveRandom_reward());
  EXPECT_FALSE(tower.hasOpenOffer());
}

// The cases follow the order of the checks: a running chapter wins over having no tries, and a
// closed chapter is refused although a try is left. An offer or a purchase is asked about after
// those.
TEST_F(TowerDataTest, EntryRuleInOrder) {
  using app::TowerEntry;
  struct Case {
    const char* what;
    int running, selected, tries, bought;
    bool offer;
    TowerEntry entry;
  } cases[] = {
      {"the running chapter resumes without tries", 2, 2, 0, 2, false, TowerEntry::Resume},
      {"above the open chapter", 0, 3, 1, 0, false, TowerEntry::NeedPassFront},
      {"tries left enter", 0, 1, 1, 0, false, TowerEntry::Enter},
      {"tries left with an unbought offer ask first", 0, 2, 1, 0, true, TowerEntry::AskOfferFirst},
      {"another chapter running still enters (refused with its toast)", 2, 1, 1, 0, false, TowerEntry::Enter},
      {"no try left, one to buy", 0, 1, 0, 0, false, TowerEntry::AskBuy},
      {"no try left, the price list ends", 0, 1, 0, 2, false, TowerEntry::NoChallengeNum},
  };
  for (const Case& c : cases) {
    pro_tower::SGetTowerInfo message;
    auto* record = message.mutable_tower();
    record->set_current_chapter(c.running);
    record->set_current_tower(c.running == 0 ? 0 : 5);
    record->set_today_remain_enter_times(c.tries);
    // Two bought tries use up both VIP level 0's allowance of 2 and the two prices, which is what
    // the last case needs.
    record->set_today_buy_enter_times(c.bought);
    if (c.offer) record->mutable_random_reward()->set_random_reward_id(1);
    auto* chapter = record->add_chapter_data();
    chapter->set_tower_chapter_id(1);
    chapter->set_chapter_max_star(3);
    // Floor 4 is chapter 1's last, so chapter 2 is the highest open one and selecting chapter 3 is
    // refused.
    chapter->set_max_tower_id(4);
    tower.reset();
    tower.setTowerData(message, config);
    EXPECT_EQ(decideTowerEntry(tower, c.selected), c.entry) << c.what;
  }
}

TEST_F(TowerDataTest, SweepStartRulesAndTheDiamondCost) {
  using app::SweepStart;
  const std::vector<long long> prices{20, 40, 60};
  // Chapter 2 three-starred to floor 8: chest floors 6 and 7 lie ahead.
  take({{1, 6, 4, 4}, {2, 6, 8, 8}});
  EXPECT_EQ(sweepDiamondCost(tower, 2, 2, prices), 2 * (20 + 40)) << "from the chapter's first floor";
  // The last two arguments are the cost and the diamonds held: 121 against 120 is refused, while
  // 60 against 60 further down is enough.
  EXPECT_EQ(decideSweepStart(tower, 2, true, 121, 120), SweepStart::NotEnoughDiamond);
  EXPECT_EQ(decideSweepStart(tower, 2, false, 121, 120), SweepStart::AskBuy) << "without automatic chests the cost is no bar";
  take({{1, 6, 4, 4}, {2, 6, 8, 8}}, 2, 7);
  // Floor 7 is still to be played, so its two chests count and floor 6 behind it does not: one
  // floor at 20 + 40.
  EXPECT_EQ(sweepDiamondCost(tower, 2, 2, prices), 20 + 40) << "from the current floor of the running chapter";
  EXPECT_EQ(decideSweepStart(tower, 2, true, 60, 60), SweepStart::StartRunning);
  take({{1, 6, 4, 4}, {2, 6, 8, 8}}, 2, 8);
  EXPECT_EQ(decideSweepStart(tower, 2, false, 0, 0), SweepStart::NoSweeping) << "already on the best three-star floor";
  take({{1, 6, 4, 4}}, 0, 0);
  tower.setTowerTimes(1);
  EXPECT_EQ(decideSweepStart(tower, 1, false, 0, 0), SweepStart::Enter);
  EXPECT_EQ(decideSweepStart(tower, 3, false, 0, 0), SweepStart::NoSweeping) << "chapter 3 has no three-star floor";

  EXPECT_EQ(app::hiddenChestLimit(5, prices.size()), 3) << "never more chests than prices";
  EXPECT_EQ(app::hiddenChestLimit(0, prices.size()), 0);
  // The price is looked up by the number of chests already opened, counted from 0: after two the
  // third costs 60, and after three there is no price.
  EXPECT_EQ(app::hiddenChestPrice(prices, 2), 60);
  EXPECT_FALSE(app::hiddenChestPrice(prices, 3).has_value());
}

}  // namespace
