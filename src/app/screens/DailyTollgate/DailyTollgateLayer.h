#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// One daily stage type: its eight degrees (cleared marks, the playable one selected, higher ones
// grey), the rewards of the selected degree, the tries left and the challenge.
class DailyTollgateLayer : public UILayer {
 public:
  static constexpr int kDegrees = 8;

  explicit DailyTollgateLayer(int type);
  static std::shared_ptr<DailyTollgateLayer> show(int type);

  int selected() const { return selected_; }
  int playable() const { return playable_; }
  void tapDegree(int degree);
  void changeSele(int degree);
  void challenge();
  void onEnter() override;

 private:
  int type_ = 1;
  int selected_ = 1;
  int playable_ = 1;
};

}  // namespace app
