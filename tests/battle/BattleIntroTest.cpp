// The boss introduction of a campaign stage fought before its first clear, and the pet met in
// the stage shown again from the handbook button.
#include "battle/BattleFixture.h"

#include "app/records/DataCenter/DyHero.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/Battle/BattleUILayer.h"

#include "engine/director/Director.h"

namespace battletest {
namespace {

constexpr int kBossStage = 40003;  // its first group has the boss at position 5 and pet 63
// The boss and the pet met have different ids, so a recorded presentation tells which of the two
// was shown.
constexpr std::int64_t kBossPet = 62;
constexpr std::int64_t kMetPet = 63;

class BossIntro : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The road that presents a pet is replaced by a recorder that never closes by itself. The
    // battle waits until a test calls the stored closed callback, which lets the test choose when
    // that happens.
    app::Roads::shared().add(std::string(app::battle_road::PetAppear), [this](const std::any& args) {
      presented.push_back(std::any_cast<app::PetPresentation>(args));
      return std::any(true);
    });
  }
  // The roads are shared by the whole process and the recorder holds a pointer to this fixture, so
  // it has to go before the fixture does.
  void TearDown() override {
    app::Roads::shared().remove(app::battle_road::PetAppear);
    BattleTest::TearDown();
  }
  // A stored speed of 2 makes the slowdown visible: the introduction runs at 1 and has to bring
  // back 2 afterwards.
  app::BattleScene* enterStage(int stage, bool firstTime) {
    storage->setDouble("Time_Scale", 2);
    loadGolden();
    records.tollgate.current_tollgate_id = stage;
    records.tollgate.is_first_Tollgate = firstTime;
    return enterBattle();
  }
  // The number of steps handed over in the first wave. It grows while the battle runs and stands
  // still while it waits. At least one wave must exist, so call it only once the battle has been
  // entered.
  std::size_t handed(app::BattleScene& battle) const { return battle.handedWaves().front().size(); }
  const float walkIn = app::BattleScene::START_MOVE_TIME + app::BattleScene::kStartPaoqiuTime;
  std::vector<app::PetPresentation> presented;
};

TEST_F(BossIntro, TheBossIsAimedAtAndPresentedWhileTheBattleWaitsThenTheHandbookShowsThePetMet) {
  app::BattleScene* battle = enterStage(kBossStage, true);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return find("Miaozhun") != nullptr; }, walkIn + 1)) << "the aim mark on the boss";
  EXPECT_EQ(engine::Director::instance().timeScale(), 1.f);
  // The pet met is noted when the introduction begins, well before its flight ends on the button.
  EXPECT_EQ(data->dyHero().NewHandBookheroes_id(), kMetPet);
  EXPECT_FALSE(records.tollgate.is_first_Tollgate) << "once per start";
  ASSERT_TRUE(runUntil([&] { return !presented.empty(); }, 3));
  EXPECT_EQ(presented[0].heroId, kBossPet) << "the st_hero row of the boss monster";
  // The aim mark must be gone by the time the presentation opens, so the two never overlap.
  EXPECT_FALSE(find("Miaozhun"));
  const std::size_t before = handed(*battle);
  seconds(5);
  EXPECT_EQ(handed(*battle), before) << "no step runs while the boss is presented";
  EXPECT_FALSE(find("Button_tujian")->isVisible());

  // This stands for the player closing the window. The speed returns within the call, while the
  // next step needs some time to follow.
  presented[0].closed();
  EXPECT_EQ(engine::Director::instance().timeScale(), 2.f) << "the chosen speed comes back";
  seconds(1);
  EXPECT_GT(handed(*battle), before) << "the first step follows the presentation";
  seconds((app::BattleUILayer::kFlightGrowSeconds + app::BattleUILayer::kFlightSeconds) * 2 + 0.2f);
  ASSERT_TRUE(find("Button_tujian")->isVisible()) << "the pet's flight ends on the handbook button";
  tap(*find("Button_tujian"));
  ASSERT_EQ(presented.size(), 2u);
  EXPECT_EQ(presented[1].heroId, kMetPet);
  EXPECT_EQ(engine::Director::instance().timeScale(), 1.f);
  presented[1].closed();
  EXPECT_EQ(engine::Director::instance().timeScale(), 2.f);
}

TEST_F(BossIntro, NoIntroductionAfterTheFirstClearOrWithoutABoss) {
  // Each row lacks one of the two conditions: the first has the boss but is no first visit, the
  // second is a first visit to a stage without a boss.
  const std::pair<int, bool> cases[] = {{kBossStage, false}, {40001, true}};
  for (const auto& [stage, firstTime] : cases) {
    presented.clear();
    app::BattleScene* battle = enterStage(stage, firstTime);
    ASSERT_TRUE(battle);
    seconds(walkIn + 1);
    EXPECT_FALSE(find("Miaozhun")) << stage;
    EXPECT_TRUE(presented.empty()) << stage;
    EXPECT_GT(handed(*battle), 0u) << stage << ": the battle starts by itself";
  }
}

TEST_F(BossIntro, WithoutAPresentationInTheClientTheBattleGoesOn) {
  // SetUp has registered the recorder, so it is taken out again before the battle starts. TearDown
  // removing it once more does no harm.
  app::Roads::shared().remove(app::battle_road::PetAppear);
  app::BattleScene* battle = enterStage(kBossStage, true);
  ASSERT_TRUE(battle);
  seconds(walkIn + 1.2f);  // past the aim mark
  const std::size_t afterAim = handed(*battle);
  seconds(2);
  EXPECT_GT(handed(*battle), afterAim) << "a missing presentation never stalls the battle";
}

TEST_F(BossIntro, TheHandbookButtonDoesNothingBeforeAPetIsMet) {
  app::BattleScene* battle = enterStage(kBossStage, false);
  ASSERT_TRUE(battle);
  seconds(walkIn + 1);
  // Without an introduction no pet was noted, and 0 stands for none.
  ASSERT_EQ(data->dyHero().NewHandBookheroes_id(), 0);
  battle->ShowHandBookheroes();
  EXPECT_TRUE(presented.empty());
  // The call must give up before it slows the game, since without a presentation nothing would
  // bring the speed back to 2.
  EXPECT_EQ(engine::Director::instance().timeScale(), 2.f);
}

}  // namespace
}  // namespace battletest
