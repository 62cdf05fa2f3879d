/*
 * Draws a tower floor from the shared trial data and carries the player from a tapped place to a
 * battle, or through a sweep to its rewards. TowerInfoUpdate leads through onState to
 * updateTowerInfo, which redraws the floor and then either starts the step after a battle or
 * reopens the team screen for another try. A fight goes from editTeamData to a lineup request, and
 * only its successful reply fires TowerBattleStart. `is_from_battle` in the shared tower data and
 * stepping_ here keep the step from running twice.
 */
#include "app/screens/Strategy/StrategyTowerLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Strategy/StrategyClock.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Team/TeamEditRequests.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/BattleServices.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/Strategy/TowerBoxLayer.h"
#include "app/screens/Strategy/TowerMopUpLayer.h"
#include "app/screens/Strategy/TowerRewardLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"

#include <cstdio>

namespace app {

namespace {

constexpr int kTowerBattleID = 80002;
constexpr int kTrialStore = 5;
constexpr int kTowerBoard = 104;
// Serves both as the starting offset of the next floor and as the length of the slide, so the new
// floor lands exactly where the old one stood.
constexpr float kFloorHeight = 440;
constexpr float kStepDelay = 0.3f;
constexpr float kSlideSeconds = 1.0f;

// Pads the place to two digits as the layout's node names have it: 3 gives
// ProjectNode_tollgate_03, 12 gives ProjectNode_tollgate_12.
std::string placeNode(int place) {
  char name[40];
  std::snprintf(name, sizeof name, "ProjectNode_tollgate_%02d", place);
  return name;
}

void towerToast(const char* key) { MoveMessage::show(kitText("towerui", key)); }

}  // namespace

TowerLayer::TowerLayer() {
  setName("TowerLayer");
  buildLayout("StrategyUIall/StrategyUIView_Tower");
  if (engine::Node* bar = uimap_.find("ProjectNode_coinDiamondPower")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (engine::Node* back = findBelow(*bar, "Button_back")) back->setPosition(back->position().x + 150, back->position().y);
  }
  // Leaving clears the shared marks before closing. Otherwise the next opening would play the step
  // after a battle, and the strategy scene would reopen the tower on its next entry.
  auto leave = [this] {
    if (TowerData* t = tower()) t->is_from_battle = false;
    if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_NONE;
    closeWithEffect();
  };
  if (top_) top_->onBackTouch(leave);
  cell::setText(uimap_, "Text_tip", kitText("towerui", "reset_time"));
  if (DyTollgate* tollgate = BattleServices::current().tollgate) tollgate->current_tollgate_id = kTowerBattleID;
  // Recorded so that the strategy scene, when entered again after a battle, brings this layer
  // back.
  if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_TRIALS;

  onRelease(uimap_.find("Button_wipe"), true, [this] { tapSweep(); });
  onRelease(uimap_.find("Button_store"), true, [] {
    if (!Roads::shared().has("StoreLayer")) return MoveMessage::show(kitText("not_open"));
    Roads::shared().take("StoreLayer", kTrialStore);
  });
  const bool rank =
      QelInit::isRunning() && OpenConfig::stored(global::QelFileUtils()).value_or(OpenConfig{}).rank;
  cell::setVisible(uimap_, "Button_rank", rank);
  onRelease(uimap_.find("Button_rank"), true, [] { PopupRegistry::shared().show("RankLayer", kTowerBoard); });
  onRelease(uimap_.find("Button_reward"), true, [this] { tapBoxes(); });
  if (auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"))) {
    const engine::Size screen = engine::Director::instance().visibleSize();
    view->setContentSize({screen.width, 440});
    // Moves the view left by half the screen to match its new width: at a width of 1136, x 0
    // becomes -568.
    view->setPosition(view->position().x - screen.width / 2, view->position().y);
  }

  whileShown([this] { return kitOnEvent(QelEvent::TowerInfoUpdate, this, [this] { onState(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::TowerMopUpComplete, this, [this] { mopUpComplete(); }); });
  whileShown([this] {
    return kitOnReply(game_cmd::SMopUpNextLayer, [this](const pro_tollgate::SMopUpNextLayer* reply) {
      // A missing reply is treated as a failure, and neither the position nor the rewards change.
      if (reply == nullptr || reply->ret() != error_message::SUCCESS) return kitShowError(reply ? reply->ret() : error_message::FAILUE);
      // The position advances with each successful reply, so mopUpComplete can later work out the
      // page from cur_pos.
      if (TrialTowerData* t = trial()) t->mopupCallback(reply->cur_pos());
      std::vector<TowerReward> list;
      for (const auto& entry : reply->tower_reward_data()) list.push_back({entry.id(), entry.type(), entry.num()});
      mopUpCallback(list);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SEditTowerTeam, [this](const pro_tower::SEditTowerTeam* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // The lineup kept when the request went out becomes the tower's only now; a refused request
      // leaves the stored one as it was.
      if (TrialTowerData* t = trial(); t && team_data_) t->setTeamData(*team_data_);
      // The tower's result popup shows the lineup's master and the gold the place pays.
      if (StrategyData* hub = BattleServices::current().strategy) {
        // These hub fields are filled before TowerBattleStart is fired below, so its handlers
        // already find them. A lineup without a master is recorded as 0.
        hub->tower_master_id = team_data_ && team_data_->master ? *team_data_->master : 0;
        // Pays 100 for each place up to the one being fought: with cur_pos 12, place 13 gives
        // 1300.
        if (const TrialTowerData* t = trial()) hub->tower_reward_gold = 100LL * (t->cur_pos + 1);
      }
      // The battle input is filled by the stage controller's answer to the start event.
      kitEvent(QelEvent::TowerBattleStart);
    });
  });
  openEffect();
}

TowerLayer::~TowerLayer() = default;

// Both lookups go to the current services on every call and can return null, so each user checks
// the result.
TrialTowerData* TowerLayer::trial() const { return BattleServices::current().trialTower; }
TowerData* TowerLayer::tower() const { return BattleServices::current().tower; }

void TowerLayer::onEnter() {
  UILayer::onEnter();
  // The state arrives through the tower's controller, which fires TowerInfoUpdate.
  kitSend(game_cmd::CTrialTowerData, pro_tower::CTrialTowerData());
}

// Without a running client there is no clock, and entry is allowed.
bool TowerLayer::canEnterBattle() const {
  return !(QelInit::isRunning() && strategy_clock::isSleepingTime(global::ServerTime().getTime()));
}

void TowerLayer::onState() {
  TrialTowerData* t = trial();
  // An update during the step is dropped without loss: the step ends with its own redraw from the
  // current data.
  if (t == nullptr || stepping_) return;
  const bool fromBattle = tower() && tower()->is_from_battle;
  if (!drawn_) {
    // Only the first state sets the sweepable floors and the starting page. Later states redraw
    // the page already shown; after that, afterBattle and mopUpComplete are what change it.
    drawn_ = true;
    sweepFloors_ = t->sweepableFloors();
    curPage_ = trial_tower::firstPage(t->cur_pos, fromBattle);
  }
  updateTowerInfo();
}

// With `marks` false the floor is plain scenery for the slide: no locks, no selection and no tap
// handlers. Places missing from the art are skipped.
void TowerLayer::drawFloor(engine::Node& art, int page, int passed, bool marks) {
  UiMap floor = createMap(art.shared_from_this());
  for (int place = 1; place <= TrialTowerData::kPlaces; ++place) {
    engine::Node* node = floor.find(placeNode(place));
    if (node == nullptr) continue;
    // Each place gets its own map, since the same child names are looked up in every one of them.
    UiMap cell = createMap(node->shared_from_this());
    const trial_tower::PlaceLook look = trial_tower::placeLook(page, place, passed);
    cell::setVisible(cell, "Node_button_BOSS", look.boss);
    cell::setVisible(cell, "Node_button_tollgate", !look.boss);
    cell::setVisible(cell, look.boss ? "Image_baseMap_unOpen_BOSS" : "Image_baseMap_unOpen", marks && look.locked);
    cell::setText(cell, "AtlasLabel_open", std::to_string(place));
    cell::setVisible(cell, "Image_baseMap_select", marks && look.selected);
    cell::setVisible(cell, "Image_baseMap_select_boss", marks && look.selected);
    // The handler holds only the place; tapPlace adds the floor from curPage_ when the tap comes.
    if (marks) onRelease(cell.find(look.boss ? "Image_baseMap_open_BOSS" : "Image_baseMap_open"), true, [this, place] { tapPlace(place); });
  }
}

// Rebuilds the floor from scratch and then acts on what is pending. After a battle it runs twice:
// once before the step, and again from its end with `is_from_battle` lowered.
void TowerLayer::updateTowerInfo() {
  TrialTowerData* t = trial();
  if (t == nullptr) return;
  const bool fromBattle = tower() && tower()->is_from_battle;
  const int passed = trial_tower::passedCount(t->cur_pos, fromBattle);
  cell::setText(uimap_, "AtlasLabel_level", std::to_string(curPage_));
  engine::Node* holder = uimap_.find("Node_Tower_style");
  if (holder != nullptr) {
    // Also discards the floor that afterBattle slid in, which was drawn without marks or taps.
    holder->removeAllChildren();
    UiMap art = UiBuilder::shared().createCellNode(TrialTowerData::getTowerStyleNode(curPage_));
    if (art.root()) {
      holder->addChild(art.root());
      drawFloor(*art.root(), curPage_, passed, true);
    }
  }
  if (auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView")))
    view->setInnerContainerPosition({trial_tower::contentAtRight(t->cur_pos, curPage_) ? -300.0f : 0.0f, 0});
  // The battle step goes first. A wanted replay waits for the redraw at the end of the step, which
  // finds the battle flag down and takes the other branch.
  if (fromBattle) {
    afterBattle();
  } else if (t->play_again) {
    // Lowered before the team screen opens, so later redraws don't open it again.
    t->play_again = false;
    editTeamData();
  }
}

// Holds input from here until finish runs. Each path after the lock has to end in finish, or the
// screen would stay locked.
void TowerLayer::afterBattle() {
  TrialTowerData* t = trial();
  if (t == nullptr || stepping_) return;
  stepping_ = true;
  lock_ = TouchLock::shared().hold();
  const int next = trial_tower::pageAfter(t->cur_pos);
  // The order matters: updateTowerInfo calls afterBattle while the battle flag is up, so the flag
  // and stepping_ are lowered first. Redrawing earlier would leave the replay unhandled or start
  // the step again.
  auto finish = [this](int page) {
    if (TowerData* tw = tower()) tw->is_from_battle = false;
    curPage_ = page;
    stepping_ = false;
    lock_.reset();
    updateTowerInfo();
  };
  // Still on the same floor: a pause of 0.3 seconds, then the redraw shows the new state.
  if (next == curPage_) {
    scheduleOnce([finish, next](float) { finish(next); }, kStepDelay);
    return;
  }
  // The won place was the floor's last: the next floor comes down from above.
  engine::Node* holder = uimap_.find("Node_Tower_style");
  if (holder == nullptr) {
    finish(next);
    return;
  }
  UiMap art = UiBuilder::shared().createCellNode(TrialTowerData::getTowerStyleNode(curPage_ + 1));
  if (art.root()) {
    // The next floor hangs 440 above the current one inside the same holder, so moving the holder
    // down by 440 carries both.
    art.root()->setPosition(0, kFloorHeight);
    holder->addChild(art.root());
    drawFloor(*art.root(), curPage_ + 1, 0, false);
  }
  const engine::Vec2 start = holder->position();
  holder->runAction(engine::Sequence::create(engine::DelayTime::create(kStepDelay),
                                             engine::MoveBy::create(kSlideSeconds, {0, -kFloorHeight}),
                                             engine::CallFunc::create([holder, start, finish, next] {
                                               // The redraw places the new floor at the holder's
                                               // origin, so the holder has to come back up first;
                                               // left where the slide ended, it would show the
                                               // floor too low.
                                               holder->setPosition(start.x, 220);
                                               finish(next);
                                             })));
}

void TowerLayer::tapPlace(int place) {
  TrialTowerData* t = trial();
  if (t == nullptr || stepping_) return;
  // Turns the place on this floor into a position counted through the whole tower: place 5 on
  // floor 3 is 2 * 12 + 5 = 29.
  const int position = (curPage_ - 1) * TrialTowerData::kPlaces + place;
  const int passed = trial_tower::passedCount(t->cur_pos, tower() && tower()->is_from_battle);
  switch (trial_tower::judgeTap(!canEnterBattle(), t->give_reward1, position, passed)) {
    case trial_tower::Tap::Sleeping: return towerToast("sleeping_time");
    case trial_tower::Tap::DayOver: return towerToast("day_challenge_over");
    case trial_tower::Tap::Passed: return towerToast("mission_is_pass");
    case trial_tower::Tap::Fight: return editTeamData();
    case trial_tower::Tap::NotYet: return towerToast("challenge_pre_mission");
  }
}

// Reached by a tap on the place to fight and by a replay after a battle. The team screen starts
// from the lineup stored for the tower.
void TowerLayer::editTeamData() {
  TrialTowerData* t = trial();
  if (t == nullptr) return;
  team_road::TeamLayerOpening opening;
  opening.cache = t->getTeamData();
  opening.type = 3;  // the tower's: the pets' HP and anger show, pets without HP are refused
  opening.parent = this;
  opening.callback = [this](const Team_Data& team) {
    // Kept until the server answers, because the reply handler takes the lineup from here and not
    // from the message.
    team_data_ = team;
    kitSend(game_cmd::CEditTowerTeam, editTowerTeamRequest(team));
  };
  if (!Roads::shared().has(team_road::TeamLayer)) return MoveMessage::show(kitText("not_open"));
  Roads::shared().take(team_road::TeamLayer, std::move(opening));
}

void TowerLayer::tapSweep() {
  TrialTowerData* t = trial();
  if (t == nullptr) return;
  // Compares the present position with the sweepable floors noted at the first state, not with a
  // newly computed number.
  switch (trial_tower::judgeSweep(!canEnterBattle(), t->cur_pos, sweepFloors_, t->give_reward1, t->hasTeam())) {
    case trial_tower::Sweep::Sleeping: return towerToast("sleeping_time");
    case trial_tower::Sweep::NothingToSweep: return towerToast("no_mopup_mission");
    case trial_tower::Sweep::DayOver: return towerToast("day_challenge_over");
    case trial_tower::Sweep::NoTeam: return towerToast("tower_team_is_empty");
    case trial_tower::Sweep::Open: addChild(std::make_shared<TowerMopUpLayer>(), 5); return;
  }
}

void TowerLayer::tapBoxes() {
  TrialTowerData* t = trial();
  if (t == nullptr) return;
  // The boxes need one whole floor behind the player: cur_pos 11 is refused, 12 opens them.
  if (t->cur_pos < TrialTowerData::kPlaces) return towerToast("can_not_get_reward");
  addChild(std::make_shared<TowerBoxLayer>(), 5);
}

// Called once per successful sweep reply; the rewards gather in rewardData_ until mopUpComplete
// shows them together.
void TowerLayer::mopUpCallback(const std::vector<TowerReward>& list) { trial_tower::mergeRewards(rewardData_, list); }

// Moves to the page where the sweep ended and redraws it first, so the reward popup opens over the
// new floor.
void TowerLayer::mopUpComplete() {
  TrialTowerData* t = trial();
  if (t == nullptr) return;
  curPage_ = trial_tower::pageAfter(t->cur_pos);
  updateTowerInfo();
  addChild(std::make_shared<TowerRewardLayer>(rewardData_, TrialTowerData::REWARD_TYPE_MOPUP), 5);
}

}  // namespace app
