#pragma once

#include <string>
#include <string_view>

namespace packages::net {

// The account-road login digest: MD5 of the user id followed by the build's digest key, as 32
// lower-case hexadecimal digits. The result and the key are secrets: never log them.
std::string loginDigest(std::string_view userId, std::string_view key);

}  // namespace packages::net
