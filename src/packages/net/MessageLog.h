#pragma once

#include <google/protobuf/message.h>

#include <string>
#include <string_view>

namespace packages::net {

// One-line text of a message for the log, with every secret field (pass codes, tokens, the
// login digest) replaced by "***", at any depth.
std::string describeForLog(const google::protobuf::Message& message);

// Whether a field of this name holds a secret that must never reach a log.
bool isSecretField(std::string_view fieldName);

}  // namespace packages::net
