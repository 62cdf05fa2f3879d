// The draw result popup as a player sees it: whatever the number of cells a draw gives, every
// cell stands inside the screen and the group sits on the screen's centre.
#include "uikit/UiKitData.h"

#include "app/screens/Call/GetResultLayer.h"
#include "app/screens/Call/PetAppearAniLayer.h"
#include "app/screens/kit/KitData.h"

#include "engine/anim/SkeletonNode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DrawResultScreen : public uikit::UiKitDataTest {
 protected:
  // The cells shown after every pop has run, in world coordinates.
  std::vector<engine::Vec2> shownCells(int n) {
    std::vector<app::RewardInfo> rewards;
    for (int i = 0; i < n; ++i) rewards.push_back({1, 10003, i + 1});
    auto popup = app::UILayer::show<app::GetResultLayer>(rewards, app::GetResultLayer::Price{}, std::nullopt);
    seconds(app::GetResultLayer::kPopSeconds * 13 + 0.5f);
    std::vector<engine::Vec2> at;
    for (int slot = 1; slot <= 12; ++slot) {
      engine::Node* cell = popup->uimap().find("FileNode_reward_" + std::to_string(slot));
      if (cell != nullptr && cell->isVisible() && cell->scale() > 0.99f)
        at.push_back(cell->parent()->convertToWorldSpace(cell->position()));
    }
    EXPECT_TRUE(popup->buttonsShown()) << n << ": the buttons come after the last cell";
    popup->removeFromParent();
    return at;
  }
};

TEST_F(DrawResultScreen, EveryCountOfCellsStaysOnScreenAndCentred) {
  constexpr float kHalfCell = 54;
  for (int n = 1; n <= 12; ++n) {
    const std::vector<engine::Vec2> at = shownCells(n);
    ASSERT_EQ(at.size(), static_cast<std::size_t>(n)) << "every entry gets its own cell";
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const engine::Vec2& p : at) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    EXPECT_GE(left, kHalfCell) << n;
    EXPECT_LE(right, 1024 - kHalfCell) << n;
    EXPECT_GE(bottom, kHalfCell) << n;
    EXPECT_LE(top, 640 - kHalfCell) << n;
    EXPECT_NEAR((left + right) / 2, 512, 1) << n << " cells: centred across";
    EXPECT_NEAR((bottom + top) / 2, 320, 1) << n << " cells: centred up and down";
    // Six cells or fewer make one row; more fill the two rows, the lower one shorter by at most one.
    EXPECT_EQ(top - bottom, n <= 6 ? 0 : 108) << n;
  }
}

}  // namespace

namespace {

// Shown without a draw clip (the worship result, a chest): the black backdrop dims the screen
// behind, while the panel, the cells and the buttons above it stay fully opaque.
TEST_F(DrawResultScreen, OnlyTheBackdropIsDimmedTheContentStaysOpaque) {
  std::vector<app::RewardInfo> rewards{{1, 10003, 5}, {1, 10003, 7}};
  auto popup = app::UILayer::show<app::GetResultLayer>(rewards, app::GetResultLayer::Price{2, 10, 40, ""}, std::nullopt);
  seconds(app::GetResultLayer::kPopSeconds * 3 + 0.5f);
  ASSERT_TRUE(popup->buttonsShown());
  EXPECT_EQ(popup->backgroundOpacity(), 200);
  std::vector<std::string> names{"Image_panel", "Button_confirm", "Button_again", "Text_currency"};
  int cells = 0;
  for (int slot = 1; slot <= 12; ++slot) {
    const std::string name = "FileNode_reward_" + std::to_string(slot);
    engine::Node* cell = popup->uimap().find(name);
    if (cell != nullptr && cell->isVisible()) ++cells, names.push_back(name);
  }
  EXPECT_EQ(cells, 2);
  for (const std::string& name : names) {
    engine::Node* node = popup->uimap().find(name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_TRUE(node->isVisible()) << name;
    EXPECT_EQ(node->displayedOpacity(), 255) << name << " is drawn through";
  }
  popup->removeFromParent();
}

}  // namespace

namespace {

// The new-pet reveal after a draw: the pet's own figure grows into its holder, performs its show
// pose once and then stands, over a nearly opaque backdrop; its name and texts are not faded.
TEST_F(DrawResultScreen, TheNewPetRevealShowsThePetsFigure) {
  const app::Row pet = app::kitRow("st_hero", 60);
  ASSERT_TRUE(pet);
  for (const bool afterDraw : {true, false}) {
    auto reveal = app::UILayer::show<app::PetAppearAniLayer>(pet, nullptr, afterDraw);
    EXPECT_EQ(reveal->backgroundOpacity(), afterDraw ? 230 : 255);
    engine::SkeletonNode* figure = reveal->model();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->parent(), reveal->uimap().find("Panel_morlmon"));
    EXPECT_EQ(figure->currentAnimation(), "skill01");
    EXPECT_FLOAT_EQ(figure->scale(), 0);
    seconds(0.35f);
    EXPECT_GT(figure->scale(), 1.0f) << "it overshoots";
    seconds(0.25f);
    EXPECT_FLOAT_EQ(figure->scale(), 1.0f);
    seconds(1.0f);
    EXPECT_EQ(figure->currentAnimation(), "stand") << "the show pose plays once";
    auto* name = reveal->uimap().find("Text_name_N");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->displayedOpacity(), 255);
    reveal->removeFromParent();
  }
}

}  // namespace
