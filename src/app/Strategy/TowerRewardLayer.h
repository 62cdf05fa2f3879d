#pragma once

// The reward popup lives beside the sweep popup that shares its tower rules.
#include "app/Strategy/TowerMopUpLayer.h"
