#pragma once

#include "app/controllers/PayNotices.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <map>
#include <string>

namespace app {

class PayFlow;

// The recharge panel's tiers page: the seven diamond tiers and the two cards with their buy
// buttons, the cards' daily claims and the VIP progress. Its privileges button asks the panel
// for the other page ("Message_OnExitVIP" with `_isRecharge` false).
class VipLayer {
 public:
  static constexpr int kOwnedPermanentTag = 10, kRunningMonthTag = 11;

  explicit VipLayer(PayFlow& pay);
  const engine::NodePtr& root() const { return map_.root(); }
  UiMap& map() { return map_; }

  void setData();
  // A credited purchase, already written into the records: redraw and its toast.
  void onPaySuccess(const PayCredited& credit);
  // A card's claim answered (its refusal already shown): redraw on success.
  void onCardClaimed(const CardClaimed& claim);
  void OnExit();
  // The purchase tap of a buy button with that tag.
  void buy(int tag);

 private:
  void SetCell();
  void setCard(int product, const char* button, const char* price, bool holds, int heldTag);
  void setPrice(int product, const char* price);

  PayFlow& pay_;
  UiMap map_;
  std::string missingTemplate_, daysTemplate_;
  std::map<int, std::string> bonusTemplates_;
  std::map<std::string, float> priceX_;  // layout positions of the card price labels
};

}  // namespace app
