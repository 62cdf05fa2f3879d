#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace packages::net {

// The player's identity as the login and the reconnect send it (the player record's fields).
struct LoginAccount {
  std::string user_id;
  int platform = 0;
  int server_id = 0;
  std::string table_md5;
  std::string fight_md5;
  std::string machine_info;
  std::string pass_code;  // from the login-verify reply; empty on the account road
  int verify_id = 0;
};

// What the game-server connection needs of the rest of the client. The client implements it
// over the player record, the server clock and the application object; tests script it.
class NetEngineHost {
 public:
  virtual ~NetEngineHost() = default;
  virtual LoginAccount account() const = 0;
  // The login road sends platform 0 on a channel-100 build and stores it back.
  virtual void setPlatform(int platform) = 0;
  // Whether the player is logged in (a lost link is then a case for a reconnect).
  virtual bool hasLogin() const = 0;
  // The clock-speed guard asked before each heart beat.
  virtual bool allowHeartBeat() = 0;
  // Restarts the client from the launch scene.
  virtual void restart() = 0;
  // The device clock in whole seconds.
  virtual std::int64_t deviceSeconds() const = 0;
};

// Alerts of the common UI kit: a message box with one OK button.
class AlertHook {
 public:
  virtual ~AlertHook() = default;
  virtual void alert(const std::string& title, const std::string& text, std::function<void()> onOk) = 0;
};

}  // namespace packages::net
