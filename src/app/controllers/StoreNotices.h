#pragma once

#include <string_view>

namespace app {

// Custom engine events the shop controller posts for the open shop screens.
namespace store_notice {
// A purchase was refused (its code already shown); payload int, the result code.
inline constexpr std::string_view BuyRefused = "Message_ShopBuyRefused";
}  // namespace store_notice

}  // namespace app
