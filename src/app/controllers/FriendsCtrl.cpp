/*
 * Applies the server's friend messages to FriendsData and passes news on to the open screens. Full
 * lists replace what is stored, while notifications add single entries and drop those already
 * known. The stored data is changed before any event goes out, so listeners find it up to date.
 * Opening the screen takes a round trip: SendMsg remembers the wanted type and asks for the red
 * points, and their reply leads to openByType.
 */
#include "app/controllers/FriendsCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendRecord.h"
#include "app/records/Friends/FriendsData.h"
#include "engine/base/Log.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend.pb.h"

#include <algorithm>
#include <memory>
#include <string>

namespace app {

namespace {

// Adds the three red-point flags to the basic record. Only the friend list uses it; blocked
// players, applicants and newly added friends go through friendRecord alone.
FriendInfo fullRecord(const pro_friend::FriendEntry& entry) {
  FriendInfo info = friendRecord(entry);
  info.friend_can_cult = entry.friend_can_cult();
  info.is_city_riot = entry.fight_back_have_city_riot();
  info.friend_can_visit = entry.friend_can_visit();
  return info;
}

// A record without the vigor field counts as having no gift.
bool giftWaits(const FriendInfo& info) { return info.get_vigor.value_or(0) > 0; }

}  // namespace

void FriendsCtrl::init() {
  handlers_.on<pro_friend::SFriendList>(game_cmd::SFriendList, [this](const pro_friend::SFriendList* msg) {
    if (!msg) return;
    std::vector<FriendInfo> list, blocked;
    for (const auto& entry : msg->friends()) list.push_back(fullRecord(entry));
    for (const auto& entry : msg->black_list()) blocked.push_back(friendRecord(entry));
    // Friends, blocked players and the vigor count are handed over in one call, so they always
    // come from the same reply.
    friends_.SetFriendLists(std::move(list), std::move(blocked), msg->get_vigor_num());
  });
  handlers_.on<pro_friend::SFriendRequestList>(game_cmd::SFriendRequestList,
                                               [this](const pro_friend::SFriendRequestList* msg) {
    if (!msg) return;
    std::vector<FriendInfo> requests;
    for (const auto& entry : msg->friends()) {
      const auto id = entry.player_info().player_id();
      // Repeated applicants are dropped and the first entry stays: ids 7, 9, 7 give a list of 7
      // and 9.
      if (std::none_of(requests.begin(), requests.end(), [id](const FriendInfo& f) { return f.player_id == id; }))
        requests.push_back(friendRecord(entry));
    }
    friends_.SetApplicationList(std::move(requests));
  });
  handlers_.on<pro_friend::SFriendAddNotify>(game_cmd::SFriendAddNotify, [this](const pro_friend::SFriendAddNotify* msg) {
    if (!msg || msg->friends_size() == 0) return;
    const std::int64_t id = msg->player_id();
    // The player's own id and known friends are ignored, so a repeated notification neither adds a
    // second entry nor raises the event again.
    if (id == context_.data.roleData().player_info().player_id || friends_.IsHaveFriend(id)) return;
    FriendInfo info = friendRecord(msg->friends(0));
    friends_.AddFriend(info);
    if (giftWaits(info)) friends_.AddVigorList(info);
    // std::any stores a copy under its exact type, so a listener has to cast to the PlayerCard
    // type and not to a FriendInfo.
    if (context_.hooks.dispatchCustom) context_.hooks.dispatchCustom("Message_AddNewPlayer", msg->friends(0).player_info());
  });
  handlers_.on<pro_friend::SFriendGiveVigorNotify>(game_cmd::SFriendGiveVigorNotify,
                                                   [this](const pro_friend::SFriendGiveVigorNotify* msg) {
    if (!msg) return;
    // This check must come first: its success is what allows the result of friendById to be
    // dereferenced below.
    if (!friends_.GiftArrived(msg->player_id()))
      return engine::logInfo("vigor gift from a player who is no friend: " + std::to_string(msg->player_id()));
    const FriendInfo copy = *friends_.friendById(msg->player_id());
    if (context_.hooks.dispatchCustom) context_.hooks.dispatchCustom("Message_FriendGiveVigorNotify", copy);
    context_.events.DispichEvent(QelEvent::RedDot);
  });
  handlers_.on<pro_friend::SFriendRequestNotify>(game_cmd::SFriendRequestNotify,
                                                 [this](const pro_friend::SFriendRequestNotify* msg) {
    // The size check guards friends(0), and a second request from the same player ends here
    // without an event.
    if (!msg || msg->friends_size() == 0 || friends_.IsHaveApplication(msg->player_id())) return;
    friends_.AddApplicationList(friendRecord(msg->friends(0)));
    if (context_.hooks.dispatchCustom)
      context_.hooks.dispatchCustom("Message_FriendRequestNotify", msg->friends(0).player_info());
    context_.events.DispichEvent(QelEvent::RedDot);
  });
  handlers_.on<pro_friend::SFriendRequest>(game_cmd::SFriendRequest, [this](const pro_friend::SFriendRequest* msg) {
    // The pointer is declared with a const message because std::any matches types exactly: a
    // listener casting to the const form would not find a non-const pointer. The message is copied
    // so that listeners may keep it after the handler returns.
    std::shared_ptr<const pro_friend::SFriendRequest> kept;
    if (msg) kept = std::make_shared<pro_friend::SFriendRequest>(*msg);
    if (context_.hooks.dispatchCustom) context_.hooks.dispatchCustom("Message_Addfriend", kept);
  });
  handlers_.on<pro_friend::SFriendHaveRedPoint>(game_cmd::SFriendHaveRedPoint,
                                                [this](const pro_friend::SFriendHaveRedPoint* msg) {
    if (msg)
      for (const auto& point : msg->friend_red_point())
        if (!friends_.SetAllRedPoint(point.friend_id(), point.fight_back_have_city_riot(), point.friend_can_cult(),
                                     point.friend_can_visit()))
          engine::logInfo("red points of a player who is no friend: " + std::to_string(point.friend_id()));
    // Comes after the flags are stored, so the screen opens with fresh red points. A reply without
    // a body still opens it.
    openByType();
  });
}

void FriendsCtrl::SendMsg(int type) {
  // Set before sending, because the reply handler reads it to choose the tab.
  _type = type;
  context_.net.sendMessage(game_cmd::CFriendHaveRedPoint, nullptr, true);
}

void FriendsCtrl::openByType() {
  // Nothing opens if the red points arrive before any SendMsg, and a type other than the two below
  // opens nothing either.
  if (!_type || !openFriendLayer) return;
  if (*_type == kFriendsLayer) openFriendLayer(1, 2);
  else if (*_type == kFriendsList) openFriendLayer(2, 1);
}

}  // namespace app
