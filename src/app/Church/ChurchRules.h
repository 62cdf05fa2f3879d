#pragma once

#include "app/Church/DyChurch.h"

namespace app {

class ConfigData;

// The enhancement rules of st_career_growup (by career and level): a level's caps and the
// player level that enters it. A level without a row is beyond the career's top, so it can
// never be entered.
ChurchEnhanceRules churchEnhanceRules(const ConfigData& config);

}  // namespace app
