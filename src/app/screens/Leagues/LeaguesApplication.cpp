/*
 * Fills the tab that lists join requests and sets the level for automatic acceptance. create()
 * builds the layout, wires the buttons and calls draw(), which rebuilds the rows from the stored
 * request list. Row and bulk buttons go through deal(), which remembers what it sent, and
 * GetDealJoinRequest() later applies that remembered decision to the league data. For the switch,
 * turnSwitch() keeps the sent level in sentLevel_, and restoreSwitch() goes back to the stored
 * one.
 */
#include "app/screens/Leagues/LeaguesApplication.h"

#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesRules.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

namespace app {

namespace {
constexpr float kApplicationRowHeight = 94;
constexpr int kDefaultMaxLevel = 100;
// Falls back to 100 when there is no model or the role data holds no positive cap; a cap of 60 is
// used as it stands.
int maxLevel() {
  DyDataManager* model = kitModel();
  const int cap = model ? static_cast<int>(model->roleData().player_info().maxlevel) : 0;
  return cap > 0 ? cap : kDefaultMaxLevel;
}
}  // namespace

engine::NodePtr LeaguesApplication::create() {
  map_ = UiBuilder::shared().createCellNode("League/Node_league_apply");
  social::setShown(map_, "Button_switch", false);
  // A stored level of 1 or more means automatic acceptance is on, so one number drives both the
  // checkbox and the label.
  level_ = league_kit::data().GetAuditLevel();
  showSwitch(level_ >= 1);
  if (auto* box = dynamic_cast<engine::CheckBox*>(map_.find("CheckBox_3")))
    box->addEventListener([this](engine::CheckBox& sender, engine::CheckBoxEvent) { turnSwitch(sender.isSelected()); });
  onRelease(map_.find("Button_minus1"), true, [this] {
    level_ = league_rules::levelMinus(league_rules::shownLevel(level_));
    draw();
  });
  onRelease(map_.find("Button_plus1"), true, [this] {
    level_ = league_rules::levelPlus(level_, maxLevel());
    draw();
  });
  onRelease(map_.find("Button_yes_all"), true, [this] {
    // The ids are read at the press, not when the tab was built, so requests that came in between
    // are included.
    std::vector<std::int64_t> ids;
    for (const auto& a : league_kit::data().GetRequestJoinList()) ids.push_back(a.player_id);
    deal(std::move(ids), true, true);
  });
  onRelease(map_.find("Button_no_all"), true, [this] {
    std::vector<std::int64_t> ids;
    for (const auto& a : league_kit::data().GetRequestJoinList()) ids.push_back(a.player_id);
    deal(std::move(ids), false, true);
  });
  draw();
  return map_.root();
}

// The step buttons are disabled while the switch is on, so the level already sent can't drift from
// the label. To change it, the player switches off, steps and switches on again.
void LeaguesApplication::showSwitch(bool on) {
  if (auto* box = dynamic_cast<engine::CheckBox*>(map_.find("CheckBox_3"))) box->setSelected(on);
  league_kit::setEnabled(map_, "Button_minus1", !on);
  league_kit::setEnabled(map_, "Button_plus1", !on);
}

void LeaguesApplication::turnSwitch(bool on) {
  // The checkbox has already changed when its event arrives, so for anyone but the chairman it is
  // flipped back and nothing is sent.
  if (!league_kit::playerIsChairman()) return showSwitch(!on);
  showSwitch(on);
  if (on) level_ = league_rules::shownLevel(level_);
  // Off is sent as -1 while level_ keeps its number, so the label doesn't change when the switch
  // goes off.
  sentLevel_ = on ? level_ : -1;
  draw();
  pro_guild::CSetAutoAccept msg;
  msg.set_min_level(sentLevel_);
  kitSend(game_cmd::CSetAutoAccept, msg);
}

void LeaguesApplication::restoreSwitch() {
  const int stored = league_kit::data().GetAuditLevel();
  if (!map_.root()) return;
  level_ = stored;
  showSwitch(stored >= 1);
  draw();
}

void LeaguesApplication::draw() {
  social::setLabel(map_, "Text_use_N", std::to_string(league_rules::shownLevel(level_)));
  auto* list = dynamic_cast<engine::ScrollView*>(map_.find("ScrollView_contuibution"));
  if (!list) return;
  const auto applicants = league_kit::data().GetRequestJoinList();
  rows_.clear();
  league_kit::fillRows(*list, static_cast<int>(applicants.size()), kApplicationRowHeight, [&](int i) -> engine::NodePtr {
    const LeaguesMemberInfor a = applicants[static_cast<std::size_t>(i)];
    UiMap row = UiBuilder::shared().createCellNode("League/Node_apply");
    if (!row.root()) return nullptr;
    social::setLabel(row, "Text_apply_mingzi_N", a.name);
    league_kit::fillLabel(row, "Text_apply_dengji_N", {static_cast<long long>(a.level)});
    if (a.hero_id != 0)
      if (engine::Node* head = row.find("FileNode_player_head")) {
        UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
        HeadUIHelper::setStaticCell(cell, a.hero_id);
      }
    // The id is copied into the handlers because they run after the local applicant is gone.
    onRelease(row.find("Button_yes"), true, [this, id = a.player_id] { deal({id}, true, false); });
    onRelease(row.find("Button_no"), true, [this, id = a.player_id] { deal({id}, false, false); });
    rows_.push_back(row);
    return row.root();
  });
}

void LeaguesApplication::deal(std::vector<std::int64_t> ids, bool accept, bool all) {
  if (!league_kit::playerIsChairman()) return;
  dealt_ = ids;
  accepted_ = accept;
  dealtAll_ = all;
  pro_guild::CDealJoinRequest msg;
  for (std::int64_t id : ids) msg.add_player_id(id);
  msg.set_is_accept(accept);
  kitSend(game_cmd::CDealJoinRequest, msg);
}

void LeaguesApplication::GetDealJoinRequest(bool shown) {
  LeaguesData& data = league_kit::data();
  // This is a copy, which lets the loop remove entries from the stored list while walking.
  const auto applicants = data.GetRequestJoinList();
  for (const auto& a : applicants) {
    // With 5, 7 and 9 waiting and only 7 in dealt_, the loop passes over 5 and 9.
    if (std::find(dealt_.begin(), dealt_.end(), a.player_id) == dealt_.end()) continue;
    if (accepted_) {
      LeaguesMemberInfor member = a;
      member.today_contribution = member.total_contribution = 0;
      data.AddLeaguesInfo(member);
    }
    if (!dealtAll_) data.RemoveForRequestJoinList(a.player_id);
  }
  if (dealtAll_) data.RemoveAllRequestJoinList();
  // The data above is updated even when the tab isn't shown; just the message and the redraw
  // depend on it.
  if (!shown) return;
  MoveMessage::show(league_kit::text(accepted_ ? "JieShouSuccess" : "JuJueSuccess"));
  draw();
}

}  // namespace app
