/*
 * Drives the chat window whose two tabs, world and association, ask the server for their lines and
 * show them as rows. The replies fill one table per tab, and UpDataScroll rebuilds all rows from
 * the table it is given. A send only makes a request: the line joins its table, and the input is
 * emptied, when the server's reply accepts it. A refused world line can be sent again as a paid
 * one.
 */
#include "app/screens/ChatEx/ChatLayerEx.h"

#include "app/records/ChatEx/ChatRules.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/SocialText.h"
#include "app/records/Friends/WorldTalkRules.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/roads/SocialServices.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <algorithm>

namespace app {

using namespace social;

namespace {
std::int64_t ownId() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().player_id : 0;
}
}  // namespace

ChatLayerEx::ChatLayerEx() : UILayer(true) {
  setName("ChatLayerEx");
  auto& map = buildLayout("Chat/ChatUIView");
  // The server takes no longer line: one past it would come back refused again and again.
  if (auto* field = dynamic_cast<engine::TextField*>(map.find("TextField_typeIn"))) field->setMaxLength(kWorldTalkMaxLetters);
  onRelease(map.find("Button_switch"), true, [this] { OnExit(); });
  onRelease(map.find("Button_send"), true, [this] { send(); });
  wireTabs(map, "Node_Chat_checkbox_", 2, [this](int tab) { pressTab(tab, true); });
  // The opening tab makes no sound but requests the world lines just as a press does.
  pressTab(1, false);
  openEffect();
}

void ChatLayerEx::onEnter() {
  whileShown([this] {
    return kitOnReply(game_cmd::SGetLoginWorldMessage, [this](const pro_chat::SGetLoginWorldMessage* reply) {
      // The reply replaces the whole table; a missing one leaves it empty, and the rows go with
      // it.
      _worlddatatable.clear();
      if (reply) _worlddatatable.assign(reply->chat_message().begin(), reply->chat_message().end());
      UpDataScroll(&_worlddatatable);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetLoginGuildMessage, [this](const pro_guild::SGetLoginGuildMessage* reply) {
      _guilddatatable.clear();
      LeaguesData* leagues = SocialServices::current().leagues;
      // Stored before the test below, which reads the id back through Getid: a reply with a guild
      // id above 0 is enough to show its lines. Without leagues data, or with an id of 0, the list
      // is cleared and a toast is shown.
      if (reply && reply->has_guild_id() && leagues) leagues->Setid(reply->guild_id());
      if (!reply) return UpDataScroll(&_guilddatatable);
      if (leagues && leagues->Getid() > 0) {
        sendBright(true);
        _guilddatatable.assign(reply->chat_message().begin(), reply->chat_message().end());
        return UpDataScroll(&_guilddatatable);
      }
      UpDataScroll(nullptr);
      MoveMessage::show(kitText("Leagues", "NotjoinLeagues"));
      // Only the look: a send from here still goes out, and the server refuses it.
      if (auto* button = dynamic_cast<engine::Button*>(uimap_.find("Button_send"))) button->setBright(false);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SSendToWorld, [this](const pro_chat::SSendToWorld* reply) {
      // A missing reply counts as a failure, so reply is read further down only when it exists.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret == error_message::SUCCESS) return accepted(_worlddatatable, reply->chat_message());
      const auto* row = packages::proto::error_message_string(ret);
      // A line refused for its words ends here with the error text and is not offered for payment.
      if (row && row->key == "BAD_WORDS") return kitShowError(ret);
      // Any other refusal is offered again as a paid line; the server's text names the price.
      const std::string text = row ? std::string(row->desc) : MoveMessage::retText(ret);
      Alert::show("", text, Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
        if (!yes.value_or(false)) return;
        // Read when the player says yes, so what is sent is the field's text at that moment. A
        // refusal leaves the field as it was, so the refused line is normally still in it.
        auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_typeIn"));
        pro_chat::CSendToWorld msg;
        msg.set_talk(field ? field->string() : std::string());
        msg.set_use_diamond(true);
        kitSend(game_cmd::CSendToWorld, msg, false);
      });
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SSendToGuild, [this](const pro_chat::SSendToGuild* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      accepted(_guilddatatable, reply->chat_message());
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SRemoveChat, [this](const pro_chat::SRemoveChat* notice) {
      if (!notice || !notice->has_player_id()) return;
      // Takes the player's lines out of the world table only; the association table stays as it
      // is.
      removeLinesOf(_worlddatatable, notice->player_id());
      UpDataScroll(&_worlddatatable);
    });
  });
  UILayer::onEnter();
}

void ChatLayerEx::OnExit() {
  // Closing may release the last owner of this window, so the local pointer keeps it alive until
  // the function has returned.
  auto keep = shared_from_this();
  close();
}

// The list is one of the two tables, and the line is the one the server sent back, not the text in
// the field. The input is emptied only here, which is why a refused line is not lost.
void ChatLayerEx::accepted(std::vector<pro_chat::chat_message>& list, const pro_chat::chat_message& line) {
  appendAcceptedLine(list, line);
  UpDataScroll(&list);
  _Str_insert.clear();
  if (auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_typeIn"))) field->setString("");
}

void ChatLayerEx::pressTab(int index, bool sound) {
  if (sound) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
  }
  // Set before the request because send() picks the channel by it.
  _tag = index;
  PressCheckBox(index);
  if (index == 1) {
    kitSend(game_cmd::CGetLoginWorldMessage, pro_chat::CGetLoginWorldMessage());
    // The world tab lights the button at once. For the association tab the look waits for the
    // reply, which tells whether there is an association.
    sendBright(true);
  } else {
    kitSend(game_cmd::CGetLoginGuildMessage, pro_guild::CGetLoginGuildMessage());
  }
}

void ChatLayerEx::PressCheckBox(int index) { pressCheckBox(uimap_, "Node_Chat_checkbox_", 2, index); }

void ChatLayerEx::sendBright(bool on) {
  if (auto* button = dynamic_cast<engine::Button*>(uimap_.find("Button_send"))) {
    button->setBright(on);
    // Touch stays on in both cases: the brightness is only a look, and a dim button still sends.
    button->setTouchEnabled(true);
  }
}

void ChatLayerEx::send() {
  auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_typeIn"));
  // Blanks are trimmed before the test and the sending, so a line of spaces counts as empty and
  // the server gets the trimmed text.
  const std::string talk = trimBlank(field ? field->string() : std::string());
  if (talk.empty()) return MoveMessage::show(kitText("Friend", "NotSendEmptyMessage"));
  _Str_insert = talk;
  if (_tag == 1) {
    pro_chat::CSendToWorld msg;
    msg.set_talk(talk);
    return kitSend(game_cmd::CSendToWorld, msg, false);
  }
  pro_chat::CSendToGuild msg;
  msg.set_talk(talk);
  kitSend(game_cmd::CSendToGuild, msg, false);
}

// Null and an empty table both leave no rows; null also skips the sizing and the scrolling.
void ChatLayerEx::UpDataScroll(const std::vector<pro_chat::chat_message>* list) {
  // Dropped before the scroll view is looked up, so rows_ does not keep old cells when there is
  // none.
  rows_.clear();
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_txt"));
  if (!scroll) return;
  scroll->innerContainer().removeAllChildren();
  if (!list) return;
  // At least as high as the view, so a few rows start at its top edge and do not hang at the
  // bottom.
  const float height = std::max(kRowHeight * static_cast<float>(list->size()), scroll->contentSize().height);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  const std::int64_t me = ownId();
  for (std::size_t k = 0; k < list->size(); ++k) {
    const auto& line = (*list)[k];
    // The side depends on the sender: the player's own lines use the right-hand cell.
    UiMap cell = UiBuilder::shared().createCellNode(line.player_id() == me ? "Chat/ChatUIView_Wenziright"
                                                                           : "Chat/ChatUIView_Wenzileft");
    // A cell that cannot be built leaves its place empty, because the position follows k and not
    // the number of rows made.
    if (!cell.root()) continue;
    // Heights count upwards, so the oldest line is on top: row 0 has its centre half a row below
    // the full height, row 1 one and a half rows below it.
    cell.root()->setPosition(scroll->innerContainerSize().width / 2 - 8,
                             height - kRowHeight * static_cast<float>(k + 1) + kRowHeight / 2);
    scroll->innerContainer().addChild(cell.root());
    setCellData(cell, line);
    rows_.push_back(std::move(cell));
  }
  // Comes after all rows are placed, so the view ends at the newest line.
  scroll->scrollToBottom(1.0f, true);
}

void ChatLayerEx::setCellData(UiMap& cell, const pro_chat::chat_message& line) {
  setLabel(cell, "Text_name_N", line.player_name());
  if (auto* holder = cell.find("FileNode_friend")) {
    // A hero id of 0 means no head to show: the holder is hidden and no head is built. The
    // visibility is set both ways, whatever the layout starts with.
    holder->setVisible(line.hero_id() != 0);
    if (line.hero_id() != 0) {
      UiMap head = HeadUIHelper::initWithNode(holder->sharedPtr());
      HeadUIHelper::setStaticCell(head, line.hero_id());
    }
  }
  if (auto* text = dynamic_cast<engine::Text*>(cell.find("Text_content_N"))) {
    text->setString(line.talk());
    text->setTextColor(vipTalkColor(line.vip_level()));
  }
}

}  // namespace app
