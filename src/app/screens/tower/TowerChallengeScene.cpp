/*
 * Runs a tower climb floor by floor, as a loop of walk(), arrive() and appearTarget(). A monster
 * floor opens the challenge popup; other floors show a chest and ask the server at once.
 * onExecute() takes the answer and either enters the battle or shows the winnings, after which
 * nextFloor() starts the loop again or the scene is left. A touch lock is held from the start of a
 * walk until the monster stands there or the server has answered. TowerData holds the progress
 * that these steps share.
 */
#include "app/screens/tower/TowerChallengeScene.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/MonsterBattle.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/tower/TowerAttriLayer.h"
#include "app/screens/tower/TowerBossLayer.h"
#include "app/screens/tower/TowerChestLayer.h"
#include "app/screens/tower/TowerUi.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

namespace app {

namespace {
constexpr int kBuffRows = 5;
constexpr const char* kLastFloorWalk = "Direction_06";
// Direction_06 is left out because it is kept for the last floor.
constexpr const char* kWalks[] = {"Direction_01", "Direction_02", "Direction_03", "Direction_04", "Direction_05", "Direction_07"};
constexpr const char* kWalkFile = "TX/TX_BHT_walk/TX_BHT_walk.ExportJson";
constexpr const char* kAppearFile = "TX/TX_BHT_appear/TX_BHT_appear.ExportJson";
constexpr const char* kChallengeChestEffect = "TX/TX_awake_chest/TX_awake_chest.ExportJson";
constexpr float kChestScale = 0.6f;
}  // namespace

TowerChallengeScene::TowerChallengeScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void TowerChallengeScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("Brimhold/BHT_challenge");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  if (auto* bar = uimap_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { this->app().enterScene("TowerMainScene"); });
  }
  // The first walk() runs before any arrive() has picked a movement, so it needs a value here.
  movement_ = kWalks[0];
  const ModelLoader models = ModelLoader::forClient();
  // walk_ is loaded only if its holder exists, and may stay null; the scene then goes on without
  // the picture.
  if (auto* walkHolder = uimap_.find("Node_walk"); walkHolder && (walk_ = models.loadUITX("TX_BHT_walk", kWalkFile))) {
    walkHolder->addChild(walk_);
    walk_->animation().play(movement_, 0);
    // Holds the walk on its first frame until walk() plays it.
    walk_->animation().gotoAndPause(0);
  }
  if (auto* ground = uimap_.find("Node_ground"); ground && (appear_ = models.loadUITX("TX_BHT_appear", kAppearFile))) {
    ground->addChild(appear_);
    appear_->setVisible(false);
  }
  updateMain();
}

void TowerChallengeScene::onEnter() {
  SceneView::onEnter();
  // The replies are subscribed to before the walk that leads to a request. Each call returns a
  // function that ends the subscription, kept for onExit().
  stop_.push_back(kitOnReply(game_cmd::SExcuteTower, [this](const pro_tower::SExcuteTower* m) { onExecute(m); }));
  stop_.push_back(kitOnReply(game_cmd::SFinishTower, [this](const pro_tower::SFinishTower* m) { onFinish(m); }));
  walk();
}

void TowerChallengeScene::onExit() {
  for (auto& stop : stop_)
    if (stop) stop();
  stop_.clear();
  // The scene may be left in mid-walk; without this the shared touch lock would stay held in the
  // next scene.
  releaseWalkLock();
  SceneView::onExit();
}

// May be called when nothing is held; the reset makes a second call do nothing.
void TowerChallengeScene::releaseWalkLock() {
  if (walkLock_) walkLock_->release();
  walkLock_.reset();
}

void TowerChallengeScene::walk() {
  // Clears the target of the floor before, so that pictures do not pile up in the panel.
  if (auto* holder = uimap_.find("Panel_morlmon")) holder->removeAllChildren();
  // A lock still held is let go first, so that the scene holds one at a time.
  releaseWalkLock();
  walkLock_ = TouchLock::shared().hold();
  ModelLoader::playOnce(walk_.get(), movement_, *this, kWalkSeconds, [this] { arrive(); });
}

void TowerChallengeScene::arrive() {
  const TowerUi ui = TowerUi::current();
  if (!ui.ready()) return releaseWalkLock();
  // Kept for the next walk(); the walk that just ended used the earlier value. Both bounds of the
  // distribution are included, hence the minus one: six walks give 0 to 5.
  movement_ = ui.tower->isTheLast() ? kLastFloorWalk
                                    : kWalks[std::uniform_int_distribution<std::size_t>(0, std::size(kWalks) - 1)(random_)];
  appearTarget();
}

// Relies on arrive() having checked ready(), since the tower is used here without a test.
void TowerChallengeScene::appearTarget() {
  const TowerUi ui = TowerUi::current();
  const int floor = ui.tower->getCurTollgateId();
  auto* holder = uimap_.find("Panel_morlmon");
  if (ui.tower->floorType(floor) == TowerData::kMonster) {
    if (appear_) appear_->setVisible(true);
    ModelLoader::playOnce(appear_.get(), "appear", *this, kBossDelay, [this] {
      if (appear_) {
        appear_->animation().pause();
        appear_->setVisible(false);
      }
      // The order matters: the monster is placed, then the lock is released, then the popup opens
      // and can take touches.
      showMonster();
      releaseWalkLock();
      TowerBossLayer::show();
    });
    return;
  }
  // Used for chest and buff floors alike, as the kind of content is only read from the reply.
  std::shared_ptr<engine::ArmatureNode> chest = ModelLoader::forClient().loadUITX("TX_awake_chest", kChallengeChestEffect);
  if (holder) {
    engine::NodePtr shown = chest;
    // If the effect cannot be loaded, a still picture stands in for it with the same scale and
    // place.
    if (!chest) {
      auto picture = std::make_shared<engine::ImageView>();
      picture->setImage("TX/TX_awake_chest/chest.png");
      picture->setContentSize({120, 100});
      shown = picture;
    }
    shown->setScale(kChestScale);
    shown->setPosition({holder->contentSize().width / 2, holder->contentSize().height / 2});
    holder->addChild(shown);
  }
  // The chest opens and rests open, then the server says what the floor holds; the lock stays
  // until it answers.
  ModelLoader::playOnce(chest.get(), "chest", *this, kChestSeconds, [] { kitSend(game_cmd::CExcuteTower, pro_tower::CExcuteTower()); });
}

// Goes from the floor's value_1 to a pet row and from there to a picture: an icon_id of 205 would
// load UI/icon/lihui/205.png.
void TowerChallengeScene::showMonster() {
  const TowerUi ui = TowerUi::current();
  auto* holder = uimap_.find("Panel_morlmon");
  if (!ui.ready() || holder == nullptr) return;
  const Row row = ui.config->row("st_tower", ui.tower->getCurTollgateId());
  const Row pet = StrengthenRules(*ui.config, kitPlayerLevel()).MGIDtoCfg(row.integer("value_1"));
  auto model = std::make_shared<engine::ImageView>();
  model->setImage("UI/icon/lihui/" + std::to_string(pet.integer("icon_id")) + ".png");
  model->setContentSize({180, 180});
  model->setPosition({holder->contentSize().width / 2, holder->contentSize().height / 2});
  holder->addChild(model);
}

void TowerChallengeScene::onExecute(const pro_tower::SExcuteTower* reply) {
  // Comes before all checks, so that a refusal does not leave the screen locked either.
  releaseWalkLock();
  const int ret = reply ? reply->ret() : error_message::ERROR_REQ_ID;
  const TowerUi ui = TowerUi::current();
  if (ret != error_message::SUCCESS || !ui.ready()) {
    kitShowError(ret);
    // The floor can be tried again from its target, or the run left by the top bar.
    scheduleOnce([this](float) { walk(); }, kWalkSeconds);
    return;
  }
  TowerData& tower = *ui.tower;
  // The server ends a run by sending a result or the tower's new state; either one is enough.
  const bool ends = reply->has_result() || reply->has_tower();
  if (reply->type() == TowerData::kMonster) {
    // Kept because setNextTollgateId() below moves the current floor on, while the battle still
    // needs the one that was fought.
    const int fought = tower.getCurTollgateId();
    tower.setCurConditionsDescribed(global::Language());
    // The outcome is known before the battle is shown, so stars and progress are booked here. A
    // lost fight leaves both as they are.
    if (reply->win() == 1) {
      tower.addStar(reply->star());
      tower.setNextTollgateId();
    }
    // A mismatch is only logged; the server's answer, in ends, decides what happens.
    if (reply->win() == 1 && tower.isTheLast() != ends)
      engine::logWarning("tower: the floor rule and the server disagree on the end of the run");
    CFightData& fight = *ui.fight;
    // Clears the former battle first; the monsters, seed, type and background set below belong to
    // the new one.
    fight.resetKeepingSpeed(fight.speed);
    std::string error;
    if (!queueMonsterBattle(fight, *ui.config, *ui.data, 0, 0, {reply->replay().monster_group()}, &error)) {
      engine::logError("tower battle: " + error);
      kitShowError(error_message::CONFIG_ERROR);
    }
    // Taken from the server's replay, not drawn here, so that the shown fight goes with the
    // reported outcome.
    fight.seed = reply->replay().seed();
    fight.pk_type = static_cast<int>(Define::PK_TYPE::tower);
    fight.backgroundid = Define::TowerBackgroundId(std::uniform_int_distribution<int>(1, 3)(random_));
    ui.tollgate->current_tollgate_id = fought;
    ui.tollgate->setcurrent_star(reply->win() == 1 ? 2 : 0);
    // Results are stored before the battle scene is entered, and the flag marks the run as over.
    if (ends) {
      tower.setAllRewards(reply->result());
      tower.setTowerData(reply->tower());
      tower.isChallengOver = true;
    }
    ui.tollgate->nGlod = reply->gold();
    ui.tollgate->color_feather = reply->color_feather();
    ui.tollgate->gold_crit = reply->feather_crit();
    ui.tollgate->first_color_feather = reply->first_color_feather();
    updateMain();
    app().enterScene("BattleScene");
    return;
  }
  if (ends) {
    // A last floor of chests or buffs: the run is over once it is settled.
    tower.setAllRewards(reply->result());
    tower.setTowerData(reply->tower());
  }
  // Runs after the last popup of the floor has closed. It copies ends instead of the reply, which
  // need not outlive this handler.
  auto onClosed = [this, ends] {
    if (ends) return (void)app().enterScene("TowerMainScene");
    nextFloor();
  };
  if (reply->type() == TowerData::kChest) {
    // The popups follow each other: first the rewards, then the chest popup, and only its end
    // calls onClosed.
    RewardAlert::showCallback(toRewards(reply->rewards()), [onClosed] { TowerChestLayer::show(onClosed); });
  } else {
    // Uses show(), not showEx(), so the buff popup is never automatic here. Every type that is
    // neither monster nor chest comes this way.
    TowerAttriLayer::show({reply->need_choose_buffs().begin(), reply->need_choose_buffs().end()}, onClosed);
  }
  updateMain();
}

void TowerChallengeScene::nextFloor() {
  if (TowerData* tower = TowerUi::current().tower) tower->setNextTollgateId();
  // Shows the buffs bought on the floor just left before the next walk starts.
  updateMain();
  walk();
}

void TowerChallengeScene::onFinish(const pro_tower::SFinishTower* reply) {
  const int ret = reply ? reply->ret() : error_message::ERROR_REQ_ID;
  // A refused finish keeps the player in the run; only a success stores the results and leaves.
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  if (TowerData* tower = TowerUi::current().tower) {
    tower->setAllRewards(reply->result());
    tower->setTowerData(reply->tower());
  }
  app().enterScene("TowerMainScene");
}

void TowerChallengeScene::updateMain() {
  const TowerUi ui = TowerUi::current();
  if (!ui.ready()) return;
  const TowerData& tower = *ui.tower;
  const long long maxStar = ui.config->row("st_tower_chapter", tower.getCurChapter()).integer("max_star");
  setText(uimap_, "Text_star", towerText("star") + std::to_string(tower.getCurChapterStar()) + "/" + std::to_string(maxStar));
  const auto& buffs = tower.getTowerBuf();
  for (int i = 1; i <= kBuffRows; ++i) {
    // Rows count from 1 and buffs from 0. Three buffs fill rows 1 to 3 and hide 4 and 5; a sixth
    // buff has no row and is not shown.
    const bool shown = i <= buffs.size();
    const std::string n = std::to_string(i);
    setShown(uimap_, "Text_shuxing_" + n, shown);
    setShown(uimap_, "Text_jiacheng_" + n, shown);
    if (!shown) continue;
    const auto& buff = buffs[i - 1];
    setText(uimap_, "Text_shuxing_" + n, kitItem("Attr_Name", buff.attr_id()));
    setText(uimap_, "Text_jiacheng_" + n, getAttrString(buff.attr_id(), buff.attr_value()));
  }
}

}  // namespace app
