#pragma once

#include <variant>

namespace pro_signin {
class SGetSignReward;
}
namespace pro_dine {
class SHaveLunch;
class SHaveSupper;
class SHaveMidnightSnack;
}  // namespace pro_dine
namespace pro_player {
class SPackCodeReward;
}
namespace pro_shop {
class SBuyFund;
class SFetchFundReward;
}  // namespace pro_shop
namespace pro_buy_gold {
class SBuyGold;
class SGetBuyGoldReward;
}  // namespace pro_buy_gold
namespace pro_active_super_sign_in {
class SFetchSuperSignInReward;
}
namespace pro_active_pay_discount {
class SBuyPayDiscountItem;
}
namespace pro_active_pay_addup_reward {
class SFetchPayAddupRewardReward;
class SFetchPayAddupReward;
}  // namespace pro_active_pay_addup_reward
namespace pro_active_vip_daily_pack {
class SFetchVipDailyPackReward;
}
namespace pro_active_level_pack {
class SGetActiveLevelPack;
}
namespace pro_active_login_addup {
class SFetchLoginAddupReward;
}
namespace pro_active_exchange {
class SExchange;
}
namespace pro_active_payonce {
class SFetchPayOnceReward;
}
namespace pro_active_pay_continue {
class SFetchPayContinueReward;
}
namespace pro_active_doublecard {
class SFetchDoubleCardReward;
}
namespace pro_active_mission {
class SFetchActiveMissionReward;
}

namespace app {

// One claim reply the activity window hands to its page: its result code and the message, of
// one of the classes the window listens to. A page that reads a field asks for its class with
// as<T>(); a page that needs only the code reads ret().
class ActivityReply {
 public:
  using Message = std::variant<
      const pro_signin::SGetSignReward*, const pro_dine::SHaveLunch*, const pro_dine::SHaveSupper*,
      const pro_dine::SHaveMidnightSnack*, const pro_player::SPackCodeReward*, const pro_shop::SBuyFund*,
      const pro_shop::SFetchFundReward*, const pro_buy_gold::SBuyGold*, const pro_buy_gold::SGetBuyGoldReward*,
      const pro_active_super_sign_in::SFetchSuperSignInReward*, const pro_active_pay_discount::SBuyPayDiscountItem*,
      const pro_active_pay_addup_reward::SFetchPayAddupRewardReward*,
      const pro_active_vip_daily_pack::SFetchVipDailyPackReward*, const pro_active_level_pack::SGetActiveLevelPack*,
      const pro_active_login_addup::SFetchLoginAddupReward*, const pro_active_exchange::SExchange*,
      const pro_active_payonce::SFetchPayOnceReward*, const pro_active_pay_addup_reward::SFetchPayAddupReward*,
      const pro_active_pay_continue::SFetchPayContinueReward*, const pro_active_doublecard::SFetchDoubleCardReward*,
      const pro_active_mission::SFetchActiveMissionReward*>;

  // The message must outlive the reply (the page reads it while it handles it). Implicit, so
  // that a page is handed a reply message as it is.
  template <class T>
  ActivityReply(const T& msg) : ret_(msg.ret()), message_(&msg) {}

  int ret() const { return ret_; }
  template <class T>
  const T* as() const {
    const auto* held = std::get_if<const T*>(&message_);
    return held ? *held : nullptr;
  }

 private:
  int ret_;
  Message message_;
};

}  // namespace app
