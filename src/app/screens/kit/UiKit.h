#pragma once

#include "app/base/KitText.h"

#include "packages/net/TypedHandler.h"

#include <google/protobuf/message.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace app {

class DyDataManager;
class GuildBattleLink;
class Language;
struct GuildBattleLinkOptions;
struct RewardInfo;

// The finished chapter of the chapter tower, as the tower keeps it for its summary popup.
struct TowerChapterResult {
  std::int64_t tower_num = 0;
  std::int64_t star = 0;
  std::int64_t color_feather = 0;
  std::int64_t gold = 0;
  std::vector<RewardInfo> rewards;
};

// What the popups and cells of the kit need of the rest of the client. The client start fills
// it once; tests fill it with recorders. Every hook may stay empty: an empty hook does nothing
// and answers with nothing, so a popup never fails because a feature is missing.
struct UiKitServices {
  DyDataManager* model = nullptr;

  // Requests to the game server (through NetEngine in the client).
  std::function<void(std::uint32_t cmd, const google::protobuf::Message& msg, bool waiting)> send;
  // Registers the handler of a reply (named by its message, passed on as it is); the returned
  // function removes it again.
  using ReplyHandler = packages::net::NetBase::Handler;
  std::function<std::function<void()>(std::uint32_t cmd, ReplyHandler handler)> listen;
  // The text of a refused request's result code (the result-code display in the client).
  std::function<void(int ret)> showError;
  // A new link to the guild-battle server over the running game link (GuildBattleLink.h).
  std::function<std::unique_ptr<GuildBattleLink>(GuildBattleLinkOptions)> openGuildBattleLink;

  // Neighbouring features.
  std::function<void(std::int64_t itemId, int kind)> openGetWay;  // the where-to-get popup
  // The same popup for a growth page's material: a stage it leads to offers the way back to
  // the page of `returnId` (its navigation id).
  std::function<void(std::int64_t itemId, int kind, int returnId)> openGetWayBackTo;
  std::function<void(engine::Node& target, int guideNo, std::function<void()> onTouch)> showGuide;
  std::function<void()> payShowCheck;    // diamond picture confirm leading to recharge
  std::function<void()> payCheckToShow;  // the recharge screen (or its "closed" toast)
  std::function<int()> hiddenTriesBought;     // hidden-stage tries bought today
  std::function<void(std::int64_t stage)> hiddenTriesPurchased;  // a purchase the server accepted
  std::function<int()> guildActionPointsBought;  // war action points bought today
  std::function<std::optional<TowerChapterResult>()> towerAllRewards;
  std::function<void()> resetTowerAllRewards;
  std::function<std::int64_t()> towerFloorCount;  // floors of the finished chapter
};

UiKitServices& uiKit();

// Shortcuts over the client services, safe when they are not running (tests of single parts).
// The texts (kitText, kitItem) come from KitText.h.
void kitSound(const std::string& key);
void kitUISound(const std::string& name);
void kitEvent(std::string_view event);
// Registers an event handler for `target`; the returned function removes it.
std::function<void()> kitOnEvent(std::string_view event, const void* target, std::function<void()> handler);
// Registers a reply handler through the kit's link; the returned function removes it.
std::function<void()> kitOnReply(std::uint32_t cmd, UiKitServices::ReplyHandler handler);

namespace detail {
// The generated message class a reply handler takes: `const T*` is its one parameter.
template <class Member>
struct ReplyParameter;
template <class Lambda, class R, class T>
struct ReplyParameter<R (Lambda::*)(const T*) const> {
  using type = T;
};
template <class Lambda, class R, class T>
struct ReplyParameter<R (Lambda::*)(const T*)> {
  using type = T;
};
template <class F>
using ReplyMessage = typename ReplyParameter<decltype(&F::operator())>::type;
}  // namespace detail

// The typed registration: `kitOnReply(cmd, [](const pro_x::SFoo* reply) {...})` names the
// message from the handler's parameter (nullptr for an empty body), and the link refuses it
// when `cmd` carries another message.
template <class F>
  requires std::derived_from<detail::ReplyMessage<F>, google::protobuf::Message> &&
           (!std::same_as<detail::ReplyMessage<F>, google::protobuf::Message>)
std::function<void()> kitOnReply(std::uint32_t cmd, F handler) {
  using T = detail::ReplyMessage<F>;
  return kitOnReply(cmd, packages::net::typed<T>(std::function<void(const T*)>(std::move(handler))));
}
// The same with a member function of `owner` as the handler.
template <class Owner, class T>
  requires std::derived_from<T, google::protobuf::Message> && (!std::same_as<T, google::protobuf::Message>)
std::function<void()> kitOnReply(std::uint32_t cmd, Owner* owner, void (Owner::*handler)(const T* msg)) {
  return kitOnReply(cmd, [owner, handler](const T* msg) { (owner->*handler)(msg); });
}
// Shows the text of a refused request's result code.
void kitShowError(int ret);
// Adds a popup made by hand to the running scene; false when no scene runs.
bool addToRunningScene(const std::shared_ptr<engine::Node>& node, int z = 0);
// The z-order of a toast on `scene`: over every popup and window of the screen, however high
// it was put, and under the connection overlay, the tutorial and the message box.
int toastZOrder(const engine::Node& scene);
void kitSend(std::uint32_t cmd, const google::protobuf::Message& msg, bool waiting = true);

}  // namespace app
