// The arena in the running client against the local server: entered from the play hub, a
// challenge fought on the server's seed and replayed after the versus clip, the rank moved
// when the arena is entered again, a report replayed through the versus clip, a quick
// challenge run stopped by a refusal.
#include "login/StageRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/screens/Arena/ArenaScene.h"
#include "app/screens/Arena/PvPBattleReportLayer.h"
#include "app/screens/Arena/PvPManyChallengesLayer.h"
#include "app/screens/Battle/PvPStartAnimation.h"
#include "app/screens/MoBai/MoBaiLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/tipsPVPLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

using app::ArenaScene;

class ArenaRoad : public logintest::StageRoad {
 protected:
  // Logs in at level 30 with enough vigor; every battle takes the first seed on which the
  // player beats the holder of rank 14 (the rival just above the sample player's 15).
  void logInToArena(int vigor = 20, int guide = 0) {
    ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [this, vigor, guide](devserver::GameServer::Options& o) {
      o.player.info.set_level(30);
      o.player.info.set_vigor(vigor);
      o.player.info.set_guide(guide);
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
  // Taps the rank-up popup until its rows have shown and it closes.
  bool closeRankUp() {
    int frames = 0;
    return driver->runUntil([&] {
      if (auto* up = popup<app::tipsPVPLayer>(); up && ++frames % 30 == 0) driver->tap(*up);
      return popup<app::tipsPVPLayer>() == nullptr;
    }, 900);
  }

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
  ASSERT_TRUE(closeRankUp());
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

// A board row's look at its player: the lineup request, then the other player's lineup in the
// view without worship, his pets in slot order; closing it forgets him.
TEST_F(ArenaRoad, ABoardRowsLookShowsThatPlayersLineup) {
  ASSERT_NO_FATAL_FAILURE(logInToArena());
  ASSERT_NO_FATAL_FAILURE(enter("ArenaScene"));
  ASSERT_TRUE(arenaReady());
  ASSERT_TRUE(driver->tap("CheckBox_paihangbang"));
  ASSERT_TRUE(driver->runUntil([&] { return arena()->boardRows().size() == arena()->board().size(); }, 120));
  driver->settle();
  // The first row holds rank 1, a sample player; its look button is on the first screen.
  ASSERT_FALSE(arena()->board().empty());
  const app::ArenaEntry looked = arena()->board().front();
  const auto* rival = [&]() -> const devserver::ArenaService::Rival* {
    for (const auto& r : driver->game().arena().rivals())
      if (r.card.player_id() == looked.player_id) return &r;
    return nullptr;
  }();
  ASSERT_NE(rival, nullptr) << "rank 1 is a sample player";
  const int asked = sent(game_cmd::CFriendGetDetail);
  ASSERT_TRUE(driver->tap(*const_cast<app::UiMap&>(arena()->boardRows().front()).find("Button_see")));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::MoBaiLayer>() != nullptr; }, 300)) << "the lineup view opens";
  EXPECT_EQ(sent(game_cmd::CFriendGetDetail), asked + 1);
  auto* view = popup<app::MoBaiLayer>();
  EXPECT_FALSE(view->worshipMode());
  EXPECT_FALSE(app::findBelow(*view, "Button_mobai")->isVisible()) << "no worship in the arena";
  const app::FriendInteractionData& record = driver->client().link().visiting();
  EXPECT_EQ(record.GetFriendId(), looked.player_id);
  EXPECT_EQ(record.GetFriendName(), looked.name);
  // Every pet of the server's lineup stands in its slot, and its head carries its name.
  ASSERT_FALSE(rival->lineup.pets.empty());
  ASSERT_NE(driver->game().tableBattles(), nullptr);
  const auto fighters = rival->lineup.fighters(*driver->game().tableBattles());
  for (std::size_t i = 0; i < rival->lineup.pets.size(); ++i) {
    const int slot = rival->lineup.formation[i].position();
    const auto* pet = record.GetHero(slot);
    ASSERT_NE(pet, nullptr) << "slot " << slot;
    EXPECT_EQ(pet->hero_id, rival->lineup.pets[i].hero_id()) << "slot " << slot;
    if (slot > 6) continue;
    // The attack, defence and life shown are those the rival fights the arena battle with.
    const auto fighter = std::find_if(fighters.begin(), fighters.end(), [&](const fight::HeroRecord& f) {
      return f.hero_id == pet->hero_id;
    });
    ASSERT_NE(fighter, fighters.end()) << "slot " << slot;
    EXPECT_GT(pet->atk, 0) << "slot " << slot;
    EXPECT_EQ(pet->atk, std::llround(fighter->attr[fight::HEROATTRTYPE::ATK])) << "slot " << slot;
    EXPECT_EQ(pet->def, std::llround(fighter->attr[fight::HEROATTRTYPE::DEF])) << "slot " << slot;
    EXPECT_EQ(pet->hp, std::llround(fighter->attr[fight::HEROATTRTYPE::HP])) << "slot " << slot;
    // The rival's pets wear a lineup's gear and their kind's ball, as the view shows them.
    EXPECT_EQ(rival->lineup.formation[i].equip_info_size(), 4) << "slot " << slot << " wears its four pieces";
    if (app::kitRow("st_hero", pet->hero_id).num("morlball_id") != 0) {
      EXPECT_EQ(pet->morlball_level, pet->hero_level) << "slot " << slot << ": its kind's ball at its level";
    }
    auto* caption = dynamic_cast<engine::Text*>(app::findBelow(*app::findBelow(*view, "FileNode_head_" + std::to_string(slot)), "Text_name"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible()) << "slot " << slot;
    EXPECT_EQ(caption->string(), app::kitRow("st_hero", pet->hero_id).text("name")) << "slot " << slot;
  }
  driver->runUntil([] { return false; }, 30);
  driver->screenshot("arena/board-lineup");
  ASSERT_TRUE(driver->tap(*app::findBelow(*view, "Button_close")));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::MoBaiLayer>() == nullptr; }, 120));
  EXPECT_EQ(record.GetFriendId(), 0) << "closing the view forgets the player";
  EXPECT_TRUE(record.heroSlots().empty());
}

// The arena tutorial as a player follows its pointers: the play hub's arena card, the challenge
// of the rival just above, the battle, the rank-up popup and then the store button, which opens
// the prestige shop for the shop's own steps.
TEST_F(ArenaRoad, TheTutorialPointersLeadFromThePlayHubThroughAChallengeToTheStore) {
  ASSERT_NO_FATAL_FAILURE(logInToArena(20, 145));
  auto& guide = app::kitModel()->roleData().player_info().guide;
  ASSERT_TRUE(driver->followTutorialHandTo(driver->find("Button_maoxian"))) << "the home's play button";
  ASSERT_TRUE(at("OtherPKScene"));
  EXPECT_EQ(guide, 146);
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("Image_JJC") != nullptr; }, 300));
  ASSERT_TRUE(driver->followTutorialHandTo(driver->find("Image_JJC"))) << "the arena card";
  ASSERT_TRUE(at("ArenaScene"));
  EXPECT_EQ(guide, 147);
  ASSERT_TRUE(arenaReady());
  ASSERT_TRUE(rowOf(14));
  ASSERT_TRUE(driver->followTutorialHandTo(rowOf(14)->find("Button_tiaozhan"))) << "the challenge of rank 14";
  EXPECT_EQ(guide, 149);
  ASSERT_TRUE(at("BattleScene", 2000)) << driver->alertText();
  const auto won = driver->playBattleToEnd();
  ASSERT_TRUE(won.has_value());
  EXPECT_TRUE(*won);
  ASSERT_TRUE(at("ArenaScene"));
  ASSERT_TRUE(arenaReady());
  EXPECT_EQ(arena()->ownRank(), 14);
  ASSERT_TRUE(driver->runUntil([] { return popup<app::tipsPVPLayer>() != nullptr; }, 120)) << "a new best rank";
  ASSERT_TRUE(closeRankUp());
  ASSERT_TRUE(driver->followTutorialHandTo(driver->find("Button_Store"))) << "the store button";
  ASSERT_TRUE(at("ShopScene"));
  EXPECT_EQ(guide, 150);
}

}  // namespace
