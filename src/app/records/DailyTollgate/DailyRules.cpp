/*
 * Decides by weekday which daily stage types open; Sunday (7) counts as neither odd nor even, so
 * types 3 to 6 all open then.
 */
#include "app/records/DailyTollgate/DailyRules.h"

namespace app {

namespace {
bool oddWeekday(int weekday) { return weekday == 1 || weekday == 3 || weekday == 5; }
bool evenWeekday(int weekday) { return weekday == 2 || weekday == 4 || weekday == 6; }
}  // namespace

bool isDailyTypeOpenOn(int type, int weekday) {
  if (type == 3 || type == 4) return !oddWeekday(weekday);
  if (type == 5 || type == 6) return !evenWeekday(weekday);
  return type == 1 || type == 2;
}

bool dailyPanelsSwapped(int weekday) { return oddWeekday(weekday); }

}  // namespace app
