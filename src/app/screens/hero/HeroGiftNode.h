#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <array>
#include <cstdint>

namespace app {

class HeroData;

// The talent panel of the servant detail layer (layout "HeroUIall/HeroUIView_gift"): the four
// switchable specials, each locked until the star that opens it (special i at star i + 1) and
// then active in its attack or its defence form. Choosing the other form's box sends
// CChangeSpecial; the chosen box cannot be cleared. At tutorial step 104 the pointer leads to
// special 1's defence form.
class HeroGiftNode : public engine::Node {
 public:
  static constexpr int kSpecials = 4;
  static constexpr int kGuideStep = 104;

  explicit HeroGiftNode(const HeroData& herodata);

  void updateUI(const HeroData& herodata);
  // Asks for form `type` (1 attack, 2 defence) of special `index` (1 to 4).
  void changGiftType(int index, int type);
  void checkGuide();
  UiMap& cell(int index) { return cells_[static_cast<std::size_t>(index - 1)]; }

  void onEnterTransitionDidFinish() override;

 private:
  void showForms(int index);

  std::int64_t heroId_ = 0;
  int specialChange_ = 0;
  UiMap uimap_;
  std::array<UiMap, kSpecials> cells_;
};

}  // namespace app
