// The daily stages in the running client against the local server: a type's popup, its first
// degree fought and cleared with the saved lineup, and the popup reopened on the next degree
// with the tries unchanged (a first clear costs none).
#include "login/GameRoad.h"

#include "StageBattles.h"

#include "app/DailyTollgate/DailyTollgateLayer.h"
#include "app/Startup/GameLink.h"
#include "app/Tollgate/DyTollgate.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include "packages/proto/GameCmd.h"

namespace {

std::shared_ptr<const devserver::StageBattles> battles() {
  static const auto loaded = [] {
    std::string error;
    auto file = devserver::StageBattles::load(PET_SOURCE_DIR "/res/data", PET_SOURCE_DIR "/tools/devserver/data/stage_battles.json", &error);
    EXPECT_TRUE(file) << error;
    return std::make_shared<const devserver::StageBattles>(std::move(*file));
  }();
  return loaded;
}

class DailyRoad : public logintest::GameRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this](devserver::GameServer::Options& o) {
      o.stageBattles = battles();
      o.nextSeed = [this] { return seed; };
    }}));
    for (seed = 1; seed < 1000; ++seed)
      if (driver->game().decideLineupBattle(50001, seed).value_or(false)) break;
    ASSERT_LT(seed, 1000) << "no seed wins the first degree";
  }
  app::DailyTollgateLayer* popup() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->children())
      if (auto* found = dynamic_cast<app::DailyTollgateLayer*>(child.get())) return found;
    return nullptr;
  }
  app::DyTollgate& tollgate() { return driver->client().link().stage().tollgate; }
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
  EXPECT_EQ(tollgate().getDailyChallengNumber(1), 2);
  ASSERT_TRUE(driver->tap(*popup()->uimap().find("Button_challenge")));
  ASSERT_TRUE(at("BattleScene")) << driver->alertText();
  EXPECT_EQ(driver->client().link().stage().fight.seed, seed);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("BattleSuccessLayer") != nullptr; }, 60000));
  driver->runUntil([] { return false; }, 90);
  ASSERT_TRUE(driver->tap("BattleSuccessLayer"));
  ASSERT_TRUE(at("DailyTollgateScene"));
  ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; })) << "the type's popup opens again";
  EXPECT_EQ(popup()->selected(), 2) << "the next degree";
  EXPECT_EQ(tollgate().getDailyChallengNumber(1), 2) << "a first clear costs no try";
  EXPECT_EQ(tollgate().current_tollgate_id, 0);
  EXPECT_EQ(driver->game().dailyStages().progress().at(1).last_finished_tollgate, 101);
  EXPECT_EQ(sent(game_cmd::CStartDailyTollgate), 1);
}

}  // namespace
