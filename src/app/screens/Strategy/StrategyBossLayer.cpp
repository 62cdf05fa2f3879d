/*
 * Shows the day's world boss and gates its fight button by one state, openState_. The constructor
 * picks the stage from the weekday, fills the layout, connects buttons and replies, and then
 * starts the timer. Each tick takes the elapsed time off secondsLeft_, derives the state anew and
 * switches the screen between its open and closed looks. A tap on the fight button reads that same
 * state and leads to a notice, the purchase prompt or the lineup editor. A successful purchase
 * raises the stored count and redraws the text.
 */
#include "app/screens/Strategy/StrategyBossLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/StrategyModes.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Strategy/StandingModel.h"
#include "app/screens/Strategy/WordBossRewardLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_world_boss.pb.h"

namespace app {

namespace {

namespace boss_gate = boss_gate_rules;
const engine::Color3B kTodayGreen{0x2F, 0xEB, 0x11};

WorldBossData* gate() { return BattleServices::current().worldBoss; }
// Day 1 stands in while the game is not initialised and the server clock is not asked.
int weekday() { return QelInit::isRunning() ? global::ServerTime().dayOfToday() : 1; }
using strategy_screen_kit::serverNow;

using strategy_screen_kit::setText;

using strategy_screen_kit::setShown;

// A button whose pressed picture shows while it is held, and whose release runs `action`.
void pressedLook(UiMap& ui, std::string_view buttonName, std::string_view pressedName, std::function<void()> action) {
  auto* button = dynamic_cast<engine::Widget*>(ui.find(buttonName));
  if (!button) return;
  engine::Node* pressed = ui.find(pressedName);
  setShown(pressed, false);
  // This listener only switches the picture: pressing and moving show it, while an end or a cancel
  // hides it. The action hangs on the release below.
  button->addTouchEventListener([pressed](engine::Widget&, engine::TouchEventType type) {
    setShown(pressed, type == engine::TouchEventType::Began || type == engine::TouchEventType::Moved);
  });
  onRelease(button, true, std::move(action));
}

// The Closed state has a text of its own, item 2; other states use item 0.
std::string notOpenText(boss_gate::OpenState state) {
  return kitItem("worldBossui", "battle_not_open", state == boss_gate::Closed ? 2 : 0);
}

}  // namespace

StrategyBossLayer::StrategyBossLayer() {
  setName("StrategyBossLayer");
  buildLayout("StrategyUIall/StrategyUIView_BossBattle");
  const ConfigData* config = BattleServices::current().config;
  const int today = weekday();
  const int stage = config ? WorldBossData::getCurrentTollgateID(*config, today) : 0;
  // Stored now because startBattle reads the stage id back from here once the lineup is confirmed.
  if (DyTollgate* tollgate = BattleServices::current().tollgate) tollgate->current_tollgate_id = stage;
  if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_WORLDBOSS;

  onRelease(uimap_.find("Button_back"), true, [this] {
    if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_NONE;
    closeWithEffect();
  });
  if (engine::Node* help = uimap_.find("Button_help")) {
    std::string tip;
    for (int i = 1; i <= 4; ++i) tip += kitItem("worldBossui", "tip_str", i);
    TipUIHelper::registTextTip(*help, tip, "");
  }
  const Row stageRow = kitRow("st_tollgate", stage);
  setText(uimap_, "Text_bossName_N", stageRow ? stageRow.text("name") : std::string());
  const Row gateRow = kitRow("st_limit_gate", WorldBossData::getTollgateType(today) == 0 ? WorldBossData::kStandInGate
                                                                                       : WorldBossData::getTollgateType(today));
  const int model = gateRow && gateRow.integer("icon_id") != 0 ? gateRow.whole("icon_id") : kDefaultModel;
  if (engine::Node* holder = uimap_.find("Node_boss")) {
    showStandingModel(holder, model);
    holder->setScale(0.8f);
  }
  // Days 1, 3 and 5 have a line of their own to turn green; on other days none is coloured.
  const char* todayForm = today == 1 ? "Text_illustrate_02_N" : today == 3 ? "Text_illustrate_03_N" : today == 5 ? "Text_illustrate_04_N" : nullptr;
  if (todayForm)
    if (engine::Node* form = uimap_.find(todayForm)) form->setColor(kTodayGreen);

  if (uimap_.find("Button_rewardView")) {
    pressedLook(uimap_, "Button_rewardView", "Image_rewardViewPress", [this] { addChild(std::make_shared<WordBossRewardLayer>()); });
    older_stage_kit::redPoint(*uimap_.find("Button_rewardView"));
  }
  pressedLook(uimap_, "Button_fight", "Image_fightPress", [this] { tapFight(); });
  pressedLook(uimap_, "Button_rank", "Image_rankPress", [] { PopupRegistry::shared().show("RankLayer", kRankBoard); });

  whileShown([this] {
    return kitOnReply(game_cmd::SBuyWorldBossTimes, [this](const pro_world_boss::SBuyWorldBossTimes* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // Counted up here, before the redraw, because updateContent takes its total from the stored
      // record and not from the reply.
      if (WorldBossData* data = gate()) ++data->buy_times;
      updateContent();
    });
  });
  whileShown([this] { return kitOnEvent(QelEvent::WorldBossRewardCallback, this, [this] { checkRedPoint(); }); });
  // Hands back a function that stops the timer when the screen goes, since the timer's callback
  // uses this layer.
  whileShown([this] { return [this] { stopTimer(); }; });

  checkRedPoint();
  updateContent();
  initTimeHandle();
  openEffect();
}

void StrategyBossLayer::updateContent() {
  const WorldBossData* data = gate();
  if (!data) return;
  // The total is free plus bought attempts: 3 free and 2 bought give 5, so each purchase raises
  // it.
  setText(uimap_, "Text_remainTime_N",
          fillText(kitText("worldBossui", "remain_challenge_times"),
                   {static_cast<long long>(data->getRemainsBattleTimes()), static_cast<long long>(data->free_times + data->buy_times)}));
}

void StrategyBossLayer::checkRedPoint() {
  engine::Node* button = uimap_.find("Button_rewardView");
  if (!button) return;
  engine::Node* point = older_stage_kit::redPoint(*button);
  // Hidden first, so that without the record or the configuration no mark from an earlier check
  // remains.
  point->setVisible(false);
  const WorldBossData* data = gate();
  const ConfigData* config = BattleServices::current().config;
  if (data && config && data->checkRewardRedPoint(WorldBossData::rewardRows(*config), kitPlayerLevel())) point->setVisible(true);
}

// The fight button is not among the switched nodes and can still be tapped on a closed day, which
// is why tapFight tests the state itself.
void StrategyBossLayer::showWorldBoss(bool isOpen) {
  setShown(uimap_.find("Node_unOpen"), !isOpen);
  setShown(uimap_.find("Text_bossName_N"), isOpen);
  setShown(uimap_.find("Text_remainTime_N"), isOpen);
  setShown(uimap_.find("Node_boss"), isOpen);
}

void StrategyBossLayer::stopTimer() {
  // The handle is emptied before the timer is cancelled, so calling this again does nothing.
  if (timer_) unschedule(std::exchange(timer_, {}));
}

void StrategyBossLayer::initTimeHandle() {
  // Stops a running timer first; two at once would count the seconds down twice as fast.
  stopTimer();
  // On a day without a gate no timer is needed: the state is fixed and the closed look stays.
  if (WorldBossData::getTollgateType(weekday()) == 0) {
    openState_ = boss_gate::NotOpen;
    showWorldBoss(false);
    return;
  }
  if (QelInit::isRunning()) {
    const auto date = global::ServerTime().getDate();
    secondsLeft_ = static_cast<double>(boss_gate::secondsToDayEnd(date.hour, date.min, date.sec));
  }
  // Subtracting the real elapsed time keeps the count right when a tick comes late. The call with
  // 0 below sets the state and look at once instead of a second later.
  timer_ = schedule([this](float elapsed) { tick(elapsed); }, {.interval = 1, .realTime = true});
  tick(0);
}

void StrategyBossLayer::tick(float elapsed) {
  secondsLeft_ -= elapsed;
  // The cast drops the fraction, so 59.7 seconds are judged as 59.
  openState_ = boss_gate::openState(static_cast<std::int64_t>(secondsLeft_));
  // Closed is final for this run: the timer ends, while openState_ keeps the value for later taps.
  if (openState_ == boss_gate::Closed) {
    stopTimer();
  } else if (openState_ == boss_gate::Open) {
    if (WorldBossData* data = gate())
      if (engine::KeyValueStore* storage = BattleServices::current().storage) data->changePanelState(*storage, serverNow());
  }
  showWorldBoss(openState_ == boss_gate::Open);
}

void StrategyBossLayer::tapFight() {
  // The state comes before the attempts, so nobody is offered a purchase for a gate that is not
  // open.
  if (openState_ != boss_gate::Open) return MoveMessage::show(notOpenText(openState_));
  const WorldBossData* data = gate();
  if (data && data->getRemainsBattleTimes() < 1) return openBuyPrompt();
  startBattle();
}

void StrategyBossLayer::startBattle() {
  older_stage_kit::throughLineupEditor(
      *this,
      [] {
        // The stage id is read when the battle starts, not when the editor opens.
        if (const DyTollgate* tollgate = BattleServices::current().tollgate) older_stage_kit::startBattle(tollgate->current_tollgate_id);
      },
      // The gate may have closed while the lineup was chosen.
      [this] {
        if (openState_ == boss_gate::Open) return true;
        MoveMessage::show(notOpenText(openState_));
        return false;
      });
}

void StrategyBossLayer::openBuyPrompt() {
  const WorldBossData* data = gate();
  if (!data) return;
  const int bought = data->buy_times;
  // A limit of 5 with 2 bought leaves 3, and the price is looked up for purchase number 3.
  const int left = data->max_buy_times - bought;
  const Row price = kitDoubleRow("st_consume", kBossConsume, bought + 1);
  // Without a price for the next purchase there is nothing to offer.
  if (!price) return MoveMessage::show(kitText("strategyui", "lack_of_times"));
  const std::string text = fillText(kitText("strategyui", "buy_battle_times_string"),
                                    {price.integer("diamond"), static_cast<long long>(bought),
                                     static_cast<long long>(left)});
  // The callback copies both numbers, so it works with the counts the prompt displayed.
  Alert::show(kitText("strategyui", "buy_battle_times"), text, Alert::TYPE_YES_NO, [left, bought](std::optional<bool> yes) {
    // Closing the prompt without an answer counts as no.
    if (!yes.value_or(false)) return;
    // The prompt also opens when no purchases remain; the refusal then follows the yes, and no
    // request is sent.
    if (left < 1) return MoveMessage::show(kitText("strategyui", "lack_of_times"));
    pro_world_boss::CBuyWorldBossTimes request;
    // Carries the count before this purchase: with 2 bought it sends 2.
    request.set_times(bought);
    kitSend(game_cmd::CBuyWorldBossTimes, request);
  });
}

}  // namespace app

namespace app::strategy_modes {

void openWorldBoss(engine::Node& hub) {
  // The counters arrived again while the gate shows (a second tap, a re-entry): it redraws.
  if (auto* open = dynamic_cast<StrategyBossLayer*>(hub.childByName("StrategyBossLayer"))) {
    // The open screen is found by the name its constructor sets. Refreshing it keeps its timer
    // running and does not repeat the opening effect.
    open->updateContent();
    open->checkRedPoint();
    return;
  }
  hub.addChild(std::make_shared<StrategyBossLayer>());
}

}  // namespace app::strategy_modes
