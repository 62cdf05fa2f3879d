#pragma once

#include "app/controllers/HandlerSet.h"
#include "app/records/Home/FriendLook.h"
#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"

#include <memory>

namespace app {

class HomeScene;
struct HomeServices;

// The friend visits of the home screen: the looks started by the friends screens (`lookAtFriend`,
// heard only while the home screen runs), and,
// on a friend's home, the friend's summary, the arrows to the previous and next friend, the
// visit, the sparring reply, the friend-mode marks and the sparring outcome.
class HomeVisits {
 public:
  static constexpr int kLookPriority = 1;

  HomeVisits(HomeScene& scene, UiMap& mainui, HomeServices& services);
  ~HomeVisits();

  // From the screen's entry to its exit: the look listener and the five reply handlers.
  void start();
  void stop();

  // The friend's home: panels, arrows, summary, head, worship value and the buttons.
  void layoutFriendMode();
  void SetPrestige();
  void updateRed();
  // The result of a sparring fight that just ended, shown once.
  void showSparringOutcome();

  FriendLook& look() { return look_; }

 private:
  void bindButtons();
  void lookAtIndex(int index);
  void sendVisit();
  void onVisit(std::int32_t ret, int addPrestige);
  int constant(std::string_view key) const;

  HomeScene& scene_;
  UiMap& mainui_;
  HomeServices& services_;
  FriendLook look_;
  std::unique_ptr<HandlerSet> handlers_;
  engine::ListenerRegistration lookListener_;
  int friendIndex_ = 0;
};

}  // namespace app
