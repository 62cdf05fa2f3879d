/*
 * Copies the server's player pushes into RoleData and fires the events that make the screens
 * redraw. Each handler writes the record first and fires afterwards, so listeners read current
 * values. A missing message body leaves some records alone and resets others to defaults or an
 * empty list, depending on the handler. The reconnect answer takes a path of its own: onReconnect
 * either resumes the connection in a fixed order or hands over to reconnectFailed, which also
 * serves answers refused before they reach a handler.
 */
#include "app/controllers/PlayerCtrl.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "login.pb.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_helper.pb.h"
#include "pro_red_point.pb.h"
#include "pro_title.pb.h"

namespace app {

namespace {
// A template because the pushed change and the requested data are separate message types that
// share these two accessors. A null message keeps the current helper mission.
template <class Message>
void setHelper(RoleData& role, const Message* msg) {
  if (!msg) return;
  role.state().helper.current_mission_id = msg->current_mission_id();
  role.state().helper.status = msg->status();
}
}  // namespace

void PlayerCtrl::fire(std::string_view event) { context_.events.DispichEvent(event); }

void PlayerCtrl::init() {
  // The lambdas that capture role by reference refer to the RoleData object itself, not to this
  // local name, so they stay valid after init returns. That object must remain in place for as
  // long as the handlers are registered.
  RoleData& role = context_.data.roleData();
  handlers_.on<pro_player::SLevelup>(game_cmd::SLevelup, [this, &role](const pro_player::SLevelup* msg) {
    // Only what the push carries: a push without a level keeps the level.
    if (msg && msg->has_level()) {
      // The level is stored before the hooks run, and both hooks are optional.
      role.player_info().level = msg->level();
      if (context_.hooks.analytics) context_.hooks.analytics("setLevel", std::to_string(msg->level()));
      if (context_.hooks.sdkSetUserInfo) context_.hooks.sdkSetUserInfo(role.player_info().name, msg->level(), 3);
    }
    // Experience is tested apart from the level: a push with experience alone updates it, skips
    // the hooks above and still fires RoleLevel.
    if (msg && msg->has_exp()) role.player_info().exp = msg->exp();
    fire(QelEvent::RoleLevel);
  });
  handlers_.on<pro_player::SExpChange>(game_cmd::SExpChange, [this, &role](const pro_player::SExpChange* msg) {
    if (msg) role.player_info().exp = msg->exp();
    fire(QelEvent::RoleExp);
  });
  handlers_.on<login::SReconnect>(game_cmd::SReconnect, [this](const login::SReconnect* msg) { onReconnect(msg); });
  // A reconnect answer refused by its ranges cannot resume the session.
  handlers_.onRefused([this](std::uint32_t cmd, const packages::proto::ReplyRanges::Refusal&) {
    // Refusals of other commands are passed over here. For this one onReconnect will not run, so
    // the failure has to be raised from this place.
    if (cmd == game_cmd::SReconnect) reconnectFailed();
  });
  handlers_.on<pro_title::SGetTitleData>(game_cmd::SGetTitleData, [&role](const pro_title::SGetTitleData* msg) {
    // The list is built anew from the whole answer, and a missing message hands InitTitles an
    // empty one.
    std::vector<ProtoTitle> titles;
    if (msg)
      for (const auto& t : msg->titles()) titles.push_back(toProtoTitle(t));
    role.titles().InitTitles(titles);
  });
  handlers_.on<pro_title::STitleChange>(game_cmd::STitleChange, [this, &role](const pro_title::STitleChange* msg) {
    // The default instance stands in for a missing message, so the code below needs no null checks
    // and reads default field values.
    const auto& m = msg ? *msg : pro_title::STitleChange::default_instance();
    role.titles().ChangeTitle(m.title_id(), m.is_delete(), m.expiration_time(), m.is_equipped());
    fire(QelEvent::TitleChange);
    fire(QelEvent::GCEchange);
  });
  handlers_.on<pro_player::SNotify>(game_cmd::SNotify, [&role](const pro_player::SNotify* msg) {
    if (!msg) return;
    // Notices are added in the order they arrive, and no event is fired from here.
    for (const auto& notice : msg->notify_datas()) role.Rollings().addRolling(toNotifyEntry(notice));
  });
  handlers_.on<pro_player::SNewHeadIconFrame>(game_cmd::SNewHeadIconFrame,
                                              [this, &role](const pro_player::SNewHeadIconFrame* msg) {
                                                if (msg) role.HeadFrame().AddHeadFrame(msg->new_icon_frame_id());
                                                fire(QelEvent::GCEchange);
                                              });
  handlers_.on<pro_player::SGetHeadIconFrames>(
      game_cmd::SGetHeadIconFrames, [this, &role](const pro_player::SGetHeadIconFrames* msg) {
        const auto& m = msg ? *msg : pro_player::SGetHeadIconFrames::default_instance();
        // The braces build the list of active frames from the message's range. The configuration
        // goes along because InitHeadFrame takes it as its first argument.
        role.HeadFrame().InitHeadFrame(context_.data.config(), m.current_icon_frame(),
                                       {m.actived_icon_frames().begin(), m.actived_icon_frames().end()});
      });
  handlers_.on<pro_red_point::SHaveRedPoint>(game_cmd::SHaveRedPoint,
                                             [this, &role](const pro_red_point::SHaveRedPoint* msg) {
                                               // This answer hands over the full set of reports in
                                               // one call, an empty one if there is no body, while
                                               // SSendRedPointChange below passes a single report.
                                               std::vector<RedPointReport> reports;
                                               if (msg)
                                                 for (const auto& r : msg->all_data()) reports.push_back(toRedPointReport(r));
                                               role.setUserAllRed(reports);
                                               fire(QelEvent::RedDot);
                                             });
  handlers_.on<pro_red_point::SSendRedPointChange>(
      game_cmd::SSendRedPointChange, [this, &role](const pro_red_point::SSendRedPointChange* msg) {
        // A push without data changes no report, yet RedDot still fires.
        if (msg && msg->has_data()) role.setUserRed(toRedPointReport(msg->data()));
        fire(QelEvent::RedDot);
      });
  handlers_.on<pro_helper::SSendHelperChange>(game_cmd::SSendHelperChange,
                                              [this, &role](const pro_helper::SSendHelperChange* msg) {
                                                setHelper(role, msg);
                                                fire(QelEvent::Helper);
                                              });
  handlers_.on<pro_helper::SGetHelperData>(game_cmd::SGetHelperData,
                                           [this, &role](const pro_helper::SGetHelperData* msg) {
                                             setHelper(role, msg);
                                             fire(QelEvent::Helper);
                                           });
  handlers_.on<pro_player::SVipChange>(game_cmd::SVipChange, [this, &role](const pro_player::SVipChange* msg) {
    // Level and experience are taken together as they come, with no test for which of them the
    // push carries.
    if (msg) {
      role.vip_info().vip_level = msg->level();
      role.vip_info().vip_exp = msg->exp();
    }
    fire(QelEvent::RedDot);
  });
}

// The restart is passed to the message box as its callback and is not called here, so without a
// messageBox hook neither the alert nor the restart happens. The reconnecting state is not cleared
// on this path.
void PlayerCtrl::reconnectFailed() {
  if (context_.hooks.messageBox)
    context_.hooks.messageBox(context_.language.text("err", "title_reconnect_failed"),
                              context_.language.text("err", "msg_reconnect_failed"), context_.hooks.restart);
}

// Finishes a reconnect in order: check the code, end the reconnecting state, update the records,
// fire the events, then start the connection's regular work again. An answer without a body counts
// as success and just skips the record update.
void PlayerCtrl::onReconnect(const login::SReconnect* msg) {
  const int ret = msg ? msg->ret() : error_message::SUCCESS;
  if (ret != error_message::SUCCESS) return reconnectFailed();
  // Cleared ahead of the events, so a listener that uses the connection no longer finds it
  // reconnecting.
  context_.net.setReconnecting(false);
  if (msg) {
    // Only what the answer carries; the rest keeps its value.
    RoleData& role = context_.data.roleData();
    PlayerInfo& info = role.player_info();
    // An absent field would read as its default and overwrite a good value, hence a test for each
    // one. An answer that carries just gold 500 sets gold to 500 and leaves a diamond count of 80
    // alone.
    if (msg->has_energy()) info.energy = msg->energy();
    if (msg->has_maze_point()) info.maze_point = msg->maze_point();
    if (msg->has_server_time()) role.state().server_time = msg->server_time();
    if (msg->has_diamond()) info.diamond = msg->diamond();
    if (msg->has_charge()) info.charge = msg->charge();
    if (msg->has_gold()) info.gold = msg->gold();
    if (msg->has_vigor()) info.vigor = msg->vigor();
    if (msg->has_guard_times()) info.guard_times = msg->guard_times();
    if (msg->has_vip_level()) role.vip_info().vip_level = msg->vip_level();
  }
  // ReconnectSuccess comes last, after the currency and VIP listeners have had their turn.
  fire(QelEvent::GCEchange);
  fire(QelEvent::VIPLevel);
  fire(QelEvent::ReconnectSuccess);
  // The message pool and the heartbeat follow once the records are current; a failed reconnect
  // returns earlier and reaches neither.
  context_.net.checkMsgPool();
  context_.net.startHeartBeat();
  if (context_.hooks.preloadSounds) context_.hooks.preloadSounds();
}

}  // namespace app
