/*
 * Reads a background's walking paths from JSON text and answers lookups on them. Parsing turns
 * each key into tenths and has readEntry check and copy the three lists; the first fault abandons
 * the whole table, so a table handed out holds only entries whose lists fit together. Later code
 * relies on that when it takes an entry's first or last point or its first facing code without
 * testing for emptiness. The placement and scroll functions keep no state of their own.
 */
#include "app/records/Tollgate/MapPathTable.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace app {

namespace {

using nlohmann::json;

// "12" -> 120, "2.1" -> 21; nothing for anything else.
std::optional<int> keyTenths(const std::string& key) {
  const auto dot = key.find('.');
  const std::string whole = key.substr(0, dot);
  // At most four digits keep the product below 100000, so neither atoi nor the multiplication can
  // overflow.
  if (whole.empty() || whole.size() > 4 || whole.find_first_not_of("0123456789") != std::string::npos) return {};
  int tenths = std::atoi(whole.c_str()) * 10;
  if (dot == std::string::npos) return tenths;
  const std::string fraction = key.substr(dot + 1);
  if (fraction.size() != 1 || fraction[0] < '0' || fraction[0] > '9') return {};
  return tenths + (fraction[0] - '0');
}

bool readEntry(const json& value, MapPathEntry& entry, std::string& why) {
  if (!value.is_object() || !value.contains("arr") || !value.contains("times") || !value.contains("direction")) {
    why = "an entry needs arr, times and direction";
    return false;
  }
  const json& arr = value["arr"];
  const json& times = value["times"];
  const json& direction = value["direction"];
  if (!arr.is_array() || !times.is_array() || !direction.is_array()) {
    why = "arr, times and direction must be lists";
    return false;
  }
  for (const json& point : arr) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number_integer() || !point[1].is_number_integer()) {
      why = "a point is a pair of whole numbers";
      return false;
    }
    entry.arr.push_back({point[0].get<int>(), point[1].get<int>()});
  }
  for (const json& time : times) {
    if (!time.is_number() || time.get<double>() <= 0) {
      why = "a segment time is a positive number";
      return false;
    }
    entry.times.push_back(time.get<double>());
  }
  for (const json& code : direction) {
    if (!code.is_number_integer() || code.get<int>() < 1 || code.get<int>() > 3) {
      why = "a facing code is 1, 2 or 3";
      return false;
    }
    entry.direction.push_back(code.get<int>());
  }
  if (entry.arr.size() < 2) why = "a walk has at least two points";
  else if (entry.times.size() + 1 != entry.arr.size()) why = "one time per segment";
  else if (entry.direction.size() != entry.arr.size() + 1) why = "one facing code more than points";
  // An empty reason is the sign of success, so the caller must pass in a fresh string for each
  // entry.
  return why.empty();
}

}  // namespace

std::optional<MapPathTable> MapPathTable::parse(std::string_view text, std::string* error) {
  const auto fail = [error](const std::string& why) -> std::optional<MapPathTable> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  MapPathTable table;
  for (const auto& [key, value] : doc.items()) {
    const auto tenths = keyTenths(key);
    if (!tenths || *tenths == 0) return fail("bad key \"" + key + "\"");
    MapPathEntry entry;
    std::string why;
    if (!readEntry(value, entry, why)) return fail("key " + key + ": " + why);
    // Keys "2" and "2.0" both become 20; emplace keeps the entry already stored and drops the
    // later one.
    table.entries_.emplace(*tenths, std::move(entry));
  }
  return table;
}

std::string MapPathTable::fileName(int tableNumber) {
  return "mappath/TollgateMapMovePoint" + std::to_string(tableNumber) + ".json";
}

// Rounding absorbs floating-point error on both sides: 2.1999999 gives 22, where cutting off the
// decimals would give 21.
int MapPathTable::tenthsOf(double key) { return static_cast<int>(std::lround(key * 10.0)); }

const MapPathEntry* MapPathTable::find(double key) const { return findTenths(tenthsOf(key)); }

const MapPathEntry* MapPathTable::findTenths(int tenths) const {
  const auto found = entries_.find(tenths);
  return found == entries_.end() ? nullptr : &found->second;
}

// Counts up from key 1 and stops at the first missing whole key, so keys 1, 2 and 4 give 2.
int MapPathTable::stageCount() const {
  int count = 0;
  while (findTenths((count + 1) * 10) != nullptr) ++count;
  return count;
}

std::optional<MapAvatarPlacement> avatarPlacement(const MapPathTable& table, int won) {
  if (won <= 0) {
    const MapPathEntry* first = table.findTenths(10);
    if (first == nullptr) return std::nullopt;
    return MapAvatarPlacement{first->first(), first->direction.front()};
  }
  // With 3 stages won the point comes from the end of key 3 and the facing from the start of key
  // 4, so both entries must exist.
  const MapPathEntry* reached = table.findTenths(won * 10);
  const MapPathEntry* next = table.findTenths((won + 1) * 10);
  if (reached == nullptr || next == nullptr) return std::nullopt;
  return MapAvatarPlacement{reached->last(), next->direction.front()};
}

int mapScrollOffsetFor(int x) {
  constexpr int kHalfView = 600;
  constexpr int kMaxScroll = 600;
  if (x <= kHalfView) return 0;
  if (x >= kHalfView + kMaxScroll) return -kMaxScroll;
  // Between the two limits the point lands in the middle of the view: 850 gives -250, and 850 -
  // 250 is 600.
  return -(x - kHalfView);
}

}  // namespace app
