#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

class QelFileUtils;

// The feature switches; a switch the record lacks is off.
struct OpenConfig {
  bool is_ios = false;
  bool need_guide = false;
  bool world_boss = false;
  bool third_pay = false;
  bool rank = false;
  bool time_rift = false;
  bool mine = false;
  bool gvg = false;
  bool forbiden_chat_mute = false;
  bool churchBook = false;
  bool guide = false;

  // Nothing (with `error` set) for a malformed record or a switch that is not true or false.
  static std::optional<OpenConfig> parse(std::string_view text, std::string* error);
  static std::optional<OpenConfig> stored(const QelFileUtils& files, std::string* error = nullptr);
};

}  // namespace app
