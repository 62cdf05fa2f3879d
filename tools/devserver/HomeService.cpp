#include "HomeService.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <algorithm>

namespace devserver {

bool HomeService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetRefreshTimes) {
    pro_player::SGetRefreshTimes times;
    times.set_energy_recover_time(stamina_.nextPointAt(PlayerStamina::kEnergy));
    times.set_vigor_recover_time(stamina_.nextPointAt(PlayerStamina::kVigor));
    times.set_strike_recover_time(stamina_.nextPointAt(PlayerStamina::kGuard));
    send(game_cmd::SGetRefreshTimes, &times);
    return true;
  }
  if (cmd != game_cmd::CGuideCount) return false;
  pro_player::CGuideCount msg;
  if (!msg.ParseFromArray(body.data(), static_cast<int>(body.size())) || !msg.has_guide() || msg.guide() < 0) return true;
  player_.info.set_guide(msg.guide());
  // Every save says whether the tutorial waits at a lost stage: a later save without the stage
  // ends the wait.
  player_.guideWaitTollgate = std::max(0, msg.wait_tollgate());
  return true;
}

}  // namespace devserver
