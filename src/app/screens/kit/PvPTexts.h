#pragma once

#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <string_view>

namespace app::pvp_texts {

// The vigor line of the battle modes that spend vigor: `Language.public.cur_Vigor`, the
// player's vigor, "/" and "init_vigor_limit".
void drawVigor(const UiMap& map, std::string_view name);

// The crit part of an amount of a result row: empty without a crit, otherwise "+", the crit
// bonus and the crit's name, in the crit's colour.
void drawCrit(const UiMap& map, std::string_view name, std::int64_t number, int critType);

}  // namespace app::pvp_texts
