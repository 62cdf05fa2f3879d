// Pictures of the battle screens on realistic data, for a reviewer:
// build/<kind>/screenshots/battle/<screen>.png. Missing art shows as labelled placeholders.
#include "battle/BattleFixture.h"
#include "uikit/ScreenshotShooter.h"

#include "app/screens/Battle/BattleHeroesLayer.h"
#include "app/screens/Battle/BattleUILayer.h"
#include "app/screens/Battle/BossHPBar.h"
#include "app/screens/Battle/PvPStartAnimation.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/RollingNotices.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/Roads.h"
#include "app/screens/Battle/BattleResultLayers.h"
#include "app/screens/Battle/ModeResultLayers.h"
#include "app/screens/Battle/ReplayResultLayer.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/StoryNode.h"
#include "app/screens/kit/Toasts.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include "engine/platform/Random.h"
#include "engine/render_sdl/SdlBackend.h"

#include "fight/json/HeroRecordJson.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace battletest {
namespace {

class BattleScreenshots : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    backend = engine::SdlBackend::start({true, 1024, 640, "battle"}, uikit::ScreenshotShooter::clientDesktop());
    engine::seedRandom(uikit::ScreenshotShooter::kSeed);
    folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "screenshots" / "battle";
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (backend) backend->stop();
    BattleTest::TearDown();
  }
  // `heldStill`, for a battle that stands (paused, stopped, over): every animation playing on the
  // screen (the fighters' loops, the field's effects) rests on the first frame of its movement
  // for the picture, so that the whole field is compared with its reference and nothing of it
  // is masked; they play on after the picture.
  void shoot(const std::string& name, bool heldStill = false) {
    // Toasts leave by themselves: the picture shows the screen once they have.
    const auto toastUp = [] {
      const auto& shown = engine::Director::instance().runningScene()->children();
      return std::any_of(shown.begin(), shown.end(), [](const auto& child) { return app::isToast(*child); });
    };
    for (int frame = 0; frame < 300 && toastUp(); ++frame) seconds(kFrame);
    std::vector<engine::ArmatureNode*> held;
    if (heldStill) holdStill(*engine::Director::instance().runningScene(), held);
    seconds(kFrame);
    const auto file = folder / (name + ".png");
    const bool saved = backend->saveScreenshot(file.string());
    if (saved) uikit::ScreenshotShooter::expectContent(file, "battle/" + name);
    for (engine::ArmatureNode* effect : held) effect->animation().resume();
    ASSERT_TRUE(saved) << name;
  }
  static void holdStill(engine::Node& node, std::vector<engine::ArmatureNode*>& held) {
    if (auto* effect = dynamic_cast<engine::ArmatureNode*>(&node); effect != nullptr && effect->animation().isPlaying()) {
      effect->animation().gotoAndPause(0);
      held.push_back(effect);
    }
    for (const auto& child : node.children()) holdStill(*child, held);
  }
  bool anyNodeShows(const std::string& name) {
    auto* layer = scene() ? scene()->heroesLayer() : nullptr;
    if (!layer) return false;
    for (int camp : {1, 2})
      for (const auto& [id, node] : layer->side(camp))
        if (node->childByName(name)) return true;
    return layer->childByName(name) != nullptr;
  }
  // No number or word floats over the field and every fighter stands in its place.
  bool fieldQuiet() {
    auto* layer = scene() ? scene()->heroesLayer() : nullptr;
    if (!layer) return false;
    for (int camp : {1, 2})
      for (const auto& [id, node] : layer->side(camp))
        if (!node->floaters().floating().empty() || node->isAway() || node->position() != node->homePosition()) return false;
    return true;
  }
  bool anyBuffIcon() {
    auto* layer = scene() ? scene()->heroesLayer() : nullptr;
    if (!layer) return false;
    for (int camp : {1, 2})
      for (const auto& [id, node] : layer->side(camp))
        for (const auto& child : node->children())
          if (child->name().rfind("buff_", 0) == 0 && child->isVisible()) return true;
    return false;
  }

  // The golden battle with the fighters dressed as pets of the sample tables (its own hero ids
  // have no rows there), so that the pictures show different figures.
  void loadDressedGolden() {
    loadGolden();
    std::map<int, int> pets;
    auto dress = [&pets](std::vector<fight::HeroRecord> side) {
      for (fight::HeroRecord& fighter : side) {
        for (std::optional<int>* id : {&fighter.hero_id, &fighter.partner_id}) {
          if (!id->has_value() || **id == 0) continue;
          auto [it, added] = pets.emplace(**id, 60 + static_cast<int>(pets.size()) % 18);
          **id = it->second;
        }
      }
      return side;
    };
    app::CFightData& fight = records.fight;
    std::vector<std::vector<fight::HeroRecord>> waves;
    for (const auto& wave : golden()["peer"]) waves.push_back(dress(fight::HeroRecordsFromJson(wave["heros"])));
    fight.our_heroes = dress(fight.our_heroes);
    fight.clearMonsterGroups();
    std::int64_t group = 1;
    for (auto& wave : waves) fight.addMonsterGroup(group++, std::move(wave));
    fight.nextMonsterGroup();
  }

  std::unique_ptr<engine::SdlBackend> backend;
  std::filesystem::path folder;
};

TEST_F(BattleScreenshots, BattleMomentsAndPopups) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  records.tollgate.rewards = {{1, 10001, 2}, {1, 4001, 5}, {1, 10003, 1}};
  records.tollgate.nExp = 350;
  records.tollgate.nGlod = 1030;
  records.tollgate.current_tollgate_id = 40003;
  records.tollgate.setPlayerTemp(35, 6480, 0, 0);
  data->roleData().player_info().level = 35;
  data->roleData().player_info().exp = 6830;
  records.fight.boss_pos = 2;           // the marked boss of the first wave
  records.fight.our_master = {120, 5};  // an avatar behind our side
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return anyNodeShows("putong") && anyBuffIcon(); }, 60));
  ASSERT_TRUE(runUntil([&] { return anyNodeShows("putong") && battle->battle()->GetRound() >= 2; }, 120));
  shoot("fight_6v6");
  // A bullet that is seen (straight or lobbed), a few frames into its flight.
  auto seenBullet = [&] {
    for (const auto& child : battle->heroesLayer()->children())
      if (child->name() == "bullet" && !child->children().empty()) return true;
    return false;
  };
  ASSERT_TRUE(runUntil(seenBullet, 120));
  seconds(3 * kFrame);
  shoot("skill_bullets");
  auto casterGrown = [&] {
    for (const auto& [id, node] : battle->heroesLayer()->side(fight::CAMPTYPE::OUR))
      if (node->scale() > 1.5f) return true;
    return false;
  };
  ASSERT_TRUE(runUntil([&] { return battle->ballPauseActive() && casterGrown(); }, 300));
  seconds(6 * kFrame);
  shoot("ball_skill_pause");
  ASSERT_TRUE(runUntil([&] { return !battle->ballPauseActive(); }, 10));
  tap(*find("Button_pause"));
  seconds(0.4f);
  tap(*find("CheckBox_music"));  // music turned off
  shoot("pause_popup", true);
  tap(*find("Button_continue"));
  ASSERT_TRUE(runUntil([&] { return find("BattleSuccessLayer") != nullptr; }, 600));
  auto* won = dynamic_cast<app::BattleSuccessLayer*>(find("BattleSuccessLayer"));
  ASSERT_TRUE(won && runUntil([&] { return won->isOver() && !won->levelBarRunning(); }, 10));
  shoot("victory", true);

  records.tollgate.current_star.clear();
  loadDressedGolden();
  records.tollgate.current_star.clear();
  battle = enterBattle();
  battle->PKOver();
  seconds(app::BattleScene::kBattleOverDelay + 0.2f);
  ASSERT_TRUE(find("BattleFailLayer"));
  shoot("defeat", true);

}

// A daily stage mid-fight: its win condition, a broadcast scrolling in and the combo counter.
TEST_F(BattleScreenshots, BossStripsOnTheHud) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  records.fight.boss_pos = 2;
  records.fight.boss = app::CFightData::BossRecord{1, 2, 3};  // a replay wave's boss with three strips behind
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  app::BattleHeroNode* boss = battle->heroesLayer()->getHero(2, fight::CAMPTYPE::PEER);
  ASSERT_TRUE(boss && boss->bossBar()) << "the wave's boss slides the HUD's strips";
  ASSERT_TRUE(find("Node_bossStrips"));
  ASSERT_TRUE(runUntil([&] { return boss->bossBar()->curHp() < boss->life() * 0.8; }, 120));
  seconds(0.5f);
  shoot("boss_strips");
}

TEST_F(BattleScreenshots, VersusClip) {
  ASSERT_TRUE(backend);
  engine::Director::instance().replaceScene(engine::Scene::create());
  seconds(kFrame);
  records.fight.attacker_info = {"小光", 1};
  records.fight.defender_info = {"阿澤", 0};
  records.fight.attacker_power = 128450;
  records.fight.defender_power = 131200;
  ASSERT_TRUE(app::PvPStartAnimation::show(records.fight, [] {}));
  seconds(0.3f);
  shoot("versus");
}

TEST_F(BattleScreenshots, DailyStageHud) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  records.fight.pk_type = static_cast<int>(app::Define::PK_TYPE::dailyPVE);
  records.tollgate.current_tollgate_id = 101;
  app::NotifyEntry entry;
  entry.content = "恭喜玩家小光在扭蛋中獲得稀有寵物！";
  entry.color_rgb = 0xFFE070;
  entry.duration = 30;
  data->roleData().Rollings().addRolling(entry);
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return find("Node_lianji")->isVisible() && battle->battle()->GetRound() >= 2; }, 200));
  seconds(0.3f);  // the counter has settled
  shoot("daily_stage_hud", true);
}

// The strategy hub's result popups and the two-sided result, each over a battle that ended.
TEST_F(BattleScreenshots, ModeAndReplayResults) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  records.fight.our_master = {2, 5};
  world.strategy.reset();
  world.strategy.strike_harm = 48210;
  world.strategy.tower_master_id = 3;
  world.strategy.tower_reward_gold = 180;
  world.remains.selected_id = 2;
  world.remains.team_data.master_id = 1;
  world.remains.is_rob_success = false;
  world.remains.fight_rob_num = 0;
  world.spaceCrack.tollgate_info.resize(1);
  world.spaceCrack.cur_pos = 1;
  world.spaceCrack.tollgate_info[0].teams[0].rewardCount = 12;
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return battle->battle()->GetRound() >= 3; }, 120));
  battle->stopLogic();
  auto shootPopup = [&](const std::string& name, std::shared_ptr<engine::Node> popup) {
    scene()->addChild(popup, 30);
    seconds(0.5f);
    shoot(name, true);
    popup->removeFromParent();
  };
  shootPopup("mode_result_tower", std::make_shared<app::BattleTowerResultLayer>());
  shootPopup("mode_result_world_boss", std::make_shared<app::BattleWorldBossResultLayer>(
                                            96500, std::vector<app::RewardInfo>{{1, 10001, 2}, {1, 4001, 5}}));
  shootPopup("mode_result_assault", std::make_shared<app::BattleAssaultResultLayer>(35));
  shootPopup("mode_result_remains", std::make_shared<app::BattleRemainsResultLayer>());
  shootPopup("mode_result_space_crack", std::make_shared<app::BattleSpaceCrackResultLayer>());

  records.fight.replay_left_role = {"小光", 32};
  records.fight.replay_righ_role = {"阿澤", 30};
  app::ReplayResultLayer::Stats our, peer;
  for (const auto& [position, fighter] : battle->statistics().side(1))
    our[std::to_string(position)] = {fighter.cure, fighter.hurt, fighter.bear};
  for (const auto& [position, fighter] : battle->statistics().side(2))
    peer[std::to_string(position)] = {fighter.cure, fighter.hurt, fighter.bear};
  shootPopup("replay_result",
             std::make_shared<app::ReplayResultLayer>(true, our, peer, records.fight, app::ReplayResultLayer::Scores{12, -8},
                                                      [](int) {}));
}

TEST_F(BattleScreenshots, BossIntroductionAndHandbookButton) {
  ASSERT_TRUE(backend);
  std::vector<app::PetPresentation> presented;
  app::Roads::shared().add(std::string(app::battle_road::PetAppear), [&](const std::any& args) {
    presented.push_back(std::any_cast<app::PetPresentation>(args));
    return std::any(true);
  });
  loadDressedGolden();
  records.tollgate.current_tollgate_id = 40003;
  records.tollgate.is_first_Tollgate = true;
  ASSERT_TRUE(enterBattle());
  ASSERT_TRUE(runUntil([&] { return find("Miaozhun") != nullptr; }, 10));
  seconds(0.3f);
  shoot("boss_aim");
  ASSERT_TRUE(runUntil([&] { return !presented.empty(); }, 3));
  presented[0].closed();
  ASSERT_TRUE(runUntil([&] { return find("Button_tujian")->isVisible(); }, 6));
  shoot("handbook_button", true);
  app::Roads::shared().remove(app::battle_road::PetAppear);
}

// A transformed fighter beside a falling one and a flinching one, mid-battle.
TEST_F(BattleScreenshots, MegaFormFallAndFlinch) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return battle->battle()->GetRound() >= 1 && anyNodeShows("putong"); }, 60));
  app::BattleHeroesLayer& field = *battle->heroesLayer();
  app::BattleHeroNode* mega = field.getHero(2, fight::CAMPTYPE::OUR);
  ASSERT_TRUE(mega);
  mega->Mega();
  ASSERT_TRUE(runUntil([&] { return mega->isMega(); }, 2));
  if (app::BattleHeroNode* falling = field.getHero(3, fight::CAMPTYPE::PEER)) falling->Dead();
  if (app::BattleHeroNode* hurt = field.getHero(1, fight::CAMPTYPE::PEER)) hurt->playHurt();
  seconds(0.15f);
  shoot("mega_fall_flinch");
}

// The victory of every battle kind with its reveal complete, over a battle that was stopped.
TEST_F(BattleScreenshots, VictoryOfEachKind) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return battle->battle()->GetRound() >= 2; }, 120));
  battle->stopLogic();
  battle->uiLayer()->setVisible(false);  // as the scene hides its HUD under a result
  app::DyTollgate& t = records.tollgate;
  t.setPlayerTemp(35, 4200, 0, 0);
  data->roleData().player_info().level = 35;
  data->roleData().player_info().exp = 4550;
  t.nExp = 350;
  t.nGlod = 1250;
  t.nPrestige = 50;
  t.strRivalName = "阿澤";
  t.nRivalConfig_id = 61;
  t.nDamage = 96500;
  t.nIntegral = 320;
  t.color_feather = 10;
  t.gold_crit = 3;
  t.first_color_feather = 5;
  t.isRobSuccess = true;
  pro_tower::TowerInfo floor;
  floor.set_current_tower(1);  // a floor won within a number of rounds
  records.tower.bind(config(), &data->roleData());
  records.tower.setTowerData(floor);
  records.tower.setCurConditionsDescribed(app::global::Language());
  app::VictoryDetail detail;
  detail.detail.peer.hp_percent = 0.25;
  detail.nRound = 4;
  using Kind = app::Define::PK_TYPE;
  const std::vector<app::RewardInfo> rewards{{1, 10001, 2}, {1, 4001, 5}, {1, 10003, 1}};
  struct Case {
    const char* name;
    Kind kind;
    int stage;
    int stars;
    std::vector<app::StarEntry> met;
  } cases[] = {
      {"victory_stage", Kind::ordinary, 40003, 3, {{1, false}, {2, false}, {3, false}}},
      {"victory_elite", Kind::ordinary, 41001, 2, {{1, false}, {3, false}}},
      {"victory_arena", Kind::PVP, 0, 3, {{1, false}}},
      {"victory_robbing", Kind::PVPRob, 0, 3, {{1, false}}},
      {"victory_daily", Kind::dailyPVE, 101, 3, {{1, false}}},
      {"victory_counter_attack", Kind::FightBack, 0, 3, {{1, false}}},
      {"victory_raiders", Kind::Rockets, 0, 3, {{1, false}}},
      {"victory_tower", Kind::tower, 0, 3, {{1, false}}},
      {"victory_world_boss", Kind::worldboss, 0, 3, {{1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records.fight.pk_type = static_cast<int>(c.kind);
    t.current_tollgate_id = c.stage;
    auto layer = std::make_shared<app::BattleSuccessLayer>(app::VictoryRecord{c.stars, c.met, rewards, t.nExp, t.nGlod}, detail,
                                                           app::BattleResultSources::from(app::BattleServices::current()));
    scene()->addChild(layer, 30);
    ASSERT_TRUE(runUntil([&] { return layer->isOver() && !layer->levelBarRunning(); }, 10));
    seconds(0.5f);  // the cells that follow the prompt
    shoot(c.name, true);
    layer->removeFromParent();
  }
  records.fight.pk_type = static_cast<int>(Kind::tower);
  auto towerLost = std::make_shared<app::BattleFailLayer>(app::BattleResultSources::from(app::BattleServices::current()));
  scene()->addChild(towerLost, 30);
  shoot("defeat_tower", true);
}

// The special story rows: the field sinking to black under the HUD (6), the cover that clears
// over everything (8), the handbook animation of a newly met pet (16).
TEST_F(BattleScreenshots, SpecialStories) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  // A line of a round comes when that round begins: after the walk-in and the entrance, with
  // every fighter standing in its place.
  ASSERT_TRUE(runUntil([&] { return battle->currentRound() >= 1; }, 60));
  battle->stopLogic();
  // The line halts the logic before the round's first step plays: the field is quiet. The step
  // under way when the logic stopped plays out first (its hits come after its walk).
  seconds(3);
  ASSERT_TRUE(runUntil([&] { return fieldQuiet(); }, 5));
  app::StoryNode& story = battle->getStoryNode();
  auto rowOf = [](int id, int side, int portrait, const char* text) {
    app::StoryRow r;
    r.story_id = id;
    r.arg2 = side;
    r.arg3 = portrait;
    r.text = text;
    return r;
  };
  story.showTxt(rowOf(6, 0, 1, "天色暗下來了，大家小心！"));
  seconds(1);
  shoot("story_6_line", true);
  tap(story);
  seconds(1 + 5);
  shoot("story_6_sinking", true);
  story.showEndStorys({rowOf(8, 1, 61, "我們還會再見面的！")}, [] {});
  seconds(1);
  tap(story);
  seconds(0.8f);
  shoot("story_8_cover", true);
  seconds(2);
  story.showTxt(rowOf(16, 0, 1, "發現了新的寵物！"));
  seconds(0.7f);
  shoot("story_16_handbook", true);
}

TEST_F(BattleScreenshots, StoryOverlay) {
  ASSERT_TRUE(backend);
  loadDressedGolden();
  records.tollgate.current_story_tollgate_id = 40001;
  ASSERT_TRUE(enterBattle());
  ASSERT_TRUE(runUntil([&] { return storyShown() != nullptr; }, 10));
  seconds(0.5f);
  shoot("story_overlay", true);
}

// A fighter the record marks for wave 2 enters with its flashes and fade-in; the story's next
// line waits over it.
TEST_F(BattleScreenshots, StoryFighterEntering) {
  ASSERT_TRUE(backend);
  loadGolden();
  tellStory({{2, 2, 4, 1, 1, 70002}, {1, 2, 4, 1, 61, 0, "草叢裡又跳出一隻狐狸！"}});
  app::BattleScene* battle = enterBattle();
  ASSERT_TRUE(battle);
  ASSERT_TRUE(runUntil([&] { return battle->sceneIndex() == 2; }));
  records.fight.checkAdderAndRemover(2);
  ASSERT_TRUE(runUntil([&] { return battle->heroesLayer()->getHero(1, fight::CAMPTYPE::PEER) != nullptr; }, 120));
  seconds(0.5f);
  ASSERT_TRUE(storyShown());
  shoot("story_fighter_enter");
}

TEST_F(BattleScreenshots, TutorialStoryAndClosingDialogue) {
  ASSERT_TRUE(backend);
  ASSERT_TRUE(app::initNewBattle(app::BattleServices::current()));
  seconds(0.5f);
  shoot("tutorial_story");
  tap(*find("Button_manhuaSkip"));
  ASSERT_TRUE(runUntil([&] { return find("Button_autoFight") && find("Button_autoFight")->isVisible(); }, 5));
  seconds(1.5f);
  shoot("tutorial_battle");
  tap(*find("Button_autoFight"));
  ASSERT_TRUE(runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 5));
  seconds(2);
  shoot("tutorial_closing_dialogue", true);
}

}  // namespace
}  // namespace battletest
