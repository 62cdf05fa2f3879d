#include "engine/layout/JsonFields.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

using simdjson::dom::element_type;

bool isNumber(JsonValue v) {
  const element_type t = v.type();
  return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}

bool isInteger(JsonValue v) {
  const element_type t = v.type();
  return t == element_type::INT64 || t == element_type::UINT64;
}

double numberOf(JsonValue v) {
  double d = 0;
  return v.get_double().get(d) ? 0 : d;
}

// Finite once narrowed to float, the type nodes keep: 1e300 is refused rather than read as inf.
bool isFiniteNumber(JsonValue v) {
  if (!isNumber(v)) return false;
  const double d = numberOf(v);
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

float floatOf(JsonValue v) { return static_cast<float>(numberOf(v)); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The two items of [a, b], or nothing when the value is not an array of two.
std::optional<std::array<JsonValue, 2>> twoItems(JsonValue v) {
  JsonArray array;
  if (v.get_array().get(array) || array.size() != 2) return std::nullopt;
  std::array<JsonValue, 2> out{};
  std::size_t i = 0;
  for (JsonValue item : array) out[i++] = item;
  return out;
}

}  // namespace

std::optional<std::string_view> textOf(JsonValue value) {
  std::string_view s;
  if (value.get_string().get(s)) return std::nullopt;
  return s;
}

std::optional<std::array<unsigned char, 3>> readColour(JsonValue v) {
  std::array<unsigned char, 3> out{};
  if (const auto s = textOf(v)) {
    if (s->size() != 7 || (*s)[0] != '#') return std::nullopt;
    for (int i = 0; i < 3; ++i) {
      const int hi = hexDigit((*s)[1 + 2 * i]);
      const int lo = hexDigit((*s)[2 + 2 * i]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return out;
  }
  JsonArray array;
  if (v.get_array().get(array) || array.size() != 3) return std::nullopt;
  std::size_t i = 0;
  for (JsonValue item : array) {
    std::int64_t c = 0;
    if (!isInteger(item) || item.get_int64().get(c) || c < 0 || c > 255) return std::nullopt;
    out[i++] = static_cast<unsigned char>(c);
  }
  return out;
}

JsonFields::JsonFields(JsonValue object, std::string where) : object_(object), own_(std::move(where)) { gather(); }

JsonFields::JsonFields(JsonValue object, const LayoutPlace& place)
    : object_(object), own_(std::string()), place_(&place) {
  gather();
}

void JsonFields::gather() {
  simdjson::dom::object members;
  if (object_.get_object().get(members)) throw LayoutError(where() + ": expected an object");
  large_ = members.size() > kScanned;
  if (large_) return;
  for (const auto member : members) {
    if (member.key.empty()) continue;
    members_[memberCount_++] = {member.key, member.value};
    mask_ |= bitOf(member.key);
  }
}

std::optional<JsonValue> JsonFields::find(std::string_view key) const {
  std::optional<JsonValue> found;
  if (large_) {
    // The last member of a key wins, as in the small case below.
    simdjson::dom::object members;
    if (!object_.get_object().get(members)) {
      for (const auto member : members) {
        if (member.key == key) found = member.value;
      }
    }
  } else {
    if (key.empty() || !(mask_ & bitOf(key))) return std::nullopt;
    for (std::size_t i = memberCount_; i-- > 0;) {
      const Member& m = members_[i];
      if (m.key.size() == key.size() && m.key.front() == key.front() && m.key == key) {
        found = m.value;
        break;
      }
    }
  }
  if (found && found->is_null()) return std::nullopt;
  return found;
}

bool JsonFields::has(std::string_view key) const { return find(key).has_value(); }

void JsonFields::fail(std::string_view key, std::string_view expected) const {
  throw LayoutError(where() + "." + std::string(key) + ": expected " + std::string(expected));
}

std::optional<float> JsonFields::number(std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  if (!isFiniteNumber(*v)) fail(key, "a number");
  return floatOf(*v);
}

std::optional<int> JsonFields::integer(std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  if (!isInteger(*v)) fail(key, "an integer");
  std::int64_t n = 0;
  if (v->get_int64().get(n) || n < INT32_MIN || n > INT32_MAX) fail(key, "an integer in range");
  return static_cast<int>(n);
}

std::optional<bool> JsonFields::boolean(std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  bool b = false;
  if (v->get_bool().get(b)) fail(key, "true or false");
  return b;
}

std::optional<std::string> JsonFields::text(std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  const auto s = textOf(*v);
  if (!s) fail(key, "a string");
  return std::string(*s);
}

std::optional<std::pair<float, float>> JsonFields::pair(std::string_view key, bool allowScalar) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  if (allowScalar && isFiniteNumber(*v)) return std::pair{floatOf(*v), floatOf(*v)};
  const auto items = twoItems(*v);
  if (!items || !isFiniteNumber((*items)[0]) || !isFiniteNumber((*items)[1])) {
    fail(key, allowScalar ? "a number or [x, y]" : "[x, y]");
  }
  return std::pair{floatOf((*items)[0]), floatOf((*items)[1])};
}

std::optional<std::pair<std::optional<float>, std::optional<float>>> JsonFields::optionalPair(
    std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  const auto items = twoItems(*v);
  if (!items) fail(key, "[x, y] (null allowed)");
  std::pair<std::optional<float>, std::optional<float>> out;
  for (int i = 0; i < 2; ++i) {
    const JsonValue c = (*items)[static_cast<std::size_t>(i)];
    if (c.is_null()) continue;
    if (!isFiniteNumber(c)) fail(key, "[x, y] (null allowed)");
    (i == 0 ? out.first : out.second) = floatOf(c);
  }
  return out;
}

std::optional<std::array<float, 4>> JsonFields::quad(std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  JsonArray array;
  if (v->get_array().get(array) || array.size() != 4) fail(key, "[left, top, right, bottom]");
  std::array<float, 4> out{};
  std::size_t i = 0;
  for (JsonValue item : array) {
    if (!isFiniteNumber(item) || floatOf(item) < 0) fail(key, "[left, top, right, bottom]");
    out[i++] = floatOf(item);
  }
  return out;
}

std::optional<std::array<unsigned char, 3>> JsonFields::colour(std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  auto c = readColour(*v);
  if (!c) fail(key, "\"#RRGGBB\" or [r, g, b] in 0..255");
  return c;
}

std::optional<JsonValue> JsonFields::object(std::string_view key) const {
  const auto v = find(key);
  if (v && !v->is_object()) fail(key, "an object");
  return v;
}

std::optional<JsonArray> JsonFields::array(std::string_view key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  JsonArray array;
  if (v->get_array().get(array)) fail(key, "an array");
  return array;
}

}  // namespace engine
