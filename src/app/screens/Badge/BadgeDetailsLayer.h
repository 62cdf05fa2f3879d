#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The summed bonuses of every active badge level, by attribute, computed once when opened.
class BadgeDetailsLayer : public UILayer {
 public:
  BadgeDetailsLayer();
};

}  // namespace app
