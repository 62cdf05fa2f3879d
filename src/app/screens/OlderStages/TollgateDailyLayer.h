#pragma once

#include "app/records/OlderStages/OlderStageRules.h"
#include "app/screens/kit/UILayer.h"

#include <memory>

namespace app {

class QelCheckBoxGroup;

// The week plan of the earlier daily stages: a tab per weekday, the gold stage on every day and
// the two career stages of the selected day. Only today's tab can be played; the others tell on
// which weekdays their career stages open.
class TollgateDailyLayer : public UILayer {
 public:
  static constexpr int kCareerOpenLevel = 15;

  TollgateDailyLayer();

  void updateUI();
  void updateCareerTollgate();
  void selectDay(int day);
  void selectCareerTollgate(int index);
  void tapGold();
  int selectedDay() const { return select_day_; }
  int today() const { return wday_of_today_; }
  const older_stages::WeekPlan& plan() const { return plan_; }

 private:
  bool isToday() const { return select_day_ == wday_of_today_; }
  int typeOnPanel(int index) const;  // 0 when the day has no such type

  older_stages::WeekPlan plan_;
  std::shared_ptr<QelCheckBoxGroup> tabs_;
  int wday_of_today_ = 1;
  int select_day_ = 1;
};

}  // namespace app
