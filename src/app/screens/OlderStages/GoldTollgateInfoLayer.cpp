/*
 * Runs the gold stage dialog on top of the shared DyTollgate record, which holds the chosen stage,
 * the tries used and the day's damage. A normal challenge passes through the lineup editor into a
 * battle. A quick challenge sends a request instead, and its reply is booked into the record here
 * before the display is refreshed. Claims made in the reward layer come back as
 * GoldRewardDataChange, which redraws the tries and the red point.
 */
#include "app/screens/OlderStages/GoldTollgateInfoLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/OlderStages/GoldTollgateRewardLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

namespace kit = older_stage_kit;
using older_stages::kGoldGate;

using older_stage_kit::dailyTollgateText;

// Decides both how the quick button looks and whether a press on it is accepted, so the two cannot
// disagree about the level.
bool quickOpen() { return kitPlayerLevel() >= Define::Function_Open_Level::GoldFast; }

}  // namespace

GoldTollgateInfoLayer::GoldTollgateInfoLayer(int stage) : stage_(stage) {
  DyTollgate* tollgate = kit::tollgate();
  // The choice is kept in the shared record as well as in stage_; quickChallenge reads it back
  // from there and uses stage_ just when there is no record.
  if (tollgate) tollgate->current_tollgate_id = stage;
  buildLayout("DailyCopyUIall/DailyCopyUIView_goldBattle");
  const auto lair = tollgate ? tollgate->getLair(stage) : std::nullopt;
  // A stage without a lair falls back to icon 0.
  const int icon = lair ? kitRow("st_lair", *lair).whole("icon_id") : 0;
  kit::clipPicture(uimap_, "Image_baseMap_05", "Sprite_black", IconPath::tollgateLihui(icon));
  kit::standModel(uimap_.find("Node_armature"), kStandingModel);
  if (auto* button = uimap_.find("Button_rewardView")) kit::redPoint(*button);
  updateTimes();
  onRelease(uimap_.find("Button_rewardView"), true, [this] { openRewards(); });
  onRelease(uimap_.find("Button_challenge"), true, [this] { challenge(); });
  onRelease(uimap_.find("Button_X"), true, [this] { closeWithEffect(); });
  if (auto* quick = dynamic_cast<engine::Button*>(uimap_.find("Button_quickChallenge"))) {
    engine::Node* press = quick->childByName("Image_press");
    if (press) press->setVisible(false);
    quick->setBright(quickOpen());
    // The listener is attached whatever the player's level, so quickChallenge has to test
    // quickOpen itself and can answer an early press with the level needed.
    quick->addTouchEventListener([this, press](engine::Widget&, engine::TouchEventType type) {
      // The pressed picture shows while the touch begins or moves; any other touch type hides it,
      // so a cancelled press does not leave it lit.
      if (press) press->setVisible(type == engine::TouchEventType::Began || type == engine::TouchEventType::Moved);
      if (type == engine::TouchEventType::Ended) quickChallenge();
    });
  }
  whileShown([this] { return kitOnEvent(QelEvent::GoldRewardDataChange, this, [this] { updateTimes(); }); });
  whileShown([this] {
    return kitOnReply(game_cmd::SFinishGoldGate, [this](const pro_tollgate::SFinishGoldGate* msg) { onQuickResult(msg); });
  });
  openEffect();
}

// A missing record counts as no tries left. With a maximum of 3, 2 used tries pass and 3 used
// tries fail.
bool GoldTollgateInfoLayer::checkGoldTollgateTime() const {
  DyTollgate* tollgate = kit::tollgate();
  return tollgate && tollgate->getDailyTollgateTimes(kGoldGate) < tollgate->getDailyTollgateMaxTimes(kGoldGate);
}

void GoldTollgateInfoLayer::updateTimes() {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  const int most = tollgate->getDailyTollgateMaxTimes(kGoldGate);
  // The first number is what remains, not what was used: 1 try used out of 3 reads "2/3".
  uimap_.at<engine::Text>("Text_remainTimes").setString(fillText("%d/%d", {static_cast<long long>(most - tollgate->getDailyTollgateTimes(kGoldGate)), static_cast<long long>(most)}));
  if (auto* button = uimap_.find("Button_rewardView")) kit::redPoint(*button)->setVisible(tollgate->canGetGoldReward());
}

void GoldTollgateInfoLayer::openRewards() { addChild(std::make_shared<GoldTollgateRewardLayer>()); }

void GoldTollgateInfoLayer::challenge() {
  if (!checkGoldTollgateTime()) return MoveMessage::show(dailyTollgateText("time_short"));
  // The callback copies the stage number instead of capturing this, so starting the battle does
  // not need the dialog to be alive by then.
  kit::throughLineupEditor(*this, [stage = stage_] { kit::startBattle(stage); });
}

void GoldTollgateInfoLayer::quickChallenge() {
  if (!quickOpen())
    return MoveMessage::show(fillText(dailyTollgateText("gold_fast_open_level"), {static_cast<long long>(Define::Function_Open_Level::GoldFast)}));
  if (!checkGoldTollgateTime()) return MoveMessage::show(dailyTollgateText("time_short"));
  DyTollgate* tollgate = kit::tollgate();
  pro_tollgate::CFinishGoldGate request;
  request.set_tollgate_id(tollgate ? tollgate->current_tollgate_id : stage_);
  // Raised before sending, because onQuickResult ignores a reply that arrives while this is false.
  asking_ = true;
  kitSend(game_cmd::CFinishGoldGate, request);
}

void GoldTollgateInfoLayer::onQuickResult(const pro_tollgate::SFinishGoldGate* reply) {
  if (reply == nullptr || !asking_) return;
  // Lowered before the result code is looked at, so a refused request also ends the wait and the
  // player can try again.
  asking_ = false;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  // This is the total the reward tiers are measured against: 5000 so far plus a quick result of
  // 1200 makes 6200. It has to grow before updateTimes refreshes the red point.
  tollgate->gold_gate_hurt += reply->damage();
  Alert::show("", fillText(dailyTollgateText("gold_fast_reward_str"), {static_cast<long long>(reply->damage()), static_cast<long long>(reply->gold())}));
  const int stage = tollgate->current_tollgate_id;
  // Gives the stage an entry if it has none before updateTime is called for it; an existing entry
  // is left as it is.
  if (tollgate->tollgate_data.count(stage) == 0) tollgate->addZeroStarTollgate(stage);
  tollgate->updateTime(stage, 1);
  updateTimes();
}

}  // namespace app
