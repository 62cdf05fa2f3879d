// The scratch scene's trials of pictures, animations, layouts and battle files.
#include "app/application/views/TestScene.h"

#include "app/application/views/DeveloperServices.h"
#include "app/application/views/ScratchTestData.h"
#include "app/application/views/TestReplayFile.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render_sdl/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace app {

namespace {

constexpr int kFirstTrialModel = 6001;
constexpr int kTrialModelKinds = 30;
constexpr const char* kGuideEffects = "TX_xinshouyindao/TX_xinshouyindao.ExportJson";
constexpr const char* kPlainHitEffects = "battle/TX_putong/TX_putong.ExportJson";
constexpr const char* kBlurredPicture = "battle/BattleBg/m10002/l2_0_0.png";

}  // namespace

void TestScene::testTotalMaster() {
  ModelLoader loader = models();
  // Each model is loaded and added on its own, so one pass of the loop costs one load and one
  // child; the shared spot makes them overlap completely.
  for (int j = 1; j <= kTotalModels; ++j) {
    // The remainder runs from 0 to 29, so the ids stay within 6001 to 6030: j = 1 gives 6002, j =
    // 29 gives 6030, j = 30 gives 6001. Over 300 rounds each id comes up ten times.
    auto model = loader.loadHeroModle(kFirstTrialModel + j % kTrialModelKinds);
    model->animation().playWithIndex(2);
    model->setPosition({300, 320});
    addChild(model);
  }
}

// Rebuilds the card's tree: the black frame leaves it and lends its image to a stencil, and the
// picture moves under a clipping node that takes its old place.
void TestScene::testClipNode() {
  UiMap card = UiBuilder::shared().createCellNode("HeroUIall/HeroUIView_card");
  auto* picture = card.find("Image_card");
  auto* frame = dynamic_cast<engine::ImageView*>(card.find("Image_black"));
  // The cast also yields null when the node exists but is not an image view. In each of these
  // cases the trial ends before anything is changed or shown.
  if (!card.root() || !picture || !frame) return;
  auto stencil = engine::Sprite::create(frame->image());
  stencil->setPosition({0, -2});
  auto clip = engine::ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.1f);
  clip->setInverted(false);
  // The clip takes over the picture's position and the picture later goes to (0, 0) inside it, so
  // the card's layout stays as designed.
  clip->setPosition(picture->position());
  frame->removeFromParent();
  // `find` gave a bare pointer. This shared one keeps the picture alive between leaving its old
  // parent and joining the clip; without it the removal could destroy the node.
  engine::NodePtr kept = picture->shared_from_this();
  kept->removeFromParent();
  kept->setPosition({0, 0});
  clip->addChild(kept);
  // Depth -1 draws the clipped picture behind the card's children of depth 0 and above.
  card.root()->addChild(clip, -1);
  addCentred(card.root());
}

void TestScene::stopAnimation() {
  UiMap cell = UiBuilder::shared().createCellNode("TollgateUIall/Tollgate_legendCopy_item");
  auto* light = cell.find("Image_box_light");
  auto* box = cell.find("Button_box");
  if (!cell.root() || !light || !box) return;
  // The layout may come without a timeline, so each use below tests it; the light and the box work
  // either way.
  std::shared_ptr<engine::TimelinePlayer> timeline = cell.animation();
  if (timeline) timeline->gotoFrameAndPlay(0, true);
  light->setVisible(true);
  // The handler shares ownership of the timeline, but holds the light by bare pointer and so
  // relies on the cell's tree to keep that node alive.
  onRelease(box, true, [light, timeline] {
    light->setVisible(false);
    if (timeline) timeline->gotoFrameAndPause(0);
  });
  addCentred(cell.root());
}

// Draws the picture into an off-screen texture and blurs that. A Gaussian blur separates by axis,
// so a vertical and a horizontal pass together give the full two-dimensional one.
void TestScene::testFilter() {
  auto picture = engine::Sprite::create(kBlurredPicture);
  const auto size = picture->contentSize();
  // The cast cuts fractions off, and the lower bound of 1 keeps the texture from having an empty
  // side: a width of 0.6 would become 0 and is raised to 1.
  const int width = std::max(1, static_cast<int>(size.width));
  const int height = std::max(1, static_cast<int>(size.height));
  // Half the size places the picture in the middle of the captured rectangle, which starts at (0,
  // 0): 512 x 256 gives (256, 128).
  picture->setPosition({width / 2.0f, height / 2.0f});
  auto blurred = engine::RenderTexture::create(width, height);
  blurred->capture(*picture, engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
  blurred->blur(3, engine::BlurDirection::Vertical);
  blurred->blur(3, engine::BlurDirection::Horizontal);
  addCentred(blurred);
}

void TestScene::testModle(int id, const std::string& actName) {
  ModelLoader loader = models();
  auto model = loader.loadHeroModle(id);
  loader.checkAction(*model, actName, std::to_string(id));
  addCentred(model);
}

void TestScene::testTxArm(const std::string& txName, const std::string& actName) {
  ModelLoader loader = models();
  auto effect = loader.loadHeroSkills(txName);
  if (!effect) return;
  loader.checkAction(*effect, actName, txName);
  addCentred(effect);
}

void TestScene::testActionTimeLine() {
  UiMap island = UiBuilder::shared().createCellNode("TollgateUIall/Tollgate_zhangjiedao/Node_island_000");
  if (!island.root()) return;
  // The island is shown even when the effect node or its timeline is absent; it then just stands
  // still.
  if (auto* effect = island.find("ProjectNode_TX_01")) {
    if (auto timeline = engine::timelineOf(*effect)) timeline->gotoFrameAndPlay(0, true);
  }
  addCentred(island.root());
}

void TestScene::testTx(const std::string& txName) {
  std::puts("test tx");
  engine::Scene* running = engine::Director::instance().runningScene();
  if (!running) return;
  auto layer = createUILayerEx();
  running->addChild(layer);
  auto effect = models().loadUITX(txName, kGuideEffects);
  if (!effect) return;
  effect->animation().playWithIndex(0);
  const auto size = engine::Director::instance().visibleSize();
  // The middle of the visible area, for example (512, 320) when that is 1024 x 640.
  effect->setPosition({size.width / 2, size.height / 2});
  layer->addChild(effect);
}

void TestScene::testScrollView() {
  UiMap view = UiBuilder::shared().createCellNode("TestScrollView");
  auto* right = dynamic_cast<engine::ScrollView*>(view.find("ScrollView_right"));
  if (!view.root() || !right) return;
  const engine::Vec2 places[] = {{100, 500}, {100, 300}, {100, 100}};
  for (engine::Vec2 place : places) {
    UiMap item = UiBuilder::shared().createCellNode("TestScrollViewItem");
    // A cell that cannot be built is skipped and its place stays empty; the others still go in.
    if (!item.root()) continue;
    item.root()->setPosition(place);
    right->addChild(item.root());
  }
  addChild(view.root());
}

void TestScene::testSkinChange() {
  auto effect = models().loadUITX("TX_putong", kPlainHitEffects);
  if (!effect) return;
  effect->animation().playWithIndex(0);
  if (engine::Bone* bone = effect->bone("touming")) {
    // The new picture must be in display slot 1 before the bone is switched to that slot. An
    // effect without this bone plays unchanged.
    bone->addDisplay(1, "battle/shanghai1.png");
    bone->changeDisplay(1);
  }
  addCentred(effect);
}

void TestScene::initTestData() {
  const DeveloperServices& services = DeveloperServices::current();
  // Without client data the pointer to the pet records is null; the masters are passed on as the
  // services hold them.
  app::initTestData(services.data ? &services.data->dyHero() : nullptr, services.masters);
}

// Only the name is judged at once. True means the start was scheduled; reading and parsing happen
// when the timer fires, and their errors appear then.
bool TestScene::testReplay(const std::string& fileName) {
  const std::string path = testDataPath(fileName);
  if (path.empty()) return false;
  scheduleOnce(
      [path](float) {
        // This text stands when the read gives nothing; a file that was read but refused has its
        // reason written over it by `fromText`.
        std::string error = "the file cannot be read";
        std::optional<std::string> text = engine::FileUtils::shared().readFile(path);
        std::optional<TestReplayFile> replay;
        if (text) replay = TestReplayFile::fromText(*text, &error);
        StageRecords* stage = DeveloperServices::current().stage;
        if (!replay || !stage) {
          std::fprintf(stderr, "TestScene: %s is no battle file: %s\n", path.c_str(), error.c_str());
          if (auto& toast = DeveloperServices::current().toast) toast(path + ": " + error);
          return;
        }
        // The records must hold the battle before the scene is entered, since the scene is named
        // here without being given the replay.
        replay->handOver(*stage);
        if (auto& enter = DeveloperServices::current().enterScene) enter("BattleScene");
      },
      1.0f);
  return true;
}

}  // namespace app
