#pragma once

#include "app/records/Bag/PetBagRules.h"
#include "app/screens/kit/UILayer.h"

#include <functional>
#include <map>
#include <vector>

namespace app {

// The batch sale of idle pets (sell type 1), pet chips (3) or food pets (5): every candidate
// with a tick box, one quality pre-ticked, the count and total of the ticked rows, a quality
// filter, and after a yes/no question one sale request for every ticked row.
class BagSellLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 100, kMinHeight = 430;

  explicit BagSellLayer(int sellType);

  void onEnter() override;

  // Ticks every row by the filter's map and redraws the boxes.
  void applyQualities(const std::map<int, bool>& qualities);
  void setTicked(std::size_t row, bool ticked);
  // Sends the sale of the ticked rows (after the question); false when none is ticked.
  bool sell();

  const std::vector<pet_bag::SaleRow>& rows() const { return rows_; }
  int tickedCount() const;
  std::int64_t total() const;

 private:
  void showTotals();
  void layRows();
  void addRow(std::size_t index);

  int sellType_;
  std::vector<pet_bag::SaleRow> rows_;
  std::vector<engine::Node*> boxes_;
  bool built_ = false;
};

// The quality filter of the batch sale: one box per quality of the sell type, only the first
// ticked when it opens; confirm hands the map of quality to ticked to the caller.
class SeleQualityLayer : public UILayer {
 public:
  SeleQualityLayer(int sellType, std::function<void(const std::map<int, bool>&)> done);

 private:
  std::vector<std::pair<engine::Node*, int>> boxes_;
};

}  // namespace app
