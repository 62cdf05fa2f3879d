/*
 * Turns the feature-switch record into an OpenConfig. The text goes through parseBootstrapRecord,
 * then a table of names copies each switch found into its field. Reading the stored copy takes the
 * same path, so both sources obey the same checks.
 */
#include "app/records/Launch/OpenConfig.h"

#include "app/base/QelFileUtils.h"
#include "app/records/Launch/BootstrapRecord.h"
#include "app/records/Launch/StoredRecordText.h"

namespace app {

std::optional<OpenConfig> OpenConfig::parse(std::string_view text, std::string* error) {
  auto record = parseBootstrapRecord(text, error);
  if (!record) return std::nullopt;
  OpenConfig config;
  const std::pair<const char*, bool*> switches[] = {
      {"is_ios", &config.is_ios},       {"need_guide", &config.need_guide},
      {"world_boss", &config.world_boss}, {"third_pay", &config.third_pay},
      {"rank", &config.rank},           {"time_rift", &config.time_rift},
      {"mine", &config.mine},           {"gvg", &config.gvg},
      {"forbiden_chat_mute", &config.forbiden_chat_mute}, {"churchBook", &config.churchBook},
      {"guide", &config.guide}};
  for (const auto& [name, field] : switches) {
    auto entry = record->find(name);
    // An absent switch keeps the default false.
    if (entry == record->end()) continue;
    // A 1 or a "true" in quotes is refused too, and one such switch rejects the whole record.
    if (!entry->is_boolean()) {
      if (error) *error = std::string("switch ") + name + " is not true or false";
      return std::nullopt;
    }
    *field = entry->get<bool>();
  }
  return config;
}

std::optional<OpenConfig> OpenConfig::stored(const QelFileUtils& files, std::string* error) {
  return parse(storedRecordText(files, QelFileUtils::open_config_filename), error);
}

}  // namespace app
