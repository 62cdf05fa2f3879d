#pragma once

#include "packages/net/NetEngine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace packages::net {

// Sends a game request named by its command ("CSaveFormation") with whole-number fields set by
// name, as the data model asks for requests. A command, a field or a value the message cannot
// take is refused with the reason in `error`, and nothing is sent.
bool sendRequestByName(NetEngine& net, const proto::ProtoRegistry& registry, std::string_view commandName,
                       const std::vector<std::pair<std::string, std::int64_t>>& fields, bool waiting,
                       std::string* error);

}  // namespace packages::net
