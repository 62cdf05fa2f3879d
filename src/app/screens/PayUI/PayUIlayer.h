#pragma once

#include "app/screens/kit/PayFlow.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <vector>

namespace app {

// The compact buy-diamonds popup: the products with a picture (`icon_id` not 0) as a grid of
// three to a row, the cards' daily claims, the VIP progress by money recharged and, behind its
// check box, a privilege page by VIP level with a button to the VIP store. Purchases take the
// pay flow of the recharge panel; a development request accepted toasts "充值成功". It hears the
// outcome of its claims and purchases through `VIPLevel` and `GotMonthCardReward`, and asks
// for fresh pay records after a reconnect.
class PayUIlayer : public UILayer {
 public:
  static constexpr int kZOrder = 300;
  static constexpr int kColumns = 3;

  explicit PayUIlayer(PayFlow::Services pay = PayFlow::forClient());
  int defaultZOrder() const override { return kZOrder; }

  // A new popup on the running scene while payment is on, else the toast `pay_not_oepn`.
  static void checkToShow();

  void updateContent();
  void showVIP();
  void hideVIP();
  int shownLevel() const { return level_; }
  void stepLevel(int delta);
  // The numbered privilege lines of a level ("%d. " before each, a line break after).
  static std::string getVipRightStr(int level);
  // The extra diamonds a tier's line offers: by its purchases so far.
  static std::int64_t extraDiamonds(std::int64_t first, std::int64_t second, std::int64_t regular, int times);
  std::size_t cellCount() const { return cells_.size(); }
  UiMap& cell(std::size_t k) { return cells_[k].map; }
  PayFlow& payFlow() { return pay_; }

 private:
  struct Cell {
    UiMap map;
    int configId = 0;
  };
  void initPayItems();
  void updateItem(Cell& cell);
  void setOneItem(Cell& cell);
  void updateVipContent();

  PayFlow pay_;
  std::vector<Cell> cells_;
  UiMap vip_;
  int level_ = 0;
};

void registerPayUIViews();

}  // namespace app
