#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// A request the data model sends to the game server, by message name with its fields.
struct OutgoingRequest {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> fields;
  bool waiting = true;  // shows the waiting overlay until a reply arrives
};

// Flags that features outside the data model keep and the server's red-point reports set.
enum class FeatureFlag {
  SevenDayFirst,        // SevenDayCtrl have_red_point_1 (and have_red_type 1)
  SevenDaySecond,       // SevenDayCtrl have_red_point_2 (and have_red_type 2)
  Mission,              // TaskCtrl have_red_point
  PermanentActive,      // ActivityData _have_red_point_1
  SuperSignIn,          // ActivityData _have_red_point_2
  LimitedTimeActive,    // ActivityData _have_red_point_3
  Lottery,              // CallCtrl _bhavefreenum
  WakeUpBox,            // CallCtrl _bhavefourfreenum
  Mail,                 // MailCtrl has_reward
  Guild,                // LeaguesData isHaveRedPoint
  GuildFightCanReg,     // LeaguesFightData SetIsCanBaoMing
  GuildFightCanReward,  // LeaguesFightData SetIsCanReceive
};

// A navigation jump under way, as the feature navigation reports it.
struct NavigationJump {
  bool isGoto = false;
  std::optional<std::int64_t> data;  // the unique id the jump carries, if any
};

// What the data model asks of the rest of the client. Every hook may be left empty: an empty
// hook does nothing and answers with nothing, so the records work headless in tests.
struct DataServices {
  std::function<void(std::string_view event)> fireEvent;
  std::function<void(const OutgoingRequest&)> sendMessage;
  std::function<std::int64_t()> serverTime;  // seconds since 1970 on the server clock
  // A countdown of so many seconds as the server clock writes it ("25:01:01").
  std::function<std::string(std::int64_t seconds)> countdownText;
  // A player text by group and key (a list entry: key is its number as text), with its
  // placeholders filled safely from args.
  std::function<std::string(std::string_view group, std::string_view key,
                            const std::vector<std::string>& args)> text;
  std::function<void(std::string_view text)> toast;
  std::function<void(std::string_view scene)> enterScene;
  std::function<void(int itemId)> openBatchUse;      // the batch-use popup for an item
  std::function<void(int goodsId)> setPendingGoods;  // goods whose buy dialog the shop opens
  std::function<void(FeatureFlag, bool)> setFeatureFlag;
  std::function<NavigationJump()> navigationJump;
  std::function<std::int64_t()> visitedPlayerId;        // > 0 while another player's home shows
  std::function<bool(std::int64_t masterId)> ownsMaster;  // the earlier master collection
  std::function<void(std::string_view message)> warn;

  void fire(std::string_view event) const { if (fireEvent) fireEvent(event); }
  void send(const OutgoingRequest& request) const { if (sendMessage) sendMessage(request); }
  std::int64_t now() const { return serverTime ? serverTime() : 0; }
  std::string countdown(std::int64_t seconds) const { return countdownText ? countdownText(seconds) : std::string(); }
  std::string textOf(std::string_view group, std::string_view key,
                     const std::vector<std::string>& args = {}) const {
    return text ? text(group, key, args) : std::string();
  }
  void showToast(std::string_view message) const { if (toast) toast(message); }
  void logWarning(std::string_view message) const { if (warn) warn(message); }
  NavigationJump jump() const { return navigationJump ? navigationJump() : NavigationJump{}; }
};

}  // namespace app
