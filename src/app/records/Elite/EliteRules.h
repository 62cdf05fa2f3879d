#pragma once

#include <vector>

namespace app {

class ConfigData;
class DyTollgate;

// The decisions of the elite screens, read from the stage store and the stage table: where the carousel starts, what
// a chapter's card shows, which rows the chapter popup lists and what each row shows and does.
namespace elite {

struct CarouselStart {
  int usable = 1;   // the highest chapter index the player may enter
  int current = 1;  // the chapter in the middle
};
// The highest open elite chapter (index 1 when none is open yet, as for a player below the first
// chapter's level), capped at `maxChapters`; a battle just fought on an elite or hidden stage
// puts that stage's chapter in the middle.
CarouselStart carouselStart(const DyTollgate& tollgate, const ConfigData& config, int maxChapters);

struct CardLook {
  bool empty = true;    // no chapter at this index
  bool locked = false;  // the chapter after the last open one
  int stars = 0;
  int need = 0;          // need_star_1, the stars the chapter shows as its whole
  bool counting = false;  // the "stars/need" count
  bool perfect = false;
  bool redMark = false;   // a stage chest or the star chest can be claimed
  bool hiddenBadge = false;
};
CardLook cardLook(const DyTollgate& tollgate, int index, int usable, int maxChapters);

// The stages listed for a chapter: the first stage of each lair; the hidden fifth only once the
// fourth stage is won.
std::vector<int> shownStages(const DyTollgate& tollgate, int chapter);

enum class RowTap { None, FinishedToast, EliteDialog, HiddenDialog };
struct RowLook {
  int stars = 0;  // stars drawn (never on the hidden row)
  bool open = false;
  bool grey = false;
  bool chest = false;   // a claimable stage chest
  bool marker = false;  // the player's current elite stage (or the stage before a hidden one)
  RowTap tap = RowTap::None;
};
// Row `row` (1 to 5) of stage `stage`; `hiddenOpen` is the chapter's hidden stage open and unwon
// as it was when the popup was built.
RowLook rowLook(const DyTollgate& tollgate, const ConfigData& config, int row, int stage, bool hiddenOpen);

}  // namespace elite
}  // namespace app
