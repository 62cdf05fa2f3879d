#include "packages/net/GlobalNet.h"

#include "battle_login.pb.h"
#include "engine/base/Log.h"
#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"

#include <utility>

namespace packages::net {

GlobalNet::GlobalNet(Services services, bool refuseSecondHandler, Wiring wiring,
                     std::function<void()> connectCallback, std::function<void()> disconnectCallback)
    : GuildBattleNet(std::move(services), refuseSecondHandler),
      wiring_(wiring),
      connectCallback_(std::move(connectCallback)),
      disconnectCallback_(std::move(disconnectCallback)) {
  wiring_.game.registerCallback(
      game_cmd::SBattlePasscode, typed<pro_guild_fight::SBattlePasscode>([this](const pro_guild_fight::SBattlePasscode* msg) {
        passCode_ = msg ? msg->pass_code() : "";
        ip_ = msg ? msg->battle_server_ip() : "";
        port_ = msg ? msg->battle_server_port() : 0;
        waitingLayer().show(OverlayType::TYPE_CONNECT_ING, {});
        connect(ip_, port_);
      }));
  registerConnectedCallback([this] {
    waitingLayer().hide();
    battle_login::CLoginBattle login;
    login.set_player_id(wiring_.host.playerId());
    login.set_pass_code(passCode_);
    login.set_server_id(wiring_.host.serverId());
    sendMessage(battle_cmd::CLoginBattle, &login, true);
  });
  registerFailedCallback([this] {
    waitingLayer().hide();
    wiring_.host.alert("connect_fail", {});
  });
  registerCloseCallback([this] {
    if (!isBackground_) engine::logInfo("guild-battle connection: close");
  });
  registerClosedCallback([] { engine::logInfo("guild-battle connection: closed"); });
  // A refused head ends the stream; the next beat finds the link gone and reports it.
  registerCallback(battle_cmd::SLoginBattle,
                   typed<battle_login::SLoginBattle>([this](const battle_login::SLoginBattle* msg) {
                     const int ret = msg ? msg->ret() : error_message::SUCCESS;
                     if (ret != error_message::SUCCESS) {
                       wiring_.host.showError(ret);
                       return;
                     }
                     wiring_.host.setGuildBattleTime(msg ? msg->server_time() : 0);
                     startBeat();
                     if (connectCallback_) connectCallback_();
                   }));
  registerCallback(battle_cmd::SHeartBeat, [this](const google::protobuf::Message*) {
    if (heartCount_ > 0) --heartCount_;
  });
  stopWatchingBackground_ = wiring_.host.watchBackground([this](bool background) {
    isBackground_ = background;
    if (!background) return;
    stopBeat();
    auto callback = disconnectCallback_;
    if (callback) callback();
  });
}

GlobalNet::~GlobalNet() { clear(); }

void GlobalNet::doConnect() { wiring_.game.sendMessage(game_cmd::CBattlePasscode, nullptr, true); }

void GlobalNet::startBeat() {
  stopBeat();
  engine::Scheduler::Options options;
  options.interval = HEART_BEAT_TIME;
  options.scaled = false;
  beatTimer_ = wiring_.scheduler.schedule([this](float) { onBeat(); }, options);
}

void GlobalNet::stopBeat() {
  wiring_.scheduler.cancel(beatTimer_);
  beatTimer_ = {};
}

bool GlobalNet::heartBeatRunning() const { return beatTimer_ && wiring_.scheduler.isScheduled(beatTimer_); }

void GlobalNet::onBeat() {
  if (!isConnected() || heartCount_ > 0) {
    stopBeat();
    // By value: the owner may drop this object before the player taps OK.
    wiring_.host.alert("connect_closed", disconnectCallback_);
    return;
  }
  sendMessage(battle_cmd::CHeartBeat, nullptr, false);
  ++heartCount_;
}

void GlobalNet::clear() {
  if (cleared_) return;
  cleared_ = true;
  stopBeat();
  wiring_.game.unregisterCallback(game_cmd::SBattlePasscode);
  unregisterCallback(battle_cmd::SLoginBattle);
  unregisterCallback(battle_cmd::SHeartBeat);
  if (stopWatchingBackground_) std::exchange(stopWatchingBackground_, nullptr)();
  if (isConnected()) disconnect();
  close();
}

}  // namespace packages::net
