#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>
#include <memory>

namespace app {

// The maze's yes/no prompt with one check box: before a divination (its box switches the
// reminder off) and before an auto walk (its box makes the walk divine at forks). Ticking the
// box writes its flag at once, whatever the answer.
class LabyrinthAlertLayer : public UILayer {
 public:
  static constexpr int divination = 1;
  static constexpr int autoWalk = 2;

  LabyrinthAlertLayer(int kind, std::function<void(bool)> callback);
  static std::shared_ptr<LabyrinthAlertLayer> show(int kind, std::function<void(bool)> callback);
  int defaultZOrder() const override { return 30; }

  void setTicked(bool ticked);
  void answer(bool yes);

 private:
  int kind_;
  std::function<void(bool)> callback_;
  bool answered_ = false;
};

}  // namespace app
