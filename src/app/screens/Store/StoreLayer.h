#pragma once

#include "app/records/DataCenter/StoreGoods.h"
#include "app/screens/kit/UILayer.h"

#include "engine/scene/Scheduler.h"

#include <memory>
#include <optional>

namespace pro_shop {
class SGetShopItems;
class SRefreshRandomShop;
}

namespace app {

class PublicTopNode;
class QelCheckBoxGroup;
class StoreCellNode;

// The store popup of the earlier screens: seven stores (tabs), each with up to three goods kinds
// (goods, rewards, servants), static or random, read from the store's st_shop_group row (rows
// 101 to 107; the shop scene keeps rows 1 to 8). A random kind is refreshed for one refresh
// coupon, as often a day as the VIP level's `shop_refresh_times` allows. The daily countdown
// runs to the server's midnight, the VIP store's weekly one to Monday 00:00, and each asks the
// store's goods anew when it ends. A purchase goes through the shop's buy dialog and stays
// pending until its answer. Closing (the top bar's back) fires `StoreClose`; leaving fires
// `updateItemInfo`.
class StoreLayer : public UILayer {
 public:
  enum Store { NORMAL_STORE = 1, ARENA_STORE, ASSAULT_STORE, CHURCH_STORE, TRIAL_STORE, ASSOCIATION_STORE, VIP_STORE };
  enum Kind { COMMODITY = 1, REWARD = 2, SOUL = 3 };
  static constexpr int kZOrder = 250;
  static constexpr int kRefreshCoupon = 30029;

  // What the refresh button does with `made` refreshes made today of `allowed`.
  enum class RefreshStep { RunOut, OfferCoupon, Send, Ask };
  static RefreshStep refreshStep(int made, int allowed, std::int64_t coupons, bool dontWarn);

  // The choices that outlive the popup (for the life of the client).
  struct Remembered {
    int kind = 0;  // the selected goods kind; 0 = none yet
    bool dontWarn = false;
    bool wentForCoupon = false;
    int comeBackTo = NORMAL_STORE;
    int currency = 0;
  };
  static Remembered& remembered();

  // Over store `index` (1 when out of range); `shopIndex` selects that goods kind.
  explicit StoreLayer(int index = NORMAL_STORE, std::optional<int> shopIndex = std::nullopt);
  ~StoreLayer() override;
  int defaultZOrder() const override { return kZOrder; }
  void onEnter() override;
  void onExit() override;

  int store() const { return store_; }
  int kind() const { return remembered().kind; }
  StoreCellNode& cells() { return *cells_; }
  // Chooses a store or a kind as a tap on its tab would.
  void selectStore(int index);
  void selectKind(int kind);
  void reSet();
  // Draws the selected kind again, or goes back to the store left to buy a coupon.
  void selectCallback();

 private:
  bool isRandomKind(int kind) const;
  int allowedRefreshes() const;
  std::int64_t coupons() const;
  void topMonryView(int money);
  void refreshView(bool random);
  void setBottonPos();
  void moveBotton(const std::vector<engine::Node*>& buttons);
  void updateTimer(std::int64_t seconds);
  void updateVipTimer(std::int64_t seconds);
  void refreshPrompt(std::function<void(bool)> callback);
  void onItems(const pro_shop::SGetShopItems& msg);
  void onRefreshed(const pro_shop::SRefreshRandomShop& msg);
  void buy(const StoreGoods::Goods& goods);
  void onBuyGoods();
  void close();

  int store_ = NORMAL_STORE;
  std::shared_ptr<PublicTopNode> top_;
  std::shared_ptr<QelCheckBoxGroup> stores_, kinds_;
  std::shared_ptr<StoreCellNode> cells_;
  struct Pending {
    int store = 0, kind = 0, shopId = 0, goodsId = 0, index = 0, count = 0;
    bool random = false;
  };
  std::optional<Pending> pending_;
  std::int64_t dailyLeft_ = 0, weeklyLeft_ = 0;
  engine::ScopedTimer dailyTicker_, weeklyTicker_;
  std::vector<std::function<void()>> undo_;
};

void registerStoreLayer();

}  // namespace app
