#pragma once

#include "app/records/Strong/StrongRules.h"
#include "app/screens/kit/UILayer.h"

#include <array>
#include <memory>
#include <vector>

namespace app {

// The get-stronger guide: the growth of one battle pet measured against the targets of the
// player's level, one card per growth kind with a jump to its growth screen.
class StrongLayer : public UILayer {
 public:
  static constexpr int kPositions = 6;

  static std::shared_ptr<StrongLayer> show();
  StrongLayer();
  void onEnter() override;

  void OnClick(int position);
  void updatePet();
  // The jump of a card (the screen is left, the popup with it).
  int goTo(int kind);

  int selected() const { return selected_; }
  const std::vector<int>& kinds() const { return kinds_; }
  strong::Slot slotOf(int position) const;

 private:
  void drawHeads();
  void checkGuide();

  int selected_ = 1;
  std::vector<int> kinds_;
  std::array<UiMap, kPositions> heads_;
  engine::Node* firstCard_ = nullptr;
};

}  // namespace app
