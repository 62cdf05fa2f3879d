#pragma once

#include "engine/platform/HostBridge.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

// The host application as a phone would run it, standing in on desktops: the channel SDK's
// login succeeds with a configured account, the exit is left to the client, payments are
// answered by a pay handler (the local server's development pay endpoint), and every other call
// is written to the log as what the phone would have received.
class DesktopChannelHost : public engine::HostBridge {
 public:
  struct Account {
    std::string userId = "10001";
    std::string nickName = "desktop";
    std::string accessToken;  // what the verify server accepts for this account; never logged
  };
  // Answers a payment record with the SDK's pay result (0 success, 1 failed, 2 closed).
  using PayHandler = std::function<void(const std::string& recordJson, std::function<void(int result)> reply)>;

  DesktopChannelHost(Account account, std::string deviceId, PayHandler pay = {});

  std::string platformName() const override { return "android"; }
  std::optional<std::string> callStatic(const std::string& className, const std::string& method,
                                        const std::string& jsonArgument) override;

  // Calls received, as "class.method" (tests).
  const std::vector<std::string>& received() const { return received_; }

 private:
  void later(std::string callback, std::string jsonArgument);

  Account account_;
  std::string deviceId_;
  PayHandler pay_;
  std::vector<std::string> received_;
};

}  // namespace app
