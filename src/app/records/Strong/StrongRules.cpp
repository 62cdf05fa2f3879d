/*
 * Decides which growth kinds the guide shows for a battle position, how far each has come and
 * where its card leads. The kind number from 1 to 10 ties the functions together, and isCanShow
 * filters the list kindsShown builds. currentValue and jumpOf share the same helpers, so the
 * figure on an equipment card and the place it opens come from the same weakest piece. The
 * remaining functions turn figures into bars and card positions.
 */
#include "app/records/Strong/StrongRules.h"

#include <algorithm>

namespace app::strong {

namespace {
// Navigation ids of the growth screens, by kind.
constexpr int kNavigation[kKinds + 1] = {0, 18, 19, 20, 10, 11, 13, 15, 14, 16, 21};
constexpr int kPetLevelUp = 6;

int equipValue(int kind, const EquipEntry& e) { return kind == 1 ? e.level : kind == 2 ? e.grade : e.wakeup_level; }

// The smallest value over the slot's equipment and the type of the first entry holding it.
std::pair<int, int> equipMin(int kind, const Slot& slot) {
  int least = kNoEquipment, type = 1;
  for (const EquipEntry& e : slot.equips) {
    // The strict comparison keeps the first of equal pieces: levels 30, 20, 20 give 20 with the
    // second entry's type. With no equipment the result stays at kNoEquipment and type 1.
    if (equipValue(kind, e) < least) {
      least = equipValue(kind, e);
      type = e.equip_type;
    }
  }
  return {least, type};
}

int treasureValue(int kind, const Slot::Treasure& t) { return kind == 4 ? t.level : t.refine; }
}  // namespace

// The player's own character has every kind but pet level-up. Other pets have kinds 1 to 6 at any
// quality and 7 to 10 only from quality 4.
bool isCanShow(int kind, const Slot& slot) {
  if (kind < 1 || kind > kKinds) return false;
  if (slot.ownCharacter) return kind != kPetLevelUp;
  return kind < 7 || slot.quality > 3;
}

std::vector<int> kindsShown(int recommend1, int recommend2, const Slot& slot) {
  std::vector<int> kinds;
  for (int kind : {recommend1, recommend2})
    if (isCanShow(kind, slot)) kinds.push_back(kind);
  for (int kind = 1; kind <= kKinds; ++kind)
    if (kind != recommend1 && kind != recommend2 && isCanShow(kind, slot)) kinds.push_back(kind);
  return kinds;
}

int currentValue(int kind, const Slot& slot) {
  switch (kind) {
    case 1:
    case 2:
    case 3: return equipMin(kind, slot).first;
    case 4:
    case 5:
      // Both treasures are needed for a value; otherwise the weaker of the two counts.
      if (!slot.attack || !slot.defence) return 0;
      return std::min(treasureValue(kind, *slot.attack), treasureValue(kind, *slot.defence));
    case 6: return slot.level;
    case 7: return slot.breakup;
    case 8: return slot.bloodline;
    case 9: return slot.ballLevel;
    case 10: return slot.ballWakeup;
    default: return 0;
  }
}

Jump jumpOf(int kind, const Slot& slot) {
  if (kind < 1 || kind > kKinds) return {};
  Jump jump{kNavigation[kind]};
  if (kind <= 3) jump.data = equipMin(kind, slot).second;
  if (kind == 4 || kind == 5) {
    if (!slot.attack || !slot.defence) return {0, std::nullopt, true};
    // A tie goes to the attack treasure: attack 30 and defence 25 give 2, equal values give 1.
    jump.data = treasureValue(kind, *slot.defence) < treasureValue(kind, *slot.attack) ? 2 : 1;
  }
  return jump;
}

float cardPercent(int current, int target) {
  if (target <= 0) return 0;
  if (current > target) return 100;
  return static_cast<float>(current) * 100.f / static_cast<float>(target);
}

float powerPercent(double power, double maxPower) {
  // This branch also keeps a maximum of 0 out of the division; any positive power then fills the
  // bar.
  if (maxPower <= 0 || power > maxPower) return power > 0 ? 100.f : 0.f;
  return static_cast<float>(power * 100 / maxPower);
}

// Heights count down from the top of the scroll area. Card 4 at inner height 552 is in the second
// column and row, at x 375 and y 345.
Place cardPlace(int i, float inner) {
  return {kCardPitch * static_cast<float>(i % kPerRow) + kCardPitch / 2,
          inner - kRowHeight * static_cast<float>(i / kPerRow) - kRowHeight / 2};
}

// Ten kinds at three per row need four rows, hence 552 once more than nine cards are shown.
float innerHeight(int cards, float visibleHeight) { return cards > kCardsInView ? 3 * kRowHeight + kRowHeight : visibleHeight; }

std::string iconOf(int kind) {
  const char* name = kind <= 3 ? "zhuangbei" : kind <= 5 ? "baoju" : kind <= 8 ? "fubentiaozhan" : "nengliangqiu";
  return std::string("UI/icon/leveup_icon/") + name + ".png";
}

}  // namespace app::strong
