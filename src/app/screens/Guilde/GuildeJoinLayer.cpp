/*
 * Runs the screen of a player without an association in three tabs: the list of associations to
 * join, the search, and the founding of a new one. Entering asks for the player's waiting
 * requests; that answer is kept in pending_ and triggers the request for the association list, so
 * the rows are drawn with both at hand. Joining or cancelling runs the same chain again, which
 * rebuilds the rows with the right buttons. Taps send requests, and the lists change when the
 * handlers set up in registerReplies get the answers.
 */
#include "app/screens/Guilde/GuildeJoinLayer.h"

#include "app/base/ServerTime.h"
#include "app/controllers/GuildCtrl.h"
#include "app/records/DataCenter/GuildNameRule.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/roads/GuildServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/Guilde/GuildFlagChooseLayer.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend.pb.h"
#include "pro_guild.pb.h"

namespace app {

namespace {

constexpr int kFlagPickerZ = 5;

std::vector<GuildRecord> recordsOf(const google::protobuf::RepeatedPtrField<pro_guild::GuildInfo>& list) {
  std::vector<GuildRecord> out;
  for (const auto& g : list) out.push_back(GuildCtrl::getGuildInfo(g));
  return out;
}

// A missing field reads as empty text, the same as a field left blank.
std::string typed(UiMap& map) {
  auto* field = dynamic_cast<engine::TextField*>(map.find("TextField_input"));
  return field ? field->string() : std::string();
}

// Stacks rows from the top of a scroll view: row i centred at (x, height - half - step (i - 1)).
void stackRows(engine::ScrollView& view, std::vector<UiMap>& rows, float width, float minHeight, bool grow) {
  view.innerContainer().removeAllChildren();
  const float content = GuildeJoinLayer::CELL_H * static_cast<float>(rows.size());
  // With grow the container stretches to the rows but not below minHeight, so a short list still
  // starts at the top; without it the container keeps the view's own height.
  const float height = grow ? std::max(content, minHeight) : std::max(view.contentSize().height, 0.0f);
  view.setInnerContainerSize({std::max(width, view.contentSize().width), height});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A row whose layout failed to load is skipped, and its place stays empty because positions go
    // by index.
    if (!rows[i].root()) continue;
    rows[i].root()->setPosition(width / 2, height - GuildeJoinLayer::CELL_TOP - GuildeJoinLayer::CELL_H * static_cast<float>(i));
    view.innerContainer().addChild(rows[i].root());
  }
  view.jumpToTop();
}

}  // namespace

// The limit counts letters as guild_kit does, not bytes, so a cut doesn't split a multi-byte
// character. A notice of exactly kNoticeLetters stays whole; one letter more gets the dots.
std::string GuildeJoinLayer::noticeText(const std::string& notice) {
  if (guild_kit::letters(notice) <= kNoticeLetters) return notice;
  return guild_kit::firstLetters(notice, kNoticeLetters) + "...";
}

GuildeJoinLayer::GuildeJoinLayer() : UILayer(true) {
  setName("GuildeJoinLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_unjoin");
  onRelease(map.find("Button_X"), true, [this] { closeWithEffect(); });
  onRelease(map.find("Button_associationRefresh"), true, [this] { tapRefresh(); });
  std::vector<engine::CheckBox*> boxes;
  // The order matters: changeTab takes 1 for the join list, 2 for the search and 3 for the
  // founding form.
  for (const char* name : {"CheckBox_join", "CheckBox_search", "CheckBox_create"})
    boxes.push_back(dynamic_cast<engine::CheckBox*>(map.find(name)));
  tabs_ = QelCheckBoxGroup::create(boxes, [] { kitUISound("page_turn"); });
  addChild(tabs_);
  tabs_->addSubChangeCallback([this](int index) { changeTab(index); });
  changeTab(1);
  registerReplies();
  // The rejoin wait is known only from the association info: a player who left has it zeroed.
  kitSend(game_cmd::CGuildInfo, pro_guild::CGuildInfo());
  openEffect();
}

// Made on each entry, undone on each exit.
void GuildeJoinLayer::registerReplies() {
  whileShown([this] {
    return kitOnReply(game_cmd::SWaitAcceptList, [this](const pro_friend::SWaitAcceptList* reply) {
      // Stored before the list is asked for, since updateGuildeList puts these rows first. A null
      // reply counts as no waiting requests and the chain goes on.
      pending_ = reply ? recordsOf(reply->guilds()) : std::vector<GuildRecord>{};
      askGuildeList();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGuildList, [this](const pro_guild::SGuildList* reply) {
      updateGuildeList(reply ? recordsOf(reply->guilds()) : std::vector<GuildRecord>{});
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SSearchGuild, [this](const pro_guild::SSearchGuild* reply) {
      if (!reply || reply->guild_info_size() == 0) {
        // Clears the rows of the previous search, which would otherwise stay under the message
        // that nothing was found.
        updateSearchList({});
        return MoveMessage::show(guild_kit::text("search_no_ret"));
      }
      updateSearchList(recordsOf(reply->guild_info()));
    });
  });
  whileShown([] {
    return kitOnReply(game_cmd::SCreateGuild, [](const pro_guild::SCreateGuild* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // The optional purchase hook is told of one founding at its diamond price, after the server
      // has accepted it; a refusal returns above.
      if (const auto& purchase = GuildServices::current().purchase) purchase("CreateGuild", 1, Define::Guild_Create_Diamond);
      kitEnterScene("GuildScene");
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SRequestJoinGuild, [this](const pro_guild::SRequestJoinGuild* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      MoveMessage::show(guild_kit::text("Request_Join_success"));
      // Starts the waiting-list chain again, so the association asked comes back as a waiting row
      // with the cancel button.
      askWaitingList();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SCancelJoinRequest, [this](const pro_guild::SCancelJoinRequest* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      askWaitingList();
    });
  });
  whileShown([] {
    return kitOnReply(game_cmd::SResetJoinGuild, [](const pro_guild::SResetJoinGuild* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // Zero means no wait to checkJoinTime, so the player can join or found at once without
      // asking for the association info again.
      guild_kit::guild().last_join_guild_time = 0;
      MoveMessage::show(guild_kit::text("time_reset_success"));
    });
  });
}

engine::ScrollView* GuildeJoinLayer::listView() {
  return dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_joinAssociation"));
}

// The search and founding panels are built the first time their tab is opened; until then their
// nodes are null, hence the checks before showing or hiding them. The refresh button belongs to
// the join list and shows with it.
void GuildeJoinLayer::changeTab(int index) {
  tab_ = index;
  if (index == 2) initSearch();
  if (index == 3) initCreate();
  if (auto* list = listView()) list->setVisible(index == 1);
  if (searchNode_) searchNode_->setVisible(index == 2);
  if (createNode_) createNode_->setVisible(index == 3);
  guild_kit::setShown(uimap_, "Button_associationRefresh", index == 1);
}

UiMap& GuildeJoinLayer::initSearch() {
  // The node marks the panel as built, so later calls return the same map with the typed text
  // intact. If the layout fails to load the node stays null and the next call tries again.
  if (searchNode_) return search_;
  search_ = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_unjoin_search");
  searchNode_ = search_.root();
  if (!searchNode_) return search_;
  // The panel goes to the middle of the join list's area, taking the list's position as its lower
  // left corner: a list at x 20 and 600 wide puts it at x 320.
  if (auto* list = listView()) searchNode_->setPosition(engine::Vec2{list->position().x + list->contentSize().width / 2, list->position().y + list->contentSize().height / 2});
  if (auto* root = uimap_.root().get()) root->addChild(searchNode_);
  onRelease(search_.find("Button_search"), true, [this] { tapSearch(); });
  return search_;
}

UiMap& GuildeJoinLayer::initCreate() {
  if (createNode_) return create_;
  create_ = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_unjoin_create");
  createNode_ = create_.root();
  if (!createNode_) return create_;
  if (auto* list = listView()) createNode_->setPosition(engine::Vec2{list->position().x + list->contentSize().width / 2, list->position().y + list->contentSize().height / 2});
  if (auto* root = uimap_.root().get()) root->addChild(createNode_);
  guild_kit::setLabel(create_, "Text_diamondConsume_N", std::to_string(Define::Guild_Create_Diamond));
  if (auto* field = dynamic_cast<engine::TextField*>(create_.find("TextField_input"))) field->setMaxLength(Define::Max_Name_Length);
  onRelease(create_.find("Image_baseMap_associationIcon"), true, [this] {
    // The picker opens with the flag chosen so far and hands its choice to setFlag, which keeps it
    // for tapCreate and redraws the icon.
    addChild(std::make_shared<GuildFlagChooseLayer>(flag_, [this](int chosen) { setFlag(chosen); }), kFlagPickerZ);
  });
  onRelease(create_.find("Button_create"), true, [this] { tapCreate(); });
  return create_;
}

void GuildeJoinLayer::setFlag(int flag) {
  flag_ = flag;
  guild_kit::setImage(create_, "Image_baseMap_associationIcon", guild_kit::flagIcon(flag));
}

void GuildeJoinLayer::onEnter() {
  UILayer::onEnter();
  // Asked on each entry, so the lists are fresh again after the player comes back to the screen.
  askWaitingList();
}

void GuildeJoinLayer::askGuildeList() { kitSend(game_cmd::CGuildList, pro_guild::CGuildList()); }
void GuildeJoinLayer::askWaitingList() { kitSend(game_cmd::CWaitAcceptList, pro_friend::CWaitAcceptList()); }

// Lets a tap through when kThrottleSeconds have passed on the device clock since the last accepted
// one; a stamp of 0 means no tap yet. With the stamp at 100, a tap at 100 + kThrottleSeconds
// passes, and one a second earlier is refused with 1 second to go. A refused tap leaves the stamp
// alone, so repeated tapping doesn't lengthen the wait. Refresh and search each have a stamp of
// their own.
bool GuildeJoinLayer::throttle(std::int64_t& last) {
  const std::int64_t now = guild_kit::deviceNow();
  const std::int64_t elapsed = now - last;
  if (last != 0 && elapsed < kThrottleSeconds) {
    MoveMessage::show(guild_kit::text("op_time_short", {static_cast<long long>(kThrottleSeconds - elapsed)}));
    return false;
  }
  last = now;
  return true;
}

void GuildeJoinLayer::tapRefresh() {
  // Asks for the association list alone; the waiting rows are redrawn from the pending_ already
  // held.
  if (throttle(lastRefresh_)) askGuildeList();
}

void GuildeJoinLayer::tapSearch() {
  if (!throttle(lastSearch_)) return;
  const std::string input = typed(search_);
  if (input.empty()) return;
  pro_guild::CSearchGuild msg;
  // Text that reads as a number is searched as an association id, anything else as a name: 1024
  // goes out as guild_id, Wolves as name.
  if (auto id = readsAsNumber(input)) msg.set_guild_id(*id);
  else msg.set_name(input);
  kitSend(game_cmd::CSearchGuild, msg);
}

void GuildeJoinLayer::tapCreate() {
  // The checks run from price to name to rejoin wait, and the first that fails ends the tap.
  // Nothing is taken here: the diamonds are compared with the price, and the scene changes when
  // the server's answer arrives.
  if (guild_kit::diamonds() < Define::Guild_Create_Diamond) {
    if (const auto& pay = uiKit().payShowCheck) pay();
    return;
  }
  const std::string name = typed(create_);
  if (!guild_kit::checkGuildName(name)) return;
  if (!checkJoinTime()) return;
  pro_guild::CCreateGuild msg;
  msg.set_guild_name(name);
  msg.set_notice(guild_kit::text("default_notice"));
  msg.set_guild_flag(flag_);
  kitSend(game_cmd::CCreateGuild, msg);
}

// Shared gate of joining and founding. It returns true when no leaving time is set or the wait is
// over; otherwise it offers the paid reset and returns false. A reset doesn't resume the refused
// action, so the player taps again after it succeeds.
bool GuildeJoinLayer::checkJoinTime() {
  const std::int64_t d = guild_kit::now() - guild_kit::guild().last_join_guild_time;
  if (guild_kit::guild().last_join_guild_time == 0 || d > kRejoinSeconds) return true;
  // The alert shows the rest of the wait: if kRejoinSeconds - 60 seconds have gone by, it reads
  // one minute.
  Alert::show("", guild_kit::text("not_enough_time", {ServerTime::secondToHHMMSS(kRejoinSeconds - d)}), Alert::TYPE_YES_NO,
              [](std::optional<bool> yes) {
                // An alert that ends without an answer counts as no.
                if (!yes.value_or(false)) return;
                // Diamonds are compared when the player agrees, not when the alert opens, since
                // the amount may change in between.
                if (guild_kit::diamonds() < Define::Guild_Join_Time_Reset_Diamond)
                  return MoveMessage::show(kitText("not_enough_diamond"));
                kitSend(game_cmd::CResetJoinGuild, pro_guild::CResetJoinGuild());
              });
  return false;
}

void GuildeJoinLayer::askJoinGuilde(std::int64_t guild_id) {
  if (!checkJoinTime()) return;
  pro_guild::CRequestJoinGuild msg;
  msg.set_guild_id(guild_id);
  kitSend(game_cmd::CRequestJoinGuild, msg);
}

// Needs no rejoin check, as withdrawing a request joins nothing; a successful answer reloads the
// waiting list.
void GuildeJoinLayer::cancelRequest(std::int64_t guild_id) {
  pro_guild::CCancelJoinRequest msg;
  msg.set_guild_id(guild_id);
  kitSend(game_cmd::CCancelJoinRequest, msg);
}

// Makes one association row for the join list or the search. has_request picks which of the two
// buttons shows, so a row offers either joining or cancelling. A failed layout comes back without
// a root, and stackRows skips it.
UiMap GuildeJoinLayer::createCell(const GuildRecord& g, bool has_request) {
  UiMap cell = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_unjoin_associationItem");
  if (!cell.root()) return cell;
  // A cell's root loses the layout's size when it is made: it is given back, centred.
  cell.root()->setContentSize({kListW - 20, CELL_H - 5});
  cell.root()->setAnchorPoint({0.5f, 0.5f});
  guild_kit::setLabel(cell, "Text_associationName", g.name);
  guild_kit::setLabel(cell, "Text_announcement_N", guild_kit::text("join_cell_notice", {noticeText(g.notice)}));
  const auto* level = guild_kit::tables().level(g.level);
  guild_kit::setLabel(cell, "Text_memberAmount",
                      level ? guild_kit::text("join_cell_member", {static_cast<long long>(g.member_number),
                                                                   static_cast<long long>(level->max_member_number)})
                            : std::to_string(g.member_number));
  guild_kit::setImage(cell, "Image_baseMap_02", guild_kit::flagIcon(g.guild_flag));
  guild_kit::setShown(cell, "Button_join", !has_request);
  guild_kit::setShown(cell, "Button_cancel", has_request);
  // The handlers outlive the record, which belongs to the reply being handled, so they capture the
  // id by value.
  const std::int64_t id = g.guild_id;
  onRelease(cell.find("Button_join"), true, [this, id] { askJoinGuilde(id); });
  onRelease(cell.find("Button_cancel"), true, [this, id] { cancelRequest(id); });
  return cell;
}

void GuildeJoinLayer::updateGuildeList(const std::vector<GuildRecord>& guilds) {
  listRows_.clear();
  // Empty until the first waiting-list answer; a list that arrives before it is drawn without
  // waiting rows.
  if (pending_)
    for (const auto& g : *pending_) listRows_.push_back(createCell(g, true));
  for (const auto& g : guilds) listRows_.push_back(createCell(g, false));
  if (auto* list = listView()) stackRows(*list, listRows_, kListW, kListMinH, true);
}

void GuildeJoinLayer::updateSearchList(const std::vector<GuildRecord>& guilds) {
  // The rows go into the search panel's scroll view, so the panel is built first if it doesn't
  // exist yet.
  initSearch();
  searchRows_.clear();
  for (const auto& g : guilds) searchRows_.push_back(createCell(g, false));
  // The search list passes grow as false, so its container keeps the height of the view.
  if (auto* view = dynamic_cast<engine::ScrollView*>(search_.find("ScrollView")))
    stackRows(*view, searchRows_, kSearchW, kSearchH, false);
}

}  // namespace app
