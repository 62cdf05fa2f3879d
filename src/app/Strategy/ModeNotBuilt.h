#pragma once

#include "app/public/MoveMessage.h"
#include "app/public/UiKit.h"

namespace app::strategy_modes {

// A mode whose popup is not in the client yet says so instead of opening nothing.
inline void notBuilt() { MoveMessage::show(kitText("not_open")); }

}  // namespace app::strategy_modes
