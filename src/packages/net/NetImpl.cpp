/*
 * Both connections are a TableNet and differ only in what they hand it: the command table, the
 * number of the heart-beat reply and the marker name for that number.
 */
#include "packages/net/NetImpl.h"

#include "packages/proto/BattleCmd.h"
#include "packages/proto/GameCmd.h"

namespace packages::net {

NetImpl::NetImpl(Services services, bool refuseSecondHandler)
    : TableNet(std::move(services), {&proto::gameCommands(), game_cmd::SHeartBeat, "game_cmd.SHeartBeat"},
               refuseSecondHandler) {}

GuildBattleNet::GuildBattleNet(Services services, bool refuseSecondHandler)
    : TableNet(std::move(services), {&proto::battleCommands(), battle_cmd::SHeartBeat, "battle_cmd.SHeartBeat"},
               refuseSecondHandler) {}

}  // namespace packages::net
