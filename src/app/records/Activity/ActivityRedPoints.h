#pragma once

#include "app/records/Activity/ActivityData.h"

#include <functional>

namespace app {

class DyDataManager;

// The red dots of the activities: one rule per announced type, over the state the window's
// data replies left in the record (its game data and the state fields of its description),
// and the three group dots of the home screen's activity buttons. Missing data never lights a
// dot.
class ActivityRedPoints {
 public:
  struct Facts {
    const DyDataManager* model = nullptr;  // VIP level, cards, the sign-in table
    std::function<int()> serverHour;       // 0 to 23, on the server clock
  };

  ActivityRedPoints(const ActivityData& data, Facts facts) : data_(data), facts_(std::move(facts)) {}

  // The dot of the record of that announced id (the record's own rule by its announced type).
  bool IsHaveRedPoint(const ActivityInfo& info, int id) const;
  // The dot of the first record of that announced type and id; false when none.
  bool IsHaveRedPoint(int type, int id) const;

  // Daily window: the first activity of each of the types 1, 2, 7, 8, 5, 15, 22.
  bool IsHaveRedPoint_1() const;
  // Deluxe sign-in: the first activity of each of the types 12, 13, 14.
  bool IsHaveRedPoint_2() const;
  // Limited window: every activity with a description of the types 9, 10, 23, 24, 16-19, 29.
  bool IsHaveRedPoint_3() const;

 private:
  const ActivityData& data_;
  Facts facts_;
};

}  // namespace app
