/*
 * Carries one purchase at a time from order id to outcome, with its outside effects passed in as
 * Services. purchase raises an outstanding flag and starts a timeout, then takes one of two
 * routes: platform 0 asks the pay server over HTTP, other platforms hand the order to the SDK. The
 * flag and the timer live in a shared State that callbacks hold weakly, so an answer arriving
 * after the PayFlow is gone finds nothing to change. An answer, a failed start or the timeout
 * lowers the flag and allows the next purchase.
 */
#include "app/screens/kit/PayFlow.h"

#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Launch/OriginInfo.h"
#include "app/roads/AnalyticsHelp.h"
#include "app/roads/SDKCenter.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"

#include "engine/net/HttpClient.h"
#include "engine/scene/Scheduler.h"

#include <chrono>
#include <random>

namespace app {

// Server 3, user "u7", draw 42, product 5 and second 1000 give "3_u7_42_5_1000". The draw keeps
// apart orders for the same product within one second, unless it repeats.
std::string PayFlow::orderId(std::int64_t serverId, const std::string& userId, int draw, int productId,
                             std::int64_t deviceSeconds) {
  return std::to_string(serverId) + "_" + userId + "_" + std::to_string(draw) + "_" + std::to_string(productId) + "_" +
         std::to_string(deviceSeconds);
}

// Player and server values are copied once, here, so a later change of name, level or session
// doesn't reach Services already made. The pay server, in contrast, is read at each call.
PayFlow::Services PayFlow::forClient() {
  Services s;
  s.platform = global::info().platform;
  if (auto* model = kitModel()) {
    s.serverId = model->roleData().state().server_id;
    s.userId = model->roleData().state().user_id;
    s.sessionToken = model->roleData().state().session_token;
    s.roleName = model->roleData().player_info().name;
    s.roleLevel = model->roleData().player_info().level;
  }
  s.payServer = [] {
    const auto origin = OriginInfo::stored(global::QelFileUtils());
    return origin ? origin->pay_server : std::string();
  };
  // std::function needs a copyable callable; sharing the generator lets copies of Services
  // continue one sequence instead of repeating the same draws.
  auto engine = std::make_shared<std::mt19937>(std::random_device{}());
  s.drawOneTo10000 = [engine] { return std::uniform_int_distribution<int>(1, 10000)(*engine); };
  s.deviceSeconds = [] {
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  };
  s.get = [](const std::string& url, std::function<void(std::optional<std::string>)> done) {
    engine::HttpClient::shared().get(url, [done](const engine::HttpResponse& response) {
      // Any other outcome becomes an empty optional, which purchase reports like an unreadable
      // answer.
      if (response.outcome == engine::HttpResponse::Outcome::Completed) return done(response.body);
      done(std::nullopt);
    });
  };
  const std::string serverId = std::to_string(s.serverId), userId = s.userId, roleName = s.roleName;
  const int roleLevel = s.roleLevel;
  s.sdkPay = [serverId, userId, roleName, roleLevel](const PayProduct& product, const std::string& orderId) {
    auto* sdk = QelInit::find<SDKCenter>("SDKCenter");
    // A missing SDK gives false, which purchase treats as a payment that never started.
    return sdk && sdk->onSDKPay(serverId, userId, roleName, roleLevel, std::to_string(product.config_id), product.name,
                                product.name, static_cast<double>(product.money), orderId, product.foreign_money);
  };
  s.listenPayResult = [](std::function<void(int)> onResult) {
    if (auto* sdk = QelInit::find<SDKCenter>("SDKCenter")) sdk->setPayResultListener(std::move(onResult));
  };
  s.chargeRequest = [](const std::string& orderId, const PayProduct& product) {
    if (auto* analytics = QelInit::find<AnalyticsHelp>("AnalyticsHelp"))
      analytics->onChargeRequest(orderId, product.name, static_cast<double>(product.money),
                                 static_cast<double>(product.base_diamond));
  };
  s.alert = [](const std::string& title, const std::string& text) { Alert::show(title, text); };
  s.after = [](float seconds, std::function<void()> call) -> std::shared_ptr<void> {
    // The caller sees only an opaque handle; dropping its last reference destroys the ScopedTimer.
    auto timer = std::make_shared<engine::ScopedTimer>(engine::scheduler().once(seconds, [call](float) { call(); }));
    return timer;
  };
  return s;
}

PayFlow::PayFlow(Services services) : services_(std::move(services)) {}

PayFlow::~PayFlow() {
  state_->timeout.reset();
  state_->outstanding = false;
}

void PayFlow::finish() {
  state_->outstanding = false;
  state_->timeout.reset();
}

// False means only that another purchase is outstanding; a purchase that fails still returns true.
// `onAccepted` runs on the pay server route alone, when the answer's `ret` is 0.
bool PayFlow::purchase(const PayProduct& product, std::function<void()> onAccepted) {
  if (state_->outstanding) return false;
  const std::string order = orderId(services_.serverId, services_.userId,
                                    services_.drawOneTo10000 ? services_.drawOneTo10000() : 1, product.config_id,
                                    services_.deviceSeconds ? services_.deviceSeconds() : 0);
  // Held weakly because `done` is also stored in the timer that State owns; a strong pointer there
  // would keep State alive through itself.
  std::weak_ptr<State> weak = state_;
  const auto done = [weak] {
    if (auto state = weak.lock()) {
      state->outstanding = false;
      state->timeout.reset();
    }
  };
  // Raised before any service is called, so one that answers at once can lower it again.
  state_->outstanding = true;
  if (services_.after) state_->timeout = services_.after(kOutstandingSeconds, done);

  if (services_.platform == 0) {
    const std::string endpoint = services_.payServer ? services_.payServer() : std::string();
    const auto url = devPayUrl(endpoint, {services_.serverId, order, services_.userId, product.money, product.config_id,
                                          services_.sessionToken});
    // Copied out so that the answer's callback doesn't need `this`.
    auto alert = services_.alert;
    if (!url || !services_.get) {
      finish();
      if (alert) alert("充值失敗", "msg is nil");
      return true;
    }
    services_.get(*url, [weak, done, alert, onAccepted](std::optional<std::string> body) {
      // With the PayFlow gone, neither an alert nor `onAccepted` follows.
      if (weak.expired()) return;
      // The flag is lowered before the outcome is handled, so `onAccepted` may start another
      // purchase.
      done();
      const auto answer = body ? parseDevPayAnswer(*body) : std::nullopt;
      if (!answer) {
        if (alert) alert("充值失敗", "msg is nil");
      } else if (answer->ret != 0) {
        if (alert) alert("充值失敗", answer->msg);
      } else if (onAccepted) {
        onAccepted();
      }
    });
    return true;
  }
  if (services_.chargeRequest) services_.chargeRequest(order, product);
  // Registered before sdkPay so that a result reported during that call is heard. Any result code
  // ends the wait; the code itself isn't looked at.
  if (services_.listenPayResult) services_.listenPayResult([done](int) { done(); });
  if (!services_.sdkPay || !services_.sdkPay(product, order)) finish();
  return true;
}

}  // namespace app
