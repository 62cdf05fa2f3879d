#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

#include <functional>
#include <optional>

namespace app {

class FriendsData;

// Keeps the friend lists in step with the server and opens the friends screen. Custom events
// for the open friends screens: "Message_AddNewPlayer" and "Message_FriendRequestNotify" carry
// the entry's pro_common::PlayerCard, "Message_FriendGiveVigorNotify" the FriendInfo of the
// giver, "Message_Addfriend" a std::shared_ptr<const pro_friend::SFriendRequest> (empty without
// a body).
class FriendsCtrl : public Controller {
 public:
  static constexpr int kFriendsLayer = 152;  // the friends tab, vigor in giving mode
  static constexpr int kFriendsList = 115;   // the vigor tab in receiving mode

  FriendsCtrl(ControllerContext& context, FriendsData& friends)
      : context_(context), friends_(friends), handlers_(context.net) {}
  std::string_view name() const override { return "FriendsCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

  // Refreshes the friends' red points, then opens the screen that `type` names.
  void SendMsg(int type);

  // Opens the friends screen on a tab (1 friends, 2 vigor) in a vigor mode (1 receive, 2 give).
  std::function<void(int tab, int vigorMode)> openFriendLayer;

  std::optional<int> _type;

 private:
  void openByType();

  ControllerContext& context_;
  FriendsData& friends_;
  HandlerSet handlers_;
};

}  // namespace app
