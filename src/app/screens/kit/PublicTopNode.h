#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace app {

// The currency top bar over a node of a screen's layout: back button, gold, diamonds, energy and
// vigor with their "+" roads, and the profile on the icons. It lives as a child of the bar's
// node, so it follows the node in and out of the scene and keeps the amounts current while the
// node is shown. It holds the bar's node weakly (the node owns it), and a bar built without a
// node keeps its new layout alive until it first enters a scene.
class PublicTopNode : public engine::Node {
 public:
  static constexpr float kHiddenY = 80;  // wholly above the 640-high screen (the bar stands at 580)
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

  // The bar's node (owning), null once it is gone.
  engine::NodePtr rootNode() const { return root_.lock(); }
  // The bar's names; use it only while rootNode() is there.
  UiMap& uimap() { return bar_; }
  bool isShopBar() const { return alive() && bar_.has("Text_moneyAmount_N"); }

  void onEnter() override;
  void onExit() override;

  PublicTopNode(UiMap bar, const engine::NodePtr& root);

 private:
  void wire();
  std::array<engine::Node*, 4> boxes() const;

  bool alive() const { return !root_.expired(); }

  UiMap bar_;  // its root does not own the node
  std::weak_ptr<engine::Node> root_;
  engine::NodePtr pendingRoot_;
  std::function<void()> back_callback_;
  std::function<void()> stopListening_;
  std::string energyBox_ = "Image_power";
};

}  // namespace app
