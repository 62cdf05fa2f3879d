#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>

namespace app {

// Sends a purchase with the waiting overlay and handles its one reply: a refusal shows the text
// of its result code, a success tells the screens that currencies changed. A purchase the server
// refuses (too few diamonds, a limit reached) is never dropped silently.
// `accepted` runs when the server accepts the purchase, before the screens hear of it.
void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  std::function<void()> accepted = {});
// The same, for a purchase whose accepting reply carries what it bought (a count that is no
// item): `accepted` reads that reply.
void sendPurchase(std::uint32_t requestCmd, const google::protobuf::Message& request, std::uint32_t replyCmd,
                  std::function<void(const google::protobuf::Message& reply)> accepted);

}  // namespace app
