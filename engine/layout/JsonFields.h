#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "engine/layout/LayoutError.h"
#include "engine/layout/LayoutKey.h"
#include "engine/layout/LayoutPlace.h"

namespace engine {

// A value of a parsed layout file; it points into the document that holds the file.
using JsonValue = simdjson::dom::element;
using JsonArray = simdjson::dom::array;

// Typed reads of an object's optional keys. A key that is present with the wrong type throws
// LayoutError naming `where` and the key, so bad data never turns into a default silently.
// Keys are read through a KeyTable: made when the fields are made, or, for the node objects of a
// cached file, once when the file was parsed. Of repeated keys the last one counts.
class JsonFields {
 public:
  JsonFields(JsonValue object, std::string where);
  // The place is only read when a message needs it; it must outlive the fields.
  JsonFields(JsonValue object, const LayoutPlace& place);
  // An object indexed beforehand (see index()); `values` must outlive the fields.
  JsonFields(JsonValue object, const KeyTable& keys, const JsonValue* values, const LayoutPlace& place);
  JsonFields(const JsonFields&) = delete;
  JsonFields& operator=(const JsonFields&) = delete;

  // Indexes an object's keys, appending their values to `values` in key order.
  static KeyTable index(simdjson::dom::object object, std::vector<JsonValue>& values);

  JsonValue raw() const { return object_; }
  std::string where() const { return place().text(); }
  const LayoutPlace& place() const { return place_ ? *place_ : own_; }
  bool has(LayoutKey key) const;

  std::optional<float> number(LayoutKey key) const;
  std::optional<int> integer(LayoutKey key) const;
  std::optional<bool> boolean(LayoutKey key) const;
  std::optional<std::string> text(LayoutKey key) const;
  // [a, b]; with allowScalar a single number n reads as [n, n].
  std::optional<std::pair<float, float>> pair(LayoutKey key, bool allowScalar = false) const;
  // [a, b] where either component may be null.
  std::optional<std::pair<std::optional<float>, std::optional<float>>> optionalPair(LayoutKey key) const;
  // [l, t, r, b].
  std::optional<std::array<float, 4>> quad(LayoutKey key) const;
  // "#RRGGBB" or [r, g, b].
  std::optional<std::array<unsigned char, 3>> colour(LayoutKey key) const;
  std::optional<JsonValue> object(LayoutKey key) const;
  std::optional<JsonArray> array(LayoutKey key) const;

  [[noreturn]] void fail(LayoutKey key, std::string_view expected) const;

 private:
  std::optional<JsonValue> find(LayoutKey key) const {
    if (!keys_.has(key.id())) return std::nullopt;
    const JsonValue value = values_[keys_.index(key.id())];
    if (value.is_null()) return std::nullopt;
    return value;
  }
  void gather();

  // Objects of layout files seldom have more keys than this; more go to `more_`.
  static constexpr std::size_t kInline = 16;

  JsonValue object_;
  LayoutPlace own_;
  const LayoutPlace* place_ = nullptr;
  KeyTable keys_;
  const JsonValue* values_ = nullptr;
  // Raw room for gathered values: fields of a cached file's nodes never use it.
  alignas(JsonValue) unsigned char gathered_[kInline * sizeof(JsonValue)];
  std::vector<JsonValue> more_;
};

// Reads a colour value (not a key) in either form; empty when malformed.
std::optional<std::array<unsigned char, 3>> readColour(JsonValue value);

// A text value, or empty when the value is not a text.
std::optional<std::string_view> textOf(JsonValue value);

}  // namespace engine
