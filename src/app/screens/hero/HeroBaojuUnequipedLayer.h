#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace app {

class CompoundLayer;

// The servant's treasure while it is not worn (layout "HeroUIall/HeroUIView_baoju_unEquip"):
// its cell, name and description, and the equip button when a copy is held, else the compose
// button (from player level 7), which slides the panel aside for an embedded compose panel.
// A tap outside the panel closes the popup at once.
class HeroBaojuUnequipedLayer : public UILayer {
 public:
  HeroBaojuUnequipedLayer(std::int64_t baojuId, std::function<void()> equip);

  void updateDetail(std::int64_t baojuId);
  void equipTouch();
  void compoundTouch();
  void onCompoundClose();
  CompoundLayer* compound() const { return compound_.get(); }

  void onEnter() override;

 private:
  std::int64_t baojuId_ = 0;
  std::function<void()> equip_;
  UiMap cell_;
  engine::Vec2 centre_;
  std::shared_ptr<CompoundLayer> compound_;
};

}  // namespace app
