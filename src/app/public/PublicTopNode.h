#pragma once

#include "app/UiMap.h"

#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace app {

// The currency top bar over a node of a screen's layout: back button, gold, diamonds, energy and
// vigor with their "+" roads, and the profile on the icons. It lives as a child of the bar's
// node, so it follows the node in and out of the scene and keeps the amounts current while the
// node is shown.
class PublicTopNode : public engine::Node {
 public:
  static constexpr float kHiddenY = 70;
  static constexpr float kShownY = 20;
  static constexpr float kSlideSeconds = 0.1f;
  static constexpr float kDelayStep = 0.01f;

  // Asks the next `create` without a node for the shop variant.
  static bool is_storeNode;

  // Builds the bar over `uinode`, or over a new bar layout when none is given.
  static std::shared_ptr<PublicTopNode> create(engine::NodePtr uinode = nullptr);

  void updateTop();
  static std::string getNumberString(long long n);
  void onBackTouch(std::function<void()> callback) { back_callback_ = std::move(callback); }
  void hideBackBtn();
  void hideJL();
  void hideTL();
  void doEnterEffect();
  void hideWithEffect();

  engine::Node* barNode() const { return bar_.root().get(); }
  UiMap& uimap() { return bar_; }
  bool isShopBar() const { return bar_.has("Text_moneyAmount_N"); }

  void onEnter() override;
  void onExit() override;

  explicit PublicTopNode(UiMap bar);

 private:
  void wire();
  std::array<engine::Node*, 4> boxes() const;

  UiMap bar_;
  std::function<void()> back_callback_;
  std::function<void()> stopListening_;
  std::string energyBox_ = "Image_power";
};

}  // namespace app
