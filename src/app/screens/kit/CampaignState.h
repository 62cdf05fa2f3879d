#pragma once

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the campaign screens read of the running client: the stage store of the current game
// link, the player record, the stage texts and the tutorial step in force (0: none).
namespace app::campaign {

inline DyTollgate& records() { return *BattleServices::current().tollgate; }

inline RoleData* role() {
  DyDataManager* model = kitModel();
  return model != nullptr ? &model->roleData() : nullptr;
}

// The texts of the stage screens.
inline const std::string& tollgateText(std::string_view key) { return kitText("tollgate", key); }

inline double guideStep() { return role() != nullptr ? role()->player_info().guide : 0; }

}  // namespace app::campaign
