#pragma once

#include "app/records/Mail/MailRules.h"
#include "app/screens/kit/UILayer.h"

#include "pro_mail.pb.h"

#include <optional>
#include <vector>

namespace app {

// One mail on top of the mail window: the reward detail of a reward mail (its claim button and
// up to four reward cells), or the reader of a message (delete, and a reply to a player's letter).
class MailRewardLayer : public UILayer {
 public:
  static constexpr int kRewardCells = 4;

  MailRewardLayer(const pro_mail::MailInfo& mail, int tab, std::optional<std::vector<MailReward>> rewards);
  void OnExit();
  const pro_mail::MailInfo& mail() const { return mail_; }

 private:
  void setData(int tab, const std::optional<std::vector<MailReward>>& rewards);

  pro_mail::MailInfo mail_;
};

}  // namespace app
