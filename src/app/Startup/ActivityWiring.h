#pragma once

namespace app {

class ActivityCtrl;
class GameLink;

// Connects the activities to the running game link: their descriptions come from the device's
// cache or the activity server of the origin info, and the activity controller opens its
// windows as the activity window over the running scene.
void connectActivities(GameLink& link, ActivityCtrl* controller);

}  // namespace app
