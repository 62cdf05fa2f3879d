#pragma once

#include "app/records/Home/GetWaySources.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class DyDataManager;
class DyTollgate;

// Where an item can be obtained: the item with its description and the count held, and its
// sources (campaign stages, daily stages, shops, robbing, the awaken chest, the capsule machine,
// the gold hand), each with a go button that jumps there through the navigation. A source not
// open yet shows its label instead of the button. Built once; it does not follow later changes.
class GetWayLayer : public UILayer {
 public:
  // `kind` is an item type or a reward type; `gotoType` the growth page a material's stage
  // jump comes back to.
  GetWayLayer(DyDataManager* data, const DyTollgate* stages, std::int64_t itemId, int kind,
              std::optional<int> gotoType = std::nullopt);

  // Above the popups it is opened from (item details, task and growth popups).
  static constexpr int kZOrder = 10;
  int defaultZOrder() const override { return kZOrder; }

  const std::vector<DropSource>& sources() const { return sources_; }
  bool isOpen(const DropSource& drop) const;
  void goTo(const DropSource& drop);

 private:
  void fillHeader();
  void fillList();
  std::string getDes(const DropSource& drop) const;
  StageFacts stageFacts() const;

  DyDataManager* data_;
  const DyTollgate* stages_;
  std::int64_t item_id;
  int reward_type;
  std::optional<int> gotoType_;
  std::vector<DropSource> sources_;
};

}  // namespace app
