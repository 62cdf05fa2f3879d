#pragma once

namespace app {

// Registers the get-stronger guide by name (navigation 150).
void registerStrongViews();

}  // namespace app
