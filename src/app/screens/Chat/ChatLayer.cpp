/*
 * Builds the sliding chat window with a world list and an association list over one layout, and
 * sends what the player types to the list that is selected. The constructor wires buttons, tabs
 * and slider, while event and reply listeners live from onEnter to onExit, with their removers
 * kept in undo_. A send from the association tab or from a VIP level above 1 goes straight out;
 * any other passes through the kSendContent event to the mute and pause checks. The pause count
 * lives in the DyChat handed in with the context, and a timer counts it down every second.
 */
#include "app/screens/Chat/ChatLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/DyChat.h"
#include "app/screens/Chat/BarrageHelp.h"
#include "app/screens/Chat/ChatLists.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/InputHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/GameCmd.h"
#include "pro_chat.pb.h"

namespace app {

namespace {
constexpr const char* kBarrageKey = "is_show_barrage";
// Raised by send() and heard by this same window, so the checks in notVipSendContent follow a send
// only while the listener of onEnter is in place.
constexpr const char* kSendContent = "Chat.sendContent";
DyDataManager* model() { return kitModel(); }
// Without a model the level reads as 0, which sends the player through the mute and pause checks.
int vipLevel() { return model() ? model()->roleData().vip_info().vip_level : 0; }
}  // namespace

ChatLayer::ChatLayer(ChatLayerContext context) : UILayer(true), context_(std::move(context)) {
  setName("ChatLayer");
  auto& map = buildLayout("ChatUIall/ChatUIView");
  for (const char* hidden : {"Button_speak", "CheckBox_speak", "Text_01"}) social::setShown(map, hidden, false);
  if (auto* base = dynamic_cast<engine::Widget*>(map.find("Image_baseMap_01"))) base->setTouchEnabled(true);
  onRelease(this, true, [this] { close(); });
  onRelease(map.find("Button_switch"), true, [this] { close(); });
  onRelease(map.find("Button_send"), true, [this] { send(); });
  if (auto* field = dynamic_cast<engine::TextField*>(map.find("TextField_typeIn"))) inputer_ = std::make_unique<InputHelper>(*field);
  // Both lists take their geometry from this one placeholder and are attached beside it, so it may
  // leave the scene only after the second attach. Without chat data neither list exists, which is
  // why the other methods test the pointers.
  if (auto* placeholder = dynamic_cast<engine::ScrollView*>(map.find("ScrollView")); placeholder && context_.chat) {
    worldNode_ = std::make_shared<ChatWorldContent>(*placeholder, *context_.chat, context_.now, !context_.reportsForbidden);
    ChatContentNode::attach(worldNode_, *placeholder);
    societyNode_ = std::make_shared<GuildChatContent>(*placeholder, *context_.chat);
    ChatContentNode::attach(societyNode_, *placeholder);
    placeholder->removeFromParent();
    societyNode_->setVisible(false);
  }
  // With nothing stored yet the switch counts as on. The value is copied to DyChat as well, so
  // both agree from the start.
  const bool barrage = engine::KeyValueStore::shared().getBool(kBarrageKey, true);
  if (context_.chat) context_.chat->is_show_barrage = barrage;
  if (auto* box = dynamic_cast<engine::CheckBox*>(map.find("CheckBox_danmu"))) {
    box->setSelected(barrage);
    box->addEventListener([this](engine::CheckBox& sender, engine::CheckBoxEvent) {
      const bool selected = sender.isSelected();
      // The switch belongs to the world tab: a change that arrives while the association tab is
      // selected is neither stored nor passed on.
      if (!isWroldLayer_) return;
      engine::KeyValueStore::shared().setBool(kBarrageKey, selected);
      if (context_.chat) context_.chat->is_show_barrage = selected;
    });
  }
  for (int tab = 1; tab <= 2; ++tab)
    if (auto* box = dynamic_cast<engine::CheckBox*>(map.find(tab == 1 ? "CheckBox_world" : "CheckBox_association")))
      box->addEventListener([this, tab](engine::CheckBox&, engine::CheckBoxEvent) { selectTab(tab); });
  if (auto* slider = dynamic_cast<engine::Slider*>(map.find("Slider")))
    slider->addEventListener([this, slider](engine::Slider&, engine::SliderEvent) {
      const int percent = static_cast<int>(slider->percent());
      if (auto* label = dynamic_cast<engine::Text*>(uimap_.find("Text_transparency"))) label->setString(std::to_string(percent) + "%");
      // Whole-number scaling of 0..100 to 0..255: 50 gives 50 * 255 / 100 = 127, and 100 gives
      // 255.
      BarrageHelp::shared().setBarrageOpacity(static_cast<std::uint8_t>(percent * 255 / 100));
    });
  // Comes last because it shows and hides the lists and clears the input made above.
  selectTab(1);
}

// The timer's callback captures this, so it must not outlive the window. After a normal onExit the
// handle is already empty and nothing is cancelled twice.
ChatLayer::~ChatLayer() { clearScheduler(); }

void ChatLayer::onEnter() {
  UILayer::onEnter();
  talkCd();
  undo_.push_back(kitOnEvent(kSendContent, this, [this] { notVipSendContent(); }));
  undo_.push_back(kitOnReply(game_cmd::SMutePlayer, [this](const pro_chat::SMutePlayer* reply) {
    if (!reply || !context_.chat) return;
    switch (reply->ret()) {
      case 0:
        // The reported player's id is taken from DyChat::player_id, which the world list sets just
        // before it sends the request. With a clock of 1000 the mute ends at 2800.
        context_.chat->mute_players[context_.chat->player_id].mute_time = (context_.now ? context_.now() : 0) + 1800;
        return MoveMessage::show(kitText("chatui", "success_report_chat"));
      case 1: return MoveMessage::show(kitText("chatui", "not_report_chat"));
      case 2: return MoveMessage::show(kitText("chatui", "not_report_vip_chat"));
      default: return;
    }
  }));
}

void ChatLayer::onExit() {
  clearScheduler();
  // Each entry takes back one listener. The list is emptied afterwards, or the next exit would run
  // the used removers again.
  for (auto& undo : undo_) undo();
  undo_.clear();
  UILayer::onExit();
}

void ChatLayer::close() {
  // The window only slides out of sight: it stays in the scene until the scene goes.
  stopAllActions();
  // The steps run one after another, 0.7 seconds in all: the fade, then the event once the panel
  // is invisible, a short wait, and the move one screen width to the left.
  runAction(engine::Sequence::create(engine::FadeTo::create(0.3f, 0), engine::CallFunc::create([] { kitEvent(QelEvent::cancelRedPoint); }),
                                     engine::DelayTime::create(0.1f),
                                     engine::MoveTo::create(0.3f, engine::Vec2{-engine::Director::instance().visibleSize().width, 0})));
}

// Index 1 is the world, 2 the association. Without an association id the call turns into 1 and
// still runs to the end, so a check box that switched itself on with the tap is set back.
void ChatLayer::selectTab(int index) {
  if (index == 2 && (!context_.associationId || context_.associationId() == 0)) {
    MoveMessage::show(kitText("chatui", "not_join_guild"));
    index = 1;
  }
  isWroldLayer_ = index == 1;
  for (int tab = 1; tab <= 2; ++tab)
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(tab == 1 ? "CheckBox_world" : "CheckBox_association"))) {
      box->setSelected(tab == index);
      // The selected box takes no touches, so a second tap cannot switch it off and leave no tab
      // chosen.
      box->setTouchEnabled(tab != index);
    }
  for (const char* name : {"Text_02", "Text_03", "Text_transparency", "Slider", "CheckBox_danmu"}) social::setShown(uimap_, name, isWroldLayer_);
  if (worldNode_) worldNode_->setVisible(isWroldLayer_);
  if (societyNode_) societyNode_->setVisible(!isWroldLayer_);
  if (inputer_) inputer_->setInputContent("");
  updatePlaceHolder();
}

void ChatLayer::send() {
  const std::string text = inputer_ ? inputer_->getContentText() : std::string();
  // An empty line gives its toast and goes no further.
  if (text.empty()) return MoveMessage::show(kitText("chatui", "not_nil_sendmessage"));
  if (!isWroldLayer_) return sendContentMessage();
  if (vipLevel() > 1) return sendContentMessage();
  // The server answers this request with nothing, so it goes without the waiting overlay, and
  // the pause and mute checks follow at once on what the client knows.
  kitSend(game_cmd::CGetChatNum, pro_chat::CGetChatNum(), false);
  kitEvent(kSendContent);
}

// Reads the input itself, so after a confirmation it sends what the field holds at that moment.
// Without a model the line still goes out, with only its type and text. The input is emptied at
// once, without waiting for an answer.
void ChatLayer::sendContentMessage() {
  DyDataManager* data = model();
  pro_chat::chat_message line;
  line.set_type(1);
  if (data) {
    const auto& info = data->roleData().player_info();
    line.set_player_id(info.player_id);
    line.set_icon(static_cast<int>(info.icon_id));
    line.set_level(info.level);
  }
  line.set_talk(inputer_ ? inputer_->getContentText() : std::string());
  if (isWroldLayer_) {
    pro_chat::CSendToWorld msg;
    *msg.mutable_chat_message() = line;
    kitSend(game_cmd::CSendToWorld, msg, false);
  } else {
    pro_chat::CSendToGuild msg;
    *msg.mutable_chat_message() = line;
    kitSend(game_cmd::CSendToGuild, msg, false);
  }
  if (inputer_) inputer_->setInputContent("");
}

void ChatLayer::notVipSendContent() {
  DyChat* chat = context_.chat;
  const std::int64_t now = context_.now ? context_.now() : 0;
  // A mute_time of 0 means no mute and needs its own test: without a clock now is 0 as well, and 0
  // >= 0 would block every line.
  if (chat && chat->mute_time >= now && chat->mute_time != 0) return MoveMessage::show(kitText("chatui", "status_not_report_chat"));
  // A pause still running turns the send into a question. Only a clear yes sends the line and then
  // reports the purchase; an empty answer counts as no.
  if (chat && chat->chatTime != 0) {
    Alert::show(kitText("chatui", "cd_chat"), fillText(kitText("chatui", "yes_cd_chat"), {1LL}), Alert::TYPE_YES_NO,
                [this](std::optional<bool> yes) {
                  if (!yes.value_or(false)) return;
                  sendContentMessage();
                  if (context_.onPurchase) context_.onPurchase("chat", 1, 1);
                });
    return;
  }
  sendContentMessage();
}

// The remaining pause is shown only on the world tab and at VIP level 0; otherwise the hint is
// blank.
void ChatLayer::updatePlaceHolder() {
  if (!inputer_) return;
  if (!isWroldLayer_ || vipLevel() > 0 || !context_.chat) return inputer_->setPlaceHolder("");
  inputer_->setPlaceHolder(fillText(kitText("chatui", "chat_time"), {static_cast<long long>(context_.chat->chatTime)}));
}

void ChatLayer::talkCd() {
  // A second timer would overwrite the handle of the first, which could then no longer be
  // cancelled and would count the pause down twice as fast.
  if (sch_) return;
  sch_ = engine::scheduler().everySecond([this](float) {
    if (!context_.chat) return;
    // Stops at zero: 1 becomes 0, and 0 stays max(0, -1) = 0. It counts on the association tab
    // too, where only the hint is left alone.
    context_.chat->chatTime = std::max(0, context_.chat->chatTime - 1);
    if (isWroldLayer_ && vipLevel() == 0) updatePlaceHolder();
  }, this);
}

void ChatLayer::clearScheduler() {
  if (sch_) engine::scheduler().cancel(sch_);
  // The emptied handle makes a repeated call harmless and lets talkCd start a new timer on the
  // next enter.
  sch_ = {};
}

}  // namespace app
