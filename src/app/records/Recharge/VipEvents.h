#pragma once

namespace app {

// Sent when a VIP page closes (with whether the privilege page sent it); the recharge window
// hears it to come back.
inline constexpr const char* kExitVipEvent = "Message_OnExitVIP";

}  // namespace app
