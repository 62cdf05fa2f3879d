#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The development payment request of channel 0 and of the desktop stand-in of the channel SDK:
// an HTTP GET of the pay server's endpoint naming the order, answered with JSON {ret, msg}.
struct DevPayOrder {
  std::int64_t serverId = 0;
  std::string orderId;
  std::string userId;
  std::int64_t money = 0;
  int productId = 0;
  // The session of the login reply: the endpoint credits only the account's live session.
  std::string sessionToken;
};

// The request's address: the endpoint followed by
// "?server_id=%d&order_id=%s&user_id=%s&money=%d&product_id=%d&session_token=%s", every value
// percent-encoded.
// Nothing when the endpoint is not an http or https address (it comes from downloaded data).
std::optional<std::string> devPayUrl(std::string_view endpoint, const DevPayOrder& order);

// The answer as the pay screens read it: nothing when the body is not a JSON object with a
// whole-number `ret`; `msg` empty when absent.
struct DevPayAnswer {
  int ret = 0;
  std::string msg;
};
std::optional<DevPayAnswer> parseDevPayAnswer(std::string_view body);

}  // namespace app
