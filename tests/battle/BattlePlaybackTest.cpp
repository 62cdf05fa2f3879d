// The battle scene plays what the engine computes, step by step, without changing it; the
// outcome shown is the server's.
#include "battle/BattleFixture.h"
#include "battle/PackWaves.h"

#include <algorithm>

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/screens/Battle/BattleHeroNode.h"
#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Battle/BattleResultLayers.h"
#include "app/screens/Battle/BattleUILayer.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include "engine/director/Director.h"
#include "engine/ui/Text.h"

#include "fight/BattleEnums.h"
#include "fight/FightPackJson.h"
#include "fight/json/HeroRecordJson.h"

namespace battletest {
namespace {

using nlohmann::json;

// Drives whole battles through the scene and compares what it showed with the stored golden
// record. A typical case loads the golden battle into the shared record, changes the record or the
// stored speed, enters the scene, then moves time on with seconds or runUntil and taps buttons
// found by name. Changes to the record come after loadGolden and before enterBattle, so that the
// battle is built from them. The engine's numbers (round, result, packs) and the screen the player
// sees are checked apart, because the second follows the server's data.
class BattlePlayback : public BattleTest {
 protected:
  // Only tells that a result screen is up, not which one, so a wait on it ends on a wrong outcome
  // too and the later checks can report it.
  bool resultShown() { return find("BattleSuccessLayer") || find("BattleFailLayer"); }
};

// Plays the same battle three times: at speed 1 and at speed 3 with figures, then at speed 3
// without. The expected packs, round and result do not change between the runs, so neither the
// speed nor missing pictures may influence the battle.
TEST_F(BattlePlayback, GoldenBattleHandsEveryPackInOrderAndEndsOnTheEnginesRound) {
  const json& expected = golden()["expected"];
  struct Case {
    double speed;
    bool figures;  // false: no figure file is found, every fighter is the engine's stand-in
  } cases[] = {{1.0, true}, {3.0, true}, {3.0, false}};
  for (const auto& [speed, figures] : cases) {
    SCOPED_TRACE(figures ? "shipped figures" : "no figure files");
    // The flag is copied into the callback because the callback stays in the context after the
    // loop variable it came from is gone.
    app::global::IconPath().context().isIos = [noFigures = !figures] { return noFigures; };  // a folder without figures
    // Must be stored before the scene is entered, since the director is expected to run at this
    // speed as soon as enterBattle returns.
    storage->setDouble("Time_Scale", speed);
    loadGolden();
    app::BattleScene* battle = enterBattle();
    ASSERT_TRUE(battle) << speed;
    ASSERT_FALSE(battle->refused());
    EXPECT_EQ(engine::Director::instance().timeScale(), speed);
    ASSERT_TRUE(runUntil([&] { return resultShown(); })) << "speed " << speed;
    // Nothing was skipped: the packs went through the battlefield, wave by wave, in order.
    EXPECT_EQ(firstDifference(wavesJson(battle->handedWaves()), expected["packs"]), "") << "speed " << speed;
    EXPECT_EQ(battle->battle()->GetRound(), expected["round"].get<int>());
    EXPECT_EQ(battle->logicResult(), expected["result"].get<int>());
    // The golden battle ends in its third wave, so reaching index 3 also shows that both wave
    // changes were played.
    EXPECT_EQ(battle->sceneIndex(), 3);
    // Guards against a playback that hands over every pack but animates little or nothing; the
    // pack comparison alone would not notice that.
    EXPECT_GT(battle->heroesLayer()->skillsPlayed(), 50);
    // The log is parsed before comparing, so spacing in the kept text plays no part.
    EXPECT_TRUE(json::parse(records.fight.battle_log_buf) == expected["packs"]) << "the kept log is the engine's";
    EXPECT_TRUE(find("BattleSuccessLayer"));
    const auto& ours = battle->heroesLayer()->side(fight::CAMPTYPE::OUR);
    ASSERT_FALSE(ours.empty());
    EXPECT_EQ(ours.begin()->second->figure().isStandIn(), !figures);
  }
  // The context is reached through a global accessor, so without this the last case's setting
  // would carry over into later battles.
  app::global::IconPath().context().isIos = [] { return false; };
}

// Plays 12 seconds normally and then skips. The rest of the battle has to be settled within the
// tap itself, as the checks right after it let no time pass. The packs compared are the engine's
// waves here, while the runs played to the end compare the handed waves.
TEST_F(BattlePlayback, SkipEndsAtOnceOnTheSameFinalStateAndShowsTheServersResult) {
  const json& expected = golden()["expected"];
  data->roleData().vip_info().vip_level = 10;  // the player may skip any stage
  loadGolden();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  seconds(12);
  // Makes sure the skip cuts into a battle that is still going; a battle already over would make
  // the checks below pass for the wrong reason.
  ASSERT_TRUE(battle->running());
  const auto* skip = find("Button_autoFight");
  ASSERT_TRUE(skip && skip->isVisible());
  tap(*skip);
  EXPECT_TRUE(battle->ended());
  EXPECT_EQ(battle->battle()->GetRound(), expected["round"].get<int>());
  EXPECT_EQ(battle->logicResult(), expected["result"].get<int>());
  EXPECT_EQ(firstDifference(wavesJson(battle->engineWaves()), expected["packs"]), "");
  EXPECT_EQ(engine::Director::instance().timeScale(), 1.f);
  // The tenth of a second is a margin past the delay between the end of the battle and its result
  // screen.
  seconds(app::BattleScene::kBattleOverDelay + 0.1f);
  EXPECT_TRUE(find("BattleSuccessLayer"));
}

// The counterpart of the skip above: the VIP level is not raised here, so the same tap on the same
// stage must leave the battle neither ended nor stopped.
TEST_F(BattlePlayback, SkipIsRefusedOnAStageWithoutThreeStarsBelowTheVipLevel) {
  loadGolden();
  app::BattleScene* battle = enterBattle();
  seconds(8);
  tap(*find("Button_autoFight"));
  EXPECT_FALSE(battle->ended());
  EXPECT_TRUE(battle->running());
}

// The outcome shown is the server's star list whatever the client's replay gives.
TEST_F(BattlePlayback, ResultScreenFollowsTheServersStarsNotTheReplay) {
  // The two rows set the replay and the server against each other in both directions, so a screen
  // that followed the replay would fail each of them.
  struct Case {
    const char* what;
    bool weakenOurSide;  // the replay is lost
    bool serverWon;
    const char* shown;
  } cases[] = {
      {"replay won, server lost", false, false, "BattleFailLayer"},
      {"replay lost, server won", true, true, "BattleSuccessLayer"},
  };
  for (const Case& c : cases) {
    storage->setDouble("Time_Scale", 3);
    loadGolden();
    // Cutting the team to its first fighter and giving that one 1 HP makes the engine itself
    // compute a defeat. The server's stars are left as loaded, so the victory screen is still due.
    if (c.weakenOurSide) {
      records.fight.our_heroes.resize(1);
      records.fight.our_heroes[0].attr[fight::HEROATTRTYPE::HP] = 1;
    }
    // An empty star list is how the record says that the server counts the battle as lost.
    if (!c.serverWon) records.tollgate.current_star.clear();
    app::BattleScene* battle = enterBattle();
    ASSERT_TRUE(battle) << c.what;
    ASSERT_TRUE(runUntil([&] { return resultShown(); })) << c.what;
    // The engine's own result stays what the replay gave, even when the screen shows the opposite:
    // in the first row it is WIN under a BattleFailLayer.
    EXPECT_EQ(battle->logicResult(), c.weakenOurSide ? fight::FIGHTRESULT::LOSE : fight::FIGHTRESULT::WIN) << c.what;
    EXPECT_TRUE(find(c.shown)) << c.what;
    // The cast gives null for the defeat layer, so only a victory is waited for before the tap.
    if (auto* won = dynamic_cast<app::BattleSuccessLayer*>(find(c.shown))) {
      ASSERT_TRUE(runUntil([&] { return won->isOver(); }, 10)) << "the victory takes its tap once revealed";
    }
    tap(*find(c.shown));
    seconds(0.1f);
    EXPECT_EQ(myApp->getCurrentView()->viewName(), "HomeScene") << c.what;
  }
}

// Follows one ball skill through its stages: marks on the ground while the speed is still 2, then
// the caster at scale 1.8 with the speed at 1, then the end of the pause with the speed back at 2.
// The field counts as paused from the first stage to the last.
TEST_F(BattlePlayback, BallSkillPausesWithGreyTintCasterScaleAndTimeScaleOne) {
  storage->setDouble("Time_Scale", 2);
  loadGolden();
  app::BattleScene* battle = enterBattle();
  // Waiting for the end of the battle as well lets a battle without a ball skill fail at the next
  // line with its message, not by running out of time.
  ASSERT_TRUE(runUntil([&] { return battle->ballPauseActive() || battle->ended(); }));
  ASSERT_TRUE(battle->ballPauseActive()) << "the golden battle casts a ball skill of the player's side";
  EXPECT_TRUE(battle->heroesLayer()->isPaused());
  // Each dimmed enemy adds 1, so the sum equals the size of the side only if nobody was left out.
  int grey = 0;
  for (const auto& [id, node] : battle->heroesLayer()->side(fight::CAMPTYPE::PEER))
    grey += node->isDimmed();
  EXPECT_EQ(grey, static_cast<int>(battle->heroesLayer()->side(fight::CAMPTYPE::PEER).size()));
  const auto& ours = battle->heroesLayer()->side(fight::CAMPTYPE::OUR);
  // These pointers serve only for comparison with the grown caster further down; they do not keep
  // the nodes alive.
  std::vector<const app::BattleHeroNode*> marked;
  for (const auto& [id, node] : ours)
    if (node->childByName("TX_bisha_ground")) marked.push_back(node.get());
  ASSERT_FALSE(marked.empty()) << "ground marks under the caster (and its partner) come first";
  EXPECT_EQ(engine::Director::instance().timeScale(), 2.f);
  // The scale is compared exactly, so a caster still growing towards 1.8 is not found; a result
  // means that the growth is complete.
  auto grown = [&]() -> const app::BattleHeroNode* {
    for (const auto& [id, node] : ours)
      if (node->scale() == 1.8f) return node.get();
    return nullptr;
  };
  ASSERT_TRUE(runUntil([&] { return grown() != nullptr; }, 2)) << "then the caster grows";
  // The caster has to be one of the marked fighters, and by now its own mark is gone again.
  EXPECT_NE(std::find(marked.begin(), marked.end(), grown()), marked.end());
  EXPECT_FALSE(grown()->childByName("TX_bisha_ground"));
  EXPECT_EQ(engine::Director::instance().timeScale(), 1.f) << "and casts at speed 1";
  ASSERT_TRUE(runUntil([&] { return !battle->ballPauseActive(); }, 10));
  EXPECT_EQ(engine::Director::instance().timeScale(), 2.f) << "the chosen speed comes back with the first hit";
  EXPECT_FALSE(battle->heroesLayer()->isPaused());
}

// Runs two battles: the golden one as it is, which must stay silent, and one where a caster's pet
// id is replaced by the voiced pet's.
TEST_F(BattlePlayback, OnlyTheVoicedPetSpeaksItsBallSkillInTwoLines) {
  // Matches part of the recorded call. "Effect_tolvik" therefore counts both lines, while
  // "Effect_tolvik.mp3" leaves out "Effect_tolvik1.mp3".
  auto played = [this](const std::string& file) {
    const auto& calls = world.audio.calls();
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(file) != std::string::npos; });
  };
  loadGolden();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(runUntil([&] { return battle->ballPauseActive() || battle->ended(); }));
  // Waits until the cast is over, so that the silence is checked for a whole ball skill and not
  // just for its start.
  ASSERT_TRUE(runUntil([&] { return !battle->ballPauseActive(); }, 10));
  EXPECT_EQ(played("Effect_tolvik"), 0) << "other pets cast in silence";

  // One ball-skill caster becomes the voiced pet; partners name it by its pet id, so they follow.
  loadGolden();
  auto& ours = records.fight.our_heroes;
  // A fighter with no ball skill and one whose skill is 0 are both passed over; the first real
  // caster is taken.
  const auto caster = std::find_if(ours.begin(), ours.end(), [](const auto& hero) { return hero.morlball_skill.value_or(0) > 0; });
  ASSERT_NE(caster, ours.end());
  // The old id is kept because the partners are found by it. A fighter without a partner id does
  // not match, as an empty optional never equals a number.
  const int petId = caster->hero_id.value_or(0);
  for (auto& hero : ours)
    if (hero.partner_id == petId) hero.partner_id = app::BattleScene::kVoicedBallPet;
  caster->hero_id = app::BattleScene::kVoicedBallPet;
  // Drops the sounds of the first battle, so the counts below belong to the second alone.
  world.audio.clearCalls();
  battle = enterBattle();
  ASSERT_TRUE(runUntil([&] { return played("Effect_tolvik.mp3") > 0 || battle->ended(); }));
  ASSERT_EQ(played("Effect_tolvik.mp3"), 1) << "the first line as the caster grows";
  EXPECT_EQ(played("Effect_tolvik1.mp3"), 0);
  // Together with the 0.3 below this puts the second line between 1.0 and 1.3 seconds after the
  // first was noticed.
  seconds(1.0f);
  EXPECT_EQ(played("Effect_tolvik1.mp3"), 0) << "the second waits its gap";
  seconds(0.3f);
  EXPECT_EQ(played("Effect_tolvik1.mp3"), 1);
}

// Meeting either gate opens speed 3, so the cycle is 1, 2, 3, 1. Below both gates speed 3 is left
// out and the button goes 1, 2, 1, 2.
TEST_F(BattlePlayback, SpeedButtonCyclesThroughTheGateAndIsKept) {
  struct Case {
    const char* what;
    int vip;
    int level;
    std::vector<double> cycle;
  } cases[] = {
      {"meets the VIP gate", 3, 1, {2, 3, 1}},
      {"meets the level gate", 0, 3, {2, 3, 1}},
      {"below both gates", 0, 1, {2, 1, 2}},
  };
  for (const Case& c : cases) {
    // Each case has to start at speed 1, as its list of expected speeds begins with the first tap
    // from there; the case before may have stored another speed.
    storage->setDouble("Time_Scale", 1);
    data->roleData().vip_info().vip_level = c.vip;
    data->roleData().player_info().level = c.level;
    loadGolden();
    app::BattleScene* battle = enterBattle();
    ASSERT_TRUE(battle);
    for (double speed : c.cycle) {
      // The button on screen is named after the current speed, not the next one: at speed 2 the
      // index is 1 and Button_speedX2 is tapped. The index fits the three names only for speeds 1
      // to 3.
      const int shown = static_cast<int>(records.fight.speed) - 1;
      const char* names[] = {"Button_speedX1", "Button_speedX2", "Button_speedX3"};
      tap(*find(names[shown]));
      // The speed lives in three places that must agree after every tap: the battle record, the
      // storage and the director.
      EXPECT_EQ(records.fight.speed, speed) << c.what;
      EXPECT_EQ(storage->getDouble("Time_Scale"), speed) << c.what;
      EXPECT_EQ(engine::Director::instance().timeScale(), static_cast<float>(speed)) << c.what;
    }
  }
}

// Pauses twice in each mode: once to continue, which must set the field moving again, and once to
// quit, which must end the battle and still lead to the result screen.
TEST_F(BattlePlayback, PauseHoldsTheBattleAndQuitAlwaysLeavesIt) {
  for (int mode : {1, 3}) {
    loadGolden();
    records.fight.fight_type = mode;
    app::BattleScene* battle = enterBattle();
    seconds(8);
    tap(*find("Button_pause"));
    ASSERT_TRUE(find("BattlePauseLayer"));
    EXPECT_TRUE(battle->heroesLayer()->isPaused());
    // The round before the wait is the reference: were the engine still stepping, five seconds
    // could carry it on.
    const int round = battle->battle()->GetRound();
    seconds(5);
    EXPECT_EQ(battle->battle()->GetRound(), round) << "nothing moves while paused";
    tap(*find("Button_continue"));
    EXPECT_FALSE(battle->heroesLayer()->isPaused());
    seconds(1);
    tap(*find("Button_pause"));
    tap(*find("Button_quit"));
    EXPECT_TRUE(battle->ended()) << "mode " << mode;
    seconds(app::BattleScene::kBattleOverDelay + 0.1f);
    EXPECT_TRUE(find("BattleSuccessLayer")) << "the server's result is shown after a quit";
  }
}

// A refused start still gives a scene, but one without a battle object, so refused() has to be
// asked before battle() is used.
TEST_F(BattlePlayback, AnEmptySideRefusesTheStartWithAMessage) {
  loadGolden();
  records.fight.peer_heroes.clear();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  EXPECT_TRUE(battle->refused());
  EXPECT_FALSE(battle->battle());
  ASSERT_TRUE(find("Button_OK")) << "a message box tells the player";
  seconds(0.4f);  // the box takes no input while it opens
  tap(*find("Button_OK"));
  seconds(0.5f);
  EXPECT_EQ(myApp->getCurrentView()->viewName(), "HomeScene");
}

TEST_F(BattlePlayback, BadBattleDataEndsThePlaybackInsteadOfTheClient) {
  loadGolden();
  records.fight.our_heroes[0].normal_skill = 999999;  // a skill no table knows
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  // Either way out is accepted: the start may be refused or the playback may end early. What must
  // not happen is that the battle hangs past the limit.
  ASSERT_TRUE(runUntil([&] { return battle->ended() || battle->refused(); }, 120));
  seconds(3);
  // Matches the two ways out above: an ended battle shows the server's result, a refused one a
  // message box.
  EXPECT_TRUE(find("BattleSuccessLayer") || find("Button_OK"));
}

// Walks the whole tutorial: picture story, fight, skip, six closing dialogues, then the naming
// scene. Each stage is reached only by finishing the one before, so the waits and taps cannot be
// reordered.
TEST_F(BattlePlayback, TutorialBattleRunsFromThePictureStoryThroughTheClosingDialoguesToNaming) {
  // A stored speed of 3 is set on purpose, to show that the tutorial replaces it with 1 both in
  // the record and in the storage.
  storage->setDouble("Time_Scale", 3);
  ASSERT_TRUE(app::initNewBattle(app::BattleServices::current()));
  seconds(kFrame);
  app::BattleScene* battle = scene();
  ASSERT_TRUE(battle);
  EXPECT_EQ(records.fight.speed, 1) << "the first tutorial battle starts at speed 1";
  EXPECT_EQ(storage->getDouble("Time_Scale"), 1);
  EXPECT_EQ(records.fight.seed, 1000);
  ASSERT_TRUE(find("Layer_manhua"));
  EXPECT_FALSE(find("Button_speedX1")->isVisible()) << "no speed choice in the tutorial";
  // The story's first movement ends by itself (441 pictures at 15 a second), showing the tap
  // hint; a tap plays the second, whose end starts the fight.
  seconds(29);
  // 441 pictures at 15 a second last 29.4 seconds, so the hint is still hidden at 29 and must be
  // there at 30.
  EXPECT_FALSE(find("pet_dianjiziti01")->isVisible()) << "the pages still turn";
  seconds(1);
  EXPECT_TRUE(find("pet_dianjiziti01")->isVisible());
  tap(*find("Layer_manhua"));
  EXPECT_FALSE(find("pet_dianjiziti01")->isVisible());
  ASSERT_TRUE(runUntil([&] { return find("Layer_manhua") == nullptr; }, 3));
  EXPECT_EQ(app::BattleScene::START_MOVE_TIME, 0) << "no walk-in after the story";
  // The button may not be there yet, so it is looked up before its visibility is asked.
  ASSERT_TRUE(runUntil([&] { return find("Button_autoFight") && find("Button_autoFight")->isVisible(); }, 5));
  tap(*find("Button_autoFight"));
  EXPECT_TRUE(battle->ended());
  ASSERT_TRUE(find("Layer_closing"));
  std::vector<std::int64_t> steps;
  for (int dialogue = 0; dialogue < 6; ++dialogue) {
    ASSERT_TRUE(runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 5)) << dialogue;
    if (dialogue == 0) {
      // The closing picture stands behind the dialogues over the whole screen.
      engine::Node* ground = find("ground");
      ASSERT_TRUE(ground);
      const engine::Size size = ground->contentSize();
      // Two opposite corners of the picture are turned into world coordinates and must meet the
      // corners of the screen to within one unit, whatever scale or anchor the node has.
      const engine::Vec2 low = ground->convertToWorldSpace({0, 0});
      const engine::Vec2 high = ground->convertToWorldSpace({size.width, size.height});
      const engine::Size screen = engine::Director::instance().visibleSize();
      EXPECT_NEAR(low.x, 0, 1);
      EXPECT_NEAR(low.y, 0, 1);
      EXPECT_NEAR(high.x, screen.width, 1);
      EXPECT_NEAR(high.y, screen.height, 1);
    }
    // Read while the dialogue is still open, because the guide value moves on from one dialogue to
    // the next: 121 for the first, 126 for the sixth.
    steps.push_back(data->roleData().player_info().guide);
    seconds(3);
    tap(*app::NewGuildeLayer::current());
    // Gives the tap a frame to take effect before the loop looks for the next dialogue.
    seconds(kFrame);
  }
  EXPECT_EQ(steps, (std::vector<std::int64_t>{121, 122, 123, 124, 125, 126}));
  EXPECT_EQ(data->roleData().player_info().guide, 7);
  seconds(0.1f);
  EXPECT_EQ(myApp->getCurrentView()->viewName(), "SpaceScene");
}

TEST_F(BattlePlayback, TheTutorialStoryCanBeSkippedAtOnce) {
  ASSERT_TRUE(app::initNewBattle(app::BattleServices::current()));
  seconds(kFrame);
  tap(*find("Button_manhuaSkip"));
  EXPECT_FALSE(find("Layer_manhua"));
  // Both sides appear at once and the first step follows two seconds later.
  seconds(app::BattleScene::kStartPaoqiuTime + 0.1f);
  EXPECT_TRUE(find("Button_autoFight")->isVisible());
  // A skill played or a pack handed over in the first wave is proof enough that the first step has
  // run, so the sum covers both.
  EXPECT_GT(scene()->heroesLayer()->skillsPlayed() + static_cast<int>(scene()->handedWaves().front().size()), 0);
}

// A first clear of stage 40001: a text before the first step, holding the loop until tapped,
// and the wave's closing words before the next wave.
TEST_F(BattlePlayback, StoryTextsHoldTheLoopUntilTappedAndCloseTheWave) {
  loadGolden();
  // Set after loading and before entering; entering takes the id and puts 0 back, which the check
  // below relies on.
  records.tollgate.current_story_tollgate_id = 40001;
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  EXPECT_EQ(records.tollgate.current_story_tollgate_id, 0) << "the story plays once per start";
  ASSERT_TRUE(runUntil([&] { return storyShown() != nullptr; }, 10));
  EXPECT_EQ(storyLine(), "一隻狐狸擋住了去路！");
  const int step = battle->battle()->GetStep();
  seconds(5);
  EXPECT_EQ(battle->battle()->GetStep(), step) << "no engine step while the text waits";
  tap(*find("StoryNode"));
  seconds(1);
  EXPECT_GT(battle->battle()->GetStep(), step);
  // Stops at the next text or at a change of wave, whichever is first. If the wave changed first,
  // the index would be 2 and the next check would fail.
  ASSERT_TRUE(runUntil([&] { return storyShown() != nullptr || battle->sceneIndex() > 1; }, 300));
  EXPECT_EQ(battle->sceneIndex(), 1) << "the closing words come before the next wave";
  EXPECT_EQ(storyLine(), "牠逃走了，追上去！");
  seconds(0.5f);
  tap(*find("StoryNode"));
  ASSERT_TRUE(runUntil([&] { return battle->sceneIndex() == 2; }, 10));
  ASSERT_TRUE(runUntil([&] { return find("BattleSuccessLayer") != nullptr; }, 600));
  const json& expected = golden()["expected"];
  EXPECT_EQ(battle->battle()->GetRound(), expected["round"].get<int>()) << "stories change nothing the engine computes";
}

// The rows of a round come out one decision at a time, in order: fighters entering and leaving
// are the scene's to play, unlocks are consumed, locks go as soon as their wave is current, and a
// row of a kind the story does not know lets the step run.
TEST(BattleStoryRows, EachCheckHandsOverTheNextRowThatActsNow) {
  using Kind = app::BattleStories::Decision::Kind;
  // Fills only what the check looks at: arg1 is the round in which the row acts and apear_scene
  // its wave.
  auto row = [](int id, int type, int round, int wave = 1) {
    app::StoryRow r;
    r.story_id = id;
    r.story_type = type;
    r.arg1 = round;
    r.apear_scene = wave;
    return r;
  };
  app::BattleStories story(std::vector<app::StoryRow>{row(1, 8, 1), row(2, 2, 1), row(3, 3, 1), row(4, 7, 5),
                                                      row(5, 10, 1), row(6, 1, 1), row(7, 2, 3, 2)});
  // Row 1 (type 8) goes without a decision, so the first check gives row 2 and the second row 3.
  // The third drops row 4, a lock due only in round 5, and meets the unknown type 10, hence Go.
  // The fourth gives text 6. In round 2 of wave 1 nothing is due, as row 7 waits for round 3 of
  // wave 2.
  struct Step {
    int round, wave;
    Kind kind;
    int storyId;
  } steps[] = {{1, 1, Kind::Enter, 2}, {1, 1, Kind::Leave, 3}, {1, 1, Kind::Go, 0}, {1, 1, Kind::Text, 6},
               {2, 1, Kind::Go, 0},    {3, 2, Kind::Enter, 7}, {3, 2, Kind::Go, 0}};
  for (const Step& step : steps) {
    const auto decision = story.check(step.round, step.wave);
    EXPECT_EQ(decision.kind, step.kind) << "round " << step.round << " wave " << step.wave;
    if (step.kind != Kind::Go) { EXPECT_EQ(decision.row.story_id, step.storyId); }
  }
  // The rows that led to no visible decision, 1, 4 and 5, must be used up as well.
  EXPECT_TRUE(story.empty());
}

// In a live battle the sides carry no story marks: rows that bring fighters in or take them out
// queue them in the record and go on with the step, so the battle is the engine's, pack for pack.
TEST_F(BattlePlayback, StoryFightersOfALiveBattleOnlyGoOnWithTheStep) {
  storage->setDouble("Time_Scale", 3);
  loadGolden();
  // The first five columns are type, wave, round, side and place, followed by the monster for
  // entrants. {2, 2, 4, 1, 3, 70002} brings monster 70002 to enemy place 3 in round 4 of wave 2.
  tellStory({{1, 1, 1, 1, 60, 0, "石橋的守衛攔住了去路！"},
             {2, 1, 2, 1, 4, 70002},  // wave 1 is full: the one standing at 4 carries no mark
             {3, 1, 2, 0, 1},
             {2, 2, 4, 1, 3, 70002},  // a free place of wave 2
             {3, 2, 4, 1, 5},
             {8, 2, 4}});
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  EXPECT_EQ(records.fight.scene_adder[1].size(), 1u) << "loading the story queued its entrants";
  EXPECT_EQ(records.fight.scene_adder[2].size(), 1u);
  EXPECT_EQ(records.fight.scene_remover[2].size(), 1u);
  // Noted at every check during the battle, since a figure that appeared and left again would not
  // show at the end.
  bool enteredUnmarked = false;
  ASSERT_TRUE(runUntil([&] {
    // The text row holds the loop until it is tapped, so the wait itself has to tap or the battle
    // would never reach its end.
    tapStoryWhenTyped();
    if (battle->sceneIndex() == 2 && battle->heroesLayer()->getHero(3, fight::CAMPTYPE::PEER)) enteredUnmarked = true;
    return find("BattleSuccessLayer") != nullptr;
  })) << "the enter and leave rows hold nothing";
  EXPECT_FALSE(enteredUnmarked) << "no figure for a fighter the sides do not carry";
  const json& expected = golden()["expected"];
  EXPECT_EQ(firstDifference(wavesJson(battle->handedWaves()), expected["packs"]), "");
  EXPECT_EQ(battle->battle()->GetRound(), expected["round"].get<int>());
  for (const auto& record : records.fight.our_heroes) { EXPECT_FALSE(record.sky || record.exeunt); }
}

// Applying a wave's story fighters to the record marks them; the rows then show the entrant
// with its entrance and hide the leaver, and the battle goes on as the engine computes it.
TEST_F(BattlePlayback, StoryRowsShowAndHideTheFightersTheRecordMarks) {
  using fight::CAMPTYPE::PEER;
  storage->setDouble("Time_Scale", 3);
  loadGolden();
  tellStory({{2, 2, 4, 1, 3, 70002}, {3, 2, 4, 1, 5}});
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return battle->sceneIndex() == 2; }));
  // Applied by hand once wave 2 stands in the record and before its round 4, when both rows act.
  // This is what gives the fighters their marks; without it the rows would only let the step go
  // on.
  records.fight.checkAdderAndRemover(2);
  ASSERT_TRUE(records.fight.findHero(3, PEER) && records.fight.findHero(3, PEER)->sky);
  ASSERT_TRUE(records.fight.findHero(5, PEER) && records.fight.findHero(5, PEER)->exeunt);
  app::BattleHeroesLayer& field = *battle->heroesLayer();
  EXPECT_FALSE(field.getHero(3, PEER)) << "the entrant waits for its round";
  ASSERT_TRUE(runUntil([&] { return field.getHero(3, PEER) != nullptr; }, 120));
  EXPECT_EQ(battle->battle()->GetRound(), 4);
  app::BattleHeroNode& entrant = *field.getHero(3, PEER);
  EXPECT_EQ(entrant.position(), field.points().heroPos(3, PEER));
  EXPECT_TRUE(entrant.childByName(std::string(app::BattleHeroNode::kEnterEffect) + "_above")) << "its entrance";
  // The leaver's node stays on the field and is merely made invisible, so it can still be looked
  // up by its place.
  EXPECT_FALSE(field.getHero(5, PEER)->isVisible()) << "the leaver is hidden";
  ASSERT_TRUE(runUntil([&] { return find("BattleSuccessLayer") != nullptr; }));
  EXPECT_EQ(firstDifference(wavesJson(battle->handedWaves()), golden()["expected"]["packs"]), "");
}

TEST_F(BattlePlayback, AStoryCanEndTheTutorialBattle) {
  ASSERT_TRUE(app::initNewBattle(app::BattleServices::current()));
  seconds(kFrame);
  tap(*find("Button_manhuaSkip"));
  app::BattleScene* battle = scene();
  // Nobody taps skip or quit here, so only the story can end the battle this early.
  ASSERT_TRUE(runUntil([&] { return battle->ended(); }, 120)) << "stage 1's story ends the battle at round 3";
  EXPECT_EQ(battle->battle()->GetRound() >= 3, true);
  ASSERT_TRUE(runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 10)) << "the closing dialogues follow";
}

}  // namespace
}  // namespace battletest
