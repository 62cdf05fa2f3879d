/*
 * Draws the world boss from the shared record and turns a tap on challenge into a request whose
 * reply becomes a replay. On entering, the scene subscribes and then asks for the state; the
 * answer comes back as an event, and applyState copies the record into members and redraws. While
 * a boss is up, a one-second ticker works from those copied end times, where 0 means nothing is
 * left to count. The cool-down and the fights left share one label, so tick and drawFightsLeft
 * take turns writing it.
 */
#include "app/screens/WorldBoss/WorldBossScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/records/WorldBoss/WorldBossRules.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/MyApp.h"
#include "app/screens/WorldBoss/WorldBossRankLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_world_boss.pb.h"

namespace app {

namespace {

namespace rules = world_boss_rules;
constexpr int kCourageShop = 5;
// The row's total_hp counts in units of 10000 while the live HP is in single points: a row value
// of 50 is shown as 500000.
constexpr std::int64_t kHpUnit = 10000;

Row bossRow(int level) { return kitRow("st_world_boss", level); }

// The boss's pet: world-boss row -> monster group -> its master monster -> the pet.
Row bossPet(int level) {
  // Each link is tested before the next is read, so a missing row anywhere gives an empty Row,
  // which callers must test before reading the pet.
  const Row boss = bossRow(level);
  if (!boss) return {};
  const Row group = kitRow("st_monster_group", boss.integer("monster_group"));
  const Row monster = group ? kitRow("st_monster", group.integer("master_id")) : Row{};
  return monster ? kitRow("st_hero", monster.integer("hero_id")) : Row{};
}

// A name that is absent or is not a loading bar is skipped quietly, since the cast then yields
// null.
void setPercent(UiMap& ui, const char* name, double percent) {
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(ui.find(name))) bar->setPercent(static_cast<float>(percent));
}

}  // namespace

WorldBossScene::WorldBossScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
WorldBossScene::~WorldBossScene() = default;

void WorldBossScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("World_boss/World_Boss");
  // Without a layout nothing is wired or added.
  if (!ui_.root()) return;
  addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("TollgateScene"); });
  }
  // Both halves stay hidden until applyState knows which one holds, so neither shows default texts
  // while the reply is awaited.
  cell::setVisible(ui_, "Node_nor", false);
  cell::setVisible(ui_, "Node_die", false);
  onRelease(ui_.find("Button_challenge"), true, [this] { tapChallenge(); });
  onRelease(ui_.find("Button_boss_store"), true, [] {
    FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, FastGoIds::UI_ID_WorldBOSS, kCourageShop);
  });
  // The rank is read at the tap, not when the button is wired, so the board opens with the latest
  // one received.
  onRelease(ui_.find("Button_yongqi"), true, [this] { WorldBossRankLayer::show(rank_); });
}

void WorldBossScene::onEnter() {
  // Both listeners are in place before the request goes out, so its answer can't arrive unheard.
  // Each registration returns its own undo, kept for onExit.
  SceneView::onEnter();
  // The state arrives through the bosses' one `SWorldBossData` handler.
  undo_.push_back(kitOnEvent(QelEvent::WorldBossLive, this, [this] { applyState(); }));
  undo_.push_back(kitOnReply(game_cmd::SWorldBossFight, [this](const pro_world_boss::SWorldBossFight* reply) {
    if (reply == nullptr) return kitShowError(error_message::FAILUE);
    onFight(*reply);
  }));
  kitSend(game_cmd::CWorldBossData, pro_world_boss::CWorldBossData());
}

void WorldBossScene::onExit() {
  // Undoes what onEnter and applyState set up: the callbacks capture this scene, so they must not
  // outlive its time on stage. Emptying the list and the ticker handle lets a later entry register
  // and schedule afresh.
  for (auto& undo : undo_) undo();
  undo_.clear();
  if (ticker_) unschedule(std::exchange(ticker_, {}));
  SceneView::onExit();
}

// Gives 0 until the game's init is running, so server time is not read before then.
std::int64_t WorldBossScene::now() const { return QelInit::isRunning() ? global::ServerTime().getTime() : 0; }

void WorldBossScene::applyState() {
  const WorldBossData* record = BattleServices::current().worldBoss;
  // The event carries no data; the record may be missing or not yet filled, and then the scene
  // stays as it was.
  if (record == nullptr || !record->live) return;
  const WorldBossData::Live& live = *record->live;
  received_ = true;
  bossLevel_ = live.boss_level;
  damage_ = live.damage;
  rank_ = live.rank;
  bossUp_ = live.is_boss_exist;
  // The same bar_ holds the boss's HP while it is up and the summoning value while it rests, so it
  // has to be read together with bossUp_. Fights used become empty rather than 0 when there is no
  // boss to fight.
  if (bossUp_) {
    runEnd_ = live.run_time;
    bar_ = live.current_hp;
    coolDownEnd_ = live.over_cd;
    fightsUsed_ = live.fight_times;
  } else {
    bar_ = live.conjure_val;
    fightsUsed_.reset();
  }
  const Row boss = bossRow(bossLevel_);
  const Row pet = bossPet(bossLevel_);
  std::shared_ptr<engine::SkeletonNode> model;
  if (engine::Node* panel = ui_.find("Panel_boss")) {
    // The state can arrive several times in one visit; clearing the panel keeps models from piling
    // up. The model stays null when the pet row or its skeleton is missing, which the resting
    // branch checks before greying it.
    panel->removeAllChildren();
    if (pet && (model = ModelLoader::forClient().loadPetModleSp(pet.whole("icon_id")))) {
      model->setPosition(panel->contentSize().width / 2, 0);
      model->setAnimation(0, "stand", true);
      panel->addChild(model);
    }
  }
  cell::setVisible(ui_, "Node_nor", bossUp_);
  cell::setVisible(ui_, "Node_die", !bossUp_);
  const std::int64_t full = boss ? boss.integer("total_hp") : 0;
  if (bossUp_) {
    cell::setText(ui_, "Text_morlomon_name", "LV." + std::to_string(bossLevel_) + (pet ? pet.text("name") : std::string()));
    cell::setText(ui_, "Text_health_num", std::to_string(bar_) + "/" + std::to_string(full * kHpUnit));
    setPercent(ui_, "LoadingBar_plan", rules::hpPercent(bar_, full));
    // The order matters: tick runs second so that a cool-down in progress overwrites the
    // fights-left text at once, instead of a second later.
    drawFightsLeft();
    tick();
    // Later states reuse the running ticker; scheduling again would leave two of them counting.
    if (!ticker_) ticker_ = schedule([this](float) { tick(); }, {.interval = 1, .realTime = true});
  } else {
    cell::setText(ui_, "Text_morlomon_name", kitText("public", "resting"));
    if (model) model->setColor(getgrayColor());
    // A missing row gives a need of 0, which is passed on to conjurePercent as it is.
    const std::int64_t needed = boss ? boss.integer("need_energy") : 0;
    cell::setText(ui_, "Text_health_num_die", std::to_string(bar_) + "/" + std::to_string(needed));
    setPercent(ui_, "LoadingBar_plan_die", rules::conjurePercent(bar_, needed));
  }
  // Drawn for both states, since damage and rank are kept either way; rank 0 means the player has
  // no place yet and picks the text without one.
  cell::setText(ui_, "Text_tiaojian_1",
                rank_ == 0 ? fillText(kitText("worldBossui", "NohaveRank"), {static_cast<long long>(damage_)})
                           : fillText(kitText("worldBossui", "haveRank"), {static_cast<long long>(damage_), static_cast<long long>(rank_)}));
}

// An empty count is taken as none used. With 3 fights a boss and 1 used, the label gets 2 and 3.
void WorldBossScene::drawFightsLeft() {
  cell::setText(ui_, "Text_shengyu_N", fillText(kitText("worldBossui", "remain_challenge_times"),
                                                {static_cast<long long>(rules::kFights - fightsUsed_.value_or(0)),
                                                 static_cast<long long>(rules::kFights)}));
}

void WorldBossScene::tick() {
  const std::int64_t at = now();
  // A run end of 0 skips the countdown. Once the end has passed it is set to 0 here, so the
  // following ticks neither redraw the time nor ask.
  if (runEnd_ != 0) {
    const std::int64_t left = runEnd_ - at;
    cell::setText(ui_, "Text_boss_h_0_N", fillText(kitText("worldBossui", "time"), {rules::clock(left)}));
    if (left <= 0) {
      // One request per run end: a reply still carrying this end does not ask again.
      if (askedForRunEnd_ != runEnd_) kitSend(game_cmd::CWorldBossData, pro_world_boss::CWorldBossData());
      askedForRunEnd_ = runEnd_;
      runEnd_ = 0;
    }
  }
  auto* button = dynamic_cast<engine::Widget*>(ui_.find("Button_challenge"));
  // While cooling, the early return keeps the button dim. When the time is up the end is cleared,
  // which is also what tapChallenge tests, and the label goes back to the fights left.
  if (coolDownEnd_ != 0) {
    const std::int64_t left = coolDownEnd_ - at;
    if (left > 0) {
      cell::setText(ui_, "Text_shengyu_N", kitText("worldBossui", "cooling") + ":" + rules::clock(left));
      if (button) button->setBright(false);
      return;
    }
    coolDownEnd_ = 0;
    drawFightsLeft();
  }
  if (button) button->setBright(true);
}

void WorldBossScene::tapChallenge() {
  // Cooling is judged by the end being non-zero, not by the clock, so it relies on tick to clear
  // it and can lag the real end by up to a tick.
  switch (rules::onChallenge(coolDownEnd_ != 0, fightsUsed_)) {
    case rules::Tap::Cooling: return MoveMessage::show(kitText("worldBossui", "cooling"));
    case rules::Tap::NoFightsLeft: return MoveMessage::show(kitText("tower", "NoChallengeNum"));
    case rules::Tap::Fight: return kitSend(game_cmd::CWorldBossFight, pro_world_boss::CWorldBossFight());
  }
}

// Damage and honour are written to the tollgate record before the replay is handed over, so they
// are there when the battle screen takes over. Without that record the replay is still handed
// over.
void WorldBossScene::onFight(const pro_world_boss::SWorldBossFight& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  BattleServices& services = BattleServices::current();
  if (DyTollgate* tollgate = services.tollgate) {
    tollgate->nDamage = reply.damage();
    const Row boss = bossRow(bossLevel_);
    tollgate->nIntegral = boss ? boss.integer("fight_honor") : 0;
  }
  handOverReplay(services, storedBattleOf(reply.replay()), replay_road::worldBoss());
}

}  // namespace app
