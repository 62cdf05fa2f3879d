#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace app {

struct DyChat;

// One result of the association war as the war screen keeps it.
struct GuildWarResult {
  std::int64_t replay_id = 0;
  std::string red_player_name, blue_player_name;
  int win_camp = 0;  // Define.Guild_War_Camp: 0 none, 1 red, 2 blue
  int def_camp = 0;
};

// What the war chat panel reads of the war screen: the player's camp and results, and where it
// writes the replay chosen (id, left and right names) before it fires "GuildBattleWeatchReplay".
struct GuildWarReports {
  std::function<int()> myCamp;
  std::function<const std::vector<GuildWarResult>&()> results;
  std::function<void(std::int64_t replayId, const std::string& left, const std::string& right)> target;
};

// The ways into the chat panels from other screens.
namespace chat_road {
// The association war's side panel of reports and chat: args WarPanelOpening; answers a
// WarPanel, whose node the caller adds and whose `showIn` slides it in (again after it slid out).
inline constexpr std::string_view WarPanelRoad = "GuildBattleChatLayer";

struct WarPanelOpening {
  DyChat* chat = nullptr;  // the lines of the association chat; the panel needs it
  GuildWarReports reports;
};

struct WarPanel {
  std::shared_ptr<engine::Node> node;
  std::function<void()> showIn;
};
}  // namespace chat_road

}  // namespace app
