#pragma once

#include "app/records/Friends/FriendInfo.h"

#include <array>
#include <cstdint>
#include <functional>

namespace pro_friend {
class SFriendGetDetail;
}
namespace pro_friend_visit {
class SFriendVisitData;
class SFriendCultHeroData;
}

namespace app {

class FriendInteractionData;

// Loads a friend's home: three requests (today's counters, the lineup's worship states, the
// lineup's slots) whose replies fill the visited-player record; once all three replies of the
// look are in, the home screen is entered anew and opens as that friend's home.
//
// Each look counts its own replies. A look started while another one still waits takes over:
// the replies still owed to the older one are recognised by their order (one connection keeps
// the order of requests and replies of each kind) and dropped, so they can neither fill the
// record nor complete the newer look. A refused counters or slots reply abandons the look with
// the server's error; its remaining replies are dropped as well.
class FriendLook {
 public:
  struct Effects {
    std::function<void(std::int64_t friendId)> sendRequests;  // the three requests, in order
    std::function<void()> lookDone;                           // all three replies are in
    std::function<void(std::int32_t ret)> lookFailed;
  };

  FriendLook(FriendInteractionData& record, Effects effects) : record_(record), effects_(std::move(effects)) {}

  void look(const FriendInfo& friendInfo);
  void onVisitData(const pro_friend_visit::SFriendVisitData& reply);
  void onCultHeroData(const pro_friend_visit::SFriendCultHeroData& reply);
  void onDetail(const pro_friend::SFriendGetDetail& reply);

  bool waiting() const { return active_; }
  int acceptedReplies() const { return accepted_; }

 private:
  enum Reply { kVisitData = 0, kCultHeroData = 1, kDetail = 2 };
  // True when the reply answers the current look (and marks it answered).
  bool forCurrentLook(Reply kind);
  void counted();
  void abandon(std::int32_t ret);

  FriendInteractionData& record_;
  Effects effects_;
  FriendInfo looked_;
  bool active_ = false;
  int accepted_ = 0;
  std::array<bool, 3> owed_{};        // replies the current look still waits for
  std::array<int, 3> staleOwed_{};    // replies still owed to older looks
};

}  // namespace app
