#pragma once

#include "app/records/DataCenter/RewardEntry.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace packages::net {
class NetEngine;
}

namespace pro_strike {
class StrikeData;
}

namespace app {

class DyDataManager;
class Language;
class QelEventCenter;
class ServerTime;

// What the controllers reach beyond the connection and the data singletons: the common UI kit,
// the application object, the channel SDK and analytics. Every hook may stay empty (headless).
struct ControllerHooks {
  // The error display of a result code.
  std::function<void(int ret)> showError;
  // A message box with one OK button.
  std::function<void(const std::string& title, const std::string& text, std::function<void()> onOk)> messageBox;
  std::function<void()> restart;
  // The channel SDK's role report: type 1 role created, 2 entered the game, 3 level up.
  std::function<void(const std::string& name, int level, int type)> sdkSetUserInfo;
  // Analytics: "setAccount", "setAccountName", "setLevel", "setGameServer" with their value.
  std::function<void(std::string_view call, const std::string& value)> analytics;
  // The world-boss panel flag that depends on the server clock.
  std::function<void()> worldBossInit;
  // A login answer set the server clock (the daily reset timer starts from it).
  std::function<void()> serverTimeSet;
  std::function<void()> preloadSounds;
  // A short message that fades by itself.
  std::function<void(const std::string& text)> toast;
  // The reward popup, and the queue of small reward toasts.
  std::function<void(const std::vector<RewardEntry>& rewards)> showRewards;
  std::function<void(const RewardEntry& reward)> queueRewardTip;
  // After a pet joined the lineup: its bond tip, or the power-gain toast when it has none.
  std::function<void(std::int64_t petStaticOrUniqueId)> bondTipOrPowerGain;
  // An engine custom event ("Message_..."), which reaches only the listeners open screens added.
  std::function<void(std::string_view name, std::any payload)> dispatchCustom;
  // The raider that has just appeared, for the stage screens' tip.
  std::function<void(std::int64_t strikeConfigId)> setStrikeConfigId;
  // A new attacker arrived (the push's record): the strategy hub keeps it to announce.
  std::function<void(const pro_strike::StrikeData& strike)> strikeArrived;
  // Both sides of the prepared battle into the device cache, where the battle scene reads them.
  std::function<void()> saveFightTeams;
  // Replaces the running scene with the named one.
  std::function<void(std::string_view scene)> enterScene;
  // Opens the named popup over the running scene (the popups registered by name).
  std::function<void(std::string_view popup)> showPopup;
  // An error report to the log server (the remote log).
  std::function<void(const std::string& text)> remoteLog;
};

// The services every controller works with.
struct ControllerContext {
  packages::net::NetEngine& net;
  DyDataManager& data;
  QelEventCenter& events;
  ServerTime& serverTime;
  const Language& language;
  ControllerHooks hooks;
};

// A standing receiver of server messages: `init` registers its handlers, `clean` removes them.
class Controller {
 public:
  virtual ~Controller() = default;
  virtual std::string_view name() const = 0;
  virtual void init() = 0;
  virtual void clean() = 0;
};

}  // namespace app
