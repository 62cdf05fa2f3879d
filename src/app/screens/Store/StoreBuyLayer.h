#pragma once

#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>

namespace app {

class DyStore;

// The shop's purchase step for one goods: it checks that the player can pay for one purchase,
// then buys one at once (random goods not priced in diamonds, or with the player's "do not ask"
// choice), asks a one-tap confirmation (random goods priced in diamonds) or opens the count
// dialog (static goods), where the count moves by 1 or 10 within the goods' VIP limit and what
// the currency held pays for. It calls back with the count; the caller sends the purchase.
class StoreBuyLayer : public UILayer {
 public:
  static constexpr int kZOrder = 320;
  using Callback = std::function<void(int count)>;
  enum class Mode { Count, Confirm };

  // The shop scene's entry: buys at once, opens a dialog, or answers a shortage (gold: the
  // where-to-get popup; any other currency: `LackOf_X` with its name). The dialog opened, or null.
  static std::shared_ptr<StoreBuyLayer> show(const Row& goods, std::int64_t buyTimes, Callback callback, bool isStatic);

  StoreBuyLayer(const Row& goods, std::int64_t buyTimes, Callback callback, bool isStatic);
  int defaultZOrder() const override { return kZOrder; }

  Mode mode() const { return mode_; }
  int count() const { return count_; }
  // The goods row on offer.
  const Row& goods() const { return goods_; }
  // The count after a plus step of 1 or 10 from `n`: as many as the limit and the purse allow.
  static int getplusNumber(const DyStore& store, const Row& goods, std::int64_t buyTimes, int n, int step,
                           std::int64_t held);
  static int minusNumber(int n, int step) { return n - step < 1 ? 1 : n - step; }
  void plus(int step);
  void minus(int step);
  void buy();
  void updateNumber();

 private:
  Row goods_;
  std::int64_t buyTimes_ = 0;
  Callback callback_;
  bool static_ = true;
  Mode mode_ = Mode::Count;
  int count_ = 1;
  std::int64_t held_ = 0;
};

}  // namespace app
