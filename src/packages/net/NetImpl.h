#pragma once

#include "packages/net/TableNet.h"

namespace packages::net {

// A connection speaking the game server's protocol (also used for the login-verify server).
class NetImpl : public TableNet {
 public:
  NetImpl(Services services, bool refuseSecondHandler);
};

// A connection speaking the guild-battle server's protocol.
class GuildBattleNet : public TableNet {
 public:
  GuildBattleNet(Services services, bool refuseSecondHandler);
};

}  // namespace packages::net
