#pragma once

#include "app/screens/kit/UILayer.h"
#include "pro_treasure.pb.h"

#include <array>
#include <cstdint>

namespace google::protobuf {
class Message;
}

namespace app {

// Refining a servant's worn treasure (layout "HeroUIall/HeroUIView_baoju_refine"), 0 to 20: the
// three refine bonuses now and at the next level, and the costs of the current level's row (19
// at the top), refine stones and spare copies of the treasure, each cell shown only for a cost
// above 0 and evaluated again on every refresh. Short stones lead to where to get them, short
// copies to composing the treasure; a success raises the level by one and fires
// HeroBaojuInfoUpdate.
class HeroBaojuRefineLayer : public UILayer {
 public:
  struct Cost {
    int type = 0;
    std::int64_t id = 0;
    std::int64_t num = 0;
  };

  explicit HeroBaojuRefineLayer(std::int64_t heroId);

  void updateItemInfo();
  void updateContent();
  void refineTouch();
  void refineCallback();
  const std::array<Cost, 2>& item_info() const { return item_info_; }
  UiMap& costCell(int i) { return cells_[static_cast<std::size_t>(i - 1)]; }

  void onEnter() override;

 private:
  void onReply(const pro_treasure::SRefineTreasure* msg);
  std::int64_t heldOf(const Cost& cost) const;
  void openCompound();

  std::int64_t heroId_ = 0;
  std::array<Cost, 2> item_info_{};
  std::array<UiMap, 2> cells_;
};

}  // namespace app
