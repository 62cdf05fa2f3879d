#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

namespace app {

// The player's recharge records, kept from login to restart: the pay data, every credited
// purchase (SPaySuccess carries the totals after it, written as they come: the client never adds
// diamonds itself), the cards' claims and the first-recharge gift's claim, whichever screen sent
// them. A refused claim shows its code here; the open screens hear each outcome through the
// notices of PayNotices.h.
class PayCtrl : public Controller {
 public:
  explicit PayCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}
  std::string_view name() const override { return "PayCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  void cardClaimed(int productId, int ret);

  ControllerContext& context_;
  HandlerSet handlers_;
};

// The server's shop contents and purchase answers, handed to the shop screens through
// DyHero.msgShop (a ShopReply: the last successful SGetShopData or SBuyItem).
class StoreCtrl : public Controller {
 public:
  explicit StoreCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}
  std::string_view name() const override { return "StoreCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  HandlerSet handlers_;
};

// The task red dot, and the task records the server pushes, mirrored into DyTask for the
// screens that read them from there. The flag is also set by the red-point reports (type
// MISSION) and by the task screen; it outlives restarts, as the next red-point reply sets it anyway.
class TaskCtrl : public Controller {
 public:
  explicit TaskCtrl(ControllerContext& context)
      : handlers_(context.net), events_(context.events), data_(context.data) {}
  std::string_view name() const override { return "TaskCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

  bool have_red_point = false;

 private:
  HandlerSet handlers_;
  QelEventCenter& events_;
  DyDataManager& data_;
};

}  // namespace app
