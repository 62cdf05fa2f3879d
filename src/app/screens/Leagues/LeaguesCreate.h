#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>
#include <string>

namespace app {

// Creating a league (with its icon) or, for the chairman, renaming it. The costs shown are the
// client's fixed numbers; the server charges and decides.
class LeaguesCreate : public UILayer {
 public:
  static constexpr int kCreateDiamonds = 500;
  static constexpr int kRenameDiamonds = 100;
  LeaguesCreate(std::function<void()> done, bool rename);
  void onEnter() override;

  void confirm();
  int icon() const { return icon_; }
  void setIcon(int icon);
  // The dialog's tap outside its controls: tells the opener while the player is in a league.
  void OnExit();
  // The cancel button: goes without telling anyone.
  void cancel();

 private:
  std::string typedName() const;
  std::function<void()> done_;
  bool rename_ = false;
  int icon_ = 1;
};

}  // namespace app
