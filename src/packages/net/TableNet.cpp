#include "packages/net/TableNet.h"

#include "engine/base/Log.h"

namespace packages::net {

TableNet::TableNet(Services services, Protocol protocol, bool refuseSecondHandler)
    : NetBase(std::move(services)), protocol_(std::move(protocol)), refuseSecondHandler_(refuseSecondHandler) {}

bool TableNet::registerCallback(std::uint32_t cmd, Handler handler) {
  if (refuseSecondHandler_ && cmd != protocol_.heartBeatReply && hasCallback(cmd)) {
    engine::logError("此消息已注册" + std::string(getCMDName(cmd)));
    return false;
  }
  return NetBase::registerCallback(cmd, std::move(handler));
}

std::string_view TableNet::getCMDName(std::uint32_t cmd) const {
  if (cmd == protocol_.heartBeatReply) return protocol_.heartBeatName;
  const proto::CommandInfo* info = protocol_.table->byNumber(cmd);
  return info ? std::string_view(info->fullMessageName) : std::string_view();
}

bool TableNet::isCmdErr(std::uint32_t cmd) const { return getCMDName(cmd).empty(); }

bool TableNet::isPushMsg(std::uint32_t cmd) const {
  const proto::CommandInfo* info = protocol_.table->byNumber(cmd);
  return info && info->push;
}

bool TableNet::knowsRequest(std::uint32_t cmd) const { return protocol_.table->byNumber(cmd) != nullptr; }

}  // namespace packages::net
