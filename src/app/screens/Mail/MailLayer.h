#pragma once

#include "app/records/Mail/MailRules.h"
#include "app/screens/kit/UILayer.h"

#include "engine/event/EventDispatcher.h"

#include "pro_mail.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class MailRewardLayer;

// The mail window: tab 1 the mails with rewards, tab 2 the messages (the players' letters
// among them). Claims, reads and deletes go to the server and change the lists on its yes.
// The window keeps the mail controller's flag behind the home screen's mail dot, once the list
// has arrived: before that it leaves the flag as it is.
class MailLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 107;

  MailLayer();

  void onEnter() override;
  void onExit() override;

  void PressCheckBox(int tab);
  void UpDataRedPoint();
  void OnExit();

  int selectedTab() const { return tab_; }
  const std::vector<pro_mail::MailInfo>& rewardMails() const { return rewards_; }
  const std::vector<pro_mail::MailInfo>& messages() const { return messages_; }
  const std::vector<UiMap>& rows() const { return rows_; }
  // The mail popup while it is open.
  MailRewardLayer* popup() const;

 private:
  void pressTab(int tab, bool sound);
  void take(const google::protobuf::RepeatedPtrField<pro_mail::MailInfo>& mails);
  void UpDataScroll();
  void setCellData(UiMap& row, const pro_mail::MailInfo& mail);
  void openPopup(const pro_mail::MailInfo& mail, std::optional<std::vector<MailReward>> rewards);
  void closePopup();

  int tab_ = 1;
  bool listed_ = false;  // the list reply has arrived
  std::vector<pro_mail::MailInfo> rewards_, messages_;
  std::int64_t lookedAt_ = 0;
  std::shared_ptr<MailRewardLayer> popup_;
  std::vector<UiMap> rows_;
  std::vector<engine::ListenerRegistration> listeners_;
};

}  // namespace app
