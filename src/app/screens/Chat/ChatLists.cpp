/*
 * Turns the world and association lines held in DyChat into bubbles, on the right for the player's
 * own and on the left for the others. In both lists chatNum is the index of the next line to look
 * at, so onEnter catches up on whatever came in while the list was out of the scene, and the event
 * then adds only what is new. The world list also wires the report button of other players' cells.
 */
#include "app/screens/Chat/ChatLists.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/DyChat.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"

namespace app {

namespace {
// Answers 0 without a model, so a line then counts as the player's own only if its id is 0 too.
std::int64_t ownId() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().player_id : 0;
}
}  // namespace

ChatWorldContent::ChatWorldContent(engine::ScrollView& placeholder, DyChat& chat, std::function<std::int64_t()> now,
                                   bool reportsAllowed)
    : ChatContentNode(placeholder), chat_(chat), now_(std::move(now)), reportsAllowed_(reportsAllowed) {
  setName("ChatWorldContent");
}

void ChatWorldContent::addMessage() {
  const std::int64_t me = ownId();
  for (; chatNum < chat_.chatMessage.size(); ++chatNum) {
    // A copy, because the text shown may be replaced while the stored line keeps its own.
    pro_chat::chat_message shown = chat_.chatMessage[chatNum];
    if (shown.type() == 1) {
      // The mute is judged when the bubble is built; bubbles already in the list keep their text
      // when a mute starts or ends later.
      if (chat_.isMuted(shown.player_id(), now_ ? now_() : 0)) shown.set_talk(kitText("chatui", "user_mute"));
    } else if (shown.type() == 3) {
      shown.set_talk(kitText("callui", "share_press") + shown.talk());
    } else {
      continue;
    }
    if (shown.player_id() == me) {
      addRightChatCell(shown);
    } else {
      UiMap cell = addLeftChatCell(shown);
      initLeftCellTouch(cell, chat_.chatMessage[chatNum]);
    }
  }
}

void ChatWorldContent::initLeftCellTouch(UiMap& cell, const pro_chat::chat_message& line) {
  auto* report = cell.find("Button_report");
  if (!report) return;
  // The handlers run after this call, so they hold copies of the id and the VIP level, not the
  // reference to the line.
  const std::int64_t id = line.player_id();
  onRelease(report, true, [this, report, id] {
    // Hiding the button first lets one tap send one request. The id is left in DyChat because
    // ChatLayer reads from there whom a successful reply mutes.
    report->setVisible(false);
    chat_.player_id = id;
    pro_chat::CMutePlayer msg;
    msg.set_player_id(id);
    kitSend(game_cmd::CMutePlayer, msg);
  });
  // With the icon untouchable nothing here can bring up the report button.
  if (!reportsAllowed_) {
    for (const char* name : {"Image_headIcon", "Image_vipHeadFrame"})
      if (auto* w = dynamic_cast<engine::Widget*>(cell.find(name))) w->setTouchEnabled(false);
    return;
  }
  // The flag has to last from tap to tap, and a shared pointer keeps it one flag even if the
  // handler is copied.
  auto shownToggle = std::make_shared<bool>(false);
  onRelease(cell.find("Image_headIcon"), true, [this, report, id, shownToggle] {
    // For a muted sender the tap never opens the button: it closes one that is open, or else shows
    // the toast.
    if (chat_.isMuted(id, now_ ? now_() : 0)) {
      if (report->isVisible()) return report->setVisible(false);
      return MoveMessage::show(kitText("chatui", "status_palyer_mute"));
    }
    *shownToggle = !*shownToggle;
    report->setVisible(*shownToggle);
  });
  const int vip = line.vip_level();
  onRelease(cell.find("Image_vipHeadFrame"), true, [vip] {
    if (vip > 1) MoveMessage::show(kitText("chatui", "not_vippalyer_mute"));
  });
}

void ChatWorldContent::onEnter() {
  ChatContentNode::onEnter();
  // The jump follows the fill, so it lands below the last bubble. Listening starts after both, and
  // lines that came before it are already counted in chatNum.
  addMessage();
  jumpToBottom();
  unlisten_ = kitOnEvent("Chat.addTalk", this, [this] { addMessage(); });
}

void ChatWorldContent::onExit() {
  if (unlisten_) unlisten_();
  unlisten_ = {};
  ChatContentNode::onExit();
}

GuildChatContent::GuildChatContent(engine::ScrollView& placeholder, DyChat& chat) : ChatContentNode(placeholder), chat_(chat) {
  setName("GuildChatContent");
}

void GuildChatContent::addMessage() {
  const std::int64_t me = ownId();
  for (; chatNum < chat_.chatGuild.size(); ++chatNum) {
    const auto& line = chat_.chatGuild[chatNum];
    // Skipped lines advance chatNum too, so none is looked at twice.
    if (line.type() != 1) continue;
    if (line.player_id() == me) addRightChatCell(line);
    else addLeftChatCell(line);
  }
}

void GuildChatContent::onEnter() {
  ChatContentNode::onEnter();
  addMessage();
  jumpToBottom();
  unlisten_ = kitOnEvent("Chat.addTalkGuild", this, [this] { addMessage(); });
}

void GuildChatContent::onExit() {
  if (unlisten_) unlisten_();
  unlisten_ = {};
  ChatContentNode::onExit();
}

}  // namespace app
