/*
 * Fills the shared fight record and the stage record for battles that don't come from a stage the
 * player picked, then enters the battle scene, which builds its engine from what it finds there.
 * The tutorial start builds both sides from configured monster groups, while the two player starts
 * share one loader for stored battles and differ in what they add afterwards. Everything must be
 * in the record before the scene or the versus clip is opened. The starts return false when the
 * services aren't ready, the data is refused or the screen can't be opened.
 */
#include "app/screens/Battle/BattleStarts.h"

#include "app/records/DataCenter/ConstInteger.h"
#include "app/roads/BattleStarts.h"

#include "app/screens/Battle/PvPStartAnimation.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Strategy/RemainsData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/MonsterGroupData.h"
#include "app/records/Tollgate/StoredBattle.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/Battle/BattleScene.h"
#include "app/screens/kit/Alert.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

namespace {

constexpr std::int64_t kTutorialBackground = 8083;
constexpr std::int64_t kTutorialSeed = 1000;

// Both sides are built and checked before the record is touched, so a refused group leaves the
// previous record as it was.
bool startTutorialBattle(BattleServices& services) {
  if (!services.ready()) return false;
  const ConfigData& config = *services.config;
  // A missing constant becomes group id 0, and the check below judges that build like any other.
  FighterBuild ours = MonsterGroupData::getGroup(config, constInteger(config, "first_fight_id1").value_or(0));
  FighterBuild peers = MonsterGroupData::getGroup(config, constInteger(config, "first_fight_id2").value_or(0));
  if (!ours.ok || !peers.ok || ours.fighters.empty() || peers.fighters.empty()) {
    engine::logError("tutorial battle: " + (!ours.ok ? ours.error : !peers.ok ? peers.error : std::string("a side is empty")));
    return false;
  }
  CFightData& fight = *services.fight;
  // The login leaves the record as the last battle (or a start that failed) left it.
  fight.reset();
  // Speed is put back to 1 in the record, the running director and the stored setting, so a faster
  // speed kept from earlier battles doesn't carry into the tutorial.
  fight.speed = 1;
  engine::Director::instance().setTimeScale(1);
  if (services.storage) services.storage->setDouble(BattleScene::kTimeScaleKey, 1);
  fight.backgroundid = kTutorialBackground;
  fight.seed = kTutorialSeed;
  fight.pk_type = static_cast<int>(Define::PK_TYPE::NewGuidePK);
  fight.our_heroes = std::move(ours.fighters);
  fight.peer_heroes = std::move(peers.fighters);
  // Only the fighters were moved out of `peers`, so its boss position can still be read here.
  fight.boss_pos = peers.bossPos;
  services.tollgate->current_story_tollgate_id = 1;  // the tutorial plays the story of stage 1
  return services.app().enterScene("BattleScene") != nullptr;
}

// Loads a battle between two players onto the road's field; false, with the player told, when
// the stored battle is refused.
bool loadPlayerBattle(BattleServices& services, const StoredBattle& stored, const ReplayRoad& road) {
  // `services.fight` and `services.tollgate` are used unchecked, so callers test
  // `services.ready()` first.
  CFightData& fight = *services.fight;
  StoredBattle battle = stored;
  // Has to happen before the load, which is handed this copy: unless the road keeps it, the stored
  // first mover is dropped.
  if (!road.forceFirst && battle.info) battle.info->force_first.reset();
  if (auto refused = loadStoredBattle(battle, road.kind, fight)) {
    engine::logError("player battle refused: " + *refused);
    const auto& texts = global::Language();
    Alert::show(texts.text("battle", "start_refused_title"), texts.text("battle", "start_refused"), Alert::TYPE_OK);
    return false;
  }
  fight.backgroundid = road.background;
  if (road.fightType) fight.fight_type = *road.fightType;
  fight.test_battle = false;
  services.tollgate->current_tollgate_id = 0;
  services.tollgate->current_story_tollgate_id = 0;
  // Stars given by the road win over the stored result: a road with 3 and a battle with 1 gives 3,
  // a road without stars gives 1.
  services.tollgate->setcurrent_star(road.stars.value_or(battle.result_star));
  return true;
}

bool startReplay(BattleServices& services, const StoredBattle& battle, const ReplayRoad& road) {
  if (!services.ready()) return false;
  if (!loadPlayerBattle(services, battle, road)) return false;
  // Empties both names, so the ending doesn't show players left from an earlier battle.
  services.fight->replay_left_role = {};
  services.fight->replay_righ_role = {};
  MyApp& app = services.app();
  if (!road.versus) return app.enterScene("BattleScene") != nullptr;
  // The versus clip first; the battle scene when it ends.
  return PvPStartAnimation::show(*services.fight, [&app] { app.enterScene("BattleScene"); }) != nullptr;
}

bool startPlayerBattle(BattleServices& services, const StoredBattle& battle, const BattlePlayer& left,
                       const BattlePlayer& right, bool isReplay, int pvpType, int siteId) {
  if (!services.ready()) return false;
  CFightData& fight = *services.fight;
  ReplayRoad road = isReplay ? replay_road::arenaReport() : replay_road::arenaChallenge();
  road.forceFirst = true;  // the strategy hub's stored battles keep their own first mover
  if (!loadPlayerBattle(services, battle, road)) return false;
  fight.pvp_type = pvpType;
  fight.replay_left_role = {left.name, left.level};
  fight.replay_righ_role = {right.name, right.level};
  // A rob names its site by domain id (100 + the site's index); the remains keep the index.
  if (pvpType == static_cast<int>(Define::PVP_TYPE::RobMine) && services.remains && siteId > 100)
    services.remains->selected_id = siteId - 100;
  return services.app().enterScene("BattleScene") != nullptr;
}

}  // namespace

// The order is positional: tutorial, player battle, replay.
BattleStartFunctions battleStarts() { return {startTutorialBattle, startPlayerBattle, startReplay}; }

}  // namespace app
