/*
 * Turns each report into one static call on the host. The public methods name the host object and
 * method and pack their arguments, in order, into a JSON array; forward writes that array as text
 * and hands it to the bridge. Replies are dropped except in getDeviceId, and nothing is remembered
 * between reports.
 */
#include "app/roads/AnalyticsHelp.h"

#include "engine/platform/HostBridge.h"

namespace app {

std::optional<std::string> AnalyticsHelp::forward(const char* object, const char* method, nlohmann::json args) {
  if (bridge_ == nullptr) return std::nullopt;
  // The text in args must be valid UTF-8, since dump throws on anything else.
  return bridge_->callStatic(object, method, args.dump());
}

// The empty array is spelled out because a bare {} would become a JSON null and be sent as "null"
// instead of "[]".
void AnalyticsHelp::setVerboseLogDisabled() { forward("AnalyticsGA", "setVerboseLogDisabled", nlohmann::json::array()); }
void AnalyticsHelp::onStart(const std::string& appKey, const std::string& channelId) {
  forward("AnalyticsGA", "onStart", {appKey, channelId});
}
std::string AnalyticsHelp::getDeviceId() {
  // The empty string stands for forward having no value, as happens without a bridge.
  return forward("AnalyticsGA", "getDeviceId", nlohmann::json::array()).value_or("");
}
void AnalyticsHelp::onKill() { forward("AnalyticsGA", "onKill", nlohmann::json::array()); }
void AnalyticsHelp::setAccount(const std::string& accountId) { forward("AGAAccount", "setAccount", {accountId}); }
void AnalyticsHelp::setAccountName(const std::string& name) { forward("AGAAccount", "setAccountName", {name}); }
void AnalyticsHelp::setAccountType(int type) { forward("AGAAccount", "setAccountType", {type}); }
void AnalyticsHelp::setLevel(int level) { forward("AGAAccount", "setLevel", {level}); }
// The host receives the enum's number, so renumbering the enum changes what is reported.
void AnalyticsHelp::setGender(AGAAccountGender gender) { forward("AGAAccount", "setGender", {static_cast<int>(gender)}); }
void AnalyticsHelp::setAge(int age) { forward("AGAAccount", "setAge", {age}); }
void AnalyticsHelp::setGameServer(const std::string& server) { forward("AGAAccount", "setGameServer", {server}); }
void AnalyticsHelp::onMissionBegin(const std::string& name) { forward("AGAMission", "onBegin", {name}); }
void AnalyticsHelp::onMissionCompleted(const std::string& name) { forward("AGAMission", "onCompleted", {name}); }
void AnalyticsHelp::onMissionFailed(const std::string& name, const std::string& why) {
  forward("AGAMission", "onFailed", {name, why});
}
void AnalyticsHelp::onChargeRequest(const std::string& orderId, const std::string& productName, double money,
                                    double diamond) {
  // The host reads these by position. The currency is fixed to CNY, so money has to be given in
  // yuan; onChargeSuccess later sends only the order id, without amounts.
  forward("AGAVirtualCurrency", "onChargeRequest", {orderId, productName, money, "CNY", diamond, "SDK"});
}
void AnalyticsHelp::onChargeSuccess(const std::string& orderId) {
  forward("AGAVirtualCurrency", "onChargeSuccess", {orderId});
}
void AnalyticsHelp::onReward(double diamond, const std::string& getway) {
  forward("AGAVirtualCurrency", "onReward", {diamond, getway});
}
void AnalyticsHelp::onPurchase(const std::string& itemName, int number, double price) {
  // Numbers stay numbers in the JSON: a name, 3 and 2.5 are sent as ["name",3,2.5].
  forward("AGAItem", "onPurchase", {itemName, number, price});
}
void AnalyticsHelp::onUse(const std::string& itemName, int number) { forward("AGAItem", "onUse", {itemName, number}); }

}  // namespace app
