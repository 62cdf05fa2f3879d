#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace packages::net {
class NetEngine;
}

namespace app {

class DyDataManager;
class FriendInteractionData;
class FriendsData;
class MyApp;

// What the home screen reads beyond the data singletons: the flags and records that other
// features keep (controllers, friends, leagues, activities, capsule machines). The client start
// installs it; an empty hook reads as "nothing waiting", so a feature not built yet shows no mark.
struct HomeServices {
  std::function<MyApp&()> app;
  DyDataManager* data = nullptr;
  packages::net::NetEngine* net = nullptr;

  using Flag = std::function<bool()>;
  Flag isIos;
  Flag taskRed;          // the task controller's red point
  std::function<void(bool)> setTaskRed;
  Flag mailReward;       // mail with a reward waiting
  Flag friendsRed;       // requests, vigor to collect, a friend to worship or visit, a city riot
  Flag leagueRed;
  Flag allPlayRed;       // the play modes of the adventure hub
  Flag starChest;        // an unclaimed star chest of the campaign
  Flag sevenDayFirst, sevenDaySecond;
  Flag leagueWarRed;
  Flag activityRed, signRed, limitRed;  // daily activities, deluxe sign-in, limited-time
  Flag freeDraw;         // the capsule machines' free draw, by the server clock
  Flag freeChest;        // the awaken chest's free draw
  Flag leagueWarOpen;    // the league war is open and the player is in a league
  std::function<bool(const std::vector<int>& types)> hasActivityOfType;
  // The kinds of the open limited-time activities, one per activity, for their introduction.
  std::function<std::vector<int>()> limitActivityKinds;
  // The phone side: push switches, the analytics account name and purchases, the logout.
  std::function<void(const std::string& type, bool on)> setPushState;
  std::function<void(const std::string& name)> setAccountName;
  std::function<void(const std::string& item, int number, double price)> onPurchase;
  std::function<void()> loginOut;
  // Friend mode: the visited friend's player id, 0 in the own home.
  std::function<std::int64_t()> visitedFriend;
  // The friend list and the visited-player record (null: no friends feature).
  FriendsData* friends = nullptr;
  FriendInteractionData* visiting = nullptr;

  static HomeServices& current();
  static void install(HomeServices services);
};

}  // namespace app
