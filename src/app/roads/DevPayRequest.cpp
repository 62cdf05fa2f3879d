/*
 * Builds the address of a development payment request and reads its JSON answer. Both directions
 * report unusable input as an empty optional instead of throwing.
 */
#include "app/roads/DevPayRequest.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a byte above 127 in a signed char would give a negative index into kHex.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: a space is 0x20, so it becomes "%20", and '&' (0x26) becomes "%26" and
      // cannot split a value.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::optional<std::string> devPayUrl(std::string_view endpoint, const DevPayOrder& order) {
  if (endpoint.rfind("http://", 0) != 0 && endpoint.rfind("https://", 0) != 0) return std::nullopt;
  // The query is appended with its own '?', so an endpoint already holding a query, a fragment or
  // white space is refused.
  if (endpoint.find_first_of("?# \t\r\n") != std::string_view::npos) return std::nullopt;
  std::string url(endpoint);
  url += "?server_id=" + percentEncode(std::to_string(order.serverId));
  url += "&order_id=" + percentEncode(order.orderId);
  url += "&user_id=" + percentEncode(order.userId);
  url += "&money=" + percentEncode(std::to_string(order.money));
  url += "&product_id=" + percentEncode(std::to_string(order.productId));
  url += "&session_token=" + percentEncode(order.sessionToken);
  return url;
}

std::optional<DevPayAnswer> parseDevPayAnswer(std::string_view body) {
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  auto ret = json.find("ret");
  // A fraction or a quoted number is refused too: 1.0 and "1" are not integers here.
  if (ret == json.end() || !ret->is_number_integer()) return std::nullopt;
  DevPayAnswer answer;
  answer.ret = ret->get<int>();
  if (auto msg = json.find("msg"); msg != json.end() && msg->is_string()) answer.msg = msg->get<std::string>();
  return answer;
}

}  // namespace app
