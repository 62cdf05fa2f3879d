#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

#include "pro_lottery.pb.h"

#include <memory>
#include <optional>

namespace app {

// New mail and the mail red dot. The new-mail push goes on whole to the open mail window as the
// custom event "Message_AddNewMail" (payload: std::shared_ptr<const pro_mail::SNewMail>, none
// without a body).
class MailCtrl : public Controller {
 public:
  explicit MailCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}
  std::string_view name() const override { return "MailCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

  bool has_reward = false;

 private:
  ControllerContext& context_;
  HandlerSet handlers_;
};

// The capsule machines' state and their red dots.
class CallCtrl : public Controller {
 public:
  explicit CallCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}
  std::string_view name() const override { return "CallCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

  // The last machines' reply, and its awakening-chest entry (type 4); absent before the first.
  std::shared_ptr<pro_lottery::SLotteryData> msg;
  std::optional<pro_lottery::LotteryData> AwakenChestMsg;
  // Set from the server's red points; -1 until then.
  int _bhavefreenum = -1;
  int _bhavefourfreenum = -1;

 private:
  ControllerContext& context_;
  HandlerSet handlers_;
};

// A raider has appeared.
class StrategyCtrl : public Controller {
 public:
  explicit StrategyCtrl(ControllerContext& context) : context_(context), handlers_(context.net) {}
  std::string_view name() const override { return "StrategyCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  HandlerSet handlers_;
};

// The seven-day red dots; no messages of its own.
class SevenDayCtrl : public Controller {
 public:
  std::string_view name() const override { return "SevenDayCtrl"; }
  void init() override {}
  void clean() override {}

  bool have_red_point_1 = false;
  bool have_red_point_2 = false;
  int have_red_type = 0;
};

// The chat window handles its own messages while it is open; the registry keeps the slot.
class ChatCtrl : public Controller {
 public:
  std::string_view name() const override { return "ChatCtrl"; }
  void init() override {}
  void clean() override {}
};

}  // namespace app
