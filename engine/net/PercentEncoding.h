#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX, upper case.
std::string percentEncode(std::string_view text);

// "name=value&name=value" with names and values percent-encoded, in the given order.
std::string encodeForm(const FormFields& fields);

}  // namespace engine
