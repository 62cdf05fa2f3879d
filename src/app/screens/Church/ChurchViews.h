#pragma once

#include "app/records/Church/DyChurch.h"

namespace app {

// Registers the church scene by name and the road into it.
void registerChurchViews();

}  // namespace app
