#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>

namespace app {

class HeroData;

// The card panel of the servant detail layer (layout "HeroUIall/HeroUIView_card"): the card
// picture seen through the mask's shape, the servant's voice, and a tap that turns the card
// into a full-screen landscape view (closed by a tap once it has turned).
class HeroCardNode : public engine::Node {
 public:
  static constexpr float kTurnSeconds = 0.5f;

  explicit HeroCardNode(const HeroData& herodata);
  void updateUI(const HeroData& herodata);
  void showFullCard();
  UiMap& uimap() { return uimap_; }

 private:
  UiMap uimap_;
  std::int64_t heroId_ = 0;
  std::string picture_;
};

// The attribute panel (layout "HeroUIall/HeroUIView_servantIllustrate"): the description, the
// career line and 21 attribute lines in a scroll view.
class HeroAttrNode : public engine::Node {
 public:
  static constexpr int kLines = 22;
  static constexpr float kLineHeight = 27;

  explicit HeroAttrNode(const HeroData& herodata);
  void updateUI(const HeroData& herodata);
  // The text of line i (0 the career, 1 to 21 the attributes).
  std::string line(int i) const;

 private:
  std::shared_ptr<engine::Node> crateAttrCell(const std::string& txt);

  UiMap uimap_;
  std::vector<std::shared_ptr<engine::Node>> lines_;
};

}  // namespace app
