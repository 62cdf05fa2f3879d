#include "HomeService.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <algorithm>

namespace devserver {

bool HomeService::handle(std::uint32_t cmd, std::string_view body, const Send& send, std::int64_t now) {
  if (cmd == game_cmd::CGetRefreshTimes) {
    // The sample tables' caps and intervals: a resource below its cap refills its next point
    // one interval from now.
    pro_player::SGetRefreshTimes times;
    const auto& info = player_.info;
    times.set_energy_recover_time(info.energy() < 100 ? now + 360 : 0);
    times.set_vigor_recover_time(info.vigor() < 30 ? now + 600 : 0);
    times.set_strike_recover_time(info.guard_times() < 5 ? now + 3600 : 0);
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
