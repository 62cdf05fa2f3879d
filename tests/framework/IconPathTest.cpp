/*
 * Checks how ids, grades and table names become picture paths and colours. Most calls are static
 * and depend on their arguments alone, while an IconPath object also asks its isIos and isBoy
 * hooks, so the tests build objects with different hooks to reach the platform and gender
 * variants. Input that names no picture has to give an empty string, which callers can tell from a
 * real path.
 */
#include "app/base/AssetName.h"
#include "app/base/IconPath.h"

#include <gtest/gtest.h>

namespace {

using app::IconPath;

TEST(IconPath, PathRules) {
  // Both hooks answer false, which selects the ordinary folders and the girl's story picture:
  // story id 1 becomes 6092 here. The designated initialisers must follow the order in which the
  // fields are declared.
  IconPath girl({.isIos = [] { return false; }, .isBoy = [] { return false; }});
  // Numbers are padded by family: quality 3 gives 03, flag 7 gives 007, and career 12 stays 12.
  // Some rows show a change of rule rather than padding: badge 5 gives 501 or 5 depending on the
  // flag, and island 6 has its own picture while 7 goes back to 001.
  const std::pair<std::string, std::string> cases[] = {
      {IconPath::cellQualityIcon(3), "UI/GeneralUI/daojukuang/Equipment_03.png"},
      {IconPath::guildFlagIcon(7), "UI/AssociationUI/AssociationUI_baseMap_associationIcon_007.png"},
      {IconPath::careerCard(12), "UI/GeneralUI/CardBack/CardBack_class12.png"},
      {IconPath::getBadgeIcon(false, 5), "UI/icon/huizhang/501.png"},
      {IconPath::getBadgeIcon(true, 5), "UI/icon/huizhang/5.png"},
      {IconPath::tollgateBtnIcon(6), "UI/Maps/copy_island_006.png"},
      {IconPath::tollgateBtnIcon(7), "UI/Maps/copy_island_001.png"},
      {girl.heroStoryIcon(1), "UI/icon/cw_zhandou/6092.png"},
      {girl.heroStoryIcon(6016), "UI/icon/cw_zhandou/6016.png"},
      {IconPath::masterPhaseImg(5), "UI/MasterUI/MasterUI_word_AP.png"},
      {IconPath::heroHeadAdvanceUpIcon(3, 4), "UI/GeneralUI/touxiangkuang/HeadUI_03_05.png"},
      {IconPath::heroHeadAdvanceUpIcon(3, 2), "UI/GeneralUI/touxiangkuang/HeadUI_03_00.png"},
      {IconPath::activityIcon(12), "UI/icon/ActivityIcon/ActivityIcon_012.png"},
      {IconPath::HeroListAdvanceIcon(9), "UI/HeroUI/HeroUI_frame_04.png"},
      {IconPath::getGuildWarBuildingColor(3, 2), "UI/AssociationUI/AssociationUI_baseMap_building_03_frame_blue.png"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

  // No icon id (an empty slot, a row without a picture) names no picture: the slot shows its own
  // empty frame instead of a missing picture's box.
  const IconPath plain;
  for (const std::string& none : {plain.heroHeadIcon(0), plain.heroHeadIconBZ(0), plain.heroStoryIcon(0),
                                  IconPath::heroHeadRoundIcon(0), IconPath::heroBattleIcon(0), IconPath::heroBodyIcon(0),
                                  IconPath::heroCard(0), IconPath::masterBigIcon(-1), IconPath::SuperSkillEffectHeroIcon(0)})
    EXPECT_EQ(none, "");

  // isBoy is left unset here, and story id 1 then gives 6091, the boy's picture, so a missing hook
  // must be tolerated and not called. The iOS answer moves pictures to the folders ending in EX.
  IconPath ios({.isIos = [] { return true; }});
  EXPECT_EQ(ios.heroHeadIcon(6001), "UI/iconEX/touxiang/6001.png");
  EXPECT_EQ(ios.heroStoryIcon(1), "UI/iconEX/cw_zhandou/6091.png");
  EXPECT_EQ(ios.setMainBodyIcon(false), "UI/TollgateUIEX/tips/figure_girl.png");
  EXPECT_EQ(ios.petSkeletonFile(6001, "json"), "battle/petEX/pet6001/pet6001.json");
}

TEST(IconPath, AdvanceAndQualityColours) {
  // Grades fall into bands, and the rows sit near their edges: 11 gives colour 4 but 12 gives 5,
  // and 19 gives 6 but 20 gives 7. Zero and negative grades share colour 7 with the top band.
  const std::pair<int, int> advance[] = {{1, 1}, {3, 2}, {4, 3}, {11, 4}, {12, 5}, {19, 6}, {20, 7}, {0, 7}, {-3, 7}};
  for (auto [grade, colour] : advance) EXPECT_EQ(IconPath::getHeroAdvanceColor(grade), colour) << grade;
  EXPECT_EQ(IconPath::getQualityColor(2), (app::Rgb{151, 214, 13}));
  // Qualities outside the table, on either side, give black instead of reading past its ends.
  EXPECT_EQ(IconPath::getQualityColor(7), (app::Rgb{0, 0, 0}));
  EXPECT_EQ(IconPath::getQualityColor(0), (app::Rgb{0, 0, 0}));
  EXPECT_EQ(IconPath::getMeetConditionsColor(true), (app::Rgb{0, 255, 0}));
}

TEST(IconPath, TableNamesJoinedIntoPathsStayInTheirFolder) {
  // Separators of both kinds are refused, as are the exact names for the current and parent
  // folder. Leading dots alone are no reason to refuse: "..frame" is an ordinary file name.
  const std::pair<const char*, bool> names[] = {{"head_frame_1", true}, {"TX_zimbaro", true}, {"", false}, {".", false},
                                                {"..", false}, {"../../etc/passwd", false}, {"a/b", false},
                                                {"a\\b", false}, {"..frame", true}};
  for (auto [name, plain] : names) EXPECT_EQ(app::isPlainAssetName(name), plain) << name;
  EXPECT_EQ(IconPath::headFrame("head_frame_2"), "UI/GeneralUI/daojukuang/head_frame_2.png");
  EXPECT_EQ(IconPath::headFrame("../../../secret"), "");  // the placeholder is drawn
}

}  // namespace
