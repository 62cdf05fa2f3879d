#pragma once

#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pro_shop {
class SGetShopData;
class SBuyItem;
}

namespace app {

// The recharge panel's privileges page: the VIP progress, and for a shown level from 0 to 16
// (the arrows wrap around) its privilege lines and its VIP pack, goods 243 + level of the VIP
// shop 102, which the player buys once from that VIP level on. Its privileges button asks the
// panel for the tiers page ("Message_OnExitVIP" with `_isRecharge` true).
class TeQuanLayer {
 public:
  static constexpr int kVipShop = 102;
  static constexpr int kFirstPack = 243;
  static constexpr int kTopLevel = 16;

  // Built from the VIP shop's data reply (its bought goods); `askShop` asks for that data again
  // (after a purchase of goods that had expired), for the panel to rebuild the page.
  TeQuanLayer(const pro_shop::SGetShopData& shop, std::function<void()> askShop);
  const engine::NodePtr& root() const { return map_.root(); }
  UiMap& map() { return map_; }

  void setData();
  // A successful purchase reply relayed by the panel; a reply of another shop is ignored.
  void onBuyItem(const pro_shop::SBuyItem& reply);
  void OnExit();

  int shownLevel() const { return level_; }
  void SetPrivilegesData(int level);
  void UpDataScrollView(int level);
  void SetPackage(int level);
  void step(int delta);
  void buy();
  // The privilege lines of a level, numbered as shown.
  static std::vector<std::string> privilegeLines(int level);

 private:
  std::function<void()> askShop_;
  UiMap map_;
  std::string missingTemplate_, titleTemplate_, packTemplate_;
  std::set<int> bought_;
  int level_ = 0;
  bool clickable_ = false;
};

}  // namespace app
