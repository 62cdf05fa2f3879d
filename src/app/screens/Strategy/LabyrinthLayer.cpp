/*
 * Runs a walk through a maze of table nodes, one server-approved step at a time. A button, a
 * divination or the auto walk leads to sendMsg, which sends the request and plays the step's
 * animation. The reply and the animation's end can come in either order, and `handshake_` decides
 * which of them shows the arrival or brings the buttons back. An arrival tells stories, shows
 * rewards, and may reveal a chest or portal or take the next automatic step. The walk's state
 * lives in the shared DyMaze record, so it outlasts this screen.
 */
#include "app/screens/Strategy/LabyrinthLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/Call/DyCall.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyStory.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/BattleServices.h"
#include "app/roads/CallRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/Strategy/LabyrinthAlertLayer.h"
#include "app/screens/Strategy/LabyrinthBuyLayer.h"
#include "app/screens/Strategy/MazeTable.h"
#include "app/screens/Strategy/MovementEnd.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/StoryNode.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/VIPLayer.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <cstdio>

namespace app {

namespace {

constexpr int kTalentPoint = 3;
constexpr int kGold = 1;

using strategy_screen_kit::serverNow;

DyDataManager* model() { return kitModel(); }

long long dice() {
  DyDataManager* m = model();
  return m ? static_cast<long long>(m->bagData().itemNum(DyMaze::kDiceItem, Define::Item_Type::ITEM)) : 0;
}

void labyrinthToast(const char* key) { MoveMessage::show(kitText("Labyrinthui", key)); }

}  // namespace

// Sets up the widgets and the reply and event handlers, but starts no walk: startMaze does that
// and picks the maze's animation.
LabyrinthLayer::LabyrinthLayer() : UILayer(true) {
  setName("LabyrinthLayer");
  setBackgroundOpacity(255);
  // An auto walk left on from an earlier opening does not carry over, in step with the box that
  // starts unticked below.
  if (DyMaze* m = maze()) m->maze.isauto = false;
  buildLayout("StrategyUIall.StrategyUIView_Labyrinth");
  cell::setVisible(uimap_, "baoxiang", false);
  cell::setVisible(uimap_, "exportjason", false);
  const DyMaze* m = maze();
  // The remaining time is the full walk less the time since it started: a walk begun 100 seconds
  // ago has kWalkSeconds - 100 left. A start time of 0 means no walk is running and shows the full
  // time. An overdue walk is held at 0.
  time_ = m && m->maze_times != 0 ? DyMaze::kWalkSeconds - (serverNow() - m->maze_times) : DyMaze::kWalkSeconds;
  if (time_ < 0) time_ = 0;
  cell::setText(uimap_, "Text_time_N", ServerTime::secondToHHMMSS(time_));
  updateTop();
  onRelease(uimap_.find("Button_buy_01"), true, [] { PlayMaze::show(); });
  if (engine::Node* tip = uimap_.find("Image_baseMap_01")) TipUIHelper::registTextTip(*tip, kitText("Labyrinthui", "maze_recover_tip_str"), "");
  onRelease(uimap_.find("Button_buy_02"), true, [] { buyDiamonds(); });
  onRelease(uimap_.find("Button_back"), true, [this] {
    // The shown time is saved before UpdateTime fires, so listeners can read it.
    // transitionIconStart also shows this text again when the walk is reopened on a chest or
    // portal node.
    if (DyMaze* mz = maze()) mz->updata_times = cell::textOf(uimap_, "Text_time_N");
    kitEvent(QelEvent::UpdateTime);
    closeWithEffect();
  });
  onRelease(uimap_.find("Button_buy_03"), true, [] { buyPointerDice(); });
  onRelease(uimap_.find("Button_divination"), true, [this] {
    if (maze() && !maze()->walk.endmaze) divinationEvent();
  });
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_auto"))) {
    box->setSelected(false);
    box->addEventListener([this](engine::CheckBox&, engine::CheckBoxEvent event) {
      if (maze() && !maze()->walk.endmaze) setAuto(event == engine::CheckBoxEvent::Selected);
    });
  }
  onRelease(uimap_.find("Button_F"), true, [this] { directionEvent("STRAIGHT"); });
  onRelease(uimap_.find("Button_L"), true, [this] { directionEvent("LEFT"); });
  onRelease(uimap_.find("Button_R"), true, [this] { directionEvent("RIGHT"); });
  cell::setVisible(uimap_, "Button_buy", m && m->store_id != 0);
  onRelease(uimap_.find("Button_buy"), true, [this] { tapShop(); });
  onRelease(uimap_.find("Panel_chest"), true, [this] { tapChest(); });
  onRelease(uimap_.find("Panel_portal"), true, [this] { tapPortal(); });
  cell::setVisible(uimap_, "Panel_chest", false);
  cell::setVisible(uimap_, "Panel_portal", false);
  walkBtnHide();
  // walkBtnHide touches this button only during an auto walk, which was just switched off, so it
  // has to be hidden separately.
  cell::setVisible(uimap_, "Button_divination", false);

  whileShown([this] {
    return kitOnReply(game_cmd::SStartMaze, [this](const pro_tollgate::SStartMaze* reply) {
      if (reply == nullptr || reply->ret() != error_message::SUCCESS) return;
      DyMaze* mz = maze();
      if (mz == nullptr) return;
      // A started walk resets the state left by the previous one: the end mark, start time and
      // shop offer. It then arrives at the first node like any other, with stories and rewards.
      mz->walk.endmaze = false;
      mz->walk.mazeid_mark = reply->config_id();
      mz->maze_times = serverNow();
      timeSurplus(DyMaze::kWalkSeconds);
      mz->store_id = 0;
      cell::setVisible(uimap_, "Button_buy", false);
      if (auto node = mazeRow(reply->config_id())) transitionIcon(*node, {});
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SMoveToNext, [this](const pro_tollgate::SMoveToNext* reply) {
      if (reply == nullptr) return;  // a reply without a body changes nothing
      DyMaze* mz = maze();
      if (mz == nullptr) return;
      // The point balance is taken over before the result is checked, so a refused step updates
      // the display too.
      if (reply->has_maze_point())
        if (DyDataManager* m = model()) {
          m->roleData().player_info().maze_point = reply->maze_point();
          kitEvent(QelEvent::GCEchange);
        }
      if (reply->ret() != error_message::SUCCESS) {
        kitShowError(reply->ret());
        // If the animation is still running, the handshake holds the refusal back and
        // onMoveMentCompelte handles it at the animation's end.
        if (handshake_.replied(false) == maze_rules::MoveHandshake::Then::ShowButtonsAgain) afterRefusal();
        return;
      }
      if (reply->rewards_size() > 0) {
        // The list is replaced only when the reply brings rewards. Otherwise the last batch stays,
        // and tapChest reveals whatever is stored here.
        mz->walk.rewardTempData.clear();
        for (const auto& r : reply->rewards()) mz->walk.rewardTempData.push_back({r.reward_type(), r.item_id(), r.number()});
      }
      // A success whose node is absent or not in the table is treated as a refusal. The step
      // counter and the current node stay as they were.
      const bool known = reply->has_config_id() && mazeRow(reply->config_id()).has_value();
      if (!known) {
        labyrinthToast("fail_move");
        if (handshake_.replied(false) == maze_rules::MoveHandshake::Then::ShowButtonsAgain) afterRefusal();
        return;
      }
      // Both the counter and the node must move on before the handshake can show the arrival,
      // because mazeTypeEvent picks its stories from them.
      mz->Step += 1;
      mz->walk.mazeid_mark = reply->config_id();
      if (handshake_.replied(true) == maze_rules::MoveHandshake::Then::ShowArrival) onGetSMoveToNext();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SMazeFinish, [this](const pro_tollgate::SMazeFinish*) {
      DyMaze* mz = maze();
      if (mz == nullptr) return;
      mz->maze_times = 0;
      mz->updata_times = "00:00:00";
      // From here on sendMsg refuses to take a step. The screen stays open.
      mz->walk.endmaze = true;
      labyrinthToast("time_up");
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SMazeShopItem, [this](const pro_tollgate::SMazeShopItem* push) {
      DyMaze* mz = maze();
      // An offer without a row in the shop table is dropped, so the screen does not open a shop
      // with nothing to sell.
      if (push == nullptr || mz == nullptr || !push->has_config_id() || !kitRow("st_maze_shop", push->config_id())) return;
      mz->store_id = push->config_id();
      // Marks that the shop interrupted the walk by itself. mazeStoreClose then resumes what was
      // paused instead of showing the node afresh.
      mz->walk.isOpenStoreMsg = true;
      cell::setVisible(uimap_, "Button_buy", true);
      mazeStoreEvent(true);
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::GCEchange, this, [this] { updateTop(); }); });
  whileShown([this] {
    return kitOnEvent(QelEvent::updateBag, this, [this] {
      updateTop();
      // A die bought while the walk waited for one lets it go on.
      if (awaitingDice_ && dice() > 0) {
        // Cleared before the event so that a further bag update does not continue the walk twice.
        // The event reaches diceCallfunc.
        awaitingDice_ = false;
        kitEvent(QelEvent::BuyMazeDice);
      }
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::MazeStoreClose, this, [this] { mazeStoreClose(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::BuyMazeDice, this, [this] { diceCallfunc(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::GetItem, this, [this] { portal(); }); });
  openEffect();
}

// The countdown's callback uses this screen, so it is stopped as the screen leaves.
void LabyrinthLayer::onExit() {
  if (countdown_) unschedule(std::exchange(countdown_, {}));
  UILayer::onExit();
}

DyMaze* LabyrinthLayer::maze() const { return BattleServices::current().maze; }

// The animation loaded for the chosen maze takes precedence over the one in the layout. The result
// can be null, so callers check it.
engine::ArmatureNode* LabyrinthLayer::animation() const {
  if (ownAnimation_) return ownAnimation_.get();
  return dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_Labyrinth_01"));
}

// Empty without a maze, without a marked node, or when the mark has no table row. The callers then
// do nothing.
std::optional<MazeNode> LabyrinthLayer::current() const {
  const DyMaze* m = maze();
  if (m == nullptr || !m->walk.mazeid_mark) return std::nullopt;
  return mazeRow(*m->walk.mazeid_mark);
}

void LabyrinthLayer::updateTop() {
  DyDataManager* m = model();
  if (m == nullptr) return;
  cell::setText(uimap_, "Text_endurance_N", std::to_string(m->roleData().player_info().maze_point));
  cell::setText(uimap_, "Text_diamond_N", std::to_string(m->roleData().player_info().diamond));
  cell::setText(uimap_, "Text_dise_N", std::to_string(dice()));
}

void LabyrinthLayer::startMaze(int node, int mazeNumber) { startMazeInit(node, mazeNumber); }

void LabyrinthLayer::startMazeInit(int node, int mazeNumber) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  mazeNumber_ = mazeNumber;
  // The base reward for the whole walk, worked out once from the step cost: an M of 10 gives 10 /
  // 2 * 5 = 25. rewardShow multiplies it further.
  m->walk.propNumber = m->M / 2 * 5;
  // Maze 1 uses the armature already in the layout. Another number hides that one and loads its
  // own: 2 gives TX/TX_Labyrinth_02/TX_Labyrinth_02.ExportJson.
  if (mazeNumber != 1) {
    cell::setVisible(uimap_, "TX_Labyrinth_01", false);
    char file[96], name[48];
    std::snprintf(file, sizeof file, "TX/TX_Labyrinth_0%d/TX_Labyrinth_0%d.ExportJson", mazeNumber, mazeNumber);
    std::snprintf(name, sizeof name, "TX_Labyrinth_0%d", mazeNumber);
    ArmatureFiles::shared().addArmatureFile(file);
    ownAnimation_ = engine::ArmatureNode::create(name);
    if (ownAnimation_) {
      ownAnimation_->setPosition(0, 8);
      if (engine::Node* holder = uimap_.find("Node_maze")) holder->addChild(ownAnimation_, -1);
      ownAnimation_->animation().play("Direction_01", 0);
    }
  }
  // Set only after the choice above, so that the listener sits on the animation that will actually
  // play. Movement that belongs to no step is filtered out in onMoveMentCompelte.
  if (engine::ArmatureNode* anim = animation())
    anim->animation().setMovementListener([this](engine::MovementEventType, const std::string&) { onMoveMentCompelte(); });
  const std::optional<MazeNode> row = node != 0 ? mazeRow(node) : std::nullopt;
  // Either a new walk is requested, and the SStartMaze reply goes on from there, or the known node
  // is shown at once. The second path dereferences `row`, so sendsStart has to answer true when
  // there is none.
  if (maze_rules::sendsStart(m->walk, node, row ? &*row : nullptr)) {
    pro_tollgate::CStartMaze request;
    request.set_maze_id(mazeNumber);
    kitSend(game_cmd::CStartMaze, request);
  } else {
    m->walk.endmaze = false;
    m->walk.mazeid_mark = node;
    transitionIconStart(*row);
  }
  // Cleared after sendsStart has looked at the walk, so the decision above still sees the old
  // value.
  m->walk.onceGoinMaze = false;
  // Puts the drop ratio back to 1 when its period runs out: an end 600 seconds ahead schedules the
  // reset in 600 seconds. A period already over schedules nothing.
  if (m->maze_duration > serverNow())
    scheduleOnce([this](float) {
      if (DyMaze* mz = maze()) mz->maze_drop_ratio = 1;
    }, static_cast<float>(m->maze_duration - serverNow()));
}

// Starts the node's movement and freezes it on the first frame, so the player sees the place
// standing still. sendMsg later plays the same movement through as the walk out of it.
void LabyrinthLayer::showNode(const MazeNode& node) {
  if (engine::ArmatureNode* anim = animation()) {
    anim->animation().play(node.maze_action_str, 0);
    anim->animation().gotoAndPause(0);
  }
}

void LabyrinthLayer::walkBtn(const MazeNode& node) {
  cell::setVisible(uimap_, "Button_L", node.can_left == 1);
  cell::setVisible(uimap_, "Button_R", node.can_right == 1);
  cell::setVisible(uimap_, "Button_F", node.can_straight == 1);
  cell::setVisible(uimap_, "Button_divination", maze_rules::isFork(node));
}

// The divination button goes too, but only in an auto walk. In a manual step it stays visible and
// lockScreen makes it untouchable.
void LabyrinthLayer::walkBtnHide() {
  for (const char* name : {"Button_L", "Button_R", "Button_F"}) cell::setVisible(uimap_, name, false);
  if (maze() && maze()->maze.isauto) cell::setVisible(uimap_, "Button_divination", false);
}

bool LabyrinthLayer::buttonsShown() const {
  return cell::isVisible(uimap_, "Button_L") || cell::isVisible(uimap_, "Button_R") || cell::isVisible(uimap_, "Button_F");
}
bool LabyrinthLayer::chestShown() const { return cell::isVisible(uimap_, "baoxiang"); }
bool LabyrinthLayer::portalShown() const { return cell::isVisible(uimap_, "exportjason"); }

// During an auto walk the auto box stays touchable even when all else is locked, since unticking
// it is how the player stops the walk. The result depends on `isauto` at the time of the call, so
// set that flag first.
void LabyrinthLayer::lockScreen(bool locked) {
  locked_ = locked;
  for (const char* name : {"Button_L", "Button_R", "Button_F", "Button_divination", "Button_buy", "Button_back", "Button_buy_01",
                           "Button_buy_02", "Button_buy_03"})
    if (auto* w = dynamic_cast<engine::Widget*>(uimap_.find(name))) w->setTouchEnabled(!locked);
  const bool autoOn = maze() && maze()->maze.isauto;
  if (auto* box = dynamic_cast<engine::Widget*>(uimap_.find("CheckBox_auto"))) box->setTouchEnabled(!locked || autoOn);
}

// For nodes where the walk is over: no directions, no auto walk, but back and shop stay usable.
// The box is disabled last because lockScreen(false) enables it.
void LabyrinthLayer::arrivalsEnd() {
  walkBtnHide();
  for (const char* name : {"Button_L", "Button_R", "Button_F"}) cell::setVisible(uimap_, name, false);
  lockScreen(false);
  if (auto* box = dynamic_cast<engine::Widget*>(uimap_.find("CheckBox_auto"))) box->setTouchEnabled(false);
}

// Reopens a walk at a node already reached, without telling its stories or showing its rewards
// again. On an event node the saved time is shown and no countdown starts. EVENT_TYPE_TWO brings
// the chest back unless its reward was already taken, in which case the portal appears. Other
// nodes get their countdown and buttons.
void LabyrinthLayer::transitionIconStart(const MazeNode& node) {
  showNode(node);
  DyMaze* m = maze();
  if (node.event == DyMaze::EVENT_TYPE_TWO || node.event == DyMaze::EVENT_TYPE_THREE) {
    cell::setVisible(uimap_, "Button_divination", false);
    arrivalsEnd();
    if (m) cell::setText(uimap_, "Text_time_N", m->updata_times);
    if (node.event == DyMaze::EVENT_TYPE_TWO && m && !m->walk.isReceiveReward) database();
    else portal();
    return;
  }
  timeSurplus(time_);
  walkBtn(node);
}

// An auto walk takes over at once and ignores the continuation. Otherwise a continuation replaces
// the node's event, which lets mazeStoreClose show a node again without retelling its stories.
void LabyrinthLayer::transitionIcon(const MazeNode& node, std::function<void()> continuation) {
  showNode(node);
  walkBtn(node);
  DyMaze* m = maze();
  if (m && m->maze.isauto) return autoFun(node);
  if (continuation) return continuation();
  mazeTypeEvent(node);
}

// With no story due, the reward shows right away. The autoFun call returns at once unless an auto
// walk is on.
void LabyrinthLayer::mazeTypeEvent(const MazeNode& node) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  std::vector<int> ids = maze_rules::arrivalStories(m->walk, node, m->Step);
  if (ids.empty()) {
    rewardShow();
    if (auto now = current()) autoFun(*now);
    return;
  }
  addStory(std::move(ids), 0, node);
}

// Tells the stories one after another: each one's end calls this method with the next index. For
// two ids the calls run with 0, 1 and 2, and the last one finishes the arrival. `ids` must not be
// empty, because the finish reads its last element; mazeTypeEvent sees to that.
void LabyrinthLayer::addStory(std::vector<int> ids, std::size_t next, const MazeNode& node) {
  if (next >= ids.size()) {
    if (ids.back() != 151) rewardShow();
    if (auto now = current()) autoFun(*now);
    return;
  }
  const int id = ids[next];
  told_.push_back(id);
  DyStory* stories = BattleServices::current().stories;
  auto overlay = std::make_shared<StoryNode>();
  addChild(overlay, 20);
  // The overlay is handed this callback, so capturing it strongly could make it keep itself alive.
  // The weak pointer still allows its removal.
  std::weak_ptr<StoryNode> weak = overlay;
  overlay->showEndStorys(stories ? stories->addStorys(id) : std::vector<StoryRow>{}, [this, ids, next, node, id, weak] {
    if (auto shown = weak.lock()) shown->removeFromParent();
    // These two ids finish the walk: 156 leads to the portal and 157 to the chest. The chain stops
    // there, so ids behind them are not told and the reward step at the end of the list is not
    // reached.
    if (id == 156) {
      arrivalsEnd();
      portal();
    } else if (id == 157) {
      arrivalsEnd();
      database();
    }
    if (id == 156 || id == 157) return;
    addStory(ids, next + 1, node);
  });
}

// Only displays the gain; no balance changes here. With a propNumber of 25 and a drop ratio of 2
// the base is 50, and a level 30 player sees 50 talent points and 50 * 30 = 1500 gold. The base is
// widened to 64 bits before multiplying.
void LabyrinthLayer::rewardShow() {
  const DyMaze* m = maze();
  if (m == nullptr) return;
  const int kind = static_cast<int>(Define::Reward_Type::RW_PROP);
  const std::int64_t base = static_cast<std::int64_t>(m->walk.propNumber) * m->maze_drop_ratio;
  RewardTip::addToShow(kind, kTalentPoint, base);
  RewardTip::addToShow(kind, kGold, base * kitPlayerLevel());
}

// More than a test: when the points fall short of M it stops the auto walk, unlocks the screen and
// opens PlayMaze. Exactly M points are enough. Call it only when a step is really wanted.
bool LabyrinthLayer::isMazeEnough() {
  DyDataManager* m = model();
  DyMaze* mz = maze();
  if (m == nullptr || mz == nullptr) return false;
  if (m->roleData().player_info().maze_point >= mz->M) return true;
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_auto"))) box->setSelected(false);
  mz->maze.isauto = false;
  lockScreen(false);
  PlayMaze::show();
  return false;
}

// One die is enough. Otherwise the animation pauses and a prompt offers to buy some. `isauto` is
// left alone until the answer: no, or closing without one, switches it off, while yes sets
// `awaitingDice_` so that the bag update can carry the walk on.
bool LabyrinthLayer::isBeaconDiceEnough() {
  if (dice() >= 1) return true;
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_auto"))) box->setSelected(false);
  if (engine::ArmatureNode* anim = animation()) anim->animation().pause();
  lockScreen(false);
  Alert::show("", kitText("Labyrinthui", "not_enough_dice"), Alert::TYPE_YES_NO, [this](std::optional<bool> answer) {
    const bool yes = answer.value_or(false);
    if (yes) {
      awaitingDice_ = true;
      buyPointerDice();
    } else if (DyMaze* mz = maze(); mz && mz->maze.isauto) {
      mz->maze.isauto = false;
    }
  });
  return false;
}

// The common path for steps the player asks for. Points are checked before dice, and the first
// shortage returns, so no two prompts open together. Nothing is sent until both checks pass and
// the rules allow the move.
void LabyrinthLayer::runMove(maze_rules::Trigger trigger, const std::string& buttonDir) {
  DyMaze* m = maze();
  auto node = current();
  if (m == nullptr || !node) return;
  const maze_rules::Checks checks = maze_rules::checksOf(trigger, m->maze.isdivination);
  if (checks.points && !isMazeEnough()) return;
  if (checks.dice && !isBeaconDiceEnough()) return;
  const maze_rules::Move move = maze_rules::chooseMove(trigger, m->maze.isdivination, *node, buttonDir);
  if (!move.send) return labyrinthToast("one_way_only");
  sendMsg(move.buy_road, move.dir);
}

// A tap during a step is dropped, since the handshake follows one request at a time.
void LabyrinthLayer::directionEvent(const std::string& dir) {
  if (handshake_.moving()) return;
  runMove(maze_rules::Trigger::Button, dir);
}

void LabyrinthLayer::divinationEvent() {
  DyMaze* m = maze();
  if (m == nullptr || handshake_.moving()) return;
  // With the reminder switched off the divination runs directly. Otherwise it waits for a yes, and
  // runMove then checks points and dice as they stand at that moment.
  if (m->maze.isOpenDivRem) return runMove(maze_rules::Trigger::Divination);
  LabyrinthAlertLayer::show(LabyrinthAlertLayer::divination, [this](std::optional<bool> answer) {
    const bool yes = answer.value_or(false);
    if (yes) runMove(maze_rules::Trigger::Divination);
  });
}

void LabyrinthLayer::setAuto(bool on) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  if (!on) {
    m->maze.isauto = false;
    // The screen stays locked while a step's animation runs.
    if (!handshake_.moving()) lockScreen(false);
    return;
  }
  // The flag is set before the prompt opens and taken back on a no. The prompt's own box can
  // change `isdivination` meanwhile, which runMove reads only after the answer.
  m->maze.isauto = true;
  LabyrinthAlertLayer::show(LabyrinthAlertLayer::autoWalk, [this](std::optional<bool> answer) {
    const bool yes = answer.value_or(false);
    DyMaze* mz = maze();
    if (mz == nullptr) return;
    if (!yes) {
      mz->maze.isauto = false;
      if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_auto"))) box->setSelected(false);
      return;
    }
    // A step already under way is not doubled. Its arrival finds `isauto` set and continues the
    // auto walk through transitionIcon.
    if (!handshake_.moving()) runMove(maze_rules::Trigger::AutoPrompt);
  });
}

// One round of the auto walk: show the reward, then send the next step, whose arrival leads back
// here. An open shop suspends the loop, and mazeStoreClose picks it up again.
void LabyrinthLayer::autoFun(const MazeNode& node) {
  DyMaze* m = maze();
  if (m == nullptr || !m->maze.isauto || m->walk.isOpenMazeStore) return;
  rewardShow();
  if (maze_rules::isEnd(node)) {
    // Must be off before mazeTypeEvent, which calls autoFun again when its stories are done. With
    // the flag still set, the two would call each other at the end node.
    m->maze.isauto = false;
    cell::setVisible(uimap_, "Button_divination", false);
    walkBtnHide();
    if (engine::ArmatureNode* anim = animation()) anim->animation().pause();
    mazeTypeEvent(node);
    return;
  }
  const maze_rules::Checks checks = maze_rules::checksOf(maze_rules::Trigger::AutoStep, m->maze.isdivination);
  if ((checks.points && !isMazeEnough()) || (checks.dice && !isBeaconDiceEnough())) {
    if (engine::ArmatureNode* anim = animation()) anim->animation().pause();
    return;
  }
  const maze_rules::Move move = maze_rules::chooseMove(maze_rules::Trigger::AutoStep, m->maze.isdivination, node);
  sendMsg(move.buy_road, move.dir);
}

// Continues the walk that stopped for want of a die: it restores the flag and the tick, resumes
// the animation and sends the step. The points are checked again, as they may have changed in the
// meantime.
void LabyrinthLayer::diceCallfunc() {
  DyMaze* m = maze();
  auto node = current();
  if (m == nullptr || !node) return;
  if (!isMazeEnough()) return;
  m->maze.isauto = true;
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_auto"))) box->setSelected(true);
  if (engine::ArmatureNode* anim = animation()) anim->animation().resume();
  const maze_rules::Move move = maze_rules::chooseMove(maze_rules::Trigger::BoughtDice, m->maze.isdivination, *node);
  sendMsg(move.buy_road, move.dir);
}

// All steps are sent from here. A finished walk sends nothing and also ends the auto walk.
void LabyrinthLayer::sendMsg(bool buyRoad, const std::string& dir) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  if (m->walk.endmaze) {
    m->maze.isauto = false;
    return labyrinthToast("time_up");
  }
  lockScreen(true);
  pro_tollgate::CMoveToNext request;
  request.set_buy_road(buyRoad);
  request.set_dir(dir);
  m->walk.isbuy = buyRoad;
  kitSend(game_cmd::CMoveToNext, request);
  // The handshake is told before the animation starts, because onMoveMentCompelte ignores movement
  // events while no step is marked as moving.
  handshake_.sent();
  if (auto node = current())
    if (engine::ArmatureNode* anim = animation()) anim->animation().play(node->maze_action_str, 0);
  walkBtnHide();
}

// The other half of the handshake, next to the SMoveToNext reply. If the reply is still out, the
// answer is Wait and the reply's handler goes on from there. Meanwhile the screen stays locked for
// an auto walk only.
void LabyrinthLayer::onMoveMentCompelte() {
  if (!handshake_.moving()) return;
  lockScreen(maze() && maze()->maze.isauto);
  switch (handshake_.animationEnded()) {
    case maze_rules::MoveHandshake::Then::ShowArrival: return onGetSMoveToNext();
    case maze_rules::MoveHandshake::Then::ShowButtonsAgain: return afterRefusal();
    case maze_rules::MoveHandshake::Then::Wait: return;
  }
}

void LabyrinthLayer::onGetSMoveToNext() {
  // Unlock first: in an auto walk transitionIcon may send the next step straight away, and that
  // step's lock has to remain.
  lockScreen(false);
  if (auto node = current()) transitionIcon(*node, {});
}

void LabyrinthLayer::afterRefusal() {
  // The step did not happen: the node's buttons come back and an auto walk stops.
  DyMaze* m = maze();
  if (m) m->maze.isauto = false;
  if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find("CheckBox_auto"))) box->setSelected(false);
  lockScreen(false);
  // The marked node moves only on an accepted reply, so this is still the node the player tried to
  // leave.
  if (auto node = current()) {
    showNode(*node);
    walkBtn(*node);
  }
}

// Shows the chest and turns on its touch panel. The panel works even if the chest has no armature
// to play.
void LabyrinthLayer::database() {
  cell::setVisible(uimap_, "baoxiang", true);
  cell::setVisible(uimap_, "Panel_chest", true);
  if (auto* chest = dynamic_cast<engine::ArmatureNode*>(uimap_.find("baoxiang"))) chest->animation().play("huangdong", 1);
}

void LabyrinthLayer::tapChest() {
  DyMaze* m = maze();
  auto* chest = dynamic_cast<engine::ArmatureNode*>(uimap_.find("baoxiang"));
  if (m == nullptr || !chestShown()) return;
  // Noted at the tap, not after the animation, so a walk reopened from here on shows the portal
  // instead of a second chest. Hiding the touch panel stops repeated taps.
  m->walk.isReceiveReward = true;
  cell::setVisible(uimap_, "Panel_chest", false);
  // Runs when the opening movement ends, or directly when there is no armature. It empties the
  // shared DyCall record before adding the stored rewards, so results of an earlier call do not
  // mix in.
  auto opened = [this] {
    DyMaze* mz = maze();
    cell::setVisible(uimap_, "baoxiang", false);
    DyCall& call = DyCall::shared();
    call.reset();
    if (mz)
      for (const MazeReward& r : mz->walk.rewardTempData) call.addRewards({r.reward_type, r.item_id, r.number});
    call.callType = "";
    call.markNum = static_cast<int>(call.CallData.size());
    // Nothing to reveal: the portal opens at once.
    if (call.CallData.empty()) return portal();
    if (auto reveal = Roads::shared().takeOr<engine::NodePtr>(call_road::MazeChestReveal, {}, nullptr)) addChild(reveal, 20);
  };
  if (chest == nullptr) return opened();
  // The end handler is registered before the movement starts, so the end cannot be missed.
  onMovementEnd(*chest, opened);
  chest->animation().play("dakai", 0);
}

void LabyrinthLayer::portal() {
  cell::setVisible(uimap_, "exportjason", true);
  cell::setVisible(uimap_, "Panel_portal", true);
}

void LabyrinthLayer::tapPortal() {
  DyMaze* m = maze();
  if (m == nullptr || !portalShown()) return;
  // Leaving gives up an offer that was not bought, so the player must confirm. No answer counts as
  // no and keeps the portal open.
  if (m->store_id != 0) {
    Alert::show(kitText("Labyrinthui", "not_buy_store"), kitText("Labyrinthui", "not_but_isend"), Alert::TYPE_YES_NO,
                [this](std::optional<bool> answer) {
    const bool yes = answer.value_or(false);
                  if (yes) endWalk();
                });
    return;
  }
  endWalk();
}

// Resets the record so that the next opening counts as a fresh walk with the full time. The time
// text is set before UpdateTime fires, because listeners may read it.
void LabyrinthLayer::endWalk() {
  DyMaze* m = maze();
  if (m == nullptr) return;
  m->maze_times = 0;
  m->walk.isReceiveReward = false;
  m->walk.endmaze = true;
  m->updata_times = "00:00:00";
  cell::setVisible(uimap_, "exportjason", false);
  cell::setVisible(uimap_, "Panel_portal", false);
  kitEvent(QelEvent::UpdateTime);
  closeWithEffect();
}

void LabyrinthLayer::tapShop() {
  DyMaze* m = maze();
  if (m == nullptr || m->store_id == 0) return;
  // Opened by the player, so mazeStoreClose will show the node again instead of resuming an
  // interrupted step.
  m->walk.isOpenStoreMsg = false;
  mazeStoreEvent(false);
}

void LabyrinthLayer::mazeStoreEvent(bool fromServer) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  // While this is set, autoFun takes no step behind the shop. The argument below is inverted
  // because the shop asks whether it was opened by a click: an offer from the server passes false
  // and gets the countdown.
  m->walk.isOpenMazeStore = true;
  if (engine::ArmatureNode* anim = animation()) anim->animation().pause();
  addChild(std::make_shared<LabyrinthBuyLayer>(!fromServer), 15);
}

void LabyrinthLayer::mazeStoreClose() {
  DyMaze* m = maze();
  if (m == nullptr) return;
  // The button stays as long as the offer was not bought, so the player can come back to it.
  cell::setVisible(uimap_, "Button_buy", m->store_id != 0);
  m->walk.isOpenMazeStore = false;
  auto node = current();
  // At an end node the chest or portal is already in charge, so there is nothing to resume.
  if (!node || maze_rules::isEnd(*node)) return;
  if (m->walk.isOpenStoreMsg) {
    lockScreen(true);
    if (m->maze.isauto) walkBtnHide();
    if (engine::ArmatureNode* anim = animation()) anim->animation().resume();
    // A step that already ended while the shop was open goes on to its handshake now.
    engine::ArmatureNode* walking = animation();
    if (handshake_.moving() && walking && walking->animation().isComplete()) onMoveMentCompelte();
    else if (!handshake_.moving()) lockScreen(false);
    return;
  }
  // In an auto walk transitionIcon goes on by itself. With it off, the continuation's job is to
  // keep the node's stories from being told again.
  transitionIcon(*node, [this] {
    DyMaze* mz = maze();
    if (mz && mz->maze.isauto)
      if (auto now = current()) autoFun(*now);
  });
}

// Replaces any running countdown, so two timers cannot both take off seconds. Negative input
// counts as 0. Starting from 2, the ticks show 1 and 0, and the third stops the timer. Reaching 0
// does not end the walk here; the SMazeFinish handler does that.
void LabyrinthLayer::timeSurplus(std::int64_t seconds) {
  if (countdown_) unschedule(std::exchange(countdown_, {}));
  time_ = std::max<std::int64_t>(0, seconds);
  cell::setText(uimap_, "Text_time_N", ServerTime::secondToHHMMSS(time_));
  countdown_ = schedule(
      [this](float) {
        if (time_ <= 0) {
          if (countdown_) unschedule(std::exchange(countdown_, {}));
          return;
        }
        time_ -= 1;
        cell::setText(uimap_, "Text_time_N", ServerTime::secondToHHMMSS(time_));
      },
      {.interval = 1, .realTime = true});
}

}  // namespace app
