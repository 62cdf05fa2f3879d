#pragma once

namespace app {

class ActivityCtrl;
class GameLink;
class SevenDayCtrl;

// Connects the activities to the running game link: their descriptions come from the device's
// cache or the activity server of the origin info, and the activity controller opens its
// windows as the activity window over the running scene; the seven-day carnival opens by its
// navigation ids and writes the home flags of `sevenDays` when it closes.
void connectActivities(GameLink& link, ActivityCtrl* controller, SevenDayCtrl* sevenDays);

}  // namespace app
