/*
 * Shows who first cleared a stage and plays that stored battle as a video. It works in two
 * exchanges: showLine asks for a record's summary and openOnInfoReply opens the popup with it,
 * then onVideo asks for the replay and onReplay loads it into the shared fight records and enters
 * the battle scene. The stage is not part of the summary passed around; it travels in DyTollgate,
 * copied from current_tollgate_id to look_tollgate_id on opening and back again before the battle.
 */
#include "app/screens/Tollgate/TollgateFirstkillInfoLayer.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/StoredBattle.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "app/records/Tollgate/StoredReplay.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_battle_record.pb.h"

#include <ctime>

namespace app {

std::string TollgateFirstkillInfoLayer::timeLine(std::int64_t timestamp) {
  const auto when = static_cast<std::time_t>(timestamp);
  std::tm local{};
  localtime_r(&when, &local);
  // The formatted date takes 20 characters for a four-digit year, so 32 leaves room for it and the
  // terminating null.
  char date[32];
  std::strftime(date, sizeof date, "%Y/%m/%d  %H:%M:%S", &local);
  return kitText("tollgate", "ThreeStar_first_kill") + date;
}

// Record id 0 stands for "no first kill" and is also used when there are no stage records at all.
// The reply to the tap is not handled here, so a dialog that uses this line must also keep the
// handler from openOnInfoReply.
void TollgateFirstkillInfoLayer::showLine(UiMap& ui, const std::string& mark, const std::string& text, const std::string& tapped,
                                          int stage) {
  const DyTollgate* tollgate = BattleServices::current().tollgate;
  const std::int64_t record = tollgate != nullptr ? tollgate->getbattle_record_id(stage) : 0;
  ui.at(mark).setVisible(record != 0);
  // A nonzero record implies that tollgate is not null, which is why the name can be read without
  // another check.
  ui.at<engine::Text>(text).setString(record != 0 ? kitText("tollgate", "ThreeStar_first_kill") + tollgate->getreplay_player_name(stage) : "");
  auto* target = dynamic_cast<engine::Widget*>(ui.find(tapped));
  if (target == nullptr) return;
  target->setTouchEnabled(record != 0);
  if (record == 0) return;
  // The id is captured by value because the tap comes after this function has returned.
  target->addClickEventListener([record](engine::Widget&) {
    pro_battle_record::CGetBattleRecordInfo request;
    request.set_battle_record_id(record);
    kitSend(game_cmd::CGetBattleRecordInfo, request);
  });
}

// A missing reply is turned into FAILUE, so reply->info() is read after a successful reply and not
// through a null pointer.
std::function<void()> TollgateFirstkillInfoLayer::openOnInfoReply() {
  return kitOnReply(game_cmd::SGetBattleRecordInfo, [](const pro_battle_record::SGetBattleRecordInfo* reply) {
    const int ret = reply != nullptr ? reply->ret() : error_message::FAILUE;
    if (ret != error_message::SUCCESS) return kitShowError(ret);
    const auto& info = reply->info();
    UILayer::show<TollgateFirstkillInfoLayer>(Info{info.record_id(), info.timestamp(), info.attacker_name(), info.attacker_power(),
                                                   info.attacker_hero_configid()});
  });
}

TollgateFirstkillInfoLayer::TollgateFirstkillInfoLayer(Info info) : info_(std::move(info)) {
  if (DyTollgate* tollgate = BattleServices::current().tollgate) tollgate->look_tollgate_id = tollgate->current_tollgate_id;
  buildLayout("TollgateUIall/tips/first_kill");
  uimap_.at<engine::Text>("Text_title").setString(kitText("tollgate", "first_kill_title"));
  uimap_.at<engine::Text>("Text_time").setString(timeLine(info_.timestamp));
  uimap_.at<engine::Text>("Text_name").setString(info_.attacker_name);
  uimap_.at<engine::Text>("Text_power").setString(kitText("playerInfo", "Power") + std::to_string(info_.attacker_power));
  // A round head node (its picture and two frame halves), not a head cell.
  if (engine::Node* head = uimap_.find("FileNode_head")) HeadUIHelper::setHero(*head, info_.attacker_hero_configid, 1, false);
  auto& video = uimap_.at<engine::Button>("Button_video");
  video.setTitleText(kitText("tollgate", "first_kill_video"));
  video.addClickEventListener([this](engine::Widget&) { onVideo(); });
  uimap_.at<engine::Button>("Button_close").addClickEventListener([this](engine::Widget&) { onClose(); });
  openEffect();
}

// The replay handler is tied to the popup being shown, since it calls back into this object.
void TollgateFirstkillInfoLayer::onEnter() {
  whileShown([this] {
    return kitOnReply(game_cmd::SGetBattleRecordReplay, [this](const pro_battle_record::SGetBattleRecordReplay* reply) {
      if (reply == nullptr) return kitShowError(error_message::FAILUE);
      onReplay(*reply);
    });
  });
  UILayer::onEnter();
}

void TollgateFirstkillInfoLayer::onVideo() {
  pro_battle_record::CGetBattleRecordReplay request;
  request.set_battle_record_id(info_.record_id);
  kitSend(game_cmd::CGetBattleRecordReplay, request);
}

// Leaving for the replay does not pass through here, so in that case look_tollgate_id keeps its
// stage.
void TollgateFirstkillInfoLayer::onClose() {
  if (DyTollgate* tollgate = BattleServices::current().tollgate) tollgate->look_tollgate_id = 0;
  close();
}

void TollgateFirstkillInfoLayer::onReplay(const pro_battle_record::SGetBattleRecordReplay& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  BattleServices& services = BattleServices::current();
  if (!services.ready()) return;
  CFightData& fight = *services.fight;
  DyTollgate& tollgate = *services.tollgate;
  // A returned value is the reason for a refusal. Returning here leaves the stage, star and
  // background fields below as they were.
  if (auto refused = loadStoredBattle(storedBattleOf(reply.replay()), static_cast<int>(Define::PK_TYPE::Video), fight)) {
    engine::logError("first-kill replay refused: " + *refused);
    return kitShowError(error_message::CONFIG_ERROR);
  }
  fight.test_battle = false;
  // Must come before the background is chosen, which reads the stage back from this field.
  tollgate.current_tollgate_id = tollgate.look_tollgate_id;
  tollgate.current_story_tollgate_id = 0;
  tollgate.setcurrent_star(reply.replay().result_star());
  const int stage = tollgate.current_tollgate_id;
  fight.backgroundid = replayBackground(*services.config, stage);
  services.app().enterScene("BattleScene");
}

// The guild check comes first, so a guild stage returns without its st_tollgate row being read
// here.
int TollgateFirstkillInfoLayer::replayBackground(const ConfigData& config, int stage) {
  if (DyTollgate::isGuildTollgate(config, stage)) return Define::GuildBackgroundId;
  return config.row("st_tollgate", stage).whole("icon_id");
}

}  // namespace app
