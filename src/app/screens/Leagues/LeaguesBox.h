#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// A donation chest's contents and how far the day's progress is from opening it; a tap anywhere
// closes it.
class LeaguesBox : public UILayer {
 public:
  static constexpr int kCells = 4;
  LeaguesBox(int guildLevel, int chest, int progress);
};

}  // namespace app
