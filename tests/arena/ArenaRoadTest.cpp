// The arena in the running client against the local server: entered from the play hub, a
// challenge fought on the server's seed and replayed after the versus clip, the rank moved
// when the arena is entered again, a report replayed through the versus clip, a quick
// challenge run stopped by a refusal.
#include "login/StageRoad.h"

#include "app/Arena/ArenaScene.h"
#include "app/Arena/PvPBattleReportLayer.h"
#include "app/Arena/PvPManyChallengesLayer.h"
#include "app/Battle/PvPStartAnimation.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/DataCenter/TeamPower.h"
#include "app/Startup/GameLink.h"
#include "app/public/KitData.h"
#include "app/tips/tipsPVPLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"

#include <atomic>

namespace {

using app::ArenaScene;

class ArenaRoad : public logintest::StageRoad {
 protected:
  // Logs in at level 30 with enough vigor; every battle takes the first seed on which the
  // player beats the holder of rank 14 (the rival just above the sample player's 15).
  void logInToArena(int vigor = 20) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this, vigor](devserver::GameServer::Options& o) {
      o.player.info.set_level(30);
      o.player.info.set_vigor(vigor);
      o.player.info.set_guide(0);
      o.stageBattles = packagedBattles();
      o.nextSeed = [this] { return seed; };
      o.heard = [this](std::uint32_t cmd) {
        if (onHeard) onHeard(cmd);
      };
    }}));
    for (seed = 1; seed < 2000; ++seed)
      if (driver->game().arena().wouldWin(14, seed).value_or(false)) break;
    ASSERT_LT(seed, 2000) << "no seed beats rank 14";
  }
  ArenaScene* arena() { return dynamic_cast<ArenaScene*>(driver->client().myApp().getCurrentView().get()); }
  bool arenaReady() { return driver->runUntil([&] { return arena() && arena()->dataReady(); }, 600); }
  // The challenge list row of a rank.
  app::UiMap* rowOf(int rank) {
    for (std::size_t i = 0; i < arena()->challengers().size(); ++i)
      if (arena()->challengers()[i].rank == rank) return const_cast<app::UiMap*>(&arena()->challengeRows()[i]);
    return nullptr;
  }
  std::string text(const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(driver->find(name));
    return t ? t->string() : "";
  }
  template <class Popup>
  static Popup* popup() { return StageRoad::popup<Popup>(); }

  std::function<void(std::uint32_t)> onHeard;
};

TEST_F(ArenaRoad, AChallengeWonMovesTheRankAndAReportReplaysIt) {
  ASSERT_NO_FATAL_FAILURE(logInToArena());
  ASSERT_TRUE(driver->tap("Button_maoxian"));
  ASSERT_TRUE(at("OtherPKScene"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Image_JJC") && !driver->alertShown(); }, 300));
  driver->settle();
  const std::size_t before = driver->game().received().size();
  ASSERT_TRUE(driver->tap("Image_JJC"));
  ASSERT_TRUE(at("ArenaScene"));
  ASSERT_TRUE(arenaReady());
  // The board, the arena data and the red points, in this order.
  std::vector<std::uint32_t> asked;
  for (auto cmd : driver->requestsSince(before))
    if (cmd == game_cmd::CGetRankList || cmd == game_cmd::CGetArenaData || cmd == game_cmd::CHaveRedPoint) asked.push_back(cmd);
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(std::vector<std::uint32_t>(asked.end() - 3, asked.end()),
            (std::vector<std::uint32_t>{game_cmd::CGetRankList, game_cmd::CGetArenaData, game_cmd::CHaveRedPoint}));
  EXPECT_EQ(arena()->ownRank(), 15);
  // The player's own row shows the lineup's power as the client reckons it.
  const double power = app::TeamPower(driver->client().link().data()).getTeamPower();
  EXPECT_GT(power, 0);
  for (const auto& entry : arena()->challengers()) {
    if (entry.rank == 15) { EXPECT_EQ(entry.power, static_cast<std::int64_t>(power)); }
  }
  EXPECT_EQ(text("Text_rank"), "我的排名：15");
  EXPECT_EQ(text("Text_rank_target"), "目標排名：10") << "rank 15 sits in the tier bounded 50; the one before is 10";
  EXPECT_EQ(text("Text_glod_N"), "9000");
  ASSERT_EQ(arena()->challengers().size(), 10u) << "ranks 8 to 17";
  driver->settle();
  driver->screenshot("arena/arena");
  ASSERT_TRUE(driver->tap("CheckBox_paihangbang"));
  driver->runUntil([&] { return arena()->boardRows().size() == arena()->board().size(); }, 120);
  EXPECT_EQ(arena()->boardRows().size(), 40u) << "one row a frame until the whole board stands";
  driver->screenshot("arena/arena-board");
  ASSERT_TRUE(driver->tap("CheckBox_liansai"));

  // A rival ranked better than the player shows the challenge only; one below both buttons.
  ASSERT_TRUE(rowOf(14) && rowOf(16));
  EXPECT_FALSE(rowOf(14)->find("Button_tiaozhan_5")->isVisible());
  EXPECT_TRUE(rowOf(16)->find("Button_tiaozhan_5")->isVisible());
  EXPECT_FALSE(rowOf(15)->find("Node_tiaozhan")->isVisible());
  EXPECT_TRUE(rowOf(15)->find("Image_me")->isVisible());

  const int vigorBefore = driver->game().player().info.vigor();
  ASSERT_TRUE(driver->tap(*rowOf(14)->find("Button_tiaozhan")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("PvPStartAnimation") != nullptr; }, 300)) << driver->alertText();
  driver->screenshot("arena/versus");
  ASSERT_TRUE(at("BattleScene", 2000));
  EXPECT_EQ(driver->game().player().info.vigor(), vigorBefore - 2) << "the server charges the challenge";
  auto& records = driver->client().link().stage().tollgate;
  EXPECT_EQ(records.nCurPVPRank, 15);
  const auto won = driver->playBattleToEnd();
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won) << "the replay follows the server's seed, which wins";
  ASSERT_TRUE(at("ArenaScene"));
  ASSERT_TRUE(arenaReady());
  EXPECT_EQ(arena()->ownRank(), 14);
  EXPECT_EQ(driver->game().arena().rank(), 14);
  EXPECT_TRUE(driver->runUntil([] { return popup<app::tipsPVPLayer>() != nullptr; }, 120)) << "a new best rank";
  driver->runUntil([] { return false; }, 120);
  driver->screenshot("arena/rank-up");
  // Taps until its rows have shown and it closes.
  int frames = 0;
  ASSERT_TRUE(driver->runUntil([&] {
    if (auto* up = popup<app::tipsPVPLayer>(); up && ++frames % 30 == 0) driver->tap(*up);
    return popup<app::tipsPVPLayer>() == nullptr;
  }, 900));
  driver->settle();

  // The report of that battle, replayed after the versus clip.
  ASSERT_TRUE(driver->tap("Button_zhanbao"));
  ASSERT_TRUE(driver->runUntil([] { return popup<app::PvPBattleReportLayer>() != nullptr; }, 300));
  driver->settle();
  EXPECT_EQ(text("Text_zhanbao_num_N"), "數量：1/10");
  auto* gained = dynamic_cast<engine::Text*>(app::findBelow(*driver->find("ScrollView_zhanbao"), "Text_num"));
  ASSERT_TRUE(gained);
  EXPECT_EQ(gained->string(), "1") << "one place gained";
  driver->screenshot("arena/reports");
  ASSERT_TRUE(driver->tap("Node_checkbox_def"));
  driver->settle();
  driver->screenshot("arena/reports-defence");
  ASSERT_TRUE(driver->tap("Node_checkbox_rank"));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_video"));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("PvPStartAnimation") != nullptr; }, 300)) << driver->alertText();
  ASSERT_TRUE(at("BattleScene", 2000));
  EXPECT_TRUE(at("ArenaScene", 60000)) << "a watched replay returns to the arena without a result screen";
}

TEST_F(ArenaRoad, AQuickChallengeRunStopsAtARefusalAndKeepsItsStopLayer) {
  ASSERT_NO_FATAL_FAILURE(logInToArena());
  ASSERT_NO_FATAL_FAILURE(enter("ArenaScene"));
  ASSERT_TRUE(arenaReady());
  int asked = 0;
  // The second request finds the vigor gone on the server: it is refused.
  onHeard = [&](std::uint32_t cmd) {
    if (cmd == game_cmd::CArenaQuickChallenge && ++asked == 2) driver->game().player().info.set_vigor(0);
  };
  ASSERT_TRUE(rowOf(16));
  ASSERT_TRUE(driver->tap(*rowOf(16)->find("Button_tiaozhan_5")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->alertShown(); }, 600));
  auto* run = popup<app::PvPManyChallengesLayer>();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->results(), 1);
  EXPECT_TRUE(run->stopLayerShown()) << "the stop layer stays after a refusal";
  EXPECT_NE(driver->alertText().find("次數已經用完啦"), std::string::npos) << driver->alertText();
  driver->runUntil([] { return false; }, 30);  // the message has popped in to its size
  driver->screenshot("arena/quick-challenge-refused");
  driver->runUntil([] { return false; }, 60);
  EXPECT_EQ(asked, 2) << "nothing is sent after the refusal";
  // The stop button is the one control above the message.
  ASSERT_TRUE(driver->tap("Button_stop"));
  EXPECT_FALSE(run->stopLayerShown());
  ASSERT_TRUE(driver->answer("Button_OK"));
  driver->runUntil([] { return false; }, 60);
  EXPECT_TRUE(driver->find("Button_challenge")->isVisible());
  driver->screenshot("arena/quick-challenge");
}

}  // namespace
