// The first tutorial battle's picture story before it and its closing picture and dialogues
// after it.
#include "app/Battle/BattleScene.h"

#include "app/Battle/BattleArt.h"
#include "app/Battle/BattleServices.h"
#include "app/DataCenter/ConfigData.h"
#include "app/DataCenter/DyDataManager.h"
#include "app/DataCenter/RoleData.h"
#include "app/MyApp.h"
#include "app/QelInit.h"
#include "app/QelSound.h"
#include "app/UILayer.h"
#include "app/public/NewGuildeLayer.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

constexpr int kOverlayZ = 100;
// The voice rows count in these picture frames, fifteen to a second.
constexpr float kPictureFrame = 1.0f / 15;
constexpr float kSkipOffsetX = 450;
constexpr float kSkipY = 500;
constexpr float kHintY = 50;
constexpr float kClosingPictureDelay = 1;
constexpr int kTutorialKind = 8;

// A full-screen opaque layer that takes every touch.
std::shared_ptr<UILayer> opaqueLayer(const std::string& name) {
  // The layer is returned without a parent, so the caller has to add it. The black ground sits at
  // order -1 to stay behind whatever is added later.
  auto layer = std::make_shared<UILayer>(false);
  layer->setName(name);
  const auto size = engine::Director::instance().visibleSize();
  auto black = engine::ColorLayer::create({0, 0, 0, 255});
  black->setContentSize(size);
  layer->addChild(black, -1);
  return layer;
}

}  // namespace

// Returns false with nothing built for any other kind of battle. Otherwise the story runs as
// movement "1", a wait for a tap, then movement "2", whose end calls skipGauntlet; the skip button
// reaches the same method at any moment.
bool BattleScene::showGauntlet() {
  if (kind() != kTutorialKind) return false;
  const auto size = engine::Director::instance().visibleSize();
  auto layer = opaqueLayer("Layer_manhua");
  // Kept so that skipGauntlet can find the layer and take it down.
  gauntlet_ = layer;
  addChild(layer, kOverlayZ);

  auto story = engine::ArmatureNode::create("zandrowmanhua");
  story->setName("zandrowmanhua");
  story->setPosition(size.width / 2, size.height / 2);
  layer->addChild(story);
  auto hint = engine::ArmatureNode::create("pet_dianjiziti01");
  hint->setName("pet_dianjiziti01");
  hint->setPosition(size.width / 2, kHintY);
  hint->setVisible(false);
  hint->animation().playWithIndex(0);
  layer->addChild(hint);

  // One flag shared by both listeners: the end of movement "1" sets it and the first tap clears
  // it. Taps during "1" therefore do nothing, and taps during "2" cannot start "2" again.
  auto acceptTaps = std::make_shared<bool>(false);
  story->animation().setMovementListener(
      [this, hint = hint.get(), acceptTaps](engine::MovementEventType type, const std::string& movement) {
        if (type != engine::MovementEventType::Complete) return;
        if (movement == "1") {
          hint->setVisible(true);
          *acceptTaps = true;
        } else if (movement == "2") {
          skipGauntlet();
        }
      });
  layer->addTouchEventListener([story = story.get(), hint = hint.get(), acceptTaps](engine::Widget&, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !*acceptTaps) return;
    *acceptTaps = false;
    hint->setVisible(false);
    story->animation().play("2", 0);
  });
  // Started only after both listeners are in place, so the end of "1" is heard.
  story->animation().play("1", 0);

  auto skip = engine::Button::create("UI/GeneralUI/NewHandUI/donghua.png");
  skip->setName("Button_manhuaSkip");
  skip->setContentSize({120, 48});
  skip->setAnchorPoint({0.5f, 0.5f});
  skip->setPosition(size.width / 2 + kSkipOffsetX, kSkipY);
  skip->setTitleText("跳過");
  skip->addClickEventListener([this](engine::Widget&) { skipGauntlet(); });
  layer->addChild(skip);

  // The story's voices, each at its picture frame.
  if (auto voices = services_.config->load("st_manhua_yuyin")) {
    for (std::size_t i = 0; i < voices->rowCount(); ++i) {
      const Row row = voices->row(i);
      // Only rows with param 1 are voiced. A row with key 29 sounds after (29 + 1) / 15 = 2
      // seconds, one with key 0 after a single frame.
      if (row.integer("param") != 1) continue;
      const std::string name = row.text("effect_name");
      const int kindOfVoice = static_cast<int>(row.integer("music_type"));
      // The timer takes copies of the name and type, because the row is gone by the time it fires.
      layer->scheduleOnce([name, kindOfVoice](float) { global::QelSound().playYY(name, kindOfVoice); },
                          static_cast<float>(row.integer("key") + 1) * kPictureFrame);
    }
  }
  return true;
}

// Both the skip button and the end of movement "2" come here. The first call wins and later ones
// return at once, so the battle is started from here only once.
void BattleScene::skipGauntlet() {
  if (gauntletDone_ || !gauntlet_) return;
  gauntletDone_ = true;
  // The pending voices are the layer's timers: they go with it.
  gauntlet_->removeFromParent();
  gauntlet_.reset();
  START_MOVE_TIME = 0;
  starBattleEx();
}

// Marks the battle as ended before anything is shown. After the delay the ground picture appears
// and the guide is set to the first closing step, which lets checkGuide begin the dialogues.
void BattleScene::showPH() {
  running_ = false;
  ended_ = true;
  global::QelSound().ChangeMusic(QelSound::musicPath("main_name"), true);
  auto layer = opaqueLayer("Layer_closing");
  addChild(layer, kOverlayZ);
  layer->scheduleOnce(
      [this, layer = layer.get()](float) {
        const auto size = engine::Director::instance().visibleSize();
        auto ground = pictureOr("UI/buzhentu/ground.jpg", size, {52, 84, 64});
        ground->setName("ground");
        layer->addChild(ground);
        // Must come before checkGuide, which ignores steps outside the closing range.
        if (services_.data) services_.data->roleData().player_info().guide = kFirstClosingStep;
        checkGuide();
      },
      kClosingPictureDelay);
}

// Shows one dialogue per closing step, each finished dialogue storing the next step and calling
// this again. The last one stores kStepAfterClosing and enters the naming scene instead.
void BattleScene::checkGuide() {
  if (!services_.data) return;
  auto& guide = services_.data->roleData().player_info().guide;
  const std::int64_t step = guide;
  if (step < kFirstClosingStep || step > kLastClosingStep) return;
  NewGuildeLayer::showDialogue(
      [this, step] {
        // The field is looked up again when the dialogue ends, while the new value is computed
        // from the step captured when it began.
        auto& current = services_.data->roleData().player_info().guide;
        if (step < kLastClosingStep) {
          current = step + 1;
          checkGuide();
          return;
        }
        current = kStepAfterClosing;
        app().enterScene(kNamingScene);
      },
      step);
}

}  // namespace app
