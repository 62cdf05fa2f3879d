#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct EquipEntry;
struct MorlballInfo;
struct TreasureRecord;

// Draws a pet's gear into cells: the small equipment, treasure and ball cells ("buzhentu/equip",
// "buzhentu/baoju", "buzhentu/JLQ"), the large panels of the growth tabs and the bond forms
// (suffix _YF) filled from plain values. Stateless, like the other cell helpers.
class EquipUIHelper {
 public:
  static UiMap createOneCell(Define::Item_Type kind);
  static UiMap initWithNode(const engine::NodePtr& node);
  static UiMap initWithBigNode(const engine::NodePtr& node);
  static void innerInit(UiMap& cell);
  static void setCell(UiMap& cell, Define::Item_Type kind, const void* record);
  static void setMask(UiMap& cell, bool isShow);
  static void setSelect(UiMap& cell, bool isSelect);

  // `isNotShowRed` given (true or false) suppresses the red dot.
  static void setEquipCell(UiMap& cell, const EquipEntry* entry, std::optional<bool> isNotShowRed = std::nullopt);
  static void setEquipCell_YF(UiMap& cell, int equipType, int level, int grade, int wakeupLevel);
  static void setEquipBigCell(UiMap& cell, const EquipEntry* entry, bool isTwoIcon = false);
  static void setBallBigCell(UiMap& cell, const MorlballInfo* ball);
  // a mod b, with 0 given as b.
  static int floor(int a, int b);
  static void setBaojuCell(UiMap& cell, const TreasureRecord* treasure);
  static void setBaojuStaticCell(UiMap& cell, std::int64_t treasureId);
  static void setBaojuJiBan(UiMap& cell, bool isShow);
  static void setBaojuCell_YF(UiMap& cell, int level, std::int64_t treasureId, bool isGoto = false);
  static void setBallCell_YF(UiMap& cell, int level, std::int64_t ballId, bool isGoto = false);
  static void setBaojuBigCell(UiMap& cell, const TreasureRecord* treasure);
  static std::string getTypeDes(int treasureType);
  static void setJLQCell(UiMap& cell, const MorlballInfo* ball);
  static void setJLQCellItem(UiMap& cell, std::int64_t ballId, bool isShowTips = false);
  static std::string getEquipTypeDec(int equipType);

  // The wake-up marks of a level: how many show and the picture of the level's range.
  static int wakeMarkCount(int wakeupLevel);
  static std::string wakeMarkImage(int wakeupLevel, bool large);
  static void showWakeMarks(UiMap& cell, const char* format, int wakeupLevel, bool large);
  static void placeWakeMarks(UiMap& cell, const char* format, int wakeupLevel, float centreX, float y, float step);

 private:
  static void drawEquip(UiMap& cell, int equipType, int level, int grade, int wakeupLevel, bool bondForm);
  static void drawTreasureFrame(UiMap& cell, const std::string& picture, int quality);
  static void drawBondForm(UiMap& cell, int level, const std::string& picture, int quality, std::int64_t id,
                           Define::Item_Type kind, bool isGoto);
};

}  // namespace app
