#pragma once

#include "app/records/Dojo/DojoData.h"

namespace app {

// Registers the dojo scene by name and the home screen's road into it.
void registerDojoViews();

}  // namespace app
