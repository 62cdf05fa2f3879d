#pragma once

#include "app/records/Friends/FriendInfo.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

// The recommended players: one row per player in the server's order, each with an add button;
// the refresh asks the server for a new list. It lives on top of the friends window, which
// refills it from the replies.
class RecommendFriend : public UILayer {
 public:
  explicit RecommendFriend(const std::vector<FriendInfo>& list);

  void UpDataScroll(const std::vector<FriendInfo>& list);
  void OnExit();
  // The player whose add button was tapped last, if any.
  std::optional<std::int64_t> requested() const { return requested_; }
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  std::optional<std::int64_t> requested_;
  std::vector<UiMap> rows_;
};

}  // namespace app
