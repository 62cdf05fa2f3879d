#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>

namespace app {

// The chairman's registration of the league for the war, offered during the sign-up phase.
// `callback(true)` once the server accepted the registration; `callback(false)` when it refused
// it or the player chose to register later. The popup closes in both cases.
class LeaguesEnter : public UILayer {
 public:
  explicit LeaguesEnter(std::function<void(bool registered)> callback);
  void onEnter() override;
  void OnExit();

 private:
  std::function<void(bool)> callback_;
};

}  // namespace app
