// How battles end by kind: the strategy hub's reports and result popups, the two-sided result
// of a named player battle, and the screen each kind returns to.
#include "battle/BattleFixture.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/Define.h"
#include "app/roads/BattleReturn.h"
#include "app/roads/Roads.h"
#include "app/roads/SceneView.h"
#include "app/screens/Battle/BattleResultLayers.h"
#include "app/screens/Battle/ModeResultLayers.h"
#include "app/screens/Battle/ReplayResultLayer.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include "fight/BattleEnums.h"

#include "packages/proto/GameCmd.h"

#include "pro_arena.pb.h"
#include "pro_strike.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"

#include <cmath>

namespace battletest {
namespace {

// A view with nothing of its own beyond SceneView's constructors. Registered under a scene's name,
// it gives the way out of a battle somewhere to arrive, and runningScene() then reads which name
// was entered.
class Screen : public app::SceneView {
 public:
  using SceneView::SceneView;
};

// The stage id alone picks the ending: playStage puts one of these into current_tollgate_id, and
// each brings up a different result popup and a different report.
constexpr int kAssault = 80001;
constexpr int kTower = 80002;
constexpr int kSpaceCrack = 80003;

class BattleEndings : public BattleTest {
 protected:
  // The hub's screen is registered once the base has started the world, so that leaving a hub
  // battle finds a StrategyScene to enter.
  void SetUp() override {
    BattleTest::SetUp();
    world.views.add<Screen>("StrategyScene");
  }

  // A missing label, or a node that is not a Text, gives a marker such as "<no Text_damage_N>"
  // instead of a null access, so the failed comparison itself names what was not found.
  std::string text(const std::string& name) {
    auto* label = dynamic_cast<engine::Text*>(find(name));
    return label ? label->string() : "<no " + name + ">";
  }
  // False both for a hidden node and for one that does not exist, so EXPECT_FALSE(shown(...)) does
  // not prove that the node was built.
  bool shown(const std::string& name) {
    engine::Node* node = find(name);
    return node && node->isVisible();
  }
  // Picks the bodies sent under `cmd` out of everything the world recorded and parses each into a
  // new Message. Nothing ties the type to the command, so the caller has to name a matching pair.
  template <class Message>
  std::vector<Message> sentOf(std::uint32_t cmd) {
    std::vector<Message> out;
    for (const auto& [c, body] : world.sent)
      if (c == cmd) out.emplace_back().ParseFromString(body);
    return out;
  }
  // The empty string stands for no current view, which differs from every scene name the tests
  // expect.
  std::string runningScene() const {
    auto view = myApp->getCurrentView();
    return view ? view->name() : "";
  }
  // The golden battle as a battle of `stage`, played through at speed 3 until `popup` shows.
  app::BattleScene* playStage(int stage, const std::string& popup) {
    // The speed, the stage and the master are all in place before enterBattle(). The master {3, 5}
    // comes back in the attackers' report as master_id 3 and link_pos 5.
    storage->setDouble("Time_Scale", 3);
    loadGolden();
    records.tollgate.current_tollgate_id = stage;
    records.fight.our_master = {3, 5};
    app::BattleScene* battle = enterBattle();
    if (!battle) return nullptr;
    // runUntil gives up after its default 600 s of battle time. The null returned then stops a
    // caller that asserts on it before it looks into a popup that never came.
    if (!runUntil([&] { return find(popup) != nullptr; })) return nullptr;
    seconds(0.5f);  // the pop-in
    return battle;
  }
  // Damage taken by the enemy side, counted over every pack the engine emitted.
  static double enemyDamage(const app::BattleScene& battle) {
    // The sum is taken from the engine's raw packs, so it checks the reported and displayed
    // numbers independently of the code that produced them. The command is tested before std::get,
    // which throws when the pack holds another kind of data.
    double sum = 0;
    for (const auto& wave : battle.engineWaves())
      for (const auto& pack : wave)
        if (pack.cmd == fight::FIGHTCMD::SUBHP && pack.camp == fight::CAMPTYPE::PEER)
          sum += std::get<fight::SubHpData>(pack.data).sub_hp;
    return sum;
  }
  // Button_quit is looked up right after the first tap with no frame between, so the pause popup
  // must be in the scene as soon as the tap returns. Both lookups are dereferenced unchecked: call
  // this only while a battle is running.
  void quitThroughPause() {
    tap(*find("Button_pause"));
    tap(*find("Button_quit"));
  }
};

TEST_F(BattleEndings, AttackersBattleReportsItsDamageAndShowsItOnTheirPopup) {
  world.strategy.monster_group = 50001;
  app::BattleScene* battle = playStage(kAssault, "BattleAssaultResultLayer");
  ASSERT_TRUE(battle);
  const auto reports = sentOf<pro_strike::CEndStrike>(game_cmd::CEndStrike);
  ASSERT_EQ(reports.size(), 1u);
  // The report carries whole points, rounded down after summing: hits of 10.6 and 20.7 would count
  // as 31, not as 10 + 20.
  const auto damage = static_cast<std::int64_t>(std::floor(enemyDamage(*battle)));
  EXPECT_GT(damage, 0);
  EXPECT_EQ(reports[0].damage(), damage);
  EXPECT_EQ(world.strategy.strike_harm, damage);
  const auto& verify = reports[0].verify_info();
  // The lineup in the report has to match the heroes the battle started with, in number and, for
  // the first one, in hero id and position.
  ASSERT_EQ(verify.heros_size(), static_cast<int>(records.fight.our_heroes.size()));
  EXPECT_EQ(verify.heros(0).hero_id(), records.fight.our_heroes[0].hero_id.value_or(-1));
  EXPECT_EQ(verify.heros(0).pos(), records.fight.our_heroes[0].id.value_or(-1));
  EXPECT_EQ(verify.master_id(), 3);
  EXPECT_EQ(verify.link_pos(), 5);
  EXPECT_EQ(text("Text_damage_N"), std::to_string(damage));
  EXPECT_FALSE(shown("Text_goldCoin_N")) << "the attackers win no gold";
  EXPECT_FALSE(find("BattleSuccessLayer")) << "the hub's battles have no victory screen";
  // CFightNext is what the tower battle reports with; the attackers' battle must send its
  // CEndStrike and not that as well.
  EXPECT_TRUE(sentOf<pro_arena::CFightNext>(game_cmd::CFightNext).empty());
  tap(*find("Button_confirm"));
  EXPECT_EQ(runningScene(), "StrategyScene");
}

TEST_F(BattleEndings, LeavingTheAttackersEarlyReportsMinusOneAndShowsNoDamage) {
  storage->setDouble("Time_Scale", 3);
  loadGolden();
  records.tollgate.current_tollgate_id = kAssault;
  // A leftover damage figure from before. The popup must show "0" at the end, so neither this 999
  // nor the reported -1 may reach the label.
  world.strategy.strike_harm = 999;
  ASSERT_TRUE(enterBattle());
  // Ten seconds of frames let the fight get under way, yet it must still be running afterwards for
  // the pause button to be of use.
  seconds(10);
  quitThroughPause();
  const auto reports = sentOf<pro_strike::CEndStrike>(game_cmd::CEndStrike);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].damage(), -1);
  EXPECT_EQ(reports[0].verify_info().use_skills_size(), 0);
  seconds(0.5f);
  EXPECT_EQ(text("Text_damage_N"), "0");
}

TEST_F(BattleEndings, TrialTowerReportsTheFightersAsTheyCameOutAndAsksForTheTowerAgain) {
  // The portrait's file name comes from this id: master 2 gives "UI/icon/lihui/2.png" at the end
  // of the test.
  world.strategy.tower_master_id = 2;
  app::BattleScene* battle = playStage(kTower, "BattleTowerResultLayer");
  ASSERT_TRUE(battle);
  const auto reports = sentOf<pro_arena::CFightNext>(game_cmd::CFightNext);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].seed(), records.fight.seed);
  const int living = battle->battle()->GetRoleManager().GetAliveCount(fight::CAMPTYPE::OUR);
  ASSERT_GT(reports[0].cur_heros_size(), 0);
  // Heroes are counted by remaining hp and not by the number of entries, so the check holds even
  // if the fallen are listed with 0 hp. The total must equal the engine's own count of living
  // fighters.
  int standing = 0;
  for (const auto& hero : reports[0].cur_heros()) {
    EXPECT_GT(hero.hero_id(), 0);
    if (hero.cur_hp() > 0) ++standing;
  }
  EXPECT_EQ(standing, living);
  EXPECT_EQ(sentOf<pro_tower::CGetTowerInfo>(game_cmd::CGetTowerInfo).size(), 1u);
  EXPECT_EQ(text("Text_goldCoin_N"), "+50") << "without a first reward the tower shows 50 gold";
  auto* portrait = dynamic_cast<engine::ImageView*>(find("Image_master"));
  ASSERT_TRUE(portrait);
  EXPECT_EQ(portrait->image(), "UI/icon/lihui/2.png");
}

TEST_F(BattleEndings, LeavingTheTrialTowerGoesBackToTheHubWithoutAReport) {
  loadGolden();
  records.tollgate.current_tollgate_id = kTower;
  // Set beforehand so that the later check shows that leaving clears the flag; it would prove
  // nothing if the flag had been false all along.
  records.tower.is_from_battle = true;
  ASSERT_TRUE(enterBattle());
  seconds(8);
  quitThroughPause();
  EXPECT_TRUE(sentOf<pro_arena::CFightNext>(game_cmd::CFightNext).empty());
  EXPECT_FALSE(records.tower.is_from_battle);
  EXPECT_EQ(runningScene(), "StrategyScene");
}

TEST_F(BattleEndings, SpaceCrackReportsItsStarsAndClaimsTheMilestoneItCrossesOnce) {
  app::SpaceCrackData& crack = world.spaceCrack;
  std::vector<app::SpaceCrackTeam> teams(app::SpaceCrackData::kTeams);
  // The third value is the stars won: 6 for the first two teams and 0 for the rest, which is what
  // puts cur_pos at 3.
  for (int i = 0; i < app::SpaceCrackData::kTeams; ++i) teams[i] = {1000 + i, 500, i < 2 ? 6 : 0, 3, 4, "", 0};
  ASSERT_TRUE(crack.setSapceCrackTollgateInfo(teams, {}));
  ASSERT_EQ(crack.cur_pos, 3);
  crack.tollgate_info[2].teams[1].rewardCount = 7;
  crack.tollgate_info[2].teams[1].difficult = 4;  // 6 + 6 stars before, 16 after
  // Stage and lineup both count from 1, so cur_pos 3 with selected_index 2 means
  // tollgate_info[2].teams[1], the team prepared just above. Going from 12 to 16 stars passes 15,
  // the milestone claimed below.
  crack.selected_index = 2;
  ASSERT_TRUE(playStage(kSpaceCrack, "BattleSpaceCrackResultLayer"));
  const auto reports = sentOf<pro_arena::CEndTimeFight>(game_cmd::CEndTimeFight);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].player_id(), crack.tollgate_info[2].teams[1].player_id);
  // The stars reported follow from how many of our fighters are still alive, whereas the milestone
  // is worked out from the lineup's `difficult`.
  EXPECT_EQ(reports[0].star(), records.fight.getStar(scene()->battle()->GetRoleManager().GetAliveCount(fight::CAMPTYPE::OUR)));
  const auto claims = sentOf<pro_tollgate::CFetchTimeRiftStarReward>(game_cmd::CFetchTimeRiftStarReward);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].star(), 15);
  EXPECT_EQ(text("Text_damage_N"), "7");
  tap(*find("Button_confirm"));
  EXPECT_EQ(crack.fight_result, app::BattleSpaceCrackResultLayer::kLeftThroughResult);
  EXPECT_EQ(runningScene(), "StrategyScene");
}

// Each row gives the stars before, the lineup's worth and the milestone expected. Reaching one
// exactly counts (8 + 2 gives 10), and of several crossed the highest wins (9 + 7 = 16 passes 10
// and 15, giving 15). One already held is not given again (10 + 4 gives 0), and 25 + 6 finds
// nothing further.
TEST(SpaceCrackMilestones, TheHighestMilestoneCrossedByTheChosenLineupCounts) {
  struct Case {
    int starsBefore;
    int worth;
    int milestone;
  } cases[] = {{0, 9, 0}, {8, 2, 10}, {9, 7, 15}, {14, 12, 25}, {10, 4, 0}, {25, 6, 0}, {24, 1, 25}};
  for (const Case& c : cases) {
    app::SpaceCrackData crack;
    crack.tollgate_info.resize(3);
    // Stars of the stage before the current one form the starting total; the current stage, at
    // index 1 because cur_pos is 2, adds the worth of its chosen lineup.
    crack.tollgate_info[0].stars = c.starsBefore;
    crack.tollgate_info[1].teams[0].difficult = c.worth;
    crack.cur_pos = 2;
    crack.selected_index = 1;
    EXPECT_EQ(crack.cardRewardIndex(), c.milestone) << c.starsBefore << " + " << c.worth;
  }
  // tollgate_info is left unfilled here, so a position beyond the last stage has to be caught
  // before it is used as an index.
  app::SpaceCrackData past;
  past.cur_pos = app::SpaceCrackData::kStages + 1;
  EXPECT_EQ(past.cardRewardIndex(), 0) << "no lineup past the last stage";
  EXPECT_EQ(past.selectedTeam(), nullptr);
}

// The popups on their own, over a running battle scene.
class ModeResultPopups : public BattleEndings {
 protected:
  // The battle must be entered first because open() hangs its popups on scene(), which is null
  // without a running BattleScene.
  void SetUp() override {
    BattleEndings::SetUp();
    loadGolden();
    ASSERT_TRUE(enterBattle());
  }
  // The local shared_ptr ends with this function, and from then on the scene's child list keeps
  // the popup alive. The returned reference must therefore not be used after close() or
  // removeFromParent(). The half second lets the popup finish opening.
  template <class Popup, class... Args>
  Popup& open(Args&&... args) {
    auto popup = std::make_shared<Popup>(std::forward<Args>(args)...);
    scene()->addChild(popup, 30);
    seconds(0.5f);
    return *popup;
  }
};

// The two masters differ so that the portrait tells which lineup was read: a loss shows master 1
// from team_data, a win shows master 4 from entry 103. The amount carries its plus sign even at
// zero, "+0".
TEST_F(ModeResultPopups, RemainsShowTheOutcomeTheAmountAndTheRightLineupsMaster) {
  app::RemainsData& remains = world.remains;
  remains.selected_id = 3;
  remains.team_data.master_id = 1;
  remains.explore_datas[103].team_info.master_id = 4;
  struct Case {
    bool success;
    std::int64_t robbed;
    const char* title;
    const char* gold;
    const char* portrait;
  } cases[] = {{false, 0, app::BattleRemainsResultLayer::kLoseTitle, "+0", "UI/icon/lihui/1.png"},
               {true, 120, app::BattleRemainsResultLayer::kWinTitle, "+120", "UI/icon/lihui/4.png"}};
  for (const Case& c : cases) {
    remains.is_rob_success = c.success;
    remains.fight_rob_num = c.robbed;
    auto& popup = open<app::BattleRemainsResultLayer>();
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(popup.uimap().find("Image_04"))->image(), c.title);
    EXPECT_EQ(dynamic_cast<engine::Text*>(popup.uimap().find("Text_goldCoin_N"))->string(), c.gold);
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(popup.uimap().find("Image_master"))->image(), c.portrait);
    EXPECT_EQ(dynamic_cast<engine::ImageView*>(popup.uimap().find("Image_03"))->image(), "UI/icon/daoju/10.png")
        << "site 3's item";
    popup.close();
  }
}

// Three rewards go in, but the popup has a single cell. With an empty list that cell still exists
// and is hidden, which is why the last check may dereference it.
TEST_F(ModeResultPopups, HubBossShowsTheDamageAndOnlyTheFirstReward) {
  auto& three = open<app::BattleWorldBossResultLayer>(
      12345, std::vector<app::RewardInfo>{{1, 10001, 2}, {1, 4001, 5}, {1, 10003, 1}});
  EXPECT_EQ(dynamic_cast<engine::Text*>(three.uimap().find("Text_damage_N"))->string(), "12345");
  engine::Node* cell = three.uimap().find("FileNode_reward_01");
  ASSERT_TRUE(cell && cell->isVisible());
  EXPECT_FALSE(three.uimap().find("FileNode_reward_02")) << "further rewards have no cell";
  three.close();
  auto& none = open<app::BattleWorldBossResultLayer>(0, std::vector<app::RewardInfo>{});
  EXPECT_FALSE(none.uimap().find("FileNode_reward_01")->isVisible());
}

// The counterpart of the tower battle above, where no gold was set and the popup fell back to
// "+50".
TEST_F(ModeResultPopups, TowerShowsItsFirstRewardsGoldWhenKnown) {
  world.strategy.tower_reward_gold = 180;
  auto& popup = open<app::BattleTowerResultLayer>();
  EXPECT_EQ(dynamic_cast<engine::Text*>(popup.uimap().find("Text_goldCoin_N"))->string(), "+180");
}

// On the first stage no earlier stars are added, and 3 stays under 10, the lowest milestone in the
// table test, so opening the popup must send no claim.
TEST_F(ModeResultPopups, SpaceCrackBelowEveryMilestoneClaimsNothing) {
  world.spaceCrack.tollgate_info.resize(2);
  world.spaceCrack.cur_pos = 1;
  world.spaceCrack.tollgate_info[0].teams[0].difficult = 3;
  open<app::BattleSpaceCrackResultLayer>();
  EXPECT_TRUE(sentOf<pro_tollgate::CFetchTimeRiftStarReward>(game_cmd::CFetchTimeRiftStarReward).empty());
}

// The two-sided result: marks, names, levels and scores by kind, rows in position order.
class ReplayResult : public ModeResultPopups {
 protected:
  using Stats = app::ReplayResultLayer::Stats;
  // The navigation callback only records the id it is handed, so a confirm can be checked without
  // leaving the battle. Names and the kind of fight are read from records.fight, so set them
  // before calling this.
  app::ReplayResultLayer& show(bool win, const Stats& our, const Stats& peer, app::ReplayResultLayer::Scores scores = {}) {
    return open<app::ReplayResultLayer>(win, our, peer, records.fight, scores, [this](int id) { navigated.push_back(id); });
  }
  static bool visible(app::ReplayResultLayer& popup, const std::string& name) {
    engine::Node* node = popup.uimap().find(name);
    return node && node->isVisible();
  }
  static std::string textOf(app::ReplayResultLayer& popup, const std::string& name) {
    return dynamic_cast<engine::Text*>(popup.uimap().find(name))->string();
  }
  // Every row holds bars of the same names, so the search starts below the given row; a lookup by
  // bar name alone could not tell the rows apart.
  static float bar(app::ReplayResultLayer& popup, const std::string& row, const std::string& name) {
    auto* node = app::findBelow(*popup.uimap().find(row), name);
    return dynamic_cast<engine::LoadingBar*>(node)->percent();
  }
  std::vector<int> navigated;
};

TEST_F(ReplayResult, MarksFollowTheWinnerAndOnlyTheMeleeArenaShowsLevelsAndScores) {
  records.fight.replay_left_role = {"小光", 32};
  records.fight.replay_righ_role = {"阿澤", 30};
  records.fight.pvp_type = static_cast<int>(app::Define::PVP_TYPE::daluandou);
  // Scores are written with their sign, 12 as "+12" and -8 as "-8". The confirm of this kind asks
  // for 501.
  auto& won = show(true, {}, {}, {12, -8});
  EXPECT_TRUE(visible(won, "Image_success_A"));
  EXPECT_FALSE(visible(won, "Image_fail_A"));
  EXPECT_TRUE(visible(won, "Image_fail_B"));
  EXPECT_FALSE(visible(won, "Image_success_B"));
  EXPECT_EQ(textOf(won, "Text_fightScore"), "+12");
  EXPECT_EQ(textOf(won, "Text_fightScore_01"), "-8");
  EXPECT_EQ(textOf(won, "Text_level_A_N"), "32");
  EXPECT_EQ(textOf(won, "Text_name_B_N"), "阿澤");
  tap(*won.uimap().find("Button_confirm"));
  EXPECT_EQ(navigated, std::vector<int>{501});
  won.removeFromParent();

  // Equal scores with win = false: the marks follow the flag and not the scores, so side A still
  // shows the fail mark. Zero is written "+0".
  auto& even = show(false, {}, {}, {0, 0});
  EXPECT_TRUE(visible(even, "Image_fail_A"));
  EXPECT_TRUE(visible(even, "Image_success_B"));
  EXPECT_EQ(textOf(even, "Text_fightScore"), "+0");
  even.removeFromParent();

  // For these kinds the names remain, while level and score texts are empty and the pieces around
  // them hidden, although the same scores 12 and -8 are passed in.
  for (auto [kind, target] : {std::pair{app::Define::PVP_TYPE::GuildBattle, 904}, std::pair{app::Define::PVP_TYPE::RobMine, 505}}) {
    records.fight.pvp_type = static_cast<int>(kind);
    auto& other = show(true, {}, {}, {12, -8});
    EXPECT_EQ(textOf(other, "Text_name_A_N"), "小光");
    EXPECT_EQ(textOf(other, "Text_level_A_N"), "");
    EXPECT_EQ(textOf(other, "Text_fightScore"), "");
    for (const char* part : {"Image_baseMap_11", "Text_04", "Image_baseMap_12", "Text_05"})
      EXPECT_FALSE(visible(other, part)) << part;
    // The ids pile up across popups; without clearing, the comparison with a single target would
    // also see the earlier ones.
    navigated.clear();
    tap(*other.uimap().find("Button_confirm"));
    EXPECT_EQ(navigated, std::vector<int>{target});
    other.removeFromParent();
  }
}

TEST_F(ReplayResult, RowsFillFromTheTopInPositionOrderWithBarsAgainstTheBattlesBest) {
  // The golden record's own side stands on positions 1 to 6.
  Stats our{{"1", {0, 400, 100}}, {"3", {50, 1000, 0}}, {"4", {0, 250, 300}}, {"6", {0, 0, 50}}};
  // Each entry reads healing, damage dealt, damage taken, keyed by position as text. The bests
  // span both sides: 1000 dealt is ours, at position 3, and 600 taken is the peer's.
  Stats peer{{"2", {0, 800, 600}}};
  auto& popup = show(true, our, peer);
  EXPECT_EQ(popup.max_hurt, 1000);
  EXPECT_EQ(popup.max_behurt, 600);
  // Positions 1, 3, 4 and 6 close up into rows 1 to 4, so a row number is not a position. The bars
  // are shares of the common best: 400 of 1000 is 40, 300 of 600 is 50, and the peer's 800 of 1000
  // is 80.
  for (int row = 1; row <= 4; ++row) EXPECT_TRUE(visible(popup, "ProjectNode_A_0" + std::to_string(row))) << row;
  EXPECT_FALSE(visible(popup, "ProjectNode_A_05"));
  EXPECT_FLOAT_EQ(bar(popup, "ProjectNode_A_01", "LoadingBar_damageOutput"), 40);   // position 1
  EXPECT_FLOAT_EQ(bar(popup, "ProjectNode_A_02", "LoadingBar_damageOutput"), 100);  // position 3, the best
  EXPECT_FLOAT_EQ(bar(popup, "ProjectNode_A_03", "LoadingBar_damageBear"), 50);     // position 4
  EXPECT_FLOAT_EQ(bar(popup, "ProjectNode_B_01", "LoadingBar_damageOutput"), 80);
  for (int row = 2; row <= 5; ++row) EXPECT_FALSE(visible(popup, "ProjectNode_B_0" + std::to_string(row))) << row;
  popup.removeFromParent();

  // The best healing is 0 here, so the share would be 0 / 0; the bar has to come out as 0 and not
  // as an undefined number.
  Stats noHealing{{"1", {0, 10, 10}}};
  auto& dry = show(true, noHealing, {});
  EXPECT_EQ(dry.max_cure, 0);
  EXPECT_FLOAT_EQ(bar(dry, "ProjectNode_A_01", "LoadingBar_cure"), 0) << "no healing at all: an empty bar";
}

TEST_F(BattleEndings, AWatchedPlayerBattleEndsOnTheTwoSidedResultWithTheFightersStatistics) {
  storage->setDouble("Time_Scale", 3);
  loadGolden();
  // This kind, and not the stage id, leads the battle to the two-sided result in place of the
  // victory screen.
  records.fight.pk_type = static_cast<int>(app::Define::PK_TYPE::PVPVideo);
  records.fight.replay_left_role = {"小光", 32};
  records.fight.replay_righ_role = {"阿澤", 30};
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return find("ReplayResultLayer") != nullptr; }));
  EXPECT_FALSE(find("BattleSuccessLayer"));
  // Two separate counts of the same damage, the running statistics and the raw packs, have to
  // agree; the tolerance covers rounding in the floating-point sums.
  EXPECT_NEAR(battle->statistics().totalBear(fight::CAMPTYPE::PEER), enemyDamage(*battle), 1e-6);
  EXPECT_TRUE(find("ProjectNode_A_01")->isVisible());
  // A melee fight (the record's default kind): the confirm leads back to the strategy hub, which
  // reopens the melee popup itself.
  tap(*find("Button_confirm"));
  EXPECT_EQ(runningScene(), "StrategyScene");
}

TEST_F(BattleEndings, AWonStageReturnsToTheStageMapWhichReopensTheStageElseHome) {
  // The first pass has a TollgateScene to return to and expects the stage to be reopened there.
  // The second has none registered, so the win leads to HomeScene and the road must not be called.
  for (bool mapInClient : {true, false}) {
    if (mapInClient) world.views.add<Screen>("TollgateScene");
    std::vector<int> reopened;
    // The road receives the stage wrapped in std::any. The any_cast throws if something other than
    // a StageOnMap is passed.
    app::Roads::shared().add(std::string(app::battle_road::AutoOpenStage), [&](const std::any& stage) {
      const auto& entered = std::any_cast<const app::StageOnMap&>(stage);
      EXPECT_TRUE(entered.map != nullptr && entered.map->parent() != nullptr && entered.map->parent()->name() == "TollgateScene")
          << "the map's view just entered, before its scene runs";
      reopened.push_back(entered.stage);
      return std::any();
    });
    playStage(40001, "BattleSuccessLayer");
    // The tap has to wait until the victory layer says it is over, for which it gets up to 8 s.
    ASSERT_TRUE(runUntil([&] { return static_cast<app::BattleSuccessLayer*>(find("BattleSuccessLayer"))->isOver(); }, 8));
    tap(*find("BattleSuccessLayer"));
    // The handler refers to `reopened`, a local of this pass, so it must be taken off the shared
    // roads before the pass ends.
    app::Roads::shared().remove(app::battle_road::AutoOpenStage);
    EXPECT_EQ(runningScene(), mapInClient ? "TollgateScene" : "HomeScene");
    EXPECT_EQ(reopened, mapInClient ? std::vector<int>{40001} : std::vector<int>{});
    // A fresh registry drops the TollgateScene added in the first pass; the battle and home
    // screens are put back because the next pass needs both.
    world.views = app::ViewRegistry();
    world.views.add<app::BattleScene>("BattleScene");
    world.views.add<Screen>("HomeScene");
  }
}

TEST(BattleStatistics, DamageAndHealingGoToTheStepsCasterTicksOnlyToTheTarget) {
  using fight::FightPack;
  namespace cmd = fight::FIGHTCMD;
  constexpr int our = fight::CAMPTYPE::OUR;
  constexpr int peer = fight::CAMPTYPE::PEER;
  // In hit and heal packs, id and camp name the fighter who receives; in a cast pack they name the
  // caster. The dealer of a hit is thus not in the pack and has to come from the cast before it.
  auto hit = [](int id, int camp, double amount) {
    fight::SubHpData data;
    data.sub_hp = amount;
    return FightPack{cmd::SUBHP, id, camp, data};
  };
  auto heal = [](int id, int camp, double amount) {
    fight::AddHpData data;
    data.add_hp = amount;
    return FightPack{cmd::ADDHP, id, camp, data};
  };
  auto cast = [](int id, int camp, int skill) {
    fight::ReleaseSkillData release;
    release.skill_id = skill;
    return FightPack{cmd::RELEASESKILL, id, camp, release};
  };
  // The predicate decides which skills count as super skills: only 900 here, so the casts of 100
  // and 200 stay out of the list checked at the end.
  app::BattleStatistics stats([](int skill) { return skill == 900; });
  // The 30 arrives before any cast and has no dealer. After fighter 1 casts, 50 + 20 make its 70
  // dealt, and the healing of 10 is its own too.
  stats.addStep({hit(2, our, 30), cast(1, our, 100), hit(4, peer, 50), hit(5, peer, 20), heal(1, our, 10)}, 1);
  // A second cast within one step takes over: the 40 and the healing of 15 belong to peer 4, the
  // last 5 to our fighter 2. The peers have then taken 50 + 20 + 5 = 75.
  stats.addStep({cast(4, peer, 200), hit(3, our, 40), heal(5, peer, 15), cast(2, our, 900), hit(4, peer, 5)}, 1);
  stats.addStep({cast(2, our, 900)}, 2);
  stats.addStep({cast(2, our, 900)}, 2);
  const auto& ours = stats.side(our);
  const auto& peers = stats.side(peer);
  EXPECT_EQ(ours.at(2).bear, 30) << "a tick before any cast is taken, not dealt";
  EXPECT_EQ(ours.at(1).hurt, 70);
  EXPECT_EQ(ours.at(1).cure, 10);
  EXPECT_EQ(peers.at(4).hurt, 40);
  EXPECT_EQ(peers.at(4).cure, 15);
  EXPECT_EQ(ours.at(2).hurt, 5);
  EXPECT_EQ(stats.totalBear(peer), 75);
  using Used = app::BattleStatistics::UsedSkill;
  // Three casts of 900 leave two entries: one for the steps added with 1, and one shared by both
  // casts added with 2.
  EXPECT_EQ(stats.releasedSuperSkills(), (std::vector<Used>{{1, 2, our, 1}, {2, 2, our, 2}}));
}

}  // namespace
}  // namespace battletest
