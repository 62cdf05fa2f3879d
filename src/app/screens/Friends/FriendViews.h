#pragma once

namespace app {

// The friends window and the private letter as the roads of other features open them.
void registerFriendViews();

}  // namespace app
