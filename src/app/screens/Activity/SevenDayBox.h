#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The preview of a carnival chest not yet reached: its rewards (empty slots leave no gap), its
// name and the finished missions against its threshold. A touch anywhere closes it.
class SevenDayBox : public UILayer {
 public:
  static constexpr int kCells = 4;
  SevenDayBox(int rowId, int chest, int finished);
};

}  // namespace app
