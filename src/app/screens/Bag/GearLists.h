#pragma once

#include "app/records/DataCenter/ServerRecords.h"

#include "engine/base/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class DyDataManager;
class TeamFormationData;

// The rules of the equipment and treasure lists, apart from their screens.
namespace gear_list {

inline constexpr int kColumns = 6;
inline constexpr int kBattleSlots = 6;

// One piece of equipment of a battle slot: the piece as the slot holds it and the slot's position.
struct EquipItem {
  EquipEntry data;
  int position = 0;
  bool operator==(const EquipItem&) const = default;
};

// The pieces of the six battle slots, slots by position, each slot's pieces as it lists them.
std::vector<EquipItem> equipItems(const TeamFormationData& team);
// The entry selected on entering: on the return from a growth screen the piece at place
// (slot − 1) × 4 + type, counted from 1, or the first when that is beyond the list.
std::size_t equipStartIndex(std::size_t count, bool returning, int selePet, int seleEquip);

// Every treasure by unique id: worn first by the wearer's position, then quality high to low,
// then kind (exp, attack, defence), then static id.
std::vector<std::int64_t> baojuSort(const DyDataManager& model);
// The treasure selected on entering: the one the growth screen worked on, else the first.
std::size_t treasureStartIndex(const std::vector<std::int64_t>& ids, bool returning, std::optional<int> data);
// Whether the growth screens take the treasure (not an exp treasure).
bool isCanGoTo(const DyDataManager& model, std::optional<std::int64_t> treasureUid);

// The grid: six a row, 106 px apart, rows 110 px apart; the content is at least 417 px high.
float gridHeight(std::size_t count);
// Centre of cell `index` (from 0) in the content, whose height is `height`.
engine::Vec2 gridCell(std::size_t index, float height);

// The equipment name of (type, wake-up level) followed by the grade's suffix.
std::string equipName(const DyDataManager& model, const EquipEntry& piece);
int equipQuality(const DyDataManager& model, const EquipEntry& piece);
// "attribute:value" of the piece's grade at its enhance level.
std::string equipAttrLine(const DyDataManager& model, const EquipEntry& piece);
// Who wears what the slot at `position` holds: the pet's name, the player's for the main pet;
// empty for a slot without a pet.
std::string wearerName(const DyDataManager& model, int position);
// How many treasures the bag holds at the current VIP level.
std::int64_t treasureCapacity(const DyDataManager& model);

}  // namespace gear_list
}  // namespace app
