#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>

namespace app {

class HeroData;
class HeroRuneLeftNode;

// The right rune panel of the servant detail layer (layout "HeroUIall/HeroUIView_fuwen_right"):
// the four small runes and the core rune with their levels over their caps. A tap picks a rune,
// which the bound left panel then shows; a level gained plays that rune's effect.
class HeroRuneRightNode : public engine::Node {
 public:
  static constexpr int kRunes = 5;

  HeroRuneRightNode(const HeroData& herodata, HeroRuneLeftNode& leftRune);

  void updateUI(const HeroData& herodata);
  void updateRuneLeft(int pos);
  void showUpgardeEffect(int index);
  int picked() const { return picked_; }
  UiMap& uimap() { return uimap_; }

 private:
  UiMap uimap_;
  HeroRuneLeftNode& left_;
  std::int64_t heroId_ = 0;
  int picked_ = 1;
};

}  // namespace app
