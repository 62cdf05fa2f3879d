#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>

namespace app {

// Picks one of the four league icons; the confirm button hands the choice over.
class LeaguesSelectIcon : public UILayer {
 public:
  static constexpr int kIcons = 4;
  explicit LeaguesSelectIcon(std::function<void(int icon)> chosen);
  int choice() const { return choice_; }

 private:
  std::function<void(int)> chosen_;
  int choice_ = 0;
};

}  // namespace app
