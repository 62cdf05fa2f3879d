#pragma once

namespace app {

// Registers the treasure robbing hub by name, and its one-key prompt, rob tasks and truce items
// among the popups.
void registerRobViews();

}  // namespace app
