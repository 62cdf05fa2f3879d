#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

#include <functional>
#include <map>
#include <optional>

namespace google::protobuf {
class Message;
}

namespace app {

class ActivityData;

// The timed activities: takes the server's list of open activities at login and has their
// descriptions loaded; opens the three activity windows by asking for the state of each of
// their activities and opening the hub once every reply it asked for has come in.
class ActivityCtrl : public Controller {
 public:
  ActivityCtrl(ControllerContext& context, ActivityData& activities)
      : context_(context), activities_(activities), handlers_(context.net) {}
  std::string_view name() const override { return "ActivityCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

  // The daily and deluxe windows open on the first activity of a list kind when given.
  void SendDailyActivityMsg(std::optional<int> activeType = std::nullopt);
  void SendDeluxeSignMsg(std::optional<int> activeType = std::nullopt);
  // The limited-time window always opens on its first row.
  void SendLimitMsg(std::optional<int> activeType = std::nullopt);
  // A new server day: asks again for the state of the listed activities of the daily and
  // deluxe windows, whose replies then only store their data; no window opens.
  void askDayAgain();

  // Opens the activity hub over the shown list, on the row of a description id (first row
  // when absent or not shown).
  std::function<void(std::optional<int> activeId)> openActivity;

  int _SendCountMsg = 0;
  int _AcceptCountMsg = 0;
  std::map<int, bool> _isSend;
  int _index = 1;

 private:
  enum class Window { Daily, Deluxe, Limited };

  void openWindow(Window window, std::optional<int> activeType);
  template <class Message>
  void onWhole(std::uint32_t cmd, int kind);
  void onWholeReply(int kind, std::shared_ptr<google::protobuf::Message> msg, bool hasBody);
  // Counts handled replies and opens the hub once the opening has them all.
  void countReplies(int handled, int kind);

  ControllerContext& context_;
  ActivityData& activities_;
  HandlerSet handlers_;
  Window window_ = Window::Daily;
  // Between a send operation and the opening of its hub.
  bool opening_ = false;
  // The limited window expects one count per attempt-count activity; none listed, the shared
  // reply counts once.
  bool missionCountsOnce_ = false;
};

}  // namespace app
