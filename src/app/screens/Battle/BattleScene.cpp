/*
 * Plays one battle on screen: the fight engine computes it in steps, and the scene shows the packs
 * each step emits. onCreate builds the engine, the fighters and the HUD, starBattleEx brings the
 * sides in, and starBattle shows the opening packs. Then a loop runs: updateLogic takes a step,
 * playUntilSkill and playSkill show it, and skillFinished fires the event that leads through
 * doNextAction to the next step or the end. running_ and ended_ gate this loop. handed_ and
 * emitted_ keep shown and produced packs by wave, so a wave's lists must be added before its packs
 * are taken.
 */
#include "app/screens/Battle/BattleScene.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/TextFormat.h"
#include "app/records/Battle/BattleCondition.h"
#include "app/records/Battle/BattleKinds.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/ConstInteger.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/Battle/BattleResultLayers.h"
#include "app/screens/Battle/BattleStarts.h"
#include "app/screens/Battle/BattleUILayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ClearCache.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/StoryNode.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

#include "fight/BattleDataError.h"
#include "fight/BattleEnums.h"
#include "fight/FightPackJson.h"

#include <cmath>
#include <random>

namespace app {

// Static, so a value of 0 left by a tutorial would carry over to the next battle; onCreate
// therefore sets it back to 3 first.
float BattleScene::START_MOVE_TIME = 3;

namespace {

using namespace battle_kind;
// In effect the next frame. It also serves as the lower bound wherever START_MOVE_TIME may be 0.
constexpr float kSoon = 0.0001f;
constexpr int kDailyShortRounds = 5;
constexpr int kFiveRoundModeRounds = 3;

std::string battleText(std::string_view key) { return global::Language().text("battle", key); }

}  // namespace

BattleScene::BattleScene(MyApp& app, std::string name)
    : SceneView(app, std::move(name)),
      services_(BattleServices::current()),
      fight_(*services_.fight),
      statistics_([this](int skillId) {
        // The super skills are the ball skills.
        return services_.config && services_.config->row("st_skill", skillId).integer("skill_type") == 3;
      }) {}

BattleScene::~BattleScene() = default;

int BattleScene::kind() const { return fight_.pk_type; }

double BattleScene::playbackSpeed() const { return fight_.speed; }

void BattleScene::setTimeScale(double scale) { engine::Director::instance().setTimeScale(static_cast<float>(scale)); }

// Leaves the scene without a running battle, so updateLogic never steps, and sends the player home
// by way of an alert. Callers must return right after it.
void BattleScene::refuse(const std::string& reason) {
  refused_ = true;
  running_ = false;
  engine::logError("battle refused: " + reason);
  // The message waits until this scene is on screen (it is made before it is shown).
  scheduleOnce(
      [&app = app()](float) {
        // The answer is ignored: however the alert is answered, the home scene follows. The
        // callback holds the application and not this scene, so it does not depend on the scene
        // still being there.
        Alert::show(battleText("start_refused_title"), battleText("start_refused"), Alert::TYPE_OK,
                    [&app](std::optional<bool>) { app.enterScene(kHomeScene); });
      },
      kSoon);
}

// False means refuse has already been called with the reason, and the caller only has to return.
// Data that makes the engine throw during its setup ends here as well, with the exception's text
// in the log.
bool BattleScene::buildEngine() {
  tables_ = services_.tables ? services_.tables() : nullptr;
  if (!tables_) {
    refuse("the battle tables cannot be read");
    return false;
  }
  battle_ = std::make_unique<fight::BattleController>(*tables_);
  try {
    battle_->InitBattle(fight_.our_heroes, fight_.peer_heroes, fight_.fight_type, static_cast<double>(fight_.seed),
                        fight_.attacker_power, fight_.defender_power, fight_.force_first);
    // A test replay's recorded skill uses are handed over after InitBattle and before the first
    // Update.
    if (fight_.is_test_replay)
      for (const CFightData::SkillUse& use : fight_.test_replay_skills)
        battle_->SetVerify(use.scene, use.id, use.camp, use.count);
  } catch (const std::exception& e) {
    refuse(e.what());
    return false;
  }
  return true;
}

void BattleScene::onCreate() {
  START_MOVE_TIME = 3;
  // Without services none of the engine, fighters or HUD is built.
  if (!services_.ready()) {
    refused_ = true;
    engine::logError("battle scene: no battle services installed");
    return;
  }
  const bool tutorial = kind() == kindOf(Kind::NewGuidePK);
  // The tutorial overrides the record with a fixed mode, powers of 0 against 1, and speed 1; the
  // player's stored speed is not read, so it plays the same whatever was chosen before.
  if (tutorial) {
    START_MOVE_TIME = 0;
    fight_.fight_type = fight::FIGHTMODE::MODE1;
    fight_.attacker_power = 0;
    fight_.defender_power = 1;
    fight_.speed = 1;
  } else {
    // Without storage the record's own speed is used. Either value passes through playableSpeed,
    // which is also told whether this is a test battle.
    const double stored = services_.storage ? services_.storage->getDouble(kTimeScaleKey, 1) : fight_.speed;
    fight_.speed = CFightData::playableSpeed(stored, fight_.test_battle);
  }
  // The screen left behind lets its pictures and animation files go before the battle's are read.
  clearCache();
  const ConfigData& config = *services_.config;
  // The later rule wins: the normal total, then 5 for a daily stage of mode 2 or 4, then 3 for
  // MODE5 whatever the kind. The total goes to the HUD; the engine is not given it.
  totalRound_ = Define::NormalTollgateTotalRound;
  if (kind() == kindOf(Kind::dailyPVE)) {
    const auto mode = config.row("st_daily_tollgate", services_.tollgate->current_tollgate_id).integer("mode");
    if (mode == 2 || mode == 4) totalRound_ = kDailyShortRounds;
  }
  if (fight_.fight_type == fight::FIGHTMODE::MODE5) totalRound_ = kFiveRoundModeRounds;
  // An empty side is refused before the engine is built on it.
  if (fight_.our_heroes.empty() || fight_.peer_heroes.empty()) {
    refuse(fight_.our_heroes.empty() ? "the player's side is empty" : "the enemy side is empty");
    return;
  }
  // Must come before buildEngine and the hero layer: story heroes are added to the fight record
  // from which both are made.
  initStory();
  if (!buildEngine()) return;
  // Opens the first wave's lists. takeEnginePacks and showPack write to the last one, so they must
  // not run on empty lists.
  handed_.emplace_back();
  emitted_.emplace_back();

  // The background and the fighters hang on this node while the HUD is added to the scene itself,
  // so a shake moves the field and leaves the HUD still.
  shakeNode_ = std::make_shared<engine::Node>();
  shakeNode_->setName("shake_node");
  auto background = pictureOr("battle/BattleBg/" + std::to_string(fight_.backgroundid) + ".jpg", {1024, 640}, {56, 92, 70});
  background->setName("background");
  background->setAnchorPoint({0, 0});
  shakeNode_->addChild(background);
  BattleHeroesLayer::Tables tables{&config, constFloat(config, "shanghai_jiange").value_or(0.0f),
                                   fight_.isShowBigSkill(), fight_.getMode(), true,
                                   kind() == kindOf(Kind::NewGuidePK),
                                   BattleHeroesLayer::enemiesKeepPose(fight_.pk_type, fight_.fight_type)};
  heroes_ = std::make_shared<BattleHeroesLayer>(*this, tables, fight_.our_heroes, fight_.peer_heroes, kStartMoveDis,
                                                START_MOVE_TIME);
  heroes_->setSharedPool(fight_.isUseAllHp());
  heroes_->setWorldBoss(services_.tollgate->isWorldBossTollgate(static_cast<int>(services_.tollgate->current_tollgate_id)));
  heroes_->setBossPos(fight_.boss_pos);
  // The drops fall the same way every time this battle is shown: a generator of their own,
  // seeded from the battle's seed, so the engine's draws are never touched.
  std::mt19937 dropDraw{static_cast<std::uint32_t>(fight_.seed)};
  heroes_->dealDrops(services_.tollgate->rewards, [&dropDraw](std::size_t slots) { return dropDraw() % slots; });
  addAvatars();  // after the drops: an avatar never falls, so it carries none
  shakeNode_->addChild(heroes_, 1);
  addChild(shakeNode_, 1);

  BattleUILayer::Hooks hooks;
  hooks.speed = [this] { return fight_.speed; };
  // The choice is kept and stored at once, but during a ball skill the time scale is left at 1;
  // castBallSkill applies the stored choice when the skill ends.
  hooks.setSpeed = [this](double speed) {
    fight_.speed = speed;
    if (services_.storage) services_.storage->setDouble(kTimeScaleKey, speed);
    if (!ballPause_) setTimeScale(speed);
  };
  // Either the VIP level or the player level is enough. A refusal tells the player why through the
  // message.
  hooks.mayUseSpeed3 = [this] {
    const auto* data = services_.data;
    const ConfigData& c = *services_.config;
    if (data && (data->roleData().vip_info().vip_level >= c.constNumber("vip_3_fight") ||
                 data->roleData().player_info().level >= c.constNumber("vip_3_level")))
      return true;
    MoveMessage::show(global::Language().text("public", "speedTips"));
    return false;
  };
  // The rule depends on the kind. Ordinary and elite stages need three stars or the VIP level, a
  // daily stage must have been passed before, and a tower battle asks the tower record. The other
  // kinds may be skipped freely, except FightBack, whose button is hidden too.
  hooks.maySkip = [this] {
    if (isAnyOf(kind(), {Kind::ordinary, Kind::elite})) {
      const auto vipSkip = services_.config->constNumber("vip_tiaoguo");
      if (services_.tollgate->getTollgateStarNum(services_.tollgate->current_tollgate_id) >= 3 ||
          (services_.data && services_.data->roleData().vip_info().vip_level >= vipSkip))
        return true;
      MoveMessage::show(fillText(global::Language().text("public", "passVip"), {static_cast<long long>(vipSkip)}));
      return false;
    }
    if (kind() == kindOf(Kind::dailyPVE)) {
      if (services_.tollgate->isPassDailyTollgate_ID(services_.tollgate->current_tollgate_id)) return true;
      MoveMessage::show(global::Language().text("public", "passTollgate"));
      return false;
    }
    // A tower battle may be skipped while the run stays below its three-star floors.
    if (kind() == kindOf(Kind::tower)) {
      if (services_.tower != nullptr && services_.tower->isCanskip()) return true;
      MoveMessage::show(global::Language().text("public", "passTollgateTower"));
      return false;
    }
    return kind() != kindOf(Kind::FightBack);
  };
  // Skipping goes through the event that onEnter binds to PKOver, so it works only while the scene
  // is entered.
  hooks.skip = [] { global::QelEventCenter().DispichEvent(QelEvent::BattleOver); };
  hooks.pause = [this] { openPause(); };
  hooks.showHandbook = [this] { ShowHandBookheroes(); };
  hooks.blinkHandbook = services_.tollgate->current_tollgate_id == BattleUILayer::kHandbookBlinkStage;
  hooks.sharedPool = fight_.isUseAllHp();
  hooks.hideSpeed = tutorial;
  hooks.testBattle = fight_.test_battle;
  hooks.skipHidden = kind() == kindOf(Kind::FightBack);
  hooks.autoSkip = global::config().IS_AOTO_SHIP == 1;
  const std::int64_t stage = services_.tollgate->current_tollgate_id;
  hooks.condition = BattleCondition::forBattle(kind(), config, stage, static_cast<int>(fight_.our_heroes.size()));
  if (kind() == kindOf(Kind::ordinary))
    if (Row row = config.row("st_tollgate", stage); row && row.has("scene_effect1")) hooks.weather = row.text("scene_effect1");
  if (services_.data) hooks.broadcasts = &services_.data->roleData().Rollings();
  // The hooks are moved into the HUD here, so every one of them must be filled in before this
  // line.
  ui_ = std::make_shared<BattleUILayer>(totalRound_, std::move(hooks));
  // These reports reach into ui_, so they are attached only now that it exists.
  heroes_->setOnDrop([this](int type, std::int64_t number) { ui_->adddropProp(type, number); });
  heroes_->setOnCombo([this](int combo, double total) { ui_->OnCombo(combo, total); });
  BattleHeroesLayer::HudReports reports;
  reports.worldBossHurt = [this](double total) { ui_->setWorldBossHurt(total); };
  reports.hitCountBreak = [this] { ui_->hideCombo(); };
  reports.blockedBossActions = [this](int count) { ui_->setCannotNum(count); };
  heroes_->setHudReports(std::move(reports));
  addChild(ui_, 2);
  attachBossStrips();
  setTimeScale(fight_.speed);
  // Set after all the early returns above: a refused battle does not get this far.
  running_ = true;
  scheduleUpdate([this](float dt) {
    if (shakeTime_ <= 0) return;
    shakeTime_ -= dt;
    // When the time runs out the node goes back to its origin; otherwise the field would stay at
    // its last random offset.
    if (shakeTime_ <= 0) {
      shakeNode_->setPosition(0, 0);
      return;
    }
    // The run's presentation sequence, never the battle's own draws.
    const int strength = static_cast<int>(kShakeStrength);
    const int x = engine::randomInt(-strength, strength), y = engine::randomInt(-strength, strength);
    shakeNode_->setPosition(static_cast<float>(x), static_cast<float>(y));
  });
  // When the picture story is shown, it starts the battle itself through skipGauntlet; a second
  // start here would run the opening twice.
  if (!showGauntlet()) {
    START_MOVE_TIME = tutorial ? 0 : 3;
    starBattleEx();
  }
}

// The scene listens only between onEnter and onExit. The handlers hold this, so each event
// registered here must also stand in the list in onExit.
void BattleScene::onEnter() {
  SceneView::onEnter();
  auto& events = global::QelEventCenter();
  events.RegisterEvent(QelEvent::BattleOver, this, [this] { PKOver(); });
  events.RegisterEvent(QelEvent::BattleNextAction, this, [this] { doNextAction(); });
  events.RegisterEvent(QelEvent::BattleExit, this, [this] { backHome(); });
  events.RegisterEvent(QelEvent::BattleStop, this, [this] { stopLogic(); });
  events.RegisterEvent(QelEvent::BattleUserLeave, this, [this] { userLeave(); });
  events.RegisterEvent(QelEvent::BattleGoOnLogic, this, [this] { updateLogic(); });
  events.RegisterEvent(QelEvent::AssaultBattleExit, this, [this] { backToStrategyLayer(); });
}

void BattleScene::cleanup() {
  SceneView::cleanup();
  // The battle's pictures go once no node shows them; the rest of what it read goes now.
  clearCache();
}

void BattleScene::onExit() {
  auto& events = global::QelEventCenter();
  for (std::string_view event : {QelEvent::BattleOver, QelEvent::BattleNextAction, QelEvent::BattleExit,
                                 QelEvent::BattleStop, QelEvent::BattleUserLeave, QelEvent::BattleGoOnLogic,
                                 QelEvent::AssaultBattleExit})
    events.RemoveEvent(event, this);
  SceneView::onExit();
}

void BattleScene::addAvatars() {
  // An avatar is its master's pet, built on the record of the fighter it links to.
  for (const auto& [master, camp] : {std::pair{fight_.our_master, fight::CAMPTYPE::OUR},
                                     std::pair{fight_.peer_master, fight::CAMPTYPE::PEER}}) {
    // An id of 0 means this side has no avatar.
    if (master.masterid == 0) continue;
    const fight::HeroRecord* linked = fight_.findHero(master.link, camp);
    // Works on a copy, so the linked fighter keeps its own hero_id. A link that finds no fighter
    // gives a default record, which still receives the avatar's id.
    fight::HeroRecord record = linked ? *linked : fight::HeroRecord{};
    record.hero_id = static_cast<int>(master.masterid);
    heroes_->addAvatar(record, camp, kStartMoveDis, START_MOVE_TIME);
  }
}

// Brings the sides in with two timers, one inside the other: the appearance after START_MOVE_TIME,
// then the start proper after kStartPaoqiuTime.
void BattleScene::starBattleEx() {
  const bool tutorial = kind() == kindOf(Kind::NewGuidePK);
  heroes_->scheduleOnce(
      [this, tutorial](float) {
        if (tutorial) heroes_->PlayAppearAll();
        else heroes_->OnPaoqiu();
        heroes_->scheduleOnce(
            [this](float) {
              // Both layers are started before ShowBossDes, because the introduction may pause the
              // fighters and set the time scale.
              heroes_->battleStart();
              ui_->battleStart();
              if (!ShowBossDes()) starBattle();
            },
            kStartPaoqiuTime);
      },
      std::max(START_MOVE_TIME, kSoon));
}

// Takes what the engine has produced since the last call. The engine's list is cleared after the
// copy, so no pack is taken twice. Each batch also goes into the wave's log and the statistics,
// whether or not it is ever shown.
std::vector<fight::FightPack> BattleScene::takeEnginePacks() {
  std::vector<fight::FightPack> packs = battle_->GetFightDatas();
  battle_->GetFightPackMgr().ClearAllData();
  emitted_.back().insert(emitted_.back().end(), packs.begin(), packs.end());
  statistics_.addStep(packs, sceneIndex_);
  return packs;
}

void BattleScene::starBattle() {
  // The opening packs of a wave move the shared bar only; the condition line follows play.
  for (const fight::FightPack& pack : takeEnginePacks()) showPack(pack, false, false);
  // The first engine step waits until the aura check calls back.
  heroes_->checkAura([this] { updateLogic(); });
}

// Shows one pack, in an order that matters: the fighters act first, then the HUD is refreshed from
// the engine's totals. The story check comes last, since a death may end the battle. The totals
// are the engine's after the whole step, not after this single pack.
void BattleScene::showPack(const fight::FightPack& pack, bool isMandatory, bool played) {
  handed_.back().push_back(pack);
  heroes_->doAction(pack, isMandatory);
  ui_->updateAllHp(battle_->GetTotalHpPercent(fight::CAMPTYPE::PEER));
  if (played) ui_->updateStatisticalDes(battle_->GetResultDetail());
  checkHolyCup(pack);
}

// One turn of the loop: story check, engine step, then display. It is called again through
// doNextAction while the result is PASS.
void BattleScene::updateLogic() {
  if (!running_ || ended_) return;
  // False means a story row has taken over or ended the battle. The row brings the loop back here
  // by itself, so going on now would step the engine twice.
  if (!checkStory()) return;
  const int round = battle_->GetRound();
  ui_->updateRound(round);
  // Several steps can fall in one round, so the fighters are told only when the number grows.
  // goNextFight sets currentRound_ to 0, which lets the first round of a new wave count again.
  if (round > currentRound_) {
    currentRound_ = round;
    heroes_->beginRound();
  }
  try {
    logicResult_ = battle_->Update();
  } catch (const std::exception& e) {
    // Bad battle data: the client's copy cannot go on; the server's result is shown.
    engine::logError(std::string("battle engine: ") + e.what());
    PKOver();
    return;
  }
  auto packs = takeEnginePacks();
  // Replaces the queue with this step's packs. Those ahead of the first skill are shown at once,
  // and playSkill then finds the skill at the front or an empty queue.
  nextDatas_.assign(packs.begin(), packs.end());
  heroes_->resetNumberjump();
  playUntilSkill(0);
  playSkill();
}

// The loop ends because playNextData takes any pack that is not a skill release off the queue.
void BattleScene::playUntilSkill(float delaySeconds) {
  while (!nextDatas_.empty() && nextDatas_.front().cmd != fight::FIGHTCMD::RELEASESKILL) playNextData(delaySeconds, 0);
}

// Shows the front pack and returns what happened: {0, 0} for an empty queue, {1, 0} when a pack
// was taken, and {2, id} when the front is another fighter's skill, which stays queued. With
// mandatoryPos 3 and a front release of id 5 that is not a first skill, the answer is {2, 5}.
std::pair<int, int> BattleScene::playNextData(float delaySeconds, int mandatoryPos) {
  if (nextDatas_.empty()) return {0, 0};
  const fight::FightPack& front = nextDatas_.front();
  if (front.cmd == fight::FIGHTCMD::RELEASESKILL && mandatoryPos != front.id) {
    const auto* release = std::get_if<fight::ReleaseSkillData>(&front.data);
    if (release && release->is_first_skill == 0) return {2, front.id};
  }
  // Copied before pop_front, which would leave the reference dangling; the delayed display needs
  // its own copy too.
  fight::FightPack pack = front;
  nextDatas_.pop_front();
  const bool isMandatory = mandatoryPos != 0 && mandatoryPos == pack.id;
  if (delaySeconds > 0) {
    // Counts the packs taken off the queue but not yet shown. skillFinished will not end the step
    // while this is above 0.
    ++pendingDisplays_;
    heroes_->scheduleOnce(
        [this, pack, isMandatory](float) {
          --pendingDisplays_;
          showPack(pack, isMandatory);
          // The last delayed pack completes a step whose caster finished earlier. The mark is
          // cleared first, so the completion runs once.
          if (pendingDisplays_ == 0 && finishWhenShown_) {
            finishWhenShown_ = false;
            skillFinished();
          }
        },
        delaySeconds);
  } else {
    showPack(pack, isMandatory);
  }
  return {1, 0};
}

// Plays the skill at the front of the queue. An empty queue means the step had nothing more to
// play, and the loop moves on.
void BattleScene::playSkill() {
  if (nextDatas_.empty()) {
    doNextAction();
    return;
  }
  const fight::FightPack pack = nextDatas_.front();
  nextDatas_.pop_front();
  // A skill release does not pass through showPack, so it is added to the shown packs here.
  handed_.back().push_back(pack);
  const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data);
  const Row skill = services_.config->row("st_skill", release ? release->skill_id : 0);
  const bool ballSkill = skill && skill.integer("skill_type") == 3;
  // The player's own ball skills always get the staged pause; the enemy's get it only when the
  // battle shows big skills.
  if (ballSkill && (fight_.isShowBigSkill() || pack.camp == fight::CAMPTYPE::OUR)) {
    ballSkillPause(pack);
  } else {
    heroes_->playSkill(pack);
  }
}

// Waits for the fighter layer's signal, then holds the whole field and darkens it, and lets only
// the caster move. castBallSkill undoes every part of this, so a change here needs its counterpart
// there.
void BattleScene::ballSkillPause(const fight::FightPack& pack) {
  heroes_->waitingForDo(pack, [this, pack] {
    // While this is set, a speed change from the HUD is stored without touching the time scale.
    ballPause_ = true;
    heroes_->pauseAll();
    for (int camp : {fight::CAMPTYPE::OUR, fight::CAMPTYPE::PEER})
      for (const auto& [id, node] : heroes_->side(camp)) node->setDimmed(true);
    auto dim = std::make_shared<engine::ColorLayer>(engine::Color4B{0, 0, 0, 150}, engine::Size{1024, 640});
    dim->setName("ball_dim");
    // Depth 0 is that of the background, which was added earlier, and below the fighters at 1. The
    // sheet therefore darkens the ground, and the fighters are dimmed one by one.
    shakeNode_->addChild(dim, 0);
    BattleHeroNode* caster = heroes_->getHero(pack.id, pack.camp);
    auto cast = [this, pack, caster] {
      setTimeScale(1);
      // Grown, facing as before (enemies are mirrored).
      if (caster) caster->setScale(std::copysign(1.8f, caster->scaleX()), 1.8f);
      if (caster && caster->heroId() == kVoicedBallPet) playBallSkillVoice();
      castBallSkill(pack, caster);
    };
    if (!caster) {
      // Without a caster no ground mark would call back, and the field would stay paused; the
      // skill is cast directly.
      cast();
      return;
    }
    caster->resume();
    caster->figure().resume();
    caster->setDimmed(false);
    // The ground marks under the caster and its partner; the cast follows the caster's.
    caster->addBallSkillBuffEX(cast);
    // A partner id of 0 means there is none, and a partner equal to the caster is passed over so
    // it is not marked twice. The partner's mark gets no callback, so the cast runs once.
    const auto* release = std::get_if<fight::ReleaseSkillData>(&pack.data);
    if (BattleHeroNode* partner = release && release->partner_id != 0 ? heroes_->getHero(release->partner_id, pack.camp) : nullptr;
        partner && partner != caster)
      partner->addBallSkillBuffEX();
  });
}

void BattleScene::playBallSkillVoice() {
  global::QelSound().playEffect_tolvik();
  scheduleOnce([](float) { global::QelSound().playEffect_tolvik1(); }, kBallVoiceGap);
}

// Plays the skill and, when it ends, takes back what ballSkillPause did: the dimming, the dark
// sheet, the pause, the caster's size and the normal time scale.
void BattleScene::castBallSkill(const fight::FightPack& pack, BattleHeroNode* caster) {
  heroes_->playSkill(pack, [this, caster] {
    for (int camp : {fight::CAMPTYPE::OUR, fight::CAMPTYPE::PEER})
      for (const auto& [id, node] : heroes_->side(camp)) node->setDimmed(false);
    shakeNode_->removeChildByName("ball_dim");
    heroes_->resumeAll();
    if (caster) caster->setScale(std::copysign(1.f, caster->scaleX()), 1.f);
    ballPause_ = false;
    // Reads the speed now and not before the skill, so a change made during the pause takes
    // effect.
    setTimeScale(fight_.speed);
  });
}

void BattleScene::skillFinished() {
  // A ranged hit's packs may still be on their way when the caster is done: the step ends only
  // once every one of its packs has been shown.
  if (pendingDisplays_ > 0) {
    // The last delayed display in playNextData sees this mark and calls the method again.
    finishWhenShown_ = true;
    return;
  }
  global::QelEventCenter().DispichEvent(QelEvent::BattleNextAction);
}

void BattleScene::doNextAction() {
  if (!running_ || ended_) return;
  // PASS means the battle is undecided and needs another engine step; another result goes to
  // battleEnded.
  if (logicResult_ == fight::FIGHTRESULT::PASS) {
    updateLogic();
    return;
  }
  battleEnded();
}

int BattleScene::nextWaveMode() const {
  // A stored battle's later waves were fought in the battle's own mode; anything else would
  // replay them differently from the server.
  return isMonsterKind(kind()) ? fight_.getMode() : fight_.storedWaveMode();
}

// Puts the next enemy side into the fight record, where InitNextBattle reads it, and returns false
// when there is none. Monster kinds take their next group. Of the rest, elite and tutorial battles
// have a single wave, and the others follow the stored replay.
bool BattleScene::nextWave() {
  if (isMonsterKind(kind())) return fight_.nextMonsterGroup();
  if (isAnyOf(kind(), {Kind::elite, Kind::NewGuidePK})) return false;
  return fight_.nextReplayGroup();
}

// Joins the waves into one JSON array with an element per wave: two waves a and b give [a,b]. It
// uses emitted_, so packs that were skipped on screen are included.
void BattleScene::keepBattleLog() {
  std::string log = "[";
  for (std::size_t i = 0; i < emitted_.size(); ++i) {
    if (i) log += ",";
    log += fight::PacksToJson(emitted_[i]);
  }
  fight_.battle_log_buf = log + "]";
  // The desync report uploads what this battle showed and the draws it took.
  if (battle_) LastBattleLog::keep(fight_.battle_log_buf + "\n" + battle_->GetRandomSequence());
}

void BattleScene::attachBossStrips() {
  // Hidden first, so a wave without a boss does not keep the strips of the wave before.
  ui_->hideBossStrips();
  if (!fight_.boss || fight_.boss->hp_num <= 0) return;
  if (BattleHeroNode* boss = heroes_->getHero(fight_.boss->pos, fight::CAMPTYPE::PEER))
    boss->attachBossBar(ui_->showBossStrips(fight_.boss->hp_num));
}

// Moves to a wave that nextWave has already put into the record.
void BattleScene::goNextFight() {
  if (ended_ || !waveQueued_) return;
  // Cleared at once: a second call then does nothing, and runEngineToEnd can tell that this wave
  // is no longer waiting.
  waveQueued_ = false;
  ++sceneIndex_;
  currentRound_ = 0;
  // The new lists come before InitNextBattle, so that the new wave's packs do not land in the
  // previous wave's log.
  handed_.emplace_back();
  emitted_.emplace_back();
  try {
    battle_->InitNextBattle(fight_.peer_heroes, nextWaveMode());
  } catch (const std::exception& e) {
    engine::logError(std::string("battle engine: ") + e.what());
    PKOver();
    return;
  }
  // The layers change to the new enemies only after the engine has accepted them; if it throws,
  // the battle ends with the old field on screen.
  heroes_->battleNext(fight_.peer_heroes, kNextMoveDis, kNextMoveTime);
  ui_->battleNext();
  attachBossStrips();
  heroes_->scheduleOnce(
      [this](float) {
        heroes_->battleStart();
        ui_->battleStart();
        starBattle();
      },
      std::max(START_MOVE_TIME, kSoon));
}

// Fights the rest of the battle without showing it, so that the result and the log are complete
// when the player stops watching. An undecided wave is stepped on, a won one leads to the next,
// and a loss or the lack of another wave ends the loop.
void BattleScene::runEngineToEnd() {
  if (!battle_) return;
  try {
    while (true) {
      if (logicResult_ == fight::FIGHTRESULT::PASS) {
        logicResult_ = battle_->Update();
        takeEnginePacks();
        continue;
      }
      if (logicResult_ != fight::FIGHTRESULT::WIN) break;
      // The next wave may already be in the record, waiting for its slide-in.
      if (!waveQueued_ && !nextWave()) break;
      waveQueued_ = false;
      ++sceneIndex_;
      handed_.emplace_back();
      emitted_.emplace_back();
      battle_->InitNextBattle(fight_.peer_heroes, nextWaveMode());
      takeEnginePacks();
      // Back to undecided, so the loop steps the new wave instead of taking the last win for its
      // result.
      logicResult_ = fight::FIGHTRESULT::PASS;
    }
  } catch (const std::exception& e) {
    engine::logError(std::string("battle engine: ") + e.what());
  }
  // Packs still waiting for display are dropped; they are already in emitted_, so the log keeps
  // them.
  nextDatas_.clear();
  keepBattleLog();
}

// Replaces the time left and does not add to it: a call with 0.2 while 0.5 seconds remain leaves
// 0.2.
void BattleScene::shakeEffect(float seconds) { shakeTime_ = seconds; }

void BattleScene::openPause() {
  if (ended_) return;
  heroes_->pauseAll();
  BattlePauseLayer::Battle battle;
  battle.testBattle = fight_.test_battle;
  battle.fightType = fight_.fight_type;
  battle.stageId = stageId();
  // The popup calls this on continue and on quit alike, so the pause above is undone either way.
  battle.closed = [this] { heroes_->resumeAll(); };
  battle.missionFailed = services_.missionFailed;
  addChild(std::make_shared<BattlePauseLayer>(std::move(battle)), 20);
}

void BattleScene::initStory() {
  const int stage = services_.tollgate->current_story_tollgate_id;
  // The id is taken and set to 0, so the next battle does not play this story again.
  services_.tollgate->current_story_tollgate_id = 0;
  if (stage == 0) return;
  auto rows = services_.stories->getCurStoryCfg(stage);
  if (rows)
    for (const StoryRow& row : *rows) {
      std::string error;
      // A hero that cannot be added is logged, and the remaining rows still count.
      if (!fight_.addStoryHero(row, *services_.config, &error)) engine::logError("battle story: " + error);
    }
  storys_ = BattleStories(std::move(rows));
}

// Asks before each engine step whether a story row is due; true lets the step go ahead. The enter
// and leave rows call updateLogic themselves, which comes back here for the next row, so the outer
// call has to stop with false.
bool BattleScene::checkStory() {
  if (storys_.empty()) return true;
  const BattleStories::Decision decision = storys_.check(battle_->GetRound(), sceneIndex_);
  switch (decision.kind) {
    case BattleStories::Decision::Go: return true;
    case BattleStories::Decision::ForcedEnd: storyForcedEnd(); return false;
    case BattleStories::Decision::Enter: showEnterHeroStory(decision.row); return false;
    case BattleStories::Decision::Leave: showLeaveHeroStory(decision.row); return false;
    case BattleStories::Decision::Text: break;
  }
  // Its tap fires BattleGoOnLogic: the loop checks the next row first.
  getStoryNode().showTxt(decision.row);
  return false;
}

// Made on first use, so a battle without story texts never builds it, and then kept for the later
// ones. Depth 3 puts it above the HUD.
StoryNode& BattleScene::getStoryNode() {
  if (!storyNode_) {
    StoryNode::Timings timings;
    timings.heiping = constFloat(*services_.config, "heiping").value_or(0.0f);
    timings.heiping2 = constFloat(*services_.config, "heiping2").value_or(0.0f);
    // The handbook animation of story 16 ends with the flight to the HUD's handbook button.
    storyNode_ = std::make_shared<StoryNode>([this] { ui_->PlayTujianTX(); }, timings);
    addChild(storyNode_, 3);
  }
  return *storyNode_;
}

// Only a fighter record that carries the story's mark shows the change; the sides of a live
// battle carry none, so there the row only goes on with the step.
void BattleScene::showEnterHeroStory(const StoryRow& row) {
  const int camp = CFightData::getStoryCamp(row.arg2);
  if (const fight::HeroRecord* entrant = fight_.findHero(row.arg3, camp); entrant && entrant->sky)
    heroes_->addHero(*entrant, row.arg3, camp);
  // Called whether or not a fighter was added: checkStory has stopped the step that led here, and
  // without this call the loop would stand still.
  updateLogic();
}

void BattleScene::showLeaveHeroStory(const StoryRow& row) {
  const int camp = CFightData::getStoryCamp(row.arg2);
  if (const fight::HeroRecord* leaver = fight_.findHero(row.arg3, camp); leaver && leaver->exeunt)
    heroes_->removeHero(row.arg3, camp);
  updateLogic();
}

void BattleScene::checkHolyCup(const fight::FightPack& pack) {
  // The story is asked only about deaths, and ends the battle when the fallen fighter's position
  // and side are the ones it names.
  if (pack.cmd == fight::FIGHTCMD::DEATH && storys_.endsOnDeath(pack.id, pack.camp)) storyForcedEnd();
}

// running_ goes off at once, so no further step starts during the delay before PKOver. The guard
// also turns away a second call, so the end is scheduled once.
void BattleScene::storyForcedEnd() {
  if (!running_ || ended_) return;
  running_ = false;
  if (ui_) ui_->battleOver();
  scheduleOnce([this](float) { PKOver(); }, kBattleOverDelay);
}

void registerBattleViews() {
  ViewRegistry::shared().add<BattleScene>("BattleScene");
  registerBattleStarts(battleStarts());
}

}  // namespace app
