#include "engine/layout/JsonFields.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Finite once narrowed to float, the type nodes keep: 1e300 is refused rather than read as inf.
bool isFiniteNumber(const nlohmann::json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::array<unsigned char, 3>> readColour(const nlohmann::json& v) {
  std::array<unsigned char, 3> out{};
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    for (int i = 0; i < 3; ++i) {
      const int hi = hexDigit(s[1 + 2 * i]);
      const int lo = hexDigit(s[2 + 2 * i]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return out;
  }
  if (v.is_array() && v.size() == 3) {
    for (int i = 0; i < 3; ++i) {
      if (!v[i].is_number_integer() && !v[i].is_number_unsigned()) return std::nullopt;
      const auto c = v[i].get<long long>();
      if (c < 0 || c > 255) return std::nullopt;
      out[i] = static_cast<unsigned char>(c);
    }
    return out;
  }
  return std::nullopt;
}

JsonFields::JsonFields(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) throw LayoutError(where_ + ": expected an object");
  const auto& members = object_.get_ref<const nlohmann::json::object_t&>();
  large_ = members.size() > kScanned;
  if (large_) return;
  for (const auto& [key, value] : members) {
    if (!key.empty()) members_[memberCount_++] = {key, &value};
  }
}

const nlohmann::json* JsonFields::find(std::string_view key) const {
  const nlohmann::json* found = nullptr;
  if (large_) {
    const auto it = object_.find(key);
    if (it != object_.end()) found = &*it;
  } else {
    for (std::size_t i = 0; i < memberCount_; ++i) {
      const auto& m = members_[i];
      if (m.key.size() == key.size() && m.key.front() == key.front() && m.key == key) {
        found = m.value;
        break;
      }
    }
  }
  return found && !found->is_null() ? found : nullptr;
}

bool JsonFields::has(std::string_view key) const { return find(key) != nullptr; }

void JsonFields::fail(std::string_view key, std::string_view expected) const {
  throw LayoutError(where_ + "." + std::string(key) + ": expected " + std::string(expected));
}

std::optional<float> JsonFields::number(std::string_view key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  if (!isFiniteNumber(*v)) fail(key, "a number");
  return v->get<float>();
}

std::optional<int> JsonFields::integer(std::string_view key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_number_integer() && !v->is_number_unsigned()) fail(key, "an integer");
  const auto n = v->get<long long>();
  if (n < INT32_MIN || n > INT32_MAX) fail(key, "an integer in range");
  return static_cast<int>(n);
}

std::optional<bool> JsonFields::boolean(std::string_view key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) fail(key, "true or false");
  return v->get<bool>();
}

std::optional<std::string> JsonFields::text(std::string_view key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) fail(key, "a string");
  return v->get<std::string>();
}

std::optional<std::pair<float, float>> JsonFields::pair(std::string_view key, bool allowScalar) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  if (allowScalar && isFiniteNumber(*v)) return std::pair{v->get<float>(), v->get<float>()};
  if (!v->is_array() || v->size() != 2 || !isFiniteNumber((*v)[0]) || !isFiniteNumber((*v)[1])) {
    fail(key, allowScalar ? "a number or [x, y]" : "[x, y]");
  }
  return std::pair{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<std::pair<std::optional<float>, std::optional<float>>> JsonFields::optionalPair(
    std::string_view key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_array() || v->size() != 2) fail(key, "[x, y] (null allowed)");
  std::pair<std::optional<float>, std::optional<float>> out;
  for (int i = 0; i < 2; ++i) {
    const auto& c = (*v)[i];
    if (c.is_null()) continue;
    if (!isFiniteNumber(c)) fail(key, "[x, y] (null allowed)");
    (i == 0 ? out.first : out.second) = c.get<float>();
  }
  return out;
}

std::optional<std::array<float, 4>> JsonFields::quad(std::string_view key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  if (!v->is_array() || v->size() != 4) fail(key, "[left, top, right, bottom]");
  std::array<float, 4> out{};
  for (int i = 0; i < 4; ++i) {
    if (!isFiniteNumber((*v)[i]) || (*v)[i].get<float>() < 0) fail(key, "[left, top, right, bottom]");
    out[i] = (*v)[i].get<float>();
  }
  return out;
}

std::optional<std::array<unsigned char, 3>> JsonFields::colour(std::string_view key) const {
  const auto* v = find(key);
  if (!v) return std::nullopt;
  auto c = readColour(*v);
  if (!c) fail(key, "\"#RRGGBB\" or [r, g, b] in 0..255");
  return c;
}

const nlohmann::json* JsonFields::object(std::string_view key) const {
  const auto* v = find(key);
  if (v && !v->is_object()) fail(key, "an object");
  return v;
}

const nlohmann::json* JsonFields::array(std::string_view key) const {
  const auto* v = find(key);
  if (v && !v->is_array()) fail(key, "an array");
  return v;
}

}  // namespace engine
