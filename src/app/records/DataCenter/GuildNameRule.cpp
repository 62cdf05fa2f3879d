/*
 * Parses a text as a signed whole number and uses that parse to refuse a guild name that is
 * numeric or empty.
 */
#include "app/records/DataCenter/GuildNameRule.h"

#include <cctype>
#include <charconv>

namespace app {

std::optional<long long> readsAsNumber(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // A bare "0x" is too short to count as a prefix; it stays decimal and fails at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The parse must reach the end of the text: " -0x1F " gives -31, while "12a" or a value too
  // large for long long gives nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

GuildNameFault guildNameFault(std::string_view name) {
  if (readsAsNumber(name)) return GuildNameFault::Number;
  if (name.empty()) return GuildNameFault::Empty;
  return GuildNameFault::None;
}

}  // namespace app
