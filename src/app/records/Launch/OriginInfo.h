#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

class QelFileUtils;

// The endpoints of the system by role, from the origin-info record; "" where the record lacks
// the entry.
struct OriginInfo {
  std::string server_list;
  std::string open_config;
  std::string manifest_base;
  std::string login_server;
  std::string log_server;
  std::string new_version;
  std::string pay_server;
  std::string activity_server;

  // Nothing (with `error` set) for a malformed record, or one without the two addresses the
  // launch needs next (`server_list`, `open_config`).
  static std::optional<OriginInfo> parse(std::string_view text, std::string* error);
  // The copy the launch stored in the download root.
  static std::optional<OriginInfo> stored(const QelFileUtils& files, std::string* error = nullptr);
};

}  // namespace app
