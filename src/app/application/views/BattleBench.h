#pragma once

#include "fight/HeroRecord.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// The battle test bench: up to fourteen records by slot (our fighters 1-6, our master 7, the
// opponent's fighters 11-16, its master 17), each a set of named values that keep their type
// (a number or a text). The bench file is plain data: a JSON array of [key, record] pairs in
// slot order, keys "1".."6", "our_master", "11".."16", "peer_master".
class BattleBench {
 public:
  using Value = std::variant<double, std::string>;
  using Record = std::map<std::string, Value>;
  static constexpr int kOurMaster = 7;
  static constexpr int kPeerMaster = 17;
  static constexpr const char* kFileName = "res/data/herodatamap";

  static const std::vector<int>& slots();
  static std::string keyOf(int slot);
  static bool isMasterSlot(int slot) { return slot == kOurMaster || slot == kPeerMaster; }
  // The value of a typed text: `skills` always stays text; any other field is a number when the
  // whole text reads as one.
  static Value typed(const std::string& field, const std::string& text);

  const std::map<int, Record>& records() const { return records_; }
  const Record* record(int slot) const;
  // An editor's confirm: a fighter without an id, or a master whose id is not a number, empties
  // the slot.
  void set(int slot, Record record);
  bool empty() const { return records_.empty(); }

  std::string toText() const;
  // Nothing (and the reason) for text that is not a bench: not JSON, not a list of pairs, an
  // unknown key or a value that is neither a number nor a text.
  static std::optional<BattleBench> fromText(const std::string& text, std::string* error);

  // The fighters of both sides as the battle takes them, in slot order: the fixed attributes
  // (HP 99999999), level and pet id from the record, the skill ids the record holds.
  std::vector<fight::HeroRecord> side(bool ours) const;
  static fight::HeroRecord fighter(const Record& record, int slot);

 private:
  std::map<int, Record> records_;
};

}  // namespace app
