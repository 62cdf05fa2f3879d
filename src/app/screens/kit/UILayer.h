#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/ui/Panel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

// The popup base: a full-screen container that takes every touch reaching it, over a black
// background at opacity 178 (none for the touch blocker). A popup builds its layout in its
// constructor, registers its handlers with `whileShown` (made on enter, undone on exit, so a
// forgotten removal cannot outlive the popup) and opens with `openEffect`.
class UILayer : public engine::Panel {
 public:
  explicit UILayer(bool dimmed = true);

  // Creates a popup and adds it to the running scene (at `z`); null when no scene runs.
  template <class Popup, class... Args>
  static std::shared_ptr<Popup> show(Args&&... args) {
    auto popup = std::make_shared<Popup>(std::forward<Args>(args)...);
    if (!attachToRunningScene(popup, popup->defaultZOrder())) return nullptr;
    return popup;
  }

  // A registration made when the popup enters the scene: `add` registers and returns what
  // undoes it, which runs when the popup leaves.
  void whileShown(std::function<std::function<void()>()> add);

  // Builds `layoutName` as a scene layout, adds its root centred on the screen and keeps the map.
  UiMap& buildLayout(const std::string& layoutName);
  UiMap& uimap() { return uimap_; }

  // Pop-in of the panel (the map's root); the dim shows at once.
  void openEffect();
  // Pop-out of the panel, then the popup leaves and `then` runs.
  void closeWithEffect(std::function<void()> then = {});
  // Leaves at once.
  void close();

  virtual int defaultZOrder() const { return 0; }

  void onEnter() override;
  void onExit() override;

 protected:
  UiMap uimap_;

 private:
  static bool attachToRunningScene(const std::shared_ptr<engine::Node>& popup, int z);

  std::vector<std::function<std::function<void()>()>> registrations_;
  std::vector<std::function<void()>> undo_;
};

// The container on its own: `createUILayer` dims, `createUILayerEx` only blocks touches.
std::shared_ptr<UILayer> createUILayer();
std::shared_ptr<UILayer> createUILayerEx();

}  // namespace app
