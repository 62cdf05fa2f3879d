#pragma once

namespace app {

// Registers the bag screens under their view names.
void registerBagViews();

}  // namespace app
