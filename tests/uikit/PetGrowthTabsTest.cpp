#include "UiKitData.h"

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/screens/Strengthen/PetBreakupNodes.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "support/TestFolders.h"

#include <memory>
#include <string>

namespace {

namespace cell = app::cell;

// The breakthrough and information tabs of the pet growth scene over the packaged tables, with
// the breakthrough rows of aptitude 10 replaced where a case needs other cost columns.
class PetGrowthTabsTest : public uikit::UiKitDataTest {
 protected:
  void TearDown() override {
    app::uiKit().model = model.get();
    own_.reset();
    config_.reset();
    UiKitDataTest::TearDown();
  }
  // The kit reads a model whose breakthrough table is this one.
  void useBreakupRows(const std::string& rows) {
    config_ = std::make_unique<app::ConfigData>();
    const app::LoadResult result = config_->init(app::layeredSource(
        {[rows](const std::string& path) -> std::optional<std::string> {
           if (path == "st_hero_breakup.json") return rows;
           return std::nullopt;
         },
         app::folderSource(testsupport::sourceDir() + "/tests/app/data"), app::folderSource(testsupport::sourceDir() + "/res/data")}));
    ASSERT_TRUE(result.ok) << result.error;
    own_ = std::make_unique<app::DyDataManager>(*config_);
    app::uiKit().model = own_.get();
  }
  app::DyDataManager& data() { return own_ ? *own_ : *model; }
  // A pet in battle slot 1, selected as the growth scenes' subject.
  void subject(std::int64_t staticId) {
    app::ProtoHero pet = petEntry(100, staticId);
    pet.hero_level = 60;
    pet.position = 1;
    data().dyHero().addProtoHero(pet);
    app::ProtoFormation place;
    place.position = 1;
    place.battle_position = 1;
    place.hero_unique_id = 100;
    data().teamFormationData().setTeamFormationData(place);
    data().teamFormationData().nCurSelePet = 1;
  }
  template <class Tab>
  std::shared_ptr<Tab> onScreen() {
    auto tab = std::make_shared<Tab>();
    scene->addChild(tab);
    seconds(0.05f);
    return tab;
  }
  static float xOf(app::UiMap& ui, const std::string& name) {
    engine::Node* node = ui.find(name);
    return node ? node->position().x : -1.0f;
  }
  static void tapHead(app::UiMap& ui, int head) {
    app::UiMap cellMap = app::HeadUIHelper::initWithNode(ui.find("FileNode_" + std::to_string(head))->shared_from_this());
    ASSERT_NE(cellMap.find("Image_touxiang"), nullptr);
    tap(*cellMap.find("Image_touxiang"));
  }
  static bool shownIn(app::UiMap& ui, const std::string& name) {
    engine::Node* node = ui.find(name);
    return node && node->isVisible();
  }

 private:
  std::unique_ptr<app::ConfigData> config_;
  std::unique_ptr<app::DyDataManager> own_;
};

// The step from 0 to 1 for aptitude 10 with the given material columns and one copy.
std::string breakupRow(std::int64_t m1, std::int64_t m2, std::int64_t m3) {
  const auto column = [](int i, std::int64_t id) {
    const std::string n = std::to_string(i);
    return ",\"material_id_" + n + "\":" + std::to_string(id) + ",\"material_num_" + n + "\":" + (id ? "2" : "0") +
           ",\"type_" + n + "\":" + (id ? "1" : "0");
  };
  const std::string growth =
      ",\"add_base_atk\":110,\"add_base_def\":110,\"add_base_hp\":110,\"add_atk_growup\":110,\"add_def_growup\":110,"
      "\"add_hp_growup\":110";
  return "[{\"level\":1,\"aptitude\":10,\"self_hero_num\":1,\"need_money\":1000,\"need_hero_level\":10" + column(1, m1) +
         column(2, m2) + column(3, m3) + growth + "}]";
}

// Each material keeps the cell of its column, and the copies cell takes the place after the
// shown materials, one step of 81 each from the first cell.
TEST_F(PetGrowthTabsTest, BreakthroughCostCellsKeepTheirColumnsAndTheCopiesFollowThem) {
  struct Case {
    const char* what;
    std::int64_t m1, m2, m3;
    int copiesSteps;
  } cases[] = {
      {"only column 2", 0, 4101, 0, 1},
      {"columns 1 and 3", 4101, 0, 4102, 2},
      {"all three", 4101, 4102, 4103, 3},
      {"no material", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(useBreakupRows(breakupRow(c.m1, c.m2, c.m3)));
    subject(61);
    auto tab = onScreen<app::breakupPetNode>();
    app::UiMap& ui = tab->ui();
    const std::int64_t ids[] = {c.m1, c.m2, c.m3};
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(shownIn(ui, "FileNode_daoju_" + std::to_string(i)), ids[i - 1] != 0) << c.what << ", cell " << i;
      if (ids[i - 1] != 0) { EXPECT_EQ(cell::textOf(ui, "Text_daoju_num_" + std::to_string(i)), "0/2") << c.what << ", cell " << i; }
    }
    ASSERT_TRUE(shownIn(ui, "FileNode_daoju_4")) << c.what;
    EXPECT_EQ(cell::textOf(ui, "Text_daoju_num_4"), "0/1") << c.what;
    EXPECT_FLOAT_EQ(xOf(ui, "FileNode_daoju_4"), xOf(ui, "FileNode_daoju_1") + 81.0f * c.copiesSteps) << c.what;
    EXPECT_FLOAT_EQ(xOf(ui, "Text_daoju_num_4"), xOf(ui, "FileNode_daoju_4")) << c.what;
    tab->removeFromParent();
  }
}

// The bond text names the pair's type-1 pet from either side; skill names carry their kind;
// the main pet reads the player's own introduction; the heads lead to where to get each pet.
TEST_F(PetGrowthTabsTest, InformationTabNamesTheBondSkillsAndTheMainPetsIntroduction) {
  const std::string bond = text("handBook", "SkillDes");
  const std::string fox = tableText("st_hero", 60);
  const std::string firstBond = bond.substr(0, bond.find("%s")) + fox + bond.substr(bond.find("%s") + 2);

  subject(61);  // type 2, partner 60 (type 1), no ball skill
  auto cat = onScreen<app::mapPetNode>();
  EXPECT_TRUE(shownIn(cat->ui(), "Node_have"));
  EXPECT_EQ(cell::textOf(cat->ui(), "Text_jiban_xiaoguo_N"), firstBond);
  EXPECT_EQ(cell::textOf(cat->ui(), "Text_pugong"), tableText("st_skill", 1101, "skill_name") + text("DEC", "General_attack"));
  EXPECT_EQ(cell::textOf(cat->ui(), "Text_dazhao"), "");
  EXPECT_EQ(cell::textOf(cat->ui(), "Text_dazhao_ms_N"), "");
  EXPECT_EQ(cell::textOf(cat->ui(), "Text_miaoshu_N"), tableText("st_hero", 61, "desc"));
  tapHead(cat->ui(), 2);
  tapHead(cat->ui(), 1);
  const int pet = static_cast<int>(app::Define::Item_Type::PET);
  EXPECT_EQ(getWays, (std::vector<std::pair<std::int64_t, int>>{{60, pet}, {61, pet}}));
  cat->removeFromParent();

  data().dyHero().getHero(100)->id = 60;  // the type-1 side names itself
  auto fox1 = onScreen<app::mapPetNode>();
  EXPECT_EQ(cell::textOf(fox1->ui(), "Text_jiban_xiaoguo_N"), firstBond);
  EXPECT_EQ(cell::textOf(fox1->ui(), "Text_pugong"), "") << "a skill the tables lack shows no line";
  EXPECT_EQ(cell::textOf(fox1->ui(), "Text_dazhao"), tableText("st_skill", 1101, "skill_name") + text("DEC", "Big_recruit"));
  fox1->removeFromParent();

  data().dyHero().getHero(100)->id = 1;  // the main pet
  auto main = onScreen<app::mapPetNode>();
  EXPECT_EQ(cell::textOf(main->ui(), "Text_miaoshu_N"), uikit::packagedConfig().constText("player_introduce"));
  EXPECT_TRUE(shownIn(main->ui(), "Node_no"));
  EXPECT_EQ(cell::textOf(main->ui(), "Text_jiban_xiaoguo_N"), "");
}

}  // namespace
