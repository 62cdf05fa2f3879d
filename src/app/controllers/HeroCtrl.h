#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

namespace app {

// The owned pets, the handbook and the shop buy-condition progress. The pets' reply to the
// initial requests is the login-success signal of the whole client.
class HeroCtrl : public Controller {
 public:
  explicit HeroCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}

  std::string_view name() const override { return "HeroCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  HandlerSet handlers_;
};

}  // namespace app
