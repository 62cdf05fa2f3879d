#pragma once

namespace app {

// Registers the elite stages' screen by its name.
void registerEliteViews();

}  // namespace app
