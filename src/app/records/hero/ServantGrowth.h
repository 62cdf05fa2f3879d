#pragma once

#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <string>

namespace app {

class ConfigData;
class DyDataManager;
class HeroData;

// The rules of a servant's treasure, breakthrough, talents, runes and skills that the detail
// layer's tabs and the local server's answers must agree on. Rows are empty when the table
// lacks them; every rule then answers "nothing to do" rather than reading a missing row.
namespace ServantGrowth {

// Treasure. The servant's treasure is the first st_treasure row owned by it.
Row servantTreasure(const ConfigData& config, std::int64_t servantId);
// The strengthen level a player level allows: floor(level / 10) x 10.
int strengthenCap(int playerLevel);
// The st_treasure_refine row whose costs the next refine pays: the current level, 19 at the top.
Row refineCostRow(const ConfigData& config, int refineLevel);
// A worn treasure that can be refined now: player level 28, below refine 20, the stones and
// the spare copies of its cost row held.
bool canRefineTreasure(const ConfigData& config, const DyDataManager& model, const HeroData& servant);
std::int64_t refineStoneId(const ConfigData& config);
// The treasure point of the information tab: the servant's treasure can be worn (a copy held,
// none worn) or refined.
bool treasureRedPoint(const ConfigData& config, const DyDataManager& model, const HeroData& servant);

// Breakthrough, by breach level L (0 to 5) and steps t (0 to 10) taken in it. The current row
// is none at (0, 0), the level's promotion row (L - 1, 10) at t = 0, else (L, t); the next is
// none at (5, 10), the promotion (L + 1, 0) at t = 10, else (L, t + 1).
Row currentBreach(const ConfigData& config, int level, int steps);
Row nextBreach(const ConfigData& config, int level, int steps);

// Talents. Special i (1 to 4) is active in form "a" (bit 2i - 1) or "b" (bit 2i), or locked.
enum class GiftForm { Locked, Attack, Defence };
GiftForm giftForm(int specialChange, int index);
// The bit of form `type` (1 attack, 2 defence) of special `index`.
int giftBit(int index, int type);

// Runes 1 to 4 are small, 5 the core rune.
int runeId(const ConfigData& config, std::int64_t servantId, int pos);
int runeCap(const HeroData& servant, int pos);
int runeLevel(const HeroData& servant, int pos);
std::int64_t runeExp(const HeroData& servant, int pos);
// A gem feeds five times its experience when its critical level (param2) reaches the rune's
// level, or five times that level for the core rune.
bool isCriticalFeed(std::int64_t gemCriticalLevel, int runeLevel, int pos);
int runeExpPercent(std::int64_t exp, std::int64_t barExp);

// Skills of slots 1 to 4 (st_hero skill1 to skill4). Slot 1 is learnt from the start, slots 2
// to 4 from advance 2, 4 and 8 at level 1; a level above 0 that the server sent wins.
int skillLevel(const HeroData& servant, int slot);
// The servant level the next skill level asks, and the gold it costs (st_learn: the first
// level's need plus one interval per level held).
int skillNextLearnLevel(const Row& learn, int level);
std::int64_t skillLearnGold(const Row& learn, int level);
// The skill point of the information tab: a learnt skill whose next level the servant's level
// and the player's gold allow.
bool skillRedPoint(const ConfigData& config, const DyDataManager& model, const HeroData& servant);
// The slot whose st_hero column holds the skill; 0 when none does.
int skillSlot(const ConfigData& config, std::int64_t servantId, std::int64_t skillId);

}  // namespace ServantGrowth

}  // namespace app
