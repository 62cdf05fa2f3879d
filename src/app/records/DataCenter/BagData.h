#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace app {

class DyDataManager;

// One bag entry.
struct ItemData {
  Define::Item_Type item_type = Define::Item_Type::ITEM;
  std::int64_t item_id = 0;
  std::int64_t number = 0;
  bool operator==(const ItemData&) const = default;
};

// What the player holds per item kind. Currencies (prop ids below 100 that name one) are
// fields of the player record and never bag entries; pets and treasures are counted from
// their own records.
class BagData {
 public:
  enum UseKind { TYPE_NORMAL = 1, TYPE_HEROUSE = 2 };
  static constexpr std::int64_t kBallExpItems[3] = {10003, 10004, 10005};

  struct State {
    std::map<Define::Item_Type, std::map<std::int64_t, ItemData>> stores;
    std::map<Define::Item_Type, std::set<std::int64_t>> new_data;
    bool operator==(const State&) const = default;
  };

  explicit BagData(DyDataManager& model) : model_(model) {}

  const State& state() const { return state_; }
  void reset() { state_ = State{}; }
  void clearNewData() { state_.new_data.clear(); }
  // An entry of the full item list at login: stored, not marked new.
  void addItem(const ItemData& item);
  const ItemData* getItem(Define::Item_Type kind, std::int64_t id) const;
  // The one write path of item changes: currencies go to the player record.
  void changeItem(Define::Item_Type kind, std::int64_t id, std::int64_t number);
  void setNormalItem(Define::Item_Type kind, std::int64_t id, std::int64_t number);
  std::int64_t itemNum(std::optional<std::int64_t> id, std::optional<Define::Item_Type> kind) const;
  bool isNewItem(Define::Item_Type kind, std::int64_t id) const;
  std::vector<ItemData> getItemByEffect(std::int64_t effect) const;
  void useProp(std::int64_t id, std::int64_t count, int useKind, std::int64_t target = 0) const;
  bool ishaveCompoundChip() const;
  bool isCanCompoundChip(std::int64_t petChipId) const;
  bool hasCompundChip(Define::Chip_Type chipType) const;
  double getupgradeBallExp(std::int64_t itemId) const;
  std::vector<std::int64_t> getAllupgradeBallID() const;
  double getAllupgradeBallExp() const;
  std::map<std::int64_t, int> getNullupgradeBallNumber() const;

  // Quick actions of the currency bar's "+" buttons and of the shortage prompts.
  void AddTL();
  void AddTLEx();
  void AddJL();
  void AddJLEx();
  void AddQSJ();

 private:
  void quickAction(std::int64_t itemId, int goodsId);
  void shortagePrompt(std::int64_t itemId, std::string_view group, std::string_view key);

  DyDataManager& model_;
  State state_;
};

// Chip lookups over st_chip.
class ChipData {
 public:
  explicit ChipData(const DyDataManager& model) : model_(model) {}
  Row hasTarget(std::int64_t targetId, Define::Chip_Type chipType) const;
  bool canCompound(std::int64_t targetId, Define::Chip_Type chipType) const;
  std::string getChipDesc(std::int64_t chipId) const;

 private:
  const DyDataManager& model_;
};

// Whether a piece of equipment can be composed now. Compose chains are followed with a guard,
// so a loop in the data answers false instead of running for ever.
class CompoundData {
 public:
  explicit CompoundData(const DyDataManager& model) : model_(model) {}
  bool canCompundEquip(std::int64_t equipId) const;

 private:
  bool canCompose(std::int64_t equipId, std::set<std::int64_t>& onPath) const;
  const DyDataManager& model_;
};

}  // namespace app
