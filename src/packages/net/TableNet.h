#pragma once

#include "packages/net/NetBase.h"
#include "packages/proto/CommandTable.h"

#include <string>

namespace packages::net {

// A connection whose protocol is a command table: a received command outside the table is
// refused, the table's pushes never count, and the heart-beat reply, which has no message,
// still counts as known under a marker name.
class TableNet : public NetBase {
 public:
  struct Protocol {
    const proto::CommandTable* table;
    std::uint32_t heartBeatReply;
    std::string heartBeatName;  // "game_cmd.SHeartBeat"
  };

  // A handler must name the message of its command (typed<T>), else it is refused with an error
  // naming both; the heart-beat reply alone takes an untyped one. With `refuseSecondHandler` (the duplicate-handler check of debug builds) a command that has
  // a handler already keeps it and the new one is refused; the heart-beat reply is exempt.
  TableNet(Services services, Protocol protocol, bool refuseSecondHandler);

  bool registerCallback(std::uint32_t cmd, Handler handler) override;
  bool isCmdErr(std::uint32_t cmd) const override;
  std::string_view getCMDName(std::uint32_t cmd) const override;
  bool isPushMsg(std::uint32_t cmd) const override;

 protected:
  bool knowsRequest(std::uint32_t cmd) const override;

 private:
  Protocol protocol_;
  bool refuseSecondHandler_;
};

}  // namespace packages::net
