/*
 * Sends the typed league name to the game server and hands the matches to the callback given at
 * construction. search() only asks; the reply handler set up in onEnter converts each guild_info
 * into a LeaguesInfo, calls found_ and closes the popup. An absent or empty result shows a message
 * and leaves the popup open for another try.
 */
#include "app/screens/Leagues/LeaguesSearch.h"

#include "app/records/Leagues/MyGuildRecord.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/TextField.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

namespace app {

LeaguesSearch::LeaguesSearch(std::function<void(std::vector<LeaguesInfo>)> found) : UILayer(true), found_(std::move(found)) {
  setName("LeaguesSearch");
  auto& map = buildLayout("League/Node_search");
  onRelease(map.find("Button_search"), true, [this] { search(); });
  onRelease(this, true, [this] { close(); });
  openEffect();
}

void LeaguesSearch::search() {
  auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_search_name"));
  // A layout without the text field counts as an empty name, so it ends in the same prompt and
  // nothing is sent.
  const std::string name = field ? field->string() : std::string();
  if (name.empty()) return MoveMessage::show(league_kit::text("PleaseEnterLeaguesName"));
  pro_guild::CSearchGuild msg;
  msg.set_name(name);
  kitSend(game_cmd::CSearchGuild, msg);
}

void LeaguesSearch::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SSearchGuild, [this](const pro_guild::SSearchGuild* reply) {
      if (!reply || reply->guild_info_size() == 0) return MoveMessage::show(league_kit::text("TheUnionDoesNotExist"));
      std::vector<LeaguesInfo> found;
      for (const auto& g : reply->guild_info()) found.push_back(leaguesInfo(g));
      if (found_) found_(std::move(found));
      close();
    });
  });
}

}  // namespace app
