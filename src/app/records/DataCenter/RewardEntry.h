#pragma once

#include "app/records/DataCenter/RewardInfo.h"

namespace app {

// A reward entry of a reply: the reward entry the popups and toasts take. The records that keep
// a reply's rewards and the controllers that hand them to the popups share this one name.
using RewardEntry = RewardInfo;

}  // namespace app
