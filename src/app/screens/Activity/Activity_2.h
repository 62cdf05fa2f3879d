#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <utility>

namespace app {

// The meals page: lunch from 12:00 to 13:59, supper from 18:00 to 19:59 and the midnight snack
// from 21:00 to 22:59 on the server's clock. Within a meal's hours its button takes it; outside
// them the page shows the next meal as not open yet. The hour is read when the page is drawn.
class Activity_2 : public ActivityPage {
 public:
  enum Meal { kLunch = 1, kSupper = 2, kSnack = 3 };
  enum State { kNotOpen = 1, kOpen = 2, kTaken = 3 };

  // The meal and state shown at hour h (0 to 23) with the day's flags.
  static std::pair<int, int> mealAt(int hour, bool lunch, bool supper, bool snack);

  explicit Activity_2(std::function<int()> serverHour) : serverHour_(std::move(serverHour)) {}

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnExit() override;
  void take();

 private:
  void setlunch(int meal, int state);

  std::function<int()> serverHour_;
  ActivityData* data_ = nullptr;
  int type_ = 2;
  UiMap map_;
};

}  // namespace app
