#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class DyDataManager;

// The growth tips list of one growth kind: ball level tiers, ball awakening levels or the pet's
// breakthrough talents, the ones already reached in green. It reads the subject once, when it
// opens; a tap anywhere closes it.
class ballAttrTipsLayer : public UILayer {
 public:
  struct TipRow {
    std::string text;
    bool reached = false;
    bool operator==(const TipRow&) const = default;
  };

  static std::shared_ptr<ballAttrTipsLayer> show(Define::streng_type kind);
  // The rows of a kind for the selected pet and its ball.
  static std::vector<TipRow> rows(const DyDataManager& model, Define::streng_type kind);

  explicit ballAttrTipsLayer(std::vector<TipRow> rows);
  const std::vector<TipRow>& shownRows() const { return rows_; }

 private:
  std::vector<TipRow> rows_;
};

}  // namespace app
