#pragma once

namespace app {

// Registers the handbooks and the pet details popup by name (navigation 147 and 148).
void registerHandbookViews();

}  // namespace app
