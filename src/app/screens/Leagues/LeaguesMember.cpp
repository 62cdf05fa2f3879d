/*
 * Draws the member list and carries out the rank, transfer, replacement and kick actions on its
 * rows. A press stores the member concerned in `acted_`, and for rank changes the wanted rank in
 * `requested_`, before the request is sent. When LeaguesLayer reports acceptance, the matching
 * Get... method applies the change to the league data using those fields. The list is then rebuilt
 * from the data if the page is shown, so the order and the buttons follow the new ranks.
 */
#include "app/screens/Leagues/LeaguesMember.h"

#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesRules.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

namespace app {

namespace {
constexpr float kMemberRowHeight = 94;
// A rank that is neither chairman nor vice-chairman is named as a member. The result completes a
// text key, for example "position_name_VICE_CHAIRMAN".
const char* rankKey(int rank) {
  if (rank == league_rank::Chairman) return "CHAIRMAN";
  if (rank == league_rank::ViceChairman) return "VICE_CHAIRMAN";
  return "MEMBER";
}
}  // namespace

engine::NodePtr LeaguesMember::create() {
  map_ = UiBuilder::shared().createCellNode("League/Node_league_member");
  UpDataScroll();
  return map_.root();
}

void LeaguesMember::UpDataScroll() {
  auto* list = dynamic_cast<engine::ScrollView*>(map_.find("ScrollView_contuibution"));
  if (!list) return;
  LeaguesData& data = league_kit::data();
  // A reference, so the sort below reorders the league data's own list and not a copy.
  auto& members = data.GetLeaguesList();
  const std::int64_t own = league_kit::ownId();
  league_rules::sortMembers(members, own);
  const int playerRank = data.GetMyPermission();
  const OfflineWords words = league_kit::offlineWords();
  const std::int64_t now = league_kit::now();
  rows_.clear();
  league_kit::fillRows(*list, static_cast<int>(members.size()), kMemberRowHeight, [&](int i) -> engine::NodePtr {
    // Copied because the button handlers keep the member after this loop, when the list may have
    // been sorted again or lost entries.
    const LeaguesMemberInfor m = members[static_cast<std::size_t>(i)];
    UiMap row = UiBuilder::shared().createCellNode("League/Node_contributions_message");
    if (!row.root()) return nullptr;
    social::setLabel(row, "Text_player_name_N", m.name);
    social::setLabel(row, "Text_player_dengji_N", fillText(kitText("public", "public_LV_1"), {static_cast<long long>(m.level)}));
    if (m.player_id == own) {
      league_kit::setImage(row, "Image_contuibution_floor_2", "UI/League/league_blue.png");
    } else {
      // Rows alternate from the first, the player's own included: even places are shaded.
      social::setShown(row, "Image_contuibution_floor_2", (i + 1) % 2 == 0);
    }
    const int rank = m.GetPermission();
    social::setLabel(row, "Text_player_zhiwei_N", kitText("guild", std::string("position_name_") + rankKey(rank)));
    if (m.hero_id != 0)
      if (engine::Node* head = row.find("FileNode_player_head")) {
        UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
        HeadUIHelper::setStaticCell(cell, m.hero_id);
      }
    social::setLabel(row, "Text_player_down_time_N", m.TransformationTime(now, words));
    social::setLabel(row, "Text_player_contuibution_N", std::to_string(m.today_contribution));
    social::setLabel(row, "Text_player_contuibution_all_N", std::to_string(m.total_contribution));

    // Worked out from the player's rank, this member's rank and the days offline at the time of
    // drawing, so a change of rank shows only after a rebuild.
    const auto actions = league_rules::memberActions(playerRank, rank, m.GetOfflineDay(now));
    social::setShown(row, "Button_up", actions.up);
    social::setLabel(row, "Text_up", league_kit::text(actions.transfer ? "zhuangrang" : "shengzhi"));
    social::setShown(row, "Button_down", actions.down);
    // One button has two uses, kicking a member or replacing the chairman; `actions.replace` picks
    // both its label and what a press does.
    social::setShown(row, "Button_46_1", actions.kick || actions.replace);
    social::setLabel(row, "Text_67_1", league_kit::text(actions.replace ? "impeachment" : "Play"));
    // Raising depends on the row's rank. A member is made vice-chairman at once with 2, while a
    // vice-chairman is offered the chair with 1, after a question, since the player gives up the
    // chair by it.
    onRelease(row.find("Button_up"), true, [this, m] {
      if (m.GetPermission() == league_rank::Member) return changePermission(m, 2);
      if (m.GetPermission() != league_rank::ViceChairman) return;
      Alert::show("", league_kit::text("IsTransfer"), Alert::TYPE_YES_NO, [this, m](std::optional<bool> yes) {
        if (yes.value_or(false)) changePermission(m, 1);
      });
    });
    // Lowering applies to a vice-chairman, who becomes a member with 3; for other ranks a press
    // sends nothing.
    onRelease(row.find("Button_down"), true, [this, m] {
      if (m.GetPermission() == league_rank::ViceChairman) changePermission(m, 3);
    });
    onRelease(row.find("Button_46_1"), true, [this, m, actions] {
      // Stored for both uses. The replacement request carries no player id, so this is how
      // GetReplaceChairman knows whose rank to take away.
      acted_ = m.player_id;
      if (actions.replace) return kitSend(game_cmd::CReplaceChairman, pro_guild::CReplaceChairman());
      Alert::show("", league_kit::text("isRemovePlayer"), Alert::TYPE_YES_NO, [id = m.player_id](std::optional<bool> yes) {
        if (!yes.value_or(false)) return;
        pro_guild::CKickMember msg;
        msg.set_player_id(id);
        kitSend(game_cmd::CKickMember, msg);
      });
    });
    rows_.push_back(row);
    return row.root();
  });
}

// Both fields are set before sending, because GetChangePermissionMsg learns from its caller only
// whether the page is shown.
void LeaguesMember::changePermission(const LeaguesMemberInfor& row, int wire) {
  acted_ = row.player_id;
  requested_ = wire;
  pro_guild::CChangePermission msg;
  msg.set_player_id(row.player_id);
  msg.set_permission(wire);
  kitSend(game_cmd::CChangePermission, msg);
}

void LeaguesMember::GetChangePermissionMsg(bool shown) {
  LeaguesData& data = league_kit::data();
  if (LeaguesMemberInfor* row = data.GetLeaguesMem(acted_)) {
    int playerRank = data.GetMyPermission();
    // Must be read before applyPermissionChange, which receives the row to change its permission.
    // A vice-chairman's row with a request of 1 is a transfer; a member's row with 2 is not.
    const bool transfer = row->GetPermission() == league_rank::ViceChairman && requested_ == 1;
    // `playerRank` goes in as the player's current rank and is stored back afterwards, since a
    // transfer changes the player's own rank as well as the row's. If the change is not applied,
    // the data stays as it was.
    if (league_rules::applyPermissionChange(*row, requested_, playerRank, data.GetLeaguesMem(league_kit::ownId()))) {
      data.SetMyPermission(playerRank);
      // The league record follows the chair at once rather than at the next loading.
      if (transfer && data.info) {
        data.info->chairman_id = row->player_id;
        data.info->chairman_name = row->name;
        data.info->chairman_level = row->level;
      }
    }
  }
  if (shown) UpDataScroll();
}

// The member acted on drops to plain member and the player takes the chair. The player's
// permission is set even if their own row is not in the list, but the league record's chairman
// fields are filled from that row and so need it.
void LeaguesMember::GetReplaceChairman(bool shown) {
  LeaguesData& data = league_kit::data();
  if (LeaguesMemberInfor* old = data.GetLeaguesMem(acted_)) old->SetPermission(league_rank::Member);
  data.SetMyPermission(league_rank::Chairman);
  if (LeaguesMemberInfor* own = data.GetLeaguesMem(league_kit::ownId())) {
    own->SetPermission(league_rank::Chairman);
    if (data.info) {
      data.info->chairman_id = own->player_id;
      data.info->chairman_name = own->name;
      data.info->chairman_level = own->level;
    }
  }
  if (shown) UpDataScroll();
}

// The member is removed from the data even when another tab is open; the next `create` then draws
// the list without them.
void LeaguesMember::GetKickMemberMsg(bool shown) {
  league_kit::data().RemoveLeaguesMem(acted_);
  if (shown) UpDataScroll();
}

}  // namespace app
