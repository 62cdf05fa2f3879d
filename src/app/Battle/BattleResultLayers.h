#pragma once

// The screens the battle scene puts over a battle: victory, defeat and the pause popup.
#include "app/Battle/BattleFailLayer.h"
#include "app/Battle/BattlePauseLayer.h"
#include "app/Battle/BattleSuccessLayer.h"
