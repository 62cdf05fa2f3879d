// The daily stages in the running client against the local server: a type's popup, its first
// degree fought and cleared with the saved lineup, and the popup reopened on the next degree
// with the tries unchanged (a first clear costs none).
#include "login/StageRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/DailyTollgate/DailyTollgateLayer.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsDayLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace {

// The helpers look their objects up again on each call instead of keeping pointers. The test
// leaves the daily scene for the battle and comes back, so a popup pointer taken before the fight
// must not be used after it.
class DailyRoad : public logintest::StageRoad {
 protected:
  // A fatal assertion inside logInWinning returns from that function alone. The wrapper ends SetUp
  // too, and gtest then skips the test body, so no step runs without a login.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(logInWinning(logintest::dailyStageGroup(101))); }
  app::DailyTollgateLayer* popup() { return StageRoad::popup<app::DailyTollgateLayer>(); }
  app::DyTollgate& tollgate() { return driver->client().link().stage().tollgate; }
  // Searches the direct children of the running scene, not deeper ones. Null means "not there
  // yet", also while no scene runs, so runUntil can poll it.
  app::tipsDayLayer* firstClear() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children())
      if (auto* found = dynamic_cast<app::tipsDayLayer*>(child.get())) return found;
    return nullptr;
  }
  std::int64_t seed = 1;
};

TEST_F(DailyRoad, AFirstClearOpensTheNextDegreeWithoutSpendingATry) {
  ASSERT_NO_FATAL_FAILURE(enter("DailyTollgateScene"));
  driver->screenshot("daily/types");
  ASSERT_TRUE(driver->tap("Image_border_1")) << "type 1 is open every day";
  ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; }));
  driver->settle();
  driver->screenshot("daily/degrees");
  EXPECT_EQ(popup()->selected(), 1);
  // The count before the fight; the same 2 is expected after the clear, which shows that no try
  // was spent.
  EXPECT_EQ(tollgate().getDailyChallengNumber(1), 2);
  ASSERT_TRUE(driver->tap(*popup()->uimap().find("Button_challenge")));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  EXPECT_EQ(driver->client().link().stage().fight.seed, seed);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("BattleSuccessLayer") != nullptr; }, 60000));
  ASSERT_TRUE(driver->tapVictoryWhenRevealed());
  ASSERT_TRUE(at("DailyTollgateScene"));
  ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; })) << "the type's popup opens again";
  EXPECT_EQ(popup()->selected(), 2) << "the next degree";
  ASSERT_TRUE(driver->runUntil([&] { return firstClear() != nullptr; }))
      << "a first clear shows what it gave";
  // The condition is never true, so this call runs to its limit of 90. Its false result is
  // expected and therefore not asserted.
  driver->runUntil([] { return false; }, 90);  // the popup's entrance
  driver->screenshot("daily/first_clear");
  // Degree 2 is now the playable one, so degree 3 is the lowest that must look locked.
  auto* locked = popup()->uimap().find("Text_pass_3");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->color(), (engine::Color3B{77, 77, 77})) << "degrees above the playable one are grey through";
  EXPECT_EQ(tollgate().getDailyChallengNumber(1), 2) << "a first clear costs no try";
  EXPECT_EQ(tollgate().current_tollgate_id, 0);
  EXPECT_EQ(driver->game().dailyStages().progress().at(1).last_finished_tollgate, 101);
  EXPECT_EQ(sent(game_cmd::CStartDailyTollgate), 1);

  // The stage data the server sends at login carries the progress.
  tollgate().DailyTollgateData.clear();
  // The map was emptied first, because the entry for type 1 left from the fight would end the wait
  // at once. Now the entry has to come from the answer to this request.
  app::kitSend(game_cmd::CTollgateData, pro_tollgate::CTollgateData());
  ASSERT_TRUE(driver->runUntil([&] { return tollgate().DailyTollgateData.count(1) == 1; }));
  EXPECT_EQ(tollgate().DailyTollgateData.at(1).last_finished_tollgate, 101);
  EXPECT_EQ(tollgate().getDailyChallengNumber(1), 2);
}

}  // namespace
