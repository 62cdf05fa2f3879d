#pragma once

namespace app {

// Registers the play hub by name.
void registerOtherPKViews();

}  // namespace app
