/*
 * A text popup with two uses, chosen by whether a callback is given. With one, the typed text goes
 * to the callback and no mail is sent; without one, it is mailed to the player and the popup
 * closes when the server confirms.
 */
#include "app/screens/Friends/PrivateLetter.h"

#include "app/records/Friends/SocialText.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_mail.pb.h"

namespace app {

using namespace social;

PrivateLetter::PrivateLetter(std::optional<std::int64_t> playerId, std::string context,
                             std::function<void(const std::string&)> callback)
    : UILayer(true), playerId_(playerId), callback_(std::move(callback)) {
  setName("PrivateLetter");
  auto& map = buildLayout("Haoyou/Node_sixin");
  if (auto* field = dynamic_cast<engine::TextField*>(map.find("TextField_1"))) {
    field->setPlaceholder(kitText("Friend", "PleaseEnterContext"));
    field->setString(context);
  }
  onRelease(map.find("Button_no"), true, [this] { OnExit(); });
  onRelease(map.find("Button_fasong"), true, [this] { send(); });
  openEffect();
}

void PrivateLetter::onEnter() {
  // Only the mail use waits for a reply; an editor popup must not close on a mail sent elsewhere.
  if (!callback_)
    whileShown([this] {
      return kitOnReply(game_cmd::SSendMail, [this](const pro_mail::SSendMail* reply) {
        const int ret = reply ? reply->ret() : error_message::FAILUE;
        if (ret != error_message::SUCCESS) return kitShowError(ret);
        OnExit();
      });
    });
  UILayer::onEnter();
}

void PrivateLetter::send() {
  auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_1"));
  const std::string typed = field ? field->string() : std::string();
  // Trimming serves the test alone: a text of blanks is refused, but "  hi " goes out with its
  // blanks.
  if (trimBlank(typed).empty()) return MoveMessage::show(kitText("Friend", "NotSendEmptyMessage"));
  if (callback_) {
    // The popup may be destroyed by OnExit, so the callback is moved to a local first and runs
    // afterwards on locals only.
    auto callback = std::move(callback_);
    callback_ = {};
    OnExit();
    return callback(typed);
  }
  pro_mail::CSendMail msg;
  msg.set_target_player_id(playerId_.value_or(0));
  msg.set_content(typed);
  kitSend(game_cmd::CSendMail, msg);
}

void PrivateLetter::OnExit() {
  auto keep = shared_from_this();
  close();
}

}  // namespace app
