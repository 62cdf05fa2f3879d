#include "app/controllers/MailCallStrategyCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "packages/proto/GameCmd.h"
#include "pro_lottery.pb.h"
#include "pro_mail.pb.h"
#include "pro_strike.pb.h"

namespace app {

void MailCtrl::init() {
  handlers_.on<pro_mail::SNewMail>(game_cmd::SNewMail, [this](const pro_mail::SNewMail* msg) {
    std::any payload;
    if (msg) payload = std::shared_ptr<const pro_mail::SNewMail>(std::make_shared<pro_mail::SNewMail>(*msg));
    if (context_.hooks.dispatchCustom) context_.hooks.dispatchCustom("Message_AddNewMail", std::move(payload));
    has_reward = true;
    context_.events.DispichEvent(QelEvent::RedDot);
  });
}

void CallCtrl::init() {
  handlers_.on<pro_lottery::SLotteryData>(game_cmd::SLotteryData, [this](const pro_lottery::SLotteryData* reply) {
    if (!reply) return;
    msg = std::make_shared<pro_lottery::SLotteryData>(*reply);
    // The last chest entry; without one the previous chest stays.
    for (const auto& machine : msg->datas())
      if (machine.lottery_type() == 4) AwakenChestMsg = machine;
    context_.events.DispichEvent(QelEvent::LotteryDataChange);
    context_.events.DispichEvent(QelEvent::RedDot);
  });
}

void StrategyCtrl::init() {
  // One arrival, one announcement: a strategy-hub attacker (it comes with its arrival time) is
  // announced by the hub's appearance popup on the campaign map, a raider by the raiders' tip.
  handlers_.on<pro_strike::SAddStrike>(game_cmd::SAddStrike, [this](const pro_strike::SAddStrike* msg) {
    if (msg == nullptr) return;
    if (msg->strike_data().has_create_time()) {
      if (context_.hooks.strikeArrived) context_.hooks.strikeArrived(msg->strike_data());
    } else if (context_.hooks.setStrikeConfigId) {
      context_.hooks.setStrikeConfigId(msg->strike_data().config_id());
    }
  });
}

}  // namespace app
