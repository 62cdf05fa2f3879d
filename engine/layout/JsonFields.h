#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "engine/layout/LayoutError.h"
#include "engine/layout/LayoutPlace.h"

namespace engine {

// A value of a parsed layout file; it points into the document that holds the file.
using JsonValue = simdjson::dom::element;
using JsonArray = simdjson::dom::array;

// Typed reads of an object's optional keys. A key that is present with the wrong type throws
// LayoutError naming `where` and the key, so bad data never turns into a default silently.
class JsonFields {
 public:
  JsonFields(JsonValue object, std::string where);
  // The place is only read when a message needs it; it must outlive the fields.
  JsonFields(JsonValue object, const LayoutPlace& place);

  JsonValue raw() const { return object_; }
  std::string where() const { return place().text(); }
  const LayoutPlace& place() const { return place_ ? *place_ : own_; }
  bool has(std::string_view key) const;

  std::optional<float> number(std::string_view key) const;
  std::optional<int> integer(std::string_view key) const;
  std::optional<bool> boolean(std::string_view key) const;
  std::optional<std::string> text(std::string_view key) const;
  // [a, b]; with allowScalar a single number n reads as [n, n].
  std::optional<std::pair<float, float>> pair(std::string_view key, bool allowScalar = false) const;
  // [a, b] where either component may be null.
  std::optional<std::pair<std::optional<float>, std::optional<float>>> optionalPair(
      std::string_view key) const;
  // [l, t, r, b].
  std::optional<std::array<float, 4>> quad(std::string_view key) const;
  // "#RRGGBB" or [r, g, b].
  std::optional<std::array<unsigned char, 3>> colour(std::string_view key) const;
  std::optional<JsonValue> object(std::string_view key) const;
  std::optional<JsonArray> array(std::string_view key) const;

  [[noreturn]] void fail(std::string_view key, std::string_view expected) const;

 private:
  std::optional<JsonValue> find(std::string_view key) const;

  // The members of a small object, gathered once: layout nodes are asked for many keys they
  // mostly lack, and a short contiguous scan answers that fast.
  struct Member {
    std::string_view key;
    JsonValue value;
  };
  static constexpr std::size_t kScanned = 16;

  void gather();

  JsonValue object_;
  LayoutPlace own_;
  const LayoutPlace* place_ = nullptr;
  // One bit per member from its length and end letters: most keys asked for are absent, and
  // the mask says so without a scan.
  static std::uint64_t bitOf(std::string_view key) {
    return std::uint64_t{1} << ((key.size() * 7 + static_cast<unsigned char>(key.front()) * 3 +
                                 static_cast<unsigned char>(key.back())) & 63);
  }

  std::array<Member, kScanned> members_{};
  std::size_t memberCount_ = 0;
  std::uint64_t mask_ = 0;
  bool large_ = false;
};

// Reads a colour value (not a key) in either form; empty when malformed.
std::optional<std::array<unsigned char, 3>> readColour(JsonValue value);

// A text value, or empty when the value is not a text.
std::optional<std::string_view> textOf(JsonValue value);

}  // namespace engine
