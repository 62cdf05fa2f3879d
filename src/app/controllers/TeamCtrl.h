/*
 * Declares the controller that applies the server's lineup and equipment messages to the shared
 * data.
 */
#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

namespace app {

// The fourteen lineup slots and their equipment.
class TeamCtrl : public Controller {
 public:
  explicit TeamCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}

  std::string_view name() const override { return "TeamCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  template <class List>
  void placeSlots(const List& slots);
  // Shows a refusal's code through the hook; true means the handler must not store anything.
  bool failed(int ret);

  ControllerContext& context_;
  HandlerSet handlers_;
};

}  // namespace app
