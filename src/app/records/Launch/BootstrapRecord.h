#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The server-info, origin-info and feature-switch records are JSON objects of named entries
// whose values are texts or true/false. They are only ever parsed as data. Nothing (with
// `error` set) for text that is not such an object.
std::optional<nlohmann::json> parseBootstrapRecord(std::string_view text, std::string* error);

// The text of entry `name`; "" when it is absent. A present entry that is not a text refuses
// the record (`error` set, nothing returned).
std::optional<std::string> recordText(const nlohmann::json& record, const std::string& name, std::string* error);

// The address of the build's origin-info record in a server-info record: the text entry named
// by the build key. Nothing (with `error` set) when the record is malformed or lacks the entry.
std::optional<std::string> originAddressFor(std::string_view serverInfoText, const std::string& buildKey,
                                            std::string* error);

}  // namespace app
