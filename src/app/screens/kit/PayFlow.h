#pragma once

#include "app/records/Recharge/RechargeOffers.h"
#include "app/roads/DevPayRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

// The purchase flow both pay screens start: a new order id, then on the development channel
// (`platform` 0) the development payment request, on every other channel the analytics charge
// request followed by the channel SDK's payment. Purchases are credited only by the server's
// push (SPaySuccess, applied by the pay controller); this flow shows only the development
// request's refusals.
//
// A purchase is outstanding until the development request completes or the SDK reports its
// result, or for at most `kOutstandingSeconds`; a purchase asked for meanwhile is ignored, so a
// double tap cannot pay twice. Destroying the flow forgets the outstanding purchase.
class PayFlow {
 public:
  static constexpr float kOutstandingSeconds = 60.0f;

  struct Services {
    int platform = 0;
    std::int64_t serverId = 0;
    std::string userId;
    std::string sessionToken;  // of the login reply, for the development pay endpoint
    std::string roleName;
    int roleLevel = 0;
    // The development pay endpoint, read when a request is made.
    std::function<std::string()> payServer;
    std::function<int()> drawOneTo10000;
    std::function<std::int64_t()> deviceSeconds;
    // GET of an address; the answer's body, or nothing when no answer came.
    std::function<void(const std::string& url, std::function<void(std::optional<std::string> body)> done)> get;
    // The channel SDK's payment and its result (once per payment).
    std::function<bool(const PayProduct& product, const std::string& orderId)> sdkPay;
    std::function<void(std::function<void(int result)> onResult)> listenPayResult;
    std::function<void(const std::string& orderId, const PayProduct& product)> chargeRequest;
    std::function<void(const std::string& title, const std::string& text)> alert;
    // A delayed call that is dropped with the returned holder.
    std::function<std::shared_ptr<void>(float seconds, std::function<void()> call)> after;
  };

  // The services of the running client (settings, player record, HTTP, SDK, analytics).
  static Services forClient();

  explicit PayFlow(Services services);
  ~PayFlow();
  PayFlow(const PayFlow&) = delete;
  PayFlow& operator=(const PayFlow&) = delete;

  // Starts a purchase of the product; false (and nothing sent) while one is outstanding.
  // `onAccepted` runs when the development request answers `ret` 0.
  bool purchase(const PayProduct& product, std::function<void()> onAccepted = {});
  bool outstanding() const { return state_->outstanding; }

  // "%d_%s_%d_%d_%d": server id, account id, a draw of 1 to 10000, product id, device seconds.
  static std::string orderId(std::int64_t serverId, const std::string& userId, int draw, int productId,
                             std::int64_t deviceSeconds);

 private:
  struct State {
    bool outstanding = false;
    std::shared_ptr<void> timeout;
  };
  void finish();

  Services services_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace app
