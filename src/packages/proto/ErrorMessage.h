#pragma once

#include <cstdint>
#include <string_view>

// Result codes that replies reporting an outcome carry in `ret` (error_message::SUCCESS is 0).
namespace error_message {
#define PET_ERROR_CODE(key, value, desc) inline constexpr std::int32_t key = value;
#include "packages/proto/ErrorCodeList.inc"
#undef PET_ERROR_CODE
}  // namespace error_message

namespace packages::proto {

// One row of the code table: the code's name, its number and the text shown to the player.
struct ErrorMessageRow {
  std::string_view key;
  std::int32_t value;
  std::string_view desc;
};

// The row of a code, or nullptr for a code the table does not know.
const ErrorMessageRow* error_message_string(std::int32_t code);

}  // namespace packages::proto
