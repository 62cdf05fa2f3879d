#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace app {

// Tab 6's sign-up panel of a registered league during the sign-up phase: the players signed up,
// in fighting order, and the button by which the player signs up (state 0) or refreshes the
// lineup registered (state 1). It redraws on "Message_UpDataPlayerList".
class LeaguesWaitSign {
 public:
  static constexpr const char* kName = "LeaguesWaitSign";
  engine::NodePtr create();
  // 0 sign up, 1 update; other values change nothing.
  void SetSignUpAndUpData(int state);
  void setData();
  void UpDataRedPoint();
  // Empties the list and stops listening.
  void OnExit();

  int state() const { return state_; }
  UiMap& map() { return map_; }
  std::vector<UiMap>& rows() { return rows_; }

 private:
  UiMap map_;
  std::vector<UiMap> rows_;
  int state_ = 0;
  engine::ListenerRegistration listPlayers_;
};

}  // namespace app
