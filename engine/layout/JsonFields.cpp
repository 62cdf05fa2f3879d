/*
 * Reads the keys of a JSON object as typed values, through a table that maps a key's id to a slot
 * in an array of values. The table is filled by gather when the fields are made, or beforehand by
 * index, which lets many objects share one list of values. The typed readers then follow one path:
 * find gives nothing for a key that is absent or null, a value of the wrong type or range goes to
 * fail, which throws, and a good one is returned.
 */
#include "engine/layout/JsonFields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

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

// Integers are converted too, so 10 and 10.0 read alike. A simdjson get returns its error code, so
// a true result means failure, here and in the reads below.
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

// Casting a double beyond float's range is undefined, so isFiniteNumber has to pass first.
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
      // Each channel takes two digits after the '#'. In "#FF8000", i = 1 reads positions 3 and 4,
      // "80", which gives 8 * 16 + 0 = 128.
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
    // Only integers count: 1.0 is refused, although it is a whole number.
    if (!isInteger(item) || item.get_int64().get(c) || c < 0 || c > 255) return std::nullopt;
    out[i++] = static_cast<unsigned char>(c);
  }
  return out;
}

JsonFields::JsonFields(JsonValue object, std::string where) : object_(object), own_(std::move(where)) { gather(); }

// `own_` stays empty and place() follows the pointer, which is set before gather runs because
// gather's error message needs it.
JsonFields::JsonFields(JsonValue object, const LayoutPlace& place)
    : object_(object), own_(std::string()), place_(&place) {
  gather();
}

// Nothing is gathered or checked here: `keys` must come from index() for this same object, and
// `values` must be the start of the list that index() appended to.
JsonFields::JsonFields(JsonValue object, const KeyTable& keys, const JsonValue* values, const LayoutPlace& place)
    : object_(object), own_(std::string()), place_(&place), keys_(keys), values_(values) {}

namespace {

// Calls f(id, value) for each member whose key the builders read, in the object's order.
template <class F>
void forEachKnownMember(simdjson::dom::object object, F f) {
  // Members with unknown keys are passed over without an error.
  for (const auto member : object) {
    if (const auto id = layoutKeyId(member.key)) f(*id, member.value);
  }
}

}  // namespace

// Slots count from `first`, the length of the list before this object. With 5 values already
// there, the keys a, b, a give first = 5, a in slot 0 and b in slot 1; the second a overwrites
// position 5 and adds nothing. Appending can move the vector's storage, so take a pointer to the
// values only when all objects are indexed.
KeyTable JsonFields::index(simdjson::dom::object object, std::vector<JsonValue>& values) {
  KeyTable keys;
  keys.first = static_cast<std::uint32_t>(values.size());
  std::uint8_t count = 0;
  forEachKnownMember(object, [&](std::uint8_t id, JsonValue value) {
    if (keys.has(id)) {
      values[keys.index(id)] = value;
      return;
    }
    keys.slot[id] = count++;
    values.push_back(value);
  });
  return keys;
}

void JsonFields::gather() {
  simdjson::dom::object object;
  if (object_.get_object().get(object)) throw LayoutError(where() + ": expected an object");
  // The inline values live in raw bytes and no destructor is run for them, which is correct only
  // for trivial types.
  static_assert(std::is_trivially_copyable_v<JsonValue> && std::is_trivially_destructible_v<JsonValue>);
  auto* inlined = reinterpret_cast<JsonValue*>(gathered_);
  std::uint8_t count = 0;
  forEachKnownMember(object, [&](std::uint8_t id, JsonValue value) {
    // Until a 17th distinct key arrives the values are in the inline room; from then on all of
    // them are in `more_`.
    JsonValue* values = count > kInline ? more_.data() : inlined;
    if (keys_.has(id)) {
      values[keys_.slot[id]] = value;
      return;
    }
    if (count < kInline) {
      // The room is raw bytes, so the value is constructed in place, not assigned.
      new (inlined + count) JsonValue(value);
    } else {
      // On the 17th distinct key the 16 inline values are copied over first, so that slots 0 to 15
      // keep their meaning and one base pointer serves them all.
      if (count == kInline) more_.assign(inlined, inlined + kInline);
      more_.push_back(value);
    }
    keys_.slot[id] = count++;
  });
  // Set only at the end, since `more_` may move while it grows. The pointer can lead into this
  // very object, which is why the class must not be copied.
  values_ = count > kInline ? more_.data() : inlined;
}

bool JsonFields::has(LayoutKey key) const { return find(key).has_value(); }

// Never returns, so the readers use a value after the check without a further branch.
void JsonFields::fail(LayoutKey key, std::string_view expected) const {
  throw LayoutError(where() + "." + std::string(key.name()) + ": expected " + std::string(expected));
}

std::optional<float> JsonFields::number(LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  if (!isFiniteNumber(*v)) fail(key, "a number");
  return floatOf(*v);
}

std::optional<int> JsonFields::integer(LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  if (!isInteger(*v)) fail(key, "an integer");
  std::int64_t n = 0;
  // 3000000000 fits 64 bits but not an int, and is refused here; an unsigned value too big for
  // int64 already fails in the get.
  if (v->get_int64().get(n) || n < INT32_MIN || n > INT32_MAX) fail(key, "an integer in range");
  return static_cast<int>(n);
}

std::optional<bool> JsonFields::boolean(LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  bool b = false;
  if (v->get_bool().get(b)) fail(key, "true or false");
  return b;
}

std::optional<std::string> JsonFields::text(LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  const auto s = textOf(*v);
  if (!s) fail(key, "a string");
  return std::string(*s);
}

std::optional<std::pair<float, float>> JsonFields::pair(LayoutKey key, bool allowScalar) const {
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
    LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  const auto items = twoItems(*v);
  if (!items) fail(key, "[x, y] (null allowed)");
  std::pair<std::optional<float>, std::optional<float>> out;
  for (int i = 0; i < 2; ++i) {
    const JsonValue c = (*items)[static_cast<std::size_t>(i)];
    // A null component stays empty: [null, 10] gives nothing for x and 10 for y. A null in place
    // of the whole pair reads as an absent key.
    if (c.is_null()) continue;
    if (!isFiniteNumber(c)) fail(key, "[x, y] (null allowed)");
    (i == 0 ? out.first : out.second) = floatOf(c);
  }
  return out;
}

std::optional<std::array<float, 4>> JsonFields::quad(LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  JsonArray array;
  if (v->get_array().get(array) || array.size() != 4) fail(key, "[left, top, right, bottom]");
  std::array<float, 4> out{};
  std::size_t i = 0;
  for (JsonValue item : array) {
    // Negative sides are refused along with values that are not numbers.
    if (!isFiniteNumber(item) || floatOf(item) < 0) fail(key, "[left, top, right, bottom]");
    out[i++] = floatOf(item);
  }
  return out;
}

std::optional<std::array<unsigned char, 3>> JsonFields::colour(LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  auto c = readColour(*v);
  if (!c) fail(key, "\"#RRGGBB\" or [r, g, b] in 0..255");
  return c;
}

std::optional<JsonValue> JsonFields::object(LayoutKey key) const {
  const auto v = find(key);
  // An absent key passes the check and is returned as empty; only a present value of another type
  // throws.
  if (v && !v->is_object()) fail(key, "an object");
  return v;
}

std::optional<JsonArray> JsonFields::array(LayoutKey key) const {
  const auto v = find(key);
  if (!v) return std::nullopt;
  JsonArray array;
  if (v->get_array().get(array)) fail(key, "an array");
  return array;
}

}  // namespace engine
