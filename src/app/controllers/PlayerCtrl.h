#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

namespace login {
class SReconnect;
}

namespace app {

// Keeps the player record current after login: level and experience, the reconnect answer
// (which finishes the reconnect for the connection), titles, notices, head frames, red points,
// the helper mission and the VIP level.
class PlayerCtrl : public Controller {
 public:
  explicit PlayerCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}

  std::string_view name() const override { return "PlayerCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  void onReconnect(const login::SReconnect* msg);
  // The failed reconnect: the alert, then a restart.
  void reconnectFailed();
  void fire(std::string_view event);

  ControllerContext& context_;
  HandlerSet handlers_;
};

}  // namespace app
