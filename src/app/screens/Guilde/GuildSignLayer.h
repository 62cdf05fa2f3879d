#pragma once

#include "app/screens/kit/UILayer.h"

#include <utility>

namespace app {

// The association's daily sign-in, shown as a meal: a tick gives energy and association coins
// set by the association's level, both doubled in a luxury-dinner week; the box shows the
// state's sign-in and cannot be unticked. On Sundays the coming week's luxury dinner can be
// opened (no position check on the client).
class GuildSignLayer : public UILayer {
 public:
  static constexpr long long kDinnerCoins = 10000;

  GuildSignLayer();
  void onEnter() override;

  // The two amounts: energy and coins of the level's row, times two in a luxury week; zero
  // without a row.
  static std::pair<long long, long long> amounts();
  void updateBtnState();
  void askSign();
  void tapDinner();

 private:
  void fillCells();
};

}  // namespace app
