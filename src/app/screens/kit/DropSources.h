#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app::drop_sources {

// The places an item drops, by the `drop_type` of st_drop_show: 1 campaign stage, 2 daily
// stage, 3 mall, 4 robbing, 5 equipment shop, 6 tower shop, 7 awaken chest, 8 ball shop,
// 9 prestige shop, 10 pet shop, 11 courage shop, 12 the capsule machine's ten-draw, 13 the gold
// hand. How a source looks and where its go button leads is the same in every popup that
// lists sources.

// Its picture, "" for a type outside 1 to 13.
std::string picture(int type);
// The shop tab a shop source opens; nothing for a source that is no shop.
std::optional<int> shopTab(int type);
// Its description line: the stage's name for a campaign stage (the "any stage" text without
// one), the item's name for the daily stage, the mall and the prestige, pet and courage shops.
std::string description(int type, std::int64_t stage, const std::string& stageName, const std::string& itemName);

// The navigation jump of a source: a campaign stage (the map without one), the daily stages,
// robbing, the awaken chest and the capsule machine by their navigation ids (refused, with
// its toast, while the player's level has not opened them), a shop on its tab. False for a
// type that jumps nowhere (the gold hand, unknown types).
bool jump(int type, std::int64_t stage);

}  // namespace app::drop_sources
