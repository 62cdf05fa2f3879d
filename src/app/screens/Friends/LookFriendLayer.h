#pragma once

#include "app/records/Friends/FriendInfo.h"
#include "app/screens/kit/UILayer.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>

namespace app {

// The player card: another player's summary as the server reports it, with add or remove,
// block and a private letter. Friend mode (remove, block) when he is a friend when the card is
// drawn, stranger mode (add) otherwise. The callback runs once, when the card closes: with true
// after a successful remove, block or friend request, with nothing otherwise.
class LookFriendLayer : public UILayer {
 public:
  using Closed = std::function<void(std::optional<bool> updated)>;

  // Asks the server for the player's card at once; the card stays an empty dim until it comes.
  LookFriendLayer(std::int64_t playerId, Closed callback = {});

  void OnExit(std::optional<bool> updated);
  bool friendMode() const { return friendMode_; }
  const FriendInfo& record() const { return record_; }

 private:
  void init(const FriendInfo& info);
  void onAddFriendResult(const std::any& payload);

  Closed callback_;
  FriendInfo record_;
  bool drawn_ = false;
  bool friendMode_ = false;
};

}  // namespace app
