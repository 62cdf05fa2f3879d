#pragma once

#include "app/screens/kit/UiKit.h"

#include "packages/proto/ErrorMessage.h"

#include <cstdint>
#include <functional>

namespace app {

// The result code of a reply of a generated class; a reply without a body is a failure.
template <class Reply>
int retOf(const Reply* reply) {
  return reply ? reply->ret() : error_message::FAILUE;
}

// Registers the handler of a reply, of class `Reply`, that reads only its code (retOf); the
// returned function removes it.
template <class Reply>
std::function<void()> kitOnReplyCode(std::uint32_t cmd, std::function<void(int ret)> handler) {
  return kitOnReply(cmd, [handler = std::move(handler)](const Reply* reply) { handler(retOf(reply)); });
}

}  // namespace app
