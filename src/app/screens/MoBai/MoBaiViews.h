#pragma once

namespace app {

// The lineup view with worship (navigation "MoBaiLayer" on a friend's home) and the friend list
// over a friend's home (its road).
void registerMoBaiViews();

}  // namespace app
