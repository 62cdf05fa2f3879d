/*
 * Runs one dialog for two jobs, chosen by rename_: founding a league or changing its name.
 * confirm() sends the matching request, and the handlers set up in onEnter() apply the reply to
 * the league data. done_ is the opener's callback; OnExit() uses it up, while cancel() drops it
 * uncalled.
 */
#include "app/screens/Leagues/LeaguesCreate.h"

#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/MyGuildRecord.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/Leagues/LeaguesSelectIcon.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

namespace app {

namespace {
constexpr int kIconPickerZ = 5;
}

LeaguesCreate::LeaguesCreate(std::function<void()> done, bool rename) : UILayer(true), done_(std::move(done)), rename_(rename) {
  setName("LeaguesCreate");
  auto& map = buildLayout("League/cj_league");
  social::setShown(map, "Text_gaiming", rename_);
  social::setShown(map, "Image_di_1", !rename_);
  social::setShown(map, "Text_title", !rename_);
  // The label reads 100 for a rename and 500 for a new league; neither number is part of the
  // request.
  league_kit::fillLabel(map, "Text_diamond", {static_cast<long long>(rename_ ? kRenameDiamonds : kCreateDiamonds)});
  setIcon(1);
  onRelease(map.find("Image_di_1"), true, [this] {
    social::setShown(uimap_, "Image_duihao_1", true);
    addChild(std::make_shared<LeaguesSelectIcon>([this](int icon) { setIcon(icon); }), kIconPickerZ);
  });
  onRelease(map.find("Button_yes"), true, [this] { confirm(); });
  onRelease(map.find("Button_no"), true, [this] { cancel(); });
  onRelease(this, true, [this] { OnExit(); });
  openEffect();
}

// Keeps icon_ and the picture in step, because confirm() sends icon_ and the player judges by the
// picture.
void LeaguesCreate::setIcon(int icon) {
  icon_ = icon;
  league_kit::setImage(uimap_, "Image_head_1", league_kit::iconPath(icon));
}

// A missing text field reads as an empty name, which confirm() turns into a prompt instead of a
// request.
std::string LeaguesCreate::typedName() const {
  auto* field = dynamic_cast<engine::TextField*>(uimap_.find("TextField_name"));
  return field ? field->string() : std::string();
}

void LeaguesCreate::confirm() {
  const std::string name = typedName();
  if (name.empty()) return MoveMessage::show(league_kit::text("PleaseEnterLeaguesName"));
  if (rename_) {
    pro_guild::CChangeGuildName msg;
    msg.set_name(name);
    return kitSend(game_cmd::CChangeGuildName, msg);
  }
  pro_guild::CCreateGuild msg;
  msg.set_guild_name(name);
  msg.set_guild_icon(icon_);
  kitSend(game_cmd::CCreateGuild, msg);
}

void LeaguesCreate::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SCreateGuild, [this](const pro_guild::SCreateGuild* reply) {
      // A null reply counts as a failure, so the code below may use the pointer once it has passed
      // the success check.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      if (!reply->has_guild_info()) return;
      // The new league is stored before the member list is requested and the opener told, so the
      // opener's callback already finds the league data in place.
      applyMyGuild(league_kit::data(), reply->guild_info());
      kitSend(game_cmd::CGuildMemberList, pro_guild::CGuildMemberList());
      if (done_) done_();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SChangeGuildName, [this](const pro_guild::SChangeGuildName* m) {
      const int ret = league_kit::retOf(m);
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      league_kit::data().SetLeaguesName(typedName());
      OnExit();
      MoveMessage::show(league_kit::text("GaiMingSuccess"));
    });
  });
}

void LeaguesCreate::OnExit() {
  // The callback is taken out of the member before it is called, so a second OnExit() during or
  // after the call can't run it again.
  auto done = std::move(done_);
  done_ = {};
  if (done && league_kit::data().Getid() != 0) done();
  close();
}

void LeaguesCreate::cancel() {
  done_ = {};
  close();
}

}  // namespace app
