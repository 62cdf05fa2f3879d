#pragma once

#include "app/screens/kit/UILayer.h"

#include <vector>

namespace app {

// The stages of one legend lair, top to bottom: story stages are played once, the boss stage
// closes the lair; a stage opens when the one before it is won.
class TollgateLevelLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 129;

  explicit TollgateLevelLayer(int lair);

  // A locked stage toasts; an open one opens its dialog on the running scene and the picker closes.
  void openTollgate(int stage);
  void tapRow(int stage);
  UiMap& row(int stage);
  void close();

 private:
  int first_ = 0;
  int boss_ = 0;
  std::vector<UiMap> rows_;
};

}  // namespace app
