#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The detail popup of a talent (layout "ChurchUIall/ChurchUIView_detail"): name, description,
// the effect at the current and the next level, and either the three costs or the condition
// that still blocks it. The level-up button tests, in order, the top level, the prerequisite,
// the two player levels, the first item, the talent item and the gold, and sends the request
// only when all hold; the popup then closes without waiting for the reply. Made once by the tab
// (standing beside it on the scene), then shown and hidden.
class ChurchGiftDetailLayer : public UILayer {
 public:
  ChurchGiftDetailLayer();

  void showWithEffect(int career, int index);
  void hideWithEffect();
  void updateTFDetail(int career, int index);
  void upgradeTFTouch();
  int career() const { return tf_career_; }

 private:
  int tf_career_ = 1;
};

}  // namespace app
