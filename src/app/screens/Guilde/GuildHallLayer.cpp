/*
 * Shows the association hall: an information tab, a member list with actions by rank, a tab for
 * checking applicants and a reward box. The tab group calls tabChange, which shows one tab and
 * refreshes its content from the shared guild data. A button in a member row notes the target and
 * sends a request; the local guild data changes only when the server's yes arrives, and the list
 * is then rebuilt from it. Rows are made by createCell and placed by updateMemberListPos, which
 * also runs when a row is folded or unfolded.
 */
#include "app/screens/Guilde/GuildHallLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/screens/Guilde/GuildContributionTip.h"
#include "app/screens/Guilde/GuildInfoLayer.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/Guilde/GuildMemberCheckLayer.h"
#include "app/screens/Guilde/GuildRewardLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <algorithm>
#include <functional>

namespace app {

namespace {

namespace Pos = Define::Guild_Position;
constexpr int kRewardPopupZ = 5;

// Anything that is neither chairman nor vice chairman ranks last, an unknown position included.
int positionOrder(std::string_view p) { return p == Pos::CHAIRMAN ? 0 : p == Pos::VICE_CHAIRMAN ? 1 : 2; }

// Wires every button of that name below `root` (a name may stand in several action groups).
void wireAll(engine::Node& root, std::string_view name, const std::function<void()>& action) {
  if (root.name() == name) onRelease(&root, true, action);
  for (const auto& child : root.children()) wireAll(*child, name, action);
}

}  // namespace

// The result picks the row's Node_case_01 to Node_case_04; 0 means no actions and hides the
// operation button. Equal positions give 0, so a player gets no actions on the own row. A vice
// chairman gets 3 on the chairman and 4 on a plain member.
int GuildHallLayer::actionGroup(std::string_view viewer, std::string_view member) {
  if (viewer == Pos::CHAIRMAN) return member == Pos::VICE_CHAIRMAN ? 1 : member == Pos::MEMBER ? 2 : 0;
  if (viewer == Pos::VICE_CHAIRMAN) return member == Pos::CHAIRMAN ? 3 : member == Pos::MEMBER ? 4 : 0;
  if (viewer == Pos::MEMBER) return member == Pos::CHAIRMAN ? 3 : 0;
  return 0;  // no own record: no actions
}

// Position first, then the higher level, then the lower id. A chairman of level 10 stands before a
// member of level 60, and of two members of level 30 with ids 7 and 9, 7 comes first. The id makes
// the order the same at each rebuild.
bool GuildHallLayer::listsBefore(const GuildMemberRecord& a, const GuildMemberRecord& b) {
  if (positionOrder(a.position) != positionOrder(b.position)) return positionOrder(a.position) < positionOrder(b.position);
  if (a.level != b.level) return a.level > b.level;
  return a.player_id < b.player_id;
}

GuildHallLayer::GuildHallLayer() : UILayer(true) {
  setName("GuildHallLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_join");
  guild_kit::setShown(map, "ScrollView_memberInfo", false);
  engine::Node* members = map.find("Node_memberInfo");
  // The two nodes made here take the place of the layout's member node, so the three tabs share
  // one spot; without that node they stay at the origin.
  const engine::Vec2 at = members ? members->position() : engine::Vec2{};
  if (members) members->setVisible(false);
  infoNode_ = std::make_shared<engine::Node>();
  checkNode_ = std::make_shared<engine::Node>();
  infoNode_->setPosition(at);
  checkNode_->setPosition(at);
  if (auto* root = map.root().get()) {
    root->addChild(infoNode_);
    root->addChild(checkNode_);
  }
  std::vector<engine::CheckBox*> boxes;
  for (const char* name : {"CheckBox_view", "CheckBox_info", "CheckBox_check"}) boxes.push_back(dynamic_cast<engine::CheckBox*>(map.find(name)));
  tabs_ = QelCheckBoxGroup::create(boxes, [] { kitUISound("page_turn"); });
  addChild(tabs_);
  tabs_->addSubChangeCallback([this](int index) { tabChange(index); });
  onRelease(map.find("Button_X"), true, [this] { closeWithEffect(); });
  if (auto* box = map.find("Button_box")) {
    boxRed_ = older_stage_kit::redPoint(*box);
    if (boxRed_) boxRed_->setVisible(false);
    onRelease(box, true, [this] { addChild(std::make_shared<GuildRewardLayer>(), kRewardPopupZ); });
  }
  updateBox();
  // The tab to fall back to when the check tab is refused, valid even before the first tap.
  curt_tab_index_ = 1;
  // The information tab is made with the hall, so that it listens while the hall is shown.
  updateInfo();
  tabs_->setSelect(1);
  openEffect();
}

void GuildHallLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] { return kitOnEvent(QelEvent::updateGuildInfo, this, [this] { updateBox(); }); });
  whileShown([this] {
    // The three reply handlers work alike: a refusal is shown and leaves the guild data as it was,
    // a success is applied locally and the list redrawn. Who was meant is taken from the target
    // noted when the request was sent, not from the reply.
    return kitOnReply(game_cmd::SChangePosition, [this](const pro_guild::SChangePosition* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      guild_kit::guild().changePosition(target_id_, target_position_);
      updateMemberList();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SKickMember, [this](const pro_guild::SKickMember* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      guild_kit::guild().kickMember(target_id_);
      updateMemberList();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SReplaceChairman, [this](const pro_guild::SReplaceChairman* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // Needs no noted target: the request names no player, and the one who gains the post is the
      // player at this screen.
      guild_kit::guild().beChairman();
      updateMemberList();
    });
  });
}

void GuildHallLayer::tabChange(int index) {
  infoNode_->setVisible(index == 1);
  guild_kit::setShown(uimap_, "Node_memberInfo", index == 2);
  checkNode_->setVisible(index == 3);
  if (index == 1) {
    updateInfo();
    curt_tab_index_ = 1;
  } else if (index == 2) {
    updateMemberList();
    curt_tab_index_ = 2;
  } else if (index == 3) {
    // Asked at each change to this tab, because the player's position can change while the hall is
    // open. curt_tab_index_ is set only after a tab was let in, so on a refusal it still names the
    // previous one.
    if (guild_kit::guild().canIaccpetMember()) {
      updateCheckLayer();
      curt_tab_index_ = 3;
    } else {
      MoveMessage::show(guild_kit::text("can_not_accept"));
      tabs_->setSelect(curt_tab_index_);
    }
  }
}

// The layer is made on the first call and only refreshed after that, so changing tabs keeps the
// same one.
void GuildHallLayer::updateInfo() {
  if (!info_) {
    info_ = std::make_shared<GuildInfoLayer>();
    info_->setPosition(0, GuildInfoLayer::kAbove);
    infoNode_->addChild(info_);
  }
  info_->updateUI();
}

// Made on first use like the information layer, but not with the hall: tabChange comes here only
// after the permission test.
void GuildHallLayer::updateCheckLayer() {
  if (!check_) {
    check_ = std::make_shared<GuildMemberCheckLayer>();
    checkNode_->addChild(check_);
  }
  check_->updateUI();
}

void GuildHallLayer::updateBox() {
  if (boxRed_) boxRed_->setVisible(guild_kit::guild().checkContributeRedPoint());
}

std::unique_ptr<GuildHallLayer::MemberCell> GuildHallLayer::createCell(const GuildMemberRecord& member) {
  auto cell = std::make_unique<MemberCell>();
  // The cell is returned even when its layout gives no root; the callers test the root before
  // placing it.
  cell->member = member;
  cell->map = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_join_memberItem");
  UiMap& map = cell->map;
  if (!map.root()) return cell;
  map.root()->setAnchorPoint({0.5f, 0.5f});
  guild_kit::setImage(map, "Image_headIcon", kitHeadIcon(member.icon_id));
  guild_kit::setLabel(map, "Text_name", member.name);
  guild_kit::setLabel(map, "Text_level", "LV " + std::to_string(member.level));
  guild_kit::setLabel(map, "Text_position", guild_kit::text("position_name_" + member.position));
  if (member.last_offline_time == 0) {
    guild_kit::setLabel(map, "Text_state", guild_kit::text("guild_state_online"));
  } else {
    // Whole days, in the unit of now(): a gap of 2.5 kDay counts as 2. The floor of 0 covers a
    // stored time that lies ahead of now(). tapSnatch later tests this same number.
    cell->offlineDays = std::max<std::int64_t>(0, (guild_kit::now() - member.last_offline_time) / kDay);
    guild_kit::setLabel(map, "Text_state", guild_kit::text("guild_state_offline", {static_cast<long long>(cell->offlineDays)}));
  }
  guild_kit::setLabel(map, "Text_contribution", std::to_string(DyGuild::getContrib(&member)));
  if (auto* detail = dynamic_cast<engine::Widget*>(map.find("Button_contributionDetail"))) {
    // The listener outlives the reference passed in, so it holds its own copy of the record.
    const GuildMemberRecord m = member;
    detail->addTouchEventListener([m](engine::Widget& sender, engine::TouchEventType type) {
      // A canceled touch must close the tip as well: it hangs on the running scene and not in this
      // row, so it would stay after the finger slid away.
      if (type == engine::TouchEventType::Began) GuildContributionTip::show(m.energy_contrib, m.arena_contrib, m.guild_pve_contrib, sender);
      else if (type == engine::TouchEventType::Ended || type == engine::TouchEventType::Canceled) GuildContributionTip::close();
    });
  }
  for (int g = 1; g <= 4; ++g) guild_kit::setShown(map, "Node_case_0" + std::to_string(g), false);
  const auto* me = guild_kit::guild().findMySelf();
  const int group = actionGroup(me ? std::string_view(me->position) : std::string_view(), member.position);
  guild_kit::setShown(map, "Button_operation", group != 0);
  // The cell's address stays good when the list is sorted, since the vector moves only the
  // unique_ptr. It ends when updateMemberList clears cells_, which also takes the row off the
  // list.
  MemberCell* raw = cell.get();
  onRelease(map.find("Button_operation"), true, [this, raw] { toggle(*raw); });
  const std::int64_t id = member.player_id;
  engine::Node& root = *map.root();
  wireAll(root, "Button_transfer", [this, id] { changeChairman(id); });
  wireAll(root, "Button_demotion", [this, id] { changePosition(id, Pos::MEMBER); });
  wireAll(root, "Button_promote", [this, id] { tapPromote(id); });
  wireAll(root, "Button_kick", [this, id] { kickMember(id); });
  wireAll(root, "Button_kickOut", [this, id] { kickMember(id); });
  wireAll(root, "Button_snatch", [this, raw] { tapSnatch(*raw); });
  return cell;
}

// Shows or hides only the action group that fits the two positions, then places all rows again,
// because an open row takes a different space below it and shifts those that follow.
void GuildHallLayer::toggle(MemberCell& cell) {
  cell.open = !cell.open;
  const auto* me = guild_kit::guild().findMySelf();
  const int group = actionGroup(me ? std::string_view(me->position) : std::string_view(), cell.member.position);
  guild_kit::setShown(cell.map, "Node_case_0" + std::to_string(group), cell.open);
  updateMemberListPos();
}

// Builds everything anew from the guild's members, so rows that were open come back folded. cells_
// is emptied before the view is looked up, so no old cells remain if it is not found.
void GuildHallLayer::updateMemberList() {
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_member"));
  cells_.clear();
  if (!view) return;
  view->innerContainer().removeAllChildren();
  container_ = std::make_shared<engine::Node>();
  view->innerContainer().addChild(container_);
  for (const auto& [id, member] : guild_kit::guild().members) {
    auto cell = createCell(member);
    if (cell->map.root()) {
      cell->map.root()->setPositionX(view->contentSize().width / 2);
      container_->addChild(cell->map.root());
    }
    cells_.push_back(std::move(cell));
  }
  updateMemberListPos();
}

// Rows hang downwards from the container's origin: the first at -kTopMargin, the second lower by
// kTopMargin plus the first row's bottom part, open or folded. The container is then lifted to the
// full height, which puts the first row at the top. That height is at least the view's, so a short
// list does not sink to the bottom.
void GuildHallLayer::updateMemberListPos() {
  std::stable_sort(cells_.begin(), cells_.end(), [](const auto& a, const auto& b) { return listsBefore(a->member, b->member); });
  float running = 0;
  for (auto& cell : cells_) {
    if (cell->map.root()) cell->map.root()->setPositionY(-(running + kTopMargin));
    running += kTopMargin + (cell->open ? kOpenBottom : kFoldedBottom);
  }
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_member"));
  if (!view || !container_) return;
  const float height = std::max(running, view->contentSize().height);
  view->setInnerContainerSize({view->contentSize().width, height});
  container_->setPosition(0, height);
}

// The post is handed over by the ordinary position request with number 1. The text form is noted
// beside it because the reply handler passes that to the guild data.
void GuildHallLayer::changeChairman(std::int64_t player_id) {
  target_id_ = player_id;
  target_position_ = std::string(Pos::CHAIRMAN);
  pro_guild::CChangePosition msg;
  msg.set_player_id(player_id);
  msg.set_position(1);
  kitSend(game_cmd::CChangePosition, msg);
}

void GuildHallLayer::changePosition(std::int64_t player_id, std::string_view position) {
  target_id_ = player_id;
  target_position_ = std::string(position);
  pro_guild::CChangePosition msg;
  msg.set_player_id(player_id);
  // The request carries numbers, 2 for vice chairman and 3 for any other position; in this code
  // the other one is the plain member of a demotion.
  msg.set_position(position == Pos::VICE_CHAIRMAN ? 2 : 3);
  kitSend(game_cmd::CChangePosition, msg);
}

// The limit is tested before sending: when all vice chairman posts are taken, the player gets a
// toast and no request goes out.
void GuildHallLayer::tapPromote(std::int64_t player_id) {
  if (guild_kit::guild().viceChairmanCount() >= Define::Guild_Vice_Chairman_max_num)
    return MoveMessage::show(guild_kit::text("guild_vice_chairman_num_max"));
  changePosition(player_id, Pos::VICE_CHAIRMAN);
}

void GuildHallLayer::kickMember(std::int64_t player_id) {
  target_id_ = player_id;
  pro_guild::CKickMember msg;
  msg.set_player_id(player_id);
  kitSend(game_cmd::CKickMember, msg);
}

// A vice chairman and a plain member each have their own least number of days the chairman must
// have been offline. Exactly that number is enough, as only fewer days are turned away. The days
// were counted when the row was made, so they grow only when the list is rebuilt.
void GuildHallLayer::tapSnatch(const MemberCell& cell) {
  const auto* me = guild_kit::guild().findMySelf();
  const std::string_view viewer = me ? std::string_view(me->position) : std::string_view();
  if (viewer == Pos::VICE_CHAIRMAN && cell.offlineDays < Define::Guild_Chairman_Offline_Day_ViceChairman)
    return MoveMessage::show(guild_kit::text("guild_time_short_vicecharman"));
  if (viewer == Pos::MEMBER && cell.offlineDays < Define::Guild_Chairman_Offline_Day_Member)
    return MoveMessage::show(guild_kit::text("guild_time_short_member"));
  // Without an own record the viewer is empty and passes both tests above, so the request is
  // stopped here.
  if (viewer.empty()) return;
  ReplaceChairman();
}

void GuildHallLayer::ReplaceChairman() { kitSend(game_cmd::CReplaceChairman, pro_guild::CReplaceChairman()); }

}  // namespace app
