#pragma once

#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <optional>

namespace app {

// Draws pet heads into cells: the head cell ("touxiang"), the large pet panel of the growth
// tabs, the lineup-slot cell ("buzhentu/head") and the advance head ("HeadUI"). Stateless: a
// cell's state is the visibility and place of its widgets, and each call sets only the widgets
// it names, so a reused cell is refilled by one call of its kind. Pet ids are unique ids unless
// the parameter says static id.
class HeadUIHelper {
 public:
  static constexpr const char* kHeadLayout = "touxiang";
  static constexpr const char* kMoveLayout = "buzhentu/head";
  static constexpr const char* kBattleMark = "UI/gonggong/a41.png";
  static constexpr const char* kBackupMark = "UI/gonggong/a42.png";
  static constexpr const char* kBondMark = "UI/gonggong/a43.png";
  static constexpr const char* kPlainHeadFrame = "UI/cw_zhujiemian/head_kuang.png";

  // Head cell.
  static UiMap createOneCell();
  static UiMap initWithNode(const engine::NodePtr& node);
  static void innerInit(UiMap& cell);
  static void setCell(UiMap& cell, std::optional<std::int64_t> petId, bool isSele = false,
                      bool isReinforcements = false, bool isShowTips = false);
  static void setCellName(UiMap& cell, std::int64_t petId);
  static void setStaticCell(UiMap& cell, std::int64_t staticId, bool isshowName = false,
                            std::optional<int> zhufu = std::nullopt);
  static void setStaticHeadFrame(UiMap& cell, std::optional<std::int64_t> frameId);
  static void setStaticCellWenhao(UiMap& cell, bool isShow);
  static void setNewIcon(UiMap& cell, bool isShow);
  static void setOpenLvCell(UiMap& cell, int level);
  static void setCellEx(UiMap& cell, std::int64_t staticId, bool isBattle = false);
  static void setChipCell(UiMap& cell, std::optional<std::int64_t> chipId, bool isShowTips = false);
  static void setClick(UiMap& cell);
  static void setSele(UiMap& cell, bool isSele);
  static bool getSele(const UiMap& cell);
  static void setHead(UiMap& cell, std::optional<std::int64_t> petId);
  static void setMainHeadCell(UiMap& cell, int iconId);
  static void setMainHead(UiMap& cell, bool isUseQuality = false);

  // Large pet panel.
  static UiMap initWithBigNode(const engine::NodePtr& node);
  static void setBigCell(UiMap& cell, std::optional<std::int64_t> petId);

  // Lineup-slot cell.
  static UiMap createOneMoveCell();
  static UiMap initWithMoveNode(const engine::NodePtr& node, int quality, bool isShow);
  static UiMap initWithMoveNodeMin(const engine::NodePtr& node, int quality);
  static void setMoveBK(UiMap& cell, int quality, bool smallForm = false);
  static void isShowMask(UiMap& cell, bool isShow);
  static void isShowMaskCell(UiMap& cell, bool isShow);
  static void setMoveCell(UiMap& cell, std::optional<std::int64_t> petId, bool isSele, bool isReinforcements);
  static void setMoveCellMin(UiMap& cell, std::optional<std::int64_t> petId, bool isSele);
  static void setMoveCellRed(UiMap& cell, std::optional<std::int64_t> petId);
  static void setMoveHead(UiMap& cell, std::optional<std::int64_t> petId);
  static void setMoveSele(UiMap& cell, bool isSele);
  static void setMoveShowAdd(UiMap& cell, bool isShow);
  static bool setMoveIsOpen(UiMap& cell, bool isShow, int position);
  static bool setIsOpen(UiMap& cell, bool isShow, int position);

  // Advance head: band (1 white ... 7 gold, no upper cap) and step within the band.
  static int getUpIndex(int advance);
  static int getDownIndex(int advance);
  static void setHero(engine::Node& node, std::optional<std::int64_t> staticId, std::optional<int> advance,
                      std::optional<bool> select, std::optional<bool> isBattle = std::nullopt);
  static void setHeroWithStar(engine::Node& node, std::int64_t staticId, std::optional<int> advance, int star,
                              std::optional<bool> select, std::optional<bool> isBattle = std::nullopt);
  static void setRoleHeadIcon(engine::Node& node, std::optional<int> iconId, std::optional<int> advance,
                              std::optional<bool> select);
  // The earlier screens' master head: the st_master row's icon as a head picture, white band;
  // without an id the head is cleared.
  static void setMaster(engine::Node& node, std::optional<std::int64_t> masterId = std::nullopt,
                        std::optional<bool> select = std::nullopt);

 private:
  static void showMarkOfStatic(UiMap& cell, std::int64_t staticId, bool battleOnly);
  static void setBorders(engine::Node& node, std::optional<int> advance, std::optional<bool> select);
  static bool lockSlot(UiMap& cell, const char* text, bool isShow, int position);
};

}  // namespace app
