#include "HomeService.h"

#include "packages/proto/GameCmd.h"
#include "player.pb.h"

namespace devserver {

bool HomeService::handle(std::uint32_t cmd, std::string_view body) {
  if (cmd != game_cmd::CGuideCount) return false;
  pro_player::CGuideCount msg;
  if (msg.ParseFromArray(body.data(), static_cast<int>(body.size())) && msg.has_guide() && msg.guide() >= 0)
    player_.info.set_guide(msg.guide());
  return true;
}

}  // namespace devserver
