#pragma once

#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace app {

class StrategyData;
struct StrikeRecord;

// The attackers popup: the player's own attackers (tab 1) or those the association's members
// shared (tab 2), each a cell with its time left of two hours, name, model, level and HP left,
// and its buttons by state (challenge, pursue, the roll that crushes a weak one, share); the
// crystals every battle and roll takes (up to five, one back every two hours, or from the
// crystal item) with their recovery countdown, the day's honour, and the store, the honour
// rewards and the association prompt. A battle is an attackers battle through the lineup
// editor. Records `MAP_TYPE_ASSAULT` while open; the tab and its list outlive it.
class AssaultLayer : public UILayer {
 public:
  static constexpr int kAssaultStore = 3;
  static constexpr int kChurchStore = 4;
  static constexpr float kPageSeconds = 0.2f;

  AssaultLayer();

  void addCrystal(bool askToBattle);
  void updateContent();
  void initScrollVeiwInfo();
  bool showRollState(int quality) const;
  void gotoGameUnionTip();
  void checkRewardRedPoint();
  void sharedStrikeCallback();
  void rollStrikeCallback(std::optional<std::int64_t> honor);
  void selectTab(int tab);
  void pageRight();
  void pageLeft();
  // The buttons of the cell of list index `index`.
  void challenge(std::size_t index, bool pursue);
  void roll(std::size_t index);
  void share(std::size_t index);

  int crystalCount() const { return crystal_count_; }
  std::size_t cellCount() const { return strikeMap_.size(); }
  UiMap& cell(std::size_t index) { return strikeMap_.at(index); }

 private:
  StrategyData* hub() const;
  void tickRecovery();
  void tickRemaining();
  void stopTimers();
  void drawCellButtons(std::size_t index);

  std::vector<UiMap> strikeMap_;
  struct Countdown {
    engine::Node* text;
    std::int64_t create_time;
  };
  std::vector<Countdown> monster_update_time_;
  int crystal_count_ = 0;
  engine::TimerHandle timeHandler1_{};
  engine::TimerHandle timeHandler2_{};
};

}  // namespace app
