/*
 * Keeps the two mail lists and redraws the window from them. The constructor asks the server for
 * the mails, and the handlers set up in onEnter sort the reply into rewards_ and messages_.
 * Buttons just send requests; the replies change the lists, and then the rows and the red dots are
 * brought up to date. tab_ selects the list that is drawn, and lookedAt_ remembers the message
 * being viewed, for a later delete.
 */
#include "app/screens/Mail/MailLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/roads/SocialServices.h"
#include "app/screens/Mail/MailRewardLayer.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>
#include <memory>

namespace app {

using namespace social;

namespace {
bool unread(const pro_mail::MailInfo& m) { return !m.is_read(); }
}  // namespace

// The first pressTab draws empty lists without a sound; the rows appear when the list reply
// arrives and selects tab 1 again.
MailLayer::MailLayer() : UILayer(true) {
  setName("MailLayer");
  auto& map = buildLayout("Haoyou/xiaoxi");
  kitSend(game_cmd::CMailList, pro_mail::CMailList());
  onRelease(map.find("Button_close"), true, [this] { OnExit(); });
  onRelease(map.find("Button_50"), true, [] { kitSend(game_cmd::CGetAllMailReward, pro_mail::CGetAllMailReward()); });
  wireTabs(map, "Node_Mail_checkbox_", 2, [this](int tab) { pressTab(tab, true); });
  pressTab(1, false);
  openEffect();
}

void MailLayer::onEnter() {
  whileShown([this] {
    return kitOnReply(game_cmd::SMailList, [this](const pro_mail::SMailList* reply) {
      if (!reply) return;
      // Set before UpDataRedPoint, which would otherwise return before passing on the flag. An
      // empty list counts as arrived too, so an empty mailbox clears the flag.
      listed_ = true;
      take(reply->mail_list());
      pressTab(1, true);
      UpDataRedPoint();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetMailReward, [this](const pro_mail::SGetMailReward* reply) {
      // A missing reply is treated as a failure and shows the message. Past the success test reply
      // is therefore not null and its mail_id can be read.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret == error_message::FAILUE) return MoveMessage::show(kitText("Recharge", "FailureReceive"));
      if (ret != error_message::SUCCESS) return;
      closePopup();
      const auto it = std::find_if(rewards_.begin(), rewards_.end(),
                                   [&](const pro_mail::MailInfo& mail) { return mail.mail_id() == reply->mail_id(); });
      if (it != rewards_.end()) rewards_.erase(it);
      UpDataScroll();
      UpDataRedPoint();
      MoveMessage::show(kitText("public", "get_success"));
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetAllMailReward, [this](const pro_mail::SGetAllMailReward* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret == error_message::FAILUE) return MoveMessage::show(kitText("Recharge", "FailureReceive"));
      if (ret != error_message::SUCCESS) return;
      // The reply is taken to cover the whole reward list, so no ids are compared as in the single
      // claim.
      rewards_.clear();
      UpDataScroll();
      UpDataRedPoint();
      MoveMessage::show(kitText("public", "get_success"));
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SReadMail, [this](const pro_mail::SReadMail* reply) {
      if (!reply || reply->ret() != error_message::SUCCESS) return;
      const auto it = std::find_if(messages_.begin(), messages_.end(),
                                   [&](const pro_mail::MailInfo& mail) { return mail.mail_id() == reply->mail_id(); });
      if (it == messages_.end()) return;
      // The copy in messages_ is marked first, because both the redrawn row and the dot for tab 2
      // read this flag. The popup opens here, on the server's yes, and not at the press of the
      // button.
      it->set_is_read(true);
      openPopup(*it, std::nullopt);
      UpDataScroll();
      UpDataRedPoint();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SDeleteMail, [this](const pro_mail::SDeleteMail* reply) {
      if (!reply || reply->ret() != error_message::SUCCESS) return;
      const auto it = std::find_if(messages_.begin(), messages_.end(),
                                   [&](const pro_mail::MailInfo& mail) { return mail.mail_id() == lookedAt_; });
      if (it != messages_.end()) messages_.erase(it);
      UpDataScroll();
      UpDataRedPoint();
    });
  });
  auto& events = engine::eventDispatcher();
  listeners_.push_back(events.addCustom("Message_AddNewMail", [this](const engine::CustomEvent& e) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    // The sender must use exactly this shared_ptr to const type, or the mail is ignored.
    const auto* push = std::any_cast<std::shared_ptr<const pro_mail::SNewMail>>(&e.payload);
    if (!push || !*push) return;
    take((*push)->mail_info());
    UpDataScroll();
    UpDataRedPoint();
  }));
  // The event's payload is not read: the mail to delete is the one whose view button was pressed
  // last. The row stays until the SDeleteMail reply.
  listeners_.push_back(events.addCustom("Message_DeleteMail", [this](const engine::CustomEvent&) {
    pro_mail::CDeleteMail msg;
    msg.add_mail_ids(lookedAt_);
    kitSend(game_cmd::CDeleteMail, msg);
  }));
  UILayer::onEnter();
}

void MailLayer::onExit() {
  // onEnter adds these listeners on each entry, so they are dropped here; otherwise a second entry
  // would handle each event twice.
  listeners_.clear();
  UILayer::onExit();
}

// Closes the window on request, unlike onExit, which is the node's own exit hook. The dots and the
// flag are updated before the lists are cleared, since empty lists would report that nothing is
// waiting.
void MailLayer::OnExit() {
  UpDataRedPoint();
  rewards_.clear();
  messages_.clear();
  popup_.reset();
  // close may release the last outside reference; this one keeps the window alive until the method
  // returns.
  auto keep = shared_from_this();
  close();
}

// Appends to what is there. One reward is enough to place a mail in rewards_, whether it was read
// or not.
void MailLayer::take(const google::protobuf::RepeatedPtrField<pro_mail::MailInfo>& mails) {
  for (const auto& mail : mails) (mail.rewards_size() > 0 ? rewards_ : messages_).push_back(mail);
}

void MailLayer::pressTab(int tab, bool sound) {
  if (sound) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
  }
  // Must be set before UpDataScroll, which picks the list by it.
  tab_ = tab;
  PressCheckBox(tab);
  UpDataScroll();
  // This is the window's button for claiming everything, so it is hidden on the message tab.
  setShown(uimap_, "Button_50", tab == 1);
}

void MailLayer::PressCheckBox(int tab) { pressCheckBox(uimap_, "Node_Mail_checkbox_", 2, tab); }

void MailLayer::UpDataRedPoint() {
  // The two dots follow different rules: a reward mail counts until it is claimed, read or not,
  // while a message counts until it is read.
  const bool rewardDot = !rewards_.empty();
  const bool unreadDot = std::any_of(messages_.begin(), messages_.end(), unread);
  setShown(uimap_, "Image_hongdian_youjian_1", rewardDot);
  setShown(uimap_, "Image_hongdian_youjian_2", unreadDot);
  // Until the list is in, the window knows nothing the flag does not already say.
  if (!listed_) return;
  if (auto& set = SocialServices::current().setMailFlag) set(rewardDot || unreadDot);
  kitEvent(QelEvent::RedDot);
}

void MailLayer::UpDataScroll() {
  rows_.clear();
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_jiangli"));
  if (!scroll) return;
  scroll->innerContainer().removeAllChildren();
  const auto& list = tab_ == 1 ? rewards_ : messages_;
  // Never lower than the view, so a short list still starts at the top. Six rows need 642; in a
  // view 500 high the container then goes to y -142, which shows its upper end.
  const float height = std::max(kRowHeight * static_cast<float>(list.size()), scroll->contentSize().height);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  scroll->setInnerContainerPosition({0, scroll->contentSize().height - height});
  for (std::size_t k = 0; k < list.size(); ++k) {
    UiMap row = UiBuilder::shared().createCellNode("Haoyou/xiaoxi02");
    if (!row.root()) continue;
    // Rows are placed by their centre, from the top down: with a height of 642 the first lies at
    // 642 - 107 + 53.5 = 588.5 and the second at 481.5.
    row.root()->setPosition(scroll->innerContainerSize().width / 2, height - kRowHeight * static_cast<float>(k + 1) + kRowHeight / 2);
    scroll->innerContainer().addChild(row.root());
    setCellData(row, list[k]);
    rows_.push_back(std::move(row));
  }
}

// The reward count decides which button the row has and what it does; the tab decides which of the
// two icon holders is visible.
void MailLayer::setCellData(UiMap& row, const pro_mail::MailInfo& mail) {
  setLabel(row, "Text_43_N", mail.title());
  setLabel(row, "Text_44_N", mail.sender());
  setLabel(row, "Text_44_0_N", getMailTimeString(mail.time()));
  const bool reward = mail.rewards_size() > 0;
  setShown(row, "Button_50", reward);
  setShown(row, "Button_view", !reward);
  setShown(row, "FileNode_1", tab_ == 1);
  setShown(row, "FileNode_2", tab_ == 2);
  setShown(row, "Image_33", false);
  if (reward) {
    std::vector<MailReward> table;
    // Without a model the table stays empty, and the claim button then sends the request straight
    // away, as it does for a single entry.
    if (DyDataManager* model = kitModel()) table = expandMailRewards(mail, model->config());
    if (auto* holder = row.find("FileNode_1")) {
      UiMap cell = CellHelper::initWithNode(holder->sharedPtr());
      // The row previews just the first reward. Reading index 0 is allowed because this branch
      // needs at least one.
      const auto& first = mail.rewards(0);
      CellHelper::setCell(cell, first.reward_type(), first.item_id(), static_cast<std::int64_t>(first.number()));
    }
    // The handler works on a copy, since claims erase from rewards_ and new mails may move its
    // elements, which would leave a reference dangling.
    const pro_mail::MailInfo copy = mail;
    onRelease(row.find("Button_50"), true, [this, copy, table] {
      // Several entries open the popup with the expanded list first; one entry is claimed without
      // asking.
      if (table.size() > 1) return openPopup(copy, table);
      pro_mail::CGetMailReward msg;
      msg.set_mail_id(copy.mail_id());
      kitSend(game_cmd::CGetMailReward, msg);
    });
    return;
  }
  if (auto* holder = row.find("FileNode_2")) {
    UiMap head = HeadUIHelper::initWithNode(holder->sharedPtr());
    // An id of 0 means no hero, and the head is left as the layout has it.
    if (mail.hero_config_id() != 0) HeadUIHelper::setStaticCell(head, mail.hero_config_id());
    if (auto* unreadMark = head.find("Image_shengpin")) unreadMark->setVisible(unread(mail));
  }
  const std::int64_t id = mail.mail_id();
  onRelease(row.find("Button_view"), true, [this, id] {
    // Remembered before the request goes out, because the delete event relies on it later.
    lookedAt_ = id;
    pro_mail::CReadMail msg;
    msg.set_mail_id(id);
    kitSend(game_cmd::CReadMail, msg);
  });
}

// popup_ may still hold a popup that has already left the window; the parent check makes that
// count as closed.
MailRewardLayer* MailLayer::popup() const { return popup_ && popup_->parent() ? popup_.get() : nullptr; }

// The previous popup is closed first, so the window shows one at a time.
void MailLayer::openPopup(const pro_mail::MailInfo& mail, std::optional<std::vector<MailReward>> rewards) {
  closePopup();
  popup_ = std::make_shared<MailRewardLayer>(mail, tab_, std::move(rewards));
  addChild(popup_, 10);
}

void MailLayer::closePopup() {
  // OnExit is called just for a popup that is still attached; the pointer is dropped either way.
  if (popup_ && popup_->parent()) popup_->OnExit();
  popup_.reset();
}

}  // namespace app
