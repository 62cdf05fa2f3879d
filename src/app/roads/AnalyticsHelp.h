#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class HostBridge;
}

namespace app {

// The thin wrapper over the game-analytics SDK that the host links as the objects
// AnalyticsGA, AGAAccount, AGAMission, AGAVirtualCurrency and AGAItem. Each report is one call
// through the host bridge; without a host every report does nothing.
class AnalyticsHelp {
 public:
  enum AGAAccountGender { unknown = 0, male = 1, female = 2 };

  explicit AnalyticsHelp(engine::HostBridge* bridge) : bridge_(bridge) {}

  void setVerboseLogDisabled();
  void onStart(const std::string& appKey, const std::string& channelId);
  std::string getDeviceId();
  void onKill();
  void setAccount(const std::string& accountId);
  void setAccountName(const std::string& name);
  void setAccountType(int type);
  void setLevel(int level);
  void setGender(AGAAccountGender gender);
  void setAge(int age);
  void setGameServer(const std::string& server);
  void onMissionBegin(const std::string& name);
  void onMissionCompleted(const std::string& name);
  void onMissionFailed(const std::string& name, const std::string& why);
  void onChargeRequest(const std::string& orderId, const std::string& productName, double money, double diamond);
  void onChargeSuccess(const std::string& orderId);
  void onReward(double diamond, const std::string& getway);
  void onPurchase(const std::string& itemName, int number, double price);
  void onUse(const std::string& itemName, int number);

 private:
  std::optional<std::string> forward(const char* object, const char* method, nlohmann::json args);
  engine::HostBridge* bridge_;
};

}  // namespace app
