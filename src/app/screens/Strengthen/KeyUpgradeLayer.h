#pragma once

#include "app/records/Strengthen/OneKeyUpgrade.h"
#include "app/screens/kit/UILayer.h"

#include <functional>
#include <memory>

namespace app {

// The one-key level-up popup of a pet, treasure or ball level-up tab: it proposes the smallest
// amount of fodder that reaches the level cap, lets the player move it by one or ten while it
// previews experience, gold, levels and attributes, and sends one request for the whole amount.
// `beforeSend` (the tab emptying its slots) runs just before that request leaves.
class KeyUpgradeLayer : public UILayer {
 public:
  using Variant = OneKeyUpgrade::Variant;

  // Null when the variant has no subject (no pet, treasure or ball selected).
  static std::shared_ptr<KeyUpgradeLayer> show(Variant variant, std::function<void()> beforeSend);

  KeyUpgradeLayer(OneKeyUpgrade plan, std::function<void()> beforeSend);

  void change(int delta);
  void onUpgrade();
  int count() const { return nCurSeleNumber_; }
  const OneKeyUpgrade& plan() const { return plan_; }

 private:
  void drawHead();
  void updateNumber();
  void drawAttributes(int levels);
  void send();

  OneKeyUpgrade plan_;
  std::function<void()> beforeSend_;
  int nCurSeleNumber_ = 0;
};

}  // namespace app
