/*
 * Lists the pending join requests and edits the level for automatic acceptance. updateUI merely
 * asks the server for the list; the updateGuildJoinList event then has updateMemberList rebuild
 * the rows and keep a copy, from which acceptAll takes its player ids. Answering a request removes
 * no row locally: a successful reply asks for the list again. The automatic setting travels from
 * tapAuto through asked_auto_ to the SSetAutoAccept reply, which stores it and redraws the
 * buttons.
 */
#include "app/screens/Guilde/GuildMemberCheckLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <algorithm>

namespace app {

GuildMemberCheckLayer::GuildMemberCheckLayer() {
  setName("GuildMemberCheckLayer");
  map_ = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_join_check");
  if (map_.root()) addChild(map_.root());
  // Shows the starting level of 1 first, because updateAuto writes this label only while automatic
  // acceptance is on.
  guild_kit::setLabel(map_, "Text_levelLimit_N", std::to_string(limit_level_));
  updateAuto();
  scheduleUpdate([this](float dt) { tick(dt); });
  holdButton("Button_plus", true);
  holdButton("Button_minus", false);
  onRelease(map_.find("Button_autoCheck"), true, [this] { tapAuto(); });
  onRelease(map_.find("Button_allAccept"), true, [this] { acceptAll(true); });
  onRelease(map_.find("Button_allIgnore"), true, [this] { acceptAll(false); });
}

// The touch itself makes the first step; the repeats come from tick, which sees the button through
// its held flag until the touch ends or is cancelled.
void GuildMemberCheckLayer::holdButton(const char* name, bool plus) {
  auto* button = dynamic_cast<engine::Widget*>(map_.find(name));
  if (!button) return;
  button->addTouchEventListener([this, plus](engine::Widget&, engine::TouchEventType type) {
    bool& held = plus ? plusHeld_ : minusHeld_;
    if (type == engine::TouchEventType::Began) {
      held = true;
      // Restarting the shared timer gives the first repeat its full delay, however long tick had
      // been counting before the touch.
      held_ = 0;
      plus ? onPlus() : onMinus();
    } else if (type == engine::TouchEventType::Ended || type == engine::TouchEventType::Canceled) {
      held = false;
    }
  });
}

// Makes at most one step a call and drops the surplus time. With frames of 0.2 seconds the timer
// passes 0.5 at 0.6, steps once and starts from 0. The timer also runs with no button held, and
// plus wins if both are.
void GuildMemberCheckLayer::tick(float dt) {
  held_ += dt;
  if (held_ <= kRepeatSeconds) return;
  held_ = 0;
  if (plusHeld_) onPlus();
  else if (minusHeld_) onMinus();
}

void GuildMemberCheckLayer::onEnter() {
  engine::Node::onEnter();
  undo_.push_back(kitOnEvent(QelEvent::updateGuildJoinList, this, [this] {
    updateMemberList(&guild_kit::guild().join_reqs);
  }));
  undo_.push_back(kitOnReply(game_cmd::SDealJoinRequest, [this](const pro_guild::SDealJoinRequest* m) {
    const int ret = guild_kit::retOf(m);
    if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
    // The list is fetched anew to update the rows, and the association's information along with
    // it.
    updateUI();
    kitSend(game_cmd::CGuildInfo, pro_guild::CGuildInfo());
  }));
  undo_.push_back(kitOnReply(game_cmd::SSetAutoAccept, [this](const pro_guild::SSetAutoAccept* m) {
    const int ret = guild_kit::retOf(m);
    // The asked level is taken out before the result is looked at, so a refused request leaves
    // nothing behind for a later reply to apply. A success with no level waiting changes nothing.
    const std::optional<int> asked = std::exchange(asked_auto_, std::nullopt);
    if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
    if (!asked) return;
    auto_accept_level_ = *asked;
    // Must precede updateAuto, which reads the setting from the shared state.
    guild_kit::guild().guild_info.auto_accept_level = *asked;
    updateAuto();
  }));
}

void GuildMemberCheckLayer::onExit() {
  for (auto& undo : undo_) undo();
  undo_.clear();
  engine::Node::onExit();
}

void GuildMemberCheckLayer::updateUI() { kitSend(game_cmd::CRequestJoinList, pro_guild::CRequestJoinList()); }

// A setting of -1 means off, any other value is the level. While it is on, the step buttons and
// both buttons for all requests are disabled. Turning it off keeps limit_level_: after a setting
// of 30 the label still reads 30, and the next tapAuto asks for 30 again.
void GuildMemberCheckLayer::updateAuto() {
  const int setting = guild_kit::guild().guild_info.auto_accept_level;
  const bool on = setting != -1;
  if (on) {
    limit_level_ = setting;
    guild_kit::setLabel(map_, "Text_levelLimit_N", std::to_string(limit_level_));
  }
  auto_accept_level_ = setting;
  if (auto* button = dynamic_cast<engine::Button*>(map_.find("Button_autoCheck"))) button->setHighlighted(on);
  for (const char* name : {"Button_allAccept", "Button_allIgnore", "Button_plus", "Button_minus"}) guild_kit::setEnabled(map_, name, !on);
}

void GuildMemberCheckLayer::onPlus() {
  if (limit_level_ >= Define::Max_Role_Level) return;
  ++limit_level_;
  guild_kit::setLabel(map_, "Text_levelLimit_N", std::to_string(limit_level_));
}

void GuildMemberCheckLayer::onMinus() {
  if (limit_level_ <= 1) return;
  --limit_level_;
  guild_kit::setLabel(map_, "Text_levelLimit_N", std::to_string(limit_level_));
}

void GuildMemberCheckLayer::tapAuto() {
  if (!guild_kit::guild().canIsetAutoAccept()) {
    MoveMessage::show(guild_kit::text("can_not_set_auto_accept"));
    // Puts the button's highlight back to the stored setting, as nothing was sent.
    return updateAuto();
  }
  // The button toggles: from off it asks for the level shown, from on it asks for -1.
  const int level = auto_accept_level_ == -1 ? limit_level_ : -1;
  asked_auto_ = level;
  pro_guild::CSetAutoAccept msg;
  msg.set_min_level(level);
  kitSend(game_cmd::CSetAutoAccept, msg);
}

void GuildMemberCheckLayer::acceptAll(bool is_accept) {
  // No value means that no list has arrived yet, which differs from an empty list; the list is
  // requested and no answer is sent.
  if (!join_reqs_) return updateUI();
  pro_guild::CDealJoinRequest msg;
  for (const auto& r : *join_reqs_) msg.add_player_id(r.player_id);
  msg.set_is_accept(is_accept);
  kitSend(game_cmd::CDealJoinRequest, msg);
}

void GuildMemberCheckLayer::acceptOne(std::int64_t player_id, bool is_accept) {
  pro_guild::CDealJoinRequest msg;
  msg.add_player_id(player_id);
  msg.set_is_accept(is_accept);
  kitSend(game_cmd::CDealJoinRequest, msg);
}

UiMap GuildMemberCheckLayer::createCell(const GuildJoinRequest& join) {
  UiMap row = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_join_request");
  guild_kit::setImage(row, "Image_headIcon", kitHeadIcon(join.icon_id));
  guild_kit::setLabel(row, "Text_name", join.name);
  guild_kit::setLabel(row, "Text_level", "LV:" + std::to_string(join.level));
  // The id is captured by value because join refers to an element of a list that can be replaced
  // while the row is still shown.
  onRelease(row.find("Button_agree"), true, [this, id = join.player_id] { acceptOne(id, true); });
  onRelease(row.find("Button_refuse"), true, [this, id = join.player_id] { acceptOne(id, false); });
  return row;
}

// A null list clears the rows and resets the scroll area but leaves the kept copy in join_reqs_ as
// it was.
void GuildMemberCheckLayer::updateMemberList(const std::vector<GuildJoinRequest>* joiners) {
  auto* view = dynamic_cast<engine::ScrollView*>(map_.find("ScrollView"));
  rows_.clear();
  // Copied before the view is tested, so acceptAll works even if the layout has no scroll view.
  if (joiners) join_reqs_ = *joiners;
  if (!view) return;
  view->innerContainer().removeAllChildren();
  view->setInnerContainerSize(view->contentSize());
  view->jumpToTop();
  if (!joiners) return;
  // The content is never lower than the view, which keeps a short list at the top. In a view 400
  // high, three rows need 240, so the height is 400 and they sit at 360, 280 and 200; ten rows
  // make it 800, running from 760 down to 40.
  const float height = std::max(kRowH * static_cast<float>(joiners->size()), view->contentSize().height);
  view->setInnerContainerSize({view->contentSize().width, height});
  for (std::size_t i = 0; i < joiners->size(); ++i) {
    UiMap row = createCell((*joiners)[i]);
    if (row.root()) {
      row.root()->setPosition(view->contentSize().width / 2, height - kRowTop - kRowH * static_cast<float>(i));
      view->innerContainer().addChild(row.root());
    }
    // Kept even without a root, so that rows_ and joiners share their indexes.
    rows_.push_back(std::move(row));
  }
  view->jumpToTop();
}

}  // namespace app
