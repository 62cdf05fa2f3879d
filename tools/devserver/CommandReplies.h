#pragma once

#include "packages/proto/CommandTable.h"

#include <cstdint>

namespace devserver {

// The reply of a request: the server message of the same stem ("CSaleHero" -> "SSaleHero"),
// or 0 when there is none or it is a push (such requests are answered by pushes or not at all).
std::uint32_t replyOf(const packages::proto::CommandTable& table, std::uint32_t request);

}  // namespace devserver
