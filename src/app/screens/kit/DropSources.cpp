/*
 * Maps a drop type to its picture, shop tab, description and jump, without keeping any state. The
 * shop types share one jump, which takes its tab from shopTab, so a shop added there can be
 * reached without a case of its own.
 */
#include "app/screens/kit/DropSources.h"

#include "app/base/FastGoIds.h"
#include "app/base/TextFormat.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/UiKit.h"

namespace app::drop_sources {

namespace {

// The values are the drop types of the table and also index kPictures, so they cannot be
// renumbered on one side alone.
enum Type {
  Stage = 1, Daily = 2, Mall = 3, Rob = 4, EquipShop = 5, TowerShop = 6, AwakenChest = 7, BallShop = 8,
  PrestigeShop = 9, PetShop = 10, CourageShop = 11, TenDraw = 12, GoldHand = 13
};

constexpr int kCapsuleId = 106;

// The empty first entry lets a type index the array directly: type 4 gives duobao.
const char* const kPictures[] = {"",         "fubentiaozhan",     "fubentiaozhan",     "ganjizhan",        "duobao",
                                 "nengliangqiu", "zhuangbei",     "juedingbaoxiang",   "tiaozhanshengshou", "tiaozhanshengshou",
                                 "tiaozhanshengshou", "tiaozhanshengshou", "niudanji", "dianjinshou_n"};

}  // namespace

std::string picture(int type) {
  // Keeps an unknown type from reading outside the array.
  if (type < Stage || type > GoldHand) return "";
  return std::string("UI/icon/leveup_icon/") + kPictures[type] + ".png";
}

std::optional<int> shopTab(int type) {
  switch (type) {
    case Mall: return 1;
    case EquipShop: return 3;
    case TowerShop: return 8;
    case BallShop: return 4;
    case PrestigeShop: return 2;
    case PetShop: return 7;
    case CourageShop: return 5;
    default: return std::nullopt;
  }
}

std::string description(int type, std::int64_t stage, const std::string& stageName, const std::string& itemName) {
  const std::string& text = kitItem("getway", "des", type);
  switch (type) {
    // Stage 0 means no particular stage.
    case Stage: return stage == 0 ? kitText("getway", "all") : fillText(text, {stageName});
    case Daily:
    case Mall:
    case PrestigeShop:
    case PetShop:
    case CourageShop: return fillText(text, {itemName});
    default: return text;
  }
}

bool jump(int type, std::int64_t stage) {
  FastGoHelper& go = FastGoHelper::shared();
  switch (type) {
    case Stage:
      if (stage == 0) go.directlyGoto(FastGoIds::UI_ID_TollgateScene);
      else go.directlyGotoEx(FastGoIds::UI_ID_TollgateScene, static_cast<int>(stage));
      return true;
    // The comma runs the jump and then yields true, so the result says that the type has a
    // destination, not that the player got there.
    case Daily: return go.directlyGoto(FastGoIds::UI_ID_DailyTollgate), true;
    case Rob: return go.directlyGoto(FastGoIds::UI_ID_RobLayer), true;
    case AwakenChest: return go.directlyGoto(FastGoIds::UI_ID_AwakenChestScene), true;
    case TenDraw: return go.directlyGoto(kCapsuleId), true;
    default:
      if (auto tab = shopTab(type)) return go.directlyGotoEx(FastGoIds::UI_ID_MorlmonStore, *tab), true;
      return false;
  }
}

}  // namespace app::drop_sources
