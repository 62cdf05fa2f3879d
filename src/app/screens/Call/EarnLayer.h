#pragma once

#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UILayer.h"

#include <map>
#include <memory>
#include <string>

namespace app {

// The summon reveal: the rewards of the summoning state come up one cell after another (a pet
// opens its card and holds the next cell until the card is tapped), then the repeat, confirm and
// share buttons are free. Input stays locked while the cells come up; the lock comes back with
// the reveal, also when it is removed half-way.
class EarnLayer : public UILayer {
 public:
  static constexpr float TIME = 0.2f;
  static constexpr float SCHE_TIME = 0.2f;
  static constexpr float SCALE = 0.8f;

  EarnLayer();

  // Got-items: the labyrinth's chest rewards; confirm fires `GetItem` and closes.
  void mazeSotreBuySuccess();
  void okTouched();
  void sharePress();
  void checkGuide();

  bool complete() const { return complete_; }
  const std::string& shareText() const { return share_press_str_; }

  void onEnter() override;
  void onExit() override;

 private:
  void reveal();
  void goOn();
  void finish();
  void again();

  std::map<int, UiMap> reward_cells_;
  std::string share_press_str_;
  std::shared_ptr<TouchLock::Guard> lock_;
  bool started_ = false;
  bool complete_ = false;
  bool gotItems_ = false;
};

// A pet's card: name, aptitude, role, super skill and its model; a tap anywhere closes it and
// calls the opener back.
class EarnCardLayer : public UILayer {
 public:
  // The card alone, for a compose of the servant list: the opener then runs cardData.
  static constexpr int Type_CardOnly = 1;

  EarnCardLayer(std::int64_t heroId, std::function<void()> callback = {}, int type = 0);
  // Shows the card of what a compose summoned: a pet's as built, a master's (RW_MASTER) with
  // its name and portrait in place of the pet's.
  void cardData(int rewardType, std::int64_t itemId);

 private:
  std::function<void()> callback_;
  bool closed_ = false;
};

}  // namespace app
