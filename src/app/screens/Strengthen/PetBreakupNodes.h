#pragma once

#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>

namespace app {

// Tab 3 of the pet growth scene: the next breakthrough step's costs (gold, materials, copies),
// the attributes before and after, the trait it unlocks, and CHeroBreakup.
class breakupPetNode : public engine::Node {
 public:
  breakupPetNode();
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  // The tutorial's breakthrough steps: the hand on the breakthrough button.
  void checkGuide();
  void onExit() override;

  void update();
  // The checks of a step, each refusal shown as its toast or popup; true when it may be sent.
  bool isCanBreakup() const;
  void Onbreakup();
  UiMap& ui() { return ui_; }

  // The distance between two cost cells; the copies cell takes the place after the shown materials.
  static constexpr float kCellStep = 81.0f;

 private:
  void placeCopiesCell(int shownMaterials);

  UiMap ui_;
  WhileShown handlers_;
};

// Tab 4: the pet's description, its partner and its three skills. It sends nothing.
class mapPetNode : public engine::Node {
 public:
  mapPetNode();
  void update();
  UiMap& ui() { return ui_; }

 private:
  UiMap ui_;
  std::int64_t shownPet_ = 0;      // static ids of the two heads as last drawn
  std::int64_t shownPartner_ = 0;
};

}  // namespace app
