#pragma once

#include "app/records/Friends/FriendInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// Text rules of the social screens (friends, mail, chat); they draw nothing.
namespace social {

// `text` without leading and trailing blanks (space, tab, line feed, vertical tab, form feed,
// carriage return); inner blanks stay.
std::string trimBlank(std::string_view text);

// "Online", or "Offline" with the number and unit of how long ago, on the server clock `now`.
std::string offlineText(const FriendInfo& info, std::int64_t now);

}  // namespace social
}  // namespace app
