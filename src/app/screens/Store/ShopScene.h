#pragma once

#include "app/records/Store/ShopRules.h"
#include "app/roads/SceneView.h"
#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Scheduler.h"
#include "pro_shop.pb.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace pro_shop {
class SGetShopData;
class RandomShopInfo;
}

namespace app {

class PublicTopNode;

// The shop: eight shop groups as tabs, sub-tabs choosing one shop of a group, and the goods of
// the shown shop (static shops with their price steps, VIP limits and buy conditions; random
// shops, whose pick changes at the server's refresh time or by a manual refresh of the pet and
// tower groups). Each shown shop is asked for anew; only the answers to this scene's own
// requests are drawn, so the recharge panel's requests for the VIP shop do not reach its list.
// A purchase stays pending until its answer: applied on success, dropped on a refusal.
class ShopScene : public SceneView {
 public:
  static constexpr float kCellWidth = 350, kCellHeight = 150;

  ShopScene(MyApp& app, std::string name);
  ~ShopScene() override;
  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void OpenOtherShop(int group, int subTab);
  int getCurShopId() const;
  bool isStatic() const;
  int group() const { return group_; }
  int subTab() const { return subTab_; }
  std::int64_t countOf(int goodsId) const;
  std::size_t cellCount() const { return cells_.size(); }
  UiMap& cell(std::size_t k) { return cells_[k].map; }
  std::vector<int> shownGoods() const;
  void updateShop();
  void updateTime();
  void updateRed();
  void onBackHome();
  // The buy tap of the cell at position n (from 1).
  void buyAt(std::size_t n);
  UiMap& uimap() { return uimap_; }

 private:
  struct Cell {
    UiMap map;
    int goodsId = 0;
    bool greyed = false;
  };
  struct RandomGroup {
    std::int64_t nextRefresh = 0;
    std::int64_t manualCount = 0;
  };
  struct Pending {
    int goodsId = 0;
    int count = 0;
    int shopId = 0;
  };

  void buildTabs();
  void askShop();
  void onShopData();
  void newServerDay();
  void onBuyGoods();
  void onRefreshReply(const pro_shop::SRefreshShop* msg);
  void takeRandom(const pro_shop::RandomShopInfo& info);
  void drawCell(Cell& cell, std::size_t n);
  void updateCell();
  void updateCurrency();
  void updateRefresh();
  void refresh();
  void buy(Cell& cell, std::size_t n);
  void checkGuide();
  RandomGroup* randomGroup(int group);

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  ImageCheckBox::GroupPtr groupTabs_;
  std::array<ImageCheckBox::GroupPtr, 7> subTabs_{};
  int group_ = 1;
  int subTab_ = 1;
  std::map<int, std::int64_t> counts_;
  std::map<int, int> indexes_;
  RandomGroup pet_, tower_;
  std::optional<shop_rules::RefreshState> refresh_;
  std::vector<Cell> cells_;
  std::size_t chosen_ = 0;  // position of the cell last chosen for buying (0: none)
  int chosenGoods_ = 0;
  std::optional<Pending> pending_;
  int awaiting_ = 0;  // this scene's shop-data requests not answered yet
  bool workshopOpen_ = false, towerOpen_ = false;
  int workshopLevel_ = 0, towerLevel_ = 0;
  engine::ScopedTimer ticker_;
  std::vector<std::function<void()>> undo_;
};

void registerStoreViews();

}  // namespace app
