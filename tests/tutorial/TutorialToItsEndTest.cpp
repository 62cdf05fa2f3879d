// The tutorial played to its end by a new player, as several stretches: from the name through
// chapter 1's boss to the end of the tutorial's first part (step 138), from there to its last
// step and back to 0, the new logins from the saved steps, each landing on the hand or the
// dialogue of its step with its target on screen. Every hand is followed only where a player
// could tap it (ClientDriver::followTutorialHandTo), so a hidden, disabled or off-screen target
// fails the road where it stands.
#include "login/TutorialRoadTest.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/NewGuildeLayer.h"


#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_item.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using logintest::Meets;
using logintest::Stop;

constexpr int kBossStage = 40007;
constexpr int kChapterTwo = 10002;
// The pet whose chips chapter 2's fourth stage pays in full, composed at step 137, and the
// equipment the rank-up of step 99 grows (the first of the pet of formation slot 2).
constexpr int kComposedPet = 62;
constexpr int kGrownSlot = 2, kGrownEquip = 1;

// Where a new login lands after each step the road saves up to the first part's end: the saved
// row's screen (its jump) at the saved step, or, where the saved step's growth or pick is done
// already, at the step that follows it (the pet picker's 22, the level-up's 43, the
// breakthrough's 61, the rank-up's 99, the compose's 136, which ends the first part; a boss's
// challenge saved (67, 110) with its win recorded goes on as the won start's save would, 73 on to
// chapter 2's first stage).
struct Landing {
  std::int64_t saved;
  const char* scene;
  double step;
  Meets meets;
};
constexpr Landing kLandings[] = {
    {10, "TollgateScene", 10, Meets::Hand},        {20, "HomeScene", 20, Meets::Hand},
    {22, "TeamScene", 24, Meets::Dialogue},        {28, "TollgateScene", 28, Meets::Hand},
    {34, "HomeScene", 34, Meets::Dialogue},        {43, "HomeScene", 46, Meets::Hand},
    {47, "TollgateScene", 47, Meets::Hand},        {53, "TollgateScene", 53, Meets::Dialogue},
    {61, "HomeScene", 62, Meets::Dialogue},        {65, "TollgateScene", 65, Meets::Hand},
    {67, "TollgateScene", 74, Meets::Hand},        {73, "TollgateScene", 74, Meets::Hand},
    {74, "TollgateScene", 74, Meets::Hand},
    {82, "StrengthenEquipScene", 82, Meets::Hand}, {83, "StrengthenEquipScene", 83, Meets::Hand},
    {87, "TollgateScene", 87, Meets::Hand},        {90, "TollgateScene", 90, Meets::Hand},
    {99, "HomeScene", 103, Meets::Hand},           {104, "TollgateScene", 104, Meets::Hand},
    {107, "TollgateScene", 107, Meets::Hand},      {110, "TollgateScene", 115, Meets::Dialogue},
    {115, "TollgateScene", 115, Meets::Dialogue},
    {119, "HomeScene", 119, Meets::Dialogue},      {135, "BagPetScene", 135, Meets::Hand},
    {136, "HomeScene", 138, Meets::Hand},
};

class TutorialToItsEnd : public logintest::TutorialRoadTest {
 protected:
  // Through chapter 1 to its boss's win and the chapter-cleared popup: the boss's stage-start
  // reply, with its stars, has saved step 73 on the server, and the popup moves the step on to 73.
  void throughTheBoss() {
    ASSERT_NO_FATAL_FAILURE(throughNaming());
    ASSERT_NO_FATAL_FAILURE(follow(logintest::kChapterOneRoad));
    ASSERT_TRUE(at("BattleScene", 600)) << driver->sceneName();
    EXPECT_EQ(guide(), 72);
    ASSERT_TRUE(shows("Button_autoFight")) << "no battle";
    ASSERT_TRUE(driver->tap("Button_autoFight"));
    ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 73; }, 600))
        << "the boss's won start saves 73; the server holds " << savedGuide();
    ASSERT_EQ(driver->playBattleToEnd(), std::optional<bool>(true)) << "the chapter's boss is beaten";
    const auto& stages = driver->game().tollgates().stages();
    const auto boss = stages.find(kBossStage);
    ASSERT_NE(boss, stages.end());
    EXPECT_GT(boss->second.stars, 0);
    constexpr Stop kPopup[] = {{72, "TollgateScene", Meets::Popup}};
    ASSERT_NO_FATAL_FAILURE(follow(kPopup));
  }

  // From the name to the end of the tutorial's first part, step 138 on the home screen.
  void toTheFirstPartsEnd() {
    ASSERT_NO_FATAL_FAILURE(throughTheBoss());
    ASSERT_EQ(guide(), 73);
    ASSERT_TRUE(chapterTwoOpen()) << "chapter 2 opens at level "
                                  << driver->client().link().data().config().row("st_chapter", kChapterTwo).integer("enter_level")
                                  << ", above the road's " << driver->game().player().info.level();
    constexpr Stop kToChapterTwo[] = {{73, "TollgateScene", Meets::Hand}, {74, "TollgateScene", Meets::Hand},
                                      {129, "TollgateScene", Meets::Dialogue}, {130, "TollgateScene", Meets::Dialogue},
                                      {75, "TollgateScene", Meets::Hand}};
    ASSERT_NO_FATAL_FAILURE(follow(kToChapterTwo));
    ASSERT_TRUE(at("BattleScene", 600)) << "step 75's challenge starts chapter 2's first battle";
    requestsBefore_ = driver->requestsSince(0).size();
    watchGrowthResults();
    // Chapter 2's stages, the lineup, the equipment's enhancement and rank-up, chapter 2's boss,
    // the pet bag's compose.
    ASSERT_NO_FATAL_FAILURE(onByWhatComes(138));
  }

  // Whether chapter 2, where the road goes on, is open at the level the road has reached.
  bool chapterTwoOpen() {
    const auto& config = driver->client().link().data().config();
    return driver->game().player().info.level() >= config.row("st_chapter", kChapterTwo).integer("enter_level");
  }

  // On from where the road stands, by whatever the tutorial shows next, until step `last`: a
  // hand is followed where a player can tap it and its tap moves the step, a dialogue is tapped
  // away, a battle is played to its won end, a popup is tapped beside its content. Each stop is
  // logged, so that a failure names the road up to it.
  void onByWhatComes(double last, bool logInAtEachSave = false) {
    std::string road;
    std::int64_t saved = savedGuide();
    for (int stops = 0; stops < 400 && guide() != last; ++stops) {
      if (logInAtEachSave && savedGuide() != saved && savedGuide() != 0 && driver->sceneName() != "BattleScene") {
        saved = savedGuide();
        road += " login(" + std::to_string(saved) + ")";
        SCOPED_TRACE("the road:" + road);
        ASSERT_NO_FATAL_FAILURE(landAfterTheSave(saved));
        continue;
      }
      const double step = guide();
      lastStep_ = step;
      road += " " + std::to_string(step) + "@" + driver->sceneName();
      SCOPED_TRACE("the road:" + road);
      ASSERT_NE(step, 0) << "the tutorial stopped";
      if (driver->sceneName() == "BattleScene") {
        ASSERT_TRUE(shows("Button_autoFight")) << "no battle";
        ASSERT_TRUE(driver->tap("Button_autoFight"));
        ASSERT_EQ(driver->playBattleToEnd(), std::optional<bool>(true)) << "the battle the hand led to is won";
        ASSERT_TRUE(driver->runUntil([&] { return driver->sceneName() != "BattleScene"; }, 1200)) << "the battle is left";
        continue;
      }
      const auto handOrDialogue = [] { return app::NewGuildeLayer::current() != nullptr && app::NewGuildeLayer::show_all(); };
      int frames = 0;
      const bool came = driver->runUntil(
          [&] {
            if (guide() != step || driver->sceneName() == "BattleScene") return true;
            if (logInAtEachSave && savedGuide() != saved && savedGuide() != 0) return true;
            if (handOrDialogue()) return true;
            if (++frames % 60 == 0) tapBesideContent();  // a popup (a level-up, a reward) waits for a tap
            return false;
          },
          1800);
      ASSERT_TRUE(came) << "nothing came at step " << step << " on " << driver->sceneName();
      if (guide() != step || driver->sceneName() == "BattleScene") continue;
      if (logInAtEachSave && savedGuide() != saved && savedGuide() != 0) continue;
      if (app::NewGuildeLayer::target() != nullptr) {
        ASSERT_TRUE(driver->followTutorialHand()) << "the hand of step " << step;
        EXPECT_TRUE(driver->runUntil([&] { return guide() != step; }, 600)) << "the tap on step " << step << "'s hand moves the step";
      } else {
        ASSERT_TRUE(driver->tapTutorialDialogue()) << "the dialogue of step " << step;
      }
    }
    EXPECT_EQ(guide(), last) << "the road:" << road;
  }

  // The result codes of the growth replies from here on, by reply, read off the link as they come
  // (the screens' handlers take them as before).
  void watchGrowthResults() {
    driver->client().link().net().setReplyObserver([this](std::uint32_t cmd, const google::protobuf::Message& msg) {
      if (const auto* enhance = dynamic_cast<const pro_equip::SEquipmentEnhance*>(&msg)) growthResults_[cmd].push_back(enhance->ret());
      else if (const auto* rankUp = dynamic_cast<const pro_equip::SEquipmentUpgrade*>(&msg)) growthResults_[cmd].push_back(rankUp->ret());
      else if (const auto* compose = dynamic_cast<const pro_item::SComposeChip*>(&msg)) growthResults_[cmd].push_back(compose->ret());
    });
  }
  std::map<std::uint32_t, std::vector<int>> growthResults_;

  // How many of a request the client has sent since chapter 2's first battle.
  std::size_t sent(std::uint32_t cmd) const {
    const auto since = driver->requestsSince(requestsBefore_);
    return static_cast<std::size_t>(std::count(since.begin(), since.end(), cmd));
  }
  std::size_t requestsBefore_ = 0;
  // The step the road stood at before its last move.
  double lastStep_ = 0;

  // A new login after the server saved `saved`: the client lands on the screen of the saved row's
  // jump with the hand or the dialogue the table names; the road then follows it on.
  void landAfterTheSave(std::int64_t saved);
  std::vector<std::int64_t> landed_;

  // A new login of the same account, the local server kept: the client starts again.
  void logInAgain(const std::string& scene) {
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("newcomer", scene)) << driver->sceneName() << "; " << driver->alertText();
  }
};

// The whole first chapter by the hand alone, its boss won, the cleared popup tapped away: the map
// then points at the next chapter's button (step 73) where a player can tap it, and on through
// chapter 2 by whatever the tutorial shows to the end of the first part. Every growth the hands
// lead to is granted with what the road has earned: both enhancements, the rank-up (the stones
// of chapter 2's first stage), the compose (the chips of its fourth). From 138 the server holds
// the tutorial finished, and a new login shows none.
TEST_F(TutorialToItsEnd, ANewPlayerFollowsTheHandToTheEndOfTheFirstPart) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstPartsEnd());
  // Each growth request once asked (the enhancement twice), and granted: each reply says SUCCESS,
  // and what it grows is grown.
  EXPECT_EQ(sent(game_cmd::CEquipmentEnhance), 2u);
  EXPECT_EQ(sent(game_cmd::CEquipmentUpgrade), 1u);
  EXPECT_EQ(sent(game_cmd::CComposeChip), 1u);
  constexpr int kGranted = error_message::SUCCESS;
  const std::map<std::uint32_t, std::vector<int>> granted{{game_cmd::SEquipmentEnhance, {kGranted, kGranted}},
                                                          {game_cmd::SEquipmentUpgrade, {kGranted}},
                                                          {game_cmd::SComposeChip, {kGranted}}};
  EXPECT_EQ(growthResults_, granted) << "the result codes of the growth replies, by reply (0: SUCCESS)";
  const auto* grown = driver->game().lineup().equipOf(kGrownSlot, kGrownEquip);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->grade(), 2) << "the rank-up of step 99";
  EXPECT_GT(grown->level(), 10) << "the enhancements of steps 82 and 83, five levels each";
  const auto pets = driver->game().goods().heroReply();
  EXPECT_TRUE(std::any_of(pets->hero().begin(), pets->hero().end(), [](const auto& pet) { return pet.hero_id() == kComposedPet; }))
      << "the pet composed at step 137";
  EXPECT_EQ(savedGuide(), 0) << "the first part's end is saved as the tutorial's";

  ASSERT_NO_FATAL_FAILURE(logInAgain("HomeScene"));
  EXPECT_FALSE(driver->runUntil([&] { return guide() != 0 || app::NewGuildeLayer::current() != nullptr; }, 300))
      << "a login after the first part shows the tutorial at step " << guide();
}

// From the first part's end to the last step: the helper's go button, the map's claim-all of the
// star chests, chapter 2's first three stages fought again (chapter 3 opens above the road's
// level), the last challenge setting 0. No step saves anything: the server keeps 0.
TEST_F(TutorialToItsEnd, FromTheFirstPartsEndToTheLastStepAndBackToZero) {
  ASSERT_NO_FATAL_FAILURE(toTheFirstPartsEnd());
  ASSERT_NO_FATAL_FAILURE(onByWhatComes(0));
  EXPECT_EQ(lastStep_, 212) << "the tutorial ends with the last challenge, not by a refused target";
  EXPECT_EQ(sent(game_cmd::CGetAllChapterReward), 1u);
  EXPECT_FALSE(driver->game().tollgates().claimedChests(kChapterTwo).empty() &&
               driver->game().tollgates().claimedChests(kChapterTwo - 1).empty())
      << "step 139's claim-all takes a star chest the road's stars have opened";
  EXPECT_EQ(savedGuide(), 0);
  EXPECT_FALSE(driver->runUntil([&] { return guide() != 0 || app::NewGuildeLayer::current() != nullptr; }, 300))
      << "the tutorial comes back at step " << guide();
}

// A login after the boss's win, before the popup was tapped away: the server holds 73, and the
// new client lands on chapter 2's map, the current chapter, where the step goes on to 74 and its
// hand stands on chapter 2's first stage, on screen.
TEST_F(TutorialToItsEnd, ALoginAfterTheBossWinResumesAtTheNextChaptersHand) {
  ASSERT_NO_FATAL_FAILURE(throughNaming());
  ASSERT_NO_FATAL_FAILURE(follow(logintest::kChapterOneRoad));
  ASSERT_TRUE(at("BattleScene", 600)) << driver->sceneName();
  ASSERT_TRUE(shows("Button_autoFight")) << "no battle";
  ASSERT_TRUE(driver->tap("Button_autoFight"));
  ASSERT_EQ(driver->playBattleToEnd(), std::optional<bool>(true)) << "the chapter's boss is beaten";
  ASSERT_TRUE(driver->runUntil([&] { return savedGuide() == 73; }, 300)) << "the server holds " << savedGuide();
  ASSERT_NO_FATAL_FAILURE(logInAgain("TollgateScene"));
  if (!chapterTwoOpen()) GTEST_SKIP() << "chapter 2 is not open at the road's level: its rows are not the tutorial's yet";
  ASSERT_TRUE(driver->runUntil([&] { return guide() == 74; }, 600)) << "chapter 2's map shows no next-chapter button";
  ASSERT_TRUE(driver->followTutorialHand()) << "step 74's hand, on screen";
  EXPECT_EQ(guide(), 129);
}

void TutorialToItsEnd::landAfterTheSave(std::int64_t saved) {
  const auto* landing = std::find_if(std::begin(kLandings), std::end(kLandings), [&](const Landing& l) { return l.saved == saved; });
  ASSERT_NE(landing, std::end(kLandings)) << "the road saved " << saved << ", a step the table does not know";
  SCOPED_TRACE("the login after the save of " + std::to_string(saved));
  landed_.push_back(saved);
  ASSERT_NO_FATAL_FAILURE(logInAgain(landing->scene));
  ASSERT_TRUE(driver->runUntil([&] { return guide() == landing->step && app::NewGuildeLayer::current() != nullptr; }, 600))
      << "the login stands at step " << guide() << " on " << driver->sceneName();
  if (landing->meets == Meets::Dialogue) {
    EXPECT_EQ(app::NewGuildeLayer::target(), nullptr) << "a hand where the dialogue of step " << landing->step << " was awaited";
  } else {
    ASSERT_NE(app::NewGuildeLayer::target(), nullptr) << "no hand at step " << landing->step;
    driver->settle();
    const engine::Rect box = app::NewGuildeLayer::touchBox();
    EXPECT_EQ(logintest::tappableFault(app::NewGuildeLayer::target(), {box.midX(), box.midY()}), "");
  }
}

// A new login after each step the road saves, up to the first part's end, lands on that step's
// hand (on screen, where a player can tap it) or dialogue, and the road goes on from there.
TEST_F(TutorialToItsEnd, ALoginAfterEachSavedStepLandsOnItsHandOrDialogue) {
  ASSERT_NO_FATAL_FAILURE(throughNaming());
  ASSERT_NO_FATAL_FAILURE(onByWhatComes(138, true));
  std::vector<std::int64_t> every;
  for (const Landing& landing : kLandings) every.push_back(landing.saved);
  EXPECT_EQ(landed_, every) << "every saved step of the table is met, in order";
}

}  // namespace
