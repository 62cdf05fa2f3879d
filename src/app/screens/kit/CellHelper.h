#pragma once

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/Table.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct RewardInfo;

// What a kind and a static id show in a cell: the static row (empty when no table takes the
// kind), the icon ("" then), and the quality frame and background.
struct FrameRecord {
  Row cfg;
  std::string type_icon;
  std::string quality_icon;
  std::string quality_bg;
  int quality = 5;
};

// Fills the square item cell (layout "ItemIcon") that every screen uses for one thing the
// player can own or win. Stateless: every call works on the node map of one cell, and each
// setter overwrites only the nodes it owns, so a reused cell keeps its marks until changed.
class CellHelper {
 public:
  static constexpr const char* kLayout = "ItemIcon";

  static UiMap createOneCell();
  static UiMap initWithNode(const engine::NodePtr& node);
  static void innerInit(UiMap& cell);

  static FrameRecord frameReward(int kind, std::int64_t itemId);
  static std::string getChipIcon(std::int64_t chipId);

  // The general cell; `number` is written unchanged ("" shows no amount). With tips a tap on the
  // icon opens the item information popup.
  static FrameRecord setCell(UiMap& cell, int kind, std::int64_t itemId, const std::string& number,
                             bool isShowTips = false);
  static FrameRecord setCell(UiMap& cell, int kind, std::int64_t itemId, std::int64_t number,
                             bool isShowTips = false) {
    return setCell(cell, kind, itemId, std::to_string(number), isShowTips);
  }
  static void setCellData(UiMap& cell, std::int64_t itemId, Define::Item_Type kind, const std::string& number);
  static void setReward(UiMap& cell, const RewardInfo& reward, bool isShowTips = false);
  static void setEquip(UiMap& cell, std::int64_t equipId);

  // Bag, treasure and pet cells with optional taps (where to get, information); null empties.
  // With `returnId`, the where-to-get popup of a tap leads its stages back to that page.
  static void setdata(UiMap& cell, const ItemData* data, bool isGoto = false, bool isShowTips = false,
                      std::optional<int> returnId = std::nullopt);
  static void setBaojudata(UiMap& cell, std::optional<std::int64_t> treasureUid, bool isGoto = false,
                           bool isShowTips = false);
  static FrameRecord setBaojuCell(UiMap& cell, std::int64_t treasureUid);
  static FrameRecord setBaojuStaticCell(UiMap& cell, std::int64_t treasureId);
  static void setPetdata(UiMap& cell, std::optional<std::int64_t> petId, bool isGoto = false, bool isShowTips = false);
  static FrameRecord setPetCell(UiMap& cell, std::int64_t petId);
  static void setTitle(UiMap& cell, std::int64_t titleId);

  // Counters: held over needed, red while short.
  static void setNeedItem(UiMap& cell, int kind, std::int64_t itemId, std::int64_t need, std::int64_t own);
  static void setEquipCompound(UiMap& cell, std::int64_t id, std::int64_t cur, std::int64_t total, bool isChip);

  static void setMask(UiMap& cell, bool show);
  static void setRedDot(UiMap& cell, bool show);
  static void setClick(UiMap& cell);
  static bool getCellIsSele(UiMap& cell);
  static void setSeleSell(UiMap& cell, bool show);
  static void showNewImg(UiMap& cell, bool show);

  // The lineup mark of a pet: battle, reinforcement or bond; "" for none.
  static std::string lineupMark(std::int64_t petId);

 private:
  static void fillEmpty(UiMap& cell, bool hideFrame);
  static void loadPictures(UiMap& cell, const FrameRecord& record);
};

}  // namespace app
