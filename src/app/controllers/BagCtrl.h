#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

namespace pro_item {
class SUseProp;
class SPropChange;
}  // namespace pro_item

namespace app {

// Items, chips, balls and treasures, and the answers to item use, decomposition and rebirth.
class BagCtrl : public Controller {
 public:
  explicit BagCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}

  std::string_view name() const override { return "BagCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  void onPropChange(const pro_item::SPropChange& msg);
  void onUseProp(const pro_item::SUseProp* msg);
  void fire(std::string_view event);
  void toast(const std::string& text);

  ControllerContext& context_;
  HandlerSet handlers_;
};

}  // namespace app
