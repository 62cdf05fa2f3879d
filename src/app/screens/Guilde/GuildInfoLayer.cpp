/*
 * Shows the association's data from the shared DyGuild state and sends the player's changes to it
 * as requests. A tap handler sends the request and leaves the shared state alone; the reply
 * handlers registered in onEnter write that state once the server reports success. The notice and
 * rename replies then raise updateGuildInfo, on which the information tab redraws itself. The
 * success handlers of the two popups take the new value from a member filled at sending, not from
 * the reply, so that member must be set before the request goes out.
 */
#include "app/screens/Guilde/GuildInfoLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/roads/GuildServices.h"
#include "app/screens/Guilde/GuildFlagChooseLayer.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

namespace app {

namespace {
// Local z order of the flag chooser inside the rename popup, which puts it over siblings with a
// lower order.
constexpr int kPopupZ = 20;

// A missing widget, a widget of another type and an empty field all give an empty string, so a
// caller cannot tell them apart.
std::string fieldText(UiMap& map, std::string_view name) {
  auto* field = dynamic_cast<engine::TextField*>(map.find(name));
  return field ? field->string() : std::string();
}
}  // namespace

// The closing updateUI fills the labels and sets the buttons from the current state, so the tab
// does not wait for the first updateGuildInfo event. It needs map_, which therefore has to be
// built first.
GuildInfoLayer::GuildInfoLayer() {
  setName("GuildInfoLayer");
  map_ = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_join_view");
  if (map_.root()) addChild(map_.root());
  onRelease(map_.find("Button_announcement"), true, [] { UILayer::show<GuildNoticeLayer>(); });
  onRelease(map_.find("Button_changeName"), true, [] { UILayer::show<GuildChangeNameLayer>(); });
  onRelease(map_.find("Button_dismiss"), true, [this] { tapDismiss(); });
  onRelease(map_.find("Button_exit"), true, [this] { tapExit(); });
  updateUI();
}

// Each registration hands back a function that undoes it; they are collected in undo_ and run in
// onExit, so the handlers holding this do not stay registered after the layer has left the scene.
void GuildInfoLayer::onEnter() {
  engine::Node::onEnter();
  undo_.push_back(kitOnEvent(QelEvent::updateGuildInfo, this, [this] { updateUI(); }));
  // One handler serves both dissolving and leaving. The state is reset before the scene changes,
  // so the home scene starts without the old association; a refusal leaves both state and scene as
  // they are. It captures nothing and does not depend on this layer.
  const auto left = [](int ret) {
    if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
    guild_kit::guild().reset();
    kitEnterScene("HomeScene");
  };
  undo_.push_back(kitOnReplyCode<pro_guild::SDistroyGuild>(game_cmd::SDistroyGuild, left));
  undo_.push_back(kitOnReplyCode<pro_guild::SQuitGuild>(game_cmd::SQuitGuild, left));
}

// The list is emptied after the undo functions have run; otherwise a second enter and exit would
// run the old ones again.
void GuildInfoLayer::onExit() {
  for (auto& undo : undo_) undo();
  undo_.clear();
  engine::Node::onExit();
}

void GuildInfoLayer::updateUI() {
  const DyGuild& g = guild_kit::guild();
  const GuildRecord& r = g.guild_info;
  // Id 0 counts as having no association: labels, bar and buttons stay as they were instead of
  // being filled with blanks.
  if (r.guild_id == 0) return;
  // The level may have no row in the tables. Member limit and needed experience then fall back to
  // 0, and the rest of the tab is still drawn.
  const auto* level = guild_kit::tables().level(r.level);
  const long long maxMembers = level ? level->max_member_number : 0;
  const std::int64_t need = level ? level->exp : 0;
  guild_kit::setLabel(map_, "Text_associationName_N", r.name);
  guild_kit::setLabel(map_, "Text_associationID_N", guild_kit::text("guild_id", {static_cast<long long>(r.guild_id)}));
  guild_kit::setLabel(map_, "Text_level_N", guild_kit::text("guild_level", {static_cast<long long>(r.level)}));
  guild_kit::setLabel(map_, "Text_chairmanName_N", guild_kit::text("guild_chairman_name", {r.chairman_name}));
  guild_kit::setLabel(map_, "Text_memberAmount_N",
                      guild_kit::text("guild_member_number", {static_cast<long long>(r.member_number), maxMembers}));
  // The label shows the raw experience while the bar is capped. With 250 of 1000 the bar stands at
  // 25; with 1200 of 1000 the label reads 1200/1000 and the bar stops at 100.
  guild_kit::setLabel(map_, "Text_experience_N", std::to_string(r.exp) + "/" + std::to_string(need));
  // A level that asks for no experience (or has no row) shows a full bar rather than dividing.
  guild_kit::setPercent(map_, "LoadingBar", need > 0 ? std::min(100.0, static_cast<double>(r.exp) * 100.0 / static_cast<double>(need)) : 100.0);
  guild_kit::setLabel(map_, "Text_content_N", r.notice);
  // The buttons follow the permission checks of the state at every redraw, so a changed position
  // shows here after the next updateGuildInfo.
  guild_kit::setShown(map_, "Button_announcement", g.canIchangeNotice());
  guild_kit::setShown(map_, "Button_changeName", g.canIchangeName());
  guild_kit::setShown(map_, "Button_dismiss", g.canIdismissGuild());
  guild_kit::setShown(map_, "Button_exit", g.canIexitGuild());
}

// The war sign-up is tested at the tap, before the question is asked. Confirming merely sends the
// request; the state is reset when the SDistroyGuild reply arrives.
void GuildInfoLayer::tapDismiss() {
  if (guild_kit::guild().guild_info.is_apply_gvg) return MoveMessage::show(guild_kit::warText("can_not_break"));
  // The answer is optional, and one without a value counts as no.
  Alert::show(guild_kit::text("guild_title_destory"), guild_kit::text("guild_msg_destory"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
    if (yes.value_or(false)) kitSend(game_cmd::CDistroyGuild, pro_guild::CDistroyGuild());
  });
}

// Unlike dissolving, leaving is not held back here by a war sign-up. The association's state stays
// untouched until SQuitGuild reports success.
void GuildInfoLayer::tapExit() {
  Alert::show(guild_kit::text("title_exit"), guild_kit::text("msg_leave_guild"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
    if (yes.value_or(false)) kitSend(game_cmd::CQuitGuild, pro_guild::CQuitGuild());
  });
}

GuildNoticeLayer::GuildNoticeLayer() : UILayer(true) {
  setName("GuildNoticeLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_announcementEdit");
  if (auto* field = dynamic_cast<engine::TextField*>(map.find("TextField_input_N"))) {
    field->setMaxLength(kMaxLetters);
    overlayField(*field);
  }
  onRelease(map.find("Button_cancel"), true, [this] { close(); });
  onRelease(map.find("Button_confirm"), true, [this] { confirm(); });
  openEffect();
}

void GuildNoticeLayer::overlayField(engine::TextField& field) {
  // A label of the field's size, font and colour lies on it and shows what the field holds,
  // wrapped over the lines of the box (a word longer than a line is cut where it overflows); the
  // field's own text is drawn fully transparent, and its caret and composition follow the
  // label's text.
  engine::Node* parent = field.parent();
  // Without a parent there is no place for the label, so the field goes on drawing its own text.
  if (!parent) return;
  auto label = engine::Text::create(field.string(), field.fontName(), field.fontSize());
  label->setName(kOverlayName);
  label->setTextColor(engine::Color3B::white());  // the field's text colour: layouts keep its default
  label->setTextHorizontalAlignment(engine::HAlign::Left);
  label->setTextVerticalAlignment(engine::VAlign::Top);
  label->setTextAreaSize(field.contentSize());
  // Anchor and position are copied unchanged, which lines the two up because the label joins the
  // field's own parent. One z step more keeps it in front of the field.
  label->setAnchorPoint(field.anchorPoint());
  label->setPosition(field.position());
  parent->addChild(label, field.localZOrder() + 1);
  field.showTextIn(label);
}

// The text is kept in notice_ because the reply handler stores it from there; the popup stays open
// until that reply.
void GuildNoticeLayer::confirm() {
  notice_ = fieldText(uimap_, "TextField_input_N");
  pro_guild::CChangeNotice msg;
  msg.set_new_notice(notice_);
  kitSend(game_cmd::CChangeNotice, msg);
}

void GuildNoticeLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SChangeNotice, [this](const pro_guild::SChangeNotice* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // The state is written before the event, since updateUI reads the notice from it. A refusal
      // returns earlier, leaving the popup open with the text still in the field.
      guild_kit::guild().guild_info.notice = notice_;
      kitEvent(QelEvent::updateGuildInfo);
      close();
    });
  });
}

GuildChangeNameLayer::GuildChangeNameLayer() : UILayer(true) {
  setName("GuildChangeNameLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_join_changeName");
  guild_kit::setImage(map, "Image_baseMap_associationIcon", guild_kit::flagIcon(guild_kit::guild().guild_info.guild_flag));
  guild_kit::setLabel(map, "Text_diamondConsume_N", std::to_string(Define::Guild_Change_Name_Diamond));
  if (auto* field = dynamic_cast<engine::TextField*>(map.find("TextField_input"))) field->setMaxLength(Define::Max_Name_Length);
  onRelease(map.find("Button_changeName"), true, [this] { tapChangeName(); });
  onRelease(map.find("Button_X"), true, [this] { close(); });
  // A layout without this button is accepted; the popup then offers renaming alone.
  if (auto* flagButton = map.find("Button_changeFlag"))
    onRelease(flagButton, true, [this] {
      // The current flag is read at the tap, so reopening the chooser after a successful change
      // starts from the new flag. The chooser becomes a child of this popup, whose chooseFlag its
      // callback calls.
      addChild(std::make_shared<GuildFlagChooseLayer>(guild_kit::guild().guild_info.guild_flag, [this](int flag) { chooseFlag(flag); }),
               kPopupZ);
    });
  openEffect();
}

// The diamonds are checked first, then the name, and either failure shows its message and sends
// nothing. Holding exactly the price is enough. new_name_ is set after both checks, so a rejected
// input never replaces the name last sent.
void GuildChangeNameLayer::tapChangeName() {
  if (guild_kit::diamonds() < Define::Guild_Change_Name_Diamond) return MoveMessage::show(kitText("not_enough_diamond"));
  const std::string name = fieldText(uimap_, "TextField_input");
  if (!guild_kit::checkGuildName(name)) return;
  new_name_ = name;
  pro_guild::CChangeGuildName msg;
  msg.set_name(name);
  kitSend(game_cmd::CChangeGuildName, msg);
}

// Picking the flag already in use sends nothing. Otherwise selcet_flag_ holds the choice until the
// reply, and neither icon nor state changes before the server accepts it.
void GuildChangeNameLayer::chooseFlag(int flag) {
  if (flag == guild_kit::guild().guild_info.guild_flag) return;
  selcet_flag_ = flag;
  pro_guild::CChangeGuildFlag msg;
  msg.set_guild_flag(flag);
  kitSend(game_cmd::CChangeGuildFlag, msg);
}

void GuildChangeNameLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SChangeGuildName, [this](const pro_guild::SChangeGuildName* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      MoveMessage::show(guild_kit::text("guild_name_change_success"));
      // The purchase hook may be unset and is then skipped. It is called after the server has
      // accepted, so a refused rename reports no spending.
      if (const auto& purchase = GuildServices::current().purchase) purchase("GuildChangeName", 1, Define::Guild_Change_Name_Diamond);
      // The name must be in the state before the event is raised, because the information tab
      // reads it from there.
      guild_kit::guild().guild_info.name = new_name_;
      close();
      kitEvent(QelEvent::updateGuildInfo);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SChangeGuildFlag, [this](const pro_guild::SChangeGuildFlag* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // The popup stays open and shows the new icon itself. No updateGuildInfo is raised: the
      // information tab's updateUI draws no flag.
      guild_kit::setImage(uimap_, "Image_baseMap_associationIcon", guild_kit::flagIcon(selcet_flag_));
      guild_kit::guild().guild_info.guild_flag = selcet_flag_;
    });
  });
}

}  // namespace app
