#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class QelFileUtils;

struct ServerRecord {
  int server_id = 0;  // the member name of the record, as a number
  std::string name;
  std::string ip;
  int port = 0;
  int state = 1;  // 1 free, 2 crowded, 3 full, 4 maintenance
  bool tj = false;  // recommended
};

struct NoticeBlock {
  std::string content;
  std::string align;  // "middle", "right", anything else is left
  double font_size = 20;
  std::optional<std::uint32_t> color;  // 0xRRGGBB; none is white
};

// The decoded "server_list.json": {"server": {"<id>": {name, ip, port, state, tj}}, "notice": [{content,
// align, font_size, color}]}.
struct ServerList {
  std::map<int, ServerRecord> server;
  std::vector<NoticeBlock> notice;

  // Nothing (with `error` set) when the text is no such list: not a JSON object, no `server`
  // object or `notice` list, a server id that is not a decimal number, a server without a text
  // name and ip, a port outside 1..65535, a state outside 1..4, a notice without a text content,
  // or a colour that is no number.
  static std::optional<ServerList> parse(std::string_view text, std::string* error);
  static std::optional<ServerList> stored(const QelFileUtils& files, std::string* error = nullptr);
};

}  // namespace app
