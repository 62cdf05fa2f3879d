#pragma once

#include "app/screens/kit/UILayer.h"

#include "packages/net/WaitingOverlay.h"

#include <functional>
#include <memory>

namespace app {

class WaitingLayer;

// The overlay itself: transparent, swallowing every touch, with a spinner and, when the link
// is lost, a back-to-login and a reconnect button.
class WaitingLayerUI : public UILayer {
 public:
  WaitingLayerUI(int type, WaitingLayer& loader, std::function<void()> callback);
  void setType(int type, std::function<void()> callback);
  int type() const { return type_; }

 private:
  int type_ = 0;
  WaitingLayer& loader_;
  std::function<void()> callback_;
};

// The connection overlay of one connection (or of a screen that blocks touches for a while).
class WaitingLayer : public packages::net::WaitingOverlay {
 public:
  enum Type { TYPE_CONNECT_ING = 1, TYPE_RELOGIN = 2, TYPE_RECONNECT_RELOGIN = 3 };
  static constexpr int kZOrder = 1000;

  // `restart` is what the back-to-login button does.
  explicit WaitingLayer(std::function<void()> restart = {}) : restart_(std::move(restart)) {}
  ~WaitingLayer() override;

  void show(int type, std::function<void()> callback = {});
  void hide() override;
  void show(packages::net::OverlayType type, std::function<void()> reconnect) override;

  WaitingLayerUI* layer() const { return layer_.lock().get(); }
  void backToLogin() const;

 private:
  std::function<void()> restart_;
  std::weak_ptr<WaitingLayerUI> layer_;
};

}  // namespace app
