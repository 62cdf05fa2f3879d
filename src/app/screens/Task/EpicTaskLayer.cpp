/*
 * Shows the record held in DyTask as a popup and turns its buttons into server requests. updataUI
 * is the one place that derives the texts, the buttons and isCanComplete from the record; the
 * reply handlers and the midnight timer change state first and then call it. Finishing early runs
 * from tapComplete through remindShow and skipTask to onSkip, and its extra reward waits in
 * rewardData until onClaim shows it. The day lock is compared in the shifted server clock, so
 * last_complete_time must be stored shifted too.
 */
#include "app/screens/Task/EpicTaskLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyTask.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Task/EpicTaskRules.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_mission.pb.h"

namespace app {
namespace {

void setEpicText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

const std::string& epicText(std::string_view key) { return kitText("epicTaskui", key); }

// The current epic task with the columns finishing it at once reads.
struct EpicTerms {
  DyTask::Record record;
  int type = 0;
  std::int64_t item = 0;
  std::int64_t number = 0;
  std::int64_t param = 0;
  std::int64_t price = 0;

  std::int64_t cost() const { return epic::completePrice(param, record.finish, price); }
  std::int64_t extra() const { return epic::extraReward(number, param, record.finish, price); }
};

// The record is copied, so the terms stay as read even if DyTask changes later.
EpicTerms termsOf(const DyDataManager& data) {
  EpicTerms t;
  t.record = data.dyTask().state().epictaskData;
  const Row mission = data.config().row("st_mission", t.record.mission_id);
  t.type = mission.whole("item_type1");
  t.item = mission.integer("item_id1");
  t.number = mission.integer("item_number1");
  t.param = mission.integer("param");
  t.price = mission.integer("price");
  return t;
}

}  // namespace

EpicTaskLayer::EpicTaskLayer(DyDataManager* data, std::function<std::int64_t()> serverNow)
    : UILayer(true), data_(data), serverNow_(std::move(serverNow)) {
  setName("EpicTaskLayer");
  auto& map = buildLayout("GeneralUIall/GeneralUIView_epicMission");
  if (auto* panel = dynamic_cast<engine::Widget*>(map.find("Image_baseMap_01"))) {
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
  }
  if (auto* tip = dynamic_cast<engine::Text*>(map.find("Text_tip"))) tip->enableOutline({0, 0, 0, 255}, 1);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) closeWithEffect();
  });
  onRelease(map.find("Button_complete"), true, [this] { tapComplete(); });
  onRelease(map.find("Button_get"), true, [this] { tapClaim(); });
  onRelease(map.find("Button_go"), true, [this] { tapGo(); });
  whileShown([this] {
    return kitOnReply(game_cmd::SSkipEpicMission, [this](const pro_mission::SSkipEpicMission* msg) { onSkip(msg); });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetMissionReward, [this](const pro_mission::SGetMissionReward* msg) { onClaim(msg); });
  });
  resetReward();
  updataUI();
  openEffect();
}

void EpicTaskLayer::onEnter() {
  UILayer::onEnter();
  scheduleMidnight();
}

EpicTaskLayer::~EpicTaskLayer() {
  if (midnight_) engine::scheduler().cancel(midnight_);
}

// Without a clock function the time counts as 0 before the offset is added.
std::int64_t EpicTaskLayer::shiftedNow() const {
  return (serverNow_ ? serverNow_() : 0) + ServerTime::kServerZoneOffset;
}

// The day lock and the finish-now button change at the server's midnight; the next midnight is
// taken at each opening, so a popup opened on a later day does not refresh on a stale one.
void EpicTaskLayer::scheduleMidnight() {
  // onEnter can run more than once, and an earlier timer left running would cause a second
  // refresh.
  if (midnight_) engine::scheduler().cancel(midnight_);
  const std::int64_t wait = epic::nextMidnight(shiftedNow()) - shiftedNow();
  midnight_ = engine::scheduler().once(static_cast<float>(wait), [this](float) {
    // The timer has fired, so its handle is emptied and the destructor does not cancel a spent
    // one.
    midnight_ = {};
    updataUI();
  }, this);
}

void EpicTaskLayer::updataUI() {
  if (!data_) return;
  const DyTask::Record& record = data_->dyTask().state().epictaskData;
  // tapClaim and tapGo act on this id, and onClaim compares it with the record, so a record
  // replaced in the meantime is not marked as ended.
  curr_task_id = record.mission_id;
  const Row mission = data_->config().row("st_mission", record.mission_id);
  const std::int64_t param = mission.integer("param");
  const auto taskNumber = epic::taskNumber(mission.integer("config_id"));
  setEpicText(uimap_, "Text_01", fillText(epicText("number_epictask"), {static_cast<long long>(taskNumber)}));
  setEpicText(uimap_, "Text_missionContent", mission.text("desc"));
  setEpicText(uimap_, "Text_progress",
          fillText(epicText("progress_epictask"), {static_cast<long long>(record.finish), static_cast<long long>(param)}));
  const int type = mission.whole("item_type1");
  const std::int64_t item = mission.integer("item_id1");
  const std::int64_t number = mission.integer("item_number1");
  const FrameRecord frame = CellHelper::frameReward(type, item);
  setEpicText(uimap_, "Text_reward", fillText("%sx%d", {frame.cfg.text("name"), static_cast<long long>(number)}));
  // Entry 0 is rewritten on each refresh while entry 1 is left alone, so a bought extra reward
  // survives until the claim.
  rewardData[0] = RewardInfo{static_cast<int>(Define::get_Index_to_Item_Type(type)), item, number};
  const bool finished = epic::finished(param, record.finish);
  uimap_.at("Button_complete").setVisible(!finished);
  uimap_.at("Button_go").setVisible(!finished);
  // Claiming follows the status, while the other two buttons follow the progress.
  uimap_.at("Button_get").setVisible(record.status == DyTask::FULFILL_TASK);
  const auto& task = data_->dyTask().state();
  // Zero means no direct completion yet and gives no lock. Otherwise the lock lasts until the
  // midnight after the stored time, which onSkip writes on the same clock as shiftedNow.
  const std::int64_t lockedUntil = task.last_complete_time == 0 ? 0 : epic::nextMidnight(task.last_complete_time);
  isCanComplete = data_->roleData().vip_info().vip_level >= epic::kCompleteVipLevel && shiftedNow() >= lockedUntil;
  // Only the look changes here; the button still takes taps so that tapComplete can say why it
  // refuses.
  if (auto* button = dynamic_cast<engine::Button*>(uimap_.find("Button_complete"))) button->setBright(isCanComplete);
}

void EpicTaskLayer::tapComplete() {
  // Relies on the flag from the last updataUI. When it is false although the VIP level is high
  // enough, the day's completion is already used, and the message says that instead.
  if (isCanComplete) return remindShow();
  const bool vip = data_ && data_->roleData().vip_info().vip_level >= epic::kCompleteVipLevel;
  MoveMessage::show(epicText(vip ? "times_epictask" : "not_four_viplevel"));
}

// Nothing changes locally until onClaim gets a successful reply.
void EpicTaskLayer::tapClaim() {
  pro_mission::CGetMissionReward msg;
  msg.set_mission_id(static_cast<int>(curr_task_id));
  kitSend(game_cmd::CGetMissionReward, msg);
}

void EpicTaskLayer::tapGo() {
  if (!data_) return;
  const Row mission = data_->config().row("st_mission", curr_task_id);
  FastGoHelper::shared().OpenScene(mission.whole("skip"));
}

void EpicTaskLayer::remindShow() {
  if (!data_) return;
  const EpicTerms terms = termsOf(*data_);
  // The alert can outlive this layer, so the callback tests the weak pointer before it touches any
  // member.
  std::weak_ptr<engine::Node> self = sharedPtr();
  Alert::show(fillText(epicText("complete_epictask"), {static_cast<long long>(terms.cost())}), "", Alert::TYPE_YES_NO,
              [this, self](std::optional<bool> yes) {
                // Closing the question without an answer counts as a refusal.
                if (!self.expired() && yes.value_or(false)) skipTask();
              });
  UiMap* box = Alert::curr_aler_uimap();
  if (!box) return;
  if (auto* title = dynamic_cast<engine::Text*>(box->find("Text_title"))) title->setFontSize(20);
  engine::Node* message = box->find("Text_msg");
  UiMap cell = CellHelper::createOneCell();
  // Leaving early here only drops the reward preview; the question itself is already open and
  // keeps working.
  if (!message || !message->parent() || !cell.root()) return;
  CellHelper::setCell(cell, terms.type, terms.item, terms.extra());
  TipUIHelper::registTip(terms.type, terms.item, *cell.root());
  cell.root()->setPosition(message->position());
  message->parent()->addChild(cell.root());
}

void EpicTaskLayer::skipTask() {
  if (!data_) return;
  // The terms are read again because the record may have moved on while the question was open.
  const EpicTerms terms = termsOf(*data_);
  if (data_->roleData().player_info().diamond < terms.cost()) return MoveMessage::show(kitText("not_enough_diamond"));
  // onSkip takes only the result code from the reply, so the extra reward is noted before sending.
  rewardData[1] = RewardInfo{static_cast<int>(Define::get_Index_to_Item_Type(terms.type)), terms.item, terms.extra()};
  pro_mission::CSkipEpicMission msg;
  msg.set_mission_id(static_cast<int>(terms.record.mission_id));
  kitSend(game_cmd::CSkipEpicMission, msg);
}

void EpicTaskLayer::onSkip(const pro_mission::SSkipEpicMission* reply) {
  if (!reply) return;
  if (reply->ret() != error_message::SUCCESS) {
    rewardData[1].reset();  // the extra reward was only promised with the completion
    return kitShowError(reply->ret());
  }
  // Locks the button until the next midnight at once; the task record itself is not touched here.
  if (data_) data_->dyTask().state().last_complete_time = shiftedNow();
  updataUI();
}

// Empties each entry after showing it, so a reward is shown once. Entry 1 is empty unless a direct
// completion was requested before.
void EpicTaskLayer::rewardShow() {
  for (auto& reward : rewardData) {
    if (reward) RewardTip::addToShow(*reward);
    reward.reset();
  }
}

void EpicTaskLayer::onClaim(const pro_mission::SGetMissionReward* reply) {
  if (!reply) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // Runs before updataUI, which would overwrite entry 0 with the reward of whatever record is held
  // by then.
  rewardShow();
  if (data_) {
    auto& record = data_->dyTask().state().epictaskData;
    if (record.mission_id == curr_task_id) record.status = DyTask::END_TASK;
  }
  updataUI();
}

void EpicTaskLayer::onExit() {
  // The event goes out on leaving rather than at the claim, so listeners react once the popup is
  // on its way out.
  if (data_ && data_->dyTask().state().epictaskData.status == DyTask::END_TASK) kitEvent(QelEvent::EpicMissionFinish);
  UILayer::onExit();
}

}  // namespace app
