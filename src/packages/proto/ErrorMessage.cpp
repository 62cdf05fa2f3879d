/*
 * Expands the error-code list into a constant array and searches it from the front, so a value
 * listed twice would give its first row. The returned pointer refers to static storage and needs
 * no release.
 */
#include "packages/proto/ErrorMessage.h"

#include <algorithm>
#include <array>

namespace packages::proto {

namespace {
constexpr std::array kRows = {
#define PET_ERROR_CODE(key, value, desc) ErrorMessageRow{#key, value, desc},
#include "packages/proto/ErrorCodeList.inc"
#undef PET_ERROR_CODE
};
}  // namespace

const ErrorMessageRow* error_message_string(std::int32_t code) {
  auto it = std::find_if(kRows.begin(), kRows.end(),
                         [code](const ErrorMessageRow& row) { return row.value == code; });
  return it == kRows.end() ? nullptr : &*it;
}

}  // namespace packages::proto
