#pragma once

#include <string_view>

namespace app {

// The claim of a choice-box step: the activity, the step's count and the reward chosen (0 until
// the picker has one).
struct MissionClaim {
  int active_id = 0;
  int param = 0;
  int sub_id = 0;
};

// What the reward-choice picker is asked to show: the choice-box item, the tab to open on and
// the claim it completes.
struct ShowChoices {
  long long propId = 0;
  int career = 3;
  MissionClaim msg;
};

// Custom engine events between the activity pages, the window and the reward-choice picker.
namespace activity_notice {
// Payload ShowChoices: a type-29 step asks the window for the picker.
inline constexpr std::string_view ShowAllmorlmon = "Message_ShowAllmorlmon";
// Payload MissionClaim: the picker's confirmed choice, which the mission-count page sends.
inline constexpr std::string_view SendCFetchActiveMissionReward = "Message_SendCFetchActiveMissionReward";
}  // namespace activity_notice

}  // namespace app
