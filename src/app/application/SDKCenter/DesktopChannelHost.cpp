/*
 * Answers the client's host calls on a desktop, choosing by method name alone. Calls that need a
 * direct value get it as the return; login and payment return at once and deliver their outcome
 * through a named host callback on a later frame. Reporting the platform as android lets checks
 * such as ChatHelper's pass, so its calls end up here in the log.
 */
#include "app/application/SDKCenter/DesktopChannelHost.h"

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

#include <nlohmann/json.hpp>

namespace app {

DesktopChannelHost::DesktopChannelHost(Account account, std::string deviceId, PayHandler pay)
    : account_(std::move(account)), deviceId_(std::move(deviceId)), pay_(std::move(pay)) {}

void DesktopChannelHost::later(std::string callback, std::string jsonArgument) {
  // The SDK answers asynchronously, on a later frame, as a phone's would.
  engine::scheduler().once(0, [callback = std::move(callback), jsonArgument = std::move(jsonArgument)](float) {
    engine::HostCallbacks::shared().invoke(callback, jsonArgument);
  });
}

std::optional<std::string> DesktopChannelHost::callStatic(const std::string& className, const std::string& method,
                                                          const std::string& jsonArgument) {
  // Noted before a case is chosen, so calls without an answer of their own are listed too.
  received_.push_back(className + "." + method);
  if (method == "onSDKLogin") {
    engine::logInfo("desktop host: channel login as " + account_.userId);
    later("onSDKLoginSuccess", nlohmann::json{{"RoleID", account_.userId},
                                              {"NickName", account_.nickName},
                                              {"accessToken", account_.accessToken},
                                              {"Varo_channel", "desktop"},
                                              {"Varo_plat", "linux"},
                                              {"Varo_uuid", deviceId_}}
                                   .dump());
    return "";
  }
  if (method == "checkSDKExit") return "0";
  if (method == "getAndroidId") return deviceId_;
  if (method == "onSDKPay") {
    engine::logInfo("desktop host: payment " + jsonArgument);
    // With no pay handler the result is 2, closed, so the client still gets an answer.
    if (!pay_) {
      later("onSDKPayResult", R"({"payResult": 2})");
      return "";
    }
    // The reply captures `this`, so it must be called while the host exists; a result of 0 goes
    // out as {"payResult":0}.
    pay_(jsonArgument, [this](int result) {
      later("onSDKPayResult", nlohmann::json{{"payResult", result}}.dump());
    });
    return "";
  }
  engine::logInfo("desktop host: " + className + "." + method + " " + jsonArgument);
  return "";
}

}  // namespace app
