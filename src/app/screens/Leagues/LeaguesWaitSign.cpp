/*
 * Fills the sign-up panel from the shared fight data and sends the player's own registration or
 * lineup update. create() builds the panel, subscribes to the player-list event and draws once;
 * later dispatches of that event run setData again. state_ follows from whether the player's own
 * id is in the list and decides which request the button sends.
 */
#include "app/screens/Leagues/LeaguesWaitSign.h"

#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesWarEvents.h"
#include "app/screens/Leagues/LeaguesFightRows.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

#include <algorithm>
#include <string>

namespace app {

engine::NodePtr LeaguesWaitSign::create() {
  // Runs while map_ still holds the former panel, so a second create() first drops the old
  // listener and empties the old list.
  OnExit();
  map_ = UiBuilder::shared().createCellNode("League/league_war/Node_baoming_3");
  listPlayers_ = engine::eventDispatcher().addCustom(
      std::string(league_war_event::UpDataPlayerList), [this](const engine::CustomEvent&) { setData(); },
      league_war_event::kPriority);
  // The lineup registered is the one the server holds for the player at that moment.
  onRelease(map_.find("Button_baoming"), true, [this] {
    // state_ is read at the press, so the button, wired once, follows later changes of state.
    if (state_ == 0) kitSend(game_cmd::CGuildPlayerReg, pro_guild_fight::CGuildPlayerReg());
    else kitSend(game_cmd::CUpdateRegPlayerTeam, pro_guild_fight::CUpdateRegPlayerTeam());
  });
  onRelease(map_.find("Button_jifen_2"), true,
            [] { engine::eventDispatcher().dispatchCustom(league_war_event::LeaguesReward); });
  setData();
  return map_.root();
}

void LeaguesWaitSign::SetSignUpAndUpData(int state) {
  if (state != 0 && state != 1) return;
  state_ = state;
  if (engine::Node* button = map_.find("Button_baoming")) button->setTag(state);
  social::setLabel(map_, "Text_baoming", league_kit::text("SignUp_" + std::to_string(state)));
}

void LeaguesWaitSign::setData() {
  const auto& players = league_kit::fight().GetLeaguesList();
  const std::int64_t own = league_kit::ownId();
  // Starts from 0 and goes to 1 only on a match, so a player no longer listed gets the sign-up
  // button back.
  SetSignUpAndUpData(0);
  if (std::any_of(players.begin(), players.end(), [own](const LeaguesFightInfo& p) { return p.player_id == own; }))
    SetSignUpAndUpData(1);
  if (auto* list = dynamic_cast<engine::ScrollView*>(map_.find("ScrollView_contuibution")))
    rows_ = drawFighters(*list, players, own, {});
  UpDataRedPoint();
}

void LeaguesWaitSign::UpDataRedPoint() {
  social::setShown(map_, "Image_hongdian_1", league_kit::fight().GetIsCanBaoMing());
  social::setShown(map_, "Image_hongdian_2", league_kit::fight().GetIsCanReceive());
}

void LeaguesWaitSign::OnExit() {
  // Without this reset the event would go on redrawing a panel that has been left.
  listPlayers_.reset();
  rows_.clear();
  if (auto* list = dynamic_cast<engine::ScrollView*>(map_.find("ScrollView_contuibution"))) list->innerContainer().removeAllChildren();
}

}  // namespace app
