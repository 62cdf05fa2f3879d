#pragma once

#include "PlayerGoods.h"

#include "ServerRules.h"
#include "common.pb.h"
#include "player.pb.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace devserver {

// The player's purchases: the pay records (times per product, the month card's days, today's
// card claims), the first-recharge gift and the development pay endpoint that stands in for
// the channel's payment service.
//
// The endpoint trusts nothing of its query but the order: the product is priced by its st_pay
// row (a query naming another price is refused), an order id is credited once, and only the live
// session of the named account is credited: the account logged in on the game server, with the
// session token its login reply handed out. A credited order pushes
// SPaySuccess with the player's totals after it: diamonds (the product's base, regular and
// first- or second-purchase extra diamonds added), the money recharged, and the VIP level and
// experience that follow from it (experience is ten per unit of money; the level is the highest
// of st_vip_level_config whose `vip_exp` is reached).
//
// The cards' claims start again at the server's midnight; each claim of the month card uses up
// one of its days, as the client counts them.
class PayService {
 public:
  static constexpr int kPermanentCard = 1;
  static constexpr int kMonthCard = 2;

  struct Record {
    int times = 0;
    int monthCardDay = 0;
    bool isGot = false;
  };
  // What the endpoint answers: `ret` 0 when the order was credited.
  struct Answer {
    int ret = 1;
    std::string msg;
  };
  // An order as the endpoint's query names it.
  struct Order {
    std::string userId;
    std::string orderId;
    int productId = 0;
    std::int64_t money = 0;
    std::string sessionToken;
  };

  PayService(PlayerGoods& goods, pro_common::PlayerInfo& info, pro_common::VipInfo& vip,
             const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // Called after each credited order with its product and money (the activities count the
  // day's recharges).
  void setOnCredit(std::function<void(int productId, std::int64_t money)> onCredit) { onCredit_ = std::move(onCredit); }

  // Credits an order for the account's link (`send` reaches it); the server thread only.
  Answer credit(const Order& order, const Send& send);

  // The endpoint's side, safe from any thread: queues the order for the server thread and
  // waits for its answer (a time-out answers "busy" and the order is dropped unanswered).
  Answer submit(Order order, std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
  // The server thread's side: credits the queued orders. `linkOf` gives the send of the account's
  // logged-in link whose session has that token, or nothing when it has none.
  using LinkOf = std::function<std::optional<Send>(const std::string& userId, const std::string& sessionToken)>;
  void creditQueued(const LinkOf& linkOf);

  // The endpoint's handler over the parameters of its query ("order_id", "user_id", "money",
  // "product_id", "session_token"; the server id is not checked, one server runs here): the JSON answer
  // {"ret", "msg"}. A query with a missing or malformed number is refused without an order.
  std::function<std::string(const std::map<std::string, std::string>& query)> endpoint();

  const std::map<int, Record>& records() const { return records_; }
  bool firstPayRewardTaken() const { return firstPayReward_; }
  // VIP level reached with that experience.
  int vipLevelOf(std::int64_t exp) const;

 private:
  struct Queued {
    Order order;
    std::optional<Answer> answer;
    bool dropped = false;
  };

  void rollDay();
  void payData(const Send& send);
  void claimCard(int productId, std::uint32_t replyCmd, const Send& send);
  void claimFirstPay(const Send& send);
  pro_player::PayData recordOf(int productId) const;

  PlayerGoods& goods_;
  pro_common::PlayerInfo& info_;
  pro_common::VipInfo& vip_;
  std::function<std::int64_t()> clock_;
  nlohmann::json payTable_, levelTable_, rewardTable_, consts_;
  std::int64_t monthCardDays_ = 0, vipExpPerMoney_ = 0;  // st_server_rules
  std::map<int, Record> records_;
  bool firstPayReward_ = false;
  std::set<std::string> creditedOrders_;
  std::int64_t day_ = 0;

  std::mutex mutex_;
  std::condition_variable answered_;
  std::deque<std::shared_ptr<Queued>> queue_;
  std::function<void(int, std::int64_t)> onCredit_;
};

}  // namespace devserver
