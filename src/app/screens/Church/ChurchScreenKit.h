#pragma once

#include "app/records/Church/ChurchRules.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include <cstdint>
#include <string>
#include <string_view>

// What every church screen reads: the running services, the church's texts, the player's level
// and the number of an item held (0 before the player's data is there).
namespace app::church_screen_kit {

inline ChurchServices& services() { return ChurchServices::current(); }

inline const std::string& churchText(std::string_view key) { return kitText("churchui", key); }

inline int playerLevel() {
  DyDataManager* data = services().data;
  return data ? data->roleData().player_info().level : 0;
}

inline std::int64_t held(std::int64_t item) {
  DyDataManager* data = services().data;
  return data ? ChurchRules::held(*data, item) : 0;
}

// The red dot of a tab or a cell.
inline constexpr const char* kRedDot = "Sprite_redDot";

}  // namespace app::church_screen_kit
