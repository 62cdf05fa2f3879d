#pragma once

#include "app/screens/kit/UILayer.h"

#include <google/protobuf/message.h>

#include "engine/scene/TimerHandle.h"
#include "pro_signin.pb.h"

#include <memory>
#include <vector>

namespace app {

class PublicTopNode;

// The legend chapter: a scroll of lair cards that unrolls when it opens, the plays left today,
// each lair's chest once its boss stage is won, and the road to a lair's stages.
class TollgateLegendLayer : public UILayer {
 public:
  static constexpr float kCardWidth = 177;
  static constexpr float kUnrollSeconds = 0.5f;
  static constexpr float kRollerSeconds = 0.1f;
  static constexpr float kCapSeconds = 0.5f;

  TollgateLegendLayer();

  void updateUI();
  // A lair whose boss stage is not won opens its stage picker; afterwards the boss's dialog.
  void showLayer(int lair);
  void getLairReward(int lair);
  void close();
  void tapLair(int lair);

  const std::vector<int>& lairs() const { return lairs_; }
  UiMap& card(int lair);
  float listInnerX() const;

 private:
  void buildCards();
  void startOpening();
  void unrollTo(float elapsed);
  void finishOpening();
  void onReward(const pro_signin::SFetchLegendReward* msg);

  std::vector<int> lairs_;
  std::vector<UiMap> cards_;
  std::shared_ptr<PublicTopNode> top_;
  int claiming_ = 0;  // the boss stage whose chest was asked for
  float innerX_ = 0;
  float elapsed_ = 0;
  engine::TimerHandle opening_;
};

}  // namespace app
