#include "packages/net/TableNet.h"

#include "engine/base/Log.h"

#include <string>
#include <string_view>

namespace packages::net {

TableNet::TableNet(Services services, Protocol protocol, bool refuseSecondHandler)
    : NetBase(std::move(services)), protocol_(std::move(protocol)), refuseSecondHandler_(refuseSecondHandler) {}

bool TableNet::registerCallback(std::uint32_t cmd, Handler handler) {
  // A handler reads the message its command carries: one written for another message would
  // never see its type, and one that names no message would read the body blind. Only the
  // heart-beat reply, which carries none, is registered untyped.
  const std::string_view expected = cmd == protocol_.heartBeatReply ? std::string_view() : getCMDName(cmd);
  if (handler.messageName() != expected) {
    auto named = [](std::string_view name) { return name.empty() ? std::string("no message") : std::string(name); };
    engine::logError("refused a handler of " + named(handler.messageName()) + " for command " + std::to_string(cmd) +
                     ", which carries " + named(expected));
    return false;
  }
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
