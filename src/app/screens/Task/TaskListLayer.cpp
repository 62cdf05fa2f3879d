/*
 * Shows daily tasks and achievements in two tabs, with four point chests and a progress bar, from
 * data the server sends. onMissionData splits the tasks into two lists; SetData sorts the chosen
 * list, starts building its rows one a frame and redraws chests, bar and red dots, so it has to
 * follow a change to points or lists. Claims keep their id, points or threshold in members,
 * because the reply handlers need them to update the local state. Replies are handled between
 * onEnter and onExit, and the row timer must stop before the layer goes away.
 */
#include "app/screens/Task/TaskListLayer.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsLeveUpLayer.h"

#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_mission.pb.h"

#include <algorithm>

namespace app {
namespace {

constexpr int kTutorialStep = 168;
constexpr int kTutorialMission = 1;
constexpr int kDailyPointsType = 2;

void setText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

// Reads a text as it stands in the layout. Such texts serve as formats for fillText, so they must
// be read before the filled text replaces them.
std::string layoutText(UiMap& map, std::string_view name) {
  auto* label = dynamic_cast<engine::Text*>(map.find(name));
  return label ? label->string() : std::string();
}

// The type picks the table and the folder or helper that give the picture; types 1, 2, 3 and 8
// share st_prop. An icon id of 0 or an unlisted type gives an empty path, and setCellData then
// leaves the layout's picture in place.
std::string rewardPicture(const ConfigData& config, int type, std::int64_t id) {
  auto icon = [&](std::string_view table) { return config.row(table, id).integer("icon_id"); };
  switch (type) {
    case 1: case 2: case 3: case 8: {
      const auto i = icon("st_prop");
      return i ? "UI/icon/daoju/" + std::to_string(i) + ".png" : std::string();
    }
    case 4: {
      const auto i = icon("st_treasure");
      return i ? "UI/icon/baoju/" + std::to_string(i) + ".png" : std::string();
    }
    case 5: case 6: {
      const auto i = icon("st_hero");
      return i ? global::IconPath().heroHeadIcon(static_cast<int>(i)) : std::string();
    }
    case 7: {
      const auto i = icon("st_morlball");
      return i ? "UI/icon/morloball_icon/" + std::to_string(i) + ".png" : std::string();
    }
    default:
      return {};
  }
}

// Goes from the chest number to its reward_id in st_mission_points_reward and turns each st_reward
// row under that id into a reward.
std::vector<RewardInfo> chestRewards(const ConfigData& config, int chest) {
  std::vector<RewardInfo> rewards;
  const auto rewardId = config.row("st_mission_points_reward", chest).integer("reward_id");
  for (const Row& row : config.list("st_reward", rewardId)) rewards.push_back(RewardInfo::fromTableRow(row));
  return rewards;
}

void failureToast() { MoveMessage::show(global::Language().text("Recharge", "FailureReceive")); }

}  // namespace

std::string GetWanValue(std::int64_t value) {
  if (value < 10000 || value >= 1000000000) return std::to_string(value);
  // Integer division cuts off the rest, so 129999 is shown as 12 followed by the unit text.
  if (value < 100000000) return std::to_string(value / 10000) + global::Language().text("public", "TenThousand");
  return std::to_string(value / 100000) + global::Language().text("public", "Billion");
}

// Orders by status from high to low, except that status 4, already claimed, goes to the end; equal
// statuses go by ascending id. Ids 5, 9, 1 and 3 with statuses 2, 3, 4 and 2 come out as 9, 3, 5,
// 1.
void sortTasks(std::vector<TaskRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const TaskRow& a, const TaskRow& b) {
    if (a.status == b.status) return a.mission_id < b.mission_id;
    // Equal statuses were handled above, so exactly one of the two is 4 here and the comparison
    // stays a strict order.
    if (a.status == 4 || b.status == 4) return a.status != 4;
    return a.status > b.status;
  });
}

TaskListLayer::TaskListLayer(TaskListContext context, int pressindex)
    : UILayer(true), context_(std::move(context)), _pressindex(pressindex == 2 ? 2 : 1) {
  setName("TaskListLayer");
  auto& map = buildLayout("renwu_vip_paihang/renwu");
  // Kept because SetData overwrites this label with the filled text on each call.
  pointsFormat_ = layoutText(map, "Text_jifen");
  for (int k = 1; k <= 4; ++k) {
    auto& chest = map.at("Button_chest_" + std::to_string(k));
    if (auto* glow = chest.childByTag(1)) glow->setVisible(false);
    // The chest's tag in the layout is its threshold in points; SetData reads the same tag to
    // decide on the glow.
    const int threshold = chest.tag();
    onRelease(&chest, true, [this, threshold] { tapChest(threshold); });
  }
  onRelease(map.find("Button_close"), true, [this] { close(); });
  for (int k = 1; k <= 2; ++k) {
    auto& tab = map.at("Node_Task_checkbox_" + std::to_string(k));
    onRelease(tab.childByTag(1), true, [this, k] {
      kitSound("touch_name");
      kitSound("Effect_qieye");
      PressCheckBox(k);
      SetData(k);
    });
  }
  // Draws the tab with empty lists until the answer to CMissionData reaches onMissionData.
  PressCheckBox(_pressindex);
  SetData(_pressindex);
  map.at("Image_hongdian_task_1").setVisible(false);
  map.at("Image_hongdian_task_2").setVisible(false);
  if (context_.net) context_.net->sendMessage(game_cmd::CMissionData, nullptr);
}

// The frame callback uses this layer through a bare pointer, so it must not outlive it.
TaskListLayer::~TaskListLayer() { stopRows(); }

Row TaskListLayer::missionRow(int id) const {
  return context_.data ? context_.data->config().row("st_mission", id) : Row();
}

void TaskListLayer::onEnter() {
  UILayer::onEnter();
  if (!context_.net) return;
  auto* net = context_.net;
  // These handlers hold a bare pointer to the layer, so onExit removes the same three; a command
  // added here needs its counterpart there.
  net->registerCallback(game_cmd::SMissionData, packages::net::typed<pro_mission::SMissionData>([this](const pro_mission::SMissionData* msg) { onMissionData(msg); }));
  net->registerCallback(game_cmd::SGetMissionReward,
                        packages::net::typed<pro_mission::SGetMissionReward>([this](const pro_mission::SGetMissionReward* msg) { onMissionReward(msg); }));
  net->registerCallback(game_cmd::SGetMissionPointsReward,
                        packages::net::typed<pro_mission::SGetMissionPointsReward>([this](const pro_mission::SGetMissionPointsReward* msg) { onPointsReward(msg); }));
}

void TaskListLayer::onExit() {
  stopRows();
  if (context_.net) {
    context_.net->unregisterCallback(game_cmd::SMissionData);
    context_.net->unregisterCallback(game_cmd::SGetMissionReward);
    context_.net->unregisterCallback(game_cmd::SGetMissionPointsReward);
  }
  UILayer::onExit();
}

// Bit 0 belongs to chest 1: a value of 5 marks chests 1 and 3 as taken and leaves 2 and 4 open.
void TaskListLayer::takeChestBits(int bits) {
  _get_reward = bits;
  for (int k = 0; k < 4; ++k) _clicktable[k] = (bits >> k) & 1;
}

void TaskListLayer::onMissionData(const pro_mission::SMissionData* data) {
  if (!data) return;
  _mission_points = data->mission_points();
  takeChestBits(data->get_reward());
  // Both lists are rebuilt from the message, so a task missing from it disappears.
  _DailyTasksData.clear();
  _AchievementData.clear();
  for (const auto& info : data->mission_infos()) {
    TaskRow row{info.mission_id(), info.status(), info.finish()};
    // Ids up to kLastDailyId are daily tasks and stay listed after the claim; a claimed
    // achievement is kept only when its is_hide column is 1.
    if (row.mission_id <= kLastDailyId) _DailyTasksData.push_back(row);
    else if (row.status != 4 || missionRow(row.mission_id).integer("is_hide") == 1) _AchievementData.push_back(row);
  }
  SetData(_pressindex);
}

void TaskListLayer::SetData(int index) {
  shownTab_ = index;
  auto& list = index == 1 ? _DailyTasksData : _AchievementData;
  // Sorted in place before the rows are built, since the frame callback reads this same list by
  // index.
  sortTasks(list);
  UpDataScroll(index);
  setText(uimap_, "Text_jifen", fillText(pointsFormat_, {static_cast<long long>(_mission_points)}));
  for (int k = 1; k <= 4; ++k) {
    auto* chest = dynamic_cast<engine::Button*>(uimap_.find("Button_chest_" + std::to_string(k)));
    if (!chest) continue;
    const bool taken = _clicktable[k - 1] == 1;
    // A taken chest is greyed and no longer takes taps; the glow marks one that is reached but not
    // yet taken.
    chest->setBright(!taken);
    chest->setTouchEnabled(!taken);
    if (auto* glow = chest->childByTag(1)) glow->setVisible(!taken && _mission_points >= chest->tag());
  }
  // The bar is full at the sum of points over the table's missions of type kDailyPointsType, not
  // just those the server sent. With 45 points out of 150 it stands at 30 percent.
  long long total = 0;
  if (context_.data) {
    if (auto table = context_.data->config().load("st_mission")) {
      for (std::size_t i = 0; i < table->rowCount(); ++i)
        if (table->row(i).integer("mission_type") == kDailyPointsType) total += table->row(i).integer("point");
    }
  }
  // No point-carrying task in the table leaves the bar empty.
  const float percent = total > 0 ? static_cast<float>(_mission_points) * 100.f / static_cast<float>(total) : 0.f;
  uimap_.at<engine::LoadingBar>("LoadingBar_1").setPercent(std::min(percent, 100.f));
  UpDataRedPoint();
}

void TaskListLayer::stopRows() {
  // The empty handle set afterwards makes a repeated call harmless, which matters because onExit
  // and the destructor both call this.
  if (updatetime1) engine::scheduler().cancel(updatetime1);
  updatetime1 = {};
}

void TaskListLayer::UpDataScroll(int index) {
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_message_" + std::to_string(index)));
  // The old build is stopped before its container is emptied; otherwise it would go on adding rows
  // among the new ones.
  stopRows();
  rows_.clear();
  if (!scroll) return;
  scroll->innerContainer().removeAllChildren();
  const auto& list = index == 1 ? _DailyTasksData : _AchievementData;
  // Not lower than the view, so that a few rows still hang from the top.
  const float height = std::max(kRowHeight * static_cast<float>(list.size()), scroll->contentSize().height);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  // Scrolls to the top: an inner height of 1000 in a view of 400 gives y = -600.
  scroll->setInnerContainerPosition({0, scroll->contentSize().height - height});
  if (list.empty()) return;
  // The counter is shared because the callback goes on using it in later frames, after this method
  // has returned.
  auto next = std::make_shared<std::size_t>(0);
  // One row a frame, stacked from the top.
  updatetime1 = engine::scheduler().everyFrame(
      [this, index, next, scroll, height](float) {
        // The list is looked up afresh each frame and the entry copied, so a list that has shrunk
        // ends the build instead of being read past its end.
        const auto& rows = index == 1 ? _DailyTasksData : _AchievementData;
        if (*next >= rows.size()) return stopRows();
        const TaskRow data = rows[*next];
        // Counted up before the cell is made, so a cell that fails is skipped rather than tried
        // again each frame. The position below uses this 1-based number, which puts the first row
        // half a row under the top.
        ++*next;
        UiMap row = UiBuilder::shared().createCellNode("renwu_vip_paihang/message");
        if (!row.root()) return;
        row.root()->setPosition(scroll->innerContainerSize().width / 2,
                                height - kRowHeight * static_cast<float>(*next) + kRowHeight / 2);
        row.root()->setTag(data.mission_id);
        scroll->innerContainer().addChild(row.root());
        setCellData(index, row, data);
        rows_.push_back(std::move(row));
        if (*next >= rows.size()) stopRows();
      },
      this);
}

void TaskListLayer::setCellData(int index, UiMap& row, const TaskRow& data) {
  // Without a mission id or tables the row stays as the layout has it.
  if (data.mission_id == 0 || !context_.data) return;
  const Row mission = missionRow(data.mission_id);
  const bool daily = index == 1;
  auto& equip = row.at("FileNode_equip");
  equip.setVisible(daily);
  if (daily) {
    UiMap cell = CellHelper::initWithNode(equip.sharedPtr());
    CellHelper::setCell(cell, mission.whole("icon_type"), mission.integer("icon_config_id"), "", true);
  }
  auto* badge = dynamic_cast<engine::ImageView*>(row.find("Image_chengjiu"));
  if (badge) {
    badge->setVisible(!daily);
    if (!daily) badge->setImage("UI/icon/leveup_icon/" + mission.text("achievement_config_id") + ".png");
  }
  // The row's own text is the format; this works because each row is a new node that is filled
  // once.
  setText(row, "Text_message_N", fillText(layoutText(row, "Text_message_N"), {mission.text("desc")}));
  // Status 4 shows the claimed mark, 3 the receive button, and 2 the go button with the progress.
  row.at("Image_toreceive").setVisible(data.status == 4);
  auto& receive = row.at("Button_receive");
  receive.setVisible(data.status == 3);
  receive.setTag(data.mission_id);
  // The id is captured by value, as the row data is gone and the lists may be sorted again by the
  // time of the tap.
  onRelease(&receive, true, [this, id = data.mission_id] { claimTask(id); });
  auto& go = row.at("Button_go");
  go.setVisible(data.status == 2);
  go.setTag(mission.whole("skip"));
  onRelease(&go, true, [this, id = data.mission_id] { goTask(id); });
  // The progress stands under the go button and shows with it.
  if (auto* progress = dynamic_cast<engine::Text*>(row.find("Text_progress_N"))) {
    progress->setVisible(data.status == 2);
    progress->setString(fillText(progress->string(), {GetWanValue(data.finish), GetWanValue(mission.integer("param"))}));
  }
  const auto& config = context_.data->config();
  for (int slot = 1; slot <= 4; ++slot) {
    const std::string n = std::to_string(slot);
    const auto id = mission.integer("item_id" + n);
    const auto expType = mission.integer("exp_type");
    // Daily tasks show at most two rewards and achievements up to four. Slot 2 also appears
    // without an item when exp_type is set.
    bool shown = id != 0;
    if (slot == 2) shown = id != 0 || expType != 0;
    if (slot >= 3 && daily) shown = false;
    auto* picture = dynamic_cast<engine::ImageView*>(row.find("Image_reward_" + n));
    auto* text = dynamic_cast<engine::Text*>(row.find("Text_reward_" + n + "_N"));
    if (picture) picture->setVisible(shown);
    if (text) text->setVisible(shown);
    if (!shown) continue;
    // Only slot 2 can reach the else branch, because the other slots are shown only with an item.
    if (id != 0) {
      const std::string image = rewardPicture(config, mission.whole("item_type" + n), id);
      if (picture && !image.empty()) {
        picture->removeAllChildren();
        picture->setImage(image);
      }
      if (text) text->setString(fillText(text->string(), {mission.integer("item_number" + n)}));
    } else {
      // The second slot shows experience when the task gives no second item.
      const auto para = config.row("st_player_level_config", context_.data->roleData().player_info().level)
                            .integer("daily_exp_lv_para");
      if (picture) picture->setImage("UI/icon/daoju/39006.png");
      // A daily_exp_lv_para of 12 shows 600 for exp_type 1 and 480 for another non-zero type.
      if (text) text->setString(fillText(text->string(), {static_cast<long long>(para * (expType == 1 ? 50 : 40))}));
    }
  }
  auto& score = row.at("Text_Score_N");
  score.setVisible(daily);
  if (auto* label = dynamic_cast<engine::Text*>(&score); label && daily)
    label->setString(fillText(label->string(), {mission.integer("point")}));
  pointTutorial(row, data);
}

// Attaches the guide to the button that fits the task's status, for kTutorialMission only and
// while the player's guide value equals kTutorialStep. It is called for each row built, so a
// redraw attaches it again as long as that value stands.
void TaskListLayer::pointTutorial(UiMap& row, const TaskRow& data) {
  if (!context_.data || data.mission_id != kTutorialMission) return;
  auto& guide = context_.data->roleData().player_info().guide;
  if (guide != kTutorialStep) return;
  if (data.status == 3) {
    NewGuildeLayer::show(row.find("Button_receive"), [this] {
      // Cleared before the claim, since a successful reply rebuilds the rows and the guide would
      // otherwise still be due.
      context_.data->roleData().player_info().guide = 0;
      claimTask(kTutorialMission);
    });
  } else if (data.status == 2) {
    NewGuildeLayer::show(row.find("Button_go"), [this] {
      context_.data->roleData().player_info().guide = 0;
      goTask(kTutorialMission);
    });
  }
}

void TaskListLayer::UpDataRedPoint() {
  auto done = [](const std::vector<TaskRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const TaskRow& r) { return r.status == 3; });
  };
  const bool daily = done(_DailyTasksData);
  const bool achieved = done(_AchievementData);
  bool chest = false;
  // A chest counts when it is not taken and the points reach its multiple of kChestStep, so chest
  // 3 needs three steps.
  for (int k = 1; k <= 4; ++k) chest = chest || (_clicktable[k - 1] == 0 && _mission_points >= k * kChestStep);
  uimap_.at("Image_hongdian_task_1").setVisible(daily);
  uimap_.at("Image_hongdian_task_2").setVisible(achieved);
  // Open chests count for this outer flag only; the two tab dots stand for tasks alone.
  if (context_.setTaskRed) context_.setTaskRed(daily || achieved || chest);
  global::QelEventCenter().DispichEvent(QelEvent::RedDot);
}

// Switches only what is visible; callers follow it with SetData to fill the tab.
void TaskListLayer::PressCheckBox(int index) {
  for (int k = 1; k <= 2; ++k) {
    auto& tab = uimap_.at("Node_Task_checkbox_" + std::to_string(k));
    const bool selected = k == index;
    if (auto* button = dynamic_cast<engine::Widget*>(tab.childByTag(1))) {
      // The selected tab's button is hidden and switched off, so the open tab cannot be tapped
      // again.
      button->setVisible(!selected);
      button->setTouchEnabled(!selected);
    }
    if (auto* picture = tab.childByTag(2)) picture->setVisible(selected);
    uimap_.at("Node_Task_" + std::to_string(k)).setVisible(selected);
  }
  uimap_.at("Node_down").setVisible(index == 1);
}

void TaskListLayer::claimTask(int missionId) {
  // The level has to be noted before the reward can change it; onMissionReward calls
  // tipsLeveUpLayer after the claim.
  if (context_.data) TollgateNotices::shared().recordPlayerLV(context_.data->roleData().player_info().level);
  // onMissionReward takes the id and the points from these members and not from the reply.
  _mission_id = missionId;
  _getscore = missionRow(missionId).whole("point");
  pro_mission::CGetMissionReward msg;
  msg.set_mission_id(missionId);
  if (context_.net) context_.net->sendMessage(game_cmd::CGetMissionReward, &msg);
}

void TaskListLayer::onMissionReward(const pro_mission::SGetMissionReward* reply) {
  // A missing message is treated like a refusal, and points and lists stay as they were.
  if (!reply || reply->ret() != error_message::SUCCESS) return failureToast();
  _mission_points += _getscore;
  // Zeroed so that the points of a claim are added once.
  _getscore = 0;
  if (_mission_id > kLastDailyId) {
    auto it = std::find_if(_AchievementData.begin(), _AchievementData.end(),
                           [&](const TaskRow& r) { return r.mission_id == _mission_id; });
    // An achievement leaves the list, and the task the reply brings, if any, is added in its
    // stead. A daily task stays and sorts to the end with status 4.
    if (it != _AchievementData.end()) _AchievementData.erase(it);
    if (reply->has_mission_info()) {
      const auto& info = reply->mission_info();
      _AchievementData.push_back({info.mission_id(), info.status(), info.finish()});
    }
    SetData(2);
  } else {
    for (auto& row : _DailyTasksData)
      if (row.mission_id == _mission_id) row.status = 4;
    SetData(1);
  }
  kitSound("Effect_renwu");
  global::QelEventCenter().DispichEvent(QelEvent::RedDot);
  tipsLeveUpLayer::show();
}

void TaskListLayer::goTask(int missionId) {
  const Row mission = missionRow(missionId);
  const int level = context_.data ? context_.data->roleData().player_info().level : 0;
  const int skip = mission.whole("skip");
  const bool open = level >= mission.integer("min_level");
  // Level and target are already in locals, so no member of the layer is needed once it has been
  // closed.
  close();
  if (open) FastGoHelper::shared().OpenScene(skip);
  else MoveMessage::show(global::Language().text("tasklist", "TaskNotOpen"));
}

void TaskListLayer::tapChest(int threshold) {
  _tag = threshold;
  // Reaching the threshold exactly is enough. Below it a box shows what the chest holds, and no
  // request is sent.
  if (_mission_points >= threshold) {
    pro_mission::CGetMissionPointsReward msg;
    msg.set_points(threshold);
    if (context_.net) context_.net->sendMessage(game_cmd::CGetMissionPointsReward, &msg);
    return;
  }
  addChild(std::make_shared<TaskListBox>(context_.data, threshold, _mission_points), 10);
}

void TaskListLayer::onPointsReward(const pro_mission::SGetMissionPointsReward* reply) {
  if (!reply || reply->ret() != error_message::SUCCESS) return failureToast();
  // The reply's bits replace the local ones, so the chests are redrawn from what the server has
  // recorded.
  takeChestBits(reply->get_reward());
  SetData(1);
  // The threshold remembered by tapChest, divided by kChestStep, gives the chest number: two steps
  // lead to chest 2.
  if (context_.data) RewardAlert::show(chestRewards(context_.data->config(), _tag / kChestStep));
}

TaskListBox::TaskListBox(DyDataManager* data, int score, int progress) : UILayer(true) {
  setName("TaskListBox");
  auto& map = buildLayout("TollgateUIall/tips/chest");
  map.at("Image_star").setVisible(false);
  auto& jindu = map.at("Text_jindu_N");
  jindu.setPositionX(jindu.position().x + 10);
  if (auto* ground = dynamic_cast<engine::Widget*>(map.find("Image_ground"))) ground->setTouchEnabled(true);
  // Thresholds have to be multiples of kChestStep, or the division picks the chest below.
  const int chest = score / TaskListLayer::kChestStep;
  std::vector<RewardInfo> rewards = data ? chestRewards(data->config(), chest) : std::vector<RewardInfo>{};
  for (int k = 1; k <= 4; ++k) {
    auto& node = map.at("FileNode_" + std::to_string(k));
    node.setVisible(false);
    // Places without a reward stay hidden, and rewards past the fourth are not shown.
    if (static_cast<std::size_t>(k) > rewards.size()) continue;
    node.setVisible(true);
    UiMap cell = CellHelper::initWithNode(node.sharedPtr());
    CellHelper::setReward(cell, rewards[k - 1], true);
  }
  setText(map, "Text_name", global::Language().text("Leagues", "BOX_" + std::to_string(chest)));
  setText(map, "Text_jindu_N",
          fillText(global::Language().text("tasklist", "score"), {static_cast<long long>(progress), static_cast<long long>(score)}));
  setTouchEnabled(true);
  onRelease(this, true, [this] { close(); });
}

}  // namespace app
