/*
 * Shows the leagues a player can apply to and leads to creating or searching for one. The
 * constructor builds the window and requests the list; the reply handlers set in onEnter store it
 * in leagues_ and draw it. A search draws its own result through showLeagues and leaves leagues_
 * as it was. An application travels from a row's button through applied_ to the reply, which marks
 * the league and redraws the full list.
 */
#include "app/screens/Leagues/LeaguesAppLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/Leagues/LeaguesRules.h"
#include "app/records/Leagues/LeaguesTables.h"
#include "app/records/Leagues/MyGuildRecord.h"
#include "app/screens/Leagues/LeaguesCreate.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/Leagues/LeaguesLayer.h"
#include "app/screens/Leagues/LeaguesSearch.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

namespace app {

namespace {
// Orders the dialogs among this window's children; kWindowZ instead orders the league window in
// the running scene.
constexpr int kPopupZ = 10;
constexpr int kWindowZ = 4;
}  // namespace

LeaguesAppLayer::LeaguesAppLayer() : UILayer(true) {
  setName("LeaguesAppLayer");
  auto& map = buildLayout("League/Node_jion_3");
  if (engine::Node* bar = map.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { OnExit(); });
  }
  // Create and search wait for the list: before it the buttons do nothing.
  onRelease(map.find("Button_cj"), true, [this] {
    if (!ready_) return;
    addChild(std::make_shared<LeaguesCreate>(
                 [this] {
                   // The dialog that calls this goes with the window: keep both until the end.
                   const engine::NodePtr keep = shared_from_this();
                   OnExit();
                   addToRunningScene(std::make_shared<LeaguesLayer>(1), kWindowZ);
                 },
                 false),
             kPopupZ);
  });
  onRelease(map.find("Button_search"), true, [this] {
    if (!ready_) return;
    addChild(std::make_shared<LeaguesSearch>([this](std::vector<LeaguesInfo> found) { showLeagues(std::move(found)); }), kPopupZ);
  });
  kitSend(game_cmd::CGuildList, pro_guild::CGuildList());
}

void LeaguesAppLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SGuildList, [this](const pro_guild::SGuildList* reply) {
      // A reply without a message leaves the list empty but still sets ready_, so the create and
      // search buttons work from then on.
      leagues_.clear();
      if (reply)
        for (const auto& g : reply->guilds()) leagues_.push_back(leaguesInfo(g));
      ready_ = true;
      showLeagues(leagues_);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SRequestJoinGuild, [this](const pro_guild::SRequestJoinGuild* m) {
      const int ret = league_kit::retOf(m);
      // On failure only the message appears; no league is marked and the rows stay as they are.
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      for (auto& league : leagues_)
        if (league.guild_id == applied_) league.is_apply = true;
      // Passed by value, so the sorting inside showLeagues does not reorder leagues_.
      showLeagues(leagues_);
    });
  });
}

void LeaguesAppLayer::OnExit() { close(); }

void LeaguesAppLayer::showLeagues(std::vector<LeaguesInfo> leagues) {
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_2"));
  if (!list) return;
  // Must run before the rows are built, as they follow the order of this vector.
  league_rules::orderApplied(leagues);
  rows_.clear();
  const LeaguesTables& tables = league_kit::tables();
  league_kit::fillRows(*list, static_cast<int>(leagues.size()), kRowHeight, [&](int i) -> engine::NodePtr {
    const LeaguesInfo league = leagues[static_cast<std::size_t>(i)];
    UiMap row = UiBuilder::shared().createCellNode("League/Node_jion_2");
    // A row that could not be built is not added to rows_, so positions there match the list only
    // when every row was built.
    if (!row.root()) return nullptr;
    social::setLabel(row, "Text_message_helth_N", league.name);
    social::setLabel(row, "Text_leve_now_helth_N", league.notice);
    league_kit::setImage(row, "Image_head_1", league_kit::iconPath(league.guild_icon));
    // A level outside the table still reads a limit (the last row's, or 0).
    social::setLabel(row, "Text_message_num_N",
                     fillText("%d/%d", {static_cast<long long>(league.member_number),
                                        static_cast<long long>(tables.maxPeople(league.level))}));
    social::setLabel(row, "Text_leaguelv_N", fillText(kitText("public", "public_LV_1"), {static_cast<long long>(league.level)}));
    // The apply button and the applied mark exclude each other, so a league already applied to
    // cannot be chosen again from its row.
    social::setShown(row, "Button_leve_up_helth", !league.is_apply);
    social::setShown(row, "Image_shenqing", league.is_apply);
    // The id is captured by value because the row's league is gone when the tap comes. It is
    // stored before sending, so the reply handler knows which league to mark.
    onRelease(row.find("Button_leve_up_helth"), true, [this, id = league.guild_id] {
      applied_ = id;
      pro_guild::CRequestJoinGuild msg;
      msg.set_guild_id(id);
      kitSend(game_cmd::CRequestJoinGuild, msg);
    });
    rows_.push_back(row);
    return row.root();
  });
}

}  // namespace app
