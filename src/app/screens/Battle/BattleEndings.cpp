// How a battle ends, by its kind: the next wave, the result the server decided, the strategy
// hub's reports and result popups, and the way back to the screen the battle came from.
#include "app/screens/Battle/BattleScene.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/Battle/BattleKinds.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/BattleReturn.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/screens/Battle/BattleResultLayers.h"
#include "app/screens/Battle/BattleUILayer.h"
#include "app/screens/Battle/ModeResultLayers.h"
#include "app/screens/Battle/ReplayResultLayer.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/StoryNode.h"
#include "app/screens/kit/TutorialStageWait.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include "fight/BattleEnums.h"
#include "fight/HeroController.h"

#include "packages/proto/GameCmd.h"

#include "pro_arena.pb.h"
#include "pro_strike.pb.h"

#include <cmath>

namespace app {

namespace {

using namespace battle_kind;

constexpr int kAssaultBattleID = 80001;
constexpr int kTowerBattleID = 80002;
constexpr int kSpaceCrackBattleID = 80003;
constexpr int kSparringWon = 2;
constexpr int kSparringLost = 1;

// The visited friend's record keeps the sparring result (2 won, 1 lost) while a friend is visited.
constexpr std::string_view kSparringResultRoad = "FriendInteraction.SetWin";
// The league window on its war page, over the home screen.
constexpr std::string_view kLeaguesPopup = "LeaguesLayer";
constexpr int kLeagueWarPage = 6;

void fillUsedSkills(const std::vector<BattleStatistics::UsedSkill>& used,
                    google::protobuf::RepeatedPtrField<pro_strike::UsedSkill>& out) {
  for (const auto& skill : used) {
    auto* entry = out.Add();
    entry->set_scene(skill.scene);
    entry->set_id(skill.id);
    entry->set_camp(skill.camp);
    entry->set_count(skill.count);
  }
}

}  // namespace

int BattleScene::stageId() const { return services_.tollgate->current_tollgate_id; }

void BattleScene::sendReport(std::uint32_t cmd, const google::protobuf::Message& request) {
  if (fight_.test_battle) return;  // a bench battle reports nothing
  if (services_.send) services_.send(cmd, request);
}

int BattleScene::ourLivingCount() const {
  return battle_ ? battle_->GetRoleManager().GetAliveCount(fight::CAMPTYPE::OUR) : 0;
}

void BattleScene::battleEnded() {
  keepBattleLog();
  const bool won = logicResult_ == fight::FIGHTRESULT::WIN;
  if (won && !storys_.empty()) {
    // The wave's closing words come first; the loop waits for them.
    auto rows = storys_.endRows(sceneIndex_);
    if (!rows.empty()) {
      running_ = false;
      getStoryNode().showEndStorys(std::move(rows), [this] {
        running_ = true;
        battleEnded();
      });
      return;
    }
  }
  if (won && nextWave()) {
    waveQueued_ = true;
    heroes_->scheduleOnce([this](float) { goNextFight(); }, kNextWaveDelay);
    return;
  }
  running_ = false;
  if (kind() == kindOf(Kind::NewGuidePK)) {
    // Won or lost, the first tutorial battle goes on to its closing picture.
    PKOver();
    return;
  }
  if (won) {
    if (isWatchedKind(kind())) scheduleOnce([this](float) { VideoOver(true); }, kBattleOverDelay);
    else finalWin();
    return;
  }
  if (isWatchedKind(kind())) {
    scheduleOnce([this](float) { VideoOver(false); }, kBattleOverDelay);
  } else if (isAnyOf(kind(), {Kind::dailyPVE, Kind::elite, Kind::FightBack})) {
    showLose();
  } else {
    ui_->battleOver();
    // A lost raider or world-boss battle still ends like a win: the result follows the stars.
    const bool endsAsWin = isAnyOf(kind(), {Kind::Rockets, Kind::worldboss});
    scheduleOnce([this, endsAsWin](float) { endsAsWin ? endBattleWin() : battleLose(); }, kBattleOverDelay);
  }
}

void BattleScene::finalWin() {
  if (stageId() != 0 && services_.missionCompleted) services_.missionCompleted(std::to_string(stageId()));
  ui_->battleOver();
  running_ = false;
  scheduleOnce([this](float) { endBattleWin(); }, kBattleOverDelay);
}

void BattleScene::endBattleWin() {
  switch (stageId()) {
    case kAssaultBattleID: return assaultBattleOver(false);
    case kTowerBattleID: return towerBattleOver(false);
    case kSpaceCrackBattleID: return spaceCrackBattleOver(fight_.getStar(ourLivingCount()));
    default: break;
  }
  int star = fight_.getStar(ourLivingCount());
  if (services_.tollgate->isGoldTollgate(stageId()) || services_.tollgate->isWorldBossTollgate(stageId())) star = 3;
  battleWin(star);
}

void BattleScene::battleWin(int star) {
  if (fight_.test_battle) {
    showWin();
  } else {
    toldServerRet(star);
  }
  heroes_->battleOver(true);
}

void BattleScene::battleLose() {
  if (fight_.test_battle) {
    showLose();
  } else if (stageId() == kAssaultBattleID) {
    assaultBattleOver(false);
  } else if (stageId() == kTowerBattleID) {
    if (services_.tower) services_.tower->is_from_battle = false;
    towerBattleOver(false);
  } else if (stageId() == kSpaceCrackBattleID) {
    spaceCrackBattleOver(0);
  } else if (services_.tollgate->isGoldTollgate(stageId()) || services_.tollgate->isWorldBossTollgate(stageId())) {
    toldServerRet(3);
  } else {
    toldServerRet(0);
  }
  heroes_->battleOver(false);
}

void BattleScene::toldServerRet(int /*star: the server decided the battle at its start*/) {
  PKOver();
}

void BattleScene::PKOver() {
  if (ended_ || !battle_) return;
  ended_ = true;
  running_ = false;
  ui_->setVisible(false);
  setTimeScale(1);
  runEngineToEnd();
  if (kind() == kindOf(Kind::NewGuidePK)) {
    showPH();
    return;
  }
  const bool won = !services_.tollgate->current_star.empty();
  heroes_->battleOver(won);
  scheduleOnce([this, won](float) {
    if (isWatchedKind(kind())) {
      VideoOver(won);
    } else if (!fight_.replay_left_role.name.empty()) {
      showReplayResult(won);
    } else if (won) {
      // The server's stars go on the stage itself before the victory screen shows them.
      if (isAnyOf(kind(), {Kind::ordinary, Kind::dailyPVE, Kind::elite, Kind::FightBack, Kind::Rockets, Kind::tower}))
        services_.tollgate->tollgateChange(stageId(), services_.tollgate->current_star);
      showWin();
    } else {
      showLose();
    }
  }, kBattleOverDelay);
}

void BattleScene::showWin() {
  ended_ = true;
  setTimeScale(1);
  if (ui_) ui_->setVisible(false);
  const DyTollgate& tollgate = *services_.tollgate;
  VictoryRecord record{static_cast<int>(tollgate.current_star.size()), tollgate.current_star, tollgate.rewards,
                       tollgate.nExp, tollgate.nGlod};
  // Daily stages are judged on the battle's final detail (the engine has run to its end).
  std::optional<VictoryDetail> detail;
  if (kind() == kindOf(Kind::dailyPVE) && battle_) detail = VictoryDetail{battle_->GetResultDetail(), battle_->GetRound()};
  addChild(std::make_shared<BattleSuccessLayer>(std::move(record), std::move(detail), BattleResultSources::from(services_)), 10);
}

void BattleScene::showLose() {
  ended_ = true;
  setTimeScale(1);
  if (ui_) ui_->setVisible(false);
  // A lost battle the tutorial's hand led to leaves the tutorial waiting at that stage, so that
  // the screens the defeat leads to (the map, home, the growth screens) answer the player.
  if (!fight_.test_battle) TutorialStageWait::stageLost(stageId());
  addChild(std::make_shared<BattleFailLayer>(BattleResultSources::from(services_)), 10);
}

void BattleScene::VideoOver(bool win) {
  ended_ = true;
  heroes_->battleOver(win);
  if (kind() == kindOf(Kind::FriendVideo)) Roads::shared().take(kSparringResultRoad, win ? kSparringWon : kSparringLost);
  setTimeScale(1);
  ui_->setVisible(false);
  if (!fight_.replay_left_role.name.empty()) {
    showReplayResult(win);
    return;
  }
  scheduleOnce([this](float) { backHome(); }, kBattleOverDelay);
}

void BattleScene::showReplayResult(bool win) {
  auto toStats = [this](int camp) {
    ReplayResultLayer::Stats stats;
    for (const auto& [position, fighter] : statistics_.side(camp))
      stats[std::to_string(position)] = {fighter.cure, fighter.hurt, fighter.bear};
    return stats;
  };
  const StrategyData* hub = services_.strategy;
  const ReplayResultLayer::Scores scores{hub ? hub->leftAddScore : 0, hub ? hub->rightAddScore : 0};
  auto navigate = [this](int navigationId) {
    // The melee and the remains rob are modes of the strategy hub, which reopens their popup.
    if (fight_.pvp_type == static_cast<int>(Define::PVP_TYPE::daluandou) ||
        fight_.pvp_type == static_cast<int>(Define::PVP_TYPE::RobMine))
      return backToStrategyLayer();
    // The association war is a screen of the association home scene, entered there as its war
    // button enters it.
    if (fight_.pvp_type == static_cast<int>(Define::PVP_TYPE::GuildBattle)) {
      if (!app().enterScene(kGuildScene)) return static_cast<void>(app().enterScene(kHomeScene));
      Roads::shared().take(battle_road::EnterGuildWar);
      return;
    }
    FastGoHelper::shared().directlyGoto(navigationId);
    // A mode screen that cannot open yet leaves the player at home rather than on the result.
    if (app().getCurrentView().get() == this) app().enterScene(kHomeScene);
  };
  addChild(std::make_shared<ReplayResultLayer>(win, toStats(fight::CAMPTYPE::OUR), toStats(fight::CAMPTYPE::PEER), fight_,
                                               scores, std::move(navigate)),
           10);
}

void BattleScene::assaultBattleOver(bool userLeave) {
  if (ended_) return;
  ended_ = true;
  running_ = false;
  StrategyData scratch;
  StrategyData& hub = services_.strategy ? *services_.strategy : scratch;
  hub.strike_add_honor = 0;  // until the server answers the report
  pro_strike::CEndStrike report;
  if (userLeave) {
    report.set_damage(-1);
    hub.strike_harm = 0;
  } else {
    fillUsedSkills(statistics_.releasedSuperSkills(), *report.mutable_verify_info()->mutable_use_skills());
    const auto damage = static_cast<std::int64_t>(std::floor(statistics_.totalBear(fight::CAMPTYPE::PEER)));
    report.set_damage(damage);
    hub.strike_harm = damage;
    const auto bossPos = services_.config->row("st_monster_group", hub.monster_group).whole("boss_value1");
    if (fight::HeroController* boss = battle_ ? battle_->GetRoleManager().GetRole(fight::CAMPTYPE::PEER, bossPos) : nullptr) {
      hub.strike_cur_hp = boss->GetCurrentHp();
      // The engine keeps one HP bar per fighter: the boss's strips are not counted apart.
      hub.strike_cur_hp_strip = 0;
    }
  }
  auto* verify = report.mutable_verify_info();
  for (const fight::HeroRecord& hero : fight_.our_heroes) {
    auto* entry = verify->add_heros();
    entry->set_hero_id(hero.hero_id.value_or(0));
    entry->set_pos(hero.id.value_or(0));
  }
  verify->set_master_id(static_cast<int>(fight_.our_master.masterid));
  verify->set_link_pos(fight_.our_master.link);
  sendReport(game_cmd::CEndStrike, report);
  setTimeScale(1);
  if (ui_) ui_->setVisible(false);
  // The battle's figures at once; the honour gained when the server answers the report. The
  // popup's confirm leads back to the hub.
  addChild(std::make_shared<BattleAssaultResultLayer>(0), 10);
}

void BattleScene::towerBattleOver(bool userLeave) {
  if (userLeave) {
    if (services_.tower) services_.tower->is_from_battle = false;
    global::QelEventCenter().DispichEvent(QelEvent::AssaultBattleExit);
    return;
  }
  if (ended_) return;
  ended_ = true;
  running_ = false;
  pro_arena::CFightNext report;
  report.set_seed(fight_.seed);
  fillUsedSkills(statistics_.releasedSuperSkills(), *report.mutable_use_skill_data());
  if (battle_) {
    for (fight::HeroController* hero : battle_->GetRoleManager().GetRoles(fight::CAMPTYPE::OUR)) {
      if (hero == nullptr) continue;
      auto* entry = report.add_cur_heros();
      entry->set_hero_id(hero->GetConfigId());
      entry->set_cur_hp(static_cast<std::int64_t>(hero->GetCurrentHp()));
      entry->set_cur_anger(static_cast<int>(hero->GetAnger()));
    }
  }
  sendReport(game_cmd::CFightNext, report);
  setTimeScale(1);
  if (ui_) ui_->setVisible(false);
  addChild(std::make_shared<BattleTowerResultLayer>(), 10);
}

void BattleScene::spaceCrackBattleOver(int star) {
  if (ended_) return;
  ended_ = true;
  running_ = false;
  pro_arena::CEndTimeFight report;
  const SpaceCrackTeam* team = services_.spaceCrack ? services_.spaceCrack->selectedTeam() : nullptr;
  report.set_player_id(team ? team->player_id : 0);
  report.set_star(star);
  if (star > 0) fillUsedSkills(statistics_.releasedSuperSkills(), *report.mutable_use_skills());
  sendReport(game_cmd::CEndTimeFight, report);
  if (services_.spaceCrack) services_.spaceCrack->fight_result = star > 0 ? 2 : 1;
  setTimeScale(1);
  if (ui_) ui_->setVisible(false);
  if (star > 0) {
    addChild(std::make_shared<BattleSpaceCrackResultLayer>(), 10);
  } else {
    addChild(std::make_shared<BattleFailLayer>(BattleResultSources::from(services_),
                                               [] { global::QelEventCenter().DispichEvent(QelEvent::AssaultBattleExit); }),
             10);
  }
}

void BattleScene::backHome() {
  if (isExiting_) return;
  isExiting_ = true;
  engine::Director::instance().resume();
  setTimeScale(1);
  const bool towerOver = Roads::shared().takeOr(battle_road::TowerChallengeOver, {}, false);
  const ReturnPlace place = returnPlaceFor(
      {kind(), stageId(), fight_.test_battle, towerOver}, *services_.config);
  MyApp& myApp = app();
  std::string entered = place.scene;
  const auto view = myApp.enterScene(place.scene);
  if (!view) {
    // The screen of this kind is not in the client yet: home, so the player is never left on
    // the result.
    entered = kHomeScene;
    myApp.enterScene(kHomeScene);
  } else if (place.then == ReturnPlace::Then::AutoOpenStage) {
    Roads::shared().take(battle_road::AutoOpenStage, StageOnMap{view.get(), place.stage});
  } else if (place.then == ReturnPlace::Then::OpenGuildTollgate) {
    Roads::shared().take(battle_road::OpenGuildTollgate);
  } else if (place.then == ReturnPlace::Then::LeagueWarPage) {
    // Over the home screen just entered: the battle scene still runs until the next frame.
    PopupRegistry::shared().showOn(*view, kLeaguesPopup, kLeagueWarPage);
  }
  if (place.stageMusic) global::QelSound().ChangeMusicPao();
  else global::QelSound().ChangeMusic(QelSound::musicPath("main_name"));
  isExiting_ = false;
}

void BattleScene::backToStrategyLayer() {
  engine::Director::instance().resume();
  setTimeScale(1);
  if (!app().enterScene(kStrategyScene)) app().enterScene(kHomeScene);
}

void BattleScene::userLeave() {
  isExiting_ = false;
  running_ = false;
  switch (stageId()) {
    case kAssaultBattleID: return assaultBattleOver(true);
    case kTowerBattleID: return towerBattleOver(true);
    case kSpaceCrackBattleID: return spaceCrackBattleOver(0);
    default: toldServerRet(0);
  }
}

}  // namespace app
