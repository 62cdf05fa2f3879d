/*
 * Decodes the server list and its notices from JSON text, checking every record before it enters
 * the result. ServerList::parse walks both parts and hands each entry to readServer or readNotice,
 * which share the small number readers. The first bad entry ends the parse with nothing returned,
 * and the error text names the server id or notice index. Ranges are checked on long long values
 * before they are narrowed.
 */
#include "app/records/Launch/ServerList.h"

#include "app/base/QelFileUtils.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace app {
namespace {

using nlohmann::json;

// Returns false so that a reader can set the error and fail in one statement; `error` may be null.
bool refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// The whole text must be one number: "12" gives 12, while "", "12a", "+5" and a value too big for
// long long give nothing. "-5" does parse, so callers check the sign.
std::optional<long long> decimal(std::string_view text) {
  long long value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A missing entry, a fraction such as 80.0 and a value outside low..high (both ends allowed) all
// give nothing, so the caller cannot tell them apart.
std::optional<long long> integerIn(const json& record, const char* name, long long low, long long high) {
  auto entry = record.find(name);
  if (entry == record.end() || !entry->is_number_integer()) return std::nullopt;
  long long value = entry->get<long long>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

bool readServer(const std::string& id, const json& entry, ServerRecord& server, std::string* error) {
  const std::string where = "server " + id + ": ";
  auto number = decimal(id);
  // The upper bound keeps the cast to int below from losing digits.
  if (!number || *number < 0 || *number > INT32_MAX) return refuse(error, where + "the id is not a number");
  if (!entry.is_object()) return refuse(error, where + "not a record");
  server.server_id = static_cast<int>(*number);
  auto name = entry.find("name");
  auto ip = entry.find("ip");
  if (name == entry.end() || !name->is_string() || ip == entry.end() || !ip->is_string())
    return refuse(error, where + "no name or address");
  server.name = name->get<std::string>();
  server.ip = ip->get<std::string>();
  auto port = integerIn(entry, "port", 1, 65535);
  auto state = integerIn(entry, "state", 1, 4);
  if (!port || !state) return refuse(error, where + "bad port or state");
  server.port = static_cast<int>(*port);
  server.state = static_cast<int>(*state);
  // `tj` may be left out, but if present it must be the integer 0 or 1; JSON true is refused.
  if (entry.contains("tj")) {
    auto tj = integerIn(entry, "tj", 0, 1);
    if (!tj) return refuse(error, where + "tj is not 0 or 1");
    server.tj = *tj == 1;
  }
  return true;
}

// Takes a JSON integer or decimal digits in a string: "16711680" becomes 0xFF0000. Hex text such
// as "#FF0000" is refused.
bool readColor(const json& value, std::optional<std::uint32_t>& color) {
  std::optional<long long> number;
  if (value.is_number_integer()) number = value.get<long long>();
  if (value.is_string()) number = decimal(value.get<std::string>());
  if (!number || *number < 0 || *number > 0xFFFFFF) return false;
  color = static_cast<std::uint32_t>(*number);
  return true;
}

bool readNotice(std::size_t index, const json& entry, NoticeBlock& notice, std::string* error) {
  const std::string where = "notice " + std::to_string(index) + ": ";
  if (!entry.is_object()) return refuse(error, where + "not a record");
  auto content = entry.find("content");
  if (content == entry.end() || !content->is_string()) return refuse(error, where + "no content text");
  notice.content = content->get<std::string>();
  // An alignment that is not text is passed over, unlike a bad size or colour, which rejects the
  // notice.
  if (auto align = entry.find("align"); align != entry.end() && align->is_string()) notice.align = *align;
  if (auto size = entry.find("font_size"); size != entry.end()) {
    if (!size->is_number() || size->get<double>() <= 0) return refuse(error, where + "bad font size");
    notice.font_size = size->get<double>();
  }
  // A missing colour leaves the field unset; a present null counts as bad.
  if (auto color = entry.find("color"); color != entry.end() && !readColor(*color, notice.color))
    return refuse(error, where + "the colour is no number");
  return true;
}

}  // namespace

std::optional<ServerList> ServerList::parse(std::string_view text, std::string* error) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below.
  json document = json::parse(text, nullptr, false);
  if (!document.is_object()) return refuse(error, "not a JSON object"), std::nullopt;
  auto servers = document.find("server");
  auto notices = document.find("notice");
  if (servers == document.end() || !servers->is_object()) return refuse(error, "no server records"), std::nullopt;
  if (notices == document.end() || !notices->is_array()) return refuse(error, "no notice list"), std::nullopt;
  ServerList list;
  for (const auto& [id, entry] : servers->items()) {
    ServerRecord server;
    if (!readServer(id, entry, server, error)) return std::nullopt;
    // Keys are compared as numbers here: "1" and "01" both become 1, and the one visited later
    // replaces the other.
    list.server[server.server_id] = std::move(server);
  }
  for (std::size_t i = 0; i < notices->size(); ++i) {
    NoticeBlock notice;
    if (!readNotice(i, (*notices)[i], notice, error)) return std::nullopt;
    list.notice.push_back(std::move(notice));
  }
  return list;
}

std::optional<ServerList> ServerList::stored(const QelFileUtils& files, std::string* error) {
  return parse(files.readFile(files.getServerListPath()), error);
}

}  // namespace app
