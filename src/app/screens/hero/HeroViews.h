#pragma once

namespace app {

// Registers the servant and master list scene by name; navigation id 400 names it.
void registerHeroViews();

}  // namespace app
