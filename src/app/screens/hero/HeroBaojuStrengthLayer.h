#pragma once

#include "app/screens/kit/UILayer.h"
#include "pro_treasure.pb.h"

#include <cstdint>
#include <memory>

namespace google::protobuf {
class Message;
}

namespace app {

class QelCheckBoxGroup;

// Strengthening a servant's worn treasure (layout "HeroUIall/HeroUIView_baoju_strengthen"): the
// bonuses at the current and the next level, the three specials of levels 30, 60 and 90 (green
// once reached), and the price of the next level in gold or diamonds, one of the two always
// chosen. The cap, floor(player level / 10) x 10, is read when the popup opens. A success
// raises the level by one and fires HeroBaojuInfoUpdate.
class HeroBaojuStrengthLayer : public UILayer {
 public:
  static constexpr int kPriceGold = 1;
  static constexpr int kPriceDiamond = 2;

  explicit HeroBaojuStrengthLayer(std::int64_t heroId);

  void updateContent();
  void strengthenTouch();
  void choosePrice(int priceType);
  int priceType() const { return price_type_; }
  int cap() const { return cap_; }
  void strengthCallback();

  void onEnter() override;

 private:
  void onReply(const pro_treasure::SEnhanceTreasure* msg);

  std::int64_t heroId_ = 0;
  int cap_ = 0;
  int price_type_ = kPriceGold;
};

}  // namespace app
