#pragma once

#include "pro_shop.pb.h"

#include <memory>
#include <variant>

namespace app {

// The server's last successful shop answer, kept for the shop screens: the shop's contents or the
// result of a purchase.
struct ShopReply {
  std::variant<pro_shop::SGetShopData, pro_shop::SBuyItem> message;
};

// The kept answer when it is of kind Message; nullptr when none is kept or it is of the other kind.
template <class Message>
const Message* shopReplyAs(const std::shared_ptr<const ShopReply>& kept) {
  return kept ? std::get_if<Message>(&kept->message) : nullptr;
}

}  // namespace app
