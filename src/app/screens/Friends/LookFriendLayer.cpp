/*
 * Asks for one player's summary, draws the card when it arrives and closes it after a successful
 * remove, block or friend request. The constructor sends the query and registers the reply
 * handlers; init fills record_, which the buttons and later handlers rely on. Every closing path
 * goes through OnExit, which passes the outcome to the opener's callback.
 */
#include "app/screens/Friends/LookFriendLayer.h"

#include "app/base/ListenTo.h"
#include "app/base/TextFormat.h"
#include "app/records/Friends/FriendRecord.h"
#include "app/records/Friends/FriendsData.h"
#include "app/roads/SocialServices.h"
#include "app/screens/Friends/PrivateLetter.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend.pb.h"
#include "pro_rank.pb.h"

#include <memory>

namespace app {

using namespace social;

namespace {
FriendsData* friends() { return SocialServices::current().friends; }

}  // namespace

LookFriendLayer::LookFriendLayer(std::int64_t playerId, Closed callback)
    : UILayer(true), callback_(std::move(callback)) {
  setName("LookFriendLayer");
  pro_rank::CGetPlayerSimpleInfo msg;
  msg.set_player_id(playerId);
  kitSend(game_cmd::CGetPlayerSimpleInfo, msg);
  whileShown([this] {
    return kitOnReply(game_cmd::SGetPlayerSimpleInfo, [this](const pro_rank::SGetPlayerSimpleInfo* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      // A card whose player cannot be shown says why and goes, so the dim never locks the screen.
      if (ret != error_message::SUCCESS || !reply->has_info()) {
        kitShowError(ret);
        return OnExit(std::nullopt);
      }
      const auto& card = reply->info();
      FriendInfo info = cardRecord(card);
      info.last_offline = card.last_offline();
      info.give_vigor = 1;
      info.get_vigor = 1;
      init(info);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SFriendRemove, [this](const pro_friend::SFriendRemove* reply) {
      if (!reply || reply->ret() != error_message::SUCCESS) return;
      // FriendsData is changed before OnExit(true), because the callback may redraw from it at
      // once, as the friends window does.
      if (friends()) friends()->RemoveFriend(record_.player_id);
      OnExit(true);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SFriendBan, [this](const pro_friend::SFriendBan* reply) {
      if (!reply || reply->ret() != error_message::SUCCESS) return;
      // Blocking moves the player from one list to the other, using the record drawn on the card.
      if (friends()) {
        friends()->RemoveFriend(record_.player_id);
        friends()->AddBlockFriend(record_);
      }
      OnExit(true);
    });
  });
  // The result of a friend request arrives as a shared event, which the friends window listens to
  // as well.
  whileShown([this] { return listenTo("Message_Addfriend", [this](const engine::CustomEvent& e) { onAddFriendResult(e.payload); }); });
}

void LookFriendLayer::init(const FriendInfo& info) {
  record_ = info;
  drawn_ = true;
  auto& map = buildLayout("Haoyou/Node_friend_message");
  if (auto* holder = map.find("FileNode_friend_message")) {
    UiMap head = HeadUIHelper::initWithNode(holder->sharedPtr());
    if (info.hero_id != 0) HeadUIHelper::setStaticCell(head, info.hero_id);
  }
  if (auto* name = dynamic_cast<engine::Text*>(map.find("Text_friend_name_N"))) name->setString(info.name);
  fillLabel(map, "Text_lv_N", static_cast<long long>(info.level));
  fillLabel(map, "Text_power_N", static_cast<long long>(info.power));
  fillLabel(map, "Text_league_N", info.guild_name);
  // Fixed once at drawing time; the button labels and the tap handler below both follow this
  // value. Without friends data the card is in stranger mode.
  friendMode_ = friends() && friends()->IsHaveFriend(info.player_id);
  if (auto* label = dynamic_cast<engine::Text*>(map.find("Text_del")))
    label->setString(kitText("Friend", friendMode_ ? "DelFriend" : "AddFriend"));
  if (auto* block = map.find("Button_black")) block->setVisible(friendMode_);

  onRelease(map.find("Button_del"), true, [this] {
    if (friendMode_) {
      pro_friend::CFriendRemove msg;
      msg.set_player_id(record_.player_id);
      return kitSend(game_cmd::CFriendRemove, msg);
    }
    // The player may have become a friend since the card was drawn, so the list is checked again
    // before asking.
    if (friends() && friends()->IsHaveFriend(record_.player_id)) return MoveMessage::show(kitText("Friend", "HaveFriend"));
    pro_friend::CFriendRequest msg;
    // A friend request goes out by name, while removing and blocking use the id.
    msg.set_player_name(record_.name);
    kitSend(game_cmd::CFriendRequest, msg);
  });
  onRelease(map.find("Button_black"), true, [this] {
    pro_friend::CFriendBan msg;
    msg.set_player_id(record_.player_id);
    kitSend(game_cmd::CFriendBan, msg);
  });
  onRelease(map.find("Button_message"), true, [this] { addChild(std::make_shared<PrivateLetter>(record_.player_id), 10); });
  // A tap that no control of the card takes closes it.
  onRelease(this, true, [this] { OnExit(std::nullopt); });
  openEffect();
}

// A failure is shown and leaves the card open, so the player can try again.
void LookFriendLayer::onAddFriendResult(const std::any& payload) {
  const auto* reply = std::any_cast<std::shared_ptr<const pro_friend::SFriendRequest>>(&payload);
  const int ret = reply && *reply ? (*reply)->ret() : error_message::FAILUE;
  if (ret == error_message::SUCCESS) return OnExit(true);
  kitShowError(ret);
}

void LookFriendLayer::OnExit(std::optional<bool> updated) {
  // Moving the callback out first means a second call finds it empty and cannot report twice.
  Closed callback = std::move(callback_);
  callback_ = {};
  // Closing may release the last other owner, so this reference keeps the card alive until the
  // callback returns. shared_from_this needs a shared_ptr owner, so OnExit cannot be called from
  // the constructor.
  auto keep = std::static_pointer_cast<LookFriendLayer>(shared_from_this());
  close();
  if (callback) callback(updated);
}

}  // namespace app
