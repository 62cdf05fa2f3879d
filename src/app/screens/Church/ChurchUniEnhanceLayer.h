#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The union popup of the enhancement tab (layout "ChurchUIall/ChurchUIView_lianheqianghua"): the
// union level L and L + 1 with the damage increase and reduction of each. Made once by the tab
// (standing beside it on the scene), then shown and hidden; a touch outside its panel hides it.
class ChurchUniEnhanceLayer : public UILayer {
 public:
  ChurchUniEnhanceLayer();

  void show();
  void hide();
  void fill();
};

}  // namespace app
