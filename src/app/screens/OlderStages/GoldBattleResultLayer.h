#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>

namespace app {

// The end of a gold-stage attempt: the damage dealt, the gold it is worth and the lineup's
// master; the confirm button leaves the battle.
class GoldBattleResultLayer : public UILayer {
 public:
  explicit GoldBattleResultLayer(std::int64_t hurt);
};

}  // namespace app
