/*
 * Turns the origin-info record into an OriginInfo, either from given text or from the copy in the
 * download folder. A table maps each entry name to its field, and a second pass insists on the two
 * addresses the launch goes on with.
 */
#include "app/records/Launch/OriginInfo.h"

#include "app/base/QelFileUtils.h"
#include "app/records/Launch/BootstrapRecord.h"
#include "app/records/Launch/StoredRecordText.h"

namespace app {

std::optional<OriginInfo> OriginInfo::parse(std::string_view text, std::string* error) {
  auto record = parseBootstrapRecord(text, error);
  if (!record) return std::nullopt;
  OriginInfo info;
  const std::pair<const char*, std::string*> entries[] = {
      {"server_list", &info.server_list}, {"open_config", &info.open_config},   {"manifest_base", &info.manifest_base},
      {"login_server", &info.login_server}, {"log_server", &info.log_server}, {"new_version", &info.new_version},
      {"pay_server", &info.pay_server},   {"activity_server", &info.activity_server}};
  for (const auto& [name, field] : entries) {
    auto value = recordText(*record, name, error);
    // One unreadable entry rejects the whole record; no half-filled OriginInfo gets out.
    if (!value) return std::nullopt;
    *field = std::move(*value);
  }
  for (const auto& [name, field] : {std::pair{"server_list", &info.server_list}, {"open_config", &info.open_config}}) {
    // Only these two are refused when empty; the other six may stay "".
    if (field->empty()) {
      if (error) *error = std::string("no entry ") + name;
      return std::nullopt;
    }
  }
  return info;
}

std::optional<OriginInfo> OriginInfo::stored(const QelFileUtils& files, std::string* error) {
  return parse(storedRecordText(files, QelFileUtils::origin_info_filename), error);
}

}  // namespace app
