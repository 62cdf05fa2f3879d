#pragma once

namespace app {

// Registers the draw screens under their view names.
void registerCallViews();

}  // namespace app
