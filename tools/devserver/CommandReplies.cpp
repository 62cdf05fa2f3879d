/*
 * Finds a request's reply by exchanging the leading C of its name for an S and looking that up in
 * the same table.
 */
#include "CommandReplies.h"

#include <string>

namespace devserver {

std::uint32_t replyOf(const packages::proto::CommandTable& table, std::uint32_t request) {
  const auto* info = table.byNumber(request);
  if (!info || info->name.empty() || info->name[0] != 'C') return 0;
  std::string name = "S";
  name.append(info->name.substr(1));
  const auto* answer = table.byName(name);
  return answer && !answer->push ? answer->number : 0;
}

}  // namespace devserver
