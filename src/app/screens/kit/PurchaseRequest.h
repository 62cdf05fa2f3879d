#pragma once

#include "app/screens/kit/UiKit.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>

namespace app {

namespace detail {
// Makes `listener` the handler of the awaited reply (replacing one still awaited), then sends.
void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  UiKitServices::ReplyHandler listener);
// What the reply of a purchase does: its handler goes, then a refusal (`ret` not 0) shows the
// text of its code, while a success runs `accepted` and tells the screens that currencies changed.
void onPurchaseReply(std::uint32_t replyCmd, int ret, const std::function<void()>& accepted);
}  // namespace detail

// Sends a purchase with the waiting overlay and handles its one reply, of class `Reply`: a
// refusal shows the text of its result code, a success tells the screens that currencies
// changed. A purchase the server refuses (too few diamonds, a limit reached) is never dropped
// silently; an empty body counts as a refusal of code -1. `accepted` runs when the server
// accepts the purchase, before the screens hear of it, and reads the reply (what it bought,
// when that is no item).
template <class Reply>
void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  std::function<void(const Reply& reply)> accepted) {
  detail::sendPurchase(requestCmd, request, replyCmd,
                       packages::net::typed<Reply>([replyCmd, accepted = std::move(accepted)](const Reply* reply) {
                         // A copy: going, the handler may take its captures with it.
                         const std::function<void(const Reply&)> run = accepted;
                         detail::onPurchaseReply(replyCmd, reply ? reply->ret() : -1, [&run, reply] {
                           if (run) run(*reply);
                         });
                       }));
}

// The same, for a purchase whose reply carries nothing `accepted` needs.
template <class Reply>
void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  std::function<void()> accepted = {}) {
  sendPurchase<Reply>(requestCmd, request, replyCmd,
                      std::function<void(const Reply&)>([accepted = std::move(accepted)](const Reply&) {
                        if (accepted) accepted();
                      }));
}

}  // namespace app
