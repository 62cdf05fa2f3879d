#pragma once

#include <memory>
#include <string_view>

namespace pro_player {
class SPaySuccess;
}

namespace app {

// Custom engine events the pay controller posts for the screens that are open.
namespace pay_notice {
// A purchase was credited and written into the records; payload PayCredited (its `msg` is the
// whole push).
inline constexpr std::string_view OnVIPLevel = "Message_OnVIPLevel";
// The claim of a card's diamonds was answered and applied; payload CardClaimed.
inline constexpr std::string_view CardClaimed = "Message_CardClaimed";
// The first-recharge gift's claim was answered and applied; payload int, the result code.
inline constexpr std::string_view FirstPayClaimed = "Message_FirstPayClaimed";
}  // namespace pay_notice

struct PayCredited {
  std::shared_ptr<const pro_player::SPaySuccess> msg;
  int timesBefore = 0;  // purchases of the product before this one
};

struct CardClaimed {
  int productId = 0;
  int ret = 0;
};

}  // namespace app
