#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <string>

namespace app {

class ConfigData;
class DyHero;

// Limits, joint levels and lookups by id that many screens share. All read the static tables,
// which must be loaded (they load at login).
class StrengthenRules {
 public:
  StrengthenRules(const ConfigData& config, int playerLevel) : config_(config), playerLevel_(playerLevel) {}

  int PlayerLevelMax() const;
  int MaxChapter() const;
  int MaxChapterE() const;

  int getLVLimit(Define::streng_type type) const;
  static int getJointLV(Define::streng_type type, int level);
  int getJointLVLimit(Define::streng_type type) const;
  std::string getstrengDes(Define::streng_type type, int level) const;
  std::string getstrengDesNext(Define::streng_type type, int level) const;
  bool openRedLv() const { return playerLevel_ >= 8; }

  // Rows by pet unique id (through the owned pet's static id), by monster group, by static id.
  Row PetIDtoCfg(const DyHero& pets, std::int64_t uniqueId) const;
  std::int64_t PetIDtoIconID(const DyHero& pets, std::int64_t uniqueId) const;
  Row MGIDtoCfg(std::int64_t monsterGroupId) const;
  bool isMainUser(std::int64_t heroConfigId) const;

  bool isOneToMultiProp(std::int64_t itemId, Define::Item_Type type) const;
  static bool isItemProp(Define::Item_Type type) { return type == Define::Item_Type::ITEM || type == Define::Item_Type::EQUIP_UP; }

 private:
  int constInt(const char* key) const;
  std::string enhanceMasterDes(Define::streng_type type, int jointLevel) const;

  const ConfigData& config_;
  int playerLevel_;
};

}  // namespace app
