// The controllers outside the registry: when loaded they fill their features' records; the
// live registry leaves their replies without a handler.
#include "ControllerFixture.h"
#include "app/controllers/ActivityCtrl.h"
#include "app/controllers/FriendsCtrl.h"
#include "app/controllers/LeaguesCtrl.h"
#include "app/controllers/ModelsManager.h"
#include "app/controllers/OutsideRegistryCtrl.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Strategy/RemainsData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/hero/DyMaster.h"
#include "packages/proto/ErrorMessage.h"
#include "pro_hero.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_world_boss.pb.h"

using namespace nettest;

namespace {

// Careers reach level 3 at most; a level is full at 100 of every value, the next level needs
// player level 10 times that level.
app::ChurchEnhanceRules rules() {
  app::ChurchEnhanceRules r;
  r.maxLevel = 3;
  r.cap = [](int career, int level) { return app::ChurchEnhance{career, level, 100, 100, 100, 100, 100}; };
  // The level passed in is the one to be reached, not the one held: going from level 1 to 2 asks
  // for player level 20, from 2 to 3 for 30. The career plays no part.
  r.requiredPlayerLevel = [](int, int level) { return 10 * level; };
  return r;
}

// Runs the five controllers against records the tests can read directly. Each record is declared
// before the controller built on it, so it is constructed first and destroyed last; keep that
// order when adding a pair.
class Outside : public ControllerTest {
 protected:
  Outside()
      : church(*context, dyChurch, rules()),
        master(*context, dyMaster),
        remains(*context, remainsData),
        crack(*context, crackData),
        boss(*context, bossData) {
    for (app::Controller* c : std::initializer_list<app::Controller*>{&church, &master, &remains, &crack, &boss}) c->init();
    // Tests compare the whole list of recorded events, so a window opened once too often fails
    // them as surely as one that never opens.
    record({app::QelEvent::OpenRemainsLayer, app::QelEvent::OpenSpaceCrackLayer, app::QelEvent::OpenWorldBossLayer,
            app::QelEvent::WorldBossScoreChange});
  }
  app::DyChurch dyChurch;
  app::DyMaster dyMaster;
  app::RemainsData remainsData;
  app::SpaceCrackData crackData;
  app::WorldBossData bossData;
  app::ChurchCtrl church;
  app::MasterCtrl master;
  app::RemainsCtrl remains;
  app::SpaceCrackCtrl crack;
  app::WorldBossCtrl boss;
};

// Builds a reply whose player ids give away each team's position: team i carries id 100 + i. The
// teams lie in rows of ten, one row after another, so stage index s takes teams s, s + 10 and s +
// 20.
pro_tollgate::STimeRiftData rift(int teams) {
  pro_tollgate::STimeRiftData msg;
  for (int i = 0; i < teams; ++i) {
    auto* t = msg.add_teams();
    t->set_player_id(100 + i);
    // Stages 1 to 3 have stars (teams 0-2 of the first row).
    t->set_star(i < 3 ? 1 : 0);
  }
  msg.add_rewarded(1);
  return msg;
}

}  // namespace

TEST_F(Outside, TheRegistryRefusesThemAndTakesTheLiveFeatureControllers) {
  app::ModelsManager models;
  EXPECT_FALSE(models.add(std::make_unique<app::ChurchCtrl>(*context, dyChurch, rules())));
  EXPECT_FALSE(models.add(std::make_unique<app::GuildCtrl>()));
  EXPECT_FALSE(models.add(std::make_unique<app::MasterCtrl>(*context, dyMaster)));
  EXPECT_FALSE(models.add(std::make_unique<app::RemainsCtrl>(*context, remainsData)));
  EXPECT_FALSE(models.add(std::make_unique<app::SpaceCrackCtrl>(*context, crackData)));
  EXPECT_FALSE(models.add(std::make_unique<app::WorldBossCtrl>(*context, bossData)));
  app::ActivityData activities;
  app::FriendsData friends;
  app::LeaguesData leagues;
  EXPECT_TRUE(models.add(std::make_unique<app::ActivityCtrl>(*context, activities)));
  EXPECT_TRUE(models.add(std::make_unique<app::FriendsCtrl>(*context, friends)));
  EXPECT_TRUE(models.add(std::make_unique<app::LeaguesCtrl>(*context, leagues)));
}

TEST_F(Outside, ChurchEnhancementsAndTalentsAndTheLevelUpFill) {
  pro_hero::SChurchEnhanceData enhance;
  auto full = [](pro_hero::ChurchEnhance* e, int career, int level, int value) {
    e->set_career(career);
    e->set_level(level);
    // The five setters share one signature, so the braced list deduces a single member pointer
    // type and one value fills them all.
    for (auto set : {&pro_hero::ChurchEnhance::set_hp, &pro_hero::ChurchEnhance::set_atk, &pro_hero::ChurchEnhance::set_def,
                     &pro_hero::ChurchEnhance::set_ats, &pro_hero::ChurchEnhance::set_adf})
      (e->*set)(value);
  };
  full(enhance.add_enhance_datas(), 1, 1, 100);   // full, next level needs 20
  full(enhance.add_enhance_datas(), 2, 2, 100);   // full, next level needs 30
  full(enhance.add_enhance_datas(), 3, 1, 99);    // not full
  full(enhance.add_enhance_datas(), 4, 3, 100);   // at the top level
  // A temporary value may exceed the cap of 100: it is stored as sent, and it does not count
  // towards filling the career's own level 1, which stays at 99.
  full(enhance.add_temp_enhance_datas(), 3, 1, 120);
  receive(game_cmd::SChurchEnhanceData, enhance);
  ASSERT_NE(dyChurch.tempEnhance(3), nullptr);
  EXPECT_EQ(dyChurch.tempEnhance(3)->hp, 120);

  pro_hero::SChurchTalentData talents;
  // Ids and levels are parallel lists matched by position: id 5 takes level 2, and the second id
  // finds nothing at its index.
  talents.add_talent_id(5);
  talents.add_talent_level(2);
  talents.add_talent_id(6);  // no level: skipped
  talents.set_talent_point(9);
  receive(game_cmd::SChurchTalentData, talents);
  EXPECT_EQ(dyChurch.talent.at(5).level, 2);
  EXPECT_EQ(dyChurch.talent.count(6), 0u);
  EXPECT_EQ(dyChurch.talent_point, 9);

  // The level has to be in the role record before the event goes out, because the event itself
  // carries no number. At 25, career 1 passes its requirement of 20 while career 2 falls short of
  // 30.
  data->roleData().player_info().level = 25;
  center.DispichEvent(app::QelEvent::RoleLevel);
  EXPECT_EQ(dyChurch.enhance(1)->level, 2);
  EXPECT_EQ(dyChurch.enhance(2)->level, 2);
  EXPECT_EQ(dyChurch.enhance(3)->level, 1);
  EXPECT_EQ(dyChurch.enhance(4)->level, 3);

  church.clean();
  center.DispichEvent(app::QelEvent::RoleLevel);
  EXPECT_EQ(dyChurch.enhance(1)->level, 2);
}

TEST_F(Outside, MastersAreStoredMarkedNewAndUpdatedOnlyWhenKnown) {
  pro_hero::SNewMaster fresh;
  auto* m = fresh.add_master();
  m->set_master_id(3);
  m->set_master_level(1);
  // Seven levels are sent although the record keeps five, which shows that surplus entries are cut
  // off.
  for (int i = 0; i < 7; ++i) m->add_curse_skill_levels(i);
  receive(game_cmd::SNewMaster, fresh);
  pro_hero::SMasterLevelUp up;
  up.set_master_id(3);
  up.set_master_level(4);
  up.set_master_exp(50);
  receive(game_cmd::SMasterLevelUp, up);
  // Id 99 was never announced by a new-master reply, so its experience must be dropped without
  // creating an entry.
  pro_hero::SMasterExpChange exp;
  exp.set_master_id(99);
  exp.set_exp(1);
  receive(game_cmd::SMasterExpChange, exp);

  ASSERT_NE(dyMaster.master(3), nullptr);
  EXPECT_TRUE(dyMaster.isNewMaster(3));
  EXPECT_EQ(dyMaster.master(3)->master_level, 4);
  EXPECT_EQ(dyMaster.master(3)->master_exp, 50);
  EXPECT_EQ(dyMaster.master(3)->curse_skill_levels.size(), 5u);
  EXPECT_EQ(dyMaster.master(99), nullptr);
}

TEST_F(Outside, SpaceCrackNeedsExactlyThirtyTeams) {
  for (int count : {29, 31, 0}) {
    // Toasts pile up across replies; clearing them lets each count prove that it raises exactly
    // one.
    toasts.clear();
    receive(game_cmd::STimeRiftData, rift(count));
    EXPECT_EQ(toasts, std::vector<std::string>{texts.text("not_open")}) << count;
    EXPECT_TRUE(crackData.tollgate_info.empty());
  }
  // Guards the comparison above, which would also hold if the text were missing and both sides
  // were empty.
  EXPECT_FALSE(texts.text("not_open").empty());
  receive(game_cmd::STimeRiftData, rift(30));
  ASSERT_EQ(crackData.tollgate_info.size(), 10u);
  // Stage index 1, team index 2 is team 1 + 2 * 10 = 21 of the reply, hence player 121.
  EXPECT_EQ(crackData.tollgate_info[1].teams[2].player_id, 121);
  EXPECT_EQ(crackData.tollgate_info[0].stars, 1);
  // Positions count from 1: stages 1 to 3 have stars, so the first one without is 4.
  EXPECT_EQ(crackData.cur_pos, 4);
  EXPECT_EQ(crackData.rewarded, std::vector<int>{1});
  // Four replies arrived but only the complete one opened the window.
  EXPECT_EQ(events, std::vector<std::string>{"Strategy.OpenSpaceCrackLayer"});
}

TEST_F(Outside, ARefusedStarRewardShowsItsCode) {
  pro_tollgate::SFetchTimeRiftStarReward reply;
  reply.set_ret(error_message::SUCCESS);
  receive(game_cmd::SFetchTimeRiftStarReward, reply);
  receiveEmpty(game_cmd::SFetchTimeRiftStarReward);
  EXPECT_TRUE(errors.empty());
  reply.set_ret(5);
  receive(game_cmd::SFetchTimeRiftStarReward, reply);
  EXPECT_EQ(errors, std::vector<int>{5});
}

TEST_F(Outside, RemainsAndBossRepliesFillTheirRecordsAndOpenTheirWindows) {
  pro_tollgate::SExploreData explore;
  explore.set_rob_times(2);
  explore.add_explore_datas()->set_domain_id(4);
  receive(game_cmd::SExploreData, explore);
  // Only the list is cleared, so rob_times goes out again as 2. The second reply replaces the
  // stored domains instead of adding to them: 4 is gone and 5 stands alone.
  explore.clear_explore_datas();
  explore.add_explore_datas()->set_domain_id(5);
  receive(game_cmd::SExploreData, explore);
  EXPECT_EQ(remainsData.rob_times, 2);
  ASSERT_EQ(remainsData.explore_datas.size(), 1u);
  EXPECT_EQ(remainsData.explore_datas.count(5), 1u);

  pro_world_boss::SWorldBossData bossMsg;
  bossMsg.set_score(70);
  bossMsg.set_buy_times(1);
  receive(game_cmd::SWorldBossData, bossMsg);
  // A score change touches the score alone: buy_times keeps the 1 from the full reply, and the
  // window is not opened again.
  pro_world_boss::SWorldBossScoreChange change;
  change.set_score(90);
  receive(game_cmd::SWorldBossScoreChange, change);
  EXPECT_EQ(bossData.score, 90);
  EXPECT_EQ(bossData.buy_times, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Strategy.OpenRemainsLayer", "Strategy.OpenRemainsLayer",
                                              "Strategy.OpenWorldBossLayer", "WorldBoss.WorldBossScoreChange"}));
}

TEST_F(Outside, WithoutTheControllerARiftReplyOnlyLowersTheWaitingCount) {
  // Undoes the fixture's init() for this controller. The reply below is the valid one of thirty
  // teams, so an empty record can only mean that nobody handled it, while the link still counts it
  // as the awaited answer.
  crack.clean();
  net->sendMessage(game_cmd::CTimeRiftData, nullptr, true);
  EXPECT_EQ(net->impl().wait_count(), 1);
  receive(game_cmd::STimeRiftData, rift(30));
  EXPECT_EQ(net->impl().wait_count(), 0);
  EXPECT_TRUE(crackData.tollgate_info.empty());
  EXPECT_TRUE(events.empty());
}
