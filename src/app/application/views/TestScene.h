#pragma once

#include "app/application/views/CardCircle.h"
#include "app/roads/SceneView.h"

#include "engine/event/EventDispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class ModelLoader;
class UILayer;

// The developers' scratch scene: on creation the intro comic page with its voice cues over a
// black layer, the screen outside the centred 1024 x 640 window masked; beside it a few trials a
// developer calls by hand. Registered only in developer builds.
class TestScene : public SceneView {
 public:
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr int kComicDepth = 100;
  static constexpr int kMaskDepth = 200;
  static constexpr float kDesignWidth = 1024;
  static constexpr float kDesignHeight = 640;
  // Files of the compression trial must lie in this folder (names only, no paths).
  static constexpr const char* kTestDataFolder = "res/testdata/";

  TestScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

  void onCreate() override;

  // The comic page; the voice cues start (key + 1) x 0.1 s after the fade-in.
  void testPH();
  // When each voice cue starts after the fade-in, in table order: {name, seconds}.
  static std::vector<std::pair<std::string, float>> voiceCues();
  const std::vector<std::shared_ptr<UILayer>>& masks() const { return masks_; }

  void testCardMoveEffect();
  CardCircle& carousel() { return carousel_; }
  // A victory trial: marks the coming battle screens as a test battle.
  void testWin(int star);
  void testLose();
  // Deflates a file of the test-data folder (level 9) and hands its hex text to the remote log;
  // false for a name outside that folder.
  bool testZlib(const std::string& fileName);
  // A message box whose OK opens the same box again.
  void testAlert(const std::string& title, const std::string& msg);
  // The bytes of a hex text as a label.
  void testHex(const std::string& hex);
  // Three texts 150 wide that break lines without spaces: Latin, Chinese and mixed.
  void testText();
  // A picture, then 3 s later a black layer fading in over 1 s, then the texts.
  void testFadeIn();
  // A button that enters the lineup screen.
  void testTeam();
  void testSuperSkillEffect() {}

  // Load trial: 300 pet models (ids 6001-6030 in turn) on one spot, each playing its third
  // animation.
  static constexpr int kTotalModels = 300;
  void testTotalMaster();
  // The card of the pet card layout clipped by its black frame's picture.
  void testClipNode();
  // A stage cell whose timeline loops until its box is tapped.
  void stopAnimation();
  // A picture drawn through a vertical and a horizontal Gaussian blur of radius 3.
  void testFilter();
  void testModle(int id, const std::string& actName);
  void testTxArm(const std::string& txName, const std::string& actName);
  // The island node of the chapter map with its effect's timeline looping.
  void testActionTimeLine();
  // A tutorial effect on a new popup layer of the running scene.
  void testTx(const std::string& txName);
  // Two scroll views of the test layout; three cells go into the right one.
  void testScrollView();
  // The plain-hit effect with one bone's picture swapped.
  void testSkinChange();
  // 1 s later plays the battle file `fileName` of the test-data folder in the battle scene (a
  // test battle); false for a name outside that folder. A file that is not a battle is reported
  // and starts nothing.
  bool testReplay(const std::string& fileName);
  // Five test pets and two test masters into the client's records (ScratchTestData.h).
  void initTestData();

 private:
  void startComic(UILayer& layer);
  void redrawCards();
  void addCentred(const std::shared_ptr<engine::Node>& node, int z = 0);
  static ModelLoader models();
  // The path of a bare file name in the test-data folder; empty for anything else.
  static std::string testDataPath(const std::string& fileName);

  std::vector<std::shared_ptr<UILayer>> masks_;
  CardCircle carousel_;
  std::vector<std::shared_ptr<engine::Node>> cardNodes_;
  engine::ListenerRegistration cardTouch_;
};

}  // namespace app
