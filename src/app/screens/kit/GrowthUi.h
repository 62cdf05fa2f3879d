#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

class DyDataManager;

// Small pieces the growth screens share.
// The where-to-get popup for gold, opened when a step costs more gold than the player holds.
void openGetWayForGold();
// Green when met, red otherwise.
engine::Color3B meetColor(bool met);
// Label and value of attribute 1 (attack), 2 (defence) or 3 (HP).
std::string attrLabel(int index);
// A growth tab's effect node shown for one play of its effect, then hidden again (the effects
// have no art of their own; one play lasts as long as a stand-in movement).
constexpr float kGrowthEffectSeconds = 1.0f;
void playEffectOnce(engine::Node* effect);

// Handlers registered while a node is on screen; undone all at once.
class WhileShown {
 public:
  ~WhileShown() { clear(); }
  void add(std::function<void()> undo) {
    if (undo) undo_.push_back(std::move(undo));
  }
  void clear() {
    for (auto& undo : undo_) undo();
    undo_.clear();
  }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
