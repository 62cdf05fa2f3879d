#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <map>
#include <optional>

namespace app {

// The dojo's pet picker (layout "DojoUIall/DojoUIView_servantPick"): every held pet, two to a
// row, strongest first, each with its head, name, level and exp bar; pets in training carry a
// mark and a stop button. Tapping a pet not in training chooses it for the slot at
// DojoData.practiceItemPos (changePracticeHero) and closes the picker at once; the close button
// fires updateDojoInfo. A stop sends CSetPractice with pet 0, whose reply the scene handles.
class DojoChooseServantLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 125;

  DojoChooseServantLayer();

  UiMap* cellOf(std::int64_t hero);
  void heroSelected(std::int64_t hero);
  void stopTraining(std::int64_t hero);
  void onEnterTransitionDidFinish() override;

 private:
  std::map<std::int64_t, UiMap> cells_;
  std::optional<std::int64_t> stopping_;
  std::int64_t first_ = 0;
};

}  // namespace app
