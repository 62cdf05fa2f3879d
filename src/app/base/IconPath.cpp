/*
 * Turns ids, levels and table names into resource paths, and a few states into colours. Most
 * methods fill a fixed rule through `pathOf`; pet and master pictures mostly go through
 * `petPictureOf`, which answers an empty string for ids of 0 or below. The non-static methods also
 * ask `context_` about the platform, the player or the chapter. No method looks whether the file
 * exists, so a path is only a name.
 */
#include "app/base/IconPath.h"

#include "app/base/AssetName.h"

#include <cstdio>

namespace app {
namespace {

// Our own fixed rules only: none of these formats comes from data.
template <typename... Args>
std::string pathOf(const char* rule, Args... args) {
  // A longer result would be cut to 255 characters and still end properly; the rules here are far
  // shorter. The arguments go through C varargs, so text must come as `const char*`, never as
  // `std::string`. Names of open length are joined with + instead.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, rule, args...);
  return buffer;
}

// A pet's (or master's) picture by its icon id. No id (0, an empty slot, a row without a picture)
// names no picture, so the slot shows its own empty frame rather than a missing picture's box.
std::string petPictureOf(const char* rule, int id) { return id > 0 ? pathOf(rule, id) : std::string(); }
// The form for folders that differ by platform. The rule must name the folder before the id, as
// the arguments follow in that order.
std::string petPictureOf(const char* rule, const char* folder, int id) {
  return id > 0 ? pathOf(rule, folder, id) : std::string();
}

}  // namespace

std::string IconPath::masterBigIcon(int id) { return petPictureOf("UI/icon/lihui/%d.png", id); }
std::string IconPath::heroBodyIcon(int id) { return petPictureOf("UI/icon/xuanren/%d.png", id); }
std::string IconPath::equipIcon(int id) { return pathOf("UI/icon/zhuangbei/%d.png", id); }
std::string IconPath::skillIcon(int id) { return pathOf("UI/icon/jineng/%d.png", id); }
std::string IconPath::itemIcon(int id) { return pathOf("UI/icon/daoju/%d.png", id); }
std::string IconPath::baojuIcon(int id) { return pathOf("UI/icon/baoju/%d.png", id); }
std::string IconPath::PetBallIcon(int id) { return pathOf("UI/icon/morloball_icon/%d.png", id); }
std::string IconPath::DepartmentIcon(int career) { return pathOf("UI/icon/department/%d.png", career); }
std::string IconPath::runeIcon(int id) { return pathOf("UI/icon/fuwen/%d.png", id); }
std::string IconPath::SuperSkillEffectHeroIcon(int petId) { return petPictureOf("UI/icon/zhandou/%d.png", petId); }
std::string IconPath::heroBattleIcon(int id) { return petPictureOf("UI/icon/touxiangchu/%d.png", id); }
std::string IconPath::heroHeadRoundIcon(int id) { return petPictureOf("UI/icon/touxiangRound/%d.png", id); }
std::string IconPath::heroCard(int id) { return petPictureOf("UI/icon/kapai/%d.jpg", id); }
std::string IconPath::TollgateButtonImg(int id) { return pathOf("UI/icon/TollgatePickIcon/m%d.png", id); }
// Padded to three digits: 7 gives ActivityIcon_007.png.
std::string IconPath::activityIcon(int id) { return pathOf("UI/icon/ActivityIcon/ActivityIcon_%03d.png", id); }

std::string IconPath::getBadgeIcon(bool active, int badge) {
  // The 01 is fixed text after the number, not a width: badge 3 gives 3.png when active and
  // 301.png when not.
  return active ? pathOf("UI/icon/huizhang/%d.png", badge) : pathOf("UI/icon/huizhang/%d01.png", badge);
}

std::string IconPath::getCurBadgeIcon() const { return getBadgeIcon(true, context_.curMaxBadgeLv()); }

std::string IconPath::getChapterLandIcon(int chapterId) const {
  // The file goes by the icon id the context gives for the chapter, not by the chapter id itself.
  return pathOf("UI/fubendao/land/%d.png", context_.chapterIconId(chapterId));
}

// Only the methods that call this follow the platform; the static ones above name the `icon`
// folder outright.
const char* IconPath::iconFolder() const { return context_.isIos() ? "iconEX" : "icon"; }

std::string IconPath::heroHeadIcon(int id) const { return petPictureOf("UI/%s/touxiang/%d.png", iconFolder(), id); }
std::string IconPath::heroHeadIconBZ(int id) const { return petPictureOf("UI/%s/touxiangbz/%d.png", iconFolder(), id); }
std::string IconPath::heroHeadIconBZ_HY() { return "UI/icon/touxiangbz/houyuan.png"; }

std::string IconPath::heroStoryIcon(int id) const {
  // Id 1 is replaced before the path is built: 6091 for a boy, 6092 for a girl. Other ids pass
  // unchanged, and 0 still gives an empty path.
  if (id == 1) id = context_.isBoy() ? 6091 : 6092;
  return petPictureOf("UI/%s/cw_zhandou/%d.png", iconFolder(), id);
}

std::string IconPath::setMainBodyIcon(bool boy) const {
  const char* folder = context_.isIos() ? "TollgateUIEX" : "TollgateUI";
  return pathOf("UI/%s/tips/figure_%s.png", folder, boy ? "boy" : "girl");
}

// Qualities are padded to two digits here and in the next method, but not in the two after them: 3
// gives Equipment_03.png and baoju3.png.
std::string IconPath::cellQualityIcon(int quality) { return pathOf("UI/GeneralUI/daojukuang/Equipment_%02d.png", quality); }
std::string IconPath::cellQualityBg(int quality) { return pathOf("UI/GeneralUI/daojukuang/baseMap_%02d.png", quality); }
std::string IconPath::cellBaojuIcon(int quality) { return pathOf("UI/GeneralUI/daojukuang/baoju%d.png", quality); }
std::string IconPath::cellGradeBg(int grade) { return pathOf("UI/GeneralUI/daojukuang/shengjie%d.png", grade); }
std::string IconPath::headFrame(const std::string& name) {
  // The name comes from a table that can be downloaded: a path in it draws the placeholder.
  return isPlainAssetName(name) ? "UI/GeneralUI/daojukuang/" + name + ".png" : std::string();
}

std::string IconPath::heroHeadAdvanceUpIcon(int upper, int lower) {
  // Only a lower step of 4 picks the 05 picture: (3, 4) gives HeadUI_03_05.png, while (3, 2) gives
  // HeadUI_03_00.png.
  return lower == 4 ? pathOf("UI/GeneralUI/touxiangkuang/HeadUI_%02d_05.png", upper)
                    : pathOf("UI/GeneralUI/touxiangkuang/HeadUI_%02d_00.png", upper);
}

std::string IconPath::heroHeadAdvanceDownIcon(int upper, int lower) {
  // Here the lower step goes into the name as it is: (3, 2) gives HeadUI_03_02.png.
  return pathOf("UI/GeneralUI/touxiangkuang/HeadUI_%02d_%02d.png", upper, lower);
}

// Groups advance levels into colour classes: 1 alone, then 2 to 3, then fours up to 19. Whatever
// is left gets 7, which covers 20 and above but also 0 and negative levels.
int IconPath::getHeroAdvanceColor(int advance) {
  if (advance == 1) return 1;
  if (advance >= 2 && advance <= 3) return 2;
  if (advance >= 4 && advance <= 7) return 3;
  if (advance >= 8 && advance <= 11) return 4;
  if (advance >= 12 && advance <= 15) return 5;
  if (advance >= 16 && advance <= 19) return 6;
  return 7;
}

std::string IconPath::HeroListAdvanceIcon(int advance) {
  // Advance 10 falls into class 4 and gives HeroUI_frame_04.png.
  return pathOf("UI/HeroUI/HeroUI_frame_%02d.png", getHeroAdvanceColor(advance));
}

std::string IconPath::heroInfoAdvanceIcon(int advance) {
  return pathOf("UI/HeroUI/InfoUI/InfoUI_baseMap_class_%02d.png", getHeroAdvanceColor(advance));
}

std::string IconPath::getHeroBreachLvIcon(int level) {
  return pathOf("UI/HeroUI/BreakthroughUI/BreakthroughUI_romaNumber_%02d.png", level);
}

std::string IconPath::careerIcon(int career) { return pathOf("UI/HeroUI/HeroUI_word_class_%02d.png", career); }
std::string IconPath::careerCard(int career) { return pathOf("UI/GeneralUI/CardBack/CardBack_class%02d.png", career); }
std::string IconPath::churchCareerIcon(int index) { return pathOf("UI/GeneralUI/zhijie/zhijie%d.png", index); }
std::string IconPath::payIcon(int id) { return pathOf("UI/PayUI/PayUI_baseMap_pay_%02d.png", id); }

std::string IconPath::tollgateDailyLevelIcon(int level) {
  return pathOf("UI/DailyCopyUI/DailyCopy_icon_difficulty_%02d.png", level);
}

std::string IconPath::tollgateBtnIcon(int chapterIndex) {
  // Wraps the chapter onto islands 1 to 6: chapter 6 gives 6 and chapter 7 gives 1 again. In C++
  // the remainder of a negative number is negative, so 6 is added and the remainder taken once
  // more: chapter 0 goes -1, 5, 5 and ends as island 6.
  const int island = (((chapterIndex - 1) % 6) + 6) % 6 + 1;
  return pathOf("UI/Maps/copy_island_%03d.png", island);
}

std::string IconPath::guildFlagIcon(int flag) {
  return pathOf("UI/AssociationUI/AssociationUI_baseMap_associationIcon_%03d.png", flag);
}

std::string IconPath::getGuildWarBuildingColor(int building, int side) {
  // Side 2 is blue and every other value red: (5, 2) ends in building_05_frame_blue.png.
  return pathOf("UI/AssociationUI/AssociationUI_baseMap_building_%02d_frame_%s.png", building,
                side == 2 ? "blue" : "red");
}

std::string IconPath::getGuildWarMoveIconBg(bool redCamp) {
  return redCamp ? "UI/GeneralUI/frame/general_frame020.png" : "UI/GeneralUI/frame/general_frame021.png";
}

std::string IconPath::redPointIcon() { return "UI/GeneralUI/icon/icon_redPoint.png"; }
std::string IconPath::skillZi(const std::string& name) { return "UI/fanyi/skill/" + name + ".png"; }
std::string IconPath::titleIcon(const std::string& name) { return "UI/fanyi/playermessage/Chenghao_little/" + name + ".png"; }
std::string IconPath::getWinOrLose(bool win) { return win ? "UI/fanyi/JJC/hpjjc2ui_zi1.png" : "UI/fanyi/JJC/hpjjc2ui_zi2.png"; }

// The phase is an index from 0 (E) to 6 (S), checked before the array is read. Outside it the
// result is an empty text, never null, so the callers can format it; phase 5 gives
// MasterUI_word_AP.png.
const char* IconPath::phaseLetter(int phase) {
  static const char* const letters[] = {"E", "D", "C", "B", "A", "AP", "S"};
  return phase >= 0 && phase <= 6 ? letters[phase] : "";
}

std::string IconPath::masterPhaseImg(int phase) { return pathOf("UI/MasterUI/MasterUI_word_%s.png", phaseLetter(phase)); }
std::string IconPath::teamPhaseImg(int phase) { return pathOf("UI/LineupUI/LineUp_word_%s.png", phaseLetter(phase)); }
std::string IconPath::getChapterNumIcon(int chapter) { return pathOf("UI/fanyi/tollgateUI/chapter_%02d.png", chapter); }

// Qualities 1 to 6 have a colour of their own; any other value, 0 included, comes out black.
Rgb IconPath::getQualityColor(int quality) {
  switch (quality) {
    case 1: return {255, 255, 255};
    case 2: return {151, 214, 13};
    case 3: return {112, 237, 252};
    case 4: return {230, 138, 250};
    case 5: return {255, 123, 51};
    case 6: return {255, 0, 0};
    default: return {0, 0, 0};
  }
}

Rgb IconPath::getMeetConditionsColor(bool met) { return met ? Rgb{0, 255, 0} : Rgb{255, 0, 0}; }

// The rule holds the id twice, for the folder and for the file, so it is passed twice: 6001 gives
// battle/battle/HERO_6001/HERO_6001.ExportJson.
std::string IconPath::heroModelFile(int id) { return pathOf("battle/battle/HERO_%d/HERO_%d.ExportJson", id, id); }
std::string IconPath::heroModelName(int id) { return pathOf("HERO_%d", id); }

std::string IconPath::petSkeletonFile(int id, const char* extension) const {
  // The extension is given without its dot: (12, "json") gives battle/pet/pet12/pet12.json, or the
  // same below petEX on iOS.
  return pathOf("battle/%s/pet%d/pet%d.%s", context_.isIos() ? "petEX" : "pet", id, id, extension);
}

std::string IconPath::skillEffectFile(const std::string& name) {
  // Folder and file share the name here, whereas a card effect takes its folder separately.
  return "battle/skilleffs/" + name + "/" + name + ".ExportJson";
}

std::string IconPath::cardEffectFile(const std::string& folder, const std::string& name) {
  return "kapai/" + folder + "/" + name + ".ExportJson";
}

}  // namespace app
