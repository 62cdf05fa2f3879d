/*
 * Keeps the test bench's records by slot and converts them between typed editor text, the saved
 * JSON and the fighters a battle takes. Text becomes a number or stays text in typed(), and
 * numberField() accepts either form when a value is read back. The list from slots() drives
 * saving, the key check on loading and the order of fighters in side(). Edited records enter
 * through set(), which may empty the slot instead, while fromText() files its records directly.
 */
#include "app/application/views/BattleBench.h"

#include "app/records/DataCenter/Define.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace app {

namespace {

// The whole text has to be consumed: "12.5" gives 12.5, while "12a" stops before the letter and
// gives nothing, as do an empty text and a value out of range. The parsing does not depend on the
// locale, so the decimal mark is a point everywhere.
std::optional<double> numberOf(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A number stored as text, such as "35", still counts, so callers need not care which form the
// record holds.
std::optional<double> numberField(const BattleBench::Record& record, const char* field) {
  auto it = record.find(field);
  if (it == record.end()) return std::nullopt;
  if (auto* number = std::get_if<double>(&it->second)) return *number;
  return numberOf(std::get<std::string>(it->second));
}

// A stored number counts as text too, so an id of 0 is still an id; only a missing or empty value
// fails.
bool hasText(const BattleBench::Record& record, const char* field) {
  auto it = record.find(field);
  if (it == record.end()) return false;
  if (auto* text = std::get_if<std::string>(&it->second)) return !text->empty();
  return true;
}

}  // namespace

// fromText() accepts only the keys of these slots, so a slot missing here could be neither saved
// nor loaded.
const std::vector<int>& BattleBench::slots() {
  static const std::vector<int> order{1, 2, 3, 4, 5, 6, kOurMaster, 11, 12, 13, 14, 15, 16, kPeerMaster};
  return order;
}

std::string BattleBench::keyOf(int slot) {
  if (slot == kOurMaster) return "our_master";
  if (slot == kPeerMaster) return "peer_master";
  return std::to_string(slot);
}

BattleBench::Value BattleBench::typed(const std::string& field, const std::string& text) {
  // A skills entry of "101" would otherwise turn into the number 101 and come back with another
  // type.
  if (field == "skills") return text;
  if (auto number = numberOf(text)) return *number;
  return text;
}

const BattleBench::Record* BattleBench::record(int slot) const {
  auto it = records_.find(slot);
  return it == records_.end() ? nullptr : &it->second;
}

void BattleBench::set(int slot, Record record) {
  // The two kinds of slot are tested differently: a fighter's id may be any non-empty text, but a
  // master's id must read as a number.
  bool keep = isMasterSlot(slot) ? numberField(record, "masterid").has_value() : hasText(record, "id");
  if (keep) {
    records_[slot] = std::move(record);
  } else {
    // Confirming an editor with its id cleared is thus the way to remove an entry; erasing a slot
    // that is already empty does nothing.
    records_.erase(slot);
  }
}

std::string BattleBench::toText() const {
  // An array of pairs keeps the slot order, which a JSON object with sorted keys would not: "11"
  // would come before "2".
  nlohmann::json pairs = nlohmann::json::array();
  for (int slot : slots()) {
    const Record* entry = record(slot);
    if (!entry) continue;
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, value] : *entry) {
      if (auto* number = std::get_if<double>(&value)) {
        fields[name] = *number;
      } else {
        fields[name] = std::get<std::string>(value);
      }
    }
    pairs.push_back(nlohmann::json::array({keyOf(slot), fields}));
  }
  return pairs.dump(1);
}

// The bench is built in a local object and returned only when every entry has passed, so a bad
// entry never yields a half-filled bench. The error text is written on failure only, and a null
// pointer is accepted for it.
std::optional<BattleBench> BattleBench::fromText(const std::string& text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<BattleBench> {
    if (error) *error = why;
    return std::nullopt;
  };
  // With exceptions switched off, malformed text gives a discarded value, which the next line
  // tests.
  nlohmann::json pairs = nlohmann::json::parse(text, nullptr, false);
  if (pairs.is_discarded() || !pairs.is_array()) return fail("not a JSON list");
  BattleBench bench;
  for (const auto& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_object()) {
      return fail("an entry is not a [key, record] pair");
    }
    const std::string key = pair[0].get<std::string>();
    // Zero can mark "not found" because no slot has that number.
    int slot = 0;
    for (int candidate : slots()) {
      if (keyOf(candidate) == key) slot = candidate;
    }
    if (slot == 0) return fail("unknown slot key " + key);
    Record record;
    for (const auto& [name, value] : pair[1].items()) {
      if (value.is_number()) {
        record[name] = value.get<double>();
      } else if (value.is_string()) {
        record[name] = value.get<std::string>();
      } else {
        return fail("field " + name + " of " + key + " is neither a number nor a text");
      }
    }
    // If a key occurs twice, the later record replaces the earlier one whole.
    bench.records_[slot] = std::move(record);
  }
  return bench;
}

// The record supplies only the id, level, three skills and position; the other fields an editor
// may have saved, such as hp or speed, do not reach the fighter. A field that is missing or not
// numeric leaves the default of HeroRecord in place.
fight::HeroRecord BattleBench::fighter(const Record& record, int slot) {
  namespace kind = Define::Attr_Type;
  fight::HeroRecord hero;
  hero.attr[kind::ATTACK] = 100;
  hero.attr[kind::DEFENSE] = 100;
  hero.attr[kind::HP] = 99999999;
  hero.attr[kind::ATTACK_BONUS] = 100;
  hero.attr[kind::DEFENSE_BONUS] = 100;
  hero.attr[kind::HP_BONUS] = 100;
  hero.attr[kind::ANGER] = 1000;
  hero.attr[kind::HIT_PBY] = 1000;
  hero.attr[kind::CRIT_DAMAGE] = 500;
  hero.attr[kind::TREATMENT_PBY] = 1000;
  if (auto id = numberField(record, "id")) hero.hero_id = static_cast<int>(*id);
  if (auto level = numberField(record, "level")) hero.level = *level;
  hero.cur_anger = 1;
  hero.cur_hp = 999999999;
  hero.partner_id = 0;
  hero.career = 1;
  hero.special = std::vector<int>{};
  if (auto skill = numberField(record, "normal_skill")) hero.normal_skill = static_cast<int>(*skill);
  if (auto skill = numberField(record, "anger_skill")) hero.anger_skill = static_cast<int>(*skill);
  if (auto skill = numberField(record, "morlball_skill")) hero.morlball_skill = static_cast<int>(*skill);
  int pos = static_cast<int>(numberField(record, "pos").value_or(slot));
  // Both sides count their positions from 1, so the opponent's 13 becomes 3 while our 3 stays 3.
  // The record's own pos wins over the slot it is filed under.
  hero.id = pos > 10 ? pos - 10 : pos;
  return hero;
}

std::vector<fight::HeroRecord> BattleBench::side(bool ours) const {
  std::vector<fight::HeroRecord> fighters;
  for (int slot : slots()) {
    // Masters have to be ruled out first: our master's slot 7 is above 6 and would otherwise be
    // taken for one of the opponent's fighters.
    if (isMasterSlot(slot) || (slot <= 6) != ours) continue;
    if (const Record* entry = record(slot)) fighters.push_back(fighter(*entry, slot));
  }
  return fighters;
}

}  // namespace app
