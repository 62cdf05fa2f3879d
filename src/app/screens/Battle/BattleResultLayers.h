#pragma once

// The screens the battle scene puts over a battle: victory, defeat and the pause popup.
#include "app/screens/Battle/BattleFailLayer.h"
#include "app/screens/Battle/BattlePauseLayer.h"
#include "app/screens/Battle/BattleSuccessLayer.h"
