#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pro_buy_gold {
class SBuyGold;
}

namespace app {

// The earlier screens' gold hand: gold for diamonds, one purchase or up to ten at once, each
// dearer than the one before, up to the daily number of the player's VIP level (`exchange_times`
// of st_vip). The count of today's purchases is the server's: on opening the popup asks for the
// day's gold data (`CBuyGoldData`, whose reply `ActivityCtrl` keeps as the hand of midas data, so
// purchases made on that page count here too), and each accepted purchase's reply names the new
// count. Fees are st_buy_gold's, as the server takes them; a row shows what the server says it
// took. A press ends when every request of it is answered, a refusal included: the list is then
// renewed with the results that came, the buttons take touches again and one toast counts the
// purchases.
class GoldhandLayer : public UILayer {
 public:
  static constexpr int kZOrder = 300;
  static constexpr float kRowHeight = 45, kRowWidth = 297;
  // How a row of the press before leaves: its slide, the wait before it goes, the list's scroll.
  static constexpr float kLeaveDistance = 300, kLeaveSeconds = 0.03f, kGoneAfter = 0.2f, kScrollSeconds = 0.1f;

  struct Result {
    int multiple = 0;
    std::int64_t gold = 0;
    std::int64_t fee = 0;
  };

  // The gold purchases of the day as the server last told them; none before its first answer.
  using BoughtToday = std::function<std::optional<int>()>;
  // Writes an accepted purchase's count into that record, so the popup opened next, before the
  // server answers it, starts from the count of this one.
  using Bought = std::function<void(int count)>;

  explicit GoldhandLayer(BoughtToday boughtToday = {}, Bought bought = {});
  int defaultZOrder() const override { return kZOrder; }
  void onExit() override;

  // The fee of a purchase made when n were already made today: st_buy_gold row min(n + 1, 30).
  static std::int64_t fee(int n);
  // The fees of n to n + count - 1 together.
  static std::int64_t fees(int n, int count);
  int cap() const { return cap_; }
  int bought() const { return n_; }
  bool pressing() const { return asked_ > 0; }
  // The buttons take touches: no press under way and its rows are in.
  bool ready() const { return !pressing() && !renewing_; }
  const std::vector<Result>& shown() const { return shown_; }
  void buyOne();
  void buyTen();
  void onReply(const pro_buy_gold::SBuyGold& reply);

 private:
  void press(int requests, std::int64_t total);
  void takeServerCount();
  void refreshTexts();
  void endPress();
  void setButtons(bool on);
  void showRows();
  void leaveRow(std::vector<engine::NodePtr> old, std::size_t next);
  void enterRows();

  BoughtToday boughtToday_;
  Bought bought_;
  int n_ = 0;
  int cap_ = 0;
  int asked_ = 0;      // requests of the press not answered yet
  int requests_ = 0;   // requests of the press
  bool renewing_ = false;
  bool refused_ = false;  // a request of the press was refused
  std::vector<Result> results_, shown_;
};

// The popup under its name; `boughtToday` reads the day's count the server told.
void registerGoldHandViews(GoldhandLayer::BoughtToday boughtToday = {}, GoldhandLayer::Bought bought = {});

}  // namespace app
