#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>

namespace app {

class HeroData;

// The worn treasure of a servant (layout "HeroUIall/HeroUIView_baoju_equiped"): its cell, name
// and description, strengthen and refine levels with the bonuses they give. A tap outside the
// panel or on confirm closes it.
class HeroBaojuEquipedLayer : public UILayer {
 public:
  explicit HeroBaojuEquipedLayer(std::int64_t heroId);

  void updateUI(const HeroData& herodata);

 private:
  UiMap cell_;
};

}  // namespace app
