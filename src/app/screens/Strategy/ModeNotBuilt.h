#pragma once

#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

namespace app::strategy_modes {

// A mode whose popup is not in the client yet says so instead of opening nothing.
inline void notBuilt() { MoveMessage::show(kitText("not_open")); }

}  // namespace app::strategy_modes
