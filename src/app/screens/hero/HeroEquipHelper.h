#pragma once

#include "app/screens/kit/UiMap.h"

#include <cstdint>

namespace app {

// The equipment cell of the information tab's six places (layout
// "HeroUIall/HeroUIView_itemButton"): a piece, dimmed while not worn, with one of three marks.
namespace HeroEquipHelper {

inline constexpr int plus_type_notget = 1;
inline constexpr int plus_type_chip = 2;
inline constexpr int plus_type_canequip = 3;

UiMap createOneCell();
// Wraps a placed cell: its put-on effect stopped (and stopping itself after each play).
UiMap initWithNode(const engine::NodePtr& node);
UiMap& init(UiMap& cell);
void setPlusBtn(UiMap& cell, int type);
void hidePlusBtn(UiMap& cell);
// Marks hidden, icon shown, count cleared; the picture, frame and background of the st_equip
// row when there is one.
void setEquip(UiMap& cell, std::int64_t equipId);
void setIconWork(UiMap& cell, bool isWork);

}  // namespace HeroEquipHelper

}  // namespace app
