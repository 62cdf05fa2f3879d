#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// Add by name: the typed name goes to the server as it is (an empty one too); the friends
// window closes this popup when the request succeeds.
class AddFriendLayer : public UILayer {
 public:
  AddFriendLayer();
  void OnExit();
};

}  // namespace app
