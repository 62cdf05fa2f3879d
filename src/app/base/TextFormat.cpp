/*
 * Fills placeholders in texts from data while keeping control of what reaches snprintf. fillText
 * walks the text, has readPlaceholder cut out each placeholder and render write the next argument
 * into it; when render refuses, the placeholder is copied as it stood. Only numeric placeholders
 * go to snprintf, one at a time, with a value of matching type.
 */
#include "app/base/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace app {
namespace {

struct Placeholder {
  std::string asWritten;  // the whole placeholder as written, "%" through the conversion letter
  char conversion = 0;
};

// Reads "%[flags][width][.precision]conversion" starting at text[pos] == '%'.
Placeholder readPlaceholder(std::string_view text, std::size_t pos, std::size_t& end) {
  std::size_t i = pos + 1;
  while (i < text.size() && std::strchr("-+ 0#", text[i]) != nullptr) ++i;
  // Width stops at three digits and precision at two. A further digit is then taken as the
  // conversion, which render does not know, so the piece is copied as text.
  for (int digits = 0; i < text.size() && digits < 3 && text[i] >= '0' && text[i] <= '9'; ++digits) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (int digits = 0; i < text.size() && digits < 2 && text[i] >= '0' && text[i] <= '9'; ++digits) ++i;
  }
  Placeholder p;
  // At the end of the text the conversion stays 0, so an unfinished placeholder such as "%5" is
  // also copied unchanged.
  if (i < text.size()) p.conversion = text[i++];
  end = i;
  p.asWritten.assign(text.substr(pos, i - pos));
  return p;
}

// A text that is a whole decimal number and nothing else (the table cells that data passes on
// as text, "30" for a level).
bool wholeNumber(const TextArg& arg, long long& value) {
  const auto* s = std::get_if<std::string>(&arg);
  // At most 18 characters always fit a long long, so the sum below cannot overflow.
  if (s == nullptr || s->empty() || s->size() > 18) return false;
  std::size_t k = (*s)[0] == '-' ? 1 : 0;
  if (k == s->size()) return false;
  long long v = 0;
  for (; k < s->size(); ++k) {
    if ((*s)[k] < '0' || (*s)[k] > '9') return false;
    v = v * 10 + ((*s)[k] - '0');
  }
  value = (*s)[0] == '-' ? -v : v;
  return true;
}

// Returns false before anything is appended to `out`; fillText relies on this when it then writes
// the placeholder itself.
bool render(const Placeholder& p, const TextArg& arg, std::string& out) {
  char buffer[128];
  int written = -1;
  switch (p.conversion) {
    case 'd':
    case 'i': {
      long long value = 0;
      // A double is cut toward zero, 2.9 to 2. Infinity and NaN fall through to wholeNumber, which
      // accepts only strings, and are refused.
      if (const auto* i = std::get_if<long long>(&arg)) value = *i;
      else if (const auto* d = std::get_if<double>(&arg); d && std::isfinite(*d)) value = static_cast<long long>(*d);
      else if (!wholeNumber(arg, value)) return false;
      std::string format = p.asWritten;
      // The value is a long long, so the length modifier goes in front of the conversion letter:
      // "%05d" becomes "%05lld".
      format.insert(format.size() - 1, "ll");
      written = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
      break;
    }
    case 'f': {
      double value = 0;
      if (const auto* d = std::get_if<double>(&arg)) value = *d;
      else if (const auto* i = std::get_if<long long>(&arg)) value = static_cast<double>(*i);
      else return false;
      written = std::snprintf(buffer, sizeof buffer, p.asWritten.c_str(), value);
      break;
    }
    case 's': {
      const auto* s = std::get_if<std::string>(&arg);
      if (s == nullptr) return false;
      // Flags, width and precision have no effect on strings; the whole text is inserted.
      out += *s;
      return true;
    }
    default:
      return false;
  }
  if (written < 0) return false;
  // snprintf returns the length it wanted to write, which a width such as 200 pushes past the
  // buffer; only the 127 characters really stored may be copied.
  out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
  return true;
}

}  // namespace

std::string fillText(std::string_view text, std::span<const TextArg> args) {
  std::string out;
  out.reserve(text.size() + 16);
  auto next = args.begin();
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '%') {
      out += text[i++];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    std::size_t end = i + 1;
    Placeholder p = readPlaceholder(text, i, end);
    // An argument is used up only when it was rendered. With the single value 5, "%s %d" becomes
    // "%s 5".
    if (next != args.end() && render(p, *next, out)) {
      ++next;
    } else {
      out += p.asWritten;
    }
    i = end;
  }
  return out;
}

std::string fillText(std::string_view text, std::initializer_list<TextArg> args) {
  return fillText(text, std::span<const TextArg>(args.begin(), args.size()));
}

}  // namespace app
