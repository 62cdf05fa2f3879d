// What the player reads around a battle: the victory reveal by battle kind and its level bar,
// the defeat screen, the story overlay's typing and its special rows, the pause popup and the
// speed the HUD accepts.
#include "battle/FieldHelpers.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Battle/BattleResultLayers.h"
#include "app/screens/Battle/BattleUILayer.h"
#include "app/screens/kit/KitData.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <map>

namespace battletest {
namespace {

using Kind = app::Define::PK_TYPE;

// The screens on a bare scene; the battle-exit event counted.
class ResultScreens : public FieldTest {
 protected:
  // The base set-up runs first and the counter starts at zero for each test. The event center is
  // global and the handler points into this fixture, so TearDown has to take it away, with the
  // same owner key, before the fixture goes.
  void SetUp() override {
    FieldTest::SetUp();
    exits = 0;
    app::global::QelEventCenter().RegisterEvent(app::QelEvent::BattleExit, this, [this] { ++exits; });
  }
  void TearDown() override {
    app::global::QelEventCenter().RemoveEvent(app::QelEvent::BattleExit, this);
    FieldTest::TearDown();
  }

  app::BattleResultSources sources() const { return app::BattleResultSources::from(app::BattleServices::current()); }

  // The kind goes into the fight record before the layer is built and staged, because the reveal
  // is chosen from it by the time this returns: callers read reveal() and the panel texts without
  // running a frame. The record and detail are taken by value, so one detail can serve several
  // layers.
  std::shared_ptr<app::BattleSuccessLayer> victory(int kind, app::VictoryRecord record,
                                                   std::optional<app::VictoryDetail> detail = {}) {
    records.fight.pk_type = kind;
    auto layer = std::make_shared<app::BattleSuccessLayer>(std::move(record), std::move(detail), sources());
    stage->addChild(layer, 10);
    return layer;
  }
  // The player before the battle, as the stage dialog keeps it.
  void before(int level, std::int64_t exp) { records.tollgate.setPlayerTemp(level, exp, 0, 0); }

  // The time (seconds from now) at which each named node first shows, while `until` is false.
  std::map<std::string, float> watch(app::UILayer& layer, const std::vector<std::string>& names, float seconds,
                                     const std::function<bool()>& until = {}) {
    // Visibility is read before the tick, so a node showing at once gets time 0 and one first seen
    // on frame 30 gets 0.5. Only the first sighting is kept; hiding the node later changes
    // nothing. A name that never shows has no entry, which is how callers tell that a node stayed
    // hidden.
    std::map<std::string, float> shown;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      for (const std::string& name : names)
        if (!shown.count(name) && layer.uimap().at(name).isVisible()) shown[name] = static_cast<float>(frame) / 60;
      // Tested after the names were looked at, so nodes that appear in the very frame that
      // completes the reveal are still recorded.
      if (until && until()) break;
      engine::Director::instance().tick(kFrame);
    }
    return shown;
  }
  std::string textOf(app::UILayer& layer, const std::string& name) { return layer.uimap().at<engine::Text>(name).string(); }

  int exits = 0;
};

// A main-line win of three stars and two rewards: each step follows the one before by the
// Part's multiples of EACH_DELAY, counted from the evaluation heading.
TEST_F(ResultScreens, AStageVictoryRevealsStepByStepAndLeavesOnATapOnlyOnceComplete) {
  records.tollgate.current_tollgate_id = 40003;
  records.tollgate.nExp = 350;
  records.tollgate.nGlod = 1030;
  before(35, 4200);
  // The experience and gold of the record repeat nExp and nGlod set above, and the two rewards
  // should fill two of the reward cells.
  auto layer = victory(static_cast<int>(Kind::ordinary), {3, {{1, false}, {2, false}, {3, false}}, {{1, 10001, 2}, {1, 4001, 5}}, 350, 1030});
  EXPECT_EQ(layer->reveal(), "showReward");
  tap(*layer);
  EXPECT_EQ(exits, 0) << "a tap during the reveal does nothing";
  // The list also holds two nodes that must not appear, a third reward cell and a second
  // achievement line. Watching ends when the layer is over, or after 6 seconds if it never is.
  const auto shown = watch(*layer, {"Image_evaluation", "Text_achievement_1", "Image_reward", "FileNode_reward_1",
                                    "FileNode_reward_2", "Image_reward_exp", "Image_reward_glod", "pet_dianjiziti01",
                                    "Image_loading_floor", "FileNode_reward_3", "Text_achievement_2"},
                           6, [&] { return layer->isOver(); });
  ASSERT_TRUE(shown.count("Image_evaluation"));
  // Times are compared with the heading's own, so whatever delay precedes the heading does not
  // matter. The tolerance of 0.04 s is a little over two frames of 1/60 s.
  const float e = shown.at("Image_evaluation");
  const std::pair<const char*, float> steps[] = {{"Text_achievement_1", 0.2f}, {"Image_reward", 0.4f},
                                                 {"FileNode_reward_1", 0.5f},  {"FileNode_reward_2", 0.6f},
                                                 {"Image_reward_exp", 0.8f},   {"Image_reward_glod", 0.9f},
                                                 {"pet_dianjiziti01", 1.0f},   {"Image_loading_floor", 1.0f}};
  for (const auto& [name, after] : steps) {
    ASSERT_TRUE(shown.count(name)) << name;
    EXPECT_NEAR(shown.at(name) - e, after, 0.04) << name;
  }
  EXPECT_FALSE(shown.count("FileNode_reward_3")) << "cells beyond the rewards stay hidden";
  EXPECT_FALSE(shown.count("Text_achievement_2")) << "a main-line stage has one line";
  EXPECT_EQ(textOf(*layer, "Text_achievement_1"), app::global::Language().item("winStarDes", 3));
  EXPECT_EQ(textOf(*layer, "Text_exp_N"), "350");
  EXPECT_EQ(textOf(*layer, "Text_glod_N"), "1030");
  // The audio double logs its calls as text: a result of 0 from find means that the entry begins
  // with playMusic, while the track name may stand anywhere in it.
  EXPECT_TRUE(std::any_of(world.audio.calls().begin(), world.audio.calls().end(),
                          [](const std::string& call) { return call.find("playMusic") == 0 && call.find("Muisc_win") != std::string::npos; }))
      << "the victory music";
  // The same tap that was ignored at the start now leaves, so this also proves that watching ended
  // because the reveal was complete and not because its time ran out.
  tap(*layer);
  EXPECT_EQ(exits, 1);
}

TEST_F(ResultScreens, AnEliteVictoryTicksTheConditionsMetAndABigRewardListIsBoundedByTheCells) {
  records.tollgate.current_tollgate_id = 41001;  // an elite stage: conditions 1, 2 (param 1), 3
  before(35, 4200);
  std::vector<app::RewardInfo> eight;
  for (int i = 0; i < 8; ++i) eight.push_back({1, 10001 + i, 1});
  // Conditions 1 and 3 are in the record and 2 is not. The stars alone could not tell which line
  // gets its tick, so the layer has to go by the condition numbers.
  auto layer = victory(static_cast<int>(Kind::ordinary), {2, {{1, false}, {3, false}}, eight, 0, 0});
  const auto shown = watch(*layer, {"Image_evaluation", "Text_achievement_1", "Text_achievement_2", "Text_achievement_3",
                                    "Image_achievement_1", "Image_achievement_2", "Image_achievement_3"},
                           6, [&] { return layer->isOver(); });
  // The three lines follow the heading at 0.3, 0.4 and 0.5 s. A line that never showed makes at()
  // throw, which fails the test here.
  const float e = shown.at("Image_evaluation");
  for (int i = 1; i <= 3; ++i)
    EXPECT_NEAR(shown.at("Text_achievement_" + std::to_string(i)) - e, 0.2f + 0.1f * static_cast<float>(i), 0.04) << i;
  EXPECT_TRUE(shown.count("Image_achievement_1"));
  EXPECT_FALSE(shown.count("Image_achievement_2")) << "condition 2 was not met";
  EXPECT_TRUE(shown.count("Image_achievement_3"));
  const app::Language& texts = app::global::Language();
  EXPECT_EQ(textOf(*layer, "Text_achievement_1"), texts.item("winStarDesEx", 1));
  // Written out in full rather than fetched, so that the stage's parameter 1 is seen to land
  // inside the sentence.
  EXPECT_EQ(textOf(*layer, "Text_achievement_2"), "陣亡不超過1隻");
  int cells = 0;
  for (int i = 1; i <= 6; ++i) cells += layer->uimap().at("FileNode_reward_" + std::to_string(i)).isVisible();
  EXPECT_EQ(cells, 6) << "six cells for eight rewards";
}

// The bar fills a point a frame from the pre-battle experience, wraps at the level crossed and
// ends on the player's record now.
TEST_F(ResultScreens, TheLevelBarFillsWrapsAndEndsOnThePlayersRecord) {
  struct Step {
    int frames;
    int percent;
  };
  // Starting at 90, ten steps reach 100, the eleventh shows 1 and the last step that still reports
  // true shows 29, which makes 39 entries in all. The experience shown follows the percentage: 29
  // % of 1000 is 290.
  app::ExpBarFill fill(900, 1000, 400);  // 90 % of the level, and 40 % more
  EXPECT_EQ(fill.percent(), 90);
  std::vector<int> seen;
  while (fill.step()) seen.push_back(fill.percent());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 91);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 100);
  EXPECT_EQ(seen[10], 1) << "wraps to 1 after 100";
  EXPECT_EQ(seen.back(), 29);
  EXPECT_EQ(fill.shownExp(), 290);
  // A maximum of 0 is replaced by the default when the fill is built, so the percentage has a
  // divisor even without a usable level row.
  EXPECT_EQ(app::ExpBarFill(5, 0, 5).max(), app::DEFAULT_MAX_EXP) << "a maximum of 0 never divides";

  records.tollgate.current_tollgate_id = 40003;
  // The numbers fit together across the level-up: 6480 + 2880 = 9360, less the 7200 needed to
  // leave level 35, gives level 36 with 2160, which is what the player's record is set to below.
  records.tollgate.nExp = 2880;  // 40 % of row 36's 7200
  before(35, 6480);              // 90 % of it
  data->roleData().player_info().level = 36;
  data->roleData().player_info().exp = 2160;
  auto layer = victory(static_cast<int>(Kind::ordinary), {1, {{1, false}}, {}, 2880, 0});
  ASSERT_TRUE(runUntil([&] { return layer->isOver(); }, 6));
  // The reveal being over does not mean that the bar has stopped: it is still filling when taps
  // begin to count. Its forty points at one a frame take about 0.7 s, well within the 3 s allowed
  // next.
  EXPECT_TRUE(layer->levelBarRunning());
  ASSERT_TRUE(runUntil([&] { return !layer->levelBarRunning(); }, 3));
  // The row to read is the one after the player's level: at level 36 the bar's maximum is the
  // experience of row 37, just as level 35 used row 36 above.
  const int maxOf37 = static_cast<int>(config().row("st_player_level_config", 37).integer("exp"));
  EXPECT_EQ(textOf(*layer, "Text_myleve"), app::BattleResultSources::levelText(36));
  EXPECT_EQ(textOf(*layer, "Text_num"), "2160/" + std::to_string(maxOf37));
  // The final bar is the exact share of the record, not the whole-number percentage that the fill
  // counts in.
  EXPECT_NEAR(layer->uimap().at<engine::LoadingBar>("LoadingBar_1").percent(), 2160.0 * 100 / maxOf37, 0.01);

  // Only the pre-battle level changes here, while the player's record still says 36. The MAX text
  // therefore comes from the level kept before the battle, and there is no fill to run.
  before(100, 0);  // the highest level
  auto top = victory(static_cast<int>(Kind::ordinary), {1, {{1, false}}, {}, 0, 0});
  ASSERT_TRUE(runUntil([&] { return top->isOver(); }, 6));
  EXPECT_EQ(textOf(*top, "Text_num"), "MAX/MAX");
  EXPECT_FALSE(top->levelBarRunning());
}

// Each battle kind runs its own reveal on its own panel, with its own lines.
TEST_F(ResultScreens, EachBattleKindRevealsItsOwnPanel) {
  records.tollgate.current_tollgate_id = 101;  // a daily stage
  records.tollgate.nDamage = 96500;
  records.tollgate.nIntegral = 320;
  records.tollgate.color_feather = 10;
  records.tollgate.gold_crit = 3;
  // With no first-clear feathers, the tower case below has to keep their node hidden.
  records.tollgate.first_color_feather = 0;
  app::VictoryDetail detail;
  // The enemy has a quarter of its health left, so the damage line further down must read 75%, the
  // part lost and not the part remaining. The round count of 4 feeds the other judgement line.
  detail.detail.peer.hp_percent = 0.25;
  detail.nRound = 4;
  // One row for each kind: the reveal it must choose, the single panel it may show, and one text
  // that is particular to it. Tower and world boss share a panel, as do FightBack and Rockets, so
  // the panel alone would not tell them apart.
  struct Case {
    Kind kind;
    const char* reveal;
    const char* panel;
    const char* line;      // a text of the panel, and what it reads
    std::string reads;
  } cases[] = {
      {Kind::PVP, "showRewardPVP", "Node_JJC", "Text_shengwang", "0"},
      {Kind::PVPRob, "showRewardRob", "Node_duobao", "Text_name_duobao", app::global::Language().text("rob", "notGetPieces")},
      {Kind::FightBack, "showRewardFightBack", "Node_copy_of_day", "Text_achievement_copy_1", app::global::Language().item("DailyTollgate", 3)},
      {Kind::Rockets, "showRewardRockets", "Node_copy_of_day", "Text_achievement_copy_1", app::global::Language().text("Rockets", "TheIntegral") + "320"},
      {Kind::tower, "showRewardTower", "Node_BHT", "Text_gold_BHT_baoji_N", "+20" + app::global::Language().item("CRIT", 3)},
      {Kind::worldboss, "showRewardWorldboss", "Node_BHT", "Text_achievement_BHT", app::global::Language().text("Rockets", "TheDamage") + "96500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reveal);
    auto layer = victory(static_cast<int>(c.kind), {1, {{1, false}}, {{1, 10001, 1}}, 0, 0}, detail);
    EXPECT_EQ(layer->reveal(), c.reveal);
    // All five panels are checked each time, so a panel left visible by mistake fails as surely as
    // a missing one.
    for (const char* panel : {"Node_tollgate", "Node_JJC", "Node_duobao", "Node_copy_of_day", "Node_BHT"})
      EXPECT_EQ(layer->uimap().at(panel).isVisible(), std::string(panel) == c.panel) << panel;
    // Read before any frame has run: the line is already filled in when the layer is on the stage,
    // and only its appearance waits for the reveal.
    EXPECT_EQ(textOf(*layer, c.line), c.reads);
    ASSERT_TRUE(runUntil([&] { return layer->isOver(); }, 4));
    // The world boss borrows the tower's panel, so its icon has to be swapped and the feather
    // picture hidden.
    if (c.kind == Kind::worldboss) {
      EXPECT_EQ(layer->uimap().at<engine::ImageView>("Image_glod_BHT").image(), app::BattleSuccessLayer::kWorldBossIcon);
      EXPECT_FALSE(layer->uimap().at("Image_reward_yumao_BHT").isVisible()) << "no feathers for a world boss";
    }
    EXPECT_FALSE(c.kind == Kind::tower && layer->uimap().at("Node_qicaiyumao_first").isVisible()) << "no first-clear feathers";
    layer->removeFromParent();
  }
  // A daily stage judged on damage: "over", and the share the enemy lost.
  auto daily = victory(static_cast<int>(Kind::dailyPVE), {1, {{1, false}}, {}, 0, 0}, detail);
  // The judgement type is read from the table, so the first check follows the stage's data. The
  // three calls after it fix each type by itself: 1 gives damage, 2 gives rounds, and 3 gives an
  // empty text.
  const int resultType = static_cast<int>(config().row("st_daily_tollgate", 101).integer("result_type"));
  EXPECT_EQ(textOf(*daily, "Text_achievement_copy_1"), daily->getDailyTollgateDes(resultType));
  EXPECT_EQ(daily->getDailyTollgateDes(1), app::global::Language().text("tollgate", "damage") + "75%");
  EXPECT_EQ(daily->getDailyTollgateDes(2), app::global::Language().text("tollgate", "battleRound") + "4");
  EXPECT_EQ(daily->getDailyTollgateDes(3), "");
}

TEST_F(ResultScreens, TheDefeatShowsItsRowsStopsTheMusicAndLeavesOnAnyTapButTheStrongButton) {
  records.fight.pk_type = static_cast<int>(Kind::ordinary);
  records.tollgate.current_tollgate_id = 40003;
  records.tollgate.nExp = 350;
  records.tollgate.nGlod = 1030;
  records.tollgate.nPrestige = 12;
  before(35, 4200);
  // Deliberately different from the 4200 kept before the battle. The text further down must read
  // 4300, so the experience comes from the player's record now, while its maximum follows the
  // level kept by before().
  data->roleData().player_info().exp = 4300;
  // Building the defeat layer must clear this id by itself, with no tap or frame needed.
  data->dyHero().setNewHandBookHeroId(61);
  // Emptied just before the layer is built, so positions in the log count only what the defeat
  // screen itself asks for.
  world.audio.clearCalls();
  auto layer = std::make_shared<app::BattleFailLayer>(sources());
  stage->addChild(layer, 10);
  EXPECT_EQ(data->dyHero().NewHandBookheroes_id(), 0) << "a pet met in a lost battle is not entered";
  EXPECT_EQ(textOf(*layer, "Text_exp"), "350");
  EXPECT_EQ(textOf(*layer, "Text_glod"), "1030");
  EXPECT_EQ(textOf(*layer, "Text_shengwang"), "12");
  EXPECT_EQ(textOf(*layer, "Text_myleve"), app::BattleResultSources::levelText(35));
  const auto maxOf36 = config().row("st_player_level_config", 36).integer("exp");
  EXPECT_EQ(textOf(*layer, "Text_num"), "4300/" + std::to_string(maxOf36));
  EXPECT_FALSE(layer->uimap().at("Text_tiaojian").isVisible());
  // Kept as a reference, so that the searches made after time has passed also see the calls added
  // since.
  const auto& calls = world.audio.calls();
  // Gives the position of the first logged call containing the text, or the size of the log if
  // there is none. A missing stopMusic would thus come out later than the defeat sound and fail
  // the order check below, and a result equal to the size means that it was not called.
  auto at = [&](const std::string& part) {
    return std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(part) != std::string::npos; }) - calls.begin();
  };
  const auto stop = at("stopMusic"), fail = at("Effect_fail"), music = at("playMusic");
  ASSERT_LT(fail, static_cast<long>(calls.size())) << "the defeat sound plays";
  EXPECT_LT(stop, fail) << "after the fight music stopped";
  EXPECT_EQ(music, static_cast<long>(calls.size())) << "no music yet";
  seconds(2.9f);
  EXPECT_EQ(at("playMusic"), static_cast<long>(calls.size())) << "the music waits three seconds";
  // The layer leaves on a tap elsewhere, so the button has to keep its own tap from reaching that
  // handler.
  tap(layer->uimap().at("Button_strong"));
  EXPECT_EQ(exits, 0) << "the get-stronger button does not leave";
  tap(*layer);
  EXPECT_EQ(exits, 1);

  // Kinds without rewards show the condition instead; a missing level row reads MAX/MAX.
  records.tollgate.current_tollgate_id = 41001;  // elite
  // Neither this layer nor the next is put on the stage: the rows are decided while the layer is
  // built, so they can be read straight away.
  auto elite = std::make_shared<app::BattleFailLayer>(sources());
  EXPECT_FALSE(elite->uimap().at("Node_reward").isVisible());
  records.tollgate.current_tollgate_id = 40003;
  // The level table has no row for the level after 200. The screen then shows a full bar instead
  // of looking for a maximum.
  before(200, 0);
  auto beyond = std::make_shared<app::BattleFailLayer>(sources());
  EXPECT_EQ(textOf(*beyond, "Text_num"), "MAX/MAX");
  EXPECT_EQ(beyond->uimap().at<engine::LoadingBar>("LoadingBar_1").percent(), 100);
}

// The overlay reports its end in two ways: a line from showTxt sends the go-on event when it is
// tapped away, while a list from showEndStorys calls its callback and sends no event.
TEST_F(ResultScreens, AStoryLineTypesAtItsPaceAndOnlyACompleteLineTakesATap) {
  int goOn = 0;
  app::global::QelEventCenter().RegisterEvent(app::QelEvent::BattleGoOnLogic, this, [&] { ++goOn; });
  auto story = std::make_shared<app::StoryNode>();
  stage->addChild(story, 3);
  app::StoryRow row;
  row.story_id = 3;
  // arg2 chooses the side, 0 for the left text and 1 for the right one as used further down; arg3
  // chooses the portrait.
  row.arg2 = 0;
  row.arg3 = 1;
  // Typing must count characters and not bytes: ten of the twenty are out after 0.5 s, which is
  // 0.05 s for each. A cut by bytes could fall inside a character.
  row.text = "一二三四五六七八九十一二三四五六七八九十";  // twenty characters of three bytes
  // As the client wires the portrait rule: the player's own figure follows the gender.
  app::global::IconPath().context().isBoy = [this] { return data->roleData().player_info().isBoy; };
  data->roleData().player_info().isBoy = false;
  story->showTxt(row);
  // The icon context is global, so the rule that captured this fixture is replaced before it can
  // outlive it. The portrait was already chosen inside showTxt, and the check below still finds
  // the girl's.
  app::global::IconPath().context().isBoy = [] { return true; };
  EXPECT_NE(story->uimap().at<engine::ImageView>("Image_people01").image().find("6092"), std::string::npos)
      << "portrait 1 is the player's own figure, the girl's";
  seconds(0.5f);
  EXPECT_FALSE(story->show_all());
  EXPECT_EQ(story->shownText(), "一二三四五六七八九十");
  tap(*story);
  EXPECT_TRUE(story->isVisible()) << "no tap while typing";
  // Together with the first half second this makes 1.02 s, a little over a frame past the moment
  // when the line is complete.
  seconds(0.52f);
  EXPECT_TRUE(story->show_all()) << "complete 1.0 s after it was shown";
  EXPECT_TRUE(story->uimap().at("Text_chat").childByTag(app::StoryNode::kLeftCursorTag)->isVisible());
  tap(*story);
  EXPECT_FALSE(story->isVisible());
  EXPECT_EQ(goOn, 1) << "a single line lets the battle go on";

  // A list plays its lines one after another, then its callback; an empty list calls at once.
  int done = 0;
  app::StoryRow right = row;
  right.arg2 = 1;
  right.text = "好";
  // Each line is a single character, typed in 0.05 s, so the 0.1 s waited in the loop is enough
  // for the tap to count. The second tap ends the list and runs the callback.
  story->showEndStorys({right, right}, [&] { ++done; });
  EXPECT_TRUE(story->uimap().at("Text_chat_right").isVisible());
  EXPECT_FALSE(story->uimap().at("Text_chat").isVisible());
  for (int line = 0; line < 2; ++line) {
    seconds(0.1f);
    tap(*story);
  }
  EXPECT_EQ(done, 1);
  EXPECT_EQ(goOn, 1) << "list lines do not step the battle";
  story->showEndStorys({}, [&] { ++done; });
  EXPECT_EQ(done, 2);
  // The handler refers to a local of this test, and TearDown removes only the exit handler, so
  // this one has to go before the test returns.
  app::global::QelEventCenter().RemoveEvent(app::QelEvent::BattleGoOnLogic, this);

  const auto blue = app::StoryNode::getTxtColor("x", 0);
  EXPECT_EQ(blue->outlineColor(), (engine::Color4B{0x2b, 0xa7, 0xee, 255}));
  EXPECT_EQ(blue->outlineWidth(), 1);
  EXPECT_EQ(app::StoryNode::outlineOf(2), (engine::Color4B{0xa8, 0x18, 0x18, 255}));
}

// Story 6 lets the field sink to black after its tap; story 8 swaps that for a cover that
// clears; story 16 plays the handbook animation when complete, whose end runs the callback.
TEST_F(ResultScreens, TheSpecialStoriesDarkenCoverAndShowTheHandbook) {
  int handbook = 0;
  // The two timings are kept short for the test: 1 is the wait before the field starts to darken,
  // 2 the time the cover takes to clear.
  auto story = std::make_shared<app::StoryNode>([&] { ++handbook; }, app::StoryTimings{1, 2});
  stage->addChild(story, 3);
  auto rowOf = [](int id) {
    app::StoryRow r;
    r.story_id = id;
    r.text = "…";
    return r;
  };
  story->showTxt(rowOf(6));
  seconds(0.1f);
  tap(*story);
  // The wait counts from the tap: nothing at 0.9 s, and the layer is there by 1.1 s.
  seconds(0.9f);
  EXPECT_FALSE(stage->childByName(app::StoryNode::kBlackName)) << "the fade waits heiping seconds";
  seconds(0.2f);
  engine::Node* black = stage->childByName(app::StoryNode::kBlackName);
  ASSERT_TRUE(black);
  // Below the story node at 3, so a story shown while the field darkens stays readable above it.
  EXPECT_EQ(black->localZOrder(), 1);
  // About 3.6 of the seven seconds have now passed; on the way to a full 255 that is an opacity of
  // around 131, inside the range checked.
  seconds(3.5f);
  EXPECT_GT(black->opacity(), 100);
  EXPECT_LT(black->opacity(), 160) << "halfway through its seven seconds";

  story->showEndStorys({rowOf(8)}, [] {});
  seconds(0.1f);
  tap(*story);
  // Both layers carry the same name, so finding one proves nothing yet. The z order tells them
  // apart: 1 for the sinking layer, 90000 for the cover. The cover is there right after the tap,
  // without the wait that story 6 has.
  engine::Node* cover = stage->childByName(app::StoryNode::kBlackName);
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->localZOrder(), 90000) << "the sinking layer gave way to the cover over everything";
  // One of the two seconds has passed, so half of 255 is left. The 1.1 s that follow carry it past
  // the end, where the node must be removed and not merely transparent.
  seconds(1);
  EXPECT_NEAR(cover->opacity(), 128, 10);
  seconds(1.1f);
  EXPECT_FALSE(stage->childByName(app::StoryNode::kBlackName)) << "cleared in heiping2 seconds";

  story->showTxt(rowOf(16));
  seconds(0.1f);
  auto* animation = story->uimap().find("TX_LEVEUP");
  ASSERT_TRUE(animation && animation->isVisible()) << "the handbook animation on the complete line";
  tap(*story);
  // The tap dismisses the line but neither cuts the animation short nor runs the callback early;
  // that waits for the animation's own end.
  EXPECT_EQ(handbook, 0);
  ASSERT_TRUE(runUntil([&] { return handbook == 1; }, 3)) << "its end runs the callback, also after the tap";
  EXPECT_FALSE(animation->isVisible());
}

TEST_F(ResultScreens, ThePauseSwitchesFollowTheSoundSettingsAndQuitEndsTheBattleByItsKind) {
  // The two settings are opposite on purpose, so boxes wired to each other's setting would show. A
  // selected box means that its sound is off.
  app::global::QelSound().setMusicWork(false);
  app::global::QelSound().setSoundWork(true);
  std::vector<std::string> reports;
  int stops = 0, leaves = 0, closed = 0;
  auto& events = app::global::QelEventCenter();
  events.RegisterEvent(app::QelEvent::BattleStop, this, [&] { ++stops; });
  events.RegisterEvent(app::QelEvent::BattleUserLeave, this, [&] { ++leaves; });
  // The test battle flag outweighs the rest and sends the plain exit. Otherwise quitting sends
  // both stop and leave, and it is reported only with fight type 1 and a stage id other than 0;
  // the last two rows each break one of these conditions.
  struct Case {
    const char* what;
    bool testBattle;
    int fightType;
    int stageId;
    int exits, stops, leaves;
    bool reported;
  } cases[] = {
      {"a test battle goes back to the bench", true, 1, 40003, 1, 0, 0, false},
      {"a manual stage battle is reported as left", false, 1, 40003, 0, 1, 1, true},
      {"another mode still leaves, unreported", false, 3, 40003, 0, 1, 1, false},
      {"no stage, nothing to report", false, 1, 0, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exits = stops = leaves = closed = 0;
    reports.clear();
    app::BattlePauseLayer::Battle battle{c.testBattle, c.fightType, c.stageId, [&] { ++closed; },
                                         [&](const std::string& mission, const std::string& why) { reports.push_back(mission + " " + why); }};
    auto popup = std::make_shared<app::BattlePauseLayer>(battle);
    stage->addChild(popup, 20);
    auto& music = popup->uimap().at<engine::CheckBox>("CheckBox_music");
    auto& sound = popup->uimap().at<engine::CheckBox>("CheckBox_sound");
    EXPECT_TRUE(music.isSelected()) << "music is off";
    EXPECT_FALSE(sound.isSelected()) << "sound is on";
    // The local pointer keeps the popup alive after it has taken itself off the stage, so its
    // parent can still be asked for below.
    tap(popup->uimap().at("Button_quit"));
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(leaves, c.leaves);
    EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) { EXPECT_EQ(reports[0], "40003 user exit"); }
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->parent()) << "the popup closes";
  }
  // Unselecting the music box turns music on; selecting the sound box turns sound off.
  auto popup = std::make_shared<app::BattlePauseLayer>(app::BattlePauseLayer::Battle{});
  // This popup has an empty battle description, without callbacks: the switches work on the sound
  // settings alone.
  stage->addChild(popup, 20);
  tap(popup->uimap().at("CheckBox_music"));
  tap(popup->uimap().at("CheckBox_sound"));
  EXPECT_TRUE(app::global::QelSound().getMusicWork());
  EXPECT_FALSE(app::global::QelSound().getSoundWork());
  // With their pictures, the boxes draw their own tick: nothing is laid over a selected one.
  for (const char* name : {"CheckBox_music", "CheckBox_sound"}) {
    auto& box = popup->uimap().at<engine::CheckBox>(name);
    EXPECT_TRUE(engine::FileUtils::shared().exists(box.currentBackground())) << name;
    for (const auto& child : box.children()) EXPECT_EQ(child->name().rfind("stand_in", 0), std::string::npos) << name;
  }
  // Both handlers refer to counters local to this test, so they must be gone before it returns.
  events.RemoveEvent(app::QelEvent::BattleStop, this);
  events.RemoveEvent(app::QelEvent::BattleUserLeave, this);
}

// A stored speed plays only as 1, 2 or 3 (0.5 in a test battle); the bench's 0.5 cycles back.
TEST_F(ResultScreens, TheStoredSpeedIsCheckedAndTestBattlesGoDownToHalfSpeed) {
  // A value outside the allowed set falls back to 1 and is not moved to the nearest speed: 7 plays
  // as 1, not 3. The bench adds 0.5 and nothing else, so -1 becomes 1 there too.
  struct Case {
    double stored;
    bool testBattle;
    double plays;
  } cases[] = {{7, false, 1}, {0.5, false, 1}, {0.5, true, 0.5}, {3, false, 3}, {2, true, 2}, {-1, true, 1}};
  for (const Case& c : cases) EXPECT_EQ(app::CFightData::playableSpeed(c.stored, c.testBattle), c.plays) << c.stored;

  storage->setDouble("Time_Scale", 7);
  loadGolden();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  EXPECT_EQ(records.fight.speed, 1);
  EXPECT_TRUE(find("Button_speedX1")->isVisible()) << "a speed button is lit";

  storage->setDouble("Time_Scale", 2);
  loadGolden();
  // Set before the battle is entered, so the scene starts as a test battle at the stored speed of
  // 2.
  records.fight.test_battle = true;
  battle = enterBattle();
  ASSERT_TRUE(battle);
  // On the bench the cycle goes from 2 to 0.5, and the X3 button stands for the half speed.
  // Tapping that one brings the speed back to 1.
  tap(*find("Button_speedX2"));
  EXPECT_EQ(records.fight.speed, 0.5);
  EXPECT_TRUE(find("Button_speedX3")->isVisible());
  EXPECT_EQ(engine::Director::instance().timeScale(), 0.5f);
  tap(*find("Button_speedX3"));
  EXPECT_EQ(records.fight.speed, 1);
}

TEST_F(ResultScreens, TheComboCaptionsStandLeftOfTheirNumbers) {
  loadGolden();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  app::BattleUILayer& hud = *battle->uiLayer();
  hud.OnCombo(12, 4321.7);
  for (const auto& [node, number, caption] : {std::tuple{"Node_lianji", "AtlasLabel_hitNumber", "Image_word_continueHit"},
                                              std::tuple{"Node_atkall", "AtlasLabel_ALL", "Image_ATK_ALL"}}) {
    SCOPED_TRACE(node);
    ASSERT_TRUE(find(node)->isVisible());
    // The caption's place depends on the width of the digits: a number 100 wide puts it at -170.
    // It has to be worked out again when the number changes, or a longer one would run into it.
    EXPECT_FLOAT_EQ(find(caption)->position().x, -find(number)->contentSize().width - 70);
  }
  // The total is cut to a whole number and not rounded: 4321.7 reads 4321.
  EXPECT_EQ(dynamic_cast<engine::AtlasLabel*>(find("AtlasLabel_ALL"))->string(), "4321");
  // A single hit is no combo, so both groups go away, including the total, although there was
  // damage to show.
  hud.OnCombo(1, 10);
  EXPECT_FALSE(find("Node_lianji")->isVisible());
  EXPECT_FALSE(find("Node_atkall")->isVisible());
}

}  // namespace
}  // namespace battletest
