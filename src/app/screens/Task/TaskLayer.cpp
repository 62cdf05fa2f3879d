/*
 * Lists tasks in two tabs and plays the claim of a row as a chain of short animations. selectFun
 * copies the live tables into read_, and taskView builds shown_ and cellArray from that copy, so
 * edits to the live records move no row until the next selectFun. A claim goes from claim to
 * onReward, which marks the live record as ended and fires MissionChange; updateUI then slides the
 * row out and hands over to changeMainTask or moveCell. Both end in finishClaim, which rebuilds
 * the tab and releases the touch lock.
 */
#include "app/screens/Task/TaskLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/WindowEffects.h"

#include "engine/action/Actions.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_mission.pb.h"

#include <algorithm>

namespace app {
namespace {

// Status groups in list order: done, taken, not taken, ended.
constexpr int kGroupOrder[] = {DyTask::FULFILL_TASK, DyTask::ALREADY_TASK, DyTask::MISSED_TASK, DyTask::END_TASK};

// Walks the table once per status, which yields the groups in kGroupOrder, and the map's key order
// gives ascending ids inside a group. With 5 taken, 7 done and 9 taken the result is 7, 5, 9.
void appendGroups(std::vector<TaskEntry>& rows, const std::map<std::int64_t, DyTask::Record>& table, bool withEnded) {
  for (int status : kGroupOrder) {
    if (status == DyTask::END_TASK && !withEnded) continue;
    for (const auto& [id, record] : table)
      if (record.status == status) rows.push_back({record, false});
  }
}

void setTaskText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

void setAtlas(UiMap& map, std::string_view name, std::int64_t value) {
  if (auto* label = dynamic_cast<engine::AtlasLabel*>(map.find(name))) label->setString(std::to_string(value));
}

// Fills one reward place of a row; slot 1 reads item_type1, item_id1 and item_number1. Type 0
// stands for no reward, and then no tip is registered.
void fillReward(UiMap& row, std::string_view node, const Row& mission, int slot) {
  engine::Node* holder = row.find(node);
  if (!holder) return;
  UiMap cell = CellHelper::initWithNode(holder->sharedPtr());
  const std::string n = std::to_string(slot);
  const auto type = mission.whole("item_type" + n);
  if (type == 0) {
    CellHelper::setdata(cell, nullptr);
    return;
  }
  const auto id = mission.integer("item_id" + n);
  CellHelper::setCell(cell, type, id, mission.integer("item_number" + n));
  TipUIHelper::registTip(type, id, *holder);
}

}  // namespace

// The rows are copies of the records, so they stay valid when the tables change. Any tab other
// than 1 gives the second list.
std::vector<TaskEntry> taskRows(int tab, const DyTask::State& tasks) {
  std::vector<TaskEntry> rows;
  if (tab == 1) {
    for (const auto& [id, record] : tasks.maintaskData)
      if (record.status != DyTask::END_TASK) rows.push_back({record, true});
    appendGroups(rows, tasks.achievesData, false);
  } else {
    appendGroups(rows, tasks.tasksData, true);
  }
  return rows;
}

// For example, a param of 50 gives 1 under condition 29 and 50 under condition 5.
std::int64_t taskTarget(std::int64_t finCond, std::int64_t param) {
  return finCond == 3 || finCond == 29 || finCond == 30 ? 1 : param;
}

TaskLayer::TaskLayer(DyDataManager* data) : UILayer(true), data_(data) {
  setName("TaskLayer");
  auto& map = buildLayout("TaskUIall/TaskUIView");
  // The layout places its centre node on the screen's middle itself.
  map.root()->setPosition(0, 0);
  onRelease(map.find("Button_X"), true, [this] { onClose(); });
  auto* scroll = dynamic_cast<engine::ScrollView*>(map.find("ScrollView"));
  if (scroll) scroll->innerContainer().removeAllChildren();
  std::vector<engine::CheckBox*> boxes;
  for (const char* name : {"CheckBox_task", "CheckBox_everydayTask"}) {
    auto* box = dynamic_cast<engine::CheckBox*>(map.find(name));
    if (!box) continue;
    auto red = engine::ImageView::create(IconPath::redPointIcon());
    red->setContentSize({20, 20});
    red->setPosition(box->contentSize().width - 42, box->contentSize().height - 5);
    red->setVisible(false);
    (boxes.empty() ? taskRedPoint : achieveRedPoint) = red.get();
    // The box now holds the dot, which keeps the raw pointer to it usable.
    box->addChild(red);
    boxes.push_back(box);
  }
  // Created even without a scroll view, because container dereferences these nodes without a test.
  taskNode = engine::Node::create();
  achieveNode = engine::Node::create();
  if (scroll) {
    scroll->innerContainer().addChild(taskNode);
    scroll->innerContainer().addChild(achieveNode);
  }
  // The group needs both boxes; without it onEnter calls selectFun itself.
  if (boxes.size() == 2) {
    group = QelCheckBoxGroup::create(boxes);
    group->addSubChangeCallback([this](int index) {
      select_index = index;
      taskNode->setVisible(index == 1);
      achieveNode->setVisible(index == 2);
      selectFun(index);
    });
    group->setSelect(2);
  }
  whileShown([this] {
    return kitOnReply(game_cmd::SGetMissionReward, [this](const pro_mission::SGetMissionReward* msg) { onReward(msg); });
  });
  // The event arrives for changes made elsewhere as well as for the one onReward fires; updateUI
  // tells them apart by isReceive.
  whileShown([this] { return kitOnEvent(QelEvent::MissionChange, this, [this] { updateUI(); }); });
  if (auto* center = map.find("Node_center")) windowShowEff(*center);
}

TaskLayer::~TaskLayer() = default;

void TaskLayer::onEnter() {
  UILayer::onEnter();
  // The list opens on its first tab once the popup is up.
  if (group) group->setSelect(1);
  else selectFun(select_index);
}

void TaskLayer::onExit() {
  // A claim cut short by closing must not leave the input locked or a claim pending.
  lock_.reset();
  isReceive = false;
  UILayer::onExit();
}

// Falls back to a plain close when the layout lacks the node that the closing effect works on.
void TaskLayer::onClose() {
  kitUISound("UI_guanbi");
  if (auto* center = uimap_.find("Node_center")) windowEffCloseToRemove(*center, sharedPtr());
  else close();
}

DyTask::State* TaskLayer::tasks() const { return data_ ? &data_->dyTask().state() : nullptr; }

// Follows select_index, so the index must be set before rows are cleared or built.
engine::Node& TaskLayer::container() { return select_index == 1 ? *taskNode : *achieveNode; }

void TaskLayer::selectFun(int index) {
  select_index = index == 2 ? 2 : 1;
  // The copy is refreshed only here. Without data the last copy stays in use.
  if (auto* state = tasks()) read_ = *state;
  taskView();
}

void TaskLayer::taskView() {
  taskRedPointFun();
  cellArray.clear();
  engine::Node& layer = container();
  layer.removeAllChildren();
  layer.setPosition(-kScrollWidth / 2, -kCellHeight / 2);
  shown_ = taskRows(select_index, read_);
  for (std::size_t i = 0; i < shown_.size(); ++i) cellArray[i] = cellTask(shown_[i], i);
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView"));
  if (!scroll) return;
  // At least as high as the view, so that a short list still starts at the top: in a view 462
  // high, three rows need 351 and get 462, while six rows get 702.
  const float height = std::max(kCellHeight * static_cast<float>(shown_.size()), scroll->contentSize().height);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  // Puts row 0 half a cell below the top edge. With six rows that is 702 - 58.5 = 643.5, and row
  // 5, 585 lower, lands at 58.5.
  layer.setPositionY(height - kCellHeight / 2);
  scroll->jumpToTop();
}

// Returns an empty map when the layout cannot be created, so callers must test its root before
// using the row.
UiMap TaskLayer::cellTask(const TaskEntry& entry, std::size_t position) {
  UiMap row = UiBuilder::shared().createCellNode("TaskUIall/TaskUIView_task");
  if (!row.root()) return row;
  row.root()->setPosition(kCellWidth, -kCellHeight * static_cast<float>(position));
  container().addChild(row.root());
  const Row mission = data_ ? data_->config().row("st_mission", entry.record.mission_id) : Row();
  row.at("Image_02").setVisible(entry.isMain);
  row.at("Image_01").setVisible(!entry.isMain);
  setTaskText(row, "Text_taskName_N", mission.text("name"));
  setTaskText(row, "Text_taskIllustrate_N", mission.text("desc"));
  fillReward(row, "ProjectNode_reward_01", mission, 1);
  fillReward(row, "ProjectNode_reward_02", mission, 2);
  setAtlas(row, "AtlasLabel_processFenzi", entry.record.finish);
  setAtlas(row, "AtlasLabel_processFenmu", taskTarget(mission.integer("fin_cond"), mission.integer("param")));
  const int status = entry.record.status;
  row.at("Button_go").setVisible(status == DyTask::MISSED_TASK || status == DyTask::ALREADY_TASK);
  row.at("Button_get").setVisible(status == DyTask::MISSED_TASK || status == DyTask::FULFILL_TASK);
  row.at("Image_alreadyGet").setVisible(status == DyTask::END_TASK);
  // The buttons carry the list position, not the record; go and claim look it up in shown_ and
  // ignore a position beyond its end.
  onRelease(row.find("Button_go"), true, [this, position] { go(position); });
  onRelease(row.find("Button_get"), true, [this, position] { claim(position); });
  return row;
}

void TaskLayer::taskRedPointFun() {
  auto done = [](const std::map<std::int64_t, DyTask::Record>& table) {
    return std::any_of(table.begin(), table.end(), [](const auto& e) { return e.second.status == DyTask::FULFILL_TASK; });
  };
  // Only the dot of the tab shown is refreshed, from the copy in read_; the other one keeps its
  // last state.
  if (select_index == 1 && taskRedPoint) taskRedPoint->setVisible(done(read_.achievesData) || done(read_.maintaskData));
  if (select_index == 2 && achieveRedPoint) achieveRedPoint->setVisible(done(read_.tasksData));
}

void TaskLayer::go(std::size_t position) {
  if (position >= shown_.size() || !data_) return;
  const Row mission = data_->config().row("st_mission", shown_[position].record.mission_id);
  FastGoHelper::shared().OpenScene(mission.whole("skip"));
}

void TaskLayer::claim(std::size_t position) {
  if (position >= shown_.size() || isReceive) return;
  // onReward takes only the result code from the reply, so the entry and its position are kept
  // here for the steps that follow.
  taskdatd = shown_[position];
  cell_idx = position;
  pro_mission::CGetMissionReward msg;
  msg.set_mission_id(static_cast<int>(taskdatd.record.mission_id));
  kitSend(game_cmd::CGetMissionReward, msg);
  kitUISound("UI_renwu");
}

void TaskLayer::onReward(const pro_mission::SGetMissionReward* reply) {
  if (!reply) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The order matters: isReceive must be set and the live record ended before MissionChange is
  // fired, because updateUI starts the slide on that event only while isReceive is true.
  lock_ = TouchLock::shared().hold();
  isReceive = true;
  taskEndStatus();
  RoleLevelUpLayer::check();
  kitEvent(QelEvent::MissionChange);
}

void TaskLayer::taskEndStatus() {
  auto* state = tasks();
  if (!state) return;
  const auto id = taskdatd.record.mission_id;
  auto end = [id](std::map<std::int64_t, DyTask::Record>& table) {
    if (auto it = table.find(id); it != table.end()) it->second.status = DyTask::END_TASK;
  };
  // The kind of task is looked up in the copy the rows came from, while the change goes to the
  // live tables. isupdataMain then decides how the gap is filled. An id already gone from the live
  // table changes nothing.
  if (read_.achievesData.count(id) || read_.tasksData.count(id)) {
    end(select_index == 1 ? state->achievesData : state->tasksData);
    isupdataMain = false;
  } else if (read_.maintaskData.count(id)) {
    end(state->maintaskData);
    isupdataMain = true;
  }
}

void TaskLayer::updateUI() {
  if (!isReceive) return selectFun(select_index);
  auto it = cellArray.find(cell_idx);
  // With no row to move the claim ends at once; otherwise the touch lock would stay held.
  if (it == cellArray.end() || !it->second.root()) return finishClaim();
  std::weak_ptr<engine::Node> self = sharedPtr();
  // A strong reference keeps the row alive until its slide ends, while the layer is held weakly so
  // that the callback can notice it is gone.
  engine::NodePtr claimed = it->second.root();
  // Moves the row 730 * 3 / 2 = 1095 to the left, more than the full width of a cell.
  claimed->runAction(engine::Sequence::create(
      engine::MoveBy::create(kSlideSeconds, {-kScrollWidth * 3 / 2, 0}), engine::CallFunc::create([this, self, claimed] {
        if (self.expired()) return;
        taskRedPointFun();
        // Touches stay off beyond this point, since lock_ is released only in finishClaim or
        // onExit.
        isReceive = false;
        claimed->removeFromParent();
        cellArray.erase(cell_idx);
        if (isupdataMain) return changeMainTask();
        cellArray[cell_idx] = UiMap();  // the emptied place stays on the list while the rest moves up
        moveCell(cell_idx + 1);
      })));
}

void TaskLayer::changeMainTask() {
  auto* state = tasks();
  if (!state || state->maintaskData.empty()) return finishClaim();
  // Taken from the live table, because read_ still holds the claimed task; the lowest id comes
  // first.
  TaskEntry entry{state->maintaskData.begin()->second, true};
  UiMap row = cellTask(entry, cell_idx);
  if (!row.root()) return finishClaim();
  const float y = -kCellHeight * static_cast<float>(cell_idx);
  // Starts at x = 772 * 3 / 2 = 1158 and slides left to 772; the rebuild in finishClaim then
  // places the row at kCellWidth.
  row.root()->setPosition((kCellWidth - 20) * 3 / 2, y);
  std::weak_ptr<engine::Node> self = sharedPtr();
  row.root()->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, {kCellWidth - 20, y}),
                                                 engine::CallFunc::create([this, self] {
                                                   if (!self.expired()) finishClaim();
                                                 })));
  cellArray[cell_idx] = std::move(row);
}

// Moves one row up by a cell height and calls itself for the next when the slide ends, so three
// rows below the gap take about 0.3 seconds. Positions without a node are skipped, and passing the
// last key ends the claim. The keys are not renumbered on the way; the rebuild does that.
void TaskLayer::moveCell(std::size_t position) {
  const std::size_t last = cellArray.empty() ? 0 : cellArray.rbegin()->first;
  if (position > last) return finishClaim();
  auto it = cellArray.find(position);
  if (it == cellArray.end() || !it->second.root()) return moveCell(position + 1);
  std::weak_ptr<engine::Node> self = sharedPtr();
  it->second.root()->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {0, kCellHeight}),
                                                        engine::CallFunc::create([this, self, position] {
                                                          if (!self.expired()) moveCell(position + 1);
                                                        })));
}

void TaskLayer::finishClaim() {
  isReceive = false;
  // The tab is rebuilt before the lock goes, so that taps do not reach a row whose position no
  // longer fits shown_.
  selectFun(select_index);
  lock_.reset();
}

}  // namespace app
