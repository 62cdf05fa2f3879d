#pragma once

namespace app {

// The weekday rule of the daily stage types (weekday 1 Monday ... 7 Sunday): types 1 and 2
// every day, types 3 and 4 on Tuesday, Thursday, Saturday and Sunday, types 5 and 6 on Monday,
// Wednesday, Friday and Sunday.
bool isDailyTypeOpenOn(int type, int weekday);
// On the days types 5 and 6 open without 3 and 4, their panels stand in the places of 3 and 4.
bool dailyPanelsSwapped(int weekday);

}  // namespace app
