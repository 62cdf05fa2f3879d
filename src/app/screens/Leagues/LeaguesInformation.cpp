/*
 * Fills the information page from the league data and sends the requests behind its buttons. The
 * answers come back through LeaguesLayer, which calls the Get... methods once a request is
 * accepted. A new notice waits in `notice_` between sending and acceptance, because GetNoticeMsg
 * is told only whether the page is shown. `create` must run before the rest, since it sets the
 * window and the map they work on.
 */
#include "app/screens/Leagues/LeaguesInformation.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/Leagues/LeaguesCreate.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/Leagues/LeaguesLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/LoadingBar.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kInformationPopupZ = 20;
}

engine::NodePtr LeaguesInformation::create(LeaguesLayer& window) {
  window_ = &window;
  map_ = UiBuilder::shared().createCellNode("League/Node_league_message");
  LeaguesData& data = league_kit::data();
  // Decides what the page offers while it is built; the notice and leave handlers ask for the
  // permission again when pressed.
  const bool chairman = data.GetMyPermission() == league_rank::Chairman;
  social::setLabel(map_, "Text_league_name", data.GetLeaguesName());
  social::fillLabel(map_, "Text_league_leve_N", static_cast<long long>(data.Getlevel()));
  social::fillLabel(map_, "Text_leader_N", data.GetChairManName());
  social::fillLabel(map_, "Text_league_id_N", static_cast<long long>(data.Getid()));
  // An icon number of 0 is raised to 1, which gives "UI/League/league_1.png".
  if (data.info) league_kit::setImage(map_, "Image_league_icon", league_kit::iconPath(std::max(1, data.info->guild_icon)));
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(map_.find("LoadingBar_leve")))
    bar->setPercent(static_cast<float>(league_kit::tables().expPercent(data.Getlevel(), data.GetExp())));
  social::setLabel(map_, "Text_announcement_N", data.GetLeaguesNotice());
  // The layout's own input field stays empty and hidden, as the notice is typed in a separate
  // editor.
  social::setLabel(map_, "TextField_announcement", "");
  social::setShown(map_, "TextField_announcement", false);
  // The members counted are the list's entries, not the league record's number.
  league_kit::fillLabel(map_, "Text_palyer_num_N",
                        {static_cast<long long>(data.GetLeaguesList().size()),
                         static_cast<long long>(data.GetLeaguesMaxPeople(league_kit::tables()))});
  // One button serves both cases: the chairman dissolves the league, other members leave it.
  social::setLabel(map_, "Text_jiesan", league_kit::text(chairman ? "dissolution" : "exit"));
  onRelease(map_.find("Button_jiesan"), true, [this] { leave(); });
  social::setShown(map_, "Button_announcement", chairman);
  social::setLabel(map_, "Text_announcement_2", league_kit::text("Notice"));
  onRelease(map_.find("Button_announcement"), true, [this] {
    if (league_kit::data().GetMyPermission() != league_rank::Chairman || !window_) return;
    // The private letter as a plain editor: it refuses a blank text and hands back what was typed.
    std::function<void(const std::string&)> typed = [this](const std::string& text) {
      // Kept before the request goes out, so the text is at hand when the reply is accepted.
      notice_ = text;
      pro_guild::CChangeNotice msg;
      msg.set_new_notice(text);
      kitSend(game_cmd::CChangeNotice, msg);
    };
    if (auto editor = Roads::shared().takeOr<engine::NodePtr>(friend_road::TextEditor, typed, nullptr))
      window_->addChild(editor, kInformationPopupZ);
  });
  social::setShown(map_, "Button_change_name", chairman);
  onRelease(map_.find("Button_change_name"), true, [this] {
    if (!window_) return;
    // The popup gets refreshName as its callback, which reads the name back from the league data,
    // so the new name must be stored there before the callback runs.
    window_->addChild(std::make_shared<LeaguesCreate>([this] { refreshName(); }, true), kInformationPopupZ);
  });
  return map_.root();
}

void LeaguesInformation::refreshName() { social::setLabel(map_, "Text_league_name", league_kit::data().GetLeaguesName()); }

void LeaguesInformation::leave() {
  const bool chairman = league_kit::data().GetMyPermission() == league_rank::Chairman;
  // The role is captured together with the question, so the request sent matches the text the
  // player agreed to. A dialog closed without an answer counts as no.
  Alert::show("", league_kit::text(chairman ? "isdissolutionLeagues" : "Can_OnExit"), Alert::TYPE_YES_NO,
              [chairman](std::optional<bool> yes) {
                if (!yes.value_or(false)) return;
                if (chairman) kitSend(game_cmd::CDistroyGuild, pro_guild::CDistroyGuild());
                else kitSend(game_cmd::CQuitGuild, pro_guild::CQuitGuild());
              });
}

void LeaguesInformation::GetDistroyGuildMsg() { GetQuitGuildMsg(); }

void LeaguesInformation::GetQuitGuildMsg() {
  // The data is emptied before the event, so listeners that read it find no league. The window
  // goes last because this page is one of its members and must not be used after it.
  league_kit::data().reset();
  kitEvent(QelEvent::RedDot);
  if (window_) window_->OnExit();
}

// The data takes the notice whichever tab is open; the label is written only while the page is
// shown, and a later `create` reads the notice from the data.
void LeaguesInformation::GetNoticeMsg(bool shown) {
  league_kit::data().SetLeaguesNotice(notice_);
  if (shown) social::setLabel(map_, "Text_announcement_N", notice_);
}

}  // namespace app
