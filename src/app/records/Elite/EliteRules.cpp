/*
 * Turns reads of the stage store and the st_tollgate table into small plain structs. The usable
 * index from carouselStart is the value cardLook compares a card's index with to find the locked
 * one. For the popup, shownStages gives the list and rowLook judges one stage by its row number,
 * treating row 5 as the hidden one.
 */
#include "app/records/Elite/EliteRules.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Tollgate/DyTollgate.h"

#include <algorithm>

namespace app::elite {

namespace {

constexpr int kElite = 2;
constexpr int kHiddenElite = 3;
constexpr int kHiddenRow = 5;

int stageType(const ConfigData& config, int stage) {
  return config.row("st_tollgate", stage).whole("tollgate_type");
}

}  // namespace

CarouselStart carouselStart(const DyTollgate& tollgate, const ConfigData& config, int maxChapters) {
  // At least 1, so that the lower bound of both clamps never exceeds the upper one, which
  // std::clamp requires.
  const int top = std::max(1, maxChapters);
  const int furthest = tollgate.getCurtEliteChapter();
  CarouselStart start;
  start.usable = std::clamp(furthest != 0 ? DyTollgate::getChapterEliteIndex(furthest) : 1, 1, top);
  start.current = start.usable;
  const int fought = tollgate.current_tollgate_id;
  const int type = fought != 0 ? stageType(config, fought) : 0;
  if (type == kElite || type == kHiddenElite)
    if (const auto chapter = tollgate.tollgateToChapterId(fought))
      start.current = std::clamp(DyTollgate::getChapterEliteIndex(*chapter), 1, top);
  return start;
}

CardLook cardLook(const DyTollgate& tollgate, int index, int usable, int maxChapters) {
  CardLook look;
  if (index <= 0 || index > maxChapters) return look;
  const int chapter = DyTollgate::IndexToChapterEliteID(index);
  look.empty = false;
  // Only one card is ever locked: with `usable` 3 it is index 4, and index 5 is not.
  look.locked = index == usable + 1;
  look.stars = tollgate.getChapterStarNum(chapter);
  look.need = tollgate.getEliteChapterMaxStar(chapter);
  look.counting = look.stars < look.need && !look.locked;
  // Without the `need > 0` test a chapter that asks for no stars would count as perfect at 0 of 0.
  look.perfect = look.need > 0 && look.stars >= look.need;
  look.redMark = tollgate.haveTreasureChest(chapter) || tollgate.haveStarChestEx(chapter);
  look.hiddenBadge = tollgate.haveHiddenTollgate(chapter);
  return look;
}

std::vector<int> shownStages(const DyTollgate& tollgate, int chapter) {
  std::vector<int> stages = tollgate.getTollgateAll(chapter);
  // The size test also makes index 3, the fourth stage, valid to read.
  if (stages.size() == kHiddenRow && tollgate.getTollgateStarNum(stages[kHiddenRow - 2]) == 0) stages.pop_back();
  return stages;
}

RowLook rowLook(const DyTollgate& tollgate, const ConfigData& config, int row, int stage, bool hiddenOpen) {
  RowLook look;
  const bool hiddenRow = row == kHiddenRow;
  const int stars = tollgate.getTollgateStarNum(stage);
  look.stars = hiddenRow ? 0 : std::min(stars, 3);
  look.open = tollgate.canEnterTollgate(stage);
  // A beaten hidden stage turns grey even while it can still be entered.
  look.grey = !look.open || (hiddenRow && stars > 0);
  look.chest = tollgate.getOtherBoxState(stage) == DyTollgate::BOX_CAN_GET;
  const int current = tollgate.getCurtTollgate(true);
  // A hidden stage hands its marker to the stage named in its pre_tollgate_id, so the marker lands
  // on that row.
  const int marked = current != 0 && tollgate.isHideTollgate(current)
                         ? config.row("st_tollgate", current).whole("pre_tollgate_id")
                         : current;
  look.marker = marked != 0 && marked == stage;
  if (look.open) look.tap = !hiddenRow ? RowTap::EliteDialog : hiddenOpen ? RowTap::HiddenDialog : RowTap::FinishedToast;
  return look;
}

}  // namespace app::elite
