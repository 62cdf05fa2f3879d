// The world boss in the running client against the local server: reached by its navigation
// id, a fight fought on the server's seed and shown on the battle screen, the damage on the
// board, the cool-down's refusal that sends nothing, and the end of the run asking once.
#include "login/StageRoad.h"

#include "app/records/Tollgate/CFightData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/WorldBoss/WorldBossRankLayer.h"
#include "app/screens/WorldBoss/WorldBossScene.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/MoveMessage.h"
#include "arena/RankRowCard.h"

#include "engine/ui/Text.h"

#include "fight/ServerBattle.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <cmath>
#include <limits>

namespace {

using app::WorldBossScene;

class WorldBossRoad : public logintest::StageRoad {
 protected:
  void logInAt(int level) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [level](devserver::GameServer::Options& o) {
                                     o.player.info.set_level(level);
                                     o.player.info.set_guide(0);
                                     o.stageBattles = packagedBattles();
                                     o.nextSeed = [] { return 777; };
                                   },
                                   .openConfig = R"({"need_guide": false, "world_boss": true, "rank": true})"}));
  }
  WorldBossScene* boss() { return dynamic_cast<WorldBossScene*>(driver->client().myApp().getCurrentView().get()); }
  bool stateShown() { return driver->runUntil([&] { return boss() && !boss()->waiting(); }, 600); }
  std::string text(const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(boss()->uimap().find(name));
    return t ? t->string() : "";
  }
};

TEST_F(WorldBossRoad, AFightPutsItsDamageOnTheBoardAndTheCoolDownRefusesTheNext) {
  ASSERT_NO_FATAL_FAILURE(logInAt(40));
  // The stage map's world-boss button, shown while the feature switch and the open level allow.
  ASSERT_NO_FATAL_FAILURE(enter("TollgateScene"));
  ASSERT_TRUE(driver->find("Button_tzss") && driver->find("Button_tzss")->isVisible());
  ASSERT_TRUE(driver->tap("Button_tzss"));
  ASSERT_TRUE(at("WorldBossScene")) << driver->sceneName() << " " << driver->alertText();
  ASSERT_TRUE(stateShown());
  auto& server = driver->game().worldBoss();
  EXPECT_TRUE(boss()->bossUp());
  EXPECT_EQ(text("Text_health_num"), std::to_string(server.currentHp()) + "/" + std::to_string(server.currentHp()));
  EXPECT_EQ(text("Text_shengyu_N"), "剩餘挑戰次數：3/3");
  driver->runUntil([] { return false; }, 90);
  driver->screenshot("arena/world-boss");

  ASSERT_TRUE(driver->tap("Button_challenge"));
  ASSERT_TRUE(at("BattleScene", 600)) << driver->alertText();
  EXPECT_EQ(server.fightsUsed(), 1);
  EXPECT_GT(server.damage(), 0);
  // The damage the server reports is the damage of the battle the client replays: the handed
  // over sides fought on the seed in the world-boss mode, whole points.
  {
    const app::BattleServices& battle = app::BattleServices::current();
    ASSERT_TRUE(battle.fight && battle.tables);
    const auto tables = battle.tables();
    ASSERT_TRUE(tables);
    EXPECT_EQ(battle.fight->fight_type, 5);
    fight::ServerBattleInput replay;
    replay.our = battle.fight->our_heroes;
    replay.peer = {battle.fight->peer_heroes};
    for (const auto& wave : battle.fight->peer_heroes_voide) replay.peer.push_back(wave.heros);
    replay.mode = battle.fight->fight_type;
    replay.seed = static_cast<double>(battle.fight->seed);
    const auto fought = fight::RunServerBattleGuarded(*tables, replay);
    ASSERT_TRUE(fought.detail) << fought.error;
    EXPECT_EQ(server.damage(), static_cast<std::int64_t>(std::floor(fought.detail->our.damage)));
  }
  const auto ended = driver->playBattleToEnd();
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(*ended) << "a world-boss battle ends on the victory screen";
  ASSERT_TRUE(at("WorldBossScene"));
  ASSERT_TRUE(stateShown());
  EXPECT_EQ(boss()->fightsUsed(), 1);
  EXPECT_NE(boss()->coolDownEnd(), 0);
  EXPECT_NE(text("Text_shengyu_N").find("冷卻中"), std::string::npos) << text("Text_shengyu_N");
  const int fights = sent(game_cmd::CWorldBossFight);
  ASSERT_TRUE(driver->tap("Button_challenge"));
  EXPECT_EQ(sent(game_cmd::CWorldBossFight), fights) << "nothing is sent during the cool-down";

  ASSERT_TRUE(driver->tap("Button_yongqi"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::WorldBossRankLayer>() && popup<app::WorldBossRankLayer>()->boardRows() > 0; }, 300));
  EXPECT_EQ(popup<app::WorldBossRankLayer>()->boardRows(), 7) << "six sample players and the player";
  driver->runUntil([] { return false; }, 60);
  driver->screenshot("arena/world-boss-rank");
  auto* damage = popup<app::WorldBossRankLayer>()->findAs<engine::Text>("Texe_integral_N");
  ASSERT_NE(damage, nullptr) << "a board row's damage is no text";
  EXPECT_EQ(damage->string().rfind("傷害：", 0), 0u) << damage->string();
  // A row's look button opens a player card over the board; the local server's board names
  // sample players it keeps no card of, so the card says so and goes.
  ASSERT_NO_FATAL_FAILURE(rank_rows::expectLookOpensTheRowsCard(*driver, *popup<app::WorldBossRankLayer>(), "Text_tiaojian_N", false));
}

TEST_F(WorldBossRoad, ARunEndThatPassedAsksOnceEvenWhileTheServerLags) {
  ASSERT_NO_FATAL_FAILURE(logInAt(40));
  auto& server = driver->game().worldBoss();
  // The server still reports the boss up with a run end already past.
  server.setRunEnd(driver->serverNow() - 5);
  server.setLagging(true);
  const int before = sent(game_cmd::CWorldBossData);
  ASSERT_NO_FATAL_FAILURE(enter("WorldBossScene"));
  ASSERT_TRUE(stateShown());
  driver->runUntil([] { return false; }, 60 * 5);
  EXPECT_EQ(sent(game_cmd::CWorldBossData), before + 2) << "the entry's request and one for the run's end, no more";

  // Once the run is over on the server too, the boss rests.
  server.setLagging(false);
  ASSERT_NO_FATAL_FAILURE(enter("WorldBossScene"));
  ASSERT_TRUE(driver->runUntil([&] { return boss() && !boss()->waiting() && !boss()->bossUp(); }, 300));
  EXPECT_TRUE(boss()->uimap().find("Node_die")->isVisible());
  EXPECT_FALSE(boss()->uimap().find("Node_nor")->isVisible());
  driver->runUntil([] { return false; }, 60);
  driver->screenshot("arena/world-boss-resting");
}

// A cool-down the client does not know of (a fight from another device): the server refuses the
// fight in words that name the cool-down.
TEST_F(WorldBossRoad, ACoolDownTheClientDoesNotKnowIsRefusedInItsOwnWords) {
  ASSERT_NO_FATAL_FAILURE(logInAt(40));
  ASSERT_NO_FATAL_FAILURE(enter("TollgateScene"));
  ASSERT_TRUE(driver->tap("Button_tzss"));
  ASSERT_TRUE(at("WorldBossScene")) << driver->sceneName() << " " << driver->alertText();
  ASSERT_TRUE(stateShown());
  auto& server = driver->game().worldBoss();
  server.setCoolDownEnd(std::numeric_limits<std::int32_t>::max());
  ASSERT_TRUE(driver->tap("Button_challenge"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 300)) << "the refusal is shown";
  EXPECT_NE(driver->alertText().find(app::MoveMessage::retText(error_message::WORLD_BOSS_COOLING_DOWN)), std::string::npos)
      << driver->alertText();
  EXPECT_NE(app::MoveMessage::retText(error_message::WORLD_BOSS_COOLING_DOWN).find("冷卻"), std::string::npos);
  EXPECT_EQ(server.fightsUsed(), 0);
}

}  // namespace
